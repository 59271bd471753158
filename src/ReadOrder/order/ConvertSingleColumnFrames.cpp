/*
 * Takes column-wide frames out of the only column of a section, so that their content continues
 * the text or stands beside the section on the page. ConvertFrames goes through the column and
 * picks one of four ways for such a frame: pour its content into the column, lift it out, cut it
 * off with a strip of the section, or mark it as one that has to stay. The steps share the
 * section, its column and the page, and the section must be a child of the page, because nodes are
 * placed right before or behind it.
 */
#include "ReadOrder/order/ConvertSingleColumnFrames.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/order/WordLikeTolerance.h"

namespace {

void RefreshTable(const NupaNodePtr& node) {
  if (const Ref<NupaLTable> table = IsTableArea(node) ? FindFirstNode<NupaLTable>(*node) : nullptr) {
    table->m_grid.UpdateCellShapes(table->Box().left, table->Box().top);
  }
}

// Null unless the frame holds nothing but one multi-column, and that nothing but one column.
Ref<NupaLColumn> WrappedColumn(const NupaLFramed& frame) {
  if (frame.m_list.size() != 1 || frame.m_multiColumns.size() != 1) return nullptr;
  const NodeList& content = frame.m_multiColumns.front()->m_list;
  return content.size() == 1 ? content.front().As<NupaLColumn>() : nullptr;
}

NupaNodePtr FirstAreaWithText(const NodeList& nodes) {
  const auto area =
      std::ranges::find_if(nodes, [](const NupaNodePtr& node) { return node.Is<NupaLArea>() && !IsPictureArea(node); });
  return area == nodes.end() ? nullptr : *area;
}

void WidenToFrame(const NupaNodePtr& node, const NupaLColumn& wrapped, const NupaLFramed& frame) {
  // With a frame from 1000, a wrapped column from 1100 and a text distance of 50, the left edge
  // moves by 150. Where the column sticks out of its frame, only the distance is added.
  node->ExtendLeft(std::max(0, wrapped.Box().left - frame.Box().left) + frame.m_distfromtext.left);
  node->ExtendRight(std::max(0, frame.Box().right - wrapped.Box().right) + frame.m_distfromtext.right);
  RefreshTable(node);
}

class SingleColumn {
 public:
  SingleColumn(NupaLMultiColumn& section, NupaLColumn& column, NupaLogPage& page)
      : m_section(&section), m_column(&column), m_page(page) {}

  void ConvertFrames();

 private:
  bool IsColumnWide(const NupaLFramed& frame) const;
  // Returns the entry of the first node poured.
  NodePosition Pour(NodePosition entry, const NupaLColumn& wrapped);
  void CutOff(const Ref<NupaLFramed>& frame, bool atTop);
  void Lift(const Ref<NupaLFramed>& frame);
  void GiveUpColumn(const Ref<NupaLFramed>& frame);
  void KeepOnlyForLooks(const Ref<NupaLFramed>& frame, bool isDecorated);
  void MoveBesideSection(const NupaNodePtr& node, bool after);

