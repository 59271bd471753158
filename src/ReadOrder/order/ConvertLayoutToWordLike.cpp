/*
 * Walks through the page's children and replaces containers by what they hold. Header and footer
 * multi-columns are lifted into single objects, other multi-columns and frames with page text go
 * through their own ConvertToWordLike, and bare columns are unwrapped. Each conversion reports
 * whether its result is final or has to be looked at again, because dissolving one container can
 * bring up another. The walk relies on list positions taken before the conversion, since the node
 * may be gone afterwards.
 */
#include "ReadOrder/order/ConvertLayoutToWordLike.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/order/ConvertSingleColumnFrames.h"
#include "ReadOrder/order/WordLikeTolerance.h"
#include "ReadOrder/shared/AreaLikeTypes.h"

namespace {

// Where the walk over the page goes on after a node.
enum class Resume {
  AtOldSuccessor,  // what took the node's place is final
  AtOldPlace,      // with whatever stands there now, unless that is still the node
};

void LiftHeaderOrFooter(const Ref<NupaLMultiColumn>& multiColumn, NupaLogPage& page, NodeList& list) {
  const NodeList content = CollectContent(*multiColumn, kAreaLikeTypes);
  for (const Ref<NupaLFramed>& frame : NodesOf<NupaLFramed>(content)) frame->FlattenNestedFrames();

  // Found before anything moves. Text areas go in ahead of this entry, which keeps their order,
  // and the entry itself is erased last. A list without the multi-column is left alone.
  const NodePosition entry = std::find(list.begin(), list.end(), multiColumn);
  for (const NupaNodePtr& node : content) {
    RemoveFromParent(node);
    InsertChildNodeBeforeSibling(page, multiColumn, node);
    node->m_anchorType = L_FLOW_THROUGH;
    if (!IsTextArea(node)) {
      // Only text stays marked as header or footer.
      node->m_sign &= ~SGN_HeaderORFooter;
    } else if (entry != list.end()) {
      list.insert(entry, node);
    }
  }
  if (entry != list.end()) list.erase(entry);
  DiscardNode(multiColumn);
}

void ConvertMultiColumn(const Ref<NupaLMultiColumn>& multiColumn, NupaLogPage& page) {
  if (multiColumn->m_columns.size() == 1) {
    const Ref<NupaLColumn> column = multiColumn->m_columns.front();
    if (AlmostCoincide(Width(column->Box()), Width(multiColumn->Box()))) {
      ConvertSingleColumnFrames(*multiColumn, *column, page);
    }
  }

  // ConvertSingleColumnFrames may have moved out all the content, and then there is nothing to
  // convert.
  if (!multiColumn->m_list.empty()) {
    for (const Ref<NupaLFramed>& frame : NodesOf<NupaLFramed>(multiColumn->m_frames)) {
      // Should such a frame come up as a child of the page, HoldsPageText turns it down because of
      // this flag, and it stays a frame.
      frame->m_frameTypeFlags |= LFT_HaveToBeFrame;
    }
    NodePosition position = FindNodeInParent(*multiColumn);
    multiColumn->ConvertToWordLike(page, position);
  }
  if (multiColumn->m_list.empty()) DiscardNode(multiColumn);
}

bool SpansPage(const NupaLFramed& frame, const NupaLogPage& page) {
  return AlmostCoincide(frame.Box().left, page.m_Margin.left) &&
         AlmostCoincide(frame.Box().right, page.m_PageSize.width - page.m_Margin.right);
}

bool HoldsPageText(const NupaLFramed& frame, const NupaLogPage& page) {
  // An extra frame is the emptied decoration that ConvertSingleColumnFrames leaves, so it has no
  // text to give.
  return !frame.m_multiColumns.empty() && !frame.m_extraFrame &&
         !frame.HasFlag(LFT_PreDocFrame | LFT_FormZone | LFT_HaveToBeFrame) &&
         (frame.HasFlag(LFT_MainFrame) || SpansPage(frame, page));
}

Ref<NupaLArea> OnlyAreaOf(const NupaLFramed& frame) {
  const NodeList content = CollectContent(frame, kAreaLikeTypes);
  return content.size() == 1 ? content.front().As<NupaLArea>() : nullptr;
}

Resume ConvertFrame(const Ref<NupaLFramed>& frame, NupaLogPage& page, NodePosition position) {
  if (frame->HasFlag(LFT_FormZone)) return Resume::AtOldSuccessor;

  if (const Ref<NupaLArea> area = OnlyAreaOf(*frame); area && !frame->HasFlag(LFT_PreDocFrame)) {
    // The area takes over the looks of the frame, which is discarded below.
    area->m_backgroundColor = frame->m_backgroundColor;
    area->m_border = frame->m_border;
    InsertChildNodeBefore(page, position, area);
    DiscardNode(frame);
    return Resume::AtOldSuccessor;
  }

  if (HoldsPageText(*frame, page)) {
    frame->ConvertToWordLike(page, position);
  } else {
    frame->FlattenNestedFrames();
  }
  return Resume::AtOldPlace;
}

Resume ConvertPageChild(NupaLogPage& page, NodePosition position, NodeList& headers, NodeList& footers) {
  const NupaNodePtr node = *position;
  if (const Ref<NupaLFramed> frame = node.As<NupaLFramed>()) return ConvertFrame(frame, page, position);

  if (const Ref<NupaLMultiColumn> multiColumn = node.As<NupaLMultiColumn>()) {
    if (node->m_sign & SGN_HeaderORFooter) {
      LiftHeaderOrFooter(multiColumn, page, ContainsNode(headers, node) ? headers : footers);
      return Resume::AtOldSuccessor;
    }
    ConvertMultiColumn(multiColumn, page);
  } else if (node.Is<NupaLColumn>()) {
    // The content goes in behind the column, so once the column is gone the walk resumes at the
    // first of these nodes.
    InsertChildNodesAfter(page, position, node->m_list);
    DiscardNode(node);
  }
  return Resume::AtOldPlace;
}

}  // namespace

void ConvertLayoutToWordLike(NupaLogPage& page, NodeList& headers, NodeList& footers) {
  NodeList& children = page.m_list;
  for (NodePosition cursor = children.begin(); cursor != children.end();) {
    const NupaNodePtr node = *cursor;
    // Both neighbours are noted first, because the conversion may remove the node and with it the
    // cursor's position.
    const NodePosition predecessor = PositionBefore(children, cursor);
    const NodePosition successor = std::next(cursor);
    if (ConvertPageChild(page, cursor, headers, footers) == Resume::AtOldSuccessor) {
      cursor = successor;
      continue;
    }
    // Whatever follows the predecessor now stands at the old place, so a frame set free by a
    // multi-column is visited next. A node that is still there has had its turn and is stepped
    // over, or the walk would not end.
    cursor = predecessor == children.end() ? children.begin() : std::next(predecessor);
    if (cursor != children.end() && *cursor == node) ++cursor;
  }
}
