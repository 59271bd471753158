/*
 * Builds a small physical page in memory, saves it to a page store and loads it back, then
 * compares the two trees or checks what turns, clipping, statistics and checks do to the nodes.
 * The fixture owns the header, page, image and store page that the tests share, and its helpers
 * add letters, zones, areas and one fixed table to them. Nodes reach the store through the
 * header's save calls, and loading builds a second tree, so later changes to one tree do not show
 * in the other. Letter ranges are half-open while the row and column ranges of cells include both
 * ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/layout/NupaLArea.h"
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
#include "Nupa/table/NupaLTable.h"
#include "dorvu/Files.h"
#include "dorvu/Image.h"
#include "dorvu/Object.h"
#include "dorvu/PhysicalPage.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"
#include "zontak/CPage.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Pair;
using Range = _LS_COUNTRANGE;

constexpr _LS_SIZE kPageSize{2400, 3300};
constexpr _LS_LINEATTR kDashed{L_LINE_DASH, 20, 0x0000FF};

// The constructor body runs once all members exist, so the page and image it fills are already
// linked into the header's tree.
class PhysicalPage : public testing::Test {
 protected:
  PhysicalPage() {
    page->SetPageSize(kPageSize);
    image->m_ImageFileName = u"scan.tif";
  }
  // This body runs before any member is destroyed, so the store page is closed while the nodes and
  // their owner still exist.
  ~PhysicalPage() override { L_CloseDorvuPage(storePage); }

  // Letters of 10 by 20, side by side from (100, 100).
  void AddText(std::u16string_view text, int32_t fontId = 0) {
    for (char16_t code : text) {
      // The position follows from the letters already on the page, so a second call carries on to
      // the right: after one letter the next starts at 110.
      const int32_t left = 100 + 10 * page->m_letterArray.Count();
      page->m_letterArray.push_back(
          {.l = left, .t = 100, .r = left + 10, .b = 120, .charCode = code, .pFontLocalId = fontId});
    }
  }

  // The shape is the box, the range indexes the page's letters with an exclusive end, and {-1, -1}
  // stands for a zone given no letters. Every zone shares the fixture's image.
  Ref<NupaPZone> AddZone(_LE_ZONETYPE type, const tagRECT& box, Range range = {-1, -1}) {
    const Ref<NupaPZone> zone = CreateChildNode<NupaPZone>(*page);
    zone->m_zoneType = type;
    zone->m_shape = NupaShape(box);
    zone->m_Range = range;
    zone->m_pImage = image;
    return zone;
  }

  // Creates the logical page on first use. Tests that never call this have no logical layer, which
  // changes what the statistics count and what a load brings back.
  Ref<NupaLArea> AddArea(const Ref<NupaPZone>& zone) {
    const Ref<NupaLArea> area = CreateChildNode<NupaLArea>(*header->GetOrCreateLogPage());
    area->SetAttachedZone(zone);
    return area;
  }

  // +-----------------+
  // |                 | 100
  // +----+-----+------+
  // |    |     |      : 200    the dotted side is `kDashed`
  // +----+-----+------+
  //   50    60    70
  Ref<NupaPTable> AddTable() {
    // The box agrees with the grid: 50 + 60 + 70 gives the width of 180 and 100 + 200 the height
    // of 300. Keep them in step when changing either.
    const Ref<NupaPZone> zone = AddZone(L_ZONE_TABLE, {1000, 1000, 1180, 1300}, {0, 0});
    const Ref<NupaPTable> table = CreateChildNode<NupaPTable>(*zone);
    table->m_shape = zone->m_shape;
    table->m_grid.Resize(2, 3);
    table->m_grid.rowHeights = {100, 200};
    table->m_grid.columnWidths = {50, 60, 70};
    // Slots are addressed by column first, then row, so (2, 1) is the last cell of the lower row.
    table->m_grid.SetCellBorders(2, 1, {.right = kDashed});
    // A cell is recorded twice, as a child of the table and in every grid slot it covers. The wide
    // top cell therefore answers for columns 0, 1 and 2 of row 0.
    const auto addCell = [&](int32_t row, Range columns, const tagRECT& box) {
      const Ref<NupaPCell> cell = CreateChildNode<NupaPCell>(*table);
      cell->m_rowRange = {row, row};
      cell->m_colRange = columns;
      cell->m_shape = NupaShape(box);
      table->m_grid.FillSlots(columns, {row, row}, cell);
    };
    addCell(0, {0, 2}, {1000, 1000, 1180, 1100});
    addCell(1, {0, 0}, {1000, 1100, 1050, 1300});
    addCell(1, {1, 1}, {1050, 1100, 1110, 1300});
    addCell(1, {2, 2}, {1110, 1100, 1180, 1300});
    return table;
  }

  // Each call saves to the same store page and returns a freshly loaded tree. The filter affects
  // the load alone, since the save is not given it.
  Ref<NupaPageHeader> SavedAndLoaded(const NupaLoadFilter& filter = {}) {
    header->SaveToPage(storePage);
    return NupaPageHeader::LoadFromPage(storePage, &storage, filter);
  }

  // Returns the messages in the order in which the check reports them, so tests that use
  // ElementsAre fix that order too.
  static std::vector<std::string> Findings(NupaNode& node, NodeCheckSetting setting = {}) {
    CheckList findings;
    node.Check(setting, findings);
    std::vector<std::string> messages;
    for (const NupaCheckError& finding : findings) messages.push_back(finding.message);
    return messages;
  }

  static _LS_BORDER BordersAt(const NupaPTable& table, int32_t column, int32_t row) {
    _LS_BORDER borders;
    table.m_grid.GetCellBorders(borders, column, row);
    return borders;
  }

  // Members are built in this order and destroyed in reverse. The owner comes first to outlive the
  // node references below it, and the header, page and image must keep their order because each is
  // made from the one before.
  ScopedNodeOwner owner;
  LogCapture log;
  NupaStorage storage;
  TempDirectory directory;
  const LS_OBJID storePage = L_NewDorvuPage();
  const Ref<NupaPageHeader> header = MakeNode<NupaPageHeader>();
  const Ref<NupaPhysPage> page = header->GetOrCreatePhysPage();
  const Ref<NupaPImage> image = CreateChildNode<NupaPImage>(*page);
};

// Sets a distinctive value on each kind of node so that a field lost or swapped on the way through
// the file shows up in a comparison.
TEST_F(PhysicalPage, EveryKindComesBackFromAFile) {
  header->m_languages = {7, 19};
  header->m_backgroundColor = 0x123456;
  header->SetStatistic(L_STAT_READING_TIME, 17);
  page->m_Margin = {1, 2, 3, 4};
  page->m_alternatives = u"Il1";
  image->dpi = 300;
  const Ref<NupaPFont> font = page->AddPFont();
  font->m_FontName = u"Arial";
  font->m_pFont.highLetterSize = 240;
  AddText(u"one ", font->localID);
  const Ref<NupaPZone> zone = AddZone(L_ZONE_TEXT, {100, 100, 500, 200}, {0, 4});
  zone->m_language = 19;
  zone->m_fillingMethod = 14;
  zone->m_zoneName = u"Address";
  AddTable();
  const Ref<NupaPWordInfo> word = CreateChildNode<NupaPWordInfo>(*page);
  word->m_Range = {0, 3};
  // The empty alternative must survive as an entry of its own, or the list would come back one
  // shorter.
  word->m_alternativeWords = {u"ore", u""};
  const Ref<NupaPRuleLine> line = CreateChildNode<NupaPRuleLine>(*page);
  line->m_LineAttr = kDashed;
  line->m_StartPosition = {100, 500};
  line->m_EndPosition = {900, 500};
  const Ref<NupaPFrame> frame = CreateChildNode<NupaPFrame>(*page);
  // The inner frame hangs below a word node rather than directly below the outer frame. After
  // loading, the outer frame must still count it as its child.
  CreateChildNode<NupaPFrame>(*CreateChildNode(*frame, NodeType::Word))->m_border.left = kDashed;

  header->SaveToNewPageFile(directory.WidePath("page"));
  const Ref<NupaPageHeader> loaded = NupaPageHeader::LoadFromFile(directory.WidePath("page"), &storage);

  EXPECT_THAT(log.errors, IsEmpty());
  EXPECT_THAT(loaded->m_languages, ElementsAre(7, 19));
  EXPECT_EQ(loaded->m_backgroundColor, 0x123456u);
  EXPECT_EQ(loaded->m_pageStatistics[L_STAT_READING_TIME], 17u);
  // No test step created a logical page, so loading must not invent one.
  EXPECT_FALSE(loaded->m_logPage);
  const NupaPhysPage& back = *loaded->m_physPage;
  EXPECT_EQ(back.Box(), (tagRECT{0, 0, 2400, 3300}));
  EXPECT_EQ(back.m_Margin, page->m_Margin);
  EXPECT_EQ(back.m_alternatives, u"Il1");
  EXPECT_EQ(back.m_letterArray, page->m_letterArray);
  // Looks the font up through the letter's own id, which proves that the letters and the fonts
  // still agree after the load.
  EXPECT_EQ(back.FindPFont(back.m_letterArray[0].pFontLocalId)->m_FontName, u"Arial");
  EXPECT_EQ(back.FindPFont(back.m_letterArray[0].pFontLocalId)->m_pFont, font->m_pFont);

  const Ref<NupaPZone> zoneBack = FindFirstNode<NupaPZone>(back);
  EXPECT_EQ(zoneBack->m_shape, zone->m_shape);
  EXPECT_EQ(zoneBack->m_Range, zone->m_Range);
  EXPECT_EQ(zoneBack->m_language, 19);
  // The value set as m_fillingMethod is compared with a different field here, because loading puts
  // it in m_loadedFillingMethod.
  EXPECT_EQ(zoneBack->m_loadedFillingMethod, 14);
  EXPECT_EQ(zoneBack->m_zoneName, u"Address");
  EXPECT_EQ(zoneBack->m_pImage->m_ImageFileName, u"scan.tif");
  EXPECT_EQ(zoneBack->m_pImage->dpi, 300);

  const Ref<NupaPTable> table = FindFirstNode<NupaPTable>(back);
  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(50, 60, 70));
  EXPECT_EQ(table->m_list.size(), 4u);
  // The grid slots must refer to the loaded child cells themselves. Slot (2, 0) is covered by the
  // wide cell, which is the first child.
  EXPECT_EQ(table->m_grid.CellAt(2, 0), table->m_list.front());
  EXPECT_EQ(BordersAt(*table, 2, 1).right, kDashed);

  EXPECT_THAT(FindFirstNode<NupaPWordInfo>(back)->m_alternativeWords, ElementsAre(u"ore", u""));
  EXPECT_EQ(FindFirstNode<NupaPRuleLine>(back)->Box(), (tagRECT{100, 489, 900, 511}));
  const Ref<NupaPFrame> outer = FindFirstNode<NupaPFrame>(back);
  ASSERT_EQ(outer->CountChildFrames(), 1);
  EXPECT_FALSE(outer->HasDecoration());
  EXPECT_EQ(outer->m_list.front()->GetBorders().left, kDashed);
}

// Saving changes the ids in the page in memory as well as in the store, so letters and fonts have
// to change together.
TEST_F(PhysicalPage, SavingRenumbersTheFontsOfTheLetters) {
  const Ref<NupaPFont> first = page->AddPFont();
  const Ref<NupaPFont> second = page->AddPFont();
  AddText(u"a", first->localID);
  AddText(u"b", second->localID);
  // No font has been given the id 9 here, so this letter must end up with 0 instead of pointing at
  // some other font.
  AddText(u"c", 9);

  const Ref<NupaPhysPage> back = SavedAndLoaded()->m_physPage;

  ASSERT_NE(first->localID, 1);
  EXPECT_EQ(page->FindPFont(page->m_letterArray[0].pFontLocalId), first);
  EXPECT_EQ(page->FindPFont(page->m_letterArray[1].pFontLocalId), second);
  EXPECT_EQ(page->m_letterArray[2].pFontLocalId, 0);
  // New ids continue after the highest one in use, both in the saved page and in the loaded one.
  // Otherwise a new font could take over the letters of an old one.
  EXPECT_EQ(page->AddPFont()->localID, second->localID + 1);
  EXPECT_EQ(back->AddPFont()->localID, second->localID + 1);
}

// When the zone is loaded its area does not exist yet, so the link has to be resolved afterwards.
// The test follows it in both directions, from zone to area and from the area's id back to the
// zone.
TEST_F(PhysicalPage, AZoneFindsTheAreaThatIsSavedAndLoadedAfterIt) {
  AddArea(AddZone(L_ZONE_TEXT, {100, 100, 500, 200}));

  const Ref<NupaPageHeader> loaded = SavedAndLoaded();

  const Ref<NupaPZone> zone = FindFirstNode<NupaPZone>(*loaded);
  ASSERT_TRUE(zone->m_pArea);
  EXPECT_EQ(zone->m_pArea, FindFirstNode<NupaLArea>(*loaded));
  EXPECT_EQ(FindPZoneById(loaded->m_physPage->m_zonesByLogicalId, zone->m_pArea->m_ownID), zone);
  // Loading must close whatever it opened, leaving no open count on the zone.
  EXPECT_EQ(L_GetOpenCount(zone->m_ownID), 0);
}

// Each row refuses one pair of parent and child types. Refusing L_OT_NONE stops the descent below
// that parent, while refusing a child type skips that type alone: without zones the image is still
// loaded.
TEST_F(PhysicalPage, TheFilterSkipsWhatItRefuses) {
  AddTable();
  const struct {
    L_OBJTYPE loading, child;
    NodeType deepestLoaded, skipped;
  } cases[] = {
      {L_OT_PAGE, L_OT_NONE, NodeType::PageHeader, NodeType::PhysPage},
      {L_OT_PAGE, L_OT_PHYSICALPAGE, NodeType::PageHeader, NodeType::PhysPage},
      {L_OT_PHYSICALPAGE, L_OT_NONE, NodeType::PhysPage, NodeType::PImage},
      {L_OT_PHYSICALPAGE, L_OT_PZONE, NodeType::PImage, NodeType::PZone},
      {L_OT_PZONE, L_OT_PTABLE, NodeType::PZone, NodeType::PTable},
  };
  for (const auto& refusal : cases) {
    const Ref<NupaPageHeader> loaded = SavedAndLoaded(
        [&](L_OBJTYPE loading, L_OBJTYPE child) { return loading != refusal.loading || child != refusal.child; });
    EXPECT_TRUE(FindFirstNodeOfType(*loaded, refusal.deepestLoaded)) << refusal.loading << " " << refusal.child;
    EXPECT_FALSE(FindFirstNodeOfType(*loaded, refusal.skipped)) << refusal.loading << " " << refusal.child;
  }
}

// A page that takes no layers fails the save; a page file that cannot be made is logged, and the caller goes on.
TEST_F(PhysicalPage, ASaveThatCannotWriteFailsAndAFileThatCannotBeMadeIsLogged) {
  EXPECT_THROW(header->SaveToPage(L_NULL_ID), RECERR);
  // Shadows the fixture's capture, so the single expected message is matched against a capture
  // begun after the throwing save.
  const LogCapture log;
  EXPECT_NO_THROW(header->SaveToNewPageFile(directory.Write("taken", "precious")));
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("8004da08 m_ownID = L_NewDorvuPage (dorvuFilePath, L_OM_OLD_ERROR)")));
  // The existing file must keep its content, and the header must not claim to be in a store that
  // was never made.
  EXPECT_EQ(directory.Read("taken"), "precious");
  EXPECT_FALSE(header->IsInStore());
}

// Writes a word that is already stored a second time. Were the alternatives appended, loading
// would give "ore" twice.
TEST_F(PhysicalPage, RewritingAWordReplacesItsAlternatives) {
  const Ref<NupaPWordInfo> word = CreateChildNode<NupaPWordInfo>(*page);
  word->m_alternativeWords = {u"ore"};
  header->SaveToPage(storePage);

  word->WriteTree(page->m_ownID, NodeType::PhysPage);
  word->Load({});

  EXPECT_THAT(word->m_alternativeWords, ElementsAre(u"ore"));
}

TEST_F(PhysicalPage, ZonesAreInsertedAndDeletedInPlace) {
  const Ref<NupaPZone> first = AddZone(L_ZONE_TEXT, {0, 0, 10, 10});
  const Ref<NupaPZone> last = AddZone(L_ZONE_TEXT, {0, 20, 10, 30});
  header->SaveToPage(storePage);
  const Ref<NupaPZone> middle = MakeNode<NupaPZone>();

  // Another zone is not accepted as the place to add a zone, and the failed call must not stop the
  // insertion that follows.
  EXPECT_THROW(middle->AddToStore(first), RECERR);
  middle->InsertInStore(page, first);
  first->DeleteInStore();

  // Reads the store again without another save of the header, so the result shows what the two
  // single operations did. The new zone must stand before the last one instead of being appended.
  const auto zones = CollectNodes<NupaPZone>(*NupaPageHeader::LoadFromPage(storePage, &storage));
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(zones[0]->m_ownID, middle->m_ownID);
  EXPECT_EQ(zones[1]->m_ownID, last->m_ownID);
}

// An image that opened the kernel page through GetHImg has to close it when destroyed, while one
// that was merely filled by SetFromCPage has nothing to close.
TEST_F(PhysicalPage, AnImageGivesBackOnlyThePageItBorrowed) {
  const auto kernelPage = std::make_shared<CPage>();
  kernelPage->SetSource("book.tif", 3);
  image->SetFromCPage(*kernelPage);
  header->SaveToPage(storePage);
  const LS_OBJID id = image->m_ownID;
  L_PIAttachHImg(id, kernelPage);
  L_PIOpenImage(id);
  // The page's file name is the source name followed directly by the number, "book.tif" and 3.
  EXPECT_EQ(page->GetImageFileName(), u"book.tif3");

  Ref<NupaPImage> borrower = MakeNode<NupaPImage>();
  borrower->m_ownID = id;
  EXPECT_EQ(borrower->GetHImg(), kernelPage.get());
  borrower.reset();
  Ref<NupaPImage> holder = MakeNode<NupaPImage>();
  holder->m_ownID = id;
  holder->SetFromCPage(*kernelPage);
  holder.reset();

  // The one remaining count belongs to L_PIOpenImage above. A borrower that forgot to close would
  // leave 2, and a holder that closed without opening would leave 0.
  EXPECT_EQ(L_GetOpenCount(id), 1);
}

TEST_F(PhysicalPage, StatisticsCountOnlyWordsThatEnd) {
  // The escape is a carriage return followed by "ef". Letters 6 and 7 are "cd", letter 8 is the
  // return and letter 9 is the "e".
  AddText(u"  a\uFFFD  cd\ref");
  for (int suspect : {6, 7, 9}) page->m_letterArray[suspect].suspectLevel = kLetterSuspectWord;
  const Ref<NupaPZone> text = AddZone(L_ZONE_TEXT, {0, 0, 10, 10});
  AddZone(L_ZONE_NUMBERED_GRAPHIC, {0, 20, 10, 30});
  AddTable();

  header->CountStatistics();
  // Six characters are not white space. "cd" has two suspect letters but counts as one suspect
  // word, and "ef" is neither a word nor a suspect one because nothing ends it. The numbered
  // graphic is the picture.
  EXPECT_THAT(
      header->m_pageStatistics,
      ElementsAre(Pair(L_STAT_REJECTED_LETTERS, 1), Pair(L_STAT_SUSPECT_WORDS, 1), Pair(L_STAT_LETTERS, 6),
                  Pair(L_STAT_WORDS, 2), Pair(L_STAT_ZONES, 3), Pair(L_STAT_TABLES, 1), Pair(L_STAT_PICTURES, 1)));

  // With a logical page only its paragraphs count, and no further than there are letters.
  CreateChildNode(*AddArea(text), NodeType::Para)->m_Range = {6, 99};
  // From letter 6 to the end at 11 lie c, d, the return, e and f: four letters and one finished
  // word. Zones are now counted from the areas, of which there is one.
  header->CountStatistics();
  EXPECT_THAT(header->m_pageStatistics, IsSupersetOf({Pair(L_STAT_LETTERS, 4), Pair(L_STAT_WORDS, 1),
                                                      Pair(L_STAT_ZONES, 1), Pair(L_STAT_TABLES, 0)}));
}

TEST_F(PhysicalPage, LettersGoToTheAreasAndComeBackInTheirOrder) {
  AddText(u"one two ");
  // The end of 99 is cut to the eight letters present, so this area takes letters 4 to 7.
  const Ref<NupaLArea> first = AddArea(AddZone(L_ZONE_TEXT, {0, 0, 10, 10}, {4, 99}));
  const Ref<NupaLArea> second = AddArea(AddZone(L_ZONE_TEXT, {0, 20, 10, 30}, {0, 4}));

  header->SplitLettersToAreas();
  EXPECT_EQ(first->m_letterArray.Text(), u"two ");
  // After the split, ranges count from the start of the area's own letters, not the page's.
  EXPECT_EQ(first->m_Range, (Range{0, 4}));
  EXPECT_TRUE(page->m_letterArray.empty());

  header->JoinLettersFromAreas();
  // Joining follows the order of the areas, not the earlier order on the page, and rebases each
  // range: the second area's letters now start at 4.
  EXPECT_EQ(page->m_letterArray.Text(), u"two one ");
  EXPECT_EQ(second->m_Range, (Range{4, 8}));
}

TEST_F(PhysicalPage, ATurnTakesTheGridAlong) {
  const Ref<NupaPTable> table = AddTable();
  const Ref<NupaPCell> wide = table->m_list.front().As<NupaPCell>();
  // Cloned before the first turn, so the copy can be mirrored from the original state while the
  // table is turned.
  const Ref<NupaPTable> copy = CloneNode(table).As<NupaPTable>();

  header->ChangeOrientationWithMode(L_ROT_RIGHT, kPageSize, RotationMode::KeepMirrored);
  EXPECT_EQ(page->m_PageSize, (_LS_SIZE{3300, 2400}));
  // A right turn makes old columns into rows in the same order and old rows into columns in
  // reverse. Slot (column, row) moves to (1 - row, column), so the dashed right side of (2, 1)
  // becomes the bottom of (0, 2).
  EXPECT_THAT(table->m_grid.rowHeights, ElementsAre(50, 60, 70));
  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(200, 100));
  EXPECT_EQ(wide->m_rowRange, (Range{0, 2}));
  EXPECT_EQ(wide->m_colRange, (Range{1, 1}));
  EXPECT_EQ(table->m_grid.CellAt(1, 2), wide);
  EXPECT_EQ(BordersAt(*table, 0, 2).bottom, kDashed);

  copy->ChangeOrientation(L_ROT_MIRRORED, kPageSize);
  EXPECT_THAT(copy->m_grid.columnWidths, ElementsAre(70, 60, 50));
  EXPECT_EQ(copy->m_list.back().As<NupaPCell>()->m_colRange, (Range{0, 0}));
  // Mirroring swaps left and right: column 2 becomes column 0 and its right border becomes a left
  // one, while the rows stay as they were.
  EXPECT_EQ(BordersAt(*copy, 0, 1).left, kDashed);

  // L_ROT_NONE with KeepNormal undoes the earlier turn, so it must be given the turned page size.
  // Everything has to return to its starting values.
  header->ChangeOrientationWithMode(L_ROT_NONE, page->m_PageSize, RotationMode::KeepNormal);
  EXPECT_EQ(page->m_PageSize, kPageSize);
  EXPECT_THAT(table->m_grid.rowHeights, ElementsAre(100, 200));
  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(50, 60, 70));
  EXPECT_EQ(wide->m_colRange, (Range{0, 2}));
  EXPECT_EQ(BordersAt(*table, 2, 1).right, kDashed);
}

TEST_F(PhysicalPage, ATableClipsItsCellsButNeverWidensThem) {
  const Ref<NupaPTable> table = AddTable();

  // Changing the zone passes down to the table. The left side moves in from 1000 to 1010 and the
  // right side out from 1180 to 1190.
  table->m_Parent->ExtendLeft(-10);
  table->m_Parent->ExtendRight(10);

  EXPECT_EQ(table->Box(), (tagRECT{1010, 1000, 1190, 1300}));
  // The wide cell loses the 10 cut off on the left but stays at 1180 on the right, although the
  // table now reaches 1190.
  EXPECT_EQ(table->m_list.front()->m_shape, NupaShape(tagRECT{1010, 1000, 1180, 1100}));
  EXPECT_EQ(table->m_list.back()->m_shape, NupaShape(tagRECT{1110, 1100, 1180, 1300}));
}

TEST_F(PhysicalPage, ATableFollowsALogicalOne) {
  const Ref<NupaPTable> table = AddTable();
  const Ref<NupaLTable> logical = MakeNode<NupaLTable>();
  logical->m_grid.Resize(1, 2);
  logical->m_grid.rowHeights = {300};
  logical->m_grid.columnWidths = {80, 100};
  logical->m_grid.SetCellBorders(1, 0, {.top = kDashed});
  const Ref<NupaLCell> source = CreateChildNode<NupaLCell>(*logical);
  source->m_rowRange = {0, 0};
  // The range runs past the grid's two columns and must be cut to them. The cell is also never
  // entered in the logical grid's slots, so the physical slots have to be filled from the ranges.
  source->m_colRange = {0, 5};
  source->m_shape = NupaShape(tagRECT{1000, 1000, 1180, 1300});

  table->BuildFromLTable(logical);

  // The four earlier cells are replaced, not added to, and the new cell keeps a link to its
  // logical source.
  ASSERT_EQ(table->m_list.size(), 1u);
  EXPECT_EQ(table->m_grid.CellAt(1, 0).As<NupaPCell>()->m_lCell, source);
  EXPECT_EQ(table->m_list.front()->m_shape, source->m_shape);
  EXPECT_THAT(table->m_grid.columnWidths, ElementsAre(80, 100));
  EXPECT_EQ(BordersAt(*table, 1, 0).top, kDashed);
}

// A nearly upright or level line takes the coordinate of its start, a slanted one keeps both. The
// box then grows across the line by half the width, rounded up, plus one: width 4 around x = 100
// gives 97 to 103, and width 0 at x = 0 stops at 0 instead of -1.
TEST_F(PhysicalPage, RuleLinesAreStraightenedOrderedAndWidened) {
  const struct {
    tagPOINT start, end;
    int32_t width;
    tagRECT box;
  } cases[] = {
      {{100, 50}, {103, 300}, 4, {97, 50, 103, 300}},
      {{300, 52}, {10, 50}, 2, {10, 50, 300, 54}},
      {{0, 0}, {0, 500}, 0, {0, 0, 1, 500}},
      {{50, 10}, {10, 60}, 3, {7, 10, 53, 60}},
  };
  for (const auto& expected : cases) {
    const Ref<NupaPRuleLine> line = MakeNode<NupaPRuleLine>();
    line->m_StartPosition = expected.start;
    line->m_EndPosition = expected.end;
    line->m_LineAttr.width = expected.width;
    line->UpdateShape();
    EXPECT_EQ(line->m_shape, NupaShape(expected.box)) << expected.start.x;
  }
}

TEST_F(PhysicalPage, ThePageCheckFindsBadMarginsAndOverlapsOfAKind) {
  AddZone(L_ZONE_TEXT, {100, 100, 500, 500});
  AddZone(L_ZONE_GRAPHIC, {400, 400, 900, 900});
  // The text and graphic zones overlap between 400 and 500, which is allowed because they are of
  // different kinds.
  EXPECT_THAT(Findings(*page), IsEmpty());

  AddZone(L_ZONE_TABLE, {450, 100, 800, 200});
  // Margins of 1650 + 1650 use up the whole page height of 3300. The table zone overlaps the text
  // zone from x = 450 to 500, and these two kinds are checked together.
  page->m_Margin = {.top = 1650, .bottom = 1650};
  EXPECT_THAT(Findings(*page), ElementsAre("Wrong margin", "Overlapped Text or Table Zones"));
}

TEST_F(PhysicalPage, ZonesAndCellsCheckTheirLetters) {
  AddText(u"abcd ");
  page->m_letterArray[3].SetRect({});
  page->m_letterArray[4].SetRect({});
  const Ref<NupaPZone> zone = AddZone(L_ZONE_TEXT, {100, 100, 110, 120}, {0, 7});
  const NupaNodePtr cell = AddTable()->m_list.front();
  EXPECT_THAT(Findings(*cell), IsEmpty());
  cell->m_Range = {0, 7};

  // The zone holds "a" alone, so b and c are each reported. The empty "d" is reported once, the
  // equally empty space is not, and the range ends at 7 with five letters on the page.
  EXPECT_THAT(Findings(*zone),
              ElementsAre("Letter out of zone", "Letter out of zone", "Empty rect of letter", "Wrong Zone Range"));
  // All three letters with a rectangle lie outside the cell, yet a cell reports this once, unlike
  // a zone.
  EXPECT_THAT(Findings(*cell),
              ElementsAre("Letter out of PCell, Tolva can't fix it", "Empty rect of letter", "Wrong PCell Range"));
}

TEST_F(PhysicalPage, TheLayersAreCheckedAgainstEachOther) {
  NodeCheckSetting setting;
  setting.zoneOrderCheck = true;
  setting.pageLetterRanges = false;
  const Ref<NupaPZone> text = AddZone(L_ZONE_TEXT, {100, 100, 500, 500});
  const Ref<NupaPZone> tableZone = AddTable()->m_Parent.As<NupaPZone>();
  AddArea(text);
  EXPECT_THAT(Findings(*text, setting), IsEmpty());
  // The table zone has no area yet, and the header sees the same gap as differing counts: two
  // zones to one area, one table to none and four cells to none.
  EXPECT_THAT(Findings(*tableZone, setting), ElementsAre("There isn't attached zone"));
  EXPECT_THAT(
      Findings(*header, setting),
      ElementsAre("Zone and Area List differs", "Number of Zone and number of areas differs",
                  "Number of PTable and number of LTable differs", "Number of PCell and number of LCell differs"));

  AddArea(tableZone);
  // Both zones now have areas, but the logical layer still has no table or cells, so the count
  // check has to be off for a clean result.
  setting.layerCountCheck = false;
  EXPECT_THAT(Findings(*header, setting), IsEmpty());
  setting.zonesBefore = 3;
  EXPECT_THAT(Findings(*header, setting), ElementsAre("Number of zones differs on number of zones before"));

  // A strict table zone accepts no text run beside its table.
  CreateChildNode(*tableZone, NodeType::TextRun);
  EXPECT_THAT(Findings(*tableZone, setting), ElementsAre("Incorrect m_list in Table Zone"));
  setting.strictTableZones = false;
  EXPECT_THAT(Findings(*tableZone, setting), IsEmpty());
}

TEST_F(PhysicalPage, DumpsAndWindowsShowThePage) {
  page->AddPFont()->m_pFont.subSuperScript = L_SU_DROPCAP;
  CreateChildNode<NupaPWordInfo>(*page)->m_alternativeWords = {u"ore", u"one"};
  AddTable();
  // The windows are read back as files further down, so their directory is set before any is
  // opened.
  MANWIN::set_directory(directory.Path().string());

  DumpNodeTreeXmlDefault(*header, directory.WidePath("page.xml"));
  DumpNodeToFile(*header, directory.WidePath("page.txt"));
  NupaWinMan windows;
  header->OpenDebugWindows("Page", windows, {}, {1600, 1150});
  header->DrawShapes(windows, nullptr, 0, 0);

  EXPECT_THAT(directory.Read("page.xml"), HasSubstr("ImagePath=\"scan.tif\""));
  EXPECT_THAT(directory.Read("page.xml"), HasSubstr("<AlternativeWords>ore; one</AlternativeWords>"));
  EXPECT_THAT(directory.Read("page.xml"), HasSubstr("r(dash,20,ff);"));
  EXPECT_THAT(directory.Read("page.txt"), HasSubstr("  subSuperScript: L_SU_DROPCAP\n"));
  const std::string cells = directory.Read(windows.GetWindow(NodeType::PCell)->path());
  // The page is fitted to the window height: 2400 * 1150 / 3300 is 836 after dropping the
  // fraction.
  EXPECT_THAT(cells, HasSubstr("width=\"836\""));
  EXPECT_THAT(cells, HasSubstr("PCell : 4, 3"));
  EXPECT_THAT(cells, testing::Not(HasSubstr("PZone")));
}

}  // namespace
