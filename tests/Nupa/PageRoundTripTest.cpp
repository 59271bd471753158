// A page with every kind of element goes from the tree through the store into a file, and back.
#include <regex>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/form/NupaLCheckBox.h"
#include "Nupa/form/NupaLCircleText.h"
#include "Nupa/form/NupaLFillGraphics.h"
#include "Nupa/form/NupaLFormGroup.h"
#include "Nupa/form/NupaLInputLine.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLColumn.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/logical/NupaLFieldCode.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLParaStyle.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPFrame.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Range = _LS_COUNTRANGE;

constexpr _LS_LINEATTR kPen{L_LINE_DOUBLE, 30, 0x112233};
constexpr _LS_TAB kTab{720, L_ALIGN_RIGHT, L_LEADER_DOTTED};

// Every link leads forwards, to a node that is written and loaded later.
class FullPage {
 public:
  // The order of the steps matters. Fonts and page size come first because paragraphs and styles
  // use them; the columns come before any other text because later ranges count letters from the
  // start of the page; the article comes last because it looks up the picture and the table.
  explicit FullPage(NupaStorage& storage) {
    header->SetStorage(&storage);
    AddPhysicalObjects();
    AddFontsAndStyles();
    const auto frame = Add<NupaLFramed>(*page, {7000, 500, 8000, 900});
    AddColumns();
    frame->m_border.left = kPen;
    frame->m_anchorType = L_FLOW_AROUND;
    // The frame was made before the columns, so the note it is anchored to exists only now.
    frame->m_anchor = m_note;
    AddPicture(*frame);
    AddTable();
    AddForm();
    // Covers nearly the whole page and is marked as extra, unlike the frame with the picture.
    Add<NupaLFramed>(*page, {100, 100, 8900, 11900})->m_extraFrame = true;
    AddArticle();
  }

  // Declared in this order because the two pages are taken from the header while the members are
  // initialised.
  Ref<NupaPageHeader> header = MakeNode<NupaPageHeader>();
  Ref<NupaPhysPage> physical = header->GetOrCreatePhysPage();
  Ref<NupaLogPage> page = header->GetOrCreateLogPage();

 private:
  template <class T>
  static Ref<T> Add(NupaNode& parent, const tagRECT& box) {
    const Ref<T> node = CreateChildNode<T>(parent);
    node->m_shape = NupaShape(box);
    return node;
  }

  // Appends the text to the letters of the whole page and gives the paragraph the positions it
  // took, with the high end exclusive. The font is an index into m_pFonts, which must be filled by
  // then.
  Ref<NupaLPara> AddPara(NupaNode& parent, std::u16string_view text, int font = 0) {
    LetterArray& letters = physical->m_letterArray;
    const auto para = Add<NupaLPara>(parent, parent.Box());
    para->m_Range.low = letters.Count();
    for (const char16_t code : text) {
      // Taking l from the count gives every letter its own left edge, so a letter that changes
      // places is noticed when the arrays are compared.
      letters.push_back({.l = letters.Count(), .r = 50, .charCode = code, .pFontLocalId = m_pFonts[font]->localID});
    }
    para->m_Range.high = letters.Count();
    return para;
  }

  void AddPhysicalObjects() {
    physical->SetPageSize({9000, 12000});
    m_pFonts = {physical->AddPFont(), physical->AddPFont()};
    m_pFonts[0]->m_FontName = u"Serif";
    m_pFonts[1]->m_FontName = u"Small";
    m_image = Add<NupaPImage>(*physical, physical->Box());
    const auto word = Add<NupaPWordInfo>(*physical, {1000, 1000, 1500, 1200});
    // Positions 0 to 5 are the word "Plain", which AddColumns puts there later as the first text
    // of the page.
    word->m_Range = {0, 5};
    word->m_alternativeWords = {u"Plane"};
    Add<NupaPRuleLine>(*physical, {1000, 5000, 8000, 5030})->m_LineAttr = kPen;
    Add<NupaPFrame>(*physical, {7000, 500, 8000, 900})->m_border.left = kPen;
  }

