#include <gmock/gmock.h>

#include <functional>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dorvu/Store.h"
#include "editing/Deletion.h"
#include "editing/MakeRoom.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "editing/commands/LayoutCommands.h"
#include "editing/undo/CUndoList.h"
#include "morvat/PageFormatter.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Not;

constexpr RECERR kOk = RECERR::Ok;

auto Holds(auto... firstWords) { return Field(&FormattedBlock::firstWords, ElementsAre(firstWords...)); }

// The page starts as three multi-columns: the title, the two columns, and the rest.
class Layout : public testing::Test {
 protected:
  void BreakAll() { session.Do(Command(MI_BreakTLO).Ids(session.IdsOf(NodeType::MultiColumn))); }
  NupaNodePtr Node(LS_OBJID id) const { return FindNodeById(id, *session.Editor().m_logPage); }

  std::vector<std::string> ReadingOrder() const {
    std::vector<std::string> words = session.InStore().FirstWords();
    std::erase_if(words, [](const std::string& word) { return word == "Price" || word == "Tea" || word == "2.50"; });
    return words;
  }

  // For the operations that no message leads to.
  void CheckDirect(const std::function<void(CRTPageFormatter&)>& edit) {
    CRTPageFormatter& editor = session.Editor();
    const std::string start = session.State();
    {
      const NodeOwner::Scope scope(directNodes);
      editor.m_undoList.OpenLevel();
      edit(editor);
      editor.m_undoList.CloseLevel();
      SettlePage(*editor.m_pageRoot);
    }
    EXPECT_EQ(session.State(), DescribePage(*editor.m_pageRoot)) << "the store differs from the model";
    session.Do(Command(MI_LoadPage));
    const std::string result = session.State();
    EXPECT_NE(result, start);
    session.Undo();
    EXPECT_EQ(session.State(), start);
    session.Redo();
    EXPECT_EQ(session.State(), result);
  }

  // The top-level objects of the model; the session checks that the store keeps them in the same order.
  std::vector<NodeType> TopLevelTypes() const {
    std::vector<NodeType> types;
    for (const NupaNodePtr& child : session.Editor().m_logPage->m_list) {
      if (kLayoutTLOs.Contains(child->GetType())) types.push_back(child->GetType());
    }
    return types;
  }

  // What the undo list holds for the node from the element at `from` on.
  std::vector<UndoKind> RecordedFor(LS_OBJID id, size_t from) const {
    const NupaNodePtr node = Node(id);
    const auto& elements = session.Editor().m_undoList.Elements();
    std::vector<UndoKind> kinds;
    for (size_t i = from; i < elements.size(); ++i) {
      if (elements[i]->RefersTo(node)) kinds.push_back(elements[i]->Kind());
    }
    return kinds;
  }

  NodeOwner directNodes;
  EditSession session{MixedPage()};
};

TEST_F(Layout, ReorderedObjectsComeFirstOrStayInTheirPlace) {
  const LS_OBJID columns = session.TLO("Left");
  EXPECT_THAT(session.Check(Command(MI_ChangeRODInPTLO, columns).Ids({session.Area("Right"), session.Area("Left")})),
              ElementsAre(kOk));
  EXPECT_THAT(ReadingOrder(), ElementsAre("Title", "Right", "Left", "Second", "Name", "Closing"));

  EXPECT_THAT(session.Check(Command(MI_ChangeRODOfTLO).Ids({session.TLO("Name"), columns})), ElementsAre(kOk));
  EXPECT_THAT(ReadingOrder(), ElementsAre("Name", "Closing", "Left", "Second", "Right", "Title"));
}

TEST_F(Layout, DeletingTakesZonesGroupsAndEmptiedContainersAlong) {
  EXPECT_THAT(session.Check(Command(MI_DeleteTLO).Ids({session.TLO("Left"), session.TLO("Name")})), Each(kOk));
  EXPECT_THAT(ReadingOrder(), ElementsAre("Title"));
  EXPECT_EQ(session.IdsOf(NodeType::PZone).size(), 1u);
  EXPECT_THAT(session.InStore().ColumnCounts(), ElementsAre(1, 1));  // the rule line keeps its column

  session.tolerated = {"Empty m_list"};
  EXPECT_THAT(session.Check(Command(MI_DeleteTLO).Ids(session.IdsOf(NodeType::RuleLine))), ElementsAre(kOk));
  EXPECT_THAT(session.InStore().RuleLines(), IsEmpty());
}

TEST_F(Layout, AnAreaWhoseContentHasGoneTakesItsOwnGroupAlong) {
  CRTPageFormatter& editor = session.Editor();
  const Ref<NupaLArea> area = Node(session.Area("Right")).As<NupaLArea>();
  const Ref<NupaLGroup> group = AreaGroupOf(*editor.m_logPage, *area);
  ASSERT_TRUE(group && group->m_Parent);
  area->m_groupNode = group;  // as an area made by an edit knows it
  for (const NupaNodePtr& child : NodesOf(area->m_list)) UnlinkNode(child);
  ASSERT_FALSE(editor.m_logPage->FindGroupOfNode(*area).group);

  DeleteArea(editor, area, Emptied::Keep);
  EXPECT_FALSE(group->m_Parent);
}

