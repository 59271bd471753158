// Re-reading a zone, changing a table's grid, and the kernel calls and passes behind them.
#include <gmock/gmock.h>

#include <sstream>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dibrel/Strings.h"
#include "dorvu/Area.h"
#include "dorvu/Image.h"
#include "dorvu/PhysicalTable.h"
#include "dorvu/Picture.h"
#include "dorvu/Zone.h"
#include "editing/NodeLookup.h"
#include "editing/undo/CUndoList.h"
#include "editing/zones/ZoneCommands.h"
#include "editing/zones/ZonePasses.h"
#include "editing/zones/ZoneRecognition.h"
#include "zontak/Modules.h"
#include "zontak/PageContent.h"
#include "zontak/Recognition.h"
#include "zontak/TableEngine.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;

constexpr RECERR kOk = RECERR::Ok;

// Reads every zone as one word.
RECERR ReadFresh(const CImage&, ocr::Scope, ocr::PageContent& content) {
  ocr::Word word{.text = u"Fresh", .box = {4, 4, 60, 20}, .fontName = "Serif"};
  content.zones.push_back({.lines = {{.words = {word}}}});
  return RECERR::Ok;
}

Ref<NupaPZone> ZoneOf(const EditSession& session, LS_OBJID id) { return FindZone(*session.Editor().m_physPage, id); }

// A page rendered, so that its zones can be read again, with a recogniser that reads them as one word.
class ZoneContent : public testing::Test {
 protected:
  ZoneContent() { ocr::SetRecogniser(ReadFresh); }
  ~ZoneContent() override { ocr::SetRecogniser(nullptr); }

  QMVMessage Reread(LS_OBJID zone) const { return Command(MI_ChangeZoneContent, zone).Int(7); }

  EditSession session{MixedPage().Scan(100)};
};

TEST_F(ZoneContent, TheZoneTakesTheNormalisedShapeTheKernelWasGiven) {
  const LS_OBJID id = session.Zone("Left");
  // Two halves side by side, which are no chain of rectangles.
  NupaShape halves;
  halves.AddRect({1440, 2400, 3600, 6000});
  halves.AddRect({3600, 2400, 5800, 6000});
  L_PZSetShape(id, halves.ToStore());
  session.tolerated = {"Isn't pizzabox - PZone", "Area doesn't contains zone"};  // the area keeps its own shape
  session.Reload();
  ASSERT_EQ(ZoneOf(session, id)->m_shape, halves);

  // Nothing read: the command ends before the zone changes, in the model as in the store.
  ocr::SetRecogniser([](const CImage&, ocr::Scope, ocr::PageContent&) { return RECERR::Ok; });
  session.CheckRefused(Reread(id));
  EXPECT_EQ(ZoneOf(session, id)->m_shape, halves);

  ocr::SetRecogniser(ReadFresh);
  EXPECT_THAT(session.Do(Reread(id)), ElementsAre(kOk));
  EXPECT_EQ(ZoneOf(session, id)->m_shape, NupaShape(tagRECT{1440, 2400, 5800, 6000}));  // and so does the store
}

TEST_F(ZoneContent, AReadingThatFindsNothingIsUndoneWithItsArea) {
  // The area is recorded before its letters are replaced: undoing the command tells the clients of the area again.
  ocr::SetRecogniser([](const CImage&, ocr::Scope, ocr::PageContent&) { return RECERR::Ok; });
  const CUndoList& history = session.Editor().m_undoList;
  const int32_t levels = history.UndoCount();
  EXPECT_THAT(session.CheckRefused(Reread(session.Zone("Left"))), testing::IsEmpty());
  ASSERT_EQ(history.UndoCount(), levels + 1);
  const std::string state = session.State();
  session.Undo();
  EXPECT_EQ(session.State(), state);
  std::vector<std::pair<QMVMessageId, LS_OBJID>> reports;
  for (const QMVMessage& message : session.received) reports.emplace_back(message.GetId(), message.GetObjId());
  EXPECT_THAT(reports, testing::Contains(testing::Pair(MI_ModifyObject, session.Area("Left"))));
}

