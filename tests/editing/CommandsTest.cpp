#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dibrel/Strings.h"
#include "dorvu/Area.h"
#include "dorvu/Paragraph.h"
#include "dorvu/PhysicalPage.h"
#include "dorvu/PhysicalTable.h"
#include "dorvu/Store.h"
#include "dorvu/TextLine.h"
#include "dorvu/Zone.h"
#include "editing/AreaFonts.h"
#include "editing/NodeLookup.h"
#include "editing/zones/ZonePasses.h"
#include "morvat/PageFormatter.h"
#include "support/LogCapture.h"
#include "zontak/Modules.h"
#include "zontak/PageContent.h"
#include "zontak/Recognition.h"
#include "zontak/TableEngine.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr RECERR kOk = RECERR::Ok;
constexpr RECERR kFailed = RECERR::GeneralError;

// The right column with some room around it.
constexpr tagRECT kAroundRight = {6100, 2300, 10900, 6100};

// Reads every zone as one bold word.
RECERR ReadFresh(const CImage&, ocr::Scope, ocr::PageContent& content) {
  ocr::Word word{.text = u"Fresh", .box = {4, 4, 60, 20}, .fontName = "Serif", .fontFlags = LETTER::kBold};
  content.zones.push_back({.lines = {{.words = {word}}}});
  return RECERR::Ok;
}

class ZoneCommands : public testing::Test {
 protected:
  ~ZoneCommands() override {
    ocr::SetRecogniser(nullptr);
    kRecRegisterInternalModule(kTableEngineModule, TableEngineEntries());
  }

  EditSession session{MixedPage()};
};

TEST_F(ZoneCommands, AFailedRecognitionLeavesZonesAndTextAsTheyWere) {
  // The new zones wholly cover the right column, whose zone they would replace, but no recogniser is installed.
  for (const QMVMessageId id : {MI_CreateNewKind6Zone, MI_CreateNewTableZone, MI_CreateNewTextZones}) {
    SCOPED_TRACE(id);
    const tagRECT below = {1440, 13500, 10800, 14500};  // where the page holds no letters
    const tagRECT region = id == MI_CreateNewTextZones ? below : kAroundRight;
    EXPECT_THAT(session.CheckRefused(Command(id).Shape({region})), ElementsAre(kFailed));
    EXPECT_THAT(session.InStore().FirstWords(), Contains("Right"));
  }
  // Read again, the zone's text stays as it was, and the command gives no code: a failed reading is no failure of it.
  EXPECT_THAT(session.CheckRefused(Command(MI_ChangeZoneContent, session.Zone("Left")).Int(7)), IsEmpty());
  EXPECT_THAT(session.InStore().FirstWords(), Contains("Left"));
}

TEST_F(ZoneCommands, AFailedEditKeepsItsUndoLevel) {
  // Nothing is taken back: what was done before the failure is undone as a command of its own.
  const CUndoList& history = session.Editor().m_undoList;
  const int32_t levels = history.UndoCount();
  const tagRECT below = {1440, 13500, 10800, 14500};
  EXPECT_THAT(session.CheckRefused(Command(MI_CreateNewKind6Zone).Shape({below})), ElementsAre(kFailed));
  EXPECT_EQ(history.UndoCount(), levels + 1);
  session.Undo();
  EXPECT_EQ(history.UndoCount(), levels);
}

TEST_F(ZoneCommands, EachChangeIsFilledWithItsOwnZones) {
  const ScopedNodeOwner nodes;
  ZoneAreaSets changes(2);
  int32_t left = 2000;
  for (CZoneAreaSet& change : changes) {
    const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
    zone->m_zoneType = L_ZONE_GRAPHIC;
    zone->m_shape = NupaShape(tagRECT{left, 9000, left + 1000, 10000});
    change.AddNewZone(zone);
    left += 3000;
  }
  FillNewZones(session.Editor(), changes);
  for (const CZoneAreaSet& change : changes) {
    ASSERT_EQ(change.m_newZones.size(), 1u);
    EXPECT_EQ(change.m_newAreas.size(), 1u);
    EXPECT_EQ(change.m_newZones.front().As<NupaPZone>()->m_pArea, change.m_newAreas.front());
  }
  EXPECT_NE(changes.front().m_newZones.front(), changes.back().m_newZones.front());
}

TEST_F(ZoneCommands, AShapeWithSwappedSidesIsRefused) {
  // It would make zones and areas that are not boxes.
  const tagRECT swapped = {5000, 3000, 4000, 4000};
  for (const QMVMessage& command : {QMVMessage(Command(MI_CreateNewGraphicZone).Shape({swapped})),
                                    QMVMessage(Command(MI_ChangeZoneShape, session.Zone("Left")).Shape({swapped}))}) {
    EXPECT_THAT(session.CheckRefused(command), ElementsAre(RECERR::InvalidArgument));
  }
  // Added, it is refused with the one code of a failed rectangle command, whatever the zone's kind.
  for (const _LE_ZONETYPE kind : {L_ZONE_GRAPHIC, L_ZONE_TEXT}) {
    EXPECT_THAT(session.CheckRefused(Command(MI_AddRect).Rect(swapped).Int(kind)), ElementsAre(RECERR::GeneralError));
  }
  // Subtracted, it cuts nothing.
  EXPECT_THAT(session.CheckRefused(Command(MI_SubRect).Rect(swapped)), ElementsAre(kOk));
}

TEST_F(ZoneCommands, ATableZoneWithoutAParsedTableIsRefused) {
  kRecRegisterInternalModule(kTableEngineModule, {});
  EXPECT_THAT(session.CheckRefused(Command(MI_ChangeZoneType, session.Zone("Right")).Int(L_ZONE_TABLE)),
              ElementsAre(kFailed));
  // The builder answers its failure, and the closing 0 follows.
  EXPECT_THAT(session.CheckRefused(Command(MI_CreateTableArea).Ids({session.TLO("Right")})), ElementsAre(kFailed, kOk));

  kRecRegisterInternalModule(kTableEngineModule, TableEngineEntries());
  EXPECT_THAT(session.Check(Command(MI_ChangeZoneType, session.Zone("Right")).Int(L_ZONE_TABLE)), Each(kOk));
  const Ref<NupaPZone> zone = FindZone(*session.Editor().m_physPage, session.Zone("Right"));
  EXPECT_EQ(zone->m_zoneType, L_ZONE_TABLE);
  EXPECT_TRUE(HasChildOfType(*zone, NodeType::PTable));
}

// A table area whose table could not be made holds its words in paragraphs. A copy that took none of its letters
// would lose them when it takes the area's place.
TEST_F(ZoneCommands, ACopyOfATableAreaWithoutATableTakesItsLetters) {
  const ScopedNodeOwner nodes;
  CRTPageFormatter& editor = session.Editor();
  const Ref<NupaLArea> area = FindNodeById(session.Area("Right"), *editor.m_logPage).As<NupaLArea>();
  ASSERT_TRUE(area);
  area->m_Type = L_AREA_TABLE;
  ASSERT_FALSE(HasChildOfType(*area, NodeType::Table));

  ZoneAreaSets changes;
  BuildDuplicateZoneAreaSets(changes, {area}, ZES_OldZonesCut | ZES_NewZonesFilled, &editor);
  area->m_Type = L_AREA_TEXT;
  ASSERT_EQ(changes.size(), 1u);
  const Ref<NupaLArea> copy = changes.front().SoleNewArea();
  ASSERT_TRUE(copy);
  const LetterArray& letters = copy->m_letterArray;
  EXPECT_THAT(Utf8Str(letters.Text(0, letters.Count())), testing::StartsWith("Right"));
}