TEST_F(Layout, EverythingThatLeavesWithAnAreaIsAnnouncedInTheStoreOrNot) {
  CRTPageFormatter& editor = session.Editor();
  const Ref<NupaLArea> area = Node(session.Area("Right")).As<NupaLArea>();
  // As an edit leaves them before the message ends: a paragraph, and a frame that holds the area alone.
  CreateChildNode<NupaLPara>(*area);
  AppendChildNode(*CreateChildNode<NupaLFramed>(*editor.m_logPage), area);
  session.received.clear();
  DeleteArea(editor, area, Emptied::Remove);
  std::vector<QMVMessageId> aboutNoObject;
  for (const QMVMessage& message : session.received) {
    if (!message.GetObjId()) aboutNoObject.push_back(message.GetId());
  }
  EXPECT_THAT(aboutNoObject, ElementsAre(MI_DeleteObject, MI_OpenObject, MI_DeleteObject, MI_OpenObject));
}

TEST_F(Layout, ADeletedZoneAnswersForItselfAndRecordsTheParentOfItsGroup) {
  const NupaNodePtr body = session.Editor().m_logPage->FindGroupInArticles(L_GT_BODY);
  ASSERT_TRUE(body);
  EXPECT_THAT(session.CheckRefused(Command(MI_DeleteZone, session.Area("Right"))), ElementsAre(kOk));
  const size_t from = session.Editor().m_undoList.Elements().size();
  // The zone and the command; its area and group leave unanswered.
  EXPECT_THAT(session.Check(Command(MI_DeleteZone, session.Zone("Right"))), ElementsAre(kOk, kOk));
  EXPECT_THAT(RecordedFor(body->m_ownID, from), ElementsAre(UndoKind::Modify));
  BreakAll();
  EXPECT_THAT(session.Check(Command(MI_DeleteTLO).Ids({session.TLO("Closing")})), ElementsAre(kOk, kOk));
}

TEST_F(Layout, ADeletedZoneIsRecordedBeforeWhatLeavesWithItsArea) {
  const NupaNodePtr zone = FindZone(*session.Editor().m_physPage, session.Zone("Right"));
  const NupaNodePtr area = Node(session.Area("Right"));
  const auto& elements = session.Editor().m_undoList.Elements();
  const size_t from = elements.size();
  EXPECT_THAT(session.Do(Command(MI_DeleteZone, session.Zone("Right"))), Each(kOk));

  std::vector<NupaNodePtr> deleted;
  for (size_t i = from; i < elements.size(); ++i) {
    for (const NupaNodePtr& node : {zone, area}) {
      if (elements[i]->Kind() == UndoKind::Delete && elements[i]->RefersTo(node)) deleted.push_back(node);
    }
  }
  EXPECT_THAT(deleted, ElementsAre(zone, area));
}

// Put back first among the zones, the right column would be read before the title.
TEST_F(Layout, AZoneDeletedAndPutBackIsReadInItsOldPlaceWhenThePageIsFormattedInZoneOrder) {
  PageFormatter& formatter = session.Document().Formatter();
  const auto formatAgain = [&] {
    session.Do(Command(MI_UnloadPage));
    formatter.GetSetting()->SetKeepZoneOrder(true);
    EXPECT_EQ(formatter.FormatPageInPlace(session.InStore().Id()), kOk);
    session.Reload();
    return ReadingOrder();
  };
  const std::vector<std::string> order = formatAgain();
  ASSERT_THAT(order, ElementsAre("Title", "Left", "Second", "Right", "Name", "Closing"));

  EXPECT_THAT(session.Do(Command(MI_DeleteZone, session.Zone("Right"))), Each(kOk));
  session.Undo();
  EXPECT_EQ(formatAgain(), order);
}

TEST_F(Layout, AGroupThatStillHoldsParagraphsOfItsOwnOutlivesItsLastSubgroup) {
  // A group of the body that holds the closing paragraph itself, and the right area's group below it.
  const NupaLogPage& page = *session.Editor().m_logPage;
  const NupaNodePtr closing = session.ParagraphNode("Closing");
  const LS_OBJID closingGroup = page.FindGroupOfNode(*closing->m_Parent).group->m_ownID;
  const LS_OBJID rightGroup = page.FindGroupOfNode(*Node(session.Area("Right"))).group->m_ownID;
  const LS_OBJID mixed = L_LGAddLGroup(page.FindGroupInArticles(L_GT_BODY)->m_ownID);
  L_LGSetType(mixed, L_GT_UNKNOWN);
  L_LGDeleteLParaId(closingGroup, closing->m_ownID);
  L_LGAddLParaId(mixed, closing->m_ownID);
  L_LGSave(rightGroup);
  L_LGInsertThisLGroup(mixed, L_NULL_ID);
  L_LGCloseLGroup(mixed);
  session.Reload();
  ASSERT_THAT(ReadingOrder(), Contains("Closing"));

  // Deleted with its last subgroup, it would leave the paragraph in no group, where no reader finds it.
  EXPECT_THAT(session.Check(Command(MI_DeleteZone, session.Zone("Right"))), Each(kOk));
  EXPECT_THAT(ReadingOrder(), Contains("Closing"));
}