  void AddFontsAndStyles() {
    page->m_PageSize = physical->m_PageSize;
    page->m_Margin = {.top = 500, .bottom = 600, .right = 700, .left = 800};
    page->m_pageNumber = 7;
    // Text without a run of its own is expected to come back with this font and size.
    page->m_default_TextRun = MakeNode<NupaTextRun>();
    page->m_default_TextRun->m_charFormat.set = L_CF_FONTSIZE;
    page->m_default_TextRun->m_charFormat.fontSize = 1000;
    page->m_default_TextRun->m_font = page->FindOrAddLFont({u"Garamond", L_FF_ROMAN});
    m_paraStyle = CreateChildNode<NupaLParaStyle>(*page);
    m_paraStyle->m_styleName = u"Body";
    m_paraStyle->m_charStyle = CreateChildNode<NupaLCharStyle>(*page);
    m_paraStyle->m_charStyle->m_styleName = u"Strong";
    // The character style and the bold run share this font node, found or added by its name and
    // family.
    m_paraStyle->m_charStyle->m_Font = page->FindOrAddLFont({u"Arial", L_FF_SWISS});
  }

  // The column and the area are first made children and then also handed to AddColumn and AddArea.
  // The zone belongs to the physical page and is tied to the area by a link, so one box appears in
  // both trees.
  Ref<NupaLArea> AddColumn(NupaLMultiColumn& band, const tagRECT& box) {
    const auto column = Add<NupaLColumn>(band, box);
    band.AddColumn(column);
    const auto area = Add<NupaLArea>(*column, box);
    column->AddArea(area);
    area->SetAttachedZone(Add<NupaPZone>(*physical, box));
    return area;
  }

  void AddColumns() {
    const auto band = Add<NupaLMultiColumn>(*page, {1000, 1000, 8000, 4000});
    const auto left = AddColumn(*band, {1000, 1000, 4000, 4000});
    // This text takes positions 0 to 6 and the next 6 to 16. Changing either string shifts the
    // fixed ranges below.
    const auto title = AddPara(*left, u"Plain\n");
    const auto body = AddPara(*left, u"so bold\t1\n");
    // The one paragraph in the second font, and the target of the links from the body, the
    // reference and the frame.
    m_note = AddPara(*AddColumn(*band, {5000, 1000, 8000, 4000}), u"Note\n", 1);
    Add<NupaLRuleLine>(*page, {1000, 5000, 8000, 5030})->m_lineAttr = kPen;

    title->m_OrigFormat.set = L_PF_ALIGNMENT;
    title->m_OrigFormat.alignment = L_ALIGN_CENTERED;
    title->pixtop = 1000;
    title->pixbot = 1400;
    body->m_paraStyle = m_paraStyle;
    body->m_Format.SetTabs({&kTab, 1});
    body->m_para2Link = m_note;
    const auto run = CreateChildNode<NupaTextRun>(*body);
    // Counted on the page, not in the paragraph: 6 letters of title and "so " put "bold" at 9 to
    // 13.
    run->m_Range = {9, 13};
    run->m_charFormat.set = L_CF_FONTSTYLE;
    run->m_charFormat.fontStyle = L_FS_BOLD;
    run->m_font = m_paraStyle->m_charStyle->m_Font;
    run->m_charStyle = m_paraStyle->m_charStyle;
    const auto reference = CreateChildNode<NupaLCrossRef>(*body);
    // The reference and the field both cover the digit "1", so two elements over the same letter
    // have to survive side by side.
    reference->m_Range = {14, 15};
    reference->m_URL = u"https://example.org";
    reference->m_paralink = m_note;
    const auto field = CreateChildNode<NupaLFieldCode>(*body);
    field->m_Range = {14, 15};
    field->m_fieldCodeType = L_FC_PAGENUMBER;
  }

