#include <gmock/gmock.h>

#include <functional>

#include "EditSession.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dorvu/Store.h"
#include "editing/CZoneAreaSet.h"
#include "editing/Deletion.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "editing/undo/CUndoList.h"
#include "editing/zones/ReplaceZones.h"

namespace {

using testing::Each;
using testing::ElementsAre;

constexpr RECERR kOk = RECERR::Ok;

class ZoneReplacement : public testing::Test {
 protected:
  CRTPageFormatter& Editor() const { return session.Editor(); }
  Ref<NupaPZone> OldZone(std::string_view text) const { return FindZone(*Editor().m_physPage, session.Zone(text)); }
  Ref<NupaLGroup> GroupOf(const NupaNodePtr& area) const {
    return AreaGroupOf(*Editor().m_logPage, *area.As<NupaLArea>());
  }
  size_t RecordedSoFar() const { return Editor().m_undoList.Elements().size(); }

  // Where the undo list holds the first element of the kind for the node, from the element at `from` on.
  size_t Recorded(UndoKind kind, const NupaNodePtr& node, size_t from) const {
    const auto& elements = Editor().m_undoList.Elements();
    for (size_t i = from; i < elements.size(); ++i) {
      if (elements[i]->Kind() == kind && elements[i]->RefersTo(node)) return i;
    }
    ADD_FAILURE() << "nothing recorded";
    return elements.size();
  }

  // A graphic zone with its picture area, as an edit makes them.
  static Ref<NupaPZone> NewZone(const tagRECT& box) {
    const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
    zone->m_zoneType = L_ZONE_GRAPHIC;
    zone->m_shape = NupaShape(box);
    const Ref<NupaLArea> area = MakeNode<NupaLArea>();
    area->SetAttachedZone(zone);
    area->m_shape = zone->m_shape;
    zone->m_pArea = area;
    return zone;
  }

  // As one message that makes the zones it needs: undo and redo must restore. Gives the codes that it added.
  EditSession::Codes Run(const std::function<void(CRTPageFormatter&)>& edit) {
    CRTPageFormatter& editor = Editor();
    const std::string start = session.State();
    editor.m_result = QMVMessage(MT_Notification, MI_EndCommand);
    {
      const NodeOwner::Scope scope(nodes);
      editor.m_undoList.OpenLevel();
      edit(editor);
      editor.m_undoList.CloseLevel();
      SettlePage(*editor.m_pageRoot);
    }
    EditSession::Codes codes;
    while (const RECERR* code = editor.m_result.m_attrs.Find<QMVErrorCodeMsgAttr>(codes.size())) codes.push_back(*code);
    session.Do(Command(MI_LoadPage));  // which compares the store with the model
    const std::string result = session.State();
    session.Undo();
    EXPECT_EQ(session.State(), start) << "after undo";
    session.Redo();
    EXPECT_EQ(session.State(), result) << "after redo";
    return codes;
  }

