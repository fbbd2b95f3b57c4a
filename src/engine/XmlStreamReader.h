// A streaming XML reader (expat): element starts are handed to a callback one by one, and the callback may end
// the read at once, so a reader that needs only the head of a large document never parses its tail.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class XmlStreamReader {
 public:
  // One attribute of an element start, valid during the callback only.
  struct Attribute {
    std::string_view name;
    std::string_view value;
  };
  using Attributes = std::vector<Attribute>;
  // Called for every element start, in document order, with its name and its attributes in document order.
  using StartElement = std::function<void(std::string_view name, const Attributes& attributes)>;

  // Reads UTF-8 text (a leading byte-order mark is allowed) and calls `onStart` for each element start. The
  // read ends at the end of the text, or at once when the callback calls Stop(): what follows is not looked
  // at, whatever it holds. A malformed document (up to the point reached) fails in the form of Xml::Parse,
  // "malformed XML at line L, column C (byte B): reason"; so does a document type declaration, which could
  // declare entities and which no document of the game has. Empty on success.
  std::string Read(std::string_view text, const StartElement& onStart);

  // Ends the read from inside the callback; no further callback runs.
  void Stop() { stopped_ = true; }
  // Whether the last read was ended by Stop().
  bool stopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

}  // namespace engine
