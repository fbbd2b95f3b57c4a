// XML documents (pugixml) parsed from and written to UTF-8 text with clear error messages.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/Result.h"

namespace engine {

struct XmlWriteOptions {
  // Starts the text with <?xml version="1.0" encoding="utf-8"?>.
  bool declaration = true;
  // Two blanks per level and "\n" line ends; off, the whole document is one line.
  bool indent = true;
};

// pugixml stays the document model (and its xml_node walking the streaming reader); this only
// adds parsing with a readable message and writing to text or, atomically, to a file.
class Xml {
 public:
  // Reads UTF-8 text (a leading byte-order mark is allowed). A malformed document fails with
  // the line, the column (in characters) and the byte offset of the fault and pugixml's reason.
  // Declarations and comments are dropped; attribute values keep escaped line breaks.
  static Result<pugi::xml_document> Parse(std::string_view text);
  static Result<pugi::xml_document> LoadFile(const std::string& path);

  // The document as UTF-8 text. A declaration node held by the document is never written; the
  // options decide whether one is.
  static std::string ToText(const pugi::xml_document& document, XmlWriteOptions options = {});
  // Through a temporary file and a rename; false (and an error logged) on failure.
  static bool SaveFile(const pugi::xml_document& document, const std::string& path, XmlWriteOptions options = {});
};

}  // namespace engine