TEST_F(Layout, BrokenPartsTakeTheObjectsPlaceInTheirOrder) {
  EXPECT_THAT(session.Check(Command(MI_BreakTLO).Ids({session.TLO("Left")})), ElementsAre(kOk, kOk, kOk, kOk));
  EXPECT_THAT(session.InStore().ColumnCounts(), ElementsAre(1, 1));
  EXPECT_THAT(session.InStore().Areas(), ElementsAre(Holds("Title"), Holds("Left", "Second"), Holds("Right"),
                                                     testing::_, testing::_, Holds("Closing")));
}

TEST_F(Layout, AFrameIsPutAroundTheSelectionAndCanBeResized) {
  BreakAll();
  const tagRECT box = Union(Node(session.Area("Left"))->Box(), Node(session.Area("Right"))->Box());
  EXPECT_THAT(session.Check(Command(MI_CreatePTLO).Ids({session.Area("Right"), session.Area("Left")})),
              ElementsAre(kOk));
  ASSERT_THAT(session.InStore().Frames(), ElementsAre(Holds("Left", "Second", "Right")));
  EXPECT_EQ(session.InStore().Frames()[0].box, box);

  // Into the empty top of the table's area.
  const tagRECT taller{box.left, box.top, box.right, 6000};
  EXPECT_THAT(session.Check(Command(MI_ResizingPTLO, session.TLO("Left")).Shape({taller})), ElementsAre(kOk));
  EXPECT_EQ(session.InStore().Frames()[0].box, taller);
  EXPECT_EQ(Node(session.Area("Name"))->Box().top, 7000);
}

// Drawn past the page's top edge, the new shape ends there: above it, the area would have a negative shape. Drawn
// wholly above the page, nothing of the shape is left and the resize is refused, also for an object that holds no area
// to cover: taken as drawn, the shape would put the object off the page, in the store as in the model. Past the right
// and the bottom edge, the object takes the shape as drawn, as its content may reach there.
TEST_F(Layout, AnObjectResizedPastThePagesTopEndsThere) {
  BreakAll();
  const LS_OBJID title = session.Area("Title");
  EXPECT_THAT(session.Check(Command(MI_ResizingPTLO, title).Shape({{1400, -300, 2600, 2360}})), ElementsAre(kOk));
  EXPECT_EQ(Node(title)->Box(), (tagRECT{1400, 0, 2600, 2360}));

  const LS_OBJID frame = L_LPGAddExtraLFramed(session.InStore().LogicalPage());
  L_LFRSetShape(frame, NupaShape(tagRECT{1440, 14000, 5000, 15000}).ToStore());
  session.Reload();
  for (const LS_OBJID object : {frame, session.IdsOf(NodeType::RuleLine).at(0)}) {
    EXPECT_THAT(session.CheckRefused(Command(MI_ResizingPTLO, object).Shape({{1440, -600, 10800, -300}})),
                ElementsAre(RECERR::InvalidArgument));
  }
  EXPECT_THAT(session.Check(Command(MI_ResizingPTLO, frame).Shape({{1440, 14000, 12600, 16500}})), ElementsAre(kOk));
  EXPECT_EQ(Node(frame)->Box(), (tagRECT{1440, 14000, 12600, 16500}));
}

// A zone drawn past an edge of the page (12240 x 15840 twips) ends there, as a resized object does: its area and its
// picture stand on the page, in the store as in the model.
TEST(LayoutEdges, AZoneDrawnPastAnEdgeOfThePageEndsThere) {
  const struct {
    const char* edges;
    tagRECT drawn, kept;
  } shapes[] = {
      {"top", {1445, -300, 2525, 1430}, {1445, 0, 2525, 1430}},
      {"right and bottom", {11000, 14500, 12600, 16200}, {11000, 14500, 12240, 15840}},
      {"left", {-300, 14000, 1000, 15000}, {0, 14000, 1000, 15000}},
  };
  for (const auto& [edges, drawn, kept] : shapes) {
    const struct {
      const char* name;
      QMVMessage command;
    } cases[] = {
        {"added rectangle", Command(MI_AddRect).Rect(drawn).Int(L_ZONE_GRAPHIC)},
        {"new graphic zone", Command(MI_CreateNewGraphicZone).Shape({drawn})},
    };
    for (const auto& [name, command] : cases) {
      SCOPED_TRACE(std::string(name) + " past the " + edges);
      EditSession session(MixedPage());
      session.Do(Command(MI_BreakTLO).Ids(session.IdsOf(NodeType::MultiColumn)));
      EXPECT_THAT(session.Check(command), Each(kOk));
      EXPECT_THAT(session.InStore().Pictures(), Contains(Field(&FormattedBlock::box, kept)));
    }
  }
}

