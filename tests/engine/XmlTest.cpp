/*
 * Builds a small pugixml document, writes it as text and as a file, and checks that reading it
 * back gives the same content. One helper makes the sample and another checks it, so every route,
 * indented, flat, with a byte-order mark or through a file, is held to the same values. A second
 * test feeds broken texts to the parser and looks for the place and the reason in the error.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Xml.h"

namespace {

using namespace engine;

pugi::xml_document SampleMod() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Mod");
  root.append_child("TimeInfo").append_attribute("Name") = "群雄割据";
  pugi::xml_node general = root.append_child("GeneralInfo");
  general.append_attribute("Name") = "张飞";
  general.append_attribute("Force") = "枪兵,弓兵";
  // Holds the characters an attribute cannot carry as they are, or that are easily lost: line
  // break, tab, ampersand, angle brackets and both kinds of quote.
  general.append_attribute("Note") = "line one\nline two\t& <more> \"quoted\" 'single'";
  general.append_attribute("Level") = 12;
  root.append_child("GeneralInfo").append_attribute("Name") = "关羽";
  return doc;
}

void ExpectSameMod(const pugi::xml_document& doc) {
  pugi::xml_node root = doc.child("Mod");
  // Leaves only this helper, not the calling test. Without it a missing root would show up as a
  // row of empty strings, since pugixml lets null nodes be queried.
  ASSERT_TRUE(root);
  EXPECT_STREQ(root.child("TimeInfo").attribute("Name").value(), "群雄割据");
  pugi::xml_node general = root.child("GeneralInfo");
  EXPECT_STREQ(general.attribute("Name").value(), "张飞");
  EXPECT_STREQ(general.attribute("Force").value(), "枪兵,弓兵");
  // XML reading turns a literal line break or tab in an attribute into a space, so this holds only
  // if the writer put them out as character references.
  EXPECT_STREQ(general.attribute("Note").value(), "line one\nline two\t& <more> \"quoted\" 'single'");
  EXPECT_EQ(general.attribute("Level").as_int(), 12);
  // Going through the next sibling also checks that elements of the same name keep their order.
  EXPECT_STREQ(general.next_sibling("GeneralInfo").attribute("Name").value(), "关羽");
}

TEST(Xml, DocumentsRoundTripThroughTextAndFiles) {
  pugi::xml_document doc = SampleMod();

  std::string text = Xml::ToText(doc);
  EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Mod>\n  <TimeInfo Name=\"群雄割据\" />\n"))
      << text;
  Result<pugi::xml_document> parsed = Xml::Parse(text);
  ASSERT_TRUE(parsed) << parsed.Error();
  ExpectSameMod(*parsed);
  // Text written from a parsed document is the same text again.
  EXPECT_EQ(Xml::ToText(*parsed), text);

  std::string flat = Xml::ToText(doc, {.declaration = false, .indent = false});
  EXPECT_TRUE(flat.starts_with("<Mod><TimeInfo")) << flat;
  // The Note value contains a line break, so this covers its escaping as well as the missing
  // indentation.
  EXPECT_EQ(flat.find('\n'), std::string::npos);
  ExpectSameMod(*Xml::Parse(flat));

  // A leading byte-order mark is accepted; a declaration node is never written twice.
  Result<pugi::xml_document> withBom = Xml::Parse("\xEF\xBB\xBF" + text);
  ASSERT_TRUE(withBom) << withBom.Error();
  pugi::xml_document declared;
  // pugixml drops the declaration by default; this flag keeps it as a node, so the writer meets a
  // document that already has one.
  declared.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration);
  EXPECT_EQ(Xml::ToText(declared), text);
  // Switching the declaration off also leaves out one that is part of the document.
  EXPECT_EQ(Xml::ToText(declared, {.declaration = false}).find("<?xml"), std::string::npos);

  testsupport::TempFolder temp{"engine_xml"};
  const std::string& root = temp.Path();
  std::string path = Files::Join(root, "Mod/Time1.Data");
  // The test never creates the "Mod" folder; saving has to do that itself.
  ASSERT_TRUE(Xml::SaveFile(doc, path));
  // A finished save leaves no temporary file beside the target.
  EXPECT_FALSE(Files::FileExists(path + ".tmp"));
  Result<pugi::xml_document> loaded = Xml::LoadFile(path);
  ASSERT_TRUE(loaded) << loaded.Error();
  ExpectSameMod(*loaded);
  Files::DeleteFolder(root);
  Result<pugi::xml_document> missing = Xml::LoadFile(path);
  ASSERT_FALSE(missing);
  // The message names the file, so a failed load can be traced to it.
  EXPECT_NE(missing.Error().find("Time1.Data"), std::string::npos);
}

TEST(Xml, MalformedDocumentsSayWhereAndWhy) {
  struct Case {
    std::string text;
    std::string_view where, why;
  };
  // Columns count characters and bytes count bytes. In the third case the two Chinese characters
  // take 3 bytes each, so the unquoted 12 at byte 28 is character 24 from zero, which is column
  // 25.
  const Case cases[] = {
      {"", "line 1, column 1 (byte 0)", "No document element"},
      {"<Mod>\n  <GeneralInfo Name=\"张飞\">\n</Mod>", "line 3", "Start-end tags mismatch"},
      {"<Mod><A Name=\"张飞\" Level=12/></Mod>", "line 1, column 25 (byte 28)", "attribute"},
      {"<Mod><A Name=\"unclosed/></Mod>", "line 1", "attribute"},
      {"<Mod>", "line 1", "Start-end tags mismatch"},
      {"just text", "line 1", "No document element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<pugi::xml_document> r = Xml::Parse(c.text);
    ASSERT_FALSE(r);
    EXPECT_NE(r.Error().find("malformed XML at"), std::string::npos) << r.Error();
    EXPECT_NE(r.Error().find(c.where), std::string::npos) << r.Error();
    EXPECT_NE(r.Error().find(c.why), std::string::npos) << r.Error();
  }
}

}  // namespace
