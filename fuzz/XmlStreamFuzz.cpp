// The streaming XML reader, which the slot rows run over the decrypted text of every slot file to preview it.
//
// A slot is the player's file and nothing in it is trusted. What holds whatever it says:
// - a read never throws and never crashes, and a fault is told as the document parser tells one;
// - a document type declaration is always refused;
// - a read stopped at the k-th element start has seen exactly the first k starts of a read to the end, names
//   and attributes alike, and nothing of what follows counts: it succeeds even where the rest is broken.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/XmlStreamReader.h"

namespace {

using engine::XmlStreamReader;

// What a read met: one line per element start, the name and its attributes.
struct Starts {
  std::vector<std::string> lines;
  std::string error;
  bool stopped = false;
};

// Reads `text`, stopping after `stopAt` starts (never when negative).
Starts Read(std::string_view text, long stopAt) {
  Starts out;
  XmlStreamReader reader;
  try {
    out.error = reader.Read(text, [&](std::string_view name, const XmlStreamReader::Attributes& attributes) {
      std::string line(name);
      for (const auto& a : attributes) line += "\n " + std::string(a.name) + "=" + std::string(a.value);
      out.lines.push_back(std::move(line));
      if (static_cast<long>(out.lines.size()) == stopAt) reader.Stop();
    });
  } catch (const std::exception& e) {
    fuzz::Finding("a read never throws", e.what());
  }
  out.stopped = reader.stopped();
  FUZZ_REQUIRE(out.error.empty() || out.error.starts_with("malformed XML at line "), out.error);
  FUZZ_REQUIRE(!(out.stopped && !out.error.empty()), "a stopped read succeeds: " + out.error);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says after how many starts the second read stops.
  const long stopAt = 1 + data[0] % 16;
  const std::string_view text = fuzz::AsText({data + 1, size - 1});
  const Starts whole = Read(text, -1);
  FUZZ_REQUIRE(!whole.stopped, "a read nobody stops runs to the end");
  const Starts declared = Read("<!DOCTYPE r>" + std::string(text), -1);
  FUZZ_REQUIRE(declared.lines.empty() && declared.error.find("document type") != std::string::npos,
               "a document type is refused before anything else: " + declared.error);
  const Starts head = Read(text, stopAt);
  if (!head.stopped) {
    FUZZ_REQUIRE(head.lines == whole.lines && head.error == whole.error, "a read that was not stopped ran alike");
    return 0;
  }
  FUZZ_REQUIRE(head.lines.size() == static_cast<size_t>(stopAt), "the read stops at the start it was stopped at");
  FUZZ_REQUIRE(whole.lines.size() >= head.lines.size(), "the read to the end meets every start the stopped one met");
  for (size_t i = 0; i < head.lines.size(); ++i)
    FUZZ_REQUIRE(head.lines[i] == whole.lines[i], "start " + std::to_string(i) + " differs: " + head.lines[i]);
  return 0;
}
