/*
 * Loads and saves typed key-value settings as tab-separated lines of text. Load cuts the file into
 * lines of bounded length, and its take step checks each one with UnescapeKey, IsUtf8 and the
 * number parsers before it reaches values_. The getters and setters work on that map alone, and
 * Save writes it back, escaping keys so that Load can split the lines again. Instance holds one
 * shared store, which SetPath replaces.
 */
#include "engine/Preferences.h"

#include <fstream>
#include <optional>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

namespace engine {
namespace {

constexpr std::string_view kIntTag = "int";
constexpr std::string_view kFloatTag = "float";
// A damaged file may hold thousands of bad lines; name the first few, then only count them.
constexpr int kReportedBadLines = 5;
// No setting's line comes near this; a longer one is damage and is skipped without being kept.
constexpr size_t kMaxLineLength = 4096;

// Tab separates the fields and line feed ends an entry, so neither may stand raw in a key. The
// backslash is doubled so that a key with a real backslash followed by t does not read back as a
// tab.
std::string EscapeKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

// Reverses EscapeKey. A lone backslash at the end, or an escape that EscapeKey never writes, gives
// nullopt, and take then counts the whole line as bad.
std::optional<std::string> UnescapeKey(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates), so a key damaged
// into stray bytes is dropped rather than kept as a key nobody can ask for.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      extra = 1;
      cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2;
      cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last byte of the sequence sits at i + extra, so one cut off by the end of the text fails
    // before it is read.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // The smallest code point that needs this many extra bytes, indexed by extra: C0 80 decodes to
    // 0, which is below 0x80, and is refused.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) { Load(); }

void Preferences::Load() {
  values_.clear();
  if (path_.empty() || !Files::FileExists(path_)) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    Log::Warning("preferences: cannot read " + path_ + "; starting with defaults");
    return;
  }
  int lineNumber = 0;
  int bad = 0;
  auto skip = [&](const char* why) {
    if (++bad <= kReportedBadLines)
      Log::Warning("preferences: skipped " + std::string(why) + " line " + std::to_string(lineNumber) + " of " + path_);
  };
  auto take = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;

    std::optional<std::string> key;
    std::optional<Value> value;
    size_t tab1 = line.find('\t');
    size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    // Exactly two tabs make an entry; with fewer or more, key and value stay unset and the line is
    // skipped.
    if (tab2 != std::string_view::npos && line.find('\t', tab2 + 1) == std::string_view::npos) {
      std::string_view tag = line.substr(0, tab1);
      std::string_view number = line.substr(tab2 + 1);
      key = UnescapeKey(line.substr(tab1 + 1, tab2 - tab1 - 1));
      if (key && !IsUtf8(*key)) key.reset();
      if (tag == kIntTag) {
        if (auto v = ParseInt(number)) value = *v;
      } else if (tag == kFloatTag) {
        if (auto v = ParseFloat(number)) value = *v;
      }
    }
    if (!key || !value) return skip("unreadable");
    // A key that occurs twice keeps its last value.
    values_.insert_or_assign(std::move(*key), *value);
  };

  // Read in pieces, a line at a time: a line longer than any setting is passed over unread, so a damaged
  // file of any size costs no more memory than one piece and one line.
  std::string line;
  bool overLong = false;
  std::vector<char> piece(size_t{64} << 10);
  bool any = false;
  // A read that hits the end of the file before the piece is full fails, yet gcount still reports
  // the bytes it got, so those are handled too.
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    std::string_view rest(piece.data(), static_cast<size_t>(in.gcount()));
    any = true;
    while (!rest.empty()) {
      const size_t end = rest.find('\n');
      std::string_view part = rest.substr(0, end);
      if (!overLong) {
        // Tested before appending, so line never grows past the limit: with 4000 bytes held, a
        // part of 100 marks the line over-long, and the rest is dropped up to the next line feed.
        if (line.size() + part.size() > kMaxLineLength) {
          overLong = true;
          line.clear();
        } else {
          line.append(part);
        }
      }
      // No line feed is left in this piece; line and overLong carry over, and the next piece
      // continues the same line.
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
      ++lineNumber;
      if (overLong) {
        skip("over-long");
      } else {
        take(line);
      }
      line.clear();
      overLong = false;
    }
  }
  // A last line that has no line feed is still pending here.
  if (any && (overLong || !line.empty())) {
    ++lineNumber;
    if (overLong) {
      skip("over-long");
    } else {
      take(line);
    }
  }
  if (bad > kReportedBadLines)
    Log::Warning("preferences: skipped " + std::to_string(bad) + " unreadable lines in all in " + path_);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

void Preferences::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void Preferences::SetFloat(std::string_view key, float value) { values_.insert_or_assign(std::string(key), value); }

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() { values_.clear(); }

bool Preferences::Save() const {
  if (path_.empty()) {
    Log::Error("preferences: no file to save to");
    return false;
  }
  // The leading # makes Load pass over this line.
  std::string text = "# Game preferences: type, key and value, separated by tabs\n";
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      text.append(kIntTag).append("\t").append(EscapeKey(key)).append("\t").append(FormatInt(*i));
    } else {
      // Value has just two kinds, so what is not an int is a float and std::get finds it.
      text.append(kFloatTag).append("\t").append(EscapeKey(key)).append("\t");
      text.append(FormatFloat(std::get<float>(value)));
    }
    text += '\n';
  }
  return Files::WriteAtomic(path_, text);
}

Preferences& Preferences::Instance() {
  static Preferences instance;
  return instance;
}

// Assigns into the static object, so unsaved changes of the previous store are lost.
void Preferences::SetPath(std::string path) { Instance() = Preferences(std::move(path)); }

}  // namespace engine
