/*
 * Tests the logical page of a document: its consistency check, quarter turns, font bookkeeping,
 * XML dump, frame and group lookups, and the moving of groups in the tree and the store. The
 * fixture builds a page header with a bare logical page that passes the check; a test then adds
 * nodes or changes single fields and compares the exact result. The check setting is a member of
 * the fixture, so successive checks in one test share it. Two tests do without the fixture: the
 * one for factory defaults and the one that ranks font choices.
 */
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Store.h"
#include "support/TempDirectory.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class LogicalPage : public testing::Test {
 protected:
  // A page size and a shape that match let the bare page pass the check, so a later finding comes
  // from what the test changed. The size can't be left at the factory's 0 by 0, because a width of
  // 0 is itself a finding.
  LogicalPage() {
    page->m_PageSize = {9000, 12000};
    page->m_shape = NupaShape(tagRECT{0, 0, 9000, 12000});
  }

  // The default box spans 100 to 200 in both directions, so two nodes added to one parent without
  // a box cover the same place. Tests about overlaps pass a box for the second node to control how
  // much is shared.
  static NupaNodePtr Add(NupaNode& parent, NodeType type, const tagRECT& box = {100, 100, 200, 200}) {
    const NupaNodePtr node = CreateChildNode(parent, type);
    node->m_shape = NupaShape(box);
    return node;
  }

  // A nested group has to stand in two lists of its outer group: CreateChildNode makes it a child
  // in the tree, and AppendMember enters it among the members. A parent that is no group gets the
  // first step alone.
  static Ref<NupaLGroup> AddGroup(NupaNode& parent, _LE_GROUPTYPE type) {
    const Ref<NupaLGroup> group = CreateChildNode<NupaLGroup>(parent);
    group->m_groupType = type;
    if (NupaLGroup* outer = parent.As<NupaLGroup>()) outer->AppendMember(group);
    return group;
  }

  std::vector<std::string> Findings() {
    CheckList findings;
    page->Check(setting, findings);
    std::vector<std::string> messages;
    for (const NupaCheckError& finding : findings) messages.push_back(finding.message);
    return messages;
  }

  // Members are built from top to bottom and destroyed in reverse, so the owner exists before the
  // first MakeNode and outlives the references to header and page. The header must stand before
  // the page, which is obtained from it.
  ScopedNodeOwner owner;
  Ref<NupaPageHeader> header = MakeNode<NupaPageHeader>();
  Ref<NupaLogPage> page = header->GetOrCreateLogPage();
  NodeCheckSetting setting;
};

TEST(LogicalPageAndFont, TheFactoryBuildsThemEmpty) {
  ScopedNodeOwner owner;
  const Ref<NupaLogPage> page = CreateNupaNode(NodeType::LogPage).As<NupaLogPage>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->m_PageSize, (_LS_SIZE{0, 0}));
  EXPECT_EQ(page->m_Margin, _LS_MARGIN{});
  // Unset doesn't look the same in every field: the page size starts at 0 by 0, but the logical
  // page size and the page number start at -1.
  EXPECT_EQ(page->m_logicalPageSize, (_LS_SIZE{-1, -1}));
  EXPECT_EQ(page->m_displacement, (tagPOINT{0, 0}));
  EXPECT_EQ(page->m_pageNumber, -1);
  EXPECT_FALSE(page->m_default_TextRun);
  EXPECT_THAT(page->m_fontIds, IsEmpty());
  EXPECT_THAT(page->m_fontMap, IsEmpty());

  const Ref<NupaLFont> font = CreateNupaNode(NodeType::Font).As<NupaLFont>();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->m_numOfChoice, 0);
  EXPECT_EQ(font->m_fontAttr, NupaFontAttr{});
  EXPECT_EQ(font->m_fontAttr.family, 0);
  EXPECT_EQ(font->m_fontAttr.pitch, 0);
  EXPECT_FALSE(font->m_pFont);
  EXPECT_THAT(font->m_textRuns, IsEmpty());
  EXPECT_EQ(font->m_numOfUses, 0);
  EXPECT_EQ(font->m_numOfChars, 0);
}

TEST_F(LogicalPage, TheCheckFindsBadGeometryAndChildren) {
  EXPECT_THAT(Findings(), IsEmpty());
  page->m_PageSize.width = 0;
  Add(*page, NodeType::Column);
  const auto frame = Add(*page, NodeType::Frame).As<NupaLFramed>();
  frame->m_extraFrame = true;
  Add(*frame, NodeType::Area);
  Add(*page, NodeType::Area, {150, 150, 300, 300});
  // The zero width accounts for the first three findings, because the shape and the margins no
  // longer fit the page. The frame (100 to 200) and the page's area (150 to 300) also intersect,
  // yet that adds no entry to the list.
  EXPECT_THAT(Findings(), ElementsAre("Bad page Size", "Bad LogPage shape", "Bad Margin", "Bad object type in LogPage",
                                      "Extra Frame contains node"));
}

