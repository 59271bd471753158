/*
 * Saves a layout tree into a page of the store, loads it into a second storage and compares the
 * two. The first tests go through the page header as a whole: attributes, anchors between nodes
 * and a filter that declines child types. The last one adds, moves and deletes single objects in
 * the store and reads the page again after the steps to see their order. Captured log entries show
 * whether a store call failed on the way.
 */
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Files.h"
#include "support/LayoutBuilder.h"
#include "support/LogCapture.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

constexpr tagRECT kUpper{100, 100, 900, 400};
constexpr tagRECT kLower{100, 500, 900, 800};

class LayoutStore : public testing::Test, protected LayoutBuilder {
 protected:
  // Runs before the members and the builder are destroyed, so the page is closed while the log
  // capture still exists.
  ~LayoutStore() override { L_CloseDorvuPage(m_pageId); }

  void Save() { header->SaveToPage(m_pageId); }
  // Reads into a storage of its own, so the comparisons are made against loaded nodes and not
  // against the ones that were saved.
  Ref<NupaLogPage> Load(const NupaLoadFilter& filter = {}) {
    return NupaPageHeader::LoadFromPage(m_pageId, &m_loaded, filter)->m_logPage;
  }

  LogCapture m_log;
  LS_OBJID m_pageId = L_NewDorvuPage();
  NupaStorage m_loaded;
};