// Only the letters come from the page: the shape and the logical table are copied also without an editor.
TEST_F(ZoneCommands, ACopyWithoutAnEditorHasTheShapeAndTableButNoLetters) {
  const ScopedNodeOwner nodes;
  const Ref<NupaLArea> area = FindZone(*session.Editor().m_physPage, session.Zone("Name"))->m_pArea;
  ASSERT_TRUE(area && area->IsTable());
  ZoneAreaSets changes;
  BuildDuplicateZoneAreaSets(changes, {area}, 0, nullptr);
  ASSERT_EQ(changes.size(), 1u);
  const Ref<NupaLArea> copy = changes.front().SoleNewArea();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->m_shape, area->m_shape);
  EXPECT_EQ(CollectNodesOfType(*copy, NodeType::Table).size(), 1u);
  EXPECT_TRUE(copy->m_letterArray.empty());
}

// The copy starts empty and takes what the page has of the area's letters; the area copied keeps its own.
TEST_F(ZoneCommands, ACopyLeavesItsSourceAsItIsAndRecordsTheLettersItTook) {
  const ScopedNodeOwner nodes;
  CRTPageFormatter& editor = session.Editor();
  const LetterArray& pageLetters = editor.m_physPage->m_letterArray;
  const Ref<NupaLArea> area = FindNodeById(session.Area("Right"), *editor.m_logPage).As<NupaLArea>();
  ASSERT_TRUE(area);
  area->m_letterArray.Append(pageLetters.Slice(0, 3));  // as when the area is being rebuilt
  const Ref<NupaLPara> para = FindFirstNode<NupaLPara>(*area);
  ASSERT_TRUE(para);
  const _LS_COUNTRANGE saved = para->m_Range;
  para->m_Range.high = pageLetters.Count() + 10;  // past the page's letters

  ZoneAreaSets changes;
  BuildDuplicateZoneAreaSets(changes, {area}, ZES_OldZonesCut | ZES_NewZonesFilled, &editor);
  para->m_Range = saved;
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(area->m_letterArray.Count(), 3);
  EXPECT_EQ(changes.front().SoleNewArea()->m_letterArray.Count(), 0);
  EXPECT_TRUE(editor.m_pageRanges.contains({saved.low, pageLetters.Count()}));
}

TEST_F(ZoneCommands, ATableAreaWithoutATableKeepsItsWordsWhenAZoneIsDrawnInIt) {
  ASSERT_EQ(L_LASetType(session.Area("Right"), L_AREA_TABLE), kOk);
  session.tolerated = {"There isn't table in Table Area"};
  session.Reload();
  // In the area, above its zone: the area is copied to make room, and the copy takes its place.
  EXPECT_THAT(session.Check(Command(MI_CreateNewGraphicZone).Shape({{7000, 2375, 8000, 2415}})), Each(kOk));
  EXPECT_THAT(session.InStore().FirstWords(), Contains("Right"));
}

// Where a table zone's area has no logical table, its copy has no other table to follow than the old physical one: a
// table zone whose area a host stored as a text area, or a table area whose table is gone. A copy made of that
// table's grid alone would have no cells in the model, where the store gives it one for each place of the grid.
TEST(ZoneCopies, ACopyOfATableZoneWhoseAreaHasNoTableKeepsItsCells) {
  for (const bool typedAsText : {true, false}) {
    SCOPED_TRACE(typedAsText ? "area typed as text" : "table gone");
    EditSession session(MixedPage());
    const LS_OBJID zoneId = session.Zone("Name");
    const LS_OBJID areaId = session.Area("Name");
    if (typedAsText) {
      ASSERT_EQ(L_LASetType(areaId, L_AREA_TEXT), kOk);
    } else {
      const auto children = StoreChildren(areaId, L_LAInitLParlikeIterator, L_LANextLParlikeId);
      const auto table = std::ranges::find(children, L_OT_LTABLE, &TypedObjId::type);
      ASSERT_NE(table, children.end());
      ASSERT_EQ(L_LTDeleteLTable(table->id), kOk);
      session.tolerated = {"There isn't table in Table Area", "Number of PTable and number of LTable differs",
                           "Number of PCell and number of LCell differs", "Incorrect m_list in Table Area"};
    }
    session.Reload();
    const Ref<NupaPZone> zone = FindZone(*session.Editor().m_physPage, zoneId);
    ASSERT_TRUE(zone);
    const size_t cells = CollectNodesOfType(*zone, NodeType::PCell).size();
    ASSERT_GT(cells, 0u);

    // In the area, above its zone: the area is copied to make room, and the copy takes its place. The old area of a
    // table that is gone lies in no group, which the removal answers first.
    const tagRECT area = zone->m_pArea->Box();
    session.Check(Command(MI_CreateNewGraphicZone).Shape({{area.left, area.top, area.left + 300, area.top + 40}}));
    const Ref<NupaPZone> copy = FindZone(*session.Editor().m_physPage, zoneId);
    ASSERT_TRUE(copy);
    EXPECT_EQ(CollectNodesOfType(*copy, NodeType::PCell).size(), cells);
  }
}

// The chosen area is refused, and the zone whose rectangles overlap keeps them as the store has them.
TEST_F(ZoneCommands, ARefusedAreaLeavesTheShapesOfTheSelectedZones) {
  NupaShape overlapping;
  overlapping.AddRect({1445, 1476, 2410, 1700});
  overlapping.AddRect({1445, 1600, 2410, 1829});
  ASSERT_EQ(L_PZSetShape(session.Zone("Title"), overlapping.ToStore()), kOk);
  session.tolerated = {"Overlapped Text or Table Zones", "Isn't pizzabox - PZone"};
  session.Reload();
  const Ref<NupaPZone> zone = FindZone(*session.Editor().m_physPage, session.Zone("Title"));
  ASSERT_EQ(zone->m_shape.rects.size(), 2u);

  // Their box holds the two columns, which are not selected.
  const Command both = Command(MI_CreateTableArea).Ids({session.TLO("Title"), session.TLO("Closing")});
  EXPECT_THAT(session.CheckRefused(both), ElementsAre(RECERR::InvalidArgument, kOk));
  EXPECT_EQ(zone->m_shape.rects, overlapping.rects);
}

TEST_F(ZoneCommands, AGridWhoseCellsHoldNoLetterIsRefusedOnceTheOldContentHasGone) {
  const LS_OBJID zoneId = session.Zone("Name");
  const Ref<NupaPZone> zone = FindZone(*session.Editor().m_physPage, zoneId);
  const std::string start = session.State();
  // The client moves the grid below the text.
  L_PTSetShape(FindChildOfType(*zone, NodeType::PTable)->m_ownID,
               NupaShape(tagRECT{1440, 13400, 10800, 14600}).ToStore());

  // Until the command is undone, the table area has no table; the cells keep the places the client left them at.
  session.tolerated = {"Number of PTable and number of LTable differs", "Number of PCell and number of LCell differs",
                       "Dosn't contains - PTable", "Incorrect m_list in Table Area", "Dosn't contains - PCell"};
  EXPECT_THAT(session.Do(Command(MI_ChangeTableGrids, zoneId).Int(0)), ElementsAre(RECERR::NotSupported));
  EXPECT_FALSE(HasChildOfType(*zone->m_pArea, NodeType::Table));
  EXPECT_THAT(session.InStore().FirstWords(), Not(Contains("Name")));
  session.Undo();
  EXPECT_EQ(session.State(), start);
}

TEST_F(ZoneCommands, ANewGridGivesThePageFontsOfItsOwnForTheTableText) {
  const auto pageFonts = [this] { return NodesOf<NupaLFont>(session.Editor().m_logPage->m_list).size(); };
  const size_t before = pageFonts();
  EXPECT_THAT(session.Do(Command(MI_ChangeTableGrids, session.Zone("Name")).Int(0)), ElementsAre(kOk));
  EXPECT_GT(pageFonts(), before);  // though the page has equal ones
}