// A zone drawn wholly above the page leaves nothing on it: no zone is made, as for a shape without room, and the page
// stays as it was.
TEST(LayoutEdges, AZoneDrawnWhollyAboveThePageIsNotMade) {
  const tagRECT drawn = {1445, -600, 2525, -300};
  for (const QMVMessage& command : {QMVMessage(Command(MI_AddRect).Rect(drawn).Int(L_ZONE_GRAPHIC)),
                                    QMVMessage(Command(MI_CreateNewTextZones).Shape({drawn}))}) {
    SCOPED_TRACE(command.GetId());
    EditSession session(MixedPage());
    EXPECT_THAT(session.CheckRefused(command), Each(kOk));
  }
}

TEST_F(Layout, AreasAreSortedIntoColumnsAndReadColumnByColumn) {
  BreakAll();
  session.Do(Command(MI_ChangeRODOfTLO).Ids({session.Area("Left"), session.Area("Right"), session.Area("Title")}));
  session.Do(Command(MI_CreatePTLO).Ids({session.Area("Right")}));
  EXPECT_THAT(
      session.Check(Command(MI_CreateMTLO).Ids({session.TLO("Right"), session.TLO("Left"), session.TLO("Title")})),
      ElementsAre(kOk));
  EXPECT_THAT(session.InStore().Columns(), ElementsAre(Holds("Title", "Left", "Second"), Holds("Right")));
  EXPECT_THAT(session.InStore().Frames(), IsEmpty());
  EXPECT_THAT(ReadingOrder(), ElementsAre("Title", "Left", "Second", "Right", "Name", "Closing"));
}

TEST_F(Layout, AMultiColumnTakesThePlaceOfTheFirstNamedObjectOrComesFirst) {
  using enum NodeType;
  BreakAll();
  ASSERT_THAT(TopLevelTypes(), ElementsAre(Area, Area, Area, RuleLine, Area, Area, Area));
  const std::vector<NodeType> start = TopLevelTypes();
  EXPECT_THAT(session.Check(Command(MI_CreateMTLO).Ids({session.TLO("Left"), session.TLO("Right")})), ElementsAre(kOk));
  EXPECT_THAT(TopLevelTypes(), ElementsAre(Area, MultiColumn, RuleLine, Area, Area, Area));

  session.Undo();
  ASSERT_EQ(TopLevelTypes(), start);
  // A paragraph is no top-level object.
  const LS_OBJID paragraph = session.ParagraphNode("Closing")->m_ownID;
  EXPECT_THAT(session.Check(Command(MI_CreateMTLO).Ids({paragraph, session.TLO("Left"), session.TLO("Right")})),
              ElementsAre(kOk));
  EXPECT_THAT(TopLevelTypes(), ElementsAre(MultiColumn, Area, RuleLine, Area, Area, Area));

  // A first object that stays on the page has it behind, in the store as in the model.
  session.Undo();
  const LS_OBJID line = session.IdsOf(NodeType::RuleLine).at(0);
  EXPECT_THAT(session.Check(Command(MI_CreateMTLO).Ids({line, session.TLO("Left"), session.TLO("Right")})),
              ElementsAre(kOk));
  EXPECT_THAT(TopLevelTypes(), ElementsAre(Area, RuleLine, MultiColumn, Area, Area, Area));
}

TEST_F(Layout, AMultiColumnRecordsTheAttributesOfEachColumnAndEachMovedArea) {
  BreakAll();
  const size_t from = session.Editor().m_undoList.Elements().size();
  session.Do(Command(MI_CreateMTLO).Ids({session.TLO("Left"), session.TLO("Right")}));
  const ObjIdList columns = session.IdsOf(NodeType::Column);
  ASSERT_EQ(columns.size(), 2u);
  for (const LS_OBJID column : columns) {
    EXPECT_THAT(RecordedFor(column, from), ElementsAre(UndoKind::New, UndoKind::Modify));
  }
  for (const std::string_view text : {"Left", "Right"}) {
    EXPECT_THAT(RecordedFor(session.Area(text), from), ElementsAre(UndoKind::Modify, UndoKind::ModifyTree)) << text;
  }
}

