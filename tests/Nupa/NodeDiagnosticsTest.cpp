#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/CWinMan.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "PlainNode.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class FailingNode : public PlainNode {
 public:
  FailingNode() : PlainNode('f', NodeType::Picture) {}
  void Check(NodeCheckSetting&, CheckList&) override { throw RECERR::GeneralError; }
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting&) const override {
    writer.BeginNode("Half");
    throw RECERR::GeneralError;
  }
};

class Diagnostics : public PlainNodeTest {
 protected:
  Diagnostics() { MANWIN::set_directory(m_directory.WidePath()); }
  ~Diagnostics() override { MANWIN::set_directory("."); }

  // On one line, with single quotes.
  std::string Xml() const {
    std::istringstream file(m_directory.Read("dump.xml"));
    std::string xml;
    for (std::string line; std::getline(file >> std::ws, line);) xml += line.starts_with("<?") ? "" : line;
    std::ranges::replace(xml, '"', '\'');
    return xml;
  }

  std::string Dumped(const NupaNode& node, NodeDumpSetting setting) const {
    setting.pointers = setting.date = false;
    DumpNodeTreeXml(node, m_directory.WidePath("dump.xml"), setting);
    return Xml();
  }

  std::string Window(const std::string& name) const {
    for (const auto& file : std::filesystem::directory_iterator(m_directory.Path())) {
      if (file.path().native().ends_with(name + ".svg")) return m_directory.Read(file.path().filename());
    }
    ADD_FAILURE() << "no window " << name;
    return {};
  }

  std::string Printed(const std::function<void(FILE*)>& print) const {
    print(OpenFile(m_directory.WidePath("dump.txt"), "w").get());
    return m_directory.Read("dump.txt");
  }

  std::vector<std::string> Findings(NodeCheckSetting& setting) const {
    CheckList findings;
    CheckNodeTree(*m_page, setting, findings);
    std::vector<std::string> messages;
    for (const NupaCheckError& finding : findings) messages.push_back(finding.message);
    return messages;
  }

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
    BuildTree();
    plant();
    EXPECT_THAT(Findings(setting), ElementsAre(message));
  }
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
  EXPECT_THAT(Dumped(*m_page, {}), HasSubstr("</LPicture><LColumn"));
}

TEST_F(Diagnostics, RecordsAreWrittenByMaskAndWithoutDefaults) {
  {
    DorvuInfoXMLWriter writer(m_directory.WidePath("dump.xml"));
    const XmlElement root(writer, "x");
    writer.WriteCharFormatAttributes({.set = L_CF_FONTSIZE | L_CF_FONTSTYLE | L_CF_BACKGROUNDCOLOR | L_CF_LANGUAGE,
                                      .fontSize = 1050,
                                      .fontStyle = L_FS_ITALIC,
                                      .language = 19},
                                     {u"A&B", L_FF_SWISS});
    writer.AddRectAttribute("margin", {10, 20, 30, 40});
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
  letters[2].makeUp = L_MU_ENDOFLINE;
  EXPECT_THAT(text(), HasSubstr("INVALID m_Range"));
  run->m_Range = {1, 99};
  EXPECT_THAT(text(), HasSubstr("-\nb<NL>\nc-"));
  EXPECT_THAT(Printed([&](FILE* file) { DumpLetterArray(letters, file); }),
              AllOf(HasSubstr("\n  word: ab\n   3: 'c', 0x0063,"), Not(HasSubstr("word: c"))));

  run->SetBackgroundColor(0xFF);
  AppendChildNode(*m_column, run);
  EXPECT_THAT(Printed([&](FILE* file) { m_page->DumpTree(file, 0, 0); }),
              AllOf(HasSubstr("\n2, 1: TextRun ["), HasSubstr("     backgroundColor = 0x000000ff,  Red\n"),
                    HasSubstr("     fontSize        = ** NOT SET **\n")));
}

TEST_F(Diagnostics, ATreeIsDrawnIntoAWindowOfItsOwn) {
  MANWIN* base = MANWIN::create_window("base", 0, 0, 100, 100, 0, 0, 1000, 1000);
  NodeDrawSetting setting;
  setting.wholePage = true;
  setting.excludeTypes = {NodeType::Column};

  DrawNodeTree(*m_column, base, "step", setting);

  EXPECT_THAT(Window("step"),
              AllOf(HasSubstr("PageHeader : "), HasSubstr("LArea : "), HasSubstr("(2,0)"), Not(HasSubstr("LColumn"))));
  EXPECT_THAT(Window("base"), Not(HasSubstr("LArea")));
}

TEST_F(Diagnostics, EachKindIsDrawnIntoItsWindowUnlessItsParentHasNone) {
  const auto page = MakeNode<NupaPhysPage>();
  page->m_PageSize = {12240, 15840};

  DrawNodeWindows(*page, {m_page, m_column}, {});

  EXPECT_THAT(Window("LColumn"), AllOf(HasSubstr("width=\"888\""), HasSubstr("LColumn : 0, 1")));
  EXPECT_THAT(Window("LArea"), AllOf(HasSubstr("LArea : 1, 0"), Not(HasSubstr("LArea : 2"))));
}

TEST_F(Diagnostics, NamedWindowsOpenOnRequestAndCloseByTheKillList) {
  EXPECT_FALSE(CWinMan("Header", {1000, 1000}, 0.1f).IsOpen());

  const ScopedSetting debug("Formatter.debug.df", true);
  const ScopedSetting draw("Formatter.debug.df.draw", true);
  const ScopedSetting dump("Formatter.debug.dump", true);
  const ScopedSetting directory("Formatter.debug.dump.dumpDir", m_directory.WidePath());
  CategorySet& points = GlobalSettings().m_debug.df.drawPoints.categories;
  const CategorySet before = std::exchange(points, {"header"});
  CWinMan named("Header, first", {1000, 1000}, 0.1f);
  CWinMan other("Header", {1000, 1000}, 0.1f);
  EXPECT_FALSE(CWinMan("Footer", {1000, 1000}, 0.1f).IsOpen());
  points = before;

  named.SelectWindow("second");
  named.DrawText({10, 10}, "hello", L_C_DefForeground, 0);
  EXPECT_THAT(Window("second"), HasSubstr("hello"));

  m_directory.Write("winmankill.txt", "second\r\n");
  for (int call = 0; call < CWinMan::kKillListPeriod; ++call) named.DrawRect({0, 0, 5, 5}, 0xFF);
  EXPECT_FALSE(named.IsOpen());
  EXPECT_TRUE(other.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(m_directory.Path("winmankill.txt")));
}

}  // namespace