TEST_F(ZoneCommands, EachPageFontTakesOverOneAreaFontOfItsFace) {
  CRTPageFormatter& editor = session.Editor();
  const std::vector<Ref<NupaLFont>> pageFonts = CollectNodes<NupaLFont>(*editor.m_logPage);
  ASSERT_FALSE(pageFonts.empty());
  const Ref<NupaLFont>& pageFont = pageFonts.front();
  ASSERT_EQ(std::ranges::count(pageFonts, pageFont->m_fontAttr, [](const auto& font) { return font->m_fontAttr; }), 1);

  // An area with two fonts of the page font's face, each with a run.
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  std::vector<Ref<NupaTextRun>> runs;
  for (int i = 0; i < 2; ++i) {
    const Ref<NupaLFont> font = CreateChildNode<NupaLFont>(*area);
    font->m_fontAttr = pageFont->m_fontAttr;
    runs.push_back(CreateChildNode<NupaTextRun>(*area));
    runs.back()->m_font = font;
  }
  const Ref<NupaLFont> second = runs.back()->m_font.As<NupaLFont>();
  MergeAreaFonts(editor, *area, MakeNode<NupaTextRun>());

  EXPECT_EQ(runs.front()->m_font, pageFont);
  EXPECT_EQ(runs.back()->m_font, second);  // a font of its own on the page
  EXPECT_EQ(second->m_Parent, editor.m_logPage);
  EXPECT_EQ(CollectNodes<NupaLFont>(*editor.m_logPage).size(), pageFonts.size() + 1);
  area->ReleaseReferences();
}

TEST_F(ZoneCommands, ANumberedGraphicZoneCutInTwoKeepsBothPieces) {
  const auto graphicZones = [this] {
    std::vector<Ref<NupaPZone>> zones = CollectNodes<NupaPZone>(*session.Editor().m_physPage);
    std::erase_if(zones, [](const Ref<NupaPZone>& zone) { return !IsPictureZone(zone->m_zoneType); });
    return zones;
  };
  ASSERT_EQ(graphicZones().size(), 1u);
  L_PZSetType(graphicZones().front()->m_ownID, L_ZONE_NUMBERED_GRAPHIC);
  session.Reload();

  EXPECT_THAT(session.Do(Command(MI_SubRect).Rect({1300, 9900, 5200, 10100})), Each(kOk));
  const std::vector<Ref<NupaPZone>> pieces = graphicZones();
  ASSERT_EQ(pieces.size(), 2u);
  for (const Ref<NupaPZone>& piece : pieces) EXPECT_EQ(piece->m_zoneType, L_ZONE_NUMBERED_GRAPHIC);
}

// The second move cuts the closing line's zone only where the picture was, and leaves the rest under the picture.
TEST_F(ZoneCommands, APictureDraggedOverALineInTwoMovesLeavesTheLineInItsArea) {
  const auto pictureZone = [this] {
    for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(*session.Editor().m_physPage)) {
      if (IsPictureZone(zone->m_zoneType)) return zone->m_ownID;
    }
    return L_NULL_ID;
  };
  for (const int32_t bottom : {12060, 12500}) {
    EXPECT_THAT(session.Check(Command(MI_ChangeZoneShape, pictureZone()).Shape({{1440, 9000, 5000, bottom}})),
                Each(kOk));
  }
  const NupaNodePtr closing = session.ParagraphNode("Closing words of the whole page.");
  const NupaLArea& area = *closing->FindAncestor<NupaLArea>();
  EXPECT_TRUE(HasSurface(closing->Box()));
  EXPECT_TRUE(Contains(area.Box(), closing->Box()));
  EXPECT_LT(closing->As<NupaLPara>()->m_Format.spaceBefore, Height(area.Box()));
  const auto [low, high] = closing->m_Range;
  std::u16string outside;
  for (const _LS_LETTER& letter : session.Editor().m_physPage->m_letterArray.Slice(low, high)) {
    const tagRECT box{letter.l, letter.t, letter.r, letter.b};
    if (!IsVoidRect(box) && GetShapeCoverRatio(area.m_shape, box) <= 0.5f) outside.push_back(letter.charCode);
  }
  EXPECT_EQ(Utf8Str(outside), "");
}

// The cut takes the words of the first line and leaves its line end, which has a thin box of its own after the last
// letter: the line left is blank and goes, and the bullets must still come in front of their items.
TEST(ZoneCut, BulletsStayInFrontOfTheirItemsWhenTheLineAboveLeavesOnlyItsLineEnd) {
  PageBuilder page;
  page.Typewriter({1440, 1440}, "Intro text here\n* First item\n* Second item");
  EditSession session(page);
  const tagRECT zone = session.ParagraphNode("Intro")->FindAncestor<NupaLArea>()->Box();
  const tagRECT intro = session.ParagraphNode("Intro")->Box();
  const tagRECT items = session.ParagraphNode("First")->Box();
  ASSERT_GT(intro.right, items.right + 200);
  // Over the whole line above the items but stopping short of its end: its last letter goes, its line end stays.
  const tagRECT words = {zone.left - 100, zone.top - 100, intro.right - 30, items.top - 20};

  EXPECT_THAT(session.Check(Command(MI_SubRect).Rect(words)), Each(kOk));
  EXPECT_THAT(session.InStore().FirstWords(), ElementsAre("First", "Second"));
  for (const from_store::Paragraph& item : session.InStore().Paragraphs()) {
    EXPECT_EQ(item.format.bullets.type, L_BULT_BULLET);
  }
}

// The cut takes the end of a line whose last word runs on across a soft hyphen. The hyphen goes with it, and its
// softness with it: the space left at the end of the line is a space, so the words on either side stay apart.
TEST(ZoneCut, AHyphenCutFromALineEndLeavesTheWordsBeforeAndAfterApart) {
  PageBuilder page;
  page.Typewriter({1440, 1440}, "alpha beta gam-\nma delta");
  CPage recognised = page.Build();
  for (LETTER& letter : recognised.Letters().GetText()) {
    if (letter.code == u'-') letter.attributes |= LETTER::kSoftHyphen;
  }
  EditSession session(std::move(recognised));
  ASSERT_THAT(session.InStore().FirstWords(), ElementsAre("alpha"));
  const LetterArray& letters = session.Editor().m_physPage->m_letterArray;
  const std::u16string text = letters.Text();
  const _LS_LETTER& first = letters[static_cast<int32_t>(text.find(u"beta"))];
  const _LS_LETTER& hyphen = letters[static_cast<int32_t>(text.find(u'-'))];
  // Over "beta gam-" alone.
  const tagRECT cut = {first.l - 10, std::min(first.t, hyphen.t) - 10, hyphen.r + 10, std::max(first.b, hyphen.b) + 5};
  EXPECT_THAT(session.Check(Command(MI_SubRect).Rect(cut)), Each(kOk));
  std::vector<std::string> words;
  for (const from_store::Paragraph& paragraph : session.InStore().Paragraphs()) {
    for (const std::string_view word : SplitAtAny(paragraph.text, " \t")) words.emplace_back(word);
  }
  EXPECT_THAT(words, ElementsAre("alpha", "ma", "delta"));
}

// A cut that takes the hyphen at a line's end, and no more, leaves the letter in front of it a letter: it neither reads
// as a hyphen nor goes from its word, in the store as in the model.
TEST(ZoneCut, TheLetterBeforeAHyphenThatACutTakesStaysInItsWord) {
  PageBuilder page;
  page.Typewriter({1440, 1440}, "The board met in the Wil-\nliams hall on the first day\nof spring, as every year.");
  EditSession session(page);
  const LetterArray& letters = session.Editor().m_physPage->m_letterArray;
  const auto hyphen = std::ranges::find(letters, u'-', &_LS_LETTER::charCode);
  ASSERT_NE(hyphen, letters.end());
  ASSERT_NE(hyphen->makeUp & L_MU_SOFTHYPHEN, 0u);
  const tagRECT box = hyphen->Rect();
  ASSERT_GE(box.left, (hyphen - 1)->r);

  EXPECT_THAT(session.Check(Command(MI_SubRect).Rect({box.left, box.top - 20, box.right + 200, box.bottom + 20})),
              Each(kOk));
  std::string text;
  for (const from_store::Paragraph& paragraph : session.InStore().Paragraphs()) text += paragraph.text + " ";
  EXPECT_THAT(text, HasSubstr("the Wil"));
  EXPECT_THAT(text, Not(HasSubstr("Wi-")));
}

