// The settings file, Settings.txt, on arbitrary bytes.
//
// The file is the player's and nothing in it is trusted. What holds whatever it says:
// - the read never throws and never crashes, and it names at most five bad lines and then counts them;
// - what it kept, saved and read again, saves to the very same file: nothing is lost or changed on the way.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

class SettingsReads {
 public:
  SettingsReads() { engine::Log::SetEchoToStderr(false); }

  void Run(std::string_view bytes) const {
    const std::string path = folder_.Path() + "/Settings.txt";
    folder_.Write("Settings.txt", bytes);
    std::optional<engine::Preferences> read;
    {
      engine::LogCapture log;
      try {
        read.emplace(path);
      } catch (const std::exception& e) {
        fuzz::Finding("a settings read never throws", e.what());
      }
      FUZZ_REQUIRE(log.Count(engine::LogLevel::Warning) <= 6,
                   std::to_string(log.Count(engine::LogLevel::Warning)) + " warnings");
    }
    FUZZ_REQUIRE(read->Save(), "what was read saves");
    const std::optional<std::string> first = engine::Files::ReadText(path);
    FUZZ_REQUIRE(first, "the saved file reads back");
    engine::LogCapture quiet;
    engine::Preferences again(path);
    FUZZ_REQUIRE(quiet.Count(engine::LogLevel::Warning) == 0, "a saved file reads without a warning");
    FUZZ_REQUIRE(again.Count() == read->Count(), "the same count of settings");
    FUZZ_REQUIRE(again.Save(), "the second store saves");
    FUZZ_REQUIRE(engine::Files::ReadText(path) == first, "a store read back saves to the same file");
  }

 private:
  fuzz::TempFolder folder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SettingsReads reads;
  reads.Run(fuzz::AsText({data, size}));
  return 0;
}
