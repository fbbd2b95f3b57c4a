/*
 * Turns packaged game texts and text files in a chosen folder into new text files there. Run picks
 * the conversion, gathers values from an XML list, the loaded scenario or INI-like sections, and
 * passes them to builders that return the whole output as one string. The parsing and building
 * functions report bad input through Result; Take turns such a failure into a Fault, which Run
 * catches and prints. Writing comes last, so a fault in building leaves the target file untouched.
 */
#include "BioConvert.h"

#include <exception>
#include <ostream>

#include "data/Info.h"
#include "data/SectionReader.h"
#include "data/Setup.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/Xml.h"

namespace biotool {
namespace {

// The last general number looked up, inclusive: counting from 0 gives at most 405 values, from 1
// at most 404.
constexpr int kLastGeneral = 404;

// A conversion's fault, told in one line.
struct Fault {
  // Not derived from std::exception, so Run needs a separate handler for it.
  std::string message;
};

std::string Join(const std::string& folder, const std::string& name) { return engine::Files::Join(folder, name); }

// A packaged text by the name the conversion knows it by: under the assets folder as named, or in its INI/.
std::optional<std::string> PackagedPath(const std::string& name) {
  // The name as given wins over the INI/ one. "TIMES5" is tried as "TIMES5", then as "INI/TIMES5".
  for (const std::string& path : {name, "INI/" + name})
    if (engine::TextAssets::Read(path)) return path;
  return std::nullopt;
}

std::string PackagedPathOrFail(const std::string& name) {
  std::optional<std::string> path = PackagedPath(name);
  if (!path) throw Fault{"the packaged text " + name + " is missing from " + engine::TextAssets::Root()};
  return *path;
}

std::string ReadInput(const std::string& folder, const std::string& name) {
  const std::string path = Join(folder, name);
  // An absent file and an unreadable one both end in the same fault.
  std::optional<std::string> text = engine::Files::FileExists(path) ? engine::Files::ReadText(path) : std::nullopt;
  if (!text) throw Fault{"cannot read the input file " + path};
  return *text;
}

void OpenPackaged(data::SectionReader& reader, const std::string& name) {
  reader.Open(PackagedPathOrFail(name));
  if (reader.Error() != 0) throw Fault{"cannot read the packaged text " + name};
}

// Unwraps a Result or throws its error prefixed with `where`, normally the text being converted.
// The value is moved out of the by-value parameter, which suits the temporaries Run passes in.
template <class T>
T Take(engine::Result<T> result, const std::string& where) {
  if (!result) throw Fault{where + ": " + result.Error()};
  return std::move(*result);
}

}  // namespace

// The views point into `text`, so its storage must outlive them. "a\r\n\r\nb" gives "a", "" and
// "b"; an empty text gives no lines.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CRLF is skipped as one line end; stepping by 1 there would add an empty line after each CRLF
    // line.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

engine::Result<std::vector<GeneralBioInfo>> ReadBiographies(std::string_view xml) {
  engine::Result<pugi::xml_document> document = engine::Xml::Parse(xml);
  if (!document) return engine::Result<std::vector<GeneralBioInfo>>::Fail(document.Error());
  std::vector<GeneralBioInfo> list;
  for (pugi::xml_node node : document->document_element().children()) {
    // Comments and stray text between the elements are nodes too, and must not become biographies.
    if (node.type() != pugi::node_element) continue;
    GeneralBioInfo bio;
    bio.index = static_cast<int>(list.size());
    auto read = [&node](const char* attribute, std::string& field) {
      // A missing attribute gives a null handle and leaves the default, while one present but
      // empty overwrites it with "".
      if (pugi::xml_attribute a = node.attribute(attribute)) field = a.value();
    };
    read("Name", bio.name);
    read("Word", bio.word);
    read("Identity", bio.identity);
    read("Story", bio.story);
    read("History", bio.history);
    list.push_back(std::move(bio));
  }
  return list;
}

// With names A and B and a list holding only B (word x, identity y, story z), the lines are
// "BIO1=" and "BIO2=字x，yz". An unlisted general still gets a line, so the numbers keep matching
// the generals' positions.
std::string BiographySection(const std::vector<GeneralBioInfo>& list, const std::vector<std::string>& generalNames) {
  std::string out = "[BIOGRAPHY]\n";
  for (size_t i = 0; i < generalNames.size(); ++i) {
    out += "BIO" + std::to_string(i + 1) + "=";
    for (const GeneralBioInfo& bio : list)
      if (bio.name == generalNames[i]) {
        out += "字" + bio.word + "，" + bio.identity + bio.story;
        break;
      }
    out += "\n";
  }
  return out;
}

// Biographies are handed out by order alone, and any left over at the end are dropped without a
// fault. Output lines end in LF whatever the input used.
engine::Result<std::string> FillBiographies(const std::vector<std::string>& biographies, std::string_view text) {
  std::string out;
  size_t next = 0;
  int number = 0;
  for (std::string_view line : Lines(text)) {
    ++number;
    if (line == "BIOGRAPHY=") {
      if (next >= biographies.size())
        return engine::Result<std::string>::Fail("line " + std::to_string(number) +
                                                 " is one more empty \"BIOGRAPHY=\" line than the " +
                                                 std::to_string(biographies.size()) + " biographies");
      out += "BIOGRAPHY=" + biographies[next++];
    } else {
      out += line;
    }
    out += "\n";
  }
  return out;
}

engine::Result<std::string> CopyEntries(const std::vector<std::string>& values, std::string_view text,
                                        std::string_view key) {
  const std::string entry = std::string(key) + "=";
  std::string out;
  size_t next = 0;
  int number = 0;
  for (std::string_view line : Lines(text)) {
    ++number;
    // The whole line is replaced, including whatever stood before the key. Values go to matching
    // lines by order, not by section, so the text must list its generals in the same order as
    // `values`.
    if (line.find(entry) != std::string_view::npos) {
      if (next >= values.size())
        return engine::Result<std::string>::Fail("line " + std::to_string(number) + " holds \"" + entry +
                                                 "\" but all " + std::to_string(values.size()) + " values are used up");
      out += entry + values[next++];
    } else {
      out += line;
    }
    out += "\n";
  }
  return out;
}

std::vector<std::string> CollectValues(const data::SectionReader& reader, int first, const std::string& key) {
  std::vector<std::string> values;
  for (int i = first; i <= kLastGeneral; ++i) {
    const data::SectionReader::Section* section = reader.FindSection("GENERAL" + std::to_string(i));
    if (!section) break;
    const std::string* value = section->Find(key);
    // A section without the key still takes a place in the list; skipping it would shift each
    // later value to the wrong general.
    values.push_back(value ? *value : std::string());
  }
  return values;
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
  try {
    std::string output, name;
    switch (options.command) {
      case Command::Ddd: {
        const std::string path = PackagedPathOrFail("GeneralBiography");
        std::optional<std::string> xml = engine::TextAssets::Read(path);
        std::vector<GeneralBioInfo> list = Take(ReadBiographies(xml ? *xml : std::string()), path);
        std::vector<std::string> names;
        // Without a scenario `names` stays empty and the output is the "[BIOGRAPHY]" line alone.
        if (options.scenario) {
          data::Setup::LoadSetup();
          data::Loader::TimeLoader::LoadTime(*options.scenario);
          for (const auto& general : data::Info::Instance().Generals()) names.push_back(general.Name);
        }
        output = BiographySection(list, names);
        name = "Bio.txt";
        break;
      }
      case Command::Load: {
        data::SectionReader reader;
        OpenPackaged(reader, "INI/BIOGRAPHY");
        std::vector<std::string> biographies;
        // A missing section leaves the list empty, so the first "BIOGRAPHY=" line in the input
        // then fails the conversion.
        if (const data::SectionReader::Section* section = reader.FindSection("BIOGRAPHY"))
          for (const auto& [key, value] : *section) biographies.push_back(value);
        out << "bioList=" << biographies.size() << "\n";
        output = Take(FillBiographies(biographies, ReadInput(options.folder, "TIMES7.txt")), "TIMES7.txt");
        name = "TIMES7_New.txt";
        break;
      }
      case Command::Weapon:
      case Command::Class: {
        const bool weapon = options.command == Command::Weapon;
        data::SectionReader reader;
        OpenPackaged(reader, weapon ? "TIMES5" : "TIMES7");
        // Weapon counts from GENERAL0, Class from GENERAL1; a missing first section yields no
        // values at all.
        std::vector<std::string> values = CollectValues(reader, weapon ? 0 : 1, weapon ? "Weapon" : "CLASS");
        // Both commands read TIMES5.txt and write TIMES5_New.txt, so running one after the other
        // in the same folder keeps only the second one's changes.
        output = Take(CopyEntries(values, ReadInput(options.folder, "TIMES5.txt"), weapon ? "Weapon" : "CLASS"),
                      "TIMES5.txt");
        name = "TIMES5_New.txt";
        break;
      }
    }
    const std::string target = Join(options.folder, name);
    // Reached only once `output` is complete; each fault above jumps past it to the handlers.
    engine::Files::WriteOutcome written = engine::Files::WriteAtomicTold(target, output);
    if (!written.written) throw Fault{"cannot write " + target + ": " + written.error};
    out << "wrote " << target << " (" << Lines(output).size() << " lines)\n";
    return 0;
  } catch (const Fault& fault) {
    err << "bio_tool: " << fault.message << "\n";
  } catch (const std::exception& e) {
    err << "bio_tool: " << e.what() << "\n";
  }
  // Both handlers fall through to here, so each reported failure gives exit code 1.
  return 1;
}

}  // namespace biotool
