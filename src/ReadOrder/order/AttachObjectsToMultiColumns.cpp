/*
 * Gives free objects of the page a place in the text by hanging them on text in a multi-column.
 * The sections are sorted by their tops once, and areas, frames and rule lines each have their own
 * rule for picking the first section at their height. AnchorObjectInMultiColumn then searches that
 * section's columns for the text below the object. A horizontal rule line in the gap between two
 * sections gets its anchor from FindAnchorForGap instead. An object for which no rule finds a
 * place is left as it is.
 */
#include "ReadOrder/order/AttachObjectsToMultiColumns.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/Anchors.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/shared/RuleLineKinds.h"

namespace {

// In twips.
constexpr int32_t kMinSharedHeight = 2;
constexpr int32_t kRuleLineEndSlack = 200;  // may reach this far into a column without belonging to it
constexpr int32_t kSpaceBeforeSlack = 49;

// From top to bottom.
using Sections = std::vector<Ref<NupaLMultiColumn>>;

NupaNodePtr FirstChild(const NupaNodePtr& node) {
  return node && !node->m_list.empty() ? node->m_list.front() : nullptr;
}

// Next to the first text area below the object: areas and frames hang on what comes before it, rule lines on the area
// itself unless a drop capital is in the way.
void AnchorObjectInMultiColumn(NupaNode& object, const NupaLMultiColumn& multiColumn) {
  const bool isRuleLine = object.Is<NupaLRuleLine>();
  // A rule line is shortened by 200 at both ends before it is compared with the columns, so one
  // that runs 150 into a neighbouring column is not taken for that column's.
  const tagRECT box = Inflated(object.Box(), isRuleLine ? -kRuleLineEndSlack : 0, 0);
  const auto isTextBelow = [&box](const NupaNodePtr& node) { return IsTextArea(node) && node->Box().top > box.bottom; };

  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(multiColumn.m_list)) {
    if (HorizontalOverlap(column->Box(), box) < 0) continue;
    const auto below = std::ranges::find_if(column->m_list, isTextBelow);
    // A column without text below the object is passed over, and the next one that the object
    // reaches gets its chance.
    if (below == column->m_list.end()) continue;

    const bool takesIt = below == column->m_list.begin() || (isRuleLine && !StartsWithDropCap(**below));
    const NupaNodePtr& anchor = takesIt ? *below : *std::prev(below);
    // What stands before the text may be something other than a text area. The search still ends
    // here, and the object gets no anchor.
    if (IsTextArea(anchor)) AnchorTo(object, anchor);
    return;
  }
}

void AttachAreaToMultiColumn(const Sections& sections, NupaNode& area) {
  for (const Ref<NupaLMultiColumn>& section : sections) {
    // An area that starts 1 twip above the section's bottom shares too little height for the
    // second test, yet counts as inside.
    const bool startsInside = section->Box().top < area.Box().top && area.Box().top < section->Box().bottom;
    if (startsInside || VerticalOverlap(section->Box(), area.Box()) >= kMinSharedHeight) {
      return AnchorObjectInMultiColumn(area, *section);
    }
  }
}

void AttachFrameToMultiColumn(const Sections& sections, NupaNode& frame) {
  for (const Ref<NupaLMultiColumn>& section : sections) {
    if (VerticalOverlap(section->Box(), frame.Box()) >= kMinSharedHeight) {
      return AnchorObjectInMultiColumn(frame, *section);
    }
  }
}

// The lower section's first paragraph when its space before reaches up to the section's top, else the start of the
// upper section; null when there is neither.
NupaNodePtr FindAnchorForGap(const Ref<NupaLMultiColumn>& upper, const Ref<NupaLMultiColumn>& lower) {
  const Ref<NupaLPara> following = FirstChild(FirstChild(FirstChild(lower).As<NupaLColumn>())).As<NupaLPara>();
  // With a space before of 240, the paragraph may start up to 288 twips from the section's top.
  if (following && following->m_Format.Has(L_PF_SPACEBEFORE) &&
      std::abs(following->Box().top - lower->Box().top) < following->m_Format.spaceBefore + kSpaceBeforeSlack) {
    return following;
  }
  const Ref<NupaLColumn> column = FirstChild(upper).As<NupaLColumn>();
  return column ? FirstChild(FindChildOfType(*column, NodeType::Area)) : nullptr;
}

void AttachRuleLineToMultiColumn(const Sections& sections, NupaLRuleLine& line) {
  const tagRECT& box = line.Box();
  Ref<NupaLMultiColumn> previous;
  for (const Ref<NupaLMultiColumn>& section : sections) {
    if (VerticalOverlap(section->Box(), box) >= 0) return AnchorObjectInMultiColumn(line, *section);
    // Reached only when the line touches neither of the two sections. Later sections start no
    // higher than this one, so the loop finds nothing more afterwards.
    if (previous && line.IsHorizontal() && previous->Box().bottom < box.top && box.bottom < section->Box().top) {
      AnchorTo(line, FindAnchorForGap(previous, section));
    }
    previous = section;
  }
}

}  // namespace

bool StartsWithDropCap(const NupaNode& area) {
  const Ref<NupaLPara> first = FirstChild(area.Self()).As<NupaLPara>();
  return first && first->m_Format.Has(L_PF_DROPCAP);
}

void AttachObjectsToMultiColumns(NupaLogPage& page) {
  const Sections sections = SortedByKey(NodesOf<NupaLMultiColumn>(page.m_list), NodeKey::Top);
  for (const NupaNodePtr& child : page.m_list) {
    if (child->m_anchor) continue;
    if (child.Is(NodeType::Frame)) {
      AttachFrameToMultiColumn(sections, *child);
    } else if (child.Is(NodeType::Area)) {
      if (!(child->m_sign & SGN_HeaderORFooter)) AttachAreaToMultiColumn(sections, *child);
    } else if (NupaLRuleLine* line = child->As<NupaLRuleLine>()) {
      if (!IsUprightRuleLine(child)) AttachRuleLineToMultiColumn(sections, *line);
    }
  }
}
