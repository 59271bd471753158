/*
 * Tests the tools that look into a node tree: the checker that lists inconsistencies, the XML,
 * text and object dumps, the drawing into SVG windows, and the checkpoints that combine them. The
 * fixture sends windows to a temporary directory and builds a tree of page, column and area that
 * passes the check. Tests change the tree or the settings, run a tool and compare its findings or
 * the text it wrote. The window directory and the draw points are global, so the fixture resets
 * the former and tests that replace the latter put them back.
 */
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/CWinMan.h"
#include "Nupa/diag/Checkpoint.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "PlainNode.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "dorvu/Store.h"
#include "morvat/IObjDump.h"
#include "support/ConvertedPage.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A node that throws wherever the tools call into it, to show that one broken node doesn't end a
// check or a dump. The dump throws with its "Half" element still open, so the dumper has to close
// that element before it can go on with the siblings.
class FailingNode : public PlainNode {
 public:
  FailingNode() : PlainNode('f', NodeType::Picture) {}
  void Check(NodeCheckSetting&, CheckList&) override { throw RECERR::GeneralError; }
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting&) const override {
    writer.BeginNode("Half");
    throw RECERR::GeneralError;
  }
};

// "Object{key=value;...}"
struct ObjectText : IObjDump {
  void Flush() override {}
  void BeginObject(const char* name) override { text += StrFormat("%s{", name); }
  void EndObject() override { text += '}'; }
  void AddString(const char* name, const char* value) override { text += StrFormat("%s=%s;", name, value); }
  void AddUInt(const char* name, uint32_t value) override { text += StrFormat("%s=%u;", name, value); }
  void AddInt(const char* name, int32_t value) override { text += StrFormat("%s=%d;", name, value); }
  // Goes through AddInt, so a flag reads as 0 or 1 in the text.
  void AddBool(const char* name, bool value) override { AddInt(name, value); }
  void AddWideString(const char* name, const char16_t* value) override { text += StrFormat("%s=%S;", name, value); }

  std::string text;
};

class Diagnostics : public PlainNodeTest {
 protected:
  Diagnostics() { MANWIN::set_directory(m_directory.WidePath()); }
  // The body of the destructor runs before the members are destroyed, so the window directory is
  // set back while the temporary one still exists.
  ~Diagnostics() override { MANWIN::set_directory("."); }

  // On one line, with single quotes.
  std::string Xml() const {
    std::istringstream file(m_directory.Read("dump.xml"));
    std::string xml;
    // Skipping white space before each read drops both the indentation and blank lines, so the
    // expected text can be written without regard to layout. The XML declaration is left out as
    // well.
    for (std::string line; std::getline(file >> std::ws, line);) xml += line.starts_with("<?") ? "" : line;
    std::ranges::replace(xml, '"', '\'');
    return xml;
  }

  std::string Dumped(const NupaNode& node, NodeDumpSetting setting) const {
    // Pointers and the date differ from run to run and would make exact comparisons impossible.
    setting.pointers = setting.date = false;
    DumpNodeTreeXml(node, m_directory.WidePath("dump.xml"), setting);
    return Xml();
  }

  // Files are matched by the end of their name, because something may precede the window's name.
  // The first match in directory order is taken, so windows in one test need names of which none
  // ends in another. A missing window fails the test but lets it run on with an empty text.
  std::string Window(const std::string& name) const {
    for (const auto& file : std::filesystem::directory_iterator(m_directory.Path())) {
      if (file.path().native().ends_with(name + ".svg")) return m_directory.Read(file.path().filename());
    }
    ADD_FAILURE() << "no window " << name;
    return {};
  }

  std::string Printed(const std::function<void(FILE*)>& print) const {
    // The handle returned by OpenFile is a temporary that lives to the end of this statement, so
    // the file is closed and its text complete before it is read. Mode "w" empties the file for
    // repeated calls.
    print(OpenFile(m_directory.WidePath("dump.txt"), "w").get());
    return m_directory.Read("dump.txt");
  }

  // The setting is taken by reference because a later check depends on what an earlier one saw, as
  // with text that has vanished since. A copy would lose that.
  std::vector<std::string> Findings(NodeCheckSetting& setting) const {
    CheckList findings;
    CheckNodeTree(*m_page, setting, findings);
    std::vector<std::string> messages;
    for (const NupaCheckError& finding : findings) messages.push_back(finding.message);
    return messages;
  }