TEST_F(Layout, AFrameTakesOnlyTheNamedObjectsThatTakeRoom) {
  // Named beside an area, an article or a font stays where it is. Moved into the frame, it would fail the command
  // halfway, and then its redo, after which the redo of the next command would report done what it did not do.
  for (const NodeType type : {NodeType::Article, NodeType::Font}) {
    SCOPED_TRACE(static_cast<int>(type));
    const LS_OBJID other = session.IdsOf(type).front();
    const std::string start = session.State();
    EXPECT_THAT(session.Do(Command(MI_CreatePTLO).Ids({session.TLO("Closing"), other})), ElementsAre(kOk));
    const NupaNodePtr frame = Node(session.TLO("Closing"));
    ASSERT_TRUE(frame.Is(NodeType::Frame));
    EXPECT_EQ(frame->m_list.size(), 1u);
    EXPECT_EQ(Node(other)->m_Parent, session.Editor().m_logPage);
    const std::string framed = session.State();
    EXPECT_THAT(session.Do(Command(MI_DeleteTLO).Ids(session.IdsOf(NodeType::RuleLine))), ElementsAre(kOk));
    const std::string done = session.State();

    session.Undo();
    session.Undo();
    EXPECT_EQ(session.State(), start);
    EXPECT_THAT(session.Do(Command(MI_Redo)), ElementsAre(kOk));
    EXPECT_EQ(session.State(), framed);
    EXPECT_THAT(session.Do(Command(MI_Redo)), ElementsAre(kOk));
    EXPECT_EQ(session.State(), done);
    session.Undo();
    session.Undo();
  }
}

TEST_F(Layout, OnlyObjectsThatTakeRoomAreResized) {
  // Beside its articles and fonts, a page may hold styles of its own.
  const LS_OBJID page = session.Editor().m_logPage->m_ownID;
  const LS_OBJID charStyle = L_LPGAddLCharStyle(page);
  const LS_OBJID paraStyle = L_LPGAddLParaStyle(page);
  ASSERT_EQ(L_LCSCloseLCharStyle(charStyle), kOk);
  ASSERT_EQ(L_LPSCloseLParaStyle(paraStyle), kOk);
  session.Reload();

  // The store keeps no shape for any of them: the model's new one would disagree with it.
  int32_t corner = 100;
  for (const NodeType type : {NodeType::Article, NodeType::Font, NodeType::CharStyle, NodeType::ParaStyle}) {
    const ObjIdList ids = session.IdsOf(type);
    ASSERT_FALSE(ids.empty()) << static_cast<int>(type);
    // Apart, so that a shape given to one does not stand in the way of the next.
    const tagRECT box{corner, corner, corner + 100, corner + 100};
    corner += 200;
    EXPECT_THAT(session.CheckRefused(Command(MI_ResizingPTLO, ids.front()).Shape({box})),
                ElementsAre(RECERR::InvalidObject))
        << static_cast<int>(type);
    EXPECT_FALSE(Node(ids.front())->m_shape.IsSet()) << static_cast<int>(type);
  }
}

TEST_F(Layout, TextMovesBetweenBodyHeaderAndFooter) {
  const auto change = [&](const ObjIdList& ids, _LE_GROUPTYPE kind) {
    EXPECT_THAT(session.Check(Command(MI_ChangeAreaType).Ids(ids).Int(kind)), Each(kOk));
  };
  change({session.TLO("Title")}, L_GT_HEADER);
  change({session.TLO("Left")}, L_GT_FOOTER);
  EXPECT_THAT(session.InStore().Groups(L_GT_DOC_HEADER), ElementsAre(Holds("Title")));
  EXPECT_THAT(session.InStore().Groups(L_GT_DOC_FOOTER), ElementsAre(Holds("Left", "Second", "Right")));
  EXPECT_THAT(session.CheckRefused(Command(MI_CreatePTLO).Ids({session.TLO("Title")})),
              ElementsAre(RECERR::InvalidArgument));

  // The title comes first and is there already, which ends the moves: the other stays where it is too.
  change({session.TLO("Title"), session.TLO("Left")}, L_GT_HEADER);
  EXPECT_THAT(session.InStore().Groups(L_GT_DOC_HEADER), ElementsAre(Holds("Title")));
  EXPECT_THAT(session.InStore().Groups(L_GT_DOC_FOOTER), ElementsAre(Holds("Left", "Second", "Right")));

  // From the header to the front of the body, from the footer behind its end.
  change({session.TLO("Title"), session.TLO("Left"), session.TLO("Right")}, L_GT_BODY);
  EXPECT_THAT(ReadingOrder(), ElementsAre("Title", "Name", "Closing", "Left", "Second", "Right"));
}

TEST_F(Layout, APageWithoutReadingOrderGetsABody) {
  L_LARTDeleteLArticle(session.IdsOf(NodeType::Article).at(0));
  session.Reload();
  session.Check(Command(MI_ChangeAreaType).Ids({session.TLO("Title")}).Int(L_GT_BODY));
  EXPECT_EQ(session.InStore().Groups(L_GT_BODY).size(), 1u);
}