// A list zone reshaped so that its left edge runs between the bullets and the blanks behind them: the zone keeps the
// blanks but not the symbols. An item whose symbol goes is no longer marked: a blank taken for the bullet would be
// stored as a bullet that shows nothing, which no later run could spell back, and the page could not be formatted
// again.
TEST(ZoneCut, AnItemWhoseBulletTheNewShapeLeavesOutKeepsNoBlankForABullet) {
  PageBuilder builder;
  builder.Typewriter({1440, 1440}, "Intro text here");
  builder.Typewriter({1440, 6000}, "* First item of the list\n* Second item of the list");
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  {
    EditSession session(document, page.Id());
    const NupaNodePtr item = session.ParagraphNode("First");
    const _LS_BULLETS& bullets = item->As<NupaLPara>()->m_Format.bullets;
    ASSERT_EQ(bullets.type, L_BULT_BULLET);
    ASSERT_NE(bullets.space, L_BULS_NONE);
    const tagRECT zone = FindNodeById(session.Zone("First"), *session.Editor().m_physPage)->Box();
    // Right of the middle of the marker, where the symbol ends and its blank begins.
    const int32_t left = (bullets.origRect.left + bullets.origRect.right) / 2 + 10;
    EXPECT_THAT(
        session.Check(
            Command(MI_ChangeZoneShape, session.Zone("First")).Shape({{left, zone.top, zone.right, zone.bottom}})),
        Each(kOk));
  }
  const auto expectWords = [&] {
    std::string text;
    for (const from_store::Paragraph& paragraph : page.Paragraphs()) {
      if (paragraph.format.bullets.type == L_BULT_BULLET) EXPECT_EQ(paragraph.marker, "*") << paragraph.text;
      text += paragraph.text + " ";
    }
    EXPECT_THAT(text, HasSubstr("First item of the list"));
    EXPECT_THAT(text, HasSubstr("Second item of the list"));
  };
  expectWords();
  EXPECT_EQ(document.Formatter().FormatPageInPlace(page.Id()), kOk);
  expectWords();
}

// A lettered list that runs on from the zone above. A cut that takes the first item of the lower zone spells the next
// item's letter back: it is the one that the page showed, not a count begun afresh in the cut zone, and the item keeps
// it as its marker.
TEST(ZoneCut, AListItemThatACutSpellsIntoItsTextKeepsItsLetter) {
  PageBuilder page;
  page.Typewriter({1440, 1440}, "M. Pime sunt frequentia\nN. Secunde sub verba");
  page.Typewriter({1440, 6000}, "O. Tertie nominibus\nP. Quarte adiectiuis");
  EditSession session(page);
  std::vector<std::string> markers;
  for (const from_store::Paragraph& paragraph : session.InStore().Paragraphs()) markers.push_back(paragraph.marker);
  ASSERT_THAT(markers, ElementsAre("M.", "N.", "O.", "P."));
  const tagRECT zone = session.ParagraphNode("Tertie")->FindAncestor<NupaLArea>()->Box();
  const tagRECT first = session.ParagraphNode("Tertie")->Box();

  EXPECT_THAT(
      session.Check(Command(MI_SubRect).Rect({zone.left - 100, zone.top - 100, zone.right + 100, first.bottom + 10})),
      Each(kOk));
  EXPECT_THAT(session.InStore().Paragraphs(),
              Contains(AllOf(Field(&from_store::Paragraph::marker, "P."),
                             Field(&from_store::Paragraph::text, "Quarte adiectiuis"))));
}

constexpr const char* kThreeParagraphs =
    "First words stand above\nthe others here.\n\nMiddle words stand between\nthem all.\n\n"
    "Last words stand below\nthe rest.";

// What the document pass leaves where it gives the middle paragraph of an area an area, group and zone of its own: the
// zone takes the paragraph's box inside the old zone unless another shape is given, the area has the shape given, and
// the old zone names the run before it.
void SplitOffTheMiddle(EditSession& session, const NupaShape& areaShape, std::optional<NupaShape> zoneShape = {}) {
  const NupaNodePtr middle = session.ParagraphNode("Middle");
  const NupaLArea& oldArea = *middle->FindAncestor<NupaLArea>();
  const LS_OBJID oldZone = oldArea.m_pZone->m_ownID;
  const NupaShape box = zoneShape.value_or(NupaShape(middle->Box()));
  const LS_OBJID area = L_LCOLInsertLArea(oldArea.m_Parent->m_ownID, oldArea.m_ownID);
  ASSERT_EQ(L_LASetType(area, L_AREA_TEXT), kOk);
  ASSERT_EQ(L_LASetShape(area, areaShape.ToStore()), kOk);
  ASSERT_EQ(L_LPSave(middle->m_ownID), kOk);
  ASSERT_EQ(L_LAInsertThisLPara(area, L_NULL_ID), kOk);
  const Ref<NupaLGroup> oldGroup = AreaGroupOf(*session.Editor().m_logPage, oldArea);
  const LS_OBJID group = L_LGInsertLGroup(oldGroup->m_Parent->m_ownID, oldGroup->m_ownID);
  ASSERT_EQ(L_LGSetType(group, L_GT_AREA), kOk);
  ASSERT_EQ(L_LGDeleteLParaId(oldGroup->m_ownID, middle->m_ownID), kOk);
  ASSERT_EQ(L_LGAddLParaId(group, middle->m_ownID), kOk);
  const LS_OBJID zone = L_PPGInsertPZone(session.Editor().m_physPage->m_ownID, oldZone);
  LS_OBJID image;
  ASSERT_EQ(L_PZGetPImageId(oldZone, &image), kOk);
  for (const RECERR result :
       {L_PZSetType(zone, L_ZONE_TEXT), L_PZSetPImageId(zone, image), L_PZSetShape(zone, box.ToStore()),
        L_PZSetRange(zone, middle->m_Range), L_PZSetLObjId(zone, area),
        L_PZSetRange(oldZone, session.ParagraphNode("First")->m_Range)})
    ASSERT_EQ(result, kOk);
  session.Reload();
}

// Each word of the page's stored text, as often as it stands there. In a table the two copies of a text would stand
// side by side in one cell, behind the same first word.
std::vector<std::string> StoreWords(const EditSession& session) {
  std::vector<std::string> words;
  for (const std::string& text : session.InStore().Texts()) {
    for (const std::string_view word : SplitAtAny(text, " ")) words.emplace_back(word);
  }
  return words;
}