  // The boxes leave no room at certain edges, which some tests use: the page starts at 0, so
  // extending it left by 1 makes it negative, and the area shares the column's right edge at 500,
  // so 1 more leaves the column. Calling this again replaces the whole tree.
  void BuildTree() {
    m_page = Node('p', {0, 0, 1000, 1000}, NodeType::PageHeader);
    m_column = Child(*m_page, 'c', {100, 100, 500, 500}, NodeType::Column);
    m_area = Child(*m_column, 'a', {100, 100, 500, 300}, NodeType::Area);
  }
  void SetUp() override { BuildTree(); }

  TempDirectory m_directory;
  NupaNodePtr m_page, m_column, m_area;
};

TEST_F(Diagnostics, EachPlantedFaultIsReportedOnce) {
  const std::pair<std::function<void()>, const char*> kFaults[] = {
      {[&] { m_area->m_Parent.reset(); }, "No Parent - LArea"},
      {[&] { m_column->m_list.insert(m_column->m_list.end(), 2, m_area); }, "Duplicate in m_list"},
      {[&] {
         // The area ends at 300 and the new rectangle starts at 302. It still lies within the
         // column, so the gap between the two is the sole fault.
         m_area->m_shape.AddRect({100, 302, 500, 400});
       },
       "Isn't pizzabox - LArea"},
      {[&] {
         m_area->m_Range = {5, 4};
       },
       "Bad m_Range - LArea"},
      {[&] { m_page->ExtendLeft(1); }, "Negative shape - PageHeader"},
      {[&] { m_area->ExtendRight(1); }, "Dosn't contains - LArea"},
      {[&] { PrependChildNode(*m_page, MakeNode<FailingNode>()); }, "Crach in check"},
  };
  NodeCheckSetting setting;
  EXPECT_THAT(Findings(setting), IsEmpty());
  for (const auto& [plant, message] : kFaults) {
    // A fresh tree for each fault keeps the previous one from adding its own finding.
    BuildTree();
    plant();
    EXPECT_THAT(Findings(setting), ElementsAre(message));
  }
  // The last tree still contains the node that throws, as a child of the page. At a depth limit of
  // 1 the check doesn't get to it and reports nothing.
  setting.depthLimit = 1;
  EXPECT_THAT(Findings(setting), IsEmpty());
}

TEST_F(Diagnostics, TextThatVanishesBetweenCheckpointsIsReported) {
  struct Text : PlainNode {
    Text() : PlainNode('t', NodeType::Area) {}
    double CalcTextAreaSize() const override { return size; }
    double size = 1000;
  };
  const auto text = MakeNode<Text>();
  AppendChildNode(*m_page, text);
  NodeCheckSetting setting;
  // The first check has nothing to compare with and merely sets the mark of 1000. A drop to 900 is
  // reported by the second, while a size of 0 in the third is not.
  EXPECT_THAT(Findings(setting), IsEmpty());
  text->size = 900;
  EXPECT_THAT(Findings(setting), ElementsAre("Lost TextArea"));
  text->size = 0;
  EXPECT_THAT(Findings(setting), IsEmpty());
}

TEST_F(Diagnostics, XmlDumpOfAPagePartWithFilters) {
  m_area->m_ownID = {1, 2, 3};
  m_area->m_Range = {0, 9};
  m_area->m_sign = SGN_HeaderORFooter;
  NodeDumpSetting setting;
  setting.pagePart = true;
  setting.excludeTypes = {NodeType::Column};

  // The dump starts at the column, yet the page is written around it with its own data. The column
  // is excluded, so the area takes its place inside PagePart, while the page still counts one
  // child.
  EXPECT_EQ(Dumped(*m_column, setting),
            "<DumpDocument><PageHeader NumOfChildren='1'><NodeData><shape l='0' t='0' r='1000' b='1000'/></NodeData>"
            "<PagePart><LArea Id='(1,2,3)' Range='(0,9)' NumOfChildren='0'>"
            "<NodeData m_sign='4'><shape l='100' t='100' r='500' b='300'/></NodeData>"
            "</LArea></PagePart></PageHeader></DumpDocument>");
  setting.depthLimit = 1;
  EXPECT_THAT(Dumped(*m_page, setting), AllOf(Not(HasSubstr("PagePart")), Not(HasSubstr("LArea"))));
}