TEST_F(Layout, RefusalsChangeNothing) {
  session.Do(Command(MI_BreakTLO).Ids({session.TLO("Title"), session.TLO("Name")}));
  const LS_OBJID title = session.Area("Title");
  const LS_OBJID paragraph = session.ParagraphNode("Title")->m_ownID;
  const LS_OBJID line = session.IdsOf(NodeType::RuleLine).at(0);
  const std::pair<QMVMessage, EditSession::Codes> cases[] = {
      {Command(MI_ChangeRODOfTLO).Ids({paragraph}), {kOk}},
      {Command(MI_ChangeRODInPTLO, paragraph).Ids({paragraph}), {}},
      {Command(MI_ChangeRODInPTLO, title).Ids({}), {RECERR::GeneralError}},
      {Command(MI_DeleteTLO).Ids({paragraph, session.Area("Left")}), {kOk}},
      {Command(MI_BreakTLO).Ids({title, paragraph, line}), {RECERR::InvalidObject, RECERR::InvalidObject, kOk}},
      {Command(MI_CreatePTLO).Ids({paragraph}), {RECERR::NotSupported}},
      {Command(MI_CreatePTLO).Ids({title, session.Area("Closing")}), {RECERR::NotSupported}},
      {Command(MI_CreateMTLO).Ids({title, session.Area("Closing")}), {RECERR::NotSupported}},
      {Command(MI_CreateMTLO).Ids({}), {RECERR::InvalidArgument}},
      {Command(MI_ChangeAreaType).Ids({title}).Int(7), {RECERR::NotSupported}},
      {Command(MI_ResizingPTLO, title).Shape({{1400, 1400, 2000, 2000}}), {RECERR::InvalidArgument}},
      {Command(MI_ResizingPTLO, title).Shape({{1400, 1400, 3000, 3000}}), {RECERR::NotSupported}},
      {Command(MI_RedactTextRegion, paragraph).Int(2).Int(99), {RECERR::InvalidArgument}},
      {Command(MI_RedactTextRegion, paragraph).Int(-1).Int(3), {RECERR::InvalidArgument}},
      {Command(MI_RedactTextRegion, paragraph).Int(2), {}},
      {Command(MI_SaveObject, session.InStore().LogicalPage()), {kOk}},
  };
  for (const auto& [command, codes] : cases) EXPECT_EQ(session.CheckRefused(command), codes) << command.GetId();
}

TEST_F(Layout, AnExtraFrameBecomesOneAgainOnUndo) {
  const LS_OBJID frame = L_LPGAddExtraLFramed(session.InStore().LogicalPage());
  L_LFRSetShape(frame, NupaShape(tagRECT{1440, 14000, 5000, 15000}).ToStore());
  session.Reload();
  EXPECT_THAT(session.Check(Command(MI_CreatePTLO).Ids({frame})), ElementsAre(kOk));
}

TEST_F(Layout, AreasThatAreCutBackKeepTheirWords) {
  const std::string text = session.InStore().Text();
  // Beside the closing line, the picture and the table.
  for (const tagRECT region : {tagRECT{8000, 11000, 11000, 12200}, tagRECT{1000, 7200, 1400, 7600}}) {
    CheckDirect(
        [&](CRTPageFormatter& editor) { CutShapeFromObject(editor, Node(session.TLO("Name")), NupaShape(region)); });
    for (const LS_OBJID area : session.IdsOf(NodeType::Area))
      EXPECT_FALSE(Overlaps(Node(area)->m_shape, NupaShape(region)));
    EXPECT_EQ(session.InStore().Text(), text);
  }
}

TEST_F(Layout, AnAreaCutBackKeepsTheFontOfItsText) {
  // Beside the title line, inside its area: the title is formatted anew, and its font must reach the store again.
  ASSERT_EQ(session.InStore().RunWith("Title").font, "Arial");
  const NupaLogPage& page = *session.Editor().m_logPage;
  const size_t fonts = CollectNodesOfType(page, NodeType::Font).size();
  const NupaShape region(tagRECT{2450, 1300, 2600, 2400});
  CheckDirect([&](CRTPageFormatter& editor) { CutAreaForRegion(editor, Node(session.Area("Title")), region); });
  EXPECT_EQ(session.InStore().RunWith("Title").font, "Arial");
  // The very font that it had: the page gets no second one of its face.
  EXPECT_EQ(CollectNodesOfType(page, NodeType::Font).size(), fonts);
  for (const NupaNodePtr& font : CollectNodesOfType(page, NodeType::Font)) EXPECT_EQ(font->m_Parent, &page);
}

