/*
 * Checks two writers by reading back the files they produce. The XML writer is given bad names,
 * bad characters and unbalanced nodes, and its file is compared as a whole; the SVG windows are
 * queried with XPath, since only some of their content matters.
 */
#include <gmock/gmock.h>

#include <pugixml.hpp>

#include "support/TempDirectory.h"
#include "zontak/CImage.h"
#include "zontak/MANWIN.h"
#include "zontak/XMLFileWriter.h"

namespace {

TEST(XMLFileWriter, WritesWellFormedXmlWhateverItIsGiven) {
  const TempDirectory directory;
  {
    // The inner scope destroys the writer before the file is read. That also closes "open" and
    // "page", which the test leaves open.
    XMLFileWriter xml(directory.WidePath("out.xml"));
    xml.StartBeginNode(u"page");
    // The lone surrogate has no UTF-8 form and becomes U+FFFD. The second "text" is dropped, as an
    // element may not repeat an attribute, and "2 n" becomes "_2_n" to be a legal name.
    xml.AddAttribute("text", u"a<\"&\xD800");
    xml.AddAttribute("text", "again");
    xml.AddAttribute("2 n", -5);
    xml.AddAttributeIfNotZero("zero", 0);
    xml.AddAttribute("scale", 1.5);
    xml.AddAttributeInHex("color", 0xFF000002);
    xml.AddCharAttribute("nul", 0);
    xml.StopBeginNode(u"page");
    xml.BeginNode("line");
    xml.WriteOcrText(u"é\x01>");
    xml.EndNode("line");
    // An end without a matching start must leave the open nodes alone.
    xml.EndNode("never opened");
    xml.BeginNode("open");
    xml.EmptyNode("NL");
  }
  EXPECT_EQ(directory.Read("out.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<page text="a&lt;&quot;&amp;�" _2_n="-5" scale="1.5" color="FF000002" nul="�">
  <line>é␁&gt;</line>
  <open>
    <NL/>
  </open>
</page>
)");
  EXPECT_FALSE(XMLFileWriter("/no/such/directory/out.xml").IsGood());
}

TEST(MANWIN, DrawsIntoAnSvgFileUntilThatIsDeleted) {
  const TempDirectory directory;
  MANWIN::set_directory(directory.Path().string());
  MANWIN* window = MANWIN::create_window("../page", 0, 0, 100, 200, 0, 0, 1000, 2000);
  ASSERT_NE(window, nullptr);
  CImage image({2, 2, 300, 300});
  image.AllocatePixels();
  window->image(0, 0, image, 4.8f);
  window->pen_color(MW_COLOR::Red);
  window->move(10, 20);
  window->draw(30, 40);
  MANWIN* clone = window->clone_window("copy");
  clone->text(5, 6, "a < b");
  MANWIN::set_directory("");

  // Appending an empty part gives the parent a trailing separator, without which it would not
  // equal directory.Path(). The "../" in the window's name must not lead out of the directory.
  EXPECT_EQ(std::filesystem::path(window->path()).parent_path() / "", directory.Path());
  pugi::xml_document first, second;
  ASSERT_TRUE(first.load_file(window->path().c_str()) && second.load_file(clone->path().c_str()));
  EXPECT_TRUE(first.select_node("/svg[@viewBox='0 0 1000 2000']/line[@x1=10][@y2=40][@stroke='red']"));
  // The clone takes over the image but not the line drawn before it was made, and its text stays
  // out of the first window.
  EXPECT_TRUE(second.select_node("/svg[image and not(line) and text='a < b']"));
  EXPECT_TRUE(first.select_node("/svg[@width=100][@height=200]"));

  MANWIN::set_directory(directory.Path().string());
  const MANWIN* unsized = MANWIN::create_window("unsized", 0, 0, 0, 0, 0, 0, 1000, 2000);
  MANWIN::set_directory("");
  pugi::xml_document third;
  ASSERT_TRUE(unsized && third.load_file(unsized->path().c_str()));
  // A size of zero leaves out width and height but keeps the viewBox.
  EXPECT_TRUE(third.select_node("/svg[@viewBox='0 0 1000 2000'][not(@width) and not(@height)]"));

  // Static, so that the lambda can set it without a capture.
  static MANWIN* destroyed;
  clone->set_destroy_handler([](const MW_EVENT& event) { destroyed = event.window; });
  std::filesystem::remove(clone->path());
  // Drawing after the file is gone must do no harm; the clone then reports false and calls its
  // handler, while the first window goes on working.
  clone->draw(1, 1);
  EXPECT_TRUE(window->update());
  EXPECT_FALSE(clone->update());
  EXPECT_EQ(destroyed, clone);
}

}  // namespace