TEST_F(Diagnostics, ANodeThatFailsToDumpDoesNotSwallowItsSiblings) {
  PrependChildNode(*m_page, MakeNode<FailingNode>());
  // The closing tag of the failed node followed by the column shows that the half-written element
  // was closed properly.
  EXPECT_THAT(Dumped(*m_page, {}), HasSubstr("</LPicture><LColumn"));
}

TEST_F(Diagnostics, RecordsAreWrittenByMaskAndWithoutDefaults) {
  {
    // The inner block ends the root element first and then the writer, in reverse order of
    // declaration, so the file is finished when Xml reads it.
    DorvuInfoXMLWriter writer(m_directory.WidePath("dump.xml"));
    const XmlElement root(writer, "x");
    // The background colour is flagged as set but has no value of its own, and no attribute
    // appears for it. The font size is written in tenths of the stored value, 1050 as 105, and the
    // one style flag yields both bold and italic.
    writer.WriteCharFormatAttributes({.set = L_CF_FONTSIZE | L_CF_FONTSTYLE | L_CF_BACKGROUNDCOLOR | L_CF_LANGUAGE,
                                      .fontSize = 1050,
                                      .fontStyle = L_FS_ITALIC,
                                      .language = 19},
                                     {u"A&B", L_FF_SWISS});
    // The values are written in the order first, fourth, second, third: (10,40,20,30).
    writer.AddRectAttribute("margin", {10, 20, 30, 40});
    // A border leaves out what equals its default: the top one has no width, the left one no type.
    // The right border isn't set, so it is dropped in spite of its width of 3.
    writer.WriteBordersXml({.top = {L_LINE_DOUBLE, 0, 255}, .left = {L_LINE_NONE, 3}, .right = {L_LINE_NOSET, 3}});
    writer.WriteLetterArrayXml(std::array<_LS_LETTER, 3>{
        {{.charCode = u'a'}, {.charCode = u' '}, {.charCode = u'b', .makeUp = L_MU_ENDOFLINE}}});
  }
  EXPECT_THAT(Xml(),
              AllOf(HasSubstr("<x bold='false' italic='true' fontSize='105' fontFace='A&amp;B' fontFamily='swiss' "
                              "language='Hungarian' margin='(10,40,20,30)'><leftBorder width='3'/>"
                              "<topBorder type='double' color='255'/><LetterArray NumOfLetter='3'>"),
                    HasSubstr("<Word>a </Word>"), HasSubstr("<LastPart>b</LastPart><NL/>")));
}

TEST_F(Diagnostics, TextDumps) {
  const auto page = MakeNode<NupaPageHeader>();
  const auto run = CreateChildNode<NupaTextRun>(*page);
  const auto text = [&] { return Printed([&](FILE* file) { run->DumpText(file); }); };
  EXPECT_THAT(text(), HasSubstr("Can't find the Physical Page!"));

  page->m_physPage = MakeNode<NupaPhysPage>();
  LetterArray& letters = page->m_physPage->m_letterArray;
  for (char16_t code : std::u16string(u"ab c")) letters.push_back({.charCode = code});
  // Letter 2 is the space, so the line ends between "ab" and "c", and the dump shows <NL> in its
  // place.
  letters[2].makeUp = L_MU_ENDOFLINE;
  EXPECT_THAT(text(), HasSubstr("INVALID m_Range"));
  run->m_Range = {-5, -1};  // an unset end makes the range invalid, whatever the other end holds
  EXPECT_THAT(text(), HasSubstr("INVALID m_Range"));
  // The end lies far beyond the four letters and is cut down to them: the output starts at letter
  // 1, "b", and stops after "c".
  run->m_Range = {1, 99};
  EXPECT_THAT(text(), HasSubstr("-\nb<NL>\nc-"));
  // The closing "c" has no separator behind it and gets no word line of its own, just its letter
  // line.
  EXPECT_THAT(Printed([&](FILE* file) { DumpLetterArray(letters, file); }),
              AllOf(HasSubstr("\n  word: ab\n   3: 'c', 0x0063,"), Not(HasSubstr("word: c"))));

  run->SetBackgroundColor(0xFF);
  run->m_charFormat.fontStyle = L_FS_BOLD;
  // A style assigned directly needs its flag set by hand, whereas SetBackgroundColor sets its own.
  // The two flags together give the 0x42 in the dump.
  run->m_charFormat.set |= L_CF_FONTSTYLE;
  run->m_expand2left = -3;
  // The run was a child of another page and now follows the area in the column, hence level 2 and
  // index 1 in the dump.
  AppendChildNode(*m_column, run);
  EXPECT_THAT(Printed([&](FILE* file) { m_page->DumpTree(file, 0, 0); }),
              AllOf(HasSubstr("\n2, 1: TextRun ["),
                    HasSubstr("  Char Format: \n     Set Value       = 0x42\n"
                              "     fontSize        = ** NOT SET **\n"
                              "     fontStyle       = BOLD\n"),
                    HasSubstr("     backgroundColor = 0x000000ff,  Red\n"),
                    HasSubstr("     scale     = ** NOT SET **\n     expand2up       = 0\n"
                              "     expand2left     = -3\n")));
}