TEST_F(LogicalPage, TheCheckFindsOverlapsExceptThoseThatAreMeant) {
  Add(*page, NodeType::Area);
  const auto picture = Add(*page, NodeType::Area, {150, 150, 300, 300}).As<NupaLArea>();
  picture->m_Type = L_AREA_PICTURE;
  // The two boxes share the square from 150 to 200, and this one pair yields two findings. Leaving
  // picture areas out of the check silences both, and so does marking the picture as an overlapped
  // image further down.
  EXPECT_THAT(Findings(), ElementsAre("Overlapped nonFlowingAreas", "Overlapped Areas"));
  setting.pictureAreasChecked = false;
  EXPECT_THAT(Findings(), IsEmpty());
  setting.pictureAreasChecked = true;
  picture->m_areaType = LAT_OverlappedImage;

  Add(*page, NodeType::MultiColumn, {1000, 1000, 5000, 2000});
  // This block starts at 1999 while the one above it ends at 2000, so an overlap of a single unit
  // is enough.
  Add(*page, NodeType::MultiColumn, {1000, 1999, 5000, 3000});
  EXPECT_THAT(Findings(), ElementsAre("Overlapped MultiColumns", "Overlapped flowing Text"));
}

TEST_F(LogicalPage, TheCheckWantsEveryLetterInOneParagraph) {
  header->GetOrCreatePhysPage()->m_letterArray.resize(30);
  const NupaNodePtr area = Add(*page, NodeType::Area);
  const NupaNodePtr first = Add(*area, NodeType::Para);
  // A range excludes its end: with 30 letters, {0, 10} and {10, 30} cover letters 0 to 29 without
  // sharing one.
  Add(*area, NodeType::Para)->m_Range = {10, 30};
  const auto findingsWith = [&](_LS_COUNTRANGE range) {
    first->m_Range = range;
    return Findings();
  };
  EXPECT_THAT(findingsWith({0, 10}), IsEmpty());
  // Letters 10 and 11 now lie in both paragraphs, and the message names the first of them.
  EXPECT_THAT(findingsWith({0, 12}), ElementsAre("Overlapped Paras (10)"));
  EXPECT_THAT(findingsWith({-1, 9}), ElementsAre("Bad para range", "9.th characters doesn't belongs to any para!"));
}

TEST_F(LogicalPage, TheCheckComparesZonesWithAreasAndWithTheLastRun) {
  setting.zoneOrderCheck = true;
  const auto physical = header->GetOrCreatePhysPage();
  Add(*page, NodeType::Area).As<NupaLArea>()->m_pZone = CreateChildNode<NupaPZone>(*physical);
  EXPECT_THAT(Findings(), IsEmpty());
  CreateChildNode<NupaPZone>(*physical);
  // The first check after the new zone compares the number of zones with that of the previous run
  // and reports just this. On the next run the number is no longer new, so the comparison of zones
  // with areas gets its turn and finds the zone that has no area.
  EXPECT_THAT(Findings(), ElementsAre("Number of zones differs on number of zones before"));
  EXPECT_THAT(Findings(), ElementsAre("Zone and Area List differs"));
}

TEST_F(LogicalPage, AQuarterTurnSwapsTheSizesAndTurningBackRestoresThem) {
  const _LS_MARGIN margin{.top = 1, .bottom = 2, .right = 3, .left = 4};
  page->m_Margin = margin;
  page->m_displacement = {100, 200};
  page->ChangeOrientation(L_ROT_RIGHT, page->m_PageSize);
  EXPECT_EQ(page->m_PageSize, (_LS_SIZE{12000, 9000}));
  EXPECT_EQ(page->m_Margin.top, margin.left);
  // The old height minus the old y becomes x, 12000 - 200 = 11800, and the old x becomes y.
  // Turning back takes the turned page's width: y is 12000 - 11800 = 200 again. The size passed to
  // ChangeOrientation is therefore the one before the turn.
  EXPECT_EQ(page->m_displacement, (tagPOINT{11800, 100}));
  page->ChangeOrientation(L_ROT_NONE, page->m_PageSize);
  EXPECT_EQ(page->m_PageSize, (_LS_SIZE{9000, 12000}));
  EXPECT_EQ(page->m_Margin, margin);
  EXPECT_EQ(page->m_displacement, (tagPOINT{100, 200}));
}

TEST_F(LogicalPage, ASaveThatTheStoreRefusesFails) { EXPECT_THROW(page->WriteTree(L_NULL_ID, NodeType::None), RECERR); }

