// The operations of an area on what it holds.
#include "Nupa/layout/AreaContent.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"

namespace {

// One spacing or indent, as each kind of content keeps it.
struct Spacing {
  // Pointers to members let one routine reach the matching field in three different classes.
  int32_t _LS_PARAGRAPHFORMAT::*ofParagraph;
  int32_t NupaLTable::*ofTable;
  int32_t NupaLPicture::*ofPicture;
};

constexpr Spacing kSpaceBefore{&_LS_PARAGRAPHFORMAT::spaceBefore, &NupaLTable::m_spaceBefore,
                               &NupaLPicture::m_spaceBefore};
constexpr Spacing kSpaceAfter{&_LS_PARAGRAPHFORMAT::spaceAfter, &NupaLTable::m_spaceAfter, &NupaLPicture::m_spaceAfter};
constexpr Spacing kLeftIndent{&_LS_PARAGRAPHFORMAT::leftIndent, &NupaLTable::m_leftIndent, &NupaLPicture::m_leftIndent};
constexpr Spacing kRightIndent{&_LS_PARAGRAPHFORMAT::rightIndent, &NupaLTable::m_rightIndent,
                               &NupaLPicture::m_rightIndent};

// Points into the node itself, so writing through it changes the node. Null for any other kind of
// content.
int32_t* FindSpacing(NupaNode& node, const Spacing& spacing) {
  if (NupaLPara* para = node.As<NupaLPara>()) return &(para->m_Format.*spacing.ofParagraph);
  if (NupaLTable* table = node.As<NupaLTable>()) return &(table->*spacing.ofTable);
  if (NupaLPicture* picture = node.As<NupaLPicture>()) return &(picture->*spacing.ofPicture);
  return nullptr;
}

// The value never ends below 0: 120 with a delta of -200 becomes 0. A node is listed whenever it
// has the field and the delta is not 0, even if the value stays at 0, and again on each further
// call.
void Adjust(const NupaNodePtr& node, const Spacing& spacing, int32_t delta, NodeList& changed) {
  int32_t* value = FindSpacing(*node, spacing);
  if (!value || delta == 0) return;
  *value = std::max(*value + delta, 0);
  changed.push_back(node);
}

bool HasEmptyRange(const NupaNode& node) { return node.m_Range.low == node.m_Range.high; }

// The areas nested in a synthetic area gave up their places on the physical page; they get them back.
void ReturnZonesToPage(const NupaLArea& area, NodeTypeMask contentTypes) {
  const Ref<NupaPageHeader> header = area.FindAncestor<NupaPageHeader>();
  if (!header || !header->m_physPage) return;
  for (const Ref<NupaLArea>& nested : NodesOf<NupaLArea>(CollectContent(area, contentTypes))) {
    if (nested->m_pZone) AppendChildNode(*header->m_physPage, nested->m_pZone);
  }
}

}  // namespace

Ref<NupaLTable> FirstChildAsTable(const NupaLArea& area) {
  return area.m_list.empty() ? nullptr : area.m_list.front().As<NupaLTable>();
}

// A first paragraph whose style node is a `ParaStyle` is left alone; tables and pictures have no
// such exception.
void NupaLArea::AdjustFirstSpaceBefore(int32_t delta, NodeList& changed) {
  if (m_list.empty()) return;
  const Ref<NupaLPara> para = m_list.front().As<NupaLPara>();
  if (para && para->m_paraStyle.Is(NodeType::ParaStyle)) return;
  Adjust(m_list.front(), kSpaceBefore, delta, changed);
}

// Unlike the space before the first child, this applies to a last paragraph whatever its style.
void NupaLArea::AdjustLastSpaceAfter(int32_t delta, NodeList& changed) {
  if (!m_list.empty()) Adjust(m_list.back(), kSpaceAfter, delta, changed);
}

void NupaLArea::AdjustLeftIndents(int32_t delta, NodeList& changed) {
  for (const NupaNodePtr& child : m_list) Adjust(child, kLeftIndent, delta, changed);
}

void NupaLArea::AdjustRightIndents(int32_t delta, NodeList& changed) {
  for (const NupaNodePtr& child : m_list) Adjust(child, kRightIndent, delta, changed);
}

NupaShape NupaLArea::CollectChildShapes() const {
  NupaShape shape;
  for (const NupaNodePtr& child : m_list) {
    if (!child->m_shape.rects.empty()) shape.AppendRects(child->m_shape);
  }
  return shape;
}

// Children with ranges {5, 9} and {-1, 12} give {5, 12}: an unset low end is passed over, but its
// high end still counts. If nothing contributes, the low end stays at the maximum and the high end
// at 0.
void NupaLArea::RecalcRange() {
  constexpr int32_t kUnset = -1;
  m_Range = {std::numeric_limits<int32_t>::max(), 0};
  for (const NupaNodePtr& child : m_list) {
    if (child.Is(NodeType::TextLine)) continue;
    // A child with an empty range is represented by the paragraphs found inside it.
    for (const NupaNodePtr& part :
         HasEmptyRange(*child) ? CollectNodesOfType(*child, NodeType::Para) : NodeList{child}) {
      if (HasEmptyRange(*part)) continue;
      if (part->m_Range.low != kUnset) m_Range.low = std::min(m_Range.low, part->m_Range.low);
      m_Range.high = std::max(m_Range.high, part->m_Range.high);
    }
  }
}

// A text area discards the areas directly in its list; a table area passes the call on to the
// table in front.
void NupaLArea::CleanupContent() {
  if (IsText()) {
    for (const Ref<NupaLArea>& nested : NodesOf<NupaLArea>(m_list)) DiscardNode(nested);
  } else if (const Ref<NupaLTable> table = FirstChildAsTable(*this); table && IsTable()) {
    table->CleanupCellAreas();
  }
}

// Dissolves a synthetic text or table area and passes its layout on to the container. Any other
// area is left untouched.
void NupaLArea::ReplaceByTableContent(NupaNodePtr container) {
  if (!HasMark(LAT_Synthetic) || !(IsText() || IsTable())) return;
  // Keeps the area alive while it is being removed from its parent.
  const NupaNodePtr self = this;

  if (IsText()) {
    // The fallback is the parent's parent. If there is none either, the area goes together with
    // its content.
    if (!container && m_Parent) container = m_Parent->m_Parent;
    if (!container) {
      DiscardNode(self);
      return;
    }
    // Has to come before the children move: it finds the nested areas through this area's content
    // and the page through its ancestors.
    ReturnZonesToPage(*this, {NodeType::Area});
    constexpr NodeTypeMask kLayoutNodes{NodeType::Area, NodeType::Frame, NodeType::MultiColumn, NodeType::Column};
    // Whatever is not a layout node, such as a paragraph, stays in the area and is discarded with
    // it.
    for (const NupaNodePtr& child : NodesOf(m_list)) {
      if (kLayoutNodes.Contains(child->GetType())) HandToContainer(*container, child, m_Parent);
    }
  } else if (!m_list.empty()) {
    const Ref<NupaLTable> table = FirstChildAsTable(*this);
    // Without a table in front there is nothing to hand over, and the area keeps what it holds.
    if (!table) return;
    ReturnZonesToPage(*this, {NodeType::Cell, NodeType::Area});
    table->AttachToContainer(container);
  }

  if (m_pZone) DiscardNode(m_pZone);
  DiscardNode(self);
}