TEST_F(Layout, AnAreaCutBackToNothingEndsWithItsGroupEmptied) {
  // Every letter of the closing line lies in the region: its paragraph goes, and nothing comes in its place. The area
  // is left with no room, beside a zone that still has some.
  session.tolerated = {"Area doesn't contains zone", "Empty shape"};
  const NupaNodePtr group =
      session.Editor().m_logPage->FindGroupOfNode(*session.ParagraphNode("Closing")->m_Parent).group;
  ASSERT_TRUE(group);
  const NupaShape region(tagRECT{1400, 12000, 4500, 12250});
  std::vector<LS_OBJID> reported;
  CheckDirect([&](CRTPageFormatter& editor) {
    session.received.clear();
    CutAreaForRegion(editor, Node(session.Area("Closing")), region);
    for (const QMVMessage& message : session.received) {
      if (message.GetId() == MI_ModifyObject) reported.push_back(message.GetObjId());
    }
  });
  EXPECT_THAT(session.InStore().FirstWords(), Not(Contains("Closing")));
  // The store forgets the deleted paragraph as a member by itself: nothing is left to write for the group or the page.
  EXPECT_THAT(group.As<NupaLGroup>()->m_groupLikeList, IsEmpty());
  EXPECT_THAT(reported, Not(Contains(group->m_ownID)));
  EXPECT_THAT(reported, Not(Contains(session.Editor().m_physPage->m_ownID)));
}

TEST_F(Layout, ACutTableAreaRecordsItsCellsOnlyThroughTheirParagraphs) {
  // The cells keep no text range of their own: their paragraphs go and come with undo elements of their own.
  const size_t from = session.Editor().m_undoList.Elements().size();
  CheckDirect([&](CRTPageFormatter& editor) {
    CutShapeFromObject(editor, Node(session.TLO("Name")), NupaShape(tagRECT{1000, 7200, 1400, 7600}));
  });
  const ObjIdList cells = session.IdsOf(NodeType::Cell);
  ASSERT_EQ(cells.size(), 4u);
  for (const LS_OBJID cell : cells) EXPECT_THAT(RecordedFor(cell, from), IsEmpty());
}

TEST_F(Layout, AnAreaCutBackKeepsTheSubgroupsOfItsGroup) {
  // As a document pass may leave it: the closing paragraph in a group of its own inside the area's group, together
  // with the title, which has no other group.
  const NupaNodePtr paragraph = session.ParagraphNode("Closing");
  const NupaNodePtr title = session.ParagraphNode("Title");
  const NupaLogPage& page = *session.Editor().m_logPage;
  const LS_OBJID areaGroup = page.FindGroupOfNode(*paragraph->m_Parent).group->m_ownID;
  L_LGDeleteLGroup(page.FindGroupOfNode(*title->m_Parent).group->m_ownID);
  const LS_OBJID subgroup = L_LGAddLGroup(areaGroup);
  L_LGSetType(subgroup, L_GT_UNKNOWN);
  L_LGDeleteLParaId(areaGroup, paragraph->m_ownID);
  L_LGAddLParaId(subgroup, title->m_ownID);
  L_LGAddLParaId(subgroup, paragraph->m_ownID);
  L_LGCloseLGroup(subgroup);
  session.Reload();
  const std::string text = session.InStore().Text();

  // The subgroup stays a member, where the store lists it, and keeps the title in the reading order.
  const NupaShape region(tagRECT{8000, 11000, 11000, 12200});
  CheckDirect([&](CRTPageFormatter& editor) { CutAreaForRegion(editor, Node(session.Area("Closing")), region); });
  EXPECT_EQ(session.InStore().Text(), text);
  const Ref<NupaLGroup> group =
      session.Editor().m_logPage->FindGroupOfNode(*session.ParagraphNode("Closing")->m_Parent).group;
  ASSERT_TRUE(group);
  EXPECT_EQ(group->m_ownID, areaGroup);
  EXPECT_EQ(NodesOf<NupaLGroup>(group->m_groupLikeList).size(), 1u);
}

TEST_F(Layout, AFramesBackgroundIsSetAndAnsweredWithTheCodeOfAnUnsuitableObject) {
  BreakAll();
  session.Do(Command(MI_CreatePTLO).Ids({session.Area("Closing")}));
  const LS_OBJID frame = session.TLO("Closing");
  CRTPageFormatter& editor = session.Editor();
  const auto answer = [&](const std::function<void()>& set) {
    editor.m_result = QMVMessage(MT_Notification, MI_EndCommand);
    const NodeOwner::Scope scope(directNodes);
    set();
    return *editor.m_result.m_attrs.Find<QMVErrorCodeMsgAttr>(0);
  };
  EXPECT_EQ(answer([&] { SetTLOBackgroundColor(editor, frame, 0x00ff00); }), RECERR::InvalidObject);
  EXPECT_EQ(Node(frame).As<NupaLFramed>()->m_backgroundColor, 0x00ff00u);
  const _LS_BORDER borders = Node(frame).As<NupaLFramed>()->m_border;
  EXPECT_EQ(answer([&] { SetTLOBorders(editor, frame, borders); }), kOk);
}