// The document pass can give a paragraph from the middle of an area an area of its own, with a zone that takes the
// paragraph's box inside the old zone, while the paragraphs on both sides stay in the old area. An edit that rebuilds
// the old area, whether it cuts its zone, only reaches into the area beside it or makes one area of both, gives it
// its own text: the text of the middle paragraph is stored once.
TEST(ZoneCut, ATextSplitOffFromBetweenTheParagraphsOfAnAreaIsCarriedByItsOwnZoneAlone) {
  struct Case {
    const char* name;
    std::function<QMVMessage(EditSession&)> make;
    std::vector<std::string> firstWords;
    bool objectBelow = false;
    std::set<std::string> tolerated = {};
  };
  const std::vector<std::string> asSplit = {"First", "Last", "Middle"};
  const Case cases[] = {
      {"a cut down the right of all three paragraphs",
       [](auto&) {
         return Command(MI_SubRect).Rect({3800, 1300, 4700, 3400});
       },
       asSplit},
      // In the old area's margin, right of its zone and beside the middle paragraph.
      {"a picture zone that only the old area reaches",
       [](auto&) {
         return Command(MI_CreateNewGraphicZone).Shape({{4545, 2000, 4552, 2600}});
       },
       asSplit},
      // Both areas of the object, the old one and the one split off from it, make the new area.
      {"a text area of both",
       [](auto& s) { return Command(MI_CreateTextArea).Ids({s.TLO("First")}); },
       {"First", "Middle", "Last"}},
      {"a table area of both",
       [](auto& s) { return Command(MI_CreateTableArea).Ids({s.TLO("First")}); },
       {"First", "the", "Middle", "them", "Last", "the"}},
      // The zone split off lies under the old zone's shape and is cut away: the new zone reads its text by rows.
      {"the old zone's type given again",
       [](auto& s) { return Command(MI_ChangeZoneType, s.Zone("First")).Int(L_ZONE_TEXT); },
       {"First", "Middle", "Last"}},
      // The object below reaches up into the same margin, and the old area is cut back around it. An object of two
      // rectangles is an irregular multi-column on any page.
      {"an object resized into the old area's margin",
       [](EditSession& s) {
         const tagRECT other = FindNodeById(s.TLO("Other"), *s.Editor().m_logPage)->Box();
         return Command(MI_ResizingPTLO, s.TLO("Other")).Shape({other, {4545, 2000, 4552, 2600}});
       },
       {"First", "Last", "Middle", "Other"},
       /*objectBelow=*/true,
       {"Isn't pizzabox - LMultiColumn", "Irregular MultiColumn"}},
  };
  for (const auto& [name, make, firstWords, objectBelow, tolerated] : cases) {
    SCOPED_TRACE(name);
    PageBuilder page;
    page.Typewriter({1440, 1440}, kThreeParagraphs);
    if (objectBelow) page.Typewriter({1440, 9000}, "Other words aside\nof it.");
    EditSession session(page);
    session.tolerated = {"Overlapped Text or Table Zones"};
    SplitOffTheMiddle(session, NupaShape(session.ParagraphNode("Middle")->Box()));
    std::vector<std::string> split = asSplit;
    if (objectBelow) split.emplace_back("Other");
    ASSERT_EQ(session.InStore().FirstWords(), split);

    session.tolerated.insert(tolerated.begin(), tolerated.end());
    EXPECT_THAT(session.Check(make(session)), Each(kOk));
    EXPECT_EQ(session.InStore().FirstWords(), firstWords);
    const std::vector<std::string> words = StoreWords(session);
    for (const char* word : {"Middle", "them"}) EXPECT_EQ(std::ranges::count(words, word), 1) << word;
  }
}