TEST_F(LogicalPage, FontsAreFoundByTheirPresentAttributes) {
  const auto font = page->FindOrAddLFont({u"Arial", L_FF_SWISS});
  EXPECT_EQ(page->FindOrAddLFont({u"Arial", L_FF_SWISS}), font);
  const auto other = page->FindOrAddLFont({u"Arial", L_FF_ROMAN});

  font->m_fontAttr.name = u"Tahoma";
  // The name was changed behind the page's back, so the font is entered again to be found as
  // Tahoma. Adding a font that is already listed moves it to the end instead of listing it twice.
  page->AddLFont(font);
  EXPECT_THAT(page->m_list, ElementsAre(other, font));
  EXPECT_EQ(page->FindOrAddLFont({u"Tahoma", L_FF_SWISS}), font);
  // Of the stored fonts only the first entry with the removed font's id goes, and none for a font without one.
  font->m_ownID = {1, 2, 3};
  const TypedObjId inStore{L_OT_LFONT, font->m_ownID}, notInStore{L_OT_LFONT, L_NULL_ID};
  page->m_fontIds = {notInStore, inStore, inStore};
  page->RemoveLFont(font);
  EXPECT_THAT(page->m_list, ElementsAre(other));
  EXPECT_EQ(page->m_fontMap.size(), 1u);
  page->RemoveLFont(other);
  EXPECT_THAT(page->m_fontIds, ElementsAre(notInStore, inStore));
}

TEST_F(LogicalPage, AStyleDumpNamesItsFontsFaceAndFamilyButNoPitch) {
  const Ref<NupaLCharStyle> style = CreateChildNode<NupaLCharStyle>(*page);
  style->m_Font = page->FindOrAddLFont({u"Courier", L_FF_MODERN, L_FP_FIXED});
  const TempDirectory directory;
  DumpNodeTreeXml(*style, directory.WidePath("style.xml"), {});

  EXPECT_THAT(directory.Read("style.xml"),
              AllOf(HasSubstr(R"(fontFace="Courier" fontFamily="modern")"), Not(HasSubstr("fontPitch"))));
}

// The default run's link attributes come after the begin tag of its data, which the writer has closed by then.
TEST_F(LogicalPage, TheDefaultRunIsDumpedInsideTheDataWithoutLinkAttributes) {
  page->m_default_TextRun = MakeNode<NupaTextRun>();
  // With an id set, the run has something a link attribute could show, so the missing attribute
  // isn't just due to a null id.
  page->m_default_TextRun->m_ownID = {1, 2, 3};
  const TempDirectory directory;
  DumpNodeTreeXml(*page, directory.WidePath("page.xml"), {});

  const std::string xml = directory.Read("page.xml");
  EXPECT_THAT(xml, AllOf(HasSubstr("<DefTextRun>"), Not(HasSubstr("DefTextRunId")), Not(HasSubstr("DefTextRunPtr"))));
}

TEST_F(LogicalPage, PhysicalFontsThatDifferInColourShareALogicalFont) {
  const auto physical = header->GetOrCreatePhysPage();
  const auto black = physical->AddPFont();
  const auto red = physical->AddPFont();
  red->m_baseFontId = black->localID;
  red->m_pFont.style = NupaPFont::kSerif | NupaPFont::kProportional;
  red->m_FontName = u"Garamond";

  LFontsByPFont fonts;
  // The red font is asked for first, and the black one, to which its base id refers, then gets the
  // same logical font. The attributes come from the red font: serif gives the roman family and
  // proportional the variable pitch.
  const auto font = GetOrCreateLFontForPFont(fonts, red);
  EXPECT_EQ(font->m_fontAttr, (NupaFontAttr{u"Garamond", L_FF_ROMAN, L_FP_VARIABLE}));
  EXPECT_EQ(GetOrCreateLFontForPFont(fonts, black), font);
  EXPECT_NE(GetOrCreateLFontForPFont(fonts, physical->AddPFont()), font);
}

