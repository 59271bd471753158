#include "ReadOrder/order/CreateArticleView.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "ReadOrder/order/AttachObjectsToMultiColumns.h"
#include "ReadOrder/shared/AreaLikeTypes.h"

namespace {

constexpr int32_t kMemberLevel = 1;  // of every group below the body, however deep

// The body of the page. Each object gets its vertical position as `m_charNumber`.
NodeList CollectPageObjects(const NupaLogPage& page) {
  NodeList objects;
  for (const NupaNodePtr& child : page.m_list) {
    const bool isSection = child.Is(NodeType::MultiColumn);
    const bool isBodyText = (isSection || child.Is(NodeType::Area)) && !(child->m_sign & SGN_HeaderORFooter);
    if (!isBodyText && !child.Is(NodeType::Frame)) continue;
    objects.push_back(child);
    if (const NupaNodePtr start = isSection ? FindChildOfType(*child, NodeType::Column) : child) {
      child->m_charNumber = start->Box().top;
    }
  }
  return objects;
}

// A picture or table that serves as an anchor hangs on nothing itself, and text cannot flow around an object at a drop
// capital.
void AdjustAnchor(_LE_FLOWTYPE& flowType, NupaNodePtr anchor) {
  const Ref<NupaLArea> area = (anchor.Is(NodeType::Para) ? anchor->m_Parent : anchor).As<NupaLArea>();
  if (!area) return;
  if (!area->IsText()) {
    area->m_anchorType = L_FLOW_NONE;
    area->m_anchorId = L_NULL_ID;
    area->m_anchor.reset();
  }
  if (flowType == L_FLOW_AROUND && StartsWithDropCap(*area)) flowType = L_FLOW_THROUGH;
}

void AdjustPageObjectAnchors(const NupaLogPage& page) {
  for (const NupaNodePtr& child : page.m_list) {
    if (kAreaLikeTypes.Contains(child->GetType())) AdjustAnchor(child->m_anchorType, child->m_anchor);
  }
}

std::vector<Ref<NupaLArea>> AreasOf(const NodeList& objects) {
  NodeList areas;
  for (const NupaNodePtr& object : objects) CollectNodesOfType(*object, NodeType::Area, areas);
  return NodesOf<NupaLArea>(areas);
}

// Only when the zones of the areas are exactly those of the page.
void OrderZones(const NupaLogPage& page, std::initializer_list<const NodeList*> readingOrder) {
  const NupaNodePtr header = page.FindAncestorOfType(NodeType::PageHeader);
  const NupaNodePtr physPage = header ? FindChildOfType(*header, NodeType::PhysPage) : nullptr;
  if (!physPage) return;

  NodeList zones;
  NodeSet zonesRead;
  for (const NodeList* objects : readingOrder) {
    for (const Ref<NupaLArea>& area : AreasOf(*objects)) {
      if (area->m_pZone && zonesRead.insert(area->m_pZone).second) zones.push_back(area->m_pZone);
    }
  }
  const std::vector<Ref<NupaPZone>> pageZones = NodesOf<NupaPZone>(physPage->m_list);
  if (zonesRead == NodeSet(pageZones.begin(), pageZones.end())) MoveNodesToParent(zones, *physPage);
}

Ref<NupaLGroup> AddGroup(NupaLGroup& parentGroup, _LE_GROUPTYPE type) {
  const Ref<NupaLGroup> newGroup = CreateChildNode<NupaLGroup>(parentGroup);
  newGroup->m_groupType = type;
  newGroup->m_level = kMemberLevel;
  parentGroup.AppendMember(newGroup);
  return newGroup;
}

void AddAreaGroup(NupaLArea& area, NupaLGroup& parentGroup) {
  area.m_prevArea.reset();
  area.m_nextArea.reset();
  AddGroup(parentGroup, L_GT_AREA)->m_groupLikeList = area.m_list;
}

void AddHeaderFooterGroup(NupaLGroup& parentGroup, NupaLArea& area, bool isHeader) {
  AddAreaGroup(area, *AddGroup(parentGroup, isHeader ? L_GT_PAGE_HEADER : L_GT_PAGE_FOOTER));
}

// One group for each area of the running headers or footers.
void AddHeaderFooterGroups(NupaLGroup& bodyGroup, const NodeList& objects, bool isHeader) {
  for (const Ref<NupaLArea>& area : AreasOf(objects)) AddHeaderFooterGroup(bodyGroup, *area, isHeader);
}

// A frame gathers the groups of all its areas. Of a multi-column only the areas that stand in its columns are read:
// anything else there gets no group.
void AddBodyGroups(NupaLGroup& bodyGroup, const NupaNodePtr& object) {
  if (const Ref<NupaLArea> area = object.As<NupaLArea>()) {
    AddAreaGroup(*area, bodyGroup);
  } else if (object.Is(NodeType::Frame)) {
    const Ref<NupaLGroup> frameGroup = AddGroup(bodyGroup, L_GT_FRAME);
    for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(*object)) AddAreaGroup(*area, *frameGroup);
  } else if (object.Is(NodeType::MultiColumn)) {
    for (const NupaNodePtr& column : object->m_list) {
      if (!column.Is(NodeType::Column)) continue;
      for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(column->m_list)) AddAreaGroup(*area, bodyGroup);
    }
  }
}

}  // namespace

void CreateArticleView(NupaLogPage& page, NodeList& headerList, NodeList& footerList,
                       const StoredReadingPlace& storedPlace) {
  const NodeList objects = CollectPageObjects(page);
  try {
    AttachObjectsToMultiColumns(page);
  } catch (...) {
    // The page can be read without these anchors.
  }
  AdjustPageObjectAnchors(page);

  SortNodesByKey(headerList, NodeKey::Left);
  SortNodesByKey(footerList, NodeKey::Left);
  OrderZones(page, {&headerList, &objects, &footerList});

  const Ref<NupaLGroup> bodyGroup = CreateChildNode<NupaLGroup>(*CreateChildNode<NupaLArticle>(page));
  bodyGroup->m_groupType = L_GT_BODY;
  AddHeaderFooterGroups(*bodyGroup, headerList, true);
  for (const NupaNodePtr& object : objects) AddBodyGroups(*bodyGroup, object);
  AddHeaderFooterGroups(*bodyGroup, footerList, false);
  if (storedPlace) KeepStoredReadingOrder(*bodyGroup, storedPlace);

  headerList.clear();
  footerList.clear();
}