TEST_F(Diagnostics, ATreeIsDrawnIntoAWindowOfItsOwn) {
  MANWIN* base = MANWIN::create_window("base", 0, 0, 100, 100, 0, 0, 1000, 1000);
  NodeDrawSetting setting;
  setting.wholePage = true;
  setting.excludeTypes = {NodeType::Column};

  // Although the column is passed, the whole page is drawn. The area keeps its label (2,0), so
  // leaving out the column doesn't shift the levels below it.
  DrawNodeTree(*m_column, base, "step", setting);

  EXPECT_THAT(Window("step"),
              AllOf(HasSubstr("PageHeader : "), HasSubstr("LArea : "), HasSubstr("(2,0)"), Not(HasSubstr("LColumn"))));
  EXPECT_THAT(Window("base"), Not(HasSubstr("LArea")));
}

TEST_F(Diagnostics, EachKindIsDrawnIntoItsWindowUnlessItsParentHasNone) {
  const auto page = MakeNode<NupaPhysPage>();
  page->m_PageSize = {12240, 15840};

  DrawNodeWindowsIfEnabled({m_area}, false, *page, {});
  DrawNodeWindowsIfEnabled({m_page, m_column}, true, *page, {});

  // In the second call the column is itself a root, the second one, and gets the label 0, 1. The
  // area counts as level 1 from there; as a descendant of the page it would be at level 2, and
  // that must not show up.
  EXPECT_THAT(Window("LColumn"), AllOf(HasSubstr("width=\"888\""), HasSubstr("LColumn : 0, 1")));
  EXPECT_THAT(Window("LArea"), AllOf(HasSubstr("LArea : 1, 0"), Not(HasSubstr("LArea : 2"))));
}

TEST_F(Diagnostics, NamedWindowsOpenOnRequestAndCloseByTheKillList) {
  EXPECT_FALSE(CWinMan("Header", {1000, 1000}, 0.1f).IsOpen());

  const ScopedSetting debug("Formatter.debug.df", true);
  const ScopedSetting draw("Formatter.debug.df.draw", true);
  const ScopedSetting directory("Formatter.debug.dump.dumpDir", m_directory.WidePath());
  CategorySet& points = GlobalSettings().m_debug.df.drawPoints.categories;
  // The draw points are consulted when a window is created, so they can be put back right after
  // the constructors. The entry "header" admits both "Header, first" and "Header", regardless of
  // case and of what follows the comma.
  const CategorySet before = std::exchange(points, {"header"});
  CWinMan named("Header, first", {1000, 1000}, 0.1f);
  CWinMan other("Header", {1000, 1000}, 0.1f);
  EXPECT_FALSE(CWinMan("Footer", {1000, 1000}, 0.1f).IsOpen());
  points = before;

  named.SelectWindow("second");
  named.DrawText({10, 10}, "hello", L_C_DefForeground, 0);
  EXPECT_THAT(Window("second"), HasSubstr("hello"));

  // The list is read 254 characters at a time: the rest of a longer line reads as a line of its own.
  m_directory.Write("winmankill.txt", std::string(254, 'x') + "second\r\n");
  // The kill list is looked at once in a number of drawing calls, so the loop makes enough of them
  // to reach that point. Afterwards the file is gone, and just the window that was named in it is
  // closed.
  for (int call = 0; call < CWinMan::kKillListPeriod; ++call) named.DrawRect({0, 0, 5, 5}, 0xFF);
  EXPECT_FALSE(named.IsOpen());
  EXPECT_TRUE(other.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(m_directory.Path("winmankill.txt")));
}