  void AddPicture(NupaLFramed& frame) {
    const auto area = Add<NupaLArea>(frame, frame.Box());
    area->m_Type = L_AREA_PICTURE;
    // The picture has no pixels of its own; it shows the part of the page image that its frame
    // covers.
    Add<NupaLPicture>(*area, frame.Box())->ShowImagePart(m_image, frame.m_shape);
  }

  // Two rows; the upper one is a single cell.
  void AddTable() {
    const auto area = Add<NupaLArea>(*page, {1000, 6000, 5000, 7000});
    area->m_Type = L_AREA_TABLE;
    const auto table = Add<NupaLTable>(*area, area->Box());
    // The grid needs its size before borders and cells are entered. The widths add up to 4000 and
    // the heights to 1000, the measures of the area.
    table->m_grid.Resize(2, 2);
    table->m_grid.rowHeights = {400, 600};
    table->m_grid.columnWidths = {1500, 2500};
    table->m_grid.SetCellBorders(1, 1, {.bottom = kPen});
    // Row 0 has one cell over both columns, row 1 has two single cells.
    for (const auto& [row, columns] : {std::pair{0, Range{0, 1}}, {1, {0, 0}}, {1, {1, 1}}}) {
      const auto cell = Add<NupaLCell>(*table, area->Box());
      cell->m_rowRange = {row, row};
      cell->m_colRange = columns;
      cell->m_row = row;
      cell->m_col = columns.low;
      table->m_grid.FillCellMap(cell);
      AddPara(*cell, u"Cell\n");
    }
    // Until now each cell had the box of the whole table. This gives the upper one {1000, 6000,
    // 5000, 6400} and the last one {2500, 6400, 5000, 7000}.
    table->m_grid.UpdateCellShapes(1000, 6000);

    const auto zone = Add<NupaPZone>(*physical, area->Box());
    zone->m_zoneType = L_ZONE_TABLE;
    area->SetAttachedZone(zone);
    // Built from the logical table, so it has to follow the update of the cell shapes.
    CreateChildNode<NupaPTable>(*zone)->BuildFromLTable(table);
  }

  void AddForm() {
    const tagRECT box{1000, 8000, 3000, 8300};
    const auto para = AddPara(*Add<NupaLArea>(*page, box), u"Name\n");
    const auto yes = Add<NupaLCheckBox>(*para, box);
    yes->m_fieldName = u"yes";
    // The second box is reached as the next one of the first, and the tab order leads from the
    // first to the input line made at the end.
    yes->SetNext(Add<NupaLCheckBox>(*para, box));
    Add<NupaLCircleText>(*para, box);
    Add<NupaLFillGraphics>(*para, box);
    const auto comb = Add<NupaLFormGroup>(*para, box);
    comb->m_formType = L_FORM_COMB;
    const auto label = Add<NupaLTextLine>(*comb, box);
    // The line has the same letters as the paragraph around the form, and adds none.
    label->m_Range = para->m_Range;
    label->m_border.top = kPen;
    yes->m_nextTab = Add<NupaLInputLine>(*comb, box);
  }

  // Not in the order of the layout.
  void AddArticle() {
    const auto body = CreateChildNode<NupaLGroup>(*CreateChildNode<NupaLArticle>(*page));
    body->m_groupType = L_GT_BODY;
    const auto nested = CreateChildNode<NupaLGroup>(*body);
    nested->m_level = 2;
    // The picture stays a child of its area; the group just refers to it. The same holds for the
    // note and the table below, while the nested group is a real child of the body.
    nested->AppendMember(FindFirstNodeOfType(*page, NodeType::Picture));
    body->m_groupLikeList = {m_note, nested, FindFirstNodeOfType(*page, NodeType::Table)};
  }

  std::array<Ref<NupaPFont>, 2> m_pFonts;
  Ref<NupaPImage> m_image;
  Ref<NupaLParaStyle> m_paraStyle;
  Ref<NupaLPara> m_note;
};