  NodeOwner nodes;
  EditSession session{MixedPage()};
};

TEST_F(ZoneReplacement, AnOldZoneListedTwiceIsCarriedOutOnce) {
  session.tolerated = {"Dosn't contains - LPicture"};  // the new picture area is left for a later pass to fill
  const EditSession::Codes codes = Run([&](CRTPageFormatter& editor) {
    const Ref<NupaPZone> right = OldZone("Right");
    ReplaceZones(editor, {right, right, OldZone("Title")}, {NewZone(right->Box())});
  });
  // The right area and its group leave; the title's zone goes with its area and group.
  EXPECT_THAT(codes, ElementsAre(kOk, kOk, kOk, kOk, kOk));
}

TEST_F(ZoneReplacement, TheNewAreaIsRecordedBeforeTheOldZonesTableMakesWay) {
  const Ref<NupaPZone> zone = OldZone("Name");
  const NupaNodePtr oldTable = FindChildOfType(*zone, NodeType::PTable);
  tagRECT box = zone->Box();
  box.bottom += 20;  // little enough for the old letters to do
  const size_t from = RecordedSoFar();
  EXPECT_THAT(session.Do(Command(MI_ChangeZoneShape, zone->m_ownID).Shape({box})), Each(kOk));

  ASSERT_EQ(OldZone("Name"), zone);
  const NupaNodePtr newArea = zone->m_pArea;
  const NupaNodePtr newTable = FindChildOfType(*zone, NodeType::PTable);
  ASSERT_TRUE(newTable);
  ASSERT_NE(newTable, oldTable);
  const size_t area = Recorded(UndoKind::New, newArea, from);
  const size_t tableGoes = Recorded(UndoKind::Delete, oldTable, from);
  const size_t tableComes = Recorded(UndoKind::New, newTable, from);
  const size_t group = Recorded(UndoKind::New, GroupOf(newArea), from);
  EXPECT_LT(area, tableGoes);
  EXPECT_LT(tableGoes, tableComes);
  EXPECT_LT(tableComes, group);
}

TEST_F(ZoneReplacement, AnAreaWithoutAGroupHasItsSuccessorsGroupReadFirst) {
  const NupaNodePtr area = FindNodeById(session.Area("Right"), *Editor().m_logPage);
  L_LGDeleteLGroup(GroupOf(area)->m_ownID);
  session.Reload();
  const Ref<NupaPZone> zone = OldZone("Right");
  tagRECT box = zone->Box();
  box.bottom += 40;
  // First in the body group's children and in the store, and so among its members too: the store keeps one list for
  // members and subgroups, and that is the reading order.
  EXPECT_THAT(session.Check(Command(MI_ChangeZoneShape, zone->m_ownID).Shape({box})),
              ElementsAre(RECERR::InvalidObject, kOk, kOk));
  const Ref<NupaLGroup> body = Editor().m_logPage->FindGroupInArticles(L_GT_BODY);
  ASSERT_TRUE(body);
  const NupaNodePtr group = GroupOf(OldZone("Right")->m_pArea);
  EXPECT_EQ(body->m_groupLikeList.front(), group);
  EXPECT_EQ(body->m_list.front(), group);
  EXPECT_EQ(session.InStore().FirstWords().front(), "Right");
}

TEST_F(ZoneReplacement, AnAreaWhoseGroupIsGoneIsDeletedWithoutOne) {
  // As an edit leaves it: the area names the group that was made for it, and that group has been deleted since.
  const Ref<NupaPZone> zone = OldZone("Right");
  const Ref<NupaLArea> area = zone->m_pArea;
  const Ref<NupaLGroup> group = GroupOf(area);
  ASSERT_TRUE(group);
  area->m_groupNode = group;
  std::vector<LS_OBJID> deleted;
  const EditSession::Codes codes = Run([&](CRTPageFormatter& editor) {
    DeleteGroup(editor, group, Emptied::Keep);
    session.received.clear();
    DeleteZoneWithUndo(editor, zone, Emptied::Remove, PartCodes::Add);
    for (const QMVMessage& message : session.received) {
      if (message.GetId() == MI_DeleteObject) deleted.push_back(message.GetObjId());
    }
  });
  // The group's own code, then the area's: no group to delete, then the area and the zone.
  EXPECT_THAT(codes, ElementsAre(kOk, RECERR::InvalidObject, kOk, kOk));
  EXPECT_THAT(deleted, Each(testing::Ne(L_NULL_ID)));
}

TEST_F(ZoneReplacement, TheOldZonesTableLeavesTheStoreWithIt) {
  const LS_OBJID id = session.Zone("Name");
  const auto tableInStore = [id] {
    LS_OBJID table;
    L_PZGetPTableId(id, &table);
    return table;
  };
  const Ref<NupaPZone> zone = OldZone("Name");
  tagRECT box = zone->Box();
  box.bottom += 20;
  EXPECT_THAT(session.Check(Command(MI_ChangeZoneShape, id).Shape({box})), Each(kOk));
  ASSERT_EQ(FindZone(*Editor().m_physPage, id), zone);
  EXPECT_EQ(tableInStore(), FindChildOfType(*zone, NodeType::PTable)->m_ownID);
  // A text zone now: nothing in the model names the old table, and no file may keep it.
  EXPECT_THAT(session.Do(Command(MI_ChangeZoneType, id).Int(L_ZONE_TEXT)), Each(kOk));
  ASSERT_EQ(FindZone(*Editor().m_physPage, id), zone);
  EXPECT_FALSE(FindChildOfType(*zone, NodeType::PTable));
  EXPECT_EQ(tableInStore(), L_NULL_ID);
}

TEST_F(ZoneReplacement, TheSuccessorsOfATableAreaHoldOneLogicalTableEach) {
  // Each is read back from the store once written. All of it, the children with the attributes, each new area would
  // hold its logical table twice, where the store has it once.
  // The areas are not formatted yet.
  session.tolerated = {"Dosn't contains - LPara", "Overlapped Text or Table Zones", "Wrong Zone Range"};
  const LS_OBJID id = session.Zone("Name");
  for (const size_t parts : {1u, 2u}) {
    SCOPED_TRACE(parts);
    Run([&](CRTPageFormatter& editor) {
      const Ref<NupaPZone> zone = FindZone(*editor.m_physPage, id);
      ASSERT_TRUE(zone);
      ZoneAreaSets copies;
      for (size_t i = 0; i < parts; ++i) BuildDuplicateZoneAreaSets(copies, {zone}, 0, &editor);
      NodeList successors;
      for (const CZoneAreaSet& copy : copies) successors.push_back(copy.SoleNewZone());
      SplitZone(editor, zone, successors);
      // One successor takes the old zone's place.
      for (const NupaNodePtr& area : parts == 1 ? NodeList{zone->m_pArea} : copies.front().m_newAreas) {
        EXPECT_EQ(CollectNodesOfType(*area, NodeType::Table).size(), 1u);
      }
    });
  }
}

TEST_F(ZoneReplacement, TheGroupsOfASplitAreaStandWhereItsGroupStoodAlsoWhenThatWasFirst) {
  // The title's group is the body group's first member. Put last among the members, the first new group would be read
  // there in the model but first in the store, which keeps members and subgroups in one list.
  session.tolerated = {"Dosn't contains - LPicture"};  // the new picture areas are left for a later pass to fill
  const Ref<NupaLGroup> body = Editor().m_logPage->FindGroupInArticles(L_GT_BODY);
  ASSERT_TRUE(body);
  const Ref<NupaPZone> title = OldZone("Title");
  ASSERT_EQ(body->GetFirstMember(), GroupOf(title->m_pArea));
  tagRECT top = title->Box();
  tagRECT bottom = top;
  top.bottom = bottom.top = (top.top + top.bottom) / 2;
  const NodeOwner::Scope scope(nodes);
  const NodeList parts = {NewZone(top), NewZone(bottom)};
  for (const Ref<NupaPZone>& part : NodesOf<NupaPZone>(parts)) part->m_pImage = title->m_pImage;
  const size_t members = body->m_groupLikeList.size();
  Run([&](CRTPageFormatter& editor) { SplitZone(editor, title, parts); });

  const NodeList groups = {GroupOf(parts.front().As<NupaPZone>()->m_pArea),
                           GroupOf(parts.back().As<NupaPZone>()->m_pArea)};
  ASSERT_EQ(body->m_groupLikeList.size(), members + 1);
  EXPECT_EQ(NodeList(body->m_groupLikeList.begin(), std::next(body->m_groupLikeList.begin(), 2)), groups);
  EXPECT_EQ(NodeList(body->m_list.begin(), std::next(body->m_list.begin(), 2)), groups);
}

TEST_F(ZoneReplacement, ThePartsOfASplitZoneStandInTheStoreInTheOrderOfTheModel) {
  // Made each right behind the old zone's and the old area's objects, the store would hold them in reverse, and a page
  // loaded again would read them so.
  const Ref<NupaPZone> zone = OldZone("Right");
  const NupaNodePtr areaParent = zone->m_pArea->m_Parent;
  ASSERT_TRUE(areaParent.Is(NodeType::Column));
  const NodeOwner::Scope scope(nodes);
  const tagRECT box = zone->Box();
  const int32_t third = (box.bottom - box.top) / 3;
  NodeList parts;
  for (int32_t i = 0; i < 3; ++i) {
    parts.push_back(NewZone({box.left, box.top + i * third, box.right, box.top + (i + 1) * third}));
    parts.back().As<NupaPZone>()->m_pImage = zone->m_pImage;
  }
  Editor().m_undoList.OpenLevel();
  SplitZone(Editor(), zone, parts);
  Editor().m_undoList.CloseLevel();

  const auto idsOf = [](const NodeList& nodes, NodeType type) {
    std::vector<LS_OBJID> ids;
    for (const NupaNodePtr& node : nodes) {
      if (node.Is(type)) ids.push_back(node->m_ownID);
    }
    return ids;
  };
  const auto idsInStore = [](const std::vector<TypedObjId>& children) {
    std::vector<LS_OBJID> ids;
    for (const TypedObjId& child : children) ids.push_back(child.id);
    return ids;
  };
  const std::vector<LS_OBJID> zones = idsOf(Editor().m_physPage->m_list, NodeType::PZone);
  const std::vector<LS_OBJID> areas = idsOf(areaParent->m_list, NodeType::Area);
  ASSERT_EQ(areas.size(), 3u);
  std::vector<LS_OBJID> partAreas;
  for (const Ref<NupaPZone>& part : NodesOf<NupaPZone>(parts)) partAreas.push_back(part->m_pArea->m_ownID);
  EXPECT_EQ(areas, partAreas);
  EXPECT_EQ(idsInStore(StoreChildren(Editor().m_physPage->m_ownID, L_PPGInitPZoneIterator, L_PPGNextPZoneId)), zones);
  EXPECT_EQ(idsInStore(StoreChildren(areaParent->m_ownID, L_LCOLInitLAreaIterator, L_LCOLNextLAreaId)), areas);
}

TEST_F(ZoneReplacement, ASuccessorTakesTheOldAreasPlaceWhereverThatIs) {
  // No store keeps an area directly in a multi-column: the successor cannot be stored there either.
  const Ref<NupaPZone> zone = OldZone("Right");
  const NupaNodePtr area = zone->m_pArea;
  const NupaNodePtr multiColumn = area->m_Parent->m_Parent;
  ASSERT_TRUE(multiColumn.Is(NodeType::MultiColumn));
  AppendChildNode(*multiColumn, area);
  const NodeOwner::Scope scope(nodes);
  EXPECT_EQ(
      [&] {
        try {
          ReplaceZone(Editor(), zone, NewZone(zone->Box()));
        } catch (RECERR code) {
          return code;
        }
        return kOk;
      }(),
      RECERR::InvalidObject);
}

TEST_F(ZoneReplacement, ThePartsOfASplitAreaGoToThePageWhenItsParentCannotKeepThem) {
  // No store keeps an area directly in a multi-column: the new areas of a split go to the end of the logical page.
  const Ref<NupaPZone> zone = OldZone("Right");
  const NupaNodePtr area = zone->m_pArea;
  const NupaNodePtr multiColumn = area->m_Parent->m_Parent;
  ASSERT_TRUE(multiColumn.Is(NodeType::MultiColumn));
  AppendChildNode(*multiColumn, area);
  const NodeOwner::Scope scope(nodes);
  tagRECT top = zone->Box();
  tagRECT bottom = top;
  top.bottom = bottom.top = (top.top + top.bottom) / 2;
  const Ref<NupaPZone> first = NewZone(top);
  const Ref<NupaPZone> second = NewZone(bottom);
  Editor().m_undoList.OpenLevel();
  SplitZone(Editor(), zone, {first, second});
  Editor().m_undoList.CloseLevel();
  const NodeList& objects = Editor().m_logPage->m_list;
  ASSERT_GE(objects.size(), 2u);
  EXPECT_EQ(*std::prev(objects.end(), 2), first->m_pArea);
  EXPECT_EQ(objects.back(), second->m_pArea);
  EXPECT_TRUE(first->m_pArea->IsInStore());
  EXPECT_TRUE(second->m_pArea->IsInStore());
  EXPECT_FALSE(area->m_Parent);
}

TEST_F(ZoneReplacement, AZoneOnAPageWithoutArticleRecordsThePageBeforeTheArticleComes) {
  L_LARTDeleteLArticle(session.IdsOf(NodeType::Article).at(0));
  session.Reload();
  const size_t from = RecordedSoFar();
  EXPECT_THAT(session.Check(Command(MI_CreateNewGraphicZone).Shape({{1440, 13400, 6000, 14400}})), Each(kOk));
  const NupaNodePtr article = FindChildOfType(*Editor().m_logPage, NodeType::Article);
  ASSERT_TRUE(article);
  EXPECT_LT(Recorded(UndoKind::Modify, Editor().m_logPage, from), Recorded(UndoKind::New, article, from));
}

}  // namespace