TEST_F(Layout, AnObjectMovesWithItsContentAndTakesNewAttributes) {
  BreakAll();
  session.Do(Command(MI_CreatePTLO).Ids({session.Area("Closing")}));
  const tagRECT box = session.ParagraphNode("Closing")->Box();
  const LS_OBJID frame = session.TLO("Closing");
  const LS_OBJID line = session.IdsOf(NodeType::RuleLine).at(0);
  const _LS_LINEATTR pen = [&] {
    _LS_LINEATTR thick = Node(line).As<NupaLRuleLine>()->m_lineAttr;
    thick.width = 60;
    return thick;
  }();

  CheckDirect([&](CRTPageFormatter& editor) { SetTLOBackgroundColor(editor, frame, 0x00ff00); });
  CheckDirect([&](CRTPageFormatter& editor) { SetTLOBorders(editor, frame, {pen, pen, pen, pen}); });
  CheckDirect([&](CRTPageFormatter& editor) { SetTLOLineAttr(editor, line, pen); });
  session.tolerated = {"Area doesn't contains zone"};  // zones stay with the image
  CheckDirect([&](CRTPageFormatter& editor) { MoveTLO(editor, frame, 10, 1000); });
  EXPECT_EQ(session.ParagraphNode("Closing")->Box(), Translated(box, 10, 1000));
}

TEST(LayoutFrames, AFrameTakesInWhatGrowsInIt) {
  struct Edit {
    const char* framed;
    std::function<QMVMessage(const EditSession&)> command;
  };
  const Edit edits[] = {
      // The picture of the framed lower part gets a tail below the frame's bottom.
      {"Closing",
       [](const EditSession&) {
         return Command(MI_AddRect).Rect({3733, 10238, 4390, 13024}).Int(L_ZONE_GRAPHIC);
       }},
      // The framed title and the columns become one area, in the frame.
      {"Title",
       [](const EditSession& page) {
         return Command(MI_CreateTextArea).Ids({page.TLO("Title"), page.TLO("Left")});
       }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.framed);
    EditSession session(MixedPage());  // its check finds nothing that sticks out of its container
    session.Do(Command(MI_CreatePTLO).Ids({session.TLO(edit.framed)}));
    EXPECT_THAT(session.Check(edit.command(session)), Each(kOk));
    const Ref<NupaLFramed> frame = session.ParagraphNode(edit.framed)->FindAncestor<NupaLFramed>();
    ASSERT_TRUE(frame);
    for (const NupaNodePtr& area : CollectNodesOfType(*frame, NodeType::Area)) {
      EXPECT_TRUE(Contains(frame->Box(), area->Box()));
    }
  }
}

// A bordered box stands off its text; a picture that grows inside it moves none of its edges.
TEST(LayoutFrames, AFrameKeepsItsEdgesWhereItsContentStaysInside) {
  EditSession session(MixedPage());
  session.Do(Command(MI_CreatePTLO).Ids({session.TLO("Closing")}));
  const LS_OBJID frame = session.ParagraphNode("Closing")->FindAncestor<NupaLFramed>()->m_ownID;
  const tagRECT box = Inflated(FindNodeById(frame, *session.Editor().m_logPage)->Box(), 100, 100);
  L_LFRSetShape(frame, NupaShape(box).ToStore());
  session.Reload();
  LS_OBJID picture = L_NULL_ID;
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(*session.Editor().m_physPage)) {
    if (IsPictureZone(zone->m_zoneType)) picture = zone->m_ownID;
  }
  EXPECT_THAT(session.Check(Command(MI_ChangeZoneShape, picture).Shape({{1440, 9000, 5000, 11500}})), Each(kOk));
  EXPECT_EQ(FindNodeById(frame, *session.Editor().m_logPage)->Box(), box);
}

TEST_F(Layout, AFrameWithNothingInItKeepsItsBoxUnderAnEdit) {
  const tagRECT box{1440, 14000, 5000, 15000};
  const LS_OBJID frame = L_LPGAddExtraLFramed(session.InStore().LogicalPage());
  L_LFRSetShape(frame, NupaShape(box).ToStore());
  session.Reload();
  EXPECT_THAT(session.Check(Command(MI_CreateNewGraphicZone).Shape({{1440, 14200, 3000, 14800}})), Each(kOk));
  EXPECT_EQ(Node(frame)->Box(), box);
}

// What the user deleted is no text that a run on the page could lose.
TEST_F(Layout, APageWhoseObjectsWereAllDeletedFormatsAgainAsAnEmptyPage) {
  const ObjIdList all{session.TLO("Title"), session.TLO("Left"), session.TLO("Name"), session.TLO("Closing")};
  EXPECT_THAT(session.Do(Command(MI_DeleteTLO).Ids(all)), Each(kOk));
  ASSERT_EQ(session.InStore().Text(), "");

  EXPECT_EQ(session.Document().Formatter().FormatPageInPlace(session.InStore().Id()), kOk);
  EXPECT_EQ(session.InStore().Text(), "");
}

}  // namespace