TEST_F(ZoneContent, OnlyATableZoneGetsALogicalTable) {
  struct Case {
    const char* name;
    _LE_ZONETYPE zoneType;
    _LE_AREATYPE areaType;
    bool table;
  };
  for (const auto& [name, zoneType, areaType, table] : {
           Case{"text area on a table zone", L_ZONE_TABLE, L_AREA_TEXT, true},
           Case{"table area on a numbered table zone", L_ZONE_NUMBERED_TABLE, L_AREA_TABLE, false},
       }) {
    SCOPED_TRACE(name);
    EditSession page(MixedPage().Scan(100));
    const LS_OBJID id = page.Zone("Name");
    L_PZSetType(id, zoneType);
    L_LASetType(page.Area("Name"), areaType);
    page.Reload();
    page.tolerated = {"Incorrect m_list in Table Area",
                      "There isn't table in Table Area",
                      "Number of PTable and number of LTable differs",
                      "Number of PCell and number of LCell differs",
                      "Dosn't contains - PTable",
                      "Dosn't contains - PCell",
                      "Wrong Zone Range"};
    EXPECT_THAT(page.Do(Reread(id)), ElementsAre(kOk));
    EXPECT_EQ(HasChildOfType(*ZoneOf(page, id)->m_pArea, NodeType::Table), table);
  }
}

TEST_F(ZoneContent, ATableZoneWithoutAGridIsRefused) {
  // Its logical table would have to be built from nothing.
  const LS_OBJID id = session.Zone("Right");
  L_PZSetType(id, L_ZONE_TABLE);
  session.tolerated = {"Incorrect m_list in Table Zone"};
  session.Reload();
  ASSERT_FALSE(HasChildOfType(*ZoneOf(session, id), NodeType::PTable));
  EXPECT_THAT(session.CheckRefused(Reread(id)), ElementsAre(RECERR::NotSupported));
}

class TableGrid : public testing::Test {
 protected:
  Ref<NupaPTable> Table() const { return FindChildOfType(*ZoneOf(session, zoneId), NodeType::PTable).As<NupaPTable>(); }
  Ref<NupaPCell> Cell(int32_t row, int32_t column) const {
    for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(*Table())) {
      if (cell->m_rowRange.low == row && cell->m_colRange.low == column) return cell;
    }
    return nullptr;
  }
  QMVMessage ChangeGrid() const { return Command(MI_ChangeTableGrids, zoneId).Int(0); }

  NodeOwner directNodes;  // of the handlers called without a message; it outlives the session
  EditSession session{MixedPage()};
  LS_OBJID zoneId = session.Zone("Name");
};

TEST_F(TableGrid, ANewCellTakesTheColourThatItsShapeInTheStoreCovers) {
  constexpr uint32_t kRed = 0x000000FF;
  L_PCSetBackgroundColor(Cell(0, 0)->m_ownID, kRed);
  session.Reload();
  // The client gives the second cell of the first row the place of the first, whose colour it now covers.
  const NupaShape moved = Cell(0, 0)->m_shape;
  L_PCSetShape(Cell(0, 1)->m_ownID, moved.ToStore());

  session.tolerated = {"Dosn't contains - LPara", "Isn't pizzabox - LPara"};
  EXPECT_THAT(session.Do(ChangeGrid()), ElementsAre(kOk));
  EXPECT_EQ(Cell(0, 1)->m_backgroundColor, kRed);
  EXPECT_EQ(Cell(0, 1)->m_shape, moved);
  EXPECT_EQ(Cell(1, 0)->m_backgroundColor, L_C_DefBackground);
}

TEST_F(TableGrid, ATextAreaOnTheTableZoneGetsTheNewTable) {
  L_LASetType(session.Area("Name"), L_AREA_TEXT);
  session.Reload();
  EXPECT_THAT(session.Do(ChangeGrid()), ElementsAre(kOk));
  EXPECT_TRUE(HasChildOfType(*ZoneOf(session, zoneId)->m_pArea, NodeType::Table));
}