TEST(FontChoices, RankByScaleThenDeviationThenLineDistance) {
  const auto choice = [](int32_t scale, int32_t deviation, int32_t lineDistance = 240) {
    FontChoice made;
    made.m_avgScaleFactor = scale;
    made.m_scaleDeviation = deviation;
    made.m_origBl2Bl = 240;
    made.m_choiceBl2Bl = lineDistance;
    return made;
  };
  // Scales count by their distance from 1000. A scale of 1051 loses to 1000 despite a far smaller
  // deviation, but 1050 is still close enough for the deviation to decide, 100 against 501. In the
  // third row both line distances miss 240 by 20, and the tighter one wins although its scale and
  // deviation are worse.
  const std::pair<FontChoice, FontChoice> betterAndWorse[] = {
      {choice(1000, 9000), choice(1051, 100)},           // a much better scale
      {choice(1050, 100), choice(1000, 501)},            // a much better deviation
      {choice(1020, 120, 220), choice(1010, 100, 260)},  // too tight beats too loose
      {choice(1010, 100), choice(980, 120)},             // better in both
      {choice(1020, 100), choice(1010, 120)},            // the deviation breaks a tie
      {choice(1000, 110), choice(1020, 100)},            // unless the scale is exact
  };
  for (const auto& [better, worse] : betterAndWorse) {
    const Ref<NupaLFont> font = MakeNode<NupaLFont>();
    font->m_numOfChoice = 2;
    // The worse choice is stored first, so the expected order 1, 0 can't come from leaving the
    // entries as they are.
    font->m_choices = {worse, better};
    font->RankChoices();
    EXPECT_THAT(font->m_choiceOrder, ElementsAre(1, 0)) << better.m_avgScaleFactor << " " << better.m_scaleDeviation;
    EXPECT_FALSE(NupaLFont::ChoiceLess(worse, better));
  }
}

TEST_F(LogicalPage, ExtraFramesAreFoundAtEveryDepth) {
  const NupaNodePtr outer = Add(*page, NodeType::Frame);
  const auto deep = Add(*Add(*outer, NodeType::MultiColumn), NodeType::Frame).As<NupaLFramed>();
  const auto top = Add(*page, NodeType::Frame).As<NupaLFramed>();
  deep->m_extraFrame = top->m_extraFrame = true;
  // The frame directly on the page comes before the deeper one, although it was added later. The
  // outer frame isn't marked as extra and is left out, but the search still goes through it.
  EXPECT_THAT(page->CollectFramesDeep(), ElementsAre(top, deep));
}

TEST_F(LogicalPage, AnAreaIsFoundInItsGroup) {
  const auto article = CreateChildNode<NupaLArticle>(*page);
  const auto body = AddGroup(*article, L_GT_BODY);
  const auto first = AddGroup(*body, L_GT_AREA);
  const auto second = AddGroup(*body, L_GT_AREA);
  const NupaNodePtr area = Add(*page, NodeType::Area);
  EXPECT_FALSE(page->FindGroupOfNode(*area).group);

  Add(*area, NodeType::Picture);
  second->AddAreaContent(area);
  const GroupPlace place = page->FindGroupOfNode(*area);
  EXPECT_EQ(place.group, second);
  EXPECT_EQ(place.previousMember, first);
  // A search by type returns the first match in order, even though this group has no content.
  EXPECT_EQ(page->FindGroupInArticles(L_GT_AREA), first);
  EXPECT_EQ(page->FindTypedGroups().group, body);
}

TEST_F(LogicalPage, AGroupMovesInTheTreeAndInTheStore) {
  const auto article = CreateChildNode<NupaLArticle>(*page);
  const auto source = AddGroup(*article, L_GT_BODY);
  const auto target = AddGroup(*article, L_GT_FOOTER);
  const auto moved = AddGroup(*source, L_GT_AREA);
  const auto first = AddGroup(*target, L_GT_AREA);
  const auto last = AddGroup(*target, L_GT_AREA);
  const LS_OBJID pageId = L_NewDorvuPage();
  // The tree is written before the moves, which gives the groups ids in the store, so that a move
  // can be checked there as well.
  page->WriteTree(pageId, NodeType::None);

  // A page can't take a group as a member; the refused move must leave the source list as it was.
  EXPECT_THROW(moved->MoveTo(page, nullptr), RECERR);
  EXPECT_THAT(source->m_groupLikeList, ElementsAre(moved));
  moved->MoveTo(target, first);
  EXPECT_THAT(source->m_groupLikeList, IsEmpty());
  EXPECT_THAT(target->m_groupLikeList, ElementsAre(first, moved, last));
  // The child list and the member list must keep the same order after a move, and the store has to
  // agree with both.
  EXPECT_EQ(target->m_list, target->m_groupLikeList);
  const auto inStore = StoreChildren(target->m_ownID, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
  ASSERT_EQ(inStore.size(), 3u);
  EXPECT_EQ(inStore[1].id, moved->m_ownID);

  // Behind no sibling is first, in the reading order as in the store.
  last->MoveTo(target, nullptr);
  EXPECT_THAT(target->m_groupLikeList, ElementsAre(last, first, moved));
  EXPECT_EQ(target->m_list, target->m_groupLikeList);
  EXPECT_EQ(StoreChildren(target->m_ownID, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId).front().id, last->m_ownID);
  L_CloseDorvuPage(pageId);
}

}  // namespace