TEST_F(Diagnostics, ANamedWindowShowsTheSavedImageUntilItsFileIsDeleted) {
  const ScopedSetting debug("Formatter.debug.df", true);
  const ScopedSetting draw("Formatter.debug.df.draw", true);
  const ScopedSetting wait("Formatter.debug.df.waitAtDraw", true);
  CategorySet& points = GlobalSettings().m_debug.df.drawPoints.categories;
  // The entry "*" admits a window of any name.
  const CategorySet before = std::exchange(points, {"*"});
  CWinMan windows("scan", {1440, 1440}, 0.1f);
  points = before;
  const LS_OBJID page = L_NewDorvuPage();
  L_PIAttachHImg(L_PPGAddPImage(L_PGAddEmptyPhysicalPage(page)),
                 std::make_shared<CPage>(PageBuilder({1440, 1440}).Scan()));

  windows.DrawStorePageImage(page, tagRECT{0, 0, 1440, 1440});
  // The page is closed before the remaining drawing, so what the window shows of the image no
  // longer depends on the store.
  L_CloseDorvuPage(page);
  windows.DrawPageFrame({1440, 1440}, L_C_DefForeground);
  windows.DrawLine({1, 2}, {3, 4}, 0xFF);
  EXPECT_THAT(Window("scan"), AllOf(HasSubstr("<image"), HasSubstr("<rect"), HasSubstr("<line")));

  // The files have to go first: WaitWhileOpen returns once the window's file has disappeared, and
  // nothing else here would delete it.
  std::filesystem::remove_all(m_directory.Path());
  windows.WaitWhileOpen();
  EXPECT_FALSE(windows.IsOpen());
}

TEST_F(Diagnostics, ACheckpointDrawsAndDumpsTheTreeAndItsFindings) {
  const ScopedSettingsCollection collection;
  PageDebugSetting debug;
  for (CBoolSetting* on : {&debug.enabled, &debug.draw.enabled, &debug.dump.enabled, &debug.check.enabled,
                           &debug.rod.draw, &debug.rod.dump, &debug.rod.check, &debug.check.draw, &debug.check.dump}) {
    *on = true;
  }
  debug.dump.dumpDir = m_directory.WidePath();
  // Runs after the switches and the directory have been set and before Checkpoint uses them.
  debug.Derive();
  m_area->m_Range = {5, 4};

  Checkpoint(debug, debug.rod, "Step", m_column, MANWIN::create_window("base", 0, 0, 100, 100, 0, 0, 1000, 1000));

  std::map<std::string, std::string> dumps;  // by name, without the running number
  for (const auto& file : std::filesystem::directory_iterator(m_directory.Path())) {
    // The running number at the front is cut off, which leaves names such as "Step.xml" to look
    // up.
    const std::string name = file.path().filename();
    if (name.ends_with(".xml")) dumps[name.substr(name.find_first_not_of("0123456789"))] = m_directory.Read(name);
  }
  EXPECT_THAT(dumps["Step.xml"], AllOf(HasSubstr("<LColumn this="), HasSubstr("<m_list>{"), Not(HasSubstr("<Page"))));
  // The checkpoint was given the column, and its plain dump starts there, but the dump that goes
  // with the findings includes the page above it.
  EXPECT_THAT(dumps["Check_Step.xml"], HasSubstr("<PageHeader"));
  std::string drawn;
  for (const auto& file : std::filesystem::directory_iterator(m_directory.Path())) {
    if (file.path().extension() == ".svg") drawn += m_directory.Read(file.path().filename());
  }
  EXPECT_THAT(drawn, AllOf(HasSubstr("LColumn : "), HasSubstr("Bad m_Range - LArea")));
}