TEST_F(TableGrid, CarriedColoursReachTheStoreWhenTheGridIsRefused) {
  constexpr uint32_t kRed = 0x000000FF;
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(*Table())) L_PCSetBackgroundColor(cell->m_ownID, kRed);
  session.Reload();
  // The client gives the cells new colours and moves the grid below the text, so that no cell holds a letter.
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(*Table())) {
    L_PCSetBackgroundColor(cell->m_ownID, L_C_DefBackground);
  }
  L_PTSetShape(Table()->m_ownID, NupaShape(tagRECT{1440, 13400, 10800, 14600}).ToStore());

  session.tolerated = {"Number of PTable and number of LTable differs", "Number of PCell and number of LCell differs",
                       "Dosn't contains - PTable", "Incorrect m_list in Table Area", "Dosn't contains - PCell"};
  EXPECT_THAT(session.Do(ChangeGrid()), ElementsAre(RECERR::NotSupported));
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(*Table())) {
    uint32_t fromStore = 0;
    L_PCGetBackgroundColor(cell->m_ownID, &fromStore);
    EXPECT_EQ(cell->m_backgroundColor, kRed);
    EXPECT_EQ(fromStore, kRed);
  }
}

TEST_F(TableGrid, TheLineEndsFoundInACellAreMarkedInThePageLetters) {
  CRTPageFormatter& editor = session.Editor();
  const Ref<NupaLArea> area = ZoneOf(session, zoneId)->m_pArea;
  area->RecalcRange();
  const auto [low, high] = area->m_Range;
  LetterArray& letters = editor.m_physPage->m_letterArray;
  const auto lineEnds = [&] {
    return std::ranges::count_if(letters.Slice(low, high),
                                 [](const _LS_LETTER& letter) { return (letter.makeUp & L_MU_ENDOFLINE) != 0; });
  };
  for (_LS_LETTER& letter : letters.Slice(low, high)) letter.makeUp &= ~L_MU_ENDOFLINE;

  // Called directly: at the end of a message the page's letters are read again from the store.
  const NodeOwner::Scope scope(directNodes);
  editor.m_undoList.OpenLevel();
  ChangeTableGrids(editor, zoneId);
  editor.m_undoList.CloseLevel();
  EXPECT_GT(lineEnds(), 0);
}

// The words of the page, and their letters, sorted.
std::vector<std::string> SortedWords(const FormattedPage& page) {
  std::vector<std::string> words;
  for (const std::string& text : page.Texts()) {
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
  }
  std::ranges::sort(words);
  return words;
}

std::string SortedLetters(const FormattedPage& page) {
  std::string letters;
  for (const std::string& word : SortedWords(page)) letters += word;
  std::ranges::sort(letters);
  return letters;
}

// A client that moves a column line onto the middle of a letter leaves half of it in each cell. The letter is stored
// once, in the cell that holds the rest of its word. ("Tea" below "Name" may part: its letters are not as wide.)
TEST_F(TableGrid, ALetterThatAColumnLineCutsInHalfGoesWithItsWordOnly) {
  for (const char16_t cut : {u'N', u'e'}) {  // the first and the last letter of "Name"
    SCOPED_TRACE(Utf8Str(std::u16string(1, cut)));
    EditSession page(MixedPage());
    const std::string letters = SortedLetters(page.InStore());
    const LS_OBJID id = page.Zone("Name");
    const Ref<NupaLArea> area = ZoneOf(page, id)->m_pArea;
    area->RecalcRange();
    const std::span<const _LS_LETTER> text =
        page.Editor().m_physPage->m_letterArray.Slice(area->m_Range.low, area->m_Range.high);
    const auto name = std::ranges::search(text, std::u16string_view(u"Name"), {}, &_LS_LETTER::charCode);
    ASSERT_FALSE(name.empty());
    const _LS_LETTER& letter = *std::ranges::find(name, cut, &_LS_LETTER::charCode);
    ASSERT_EQ((letter.r - letter.l) % 2, 0);
    const int32_t middle = (letter.l + letter.r) / 2;

    const LS_OBJID table = FindChildOfType(*ZoneOf(page, id), NodeType::PTable)->m_ownID;
    _LS_SHAPE shape;
    L_PTGetShape(table, &shape);
    int32_t count = 0;
    const int32_t* fromStore = nullptr;
    L_PTGetCols(table, &count, &fromStore);
    ASSERT_EQ(count, 2);
    const int32_t first = middle - shape.boundingRect.left;
    const int32_t widths[] = {first, fromStore[0] + fromStore[1] - first};
    L_PTSetCols(table, count, widths);
    page.Reload();

    page.tolerated = {"Dosn't contains - LPara"};  // a paragraph of a cell reaches past the moved line
    EXPECT_THAT(page.Check(Command(MI_ChangeTableGrids, id).Int(0)), ElementsAre(kOk));
    EXPECT_EQ(SortedLetters(page.InStore()), letters);
    EXPECT_THAT(SortedWords(page.InStore()), Contains("Name").Times(1));
  }
}