  const Ref<NupaLMultiColumn> m_section;
  const Ref<NupaLColumn> m_column;
  NupaLogPage& m_page;
};

void SingleColumn::ConvertFrames() {
  NodeList& content = m_column->m_list;
  bool isFirst = true;
  // The test for an empty list comes first: GiveUpColumn removes all that is left in it, and next
  // would then stand on a removed entry.
  for (NodePosition next = content.begin(); !content.empty() && next != content.end(); isFirst = false) {
    const NodePosition entry = next++;
    const Ref<NupaLFramed> frame = entry->As<NupaLFramed>();
    if (!frame || !IsColumnWide(*frame)) continue;

    if (const Ref<NupaLColumn> wrapped = WrappedColumn(*frame)) {
      // Goes back to the first node poured, so that frames which were inside this one are examined
      // too.
      next = Pour(entry, *wrapped);
    } else if (!Overlaps(frame->m_shape, m_section->m_shape)) {
      Lift(frame);
    } else if (isFirst || next == content.end()) {
      CutOff(frame, isFirst);
    } else {
      // With content above and below it, the frame cannot be cut off without splitting the
      // section.
      frame->m_frameTypeFlags |= LFT_HaveToBeFrame;
    }
  }
}

bool SingleColumn::IsColumnWide(const NupaLFramed& frame) const {
  return !frame.HasFlag(LFT_PreDocFrame | LFT_FormZone | LFT_SplitedPic) && !frame.m_multiColumns.empty() &&
         AlmostCoincide(Width(frame.Box()), Width(m_column->Box()));
}

NodePosition SingleColumn::Pour(NodePosition entry, const NupaLColumn& wrapped) {
  NodeList& content = m_column->m_list;
  const Ref<NupaLFramed> frame = entry->As<NupaLFramed>();
  const bool isDecorated = !IsTransparent(*frame);
  // The frame's own entry leaves the column further down, so the place is remembered by the entry
  // before it.
  const NodePosition predecessor = PositionBefore(content, entry);
  const NodeList poured = wrapped.m_list;

  NodePosition last = entry;
  for (const NupaNodePtr& node : poured) {
    WidenToFrame(node, wrapped, *frame);
    if (node.Is<NupaLArea>() && node->GetBackgroundColor() == frame->m_backgroundColor) {
      node->SetBackgroundColor(L_C_DefBackground);
    }
    if (node->m_placeAfter) {
      // These nodes go behind the frame's entry, each after the last one, and the others go before
      // it, so both groups keep their order.
      last = InsertChildNodeAfter(*m_column, last, node);
    } else {
      InsertChildNodeBefore(*m_column, entry, node);
    }
  }
  if (!poured.empty()) {
    // A single node is both first and last and gets both distances.
    poured.front()->ExtendTop(frame->m_distfromtext.top);
    RefreshTable(poured.front());
    poured.back()->ExtendBottom(frame->m_distfromtext.bottom);
    RefreshTable(poured.back());
  }

  DiscardNode(frame->m_multiColumns.front());
  frame->m_anchor = FirstAreaWithText(poured);
  KeepOnlyForLooks(frame, isDecorated);
  m_column->m_areas = content;
  return predecessor == content.end() ? content.begin() : std::next(predecessor);
}

void SingleColumn::CutOff(const Ref<NupaLFramed>& frame, bool atTop) {
  // The strip has the section's full width. In a section from 1000 to 9000, a first frame that
  // ends at 3000 takes away 1000 to 3000, and a last one that starts at 8000 takes away 8000 to
  // 9000.
  tagRECT band = m_section->Box();
  if (atTop) {
    band.bottom = frame->Box().bottom;
  } else {
    band.top = frame->Box().top;
  }
  SubtractRectFromShape(m_section->m_shape, band, Subtraction::Strict);
  SubtractRectFromShape(m_column->m_shape, band, Subtraction::Strict);

  // A frame without looks or nested frames is not needed itself, so its children go to the page
  // directly.
  if (frame->m_frames.empty() && IsTransparent(*frame)) {
    NodeList bands = frame->m_list;
    if (!atTop) bands.reverse();  // each goes right behind the section
    for (const NupaNodePtr& child : bands) MoveBesideSection(child, !atTop);
    DiscardNode(frame);
  } else {
    MoveBesideSection(frame, !atTop);
    if (!frame->m_frames.empty() && !FindFirstNodeOfType(*m_column, NodeType::Area)) GiveUpColumn(frame);
  }
  m_section->UpdateShape(false);
}

// What is left in it goes behind the frame.
void SingleColumn::GiveUpColumn(const Ref<NupaLFramed>& frame) {
  for (const NupaNodePtr& node : NodesOf(m_column->m_list)) {
    RemoveFromParent(node);
    InsertChildNodeAfterSibling(m_page, frame, node);
  }
  DiscardNode(m_column);
}

void SingleColumn::Lift(const Ref<NupaLFramed>& frame) {
  const bool isDecorated = !IsTransparent(*frame);
  for (const NupaNodePtr& child : NodesOf(frame->m_list)) MoveBesideSection(child, child->m_placeAfter);
  KeepOnlyForLooks(frame, isDecorated);
}

// For a frame that has been emptied.
void SingleColumn::KeepOnlyForLooks(const Ref<NupaLFramed>& frame, bool isDecorated) {
  if (!isDecorated) return DiscardNode(frame);
  MoveBesideSection(frame, frame->m_placeAfter);
  // Keeps HoldsPageText from taking it for a frame with page text when the walk over the page
  // comes to it.
  frame->m_extraFrame = true;
}

void SingleColumn::MoveBesideSection(const NupaNodePtr& node, bool after) {
  RemoveFromParent(node);
  // Of several nodes put behind the section, the one moved last stands nearest to it.
  if (after) {
    InsertChildNodeAfterSibling(m_page, m_section, node);
  } else {
    InsertChildNodeBeforeSibling(m_page, m_section, node);
  }
}

}  // namespace

void ConvertSingleColumnFrames(NupaLMultiColumn& multiColumn, NupaLColumn& column, NupaLogPage& page) {
  SingleColumn(multiColumn, column, page).ConvertFrames();
}