TEST_F(Diagnostics, TheLibrarysOwnSettingsOpenAWindowAndReportFindings) {
  const ScopedSettingsCollection collection;
  const auto page = MakeNode<NupaPageHeader>();
  page->m_physPage = MakeNode<NupaPhysPage>();
  page->m_physPage->m_PageSize = {1000, 1000};
  GlobalDebugSetting& debug = GlobalSettings().m_debug;
  // Two things must hold for a window to open: drawing is enabled and the caller's condition is
  // true. With either one missing, the result is null.
  EXPECT_EQ(OpenGlobalCheckpointWindowIf(page, true, "page"), nullptr);
  debug.draw.enabled = true;
  EXPECT_EQ(OpenGlobalCheckpointWindowIf(page, false, "page"), nullptr);
  MANWIN* window = OpenGlobalCheckpointWindowIf(page, true, "page");
  ASSERT_NE(window, nullptr);

  for (CBoolSetting* on : {&debug.dump.enabled, &debug.check.list, &debug.check.draw, &debug.check.dump}) *on = true;
  debug.dump.dumpDir = m_directory.WidePath();
  // Moves the area's right edge to 501, past the column's 500, which yields the one finding
  // counted below.
  m_area->ExtendRight(1);
  CheckList findings;
  CheckNodeTreeDefault(*m_page, findings);
  debug.Check("End", u"report.doc", findings, window);

  EXPECT_EQ(debug.check.numOfError.Get(), 1);
  EXPECT_THAT(Window("End"), HasSubstr("contains - LArea"));
  EXPECT_THAT(m_directory.Read("Check_End.xml"), HasSubstr("<LArea"));
}

TEST_F(Diagnostics, ATurnedPageWindowShowsTheImageAndLeavesItUpright) {
  const ConvertedPage page(PageBuilder({1440, 2880}).Scan());
  const NupaNodePtr image = FindChildOfType(page.Physical(), NodeType::PImage);
  const NupaShape upright = image->m_shape;

  const MANWIN* window = OpenPageWindow(page.Physical(), true, {.width = 100, .height = 100});

  ASSERT_NE(window, nullptr);
  // Turned by a quarter, the image is 2880 wide and 1440 high. Fitted into 100 by 100, the width
  // takes all 100 and the height follows as 1440 * 100 / 2880 = 50. The turn is for the window
  // alone, so the node's shape and orientation must be as before.
  EXPECT_THAT(m_directory.Read(std::filesystem::path(window->path()).filename()),
              AllOf(HasSubstr("width=\"100\" height=\"50\""), HasSubstr("<image")));
  EXPECT_EQ(image->m_shape, upright);
  EXPECT_EQ(image->m_orientation, L_ROT_NONE);
}

TEST_F(Diagnostics, ShapesAreDrawnAsOutlinesBoxesAndBands) {
  m_area->m_shape = Stack({{0, 0, 100, 20}, {10, 20, 90, 50}});
  // The numbers are the lines expected in the drawing. Two stacked rectangles have 2 * 4 = 8 sides
  // when drawn one by one. Their common outline also has 8 edges, two of them ledges, and drawing
  // those twice makes 10.
  const std::pair<std::function<void(MANWIN&)>, int> kCases[] = {
      {[&](MANWIN& window) { DrawNodeDefault(*m_column, &window); }, 4},
      {[&](MANWIN& window) { DrawOwnRects(*m_area, window, MW_COLOR::Red); }, 8},
      {[&](MANWIN& window) { DrawOwnShape(*m_area, window, MW_COLOR::Red); }, 10},  // the two ledges twice
      {[&](MANWIN& window) { DrawBoundingBoxCross(*m_area, window, MW_COLOR::Red); }, 2},
      {[&](MANWIN& window) {
         DrawBorders(m_area->m_shape, window, MW_COLOR::Red, {.top = {L_LINE_SINGLE, 30}, .left = {L_LINE_DASH, 5}});
       },
       6},
  };
  for (const auto& test : kCases) {
    const std::string name = StrFormat("case%d", &test - kCases);
    test.first(*MANWIN::create_window(name, 0, 0, 100, 100, 0, 0, 1000, 1000));
    const std::string drawn = Window(name);
    int lines = 0;
    // The search resumes one character past the last hit, so a line isn't counted twice.
    for (size_t at = 0; (at = drawn.find("<line", at + 1)) != drawn.npos;) ++lines;
    EXPECT_EQ(lines, test.second) << name;
  }

  struct Canvas : IRectCanvas {
    void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override { drawn.push_back({l, t, r, b}); }
    Rects drawn;
  } canvas;
  Stack({{29, 30, 59, 61}}).Draw(&canvas);
  // The coordinates reach the canvas as whole numbers, in keeping with a division by 30 that drops
  // the rest: 29 gives 0, 30 and 59 give 1, and 61 gives 2.
  EXPECT_EQ(canvas.drawn, (Rects{{0, 1, 1, 2}}));
}