class PageRoundTrip : public testing::Test {
 protected:
  // Runs after all members are set up, so each test starts with the page already saved once and
  // loaded once.
  PageRoundTrip() { loaded = SaveAndLoad(*built.header); }
  // Every test also requires a log without errors. The check runs before the members are
  // destroyed, so what the teardown logs is not covered.
  ~PageRoundTrip() override { EXPECT_THAT(log.errors, IsEmpty()); }

  Ref<NupaPageHeader> SaveAndLoad(NupaPageHeader& header, const NupaLoadFilter& filter = {}) {
    // Each call adds a storage, so the count gives every file a new name.
    const std::u16string path = directory.WidePath(std::to_string(storages.size()));
    header.SaveToNewPageFile(path);
    // The loaded tree gets a storage of its own and cannot find the nodes of the saved one there.
    return NupaPageHeader::LoadFromFile(path, &storages.emplace_back(), filter);
  }

  template <class T>
  Ref<T> First() const {
    return FindFirstNode<T>(*loaded);
  }
  // Counted in the order of the tree: 0 is the title, 1 the body text, 2 the note. With too few
  // paragraphs, at() throws instead of reading past the end.
  Ref<NupaLPara> Para(size_t index) const { return CollectNodes<NupaLPara>(*loaded).at(index); }

