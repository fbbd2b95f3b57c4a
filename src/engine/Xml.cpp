/*
 * Reads and writes XML through pugixml, with UTF-8 on both sides. LoadFile reads the text and
 * hands it to Parse, putting the path in front of any error; SaveFile writes what ToText builds.
 * Failures to read or parse come back as a failed Result with a message.
 */
#include "engine/Xml.h"

#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

std::string Where(std::string_view text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < offset; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xc0) != 0x80) {
      ++column;  // Continuation bytes belong to the character already counted.
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " + std::to_string(offset) +
         ")";
}

}  // namespace

Result<pugi::xml_document> Xml::Parse(std::string_view text) {
  // Dropped before parsing, so reported offsets count from the first byte after the mark.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  pugi::xml_document document;
  pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    return Result<pugi::xml_document>::Fail("malformed XML at " + Where(text, static_cast<size_t>(parsed.offset)) +
                                            ": " + parsed.description());
  }
  // An xml_document cannot be copied, so it is moved into the result. load_buffer made its own
  // copy of the text, which may go away now.
  return document;
}

Result<pugi::xml_document> Xml::LoadFile(const std::string& path) {
  std::optional<std::string> text = Files::ReadText(path);
  if (!text) return Result<pugi::xml_document>::Fail("cannot read " + path);
  Result<pugi::xml_document> document = Parse(*text);
  if (!document) return Result<pugi::xml_document>::Fail(path + ": " + document.Error());
  return document;
}

std::string Xml::ToText(const pugi::xml_document& document, XmlWriteOptions options) {
  StringWriter writer;
  if (options.declaration) {
    writer.text = kDeclaration;
    if (options.indent) writer.text += '\n';
  }
  unsigned flags = pugi::format_no_declaration | (options.indent ? pugi::format_indent : pugi::format_raw);
  for (pugi::xml_node child : document.children()) {
    // A declaration held in the tree is skipped, so the option alone decides whether one is
    // written, and there are never two.
    if (child.type() == pugi::node_declaration) continue;
    child.print(writer, "  ", flags, pugi::encoding_utf8);
  }
  // A member is not moved on return by itself, so std::move saves copying the whole text.
  return std::move(writer.text);
}

bool Xml::SaveFile(const pugi::xml_document& document, const std::string& path, XmlWriteOptions options) {
  return Files::WriteText(path, ToText(document, options));
}

}  // namespace engine