TEST_F(Diagnostics, FormatsDumpOnlyWhatTheySet) {
  NupaParaFormat para;
  EXPECT_EQ(Printed([&](FILE* file) { para.Dump(file); }), "      Set: 0x0000\n");
  para.set = L_PF_LEFTINDENT | L_PF_BULLETS | L_PF_DROPCAP;
  para.leftIndent = 200;
  para.bullets.type = L_BULT_CAPROMAN;
  // SetTabs sets its own flag: 0x0684 has four bits, one more than the three flags assigned above.
  // The drop cap is flagged without a value and is therefore printed as L_DROP_NONE.
  para.SetTabs(std::array{_LS_TAB{720, L_ALIGN_RIGHT, L_LEADER_DOTTED}});
  EXPECT_THAT(Printed([&](FILE* file) { para.Dump(file); }),
              AllOf(HasSubstr("0x0684\n      Left Indent         = 200\n      DropCap type       : L_DROP_NONE\n"),
                    HasSubstr("Bullets: L_BULT_CAPROMAN\n"),
                    HasSubstr("tabs[0] =   720, alignment: L_ALIGN_RIGHT, leadingChar: L_LEADER_DOTTED\n")));

  // What is printed depends on the flags, not on the values: the character spacing of 7 has no
  // flag and is left out, while the scale is flagged and appears with its default of 1000.
  const NupaCharFormat format({.set = L_CF_FONTSIZE | L_CF_SCALE, .fontSize = 1050, .charSpacing = 7});
  EXPECT_EQ(Printed([&](FILE* file) { format.Dump(file); }),
            "    set     :  201\n    fontSize: 1050\n    scale:\t\t1000\n");
  const NupaFontAttr font{u"Arial", L_FF_SWISS, L_FP_FIXED};
  EXPECT_EQ(Printed([&](FILE* file) { font.Dump(file); }),
            "    FontName: Arial\n    Family  : L_FF_SWISS\n    Pitch   : L_FP_FIXED\n");
  EXPECT_EQ(Printed([&](FILE* file) {
              Stack({{1, 2, 3, 4}}).Dump(file);
            }),
            "boundingRect (ltrb)(    1,    2,    3,    4)\n        0:(ltrb)(    1,    2,    3,    4)\n");
}

TEST_F(Diagnostics, ObjectDumpsNestTheChildren) {
  CreateChildNode<NupaTextRun>(*m_area)->SetBackgroundColor(255);
  ObjectText dump;
  m_area->DumpObj(&dump);
  NupaFontAttr{u"Arial"}.DumpObj(&dump);

  // The part inherited from NupaNode opens as an object of its own inside NupaTextRun, and the run
  // follows the area's own fields. The two closing braces before NupaFontAttr show that run and
  // area were both ended.
  EXPECT_THAT(dump.text, AllOf(testing::StartsWith("NupaNode{Obj Type=LArea;"),
                               HasSubstr("RectIdx=0;Left=100;Top=100;Right=500;Bottom=300;}"),
                               HasSubstr("Range.high=-1;NupaTextRun{NupaNode{Obj Type=TextRun;"),
                               HasSubstr("Foreground Color=No Set Foreground Color;Background Color=255;"),
                               HasSubstr("Font=No Font;Char Style=No Char Style;}}NupaFontAttr{Name=Arial;")));
}

}  // namespace