// Sets the kernel page of the page image unreadable, or readable again.
void ProtectKernelPage(const CRTPageFormatter& editor, bool on) {
  const Ref<NupaPImage> image = FindChildOfType(*editor.m_physPage, NodeType::PImage).As<NupaPImage>();
  CPage* page = nullptr;
  L_PIGetOCRHImg(image->m_ownID, &page);
  page->SetTxtProtected(on);
  L_PIReleaseOCRHImg(image->m_ownID);
}

// A table engine that leaves the kernel page unreadable.
RECERR ProtectPage(CPage* page, int) {
  page->SetTxtProtected(true);
  return RECERR::Ok;
}

TEST_F(ZoneContent, APictureInARebuiltAreaGoesFromTheStoreToo) {
  struct Case {
    const char* name;
    const char* zone;
    bool grid;  // the grid changes, or else the zone is read again
  };
  for (const auto& [name, zone, grid] : {Case{"zone content", "Left", false}, Case{"table grid", "Name", true}}) {
    SCOPED_TRACE(name);
    EditSession page(MixedPage().Scan(100));
    const LS_OBJID id = page.Zone(zone);
    const LS_OBJID picture = L_LAAddLPic(page.Area(zone));
    L_LPISetShape(picture, NupaShape(tagRECT{1500, 2500, 2500, 3000}).ToStore());
    L_LPICloseLPicture(picture);
    // Until it is rebuilt, the table area has a second child, outside its zone.
    if (grid) page.tolerated = {"Incorrect m_list in Table Area", "Dosn't contains - LPicture"};
    page.Reload();
    ASSERT_TRUE(HasChildOfType(*ZoneOf(page, id)->m_pArea, NodeType::Picture));
    // Undone, the picture comes back.
    EXPECT_THAT(page.Check(grid ? Command(MI_ChangeTableGrids, id).Int(0) : Reread(id)), ElementsAre(kOk));
  }
}

TEST(ParseTableZone, ZoneKeepsItsLettersWithoutATableWhenNoPageComesBack) {
  EditSession session(MixedPage());
  CRTPageFormatter& editor = session.Editor();
  const ScopedNodeOwner nodes;
  const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
  zone->m_shape = NupaShape(tagRECT{6200, 2400, 10800, 6000});
  const Ref<NupaLArea> right = ZoneOf(session, session.Zone("Right"))->m_pArea;
  right->RecalcRange();
  LetterArray letters;
  letters.Append(editor.m_physPage->m_letterArray.Slice(right->m_Range.low, right->m_Range.high));
  const int32_t count = letters.Count();

  kRecRegisterInternalModule(kTableEngineModule, {{kParseTableEntry, reinterpret_cast<ModuleEntry>(&ProtectPage)}});
  EXPECT_NO_THROW(ParseTableZone(editor, *zone, letters));
  kRecRegisterInternalModule(kTableEngineModule, TableEngineEntries());
  ProtectKernelPage(editor, false);

  EXPECT_EQ(zone->m_zoneType, L_ZONE_TABLE);
  EXPECT_FALSE(HasChildOfType(*zone, NodeType::PTable));
  EXPECT_EQ(letters.Count(), count);
}

TEST_F(ZoneContent, ARecognitionThatGivesNoPageFailsTheEdit) {
  // Taking over no zone would cut the right column away and put nothing in its place.
  ProtectKernelPage(session.Editor(), true);
  EXPECT_THAT(session.CheckRefused(Command(MI_CreateNewTextZones).Shape({{6100, 2300, 10900, 6100}})),
              ElementsAre(RECERR::GeneralError));
  EXPECT_THAT(session.InStore().FirstWords(), testing::Contains("Right"));
  ProtectKernelPage(session.Editor(), false);
}

