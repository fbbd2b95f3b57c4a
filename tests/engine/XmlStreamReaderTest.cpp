/*
 * Feeds XML text to the streaming reader and records the element starts it passes to a callback.
 * Read returns an empty string on success and a message with line, column and byte on failure. The
 * callback may call Stop to end the read early, and then the rest of the text is not judged.
 * Positions are compared with those of the document parser, so the two have to agree on where a
 * text breaks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Xml.h"
#include "engine/XmlStreamReader.h"

namespace {

using engine::XmlStreamReader;

// The element names and their "Name" attributes a read met, in order.
struct Seen {
  // Filled side by side by the callback: names gets one entry per element, values one "name=value"
  // entry per attribute, so an element without attributes adds nothing to it.
  std::vector<std::string> names;
  std::vector<std::string> values;
};

// The byte-order mark, declaration, comment and closing tags cause no callback, and entities
// arrive decoded: "a &amp; b" becomes "a & b".
TEST(XmlStreamReader, HandsOverEveryElementStartWithItsAttributesInOrder) {
  const std::string text =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root A=\"1\">\n  <!-- note -->\n"
      "  <Item Name=\"张飞\" Note=\"a &amp; b &lt;c&gt;\" />\n  <Item Name=\"关羽\"><Inner /></Item>\n</Root>";
  XmlStreamReader reader;
  Seen seen;
  std::string error = reader.Read(text, [&](std::string_view name, const XmlStreamReader::Attributes& attrs) {
    // The views are copied into strings because the results are kept after the callback has
    // returned.
    seen.names.emplace_back(name);
    for (const auto& a : attrs) seen.values.push_back(std::string(a.name) + "=" + std::string(a.value));
  });
  EXPECT_EQ(error, "");
  EXPECT_FALSE(reader.stopped());
  EXPECT_EQ(seen.names, (std::vector<std::string>{"Root", "Item", "Item", "Inner"}));
  EXPECT_EQ(seen.values, (std::vector<std::string>{"A=1", "Name=张飞", "Note=a & b <c>", "Name=关羽"}));
}

TEST(XmlStreamReader, StopEndsTheReadSoAMalformedTailIsNeverSeen) {
  // The tail breaks off mid-tag and holds a stray "&"; a read that stops before it succeeds.
  const std::string text = "<GameRecord><MainInfo King=\"曹操\" /><TimeSystem Year=\"190\" /><AllKing & Name=\"x";
  XmlStreamReader reader;
  std::vector<std::string> names;
  std::string error = reader.Read(text, [&](std::string_view name, const XmlStreamReader::Attributes&) {
    names.emplace_back(name);
    // The element that asks for the stop is itself still recorded, as the last one.
    if (name == "TimeSystem") reader.Stop();
  });
  EXPECT_EQ(error, "");
  EXPECT_TRUE(reader.stopped());
  EXPECT_EQ(names, (std::vector<std::string>{"GameRecord", "MainInfo", "TimeSystem"}));

  // Read to its end, the same text fails in the form of the document parser, at the same place.
  names.clear();
  error =
      reader.Read(text, [&](std::string_view name, const XmlStreamReader::Attributes&) { names.emplace_back(name); });
  // Each Read starts afresh: the flag set by the stopped read is cleared.
  EXPECT_FALSE(reader.stopped());
  // The broken AllKing tag is not handed over, so its attributes can never arrive half read.
  EXPECT_EQ(names.size(), 3u) << "starts before the fault are still handed over";
  std::string parsed = engine::Xml::Parse(text).Error();
  ASSERT_TRUE(error.starts_with("malformed XML at line 1, column ")) << error;
  // Only the part before the first colon, the place, is compared; the wording of the reason may
  // differ.
  EXPECT_EQ(error.substr(0, error.find(':')), parsed.substr(0, parsed.find(':'))) << error << " / " << parsed;
}

TEST(XmlStreamReader, RefusesADocumentTypeAndFailsOnBrokenText) {
  struct Case {
    const char* text;
    const char* where;  // the start of the message
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaa\">]>\n<r>&a;</r>",
       "malformed XML at line 2, column 1 (byte 22): a document type"},
      {"", "malformed XML at line 1, column 1 (byte 0): "},
      {"<a><b></a>", "malformed XML at line 1, column 9 (byte 8): "},
      {"<a>\n<b x=1/></a>", "malformed XML at line 2, column 6 (byte 9): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    XmlStreamReader reader;
    int starts = 0;
    std::string error = reader.Read(c.text, [&](std::string_view, const XmlStreamReader::Attributes&) { ++starts; });
    EXPECT_TRUE(error.starts_with(c.where)) << error;
    EXPECT_GT(error.size(), std::string(c.where).size()) << "a reason follows";
  }
}

}  // namespace