TEST_F(LayoutStore, AttributesComeBack) {
  const auto area = Text("a", kUpper);
  const auto physicalLine = CreateChildNode<NupaPRuleLine>(*physPage);
  const auto line = RuleLine("line", {100, 200, 900, 210});
  const auto frame = BorderedFrame({Band({Column({area, line})})});
  Add({frame});
  // The element type is spelled out because the two pointers have different types, from which none
  // could be deduced.
  for (NupaDecoratedNode* node : std::initializer_list<NupaDecoratedNode*>{area.get(), frame.get()}) {
    node->m_border.left = {L_LINE_DASH, 20, 0x112233};
    node->m_backgroundColor = 0x445566;
    node->m_shadow = {8, 30};
    node->m_pattern = {3, 0x778899};
    node->m_roundCorner = {5, 40};
    node->m_distfromtext = {1, 2, 3, 4};
  }
  // LAT_Synthetic is not kept in the store: the loaded area has the other two bits. The same holds
  // for LFT_Caption on the frame.
  area->m_areaType = LAT_OnImage | LAT_PictureLike | LAT_Synthetic;
  area->m_OShape = frame->m_origShape = NupaShape(kLower);
  frame->m_frameTypeFlags = LFT_FormZone | LFT_Caption;
  line->m_statusBits = 0x21;
  // The null entry is skipped on saving, so one physical line comes back from a list of two.
  line->m_physRuleLines = {nullptr, physicalLine};
  // Moves the left end from 100 to 50. With the axis at y = (200 + 210) / 2 = 205, the loaded line
  // starts at (50, 205).
  line->ExtendLeft(50);
  Save();

  const auto page = Load();
  ASSERT_EQ(OutlineOf(NodesOf<NupaLFramed>(page->m_list)), "Frame(Band(Column(LArea LRuleLine)))");
  const auto looks = [](const NupaDecoratedNode& node) {
    return std::tuple(node.m_shape, node.GetShapeByKind(ShapeKind::Original), node.m_border, node.m_backgroundColor,
                      node.m_shadow, node.m_pattern, node.m_roundCorner, node.m_distfromtext, node.m_txtDirection);
  };
  const auto loadedArea = FindFirstNode<NupaLArea>(*page);
  const auto loadedLine = FindFirstNode<NupaLRuleLine>(*page);
  EXPECT_EQ(looks(*loadedArea), looks(*area));
  EXPECT_EQ(looks(*FindFirstNode<NupaLFramed>(*page)), looks(*frame));
  EXPECT_EQ(FindFirstNode<NupaLFramed>(*page)->m_frameTypeFlags, LFT_FormZone);
  EXPECT_EQ(loadedArea->m_areaType, LAT_OnImage | LAT_PictureLike);
  EXPECT_EQ(loadedArea->m_pZone->m_ownID, area->m_pZone->m_ownID);
  EXPECT_EQ(loadedLine->m_statusBits, 0x21u);
  EXPECT_EQ(loadedLine->m_startPosition, (tagPOINT{50, 205}));
  ASSERT_EQ(loadedLine->m_physRuleLines.size(), 1u);
  EXPECT_EQ(loadedLine->m_physRuleLines.front()->m_ownID, physicalLine->m_ownID);
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(LayoutStore, AnchorsMayPointForwardAndFollowTheirNodeIntoANewPage) {
  const auto target = Text("target", kLower);
  // The target is added after these nodes, so on loading they refer to a node that has not been
  // read yet.
  const NodeList anchored{Text("a", kUpper), Frame(kUpper, {}), RuleLine("line", kUpper)};
  for (const NupaNodePtr& node : anchored) {
    node->m_anchor = target;
    node->m_anchorType = L_FLOW_AROUND;
  }
  Add(anchored);
  Add({target});
  Save();
  // A second save into the same page must not leave a second copy of the tree: the three anchored
  // nodes and the target still make four.
  Save();

  const auto page = Load();
  NodeList loaded = CollectContent(*page, {NodeType::Area, NodeType::Frame, NodeType::RuleLine});
  ASSERT_EQ(loaded.size(), 4u);
  const NupaNodePtr loadedTarget = loaded.back();
  loaded.pop_back();
  for (const NupaNodePtr& node : loaded) {
    EXPECT_EQ(node->m_anchor, loadedTarget) << node->GetClassName();
    EXPECT_EQ(node->m_anchorType, L_FLOW_AROUND);
  }
}

TEST_F(LayoutStore, AFilterLeavesTheDeclinedChildrenOfAnAreaListed) {
  Add({Picture("picture", kUpper)});
  Save();
  const auto area = FindFirstNode<NupaLArea>(*Load([](L_OBJTYPE, L_OBJTYPE child) { return child != L_OT_LPICTURE; }));
  EXPECT_THAT(area->m_list, IsEmpty());
  // The declined picture is not lost: its id stays listed on the area, and a later load without a
  // filter turns it into a node and clears the list.
  ASSERT_EQ(area->m_childIds.size(), 1u);

  area->LoadChildren({});
  EXPECT_TRUE(area->m_list.front().Is(NodeType::Picture));
  EXPECT_THAT(area->m_childIds, IsEmpty());
}

TEST_F(LayoutStore, SingleObjectsAreAddedMovedAndDeleted) {
  const auto frame = Frame(kUpper, {});
  Add({frame});
  Save();
  const auto band = Band({});
  const auto column = Column({});
  const auto area = Text("a", kUpper);
  const auto line = RuleLine("line", kLower);

  // A parent has to be in the store before a child can be added to it, so the order runs from the
  // saved frame down to the column.
  band->AddToStore(frame);
  column->InsertInStore(band, nullptr);
  area->AddToStore(column);
  // A null predecessor puts the line at the front, before the area that was added earlier.
  line->InsertInStore(column, nullptr);
  // Written again once placed, a line keeps its one store object.
  line->WriteTree(column->m_ownID, NodeType::Column);
  EXPECT_EQ(OutlineOf(NodesOf<NupaLFramed>(Load()->m_list)), "Frame(Band(Column(LRuleLine LArea)))");

  // Moves the area out of the column and behind the band, which leaves the column empty once the
  // line is deleted too.
  EXPECT_EQ(area->SaveAndInsertThis(frame, band), RECERR::Ok);
  EXPECT_EQ(line->DeleteInStore(), RECERR::Ok);
  EXPECT_EQ(OutlineOf(NodesOf<NupaLFramed>(Load()->m_list)), "Frame(Band(Column()) LArea)");
  EXPECT_THAT(m_log.errors, IsEmpty());

  EXPECT_THROW(area->AddToStore(band), RECERR);
  // The line was deleted above, so the second attempt fails and is logged. The refused addition
  // before it throws without a log entry, which is why exactly one error is expected.
  EXPECT_TRUE(Failed(line->DeleteInStore()));
  EXPECT_THAT(m_log.errors, ElementsAre(EndsWith("L_LRLDeleteLRuleLine(m_ownID)")));
}

}  // namespace