  std::string DumpWithoutIds(const NupaNode& node) const {
    NodeDumpSetting setting;
    setting.pointers = setting.date = false;
    DumpNodeTreeXml(node, directory.WidePath("dump.xml"), setting);
    // Ids, pointers and file names differ from one trip to the next and would hide whether the
    // content is the same.
    return std::regex_replace(directory.Read("dump.xml"),
                              std::regex(R"re("\(\d+,\d+,\d+\)"| (Ptr|FileName)="[^"]*")re"), "");
  }

  LogCapture log;
  TempDirectory directory;
  // A list, because nodes point to their storage and adding another must not move it.
  std::list<NupaStorage> storages{1};
  // Declared after the storages and before the page: it owns the nodes made from here on, and is
  // destroyed while the storages still exist.
  ScopedNodeOwner owner;
  FullPage built{storages.front()};
  Ref<NupaPageHeader> loaded;
};

TEST_F(PageRoundTrip, EveryKindComesBackAsOftenAsItWent) {
  for (int code = static_cast<int>(NodeType::PhysPage); code <= static_cast<int>(NodeType::FillGraphics); ++code) {
    const auto type = static_cast<NodeType>(code);
    if (type == NodeType::Word) continue;  // never stored
    const size_t count = CollectNodesOfType(*built.header, type).size();
    // Guards the page itself: a type in this range that FullPage does not build fails here, since
    // 0 equal to 0 would prove nothing.
    EXPECT_GT(count, 0u) << NodeTypeName(type);
    EXPECT_EQ(CollectNodesOfType(*loaded, type).size(), count) << NodeTypeName(type);
  }
  EXPECT_EQ(loaded->m_logPage->m_Margin, built.page->m_Margin);
  EXPECT_EQ(loaded->m_logPage->m_pageNumber, 7);
  // Two framed areas were saved and loaded, but the one over the whole page, marked as extra, is
  // not among the frames.
  EXPECT_EQ(loaded->m_logPage->CollectFramesDeep().size(), 1u);
  EXPECT_EQ(First<NupaLFramed>()->m_border.left, kPen);
  EXPECT_EQ(First<NupaLRuleLine>()->m_lineAttr, kPen);
  EXPECT_THAT(First<NupaPWordInfo>()->m_alternativeWords, ElementsAre(u"Plane"));
}

TEST_F(PageRoundTrip, TextKeepsItsFontsRunsTabsAndStyles) {
  const NupaPhysPage& physical = *loaded->m_physPage;
  EXPECT_EQ(physical.m_letterArray, built.physical->m_letterArray);
  EXPECT_EQ(physical.FindPFont(physical.m_letterArray.front().pFontLocalId)->m_FontName, u"Serif");
  // The first letter of the note has to lead to the second font through its local id, on the
  // loaded page.
  EXPECT_EQ(physical.FindPFont(physical.m_letterArray[Para(2)->m_Range.low].pFontLocalId)->m_FontName, u"Small");

  const Ref<NupaLPara> body = Para(1);
  std::vector<std::string> runs;
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(body->m_list)) {
    runs.push_back(StrFormat("%S|%S %d%s%s", physical.m_letterArray.Text(run->m_Range.low, run->m_Range.high),
                             run->m_font.As<NupaLFont>()->m_fontAttr.name, run->m_charFormat.fontSize,
                             run->m_charFormat.fontStyle == L_FS_BOLD ? " bold" : "",
                             run->m_charStyle ? " styled" : ""));
  }
  // One run was built and three come back: the letters before and after it, 6 to 9 and 13 to 16,
  // get runs with the page's default font. The bold run set no size, so its 1000 comes from the
  // default too.
  EXPECT_THAT(runs, ElementsAre("so |Garamond 1000", "bold|Arial 1000 bold styled", "\t1\n|Garamond 1000"));
  EXPECT_THAT(body->m_Format.Tabs(), ElementsAre(kTab));
  EXPECT_EQ(body->m_paraStyle->m_styleName, u"Body");
  // The lookup has to find the loaded font. If it added a new one, the two nodes would differ.
  EXPECT_EQ(body->m_paraStyle->m_charStyle->m_Font, loaded->m_logPage->FindOrAddLFont({u"Arial", L_FF_SWISS}));
  EXPECT_EQ(Para(0)->m_OrigFormat.alignment, L_ALIGN_CENTERED);
  EXPECT_EQ(Para(0)->pixtop, 1000);
  EXPECT_EQ(Para(0)->pixbot, 1400);
  EXPECT_EQ(First<NupaLFieldCode>()->m_Range, (Range{14, 15}));
  EXPECT_EQ(First<NupaLFieldCode>()->m_fieldCodeType, L_FC_PAGENUMBER);
}

TEST_F(PageRoundTrip, LinksLeadToTheLoadedNodes) {
  const Ref<NupaLPara> note = Para(2);
  EXPECT_EQ(Para(1)->m_para2Link, note);
  EXPECT_EQ(First<NupaLCrossRef>()->m_paralink, note);
  EXPECT_EQ(First<NupaLCrossRef>()->m_URL, u"https://example.org");
  EXPECT_EQ(First<NupaLFramed>()->m_anchor, note);
  EXPECT_EQ(First<NupaLPicture>()->m_image, First<NupaPImage>());
  // The title stands in the left column, whose zone was the first to be added.
  EXPECT_EQ(Para(0)->FindAncestor<NupaLArea>()->m_pZone, First<NupaPZone>());

  // The search meets the outer group first; the nested one is then its first child.
  const Ref<NupaLGroup> body = First<NupaLGroup>();
  const Ref<NupaLGroup> nested = body->m_list.front().As<NupaLGroup>();
  // The members keep their reading order, which is not the order of the layout, and are the very
  // nodes of the loaded page, not copies.
  EXPECT_THAT(body->m_groupLikeList, ElementsAre(note, nested, First<NupaLTable>()));
  EXPECT_THAT(nested->m_groupLikeList, ElementsAre(First<NupaLPicture>()));
  EXPECT_EQ(nested->m_level, 2);

  const auto boxes = CollectNodes<NupaLCheckBox>(*loaded);
  EXPECT_EQ(boxes.at(0)->m_fieldName, u"yes");
  EXPECT_EQ(boxes.at(0)->m_next, boxes.at(1));
  EXPECT_EQ(boxes.at(0)->m_nextTab, First<NupaLInputLine>());
  EXPECT_EQ(First<NupaLTextLine>()->m_border.top, kPen);
}

TEST_F(PageRoundTrip, AMergedCellStaysOneCell) {
  const CellGrid& grid = First<NupaLTable>()->m_grid;
  EXPECT_THAT(grid.columnWidths, ElementsAre(1500, 2500));
  // Both slots of the upper row hold the same node. Two cells of equal content would not pass.
  EXPECT_EQ(grid.CellAt(0, 0), grid.CellAt(1, 0));
  EXPECT_NE(grid.CellAt(0, 1), grid.CellAt(1, 1));
  EXPECT_EQ(grid.CellAt(1, 0).As<NupaLCell>()->m_colRange, (Range{0, 1}));
  _LS_BORDER borders;
  grid.GetCellBorders(borders, 1, 1);
  EXPECT_EQ(borders.bottom, kPen);
}

TEST_F(PageRoundTrip, ASecondTripChangesNothing) {
  // The loaded page is the starting point, not the built one, because loading fills in runs that
  // the built tree lacks.
  const std::string first = DumpWithoutIds(*loaded);
  EXPECT_THAT(first, testing::HasSubstr("</PageHeader>"));
  const Ref<NupaPageHeader> again = SaveAndLoad(*loaded);
  EXPECT_EQ(DumpWithoutIds(*again), first);
  const Ref<NupaLPara> title = CollectNodes<NupaLPara>(*again).at(0);
  EXPECT_EQ(title->pixtop, 1000);  // a paragraph's band survives a second trip
  EXPECT_EQ(title->pixbot, 1400);
  // A dump asks for the image's pixels, which went when its file was closed.
  std::erase_if(log.errors, [](const std::string& error) { return error.find("L_PIGetHImg") != std::string::npos; });
}

TEST_F(PageRoundTrip, WithoutPointersTheDumpHoldsNoAddress) {
  NodeDumpSetting setting;
  // The date stays on here; the pattern below looks for pointer attributes and for the list
  // member.
  setting.pointers = false;
  DumpNodeTreeXml(*loaded, directory.WidePath("dump.xml"), setting);
  const std::string xml = directory.Read("dump.xml");
  EXPECT_THAT(xml, testing::HasSubstr("<ParaStyle/>"));
  EXPECT_THAT(xml, testing::Not(testing::ContainsRegex("Ptr=|this=|<m_list")));
  // The dump causes these errors, and the destructor accepts none, so they are taken out while any
  // others still count.
  std::erase_if(log.errors, [](const std::string& error) { return error.find("L_PIGetHImg") != std::string::npos; });
}

TEST_F(PageRoundTrip, AFilterLeavesOutWhatItRefuses) {
  // The filter is asked with the types of parent and child, and false leaves out the child. The
  // parent does not matter here, so these three types are refused everywhere.
  loaded = SaveAndLoad(*built.header, [](L_OBJTYPE, L_OBJTYPE child) {
    return child != L_OT_LFONT && child != L_OT_LFIELDCODE && child != L_OT_LFRAMED;
  });
  EXPECT_THAT(loaded->m_logPage->m_fontMap, IsEmpty());
  EXPECT_FALSE(First<NupaLFieldCode>() || First<NupaLFramed>());
  // The reference covers the same letter as the refused field code and must not go with it.
  EXPECT_TRUE(First<NupaLCrossRef>());

  NodeList content;
  First<NupaLGroup>()->CollectContent(content);
  // The content is collected through the nested group. Its one member, the picture, stood inside
  // the refused frame, so the group adds nothing between the note and the table.
  EXPECT_THAT(content, ElementsAre(Para(2), First<NupaLTable>()));
}

TEST_F(PageRoundTrip, NoNodeOutlivesItsOwner) {
  // Taken after the fixture has made its own pages, so just the nodes of the inner block are
  // measured.
  const int64_t before = LiveNodeCount();
  {
    const ScopedNodeOwner inner;
    SaveAndLoad(*FullPage(storages.emplace_back()).header);
    // Drops the two storages added in this block and keeps the two of the fixture. It comes before
    // the inner owner ends, which then frees what is left of both trees.
    storages.resize(2);
  }
  EXPECT_EQ(LiveNodeCount(), before);
}

}  // namespace