TEST(ParseTableZone, TheTextOfAParsedTableKeepsItsFontNames) {
  EditSession session(MixedPage());
  const LS_OBJID id = session.Zone("Right");
  EXPECT_THAT(session.Do(Command(MI_ChangeZoneType, id).Int(L_ZONE_TABLE)), Each(kOk));
  CRTPageFormatter& editor = session.Editor();
  const Ref<NupaLArea> area = ZoneOf(session, id)->m_pArea;
  area->RecalcRange();
  ASSERT_LT(area->m_Range.low, area->m_Range.high);
  for (const _LS_LETTER& letter : editor.m_physPage->m_letterArray.Slice(area->m_Range.low, area->m_Range.high)) {
    if (letter.charCode == u' ') continue;
    const Ref<NupaPFont> font = FindPFontInMap(editor.m_physPage->m_fontMap, letter.pFontLocalId);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->m_FontName.empty());
  }
}

TEST(NewAreas, AnAreaWithoutContentFallsBackOnItsOwnGroupWhileThatIsInThePage) {
  const ScopedNodeOwner nodes;
  const Ref<NupaLogPage> page = MakeNode<NupaLogPage>();
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  const Ref<NupaLGroup> group = MakeNode<NupaLGroup>();  // not in any tree, or no longer
  area->m_groupNode = group;
  EXPECT_FALSE(AreaGroupOf(*page, *area));
  AppendChildNode(*CreateChildNode(*page, NodeType::Article), group);
  EXPECT_EQ(AreaGroupOf(*page, *area), group);
}

TEST(NewAreas, ATableAreaWithoutAGridIsLeftAsItIs) {
  EditSession session(MixedPage());
  CRTPageFormatter& editor = session.Editor();
  const Ref<NupaLArea> area = ZoneOf(session, session.Zone("Right"))->m_pArea;
  const Ref<NupaLGroup> group = AreaGroupOf(*editor.m_logPage, *area);
  ASSERT_TRUE(group);
  const NodeList content = area->m_list;
  area->m_Type = L_AREA_TABLE;

  ZoneAreaSets changes(1);
  changes.front().m_newAreas.push_back(area);
  CommitNewAreas(editor, changes);
  EXPECT_EQ(area->m_list, content);  // not formatted
  EXPECT_TRUE(group->m_groupLikeList.empty());
  EXPECT_NE(changes.front().m_doneSteps & ZES_AreasCompleted, 0);
}

TEST(NewAreas, AnAreaOutsideThePageIsCompletedToo) {
  NodeOwner directNodes;  // outlives the session
  EditSession session(MixedPage());
  const NodeOwner::Scope scope(directNodes);
  CRTPageFormatter& editor = session.Editor();
  LetterArray& pageLetters = editor.m_physPage->m_letterArray;
  const Ref<NupaLArea> right = ZoneOf(session, session.Zone("Right"))->m_pArea;
  right->RecalcRange();
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->SetAttachedZone(MakeNode<NupaPZone>());  // a zone trimmed away, which is in no page
  const std::span<const _LS_LETTER> letters = pageLetters.Slice(right->m_Range.low, right->m_Range.high);
  area->m_letterArray.assign(letters.begin(), letters.end());
  const int32_t count = pageLetters.Count();
  const Ref<NupaLGroup> group = MakeNode<NupaLGroup>();  // the area's own, out of the page with it
  area->m_groupNode = group;

  ZoneAreaSets changes(1);
  changes.front().m_newAreas.push_back(area);
  CommitNewAreas(editor, changes);
  EXPECT_TRUE(HasChildOfType(*area, NodeType::Para));
  EXPECT_GE(pageLetters.Count(), count + static_cast<int32_t>(letters.size()));  // its letters joined the page's
  EXPECT_FALSE(area->IsInStore());
  EXPECT_EQ(group->m_groupLikeList, CollectNodesOfType(*area, NodeType::Para));
}

TEST(NewAreas, APictureAreaKeepsTheTextDirectionOfItsZone) {
  EditSession session(MixedPage().Scan(100));
  const Ref<NupaPZone> zone = ZoneOf(session, session.Zone("Closing"));
  const int32_t direction = zone->m_pArea->m_txtDirection;
  ASSERT_NE(direction, L_TD_NOSET);
  EXPECT_THAT(session.Check(Command(MI_CreatePictureArea).Ids({session.TLO("Closing")})), Each(kOk));
  const std::vector<Ref<NupaLArea>> pictures = CollectNodes<NupaLArea>(*session.Editor().m_logPage);
  const auto picture = std::ranges::find_if(pictures, [](const auto& area) { return area->IsPicture(); });
  ASSERT_NE(picture, pictures.end());
  EXPECT_EQ((*picture)->m_txtDirection, direction);
}

}  // namespace