// Where the area split off from between the paragraphs keeps a shape away from its zone and paragraph, an edit of the
// old zone does not reach it: it stays, with its text. The document pass leaves this for a paragraph that follows a run
// of the area's paragraphs but stands higher than the run's end: the area split off for it takes the part of the old
// area below the run, a strip of its margin, and the zone the paragraph's box. The new zone that takes the old zone's
// place reads the old area's text by rows and carries the middle paragraph's only where the area goes with the edit.
TEST(ZoneCut, ATextSplitOffWhoseAreaTheEditDoesNotReachIsSavedOnce) {
  const struct {
    const char* name;
    std::function<QMVMessage(EditSession&)> make;
  } cases[] = {
      {"the zone's type given again",
       [](auto& s) { return Command(MI_ChangeZoneType, s.Zone("First")).Int(L_ZONE_TEXT); }},
      {"the zone made a table", [](auto& s) { return Command(MI_ChangeZoneType, s.Zone("First")).Int(L_ZONE_TABLE); }},
      {"the zone reshaped",
       [](auto& s) {
         const tagRECT zone = FindNodeById(s.Zone("First"), *s.Editor().m_physPage)->Box();
         return Command(MI_ChangeZoneShape, s.Zone("First")).Shape({Inflated(zone, -10, -10)});
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    PageBuilder page;
    page.Typewriter({1440, 1440}, kThreeParagraphs);
    EditSession session(page);
    session.tolerated = {"Overlapped Text or Table Zones", "Area doesn't contains zone", "Dosn't contains - LPara"};
    const tagRECT column = session.ParagraphNode("First")->FindAncestor<NupaLArea>()->Box();
    const tagRECT zone = FindNodeById(session.Zone("First"), *session.Editor().m_physPage)->Box();
    SplitOffTheMiddle(session, NupaShape(tagRECT{column.left, zone.bottom + 8, column.right, zone.bottom + 16}));
    ASSERT_EQ(session.InStore().FirstWords(), (std::vector<std::string>{"First", "Last", "Middle"}));

    EXPECT_THAT(session.Check(make(session)), Each(kOk));
    const std::vector<std::string> words = StoreWords(session);
    for (const char* word : {"First", "Middle", "them", "Last"}) EXPECT_EQ(std::ranges::count(words, word), 1) << word;
  }
}

// The other way round, the area split off keeps its paragraph's box while its zone lies away from it. The zone that a
// rectangle added beside the old zone makes of it does not reach that zone, and the room made for the new zone may
// cut into the area: the new zone carries the paragraph's text, which is not lost.
TEST(ZoneCut, ATextSplitOffWhoseZoneTheNewZoneDoesNotReachIsNotLost) {
  PageBuilder page;
  page.Typewriter({1440, 1440}, kThreeParagraphs);
  EditSession session(page);
  session.tolerated = {"Overlapped Text or Table Zones", "Area doesn't contains zone", "Empty shape"};
  const tagRECT column = session.ParagraphNode("First")->FindAncestor<NupaLArea>()->Box();
  const tagRECT zone = FindNodeById(session.Zone("First"), *session.Editor().m_physPage)->Box();
  SplitOffTheMiddle(session, NupaShape(session.ParagraphNode("Middle")->Box()),
                    NupaShape(tagRECT{column.left, zone.bottom + 8, column.right, zone.bottom + 16}));

  const tagRECT added = {zone.right - 50, zone.top, zone.right + 300, zone.top + 200};
  EXPECT_THAT(session.Check(Command(MI_AddRect).Rect(added).Int(L_ZONE_TEXT)), Each(kOk));
  const std::vector<std::string> words = StoreWords(session);
  for (const char* word : {"Middle", "them"}) EXPECT_THAT(words, Contains(word));
}

// A paragraph that the document pass splits at a heading goes on in letters copied to the page's end, and the area's
// range then spans what lies between: letters that no paragraph names, such as those an undone edit left behind, a
// copy of the area's text at the same places. An edit that carries the area's text carries it once.
TEST(ZoneCut, LettersThatNoParagraphNamesBetweenTheParagraphsOfAnAreaAreNotCarried) {
  const struct {
    const char* name;
    std::function<QMVMessage(EditSession&)> make;
  } cases[] = {
      {"the zone made a table", [](auto& s) { return Command(MI_ChangeZoneType, s.Zone("First")).Int(L_ZONE_TABLE); }},
      {"the zone reshaped",
       [](auto& s) {
         const tagRECT zone = FindNodeById(s.Zone("First"), *s.Editor().m_physPage)->Box();
         return Command(MI_ChangeZoneShape, s.Zone("First")).Shape({Inflated(zone, -10, -10)});
       }},
      {"a cut down the right of the paragraphs",
       [](auto&) {
         return Command(MI_SubRect).Rect({3800, 1300, 4700, 3400});
       }},
      {"a picture zone in the area's margin",
       [](auto&) {
         return Command(MI_CreateNewGraphicZone).Shape({{4545, 2000, 4552, 2600}});
       }},
      {"a text area of it and the object below",
       [](auto& s) {
         return Command(MI_CreateTextArea).Ids({s.TLO("First"), s.TLO("Other")});
       }},
      {"the object below resized into the area's margin",
       [](EditSession& s) {
         const tagRECT other = FindNodeById(s.TLO("Other"), *s.Editor().m_logPage)->Box();
         return Command(MI_ResizingPTLO, s.TLO("Other")).Shape({other, {4545, 2000, 4552, 2600}});
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    PageBuilder page;
    page.Typewriter({1440, 1440},
                    "First words stand above\nthe others here.\n\nMiddle words stand between\nthem all.\n\n"
                    "Last words stand below\nthe rest.");
    page.Typewriter({1440, 9000}, "Other words aside\nof it.");
    EditSession session(page);
    const LS_OBJID physical = session.Editor().m_physPage->m_ownID;
    const _LS_COUNTRANGE area = {session.ParagraphNode("First")->m_Range.low,
                                 session.ParagraphNode("Last")->m_Range.high};
    const LS_OBJID last = session.ParagraphNode("Last")->m_ownID;
    const _LS_COUNTRANGE lastRange = session.ParagraphNode("Last")->m_Range;
    const _LS_LETTER* fromStore = nullptr;
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetLetters(physical, &fromStore, &count), kOk);
    const std::vector<_LS_LETTER> letters(fromStore, fromStore + count);
    // What the pass leaves: the letters of an undone edit at the page's end, then the last paragraph's, moved behind.
    ASSERT_EQ(L_PPGAddLetters(physical, letters.data() + area.low, area.high - area.low), kOk);
    ASSERT_EQ(L_PPGGetNumberOfLetters(physical, &count), kOk);
    ASSERT_EQ(L_PPGAddLetters(physical, letters.data() + lastRange.low, lastRange.high - lastRange.low), kOk);
    std::vector<LS_OBJID> lines;
    ASSERT_EQ(L_LPInitTextElementIterator(last), kOk);
    LS_OBJID element = L_NULL_ID;
    L_OBJTYPE type = L_OT_LTEXTLINE;
    while (L_LPNextTextElement(last, &element, &type) == kOk && element) {
      if (type == L_OT_LTEXTLINE) lines.push_back(element);
    }
    for (const LS_OBJID line : lines) ASSERT_EQ(L_LTLDeleteLTextLine(line), kOk);
    ASSERT_EQ(L_LPSetTextRegion(last, {count, count + lastRange.high - lastRange.low}), kOk);
    ASSERT_EQ(L_PPGDeleteLetters(physical, lastRange), kOk);
    session.Reload();
    ASSERT_EQ(session.InStore().FirstWords(), (std::vector<std::string>{"First", "Middle", "Last", "Other"}));

    session.tolerated = {"Isn't pizzabox - LMultiColumn", "Irregular MultiColumn"};
    EXPECT_THAT(session.Check(make(session)), Each(kOk));
    std::vector<std::string> words;
    for (const std::string& text : session.InStore().Texts()) {
      for (const std::string_view word : SplitAtAny(text, " ")) words.emplace_back(word);
    }
    for (const char* word : {"First", "Middle", "Last", "rest.", "Other"})
      EXPECT_EQ(std::ranges::count(words, word), 1) << word;
  }
}

// A picture drawn over list items, right of their numbers, from the first letter of one word to the end of another.
// An item of which something is left keeps its number, in front of what is left; an item that goes under the picture
// whole takes its number with it, which spelled into the text around it would stand in front of other words.
TEST(ZoneCut, AListItemKeepsItsNumberInFrontOfWhatAPictureLeavesOfIt) {
  const struct {
    const char* list;
    const char16_t* from;
    const char16_t* to;
    std::vector<std::string> texts;
  } cases[] = {
      {"Jobs for September\nThere are three things to do before the frost:\n1. Clear the ditch along the fence\n"
       "2. Paint the tool shed door\n3. Turn the compost heaps over\nBring gloves and a mug.",
       u"Clear",
       u"over",
       {"Jobs for September", "There are three things to do before the frost:", "3. Bring gloves and a mug."}},
      {"Jobs for September\nThere are three things to do before the frost:\n1. Clear the ditch along the fence\n"
       "   by the old barn and the gate\n2. Paint the tool shed door and\n   the frame around the window\n"
       "3. Turn the compost heaps over\n   and cover them with straw\nBring gloves and a mug.",
       u"Paint",
       u"Paint",
       {"Jobs for September", "There are three things to do before the frost:",
        "1. Clear the ditch along the fence by the old barn and the gate", "2. the frame around the window",
        "3. Turn the compost heaps over and cover them with straw Bring gloves and a mug.", "the tool shed door and"}},
  };
  for (const auto& [list, from, to, texts] : cases) {
    SCOPED_TRACE(Utf8Str(from));
    PageBuilder page;
    page.Typewriter({1440, 1440}, list);
    EditSession session(page);
    // A paragraph is one box, from its number to its last line: it reaches into the picture that the area makes room
    // for.
    session.tolerated = {"Dosn't contains - LPara"};
    const LetterArray& letters = session.Editor().m_physPage->m_letterArray;
    const std::u16string text = letters.Text();
    const size_t first = text.find(from);
    const size_t last = text.find(to, first) + std::u16string_view(to).size();
    tagRECT covered = {letters[static_cast<int32_t>(first)].l, letters[static_cast<int32_t>(first)].t, 0, 0};
    for (size_t letter = first; letter < last; ++letter) {
      covered.right = std::max(covered.right, letters[static_cast<int32_t>(letter)].r);
      covered.bottom = std::max(covered.bottom, letters[static_cast<int32_t>(letter)].b);
    }
    const tagRECT picture = {covered.left - 20, covered.top - 20, covered.right + 10, covered.bottom + 20};

    EXPECT_THAT(session.Check(Command(MI_CreateNewGraphicZone).Shape({picture})), Each(kOk));
    std::vector<std::string> inStore;
    for (const from_store::Paragraph& paragraph : session.InStore().Paragraphs())
      inStore.push_back(paragraph.TextWithMarker());
    EXPECT_EQ(inStore, texts);
  }
}

// Words cut from the middle of a text leave a ring of it, which the zone's pieces share: the band right of the cut ends
// a piece of its own where the cut ends, and the band below goes on in the other piece. The last word of the line that
// the cut ends in stands across that edge, clear of the cut, its tall letters higher than its short ones. Shared out
// letter by letter, it was parted between the two zones, or lost a letter that both pieces cover by half; it stays
// whole, in one of them.
TEST(ZoneCut, AWordClearOfACutStaysWholeWhereThePiecesOfItsZoneMeet) {
  const struct {
    const char* name;
    std::function<int32_t(const tagRECT& tall, const tagRECT& small)> end;
  } cases[] = {
      {"the cut ends through the middle of the small letters",
       [](const tagRECT&, const tagRECT& small) { return (small.top + small.bottom) / 2; }},
      {"the cut ends between the middles of the tall and the small letters",
       [](const tagRECT& tall, const tagRECT& small) {
         return (tall.top + tall.bottom + small.top + small.bottom) / 4;
       }},
  };
  for (const auto& [name, end] : cases) {
    SCOPED_TRACE(name);
    PageBuilder page;
    page.Typewriter({1440, 1440}, "alpha bravo charlie\ndelta echo foxtrot\ngolf hotel india\njuliet kilo lima\nmike");
    EditSession session(page);
    // A paragraph is one box, from its first line to its last: it reaches over the cut.
    session.tolerated = {"Dosn't contains - LPara"};
    const LetterArray& letters = session.Editor().m_physPage->m_letterArray;
    const std::u16string text = letters.Text();
    const auto boxOf = [&](size_t first, size_t count) {
      tagRECT box = letters[static_cast<int32_t>(first)].Rect();
      for (size_t letter = first; letter < first + count; ++letter)
        box = Union(box, letters[static_cast<int32_t>(letter)].Rect());
      return box;
    };
    const auto wordBox = [&](std::u16string_view word) { return boxOf(text.find(word), word.size()); };
    const size_t lima = text.find(u"lima");
    ASSERT_LT(boxOf(lima, 2).top, boxOf(lima + 2, 2).top) << "\"li\" stands taller than \"ma\"";
    const int32_t left = std::max({wordBox(u"delta").right, wordBox(u"golf").right, wordBox(u"juliet").right}) + 20;
    const int32_t right = std::min({wordBox(u"foxtrot").left, wordBox(u"india").left, wordBox(u"lima").left}) - 20;
    const tagRECT cut = {left, wordBox(u"delta").top - 10, right, end(boxOf(lima, 2), boxOf(lima + 2, 1))};
    EXPECT_THAT(session.Check(Command(MI_SubRect).Rect(cut)), Each(kOk));

    const std::vector<std::string> words = StoreWords(session);
    EXPECT_EQ(std::ranges::count(words, "lima"), 1) << testing::PrintToString(words);
    for (const char* part : {"li", "ma"}) EXPECT_EQ(std::ranges::count(words, part), 0) << part;
  }
}

// Two list zones far apart made one text area. The store keeps a list marker with its paragraph, not among the page's
// letters, so the new area, which reads its text from the letters, must spell the markers back: each item keeps the
// marker that the page showed, also when the page is formatted again.
TEST(AreaCreation, ListItemsMadeOneTextAreaKeepTheirMarkers) {
  const struct {
    const char* upper;
    const char* lower;
    std::vector<std::string> markers;
  } cases[] = {
      {"* First item of the list\n  that runs on here.",
       "* Second item of the list\n  that runs on there.",
       {"*", "*"}},
      {"1. First item of the list\n2. Next item of the list",
       "3. Second item of the list\n4. Last item of the list",
       {"1.", "2.", "3.", "4."}},
      {"1. First item of the list\n2. Next item of the list",
       "1. Second item of the list\n2. Last item of the list",
       {"1.", "2.", "1.", "2."}},
  };
  for (const auto& [upper, lower, markers] : cases) {
    SCOPED_TRACE(upper);
    PageBuilder builder;
    builder.Typewriter({1440, 1440}, upper);
    builder.Typewriter({1440, 6000}, lower);
    TestDocument document;
    const FormattedPage page = document.Add(builder);
    ASSERT_EQ(page.Areas().size(), 2u);
    ASSERT_EQ(page.Markers(), markers);
    const std::vector<std::string> texts = page.Texts();
    {
      EditSession session(document, page.Id());
      EXPECT_THAT(session.Check(Command(MI_CreateTextArea).Ids({session.TLO("First"), session.TLO("Second")})),
                  Each(kOk));
    }
    EXPECT_EQ(page.Areas().size(), 1u);
    EXPECT_EQ(page.Texts(), texts);
    EXPECT_EQ(page.Markers(), markers);
    EXPECT_EQ(document.Formatter().FormatPageInPlace(page.Id()), kOk);
    EXPECT_EQ(page.Texts(), texts);
    EXPECT_EQ(page.Markers(), markers);
  }
}

// The same made one table area: the cells hold what the page showed, markers and all.
TEST(AreaCreation, ListItemsMadeOneTableAreaKeepTheirMarkers) {
  PageBuilder builder;
  builder.Typewriter({1440, 1440}, "1. First item of the list\n2. Next item of the list");
  builder.Typewriter({1440, 6000}, "* Second item of the list\n* Last item of the list");
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  ASSERT_EQ(page.Areas().size(), 2u);
  ASSERT_EQ(page.Markers(), (std::vector<std::string>{"1.", "2.", "*", "*"}));
  {
    EditSession session(document, page.Id());
    EXPECT_THAT(session.Check(Command(MI_CreateTableArea).Ids({session.TLO("First"), session.TLO("Second")})),
                Each(kOk));
  }
  const std::vector<FormattedTable> tables = page.Tables();
  ASSERT_EQ(tables.size(), 1u);
  std::vector<std::string> cells;
  for (const std::vector<std::string>& row : tables.front().rows) cells.insert(cells.end(), row.begin(), row.end());
  EXPECT_THAT(cells, ElementsAre("1. First item of the list", "2. Next item of the list", "* Second item of the list",
                                 "* Last item of the list"));
}

// A run may file the items of a list out of their order on the page. Made one area with another, the list keeps each
// marker on its own item, whichever order the items were filed in: none reads "- - ", none loses its dash, and in a
// table area each cell holds its own.
TEST(AreaCreation, ListItemsFiledOutOfTheirOrderKeepTheirOwnMarkers) {
  for (const _LE_AREATYPE type : {L_AREA_TEXT, L_AREA_TABLE}) {
    SCOPED_TRACE(type == L_AREA_TEXT ? "text area" : "table area");
    PageBuilder builder;
    builder.Typewriter({1440, 1440},
                       "- Anna Bauer, from Linz - Wels —\n- Georg Kern, from Graz - Enns —\n"
                       "- Hans Moser, from Steyr - Ried —\n- Paul Huber, from Melk - Krems —");
    builder.Typewriter({1440, 8000}, "Closing words of the page.");
    TestDocument document;
    const FormattedPage page = document.Add(builder);
    ASSERT_EQ(page.Markers(), std::vector<std::string>(4, "-"));
    const std::vector<std::string> texts = page.Texts();
    {
      EditSession session(document, page.Id());
      // The first item filed behind the third.
      const NupaNodePtr first = session.ParagraphNode("Anna");
      ASSERT_EQ(L_LPSave(first->m_ownID), kOk);
      ASSERT_EQ(L_LAInsertThisLPara(first->FindAncestor<NupaLArea>()->m_ownID, session.ParagraphNode("Hans")->m_ownID),
                kOk);
      session.Reload();
      EXPECT_THAT(session.Check(Command(type == L_AREA_TEXT ? MI_CreateTextArea : MI_CreateTableArea)
                                    .Ids({session.TLO("Anna"), session.TLO("Closing")})),
                  Each(kOk));
    }
    if (type == L_AREA_TEXT) {
      EXPECT_EQ(page.Texts(), texts);
      continue;
    }
    const std::vector<FormattedTable> tables = page.Tables();
    ASSERT_EQ(tables.size(), 1u);
    std::vector<std::string> cells;
    for (const std::vector<std::string>& row : tables.front().rows) cells.insert(cells.end(), row.begin(), row.end());
    EXPECT_EQ(cells, texts);
  }
}

// A word parted at a line-end hyphen stays one word when its area is made one with another: the new area reads its
// text from the page's letters, and the hyphen keeps its softness there.
TEST(AreaCreation, AWordPartedAtALineEndHyphenStaysOneWord) {
  PageBuilder builder;
  builder.Typewriter({1440, 1440}, "Opening words of the page.");
  builder.Typewriter({1440, 8000},
                     "Im Herbst sah man die reifen-\nden Trauben an allen Hangen\nder Weinberge, wie jedes Jahr.");
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  const std::vector<std::string> texts = page.Texts();
  ASSERT_THAT(texts, Contains(HasSubstr("die reifenden Trauben")));
  {
    EditSession session(document, page.Id());
    EXPECT_THAT(session.Check(Command(MI_CreateTextArea).Ids({session.TLO("Opening"), session.TLO("Im Herbst")})),
                Each(kOk));
  }
  EXPECT_EQ(page.Areas().size(), 1u);
  EXPECT_EQ(page.Texts(), texts);
}

// Each command on a rendered page of its own, with a recogniser for those that read it.
TEST(CommandTable, EveryCommandIsUndoneAndRedone) {
  ocr::SetRecogniser(ReadFresh);
  const tagRECT below = {1440, 13400, 6000, 14400};
  const tagRECT leftTop = {1440, 2400, 5800, 3600};
  using Make = std::function<QMVMessage(EditSession&)>;  // may prepare the page
  struct Case {
    const char* name;
    Make make;
    bool changes = true;
  };
  const Case cases[] = {
      {"new text zone", [&](auto&) { return Command(MI_CreateNewZone).Shape({below}).Int(L_ZONE_TEXT); }},
      {"new text zones",
       [&](auto&) {
         return Command(MI_CreateNewTextZones).Shape({below, kAroundRight});
       }},
      {"new graphic zone", [&](auto&) { return Command(MI_CreateNewGraphicZone).Shape({leftTop}); }},
      {"new table zone", [&](auto&) { return Command(MI_CreateNewTableZone).Shape({kAroundRight}); }},
      {"new automatic zone", [&](auto&) { return Command(MI_CreateNewKind6Zone).Shape({below}); }},
      {"cleared region", [&](auto&) { return Command(MI_CreateNewKind5Zone).Shape({leftTop}); }},
      {"zone type", [](auto& s) { return Command(MI_ChangeZoneType, s.Zone("Right")).Int(L_ZONE_TABLE); }},
      {"zone shape", [&](auto& s) { return Command(MI_ChangeZoneShape, s.Zone("Left")).Shape({leftTop}); }},
      {"table grids", [](auto& s) { return Command(MI_ChangeTableGrids, s.Zone("Name")).Int(0); }},
      {"zone content", [](auto& s) { return Command(MI_ChangeZoneContent, s.Zone("Left")).Int(7); }},
      {"added rectangle", [&](auto&) { return Command(MI_AddRect).Rect(kAroundRight).Int(L_ZONE_TEXT); }},
      {"subtracted rectangle", [&](auto&) { return Command(MI_SubRect).Rect(leftTop); }},
      {"deleted zone", [](auto& s) { return Command(MI_DeleteZone, s.Zone("Right")); }},
      {"table area", [](auto& s) { return Command(MI_CreateTableArea).Ids({s.TLO("Right")}); }},
      {"picture area", [](auto& s) { return Command(MI_CreatePictureArea).Ids({s.TLO("Closing")}); }},
      {"text area", [](auto& s) { return Command(MI_CreateTextArea).Ids({s.TLO("Name")}); }},
      {"reading order",
       [](auto& s) {
         return Command(MI_ChangeRODOfTLO).Ids({s.TLO("Name"), s.TLO("Left")});
       }},
      {"reading order inside",
       [](auto& s) {
         return Command(MI_ChangeRODInPTLO, s.TLO("Left")).Ids({s.Area("Right"), s.Area("Left")});
       }},
      {"deleted object", [](auto& s) { return Command(MI_DeleteTLO).Ids({s.TLO("Left")}); }},
      {"broken object", [](auto& s) { return Command(MI_BreakTLO).Ids({s.TLO("Left")}); }},
      {"frame",
       [](auto& s) {
         s.Do(Command(MI_BreakTLO).Ids(s.IdsOf(NodeType::MultiColumn)));
         return Command(MI_CreatePTLO).Ids({s.Area("Right"), s.Area("Left")});
       }},
      {"multi-column",
       [](auto& s) {
         return Command(MI_CreateMTLO).Ids({s.TLO("Title"), s.TLO("Left")});
       }},
      {"resized object",
       [](auto& s) {
         return Command(MI_ResizingPTLO, s.TLO("Left")).Shape({{1313, 2368, 10784, 6000}});
       }},
      {"header", [](auto& s) { return Command(MI_ChangeAreaType).Ids({s.TLO("Title")}).Int(L_GT_BODY + 1); }},
      {"saved object", [](auto& s) { return Command(MI_SaveObject, s.TLO("Left")); }, false},
      {"redaction",
       [](auto& s) { return Command(MI_RedactTextRegion, s.ParagraphNode("Left")->m_ownID).Int(0).Int(4); }},
  };
  for (const auto& [name, make, changes] : cases) {
    SCOPED_TRACE(name);
    EditSession session(MixedPage().Scan(100));
    // The grid's rows are converted from the zone's corner and the text at its place on the page, so a cell can
    // end a twip above the last line of its text.
    if (std::string_view(name) == "table area") session.tolerated = {"Dosn't contains - LPara"};
    const std::string start = session.State();
    EXPECT_THAT(session.Check(make(session)), Each(kOk));
    EXPECT_EQ(session.State() != start, changes);
  }
  ocr::SetRecogniser(nullptr);
}

// Asked for the whole page at 100 dots per inch, it reads the title again where the page has it.
RECERR ReadFreshOrTheTitle(const CImage& image, ocr::Scope scope, ocr::PageContent& content) {
  if (image.width < 850) return ReadFresh(image, scope, content);
  ocr::Word title{.text = u"Title", .box = {100, 102, 167, 127}, .fontName = "Serif", .fontFlags = LETTER::kBold};
  content.zones.push_back({.lines = {{.words = {title}}}});
  return RECERR::Ok;
}

// Of a shape drawn at 100 dots per inch, the rectangles thinner than a pixel hold nothing to read. Handed over, they
// would leave the kernel without a zone, and it would read the whole page again into the edit: every word twice.
TEST(ZoneRecognition, WhatIsThinnerThanAPixelIsNotRead) {
  ocr::SetRecogniser(ReadFreshOrTheTitle);
  EditSession session(MixedPage().Scan(100));
  const tagRECT sliver = {2000, 13500, 3000, 13505};  // both edges fall on pixel 938
  const tagRECT below = {1440, 13505, 10800, 14500};
  EXPECT_THAT(session.CheckRefused(Command(MI_CreateNewKind6Zone).Shape({sliver})), ElementsAre(kFailed));

  EXPECT_THAT(session.Check(Command(MI_CreateNewKind6Zone).Shape({sliver, below})), Each(kOk));
  ocr::SetRecogniser(nullptr);
  EXPECT_THAT(session.InStore().FirstWords(), testing::AllOf(Contains("Title").Times(1), Contains("Fresh")));
  const tagRECT read = FindZone(*session.Editor().m_physPage, session.Zone("Fresh"))->m_shape.boundingRect;
  // Give or take a pixel.
  EXPECT_TRUE(::Contains(Inflated(below, 15, 15), read)) << read.left << "," << read.top;
}

TEST(ZoneRecognition, AZoneOfARenderedImageIsReadAgainWithFontsOfThePage) {
  EditSession session(MixedPage().Scan(100));
  const LS_OBJID zone = session.Zone("Left");
  const QMVMessage reread = Command(MI_ChangeZoneContent, zone).Int(7);
  // Nothing read, whether the reading fails or finds nothing: the old text stays, and no code is given.
  EXPECT_THAT(session.CheckRefused(reread), IsEmpty());  // no recogniser
  ocr::SetRecogniser([](const CImage&, ocr::Scope, ocr::PageContent&) { return RECERR::Ok; });
  EXPECT_THAT(session.CheckRefused(reread), IsEmpty());

  ocr::SetRecogniser(ReadFresh);
  EXPECT_THAT(session.Check(reread), ElementsAre(kOk));
  ocr::SetRecogniser(nullptr);
  EXPECT_THAT(session.InStore().Text(), HasSubstr("Fresh"));
  EXPECT_THAT(session.InStore().Text(), Not(HasSubstr("Second")));

  CRTPageFormatter& editor = session.Editor();
  const Ref<NupaLArea> area = FindZone(*editor.m_physPage, zone)->m_pArea;
  const auto [low, high] = area->m_Range;
  ASSERT_LT(low, high);
  for (const _LS_LETTER& letter : editor.m_physPage->m_letterArray.Slice(low, high)) {
    if (letter.charCode == u' ') continue;
    const Ref<NupaPFont> font = FindPFontInMap(editor.m_physPage->m_fontMap, letter.pFontLocalId);
    ASSERT_TRUE(font) << "a font of the page it was read on";
    EXPECT_NE(font->m_pFont.boldness, 0);
  }
  // Asking for what the zone has already recognises nothing.
  EXPECT_THAT(session.CheckRefused(reread), ElementsAre(kOk));
}

}  // namespace
