/*
 * Feeds a whole text to expat in one blocking call and passes element starts on to the caller's
 * callback. Read sets up a State on its stack and hands it to the C handlers as user data, so both
 * the State and the callback need to live only until XML_Parse returns. The handlers stop expat
 * early, either because the callback called Stop() or because a document type declaration turned
 * up, and Read then works out from the State and stopped_ which of these, or which parse error,
 * ended the run.
 */
#include "engine/XmlStreamReader.h"

#include <expat.h>

#include <climits>
#include <memory>

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The position of a byte as Xml::Parse names it: line and column in characters, and the byte.
std::string Where(std::string_view text, size_t offset) {
  // An offset past the end names the end of the text.
  if (offset > text.size()) offset = text.size();
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < offset; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xc0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " + std::to_string(offset) +
         ")";
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

struct State {
  XmlStreamReader* reader = nullptr;
  const XmlStreamReader::StartElement* onStart = nullptr;
  XML_Parser parser = nullptr;
  // One buffer refilled for each element, which is why the callback's attributes do not outlast
  // it.
  XmlStreamReader::Attributes attributes;
  bool doctype = false;
  size_t doctypeAt = 0;
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
  auto* state = static_cast<State*>(data);
  if (state->reader->stopped()) return;
  state->attributes.clear();
  // expat passes names and values alternately, ended by a null name.
  for (const XML_Char** a = attrs; a[0]; a += 2) state->attributes.push_back({a[0], a[1]});
  (*state->onStart)(name, state->attributes);
  if (state->reader->stopped()) XML_StopParser(state->parser, XML_FALSE);
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto* state = static_cast<State*>(data);
  state->doctype = true;
  XML_Index at = XML_GetCurrentByteIndex(state->parser);
  state->doctypeAt = at < 0 ? 0 : static_cast<size_t>(at);
  XML_StopParser(state->parser, XML_FALSE);
}

}  // namespace

std::string XmlStreamReader::Read(std::string_view text, const StartElement& onStart) {
  stopped_ = false;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // XML_Parse takes the length as an int, so the cast below needs this limit.
  if (text.size() > static_cast<size_t>(INT_MAX)) return "malformed XML at " + Where(text, 0) + ": text too large";
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate("UTF-8"));
  if (!parser) return "malformed XML at " + Where(text, 0) + ": out of memory";
  State state;
  state.reader = this;
  state.onStart = &onStart;
  state.parser = parser.get();
  XML_SetUserData(parser.get(), &state);
  XML_SetStartElementHandler(parser.get(), OnStart);
  XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
  XML_Status status = XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
  if (state.doctype) {
    stopped_ = false;
    // The handler runs once the declaration's name is read; the fault is named where the declaration starts.
    size_t start = text.rfind("<!DOCTYPE", state.doctypeAt);
    return "malformed XML at " + Where(text, start == std::string_view::npos ? state.doctypeAt : start) +
           ": a document type declaration is not allowed";
  }
  // A stopped parse also returns an error status, so this has to be asked before the status is.
  if (stopped_) return "";
  if (status != XML_STATUS_OK) {
    XML_Index at = XML_GetCurrentByteIndex(parser.get());
    return "malformed XML at " + Where(text, at < 0 ? text.size() : static_cast<size_t>(at)) + ": " +
           XML_ErrorString(XML_GetErrorCode(parser.get()));
  }
  return "";
}

}  // namespace engine
