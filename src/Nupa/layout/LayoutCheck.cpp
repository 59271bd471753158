// The consistency checks of the layout containers.
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/geometry/CoveredShare.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"

namespace {

// Tests layout containers for broken structure and adds what it finds to the caller's list,
// without changing the tree. Each Check runs NupaNode::Check first and then its own tests of
// shape, direction, children and side lists; the setting switches many of these on or off. Columns
// and frames share FlowFront to test that content follows in reading order. The side lists are
// compared with m_list in both directions and by size, because each of these tests finds faults
// the others miss.
constexpr char kEmptyShape[] = "Empty shape";
constexpr char kNoChildren[] = "Empty m_list";
constexpr char kNotAChild[] = "Not found in m_list";
constexpr char kNoAnchor[] = "There isn't anchor";
constexpr char kUnknownDirection[] = "Unknown TextDirection";
constexpr char kBadDirection[] = "Bad Text Direction";
constexpr char kTooSmall[] = "Too small MultiColumn";

// The limit itself is already reported: widths of 3000 and 3100 are irregular, 3000 and 3099 are
// not.
constexpr int32_t kIrregularWidthDistance = 100;  // twips

// Either the pointer or the id is enough.
bool HasAnchor(const NupaNode& node) { return node.m_anchor || node.m_anchorId; }

// Follows a container's content down the page, or for vertical text from right to left.
class FlowFront {
 public:
  // The top given is used for flow down the page alone; vertical text starts at the container's
  // right edge.
  FlowFront(const NupaNode& container, int32_t top)
      : m_rightToLeft(FlowsRightToLeft(container)), m_limit(m_rightToLeft ? container.Box().right : top) {}

  // False when the box starts behind the front.
  bool Advance(const tagRECT& box) {
    // Boxes may touch. With the front at 500, a box whose top is 500 follows and one whose top is
    // 499 doesn't.
    const bool follows = m_rightToLeft ? box.right <= m_limit : box.top >= m_limit;
    // The front moves to the end of this box even when the box was out of order, so each box is
    // compared with the one just before it and not with the furthest point reached.
    m_limit = m_rightToLeft ? box.left : box.bottom;
    return follows;
  }

 private:
  bool m_rightToLeft;
  int32_t m_limit;
};

// Area and zone must point at each other, and the area's shape must cover the zone.
void CheckZone(NupaLArea& area, NupaPZone& zone, CheckList& findings) {
  const auto reportBoth = [&](const char* message) { ReportCheckErrorNodes(findings, message, {&area, &zone}); };
  if (zone.m_pArea != &area) reportBoth("Incorrect attached zone");
  if (!zone.m_shape.IsSet()) ReportCheckError(findings, "Empty shape of zone", &area);
  // The rectangles are tested one by one, and a zone without any passes here; the test for an
  // empty shape above is the one that concerns it.
  if (!std::ranges::all_of(zone.m_shape.rects, [&](const tagRECT& rect) { return Covers(area.m_shape, rect); })) {
    reportBoth("Area doesn't contains zone");
  }
  if (!zone.m_pImage) ReportCheckError(findings, "There isn't attached Image", &area);

  // The zone of a nested area has left the page.
  const bool isNested = area.m_Parent.Is(NodeType::Area) || area.m_Parent.Is(NodeType::Cell);
  // The zone must hang on the page exactly when the area isn't nested, so each of the two
  // mismatches has its own message.
  const bool isOnPage = zone.m_Parent.Is(NodeType::PhysPage);
  if (isNested && isOnPage) reportBoth("Incorrect parent of the deleted attached zone");
  if (!isNested && !isOnPage) reportBoth("Incorrect parent of the attached zone");
}

// Looks at the direct parent alone: an area deeper inside a form frame still needs a zone.
bool NeedsZone(const NupaLArea& area) {
  const Ref<NupaLFramed> frame = area.m_Parent.As<NupaLFramed>();
  return !area.HasMark(LAT_NeedsNoZone) && !(frame && frame->HasFlag(LFT_FormZone));
}

void CheckColumnContent(const NupaLColumn& column, const NodeCheckSetting& setting, CheckList& findings) {
  FlowFront front(column, column.Box().top);
  for (const NupaNodePtr& child : column.m_list) {
    // Rule lines are passed over before the front moves, so they can lie anywhere without
    // disturbing the order of the text.
    if (child.Is(NodeType::RuleLine)) continue;
    if (!setting.skipChildKindChecks && !child.Is<NupaLArea>())
      ReportCheckError(findings, "Bad object in Column", child);
    if (EffectiveDirection(*child) != EffectiveDirection(column)) ReportCheckError(findings, kBadDirection, child);
    // Advance stands first in the condition because it must move the front even when the order
    // isn't being checked. The first child out of order ends the loop, and with it the kind and
    // direction tests of the children after it.
    if (!front.Advance(child->Box()) && setting.flowOrderCheck) {
      ReportCheckError(findings, "Overlapped flowing Text", child);
      return;
    }
  }
}

// Tests one direction only; callers swap the two lists in a second call to find what is absent
// from the other side.
void ReportUnlisted(const NodeList& nodes, const NodeList& list, const char* message, CheckList& findings) {
  for (const NupaNodePtr& node : nodes) {
    if (!ContainsNode(list, node)) ReportCheckError(findings, message, node);
  }
}

template <class List>
NodeList Concatenated(NodeList first, const List& second) {
  // The first list was passed by value, so the side list it came from isn't extended.
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

void CheckColumnRow(const NupaLMultiColumn& multiColumn, const NodeCheckSetting& setting, CheckList& findings) {
  // Holds the box of the last column seen. Rule lines leave it alone, so two columns with a line
  // between them are still compared.
  const tagRECT* previous = nullptr;
  for (const NupaNodePtr& child : multiColumn.m_list) {
    const auto reportIf = [&](bool fault, const char* message) {
      if (fault) ReportCheckError(findings, message, child);
    };
    if (!child.Is<NupaLColumn>()) {
      reportIf(!child.Is(NodeType::RuleLine), "Bad object in MultiColumn");
      continue;
    }
    const tagRECT& box = child->Box();
    if (previous) {
      // A column's bottom is tested when the next column arrives. The last column is therefore not
      // held to the band's bottom and may end higher.
      reportIf(setting.columnGeometryCheck && previous->bottom != multiColumn.Box().bottom, kTooSmall);
      reportIf(setting.flowOrderCheck && previous->right > box.left, "Wrong Column Order");
      reportIf(setting.columnGeometryCheck && std::abs(Width(*previous) - Width(box)) >= kIrregularWidthDistance,
               "Irregular Columns");
    }
    reportIf(setting.containmentCheck && !Contains(multiColumn.Box(), box), kTooSmall);
    // Exactly one rectangle is accepted, so a column without any is reported too.
    reportIf(child->m_shape.rects.size() != 1, "Irregular Column");
    previous = &box;
  }
}

void CheckSideLists(NupaLMultiColumn& multiColumn, CheckList& findings) {
  const NodeList listed = Concatenated(multiColumn.m_frames, multiColumn.m_columns);
  // The sizes differ when a node is listed twice, which the searches below can't notice.
  if (listed.size() != multiColumn.m_list.size()) {
    ReportCheckError(findings, "Inconsistent data structure (m_list <-> m_frames, m_columns)", &multiColumn);
  }
  ReportUnlisted(multiColumn.m_frames, multiColumn.m_list, kNotAChild, findings);
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
    if (EffectiveDirection(*column) != EffectiveDirection(multiColumn))
      ReportCheckError(findings, kBadDirection, column);
    if (!ContainsNode(multiColumn.m_list, column)) ReportCheckError(findings, kNotAChild, column);
  }
  // Rule lines aren't exempt here: one that is a child of the band must also stand in m_frames.
  ReportUnlisted(multiColumn.m_list, listed, "Not found in m_frames and m_columns", findings);
}

// Takes areas and frames only, since whatever isn't a frame is used as an area without a test.
bool MayOverlap(const NupaNode& node, const NodeCheckSetting& setting) {
  if (const NupaLFramed* frame = node.As<NupaLFramed>()) return frame->m_extraFrame;
  const NupaLArea& area = *node.As<NupaLArea>();
  return (area.IsPicture() && !setting.pictureAreasChecked) || area.HasMark(LAT_ImageUnderText | LAT_OverlappedImage);
}

void CheckOverlaps(const NupaLFramed& frame, const NodeCheckSetting& setting, CheckList& findings) {
  NupaNodeShapeObject shapes(frame.m_shape);
  for (const NupaNodePtr& node : CollectContent(frame, {NodeType::Area, NodeType::Frame})) {
    // Nodes that may overlap are kept out of the shape object altogether, so they are neither
    // reported nor make a neighbour reported.
    if (!MayOverlap(*node, setting)) shapes.AddNode(node->m_shape, node);
  }
  shapes.Build();
  const NodeList overlapping = shapes.GetNodes();
  if (!overlapping.empty()) ReportCheckErrorNodes(findings, "Overlapped Frame and Area", overlapping);
}

void CheckBandOrder(const NupaLFramed& frame, CheckList& findings) {
  // Bands are measured from 0, not from the frame's top, unless the frame flows from right to
  // left. At most one finding is made for each frame.
  FlowFront front(frame, 0);
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    if (front.Advance(multiColumn->Box())) continue;
    ReportCheckError(findings, "Overlapped MultiColumns", multiColumn);
    return;
  }
}

void CheckSideList(NupaLFramed& frame, const NodeList& list, const char* duplicateMessage, CheckList& findings) {
  for (auto entry = list.begin(); entry != list.end(); ++entry) {
    const NupaNodePtr& node = *entry;
    if (!ContainsNode(frame.m_list, node)) ReportCheckError(findings, kNotAChild, node);
    // The search starts behind the entry, so a node listed three times gives two findings and one
    // listed once gives none.
    if (std::find(std::next(entry), list.end(), node) != list.end())
      ReportCheckError(findings, duplicateMessage, &frame);
    // Reports a node that belongs to another parent; a node with no parent at all passes this
    // test.
    if (node->m_Parent && node->m_Parent != &frame) {
      ReportCheckErrorNodes(findings, "Bad parent - children relationship ", {&frame, node});
    }
  }
}

void CheckSideLists(NupaLFramed& frame, CheckList& findings) {
  const NodeList listed = Concatenated(frame.m_frames, frame.m_multiColumns);
  if (listed.size() != frame.m_list.size()) ReportCheckError(findings, "Inconzistent data structure", &frame);
  CheckSideList(frame, frame.m_frames, "Duplicate in m_frames", findings);
  CheckSideList(frame, ToNodeList(frame.m_multiColumns), "Duplicate in m_multiColumns", findings);
  ReportUnlisted(frame.m_list, listed, "Not found in m_frames and m_multiColumns", findings);
}

}  // namespace

void NupaLArea::Check(NodeCheckSetting& setting, CheckList& findings) {
  const auto report = [&](const char* message) { ReportCheckError(findings, message, this); };
  NupaNode::Check(setting, findings);

  if (m_pZone) {
    CheckZone(*this, *m_pZone, findings);
  } else if (NeedsZone(*this)) {
    report("There isn't attached zone");
  }
  if (!m_shape.IsSet()) report(kEmptyShape);
  // An unknown direction is reported for every kind of area. A picture must moreover have no
  // direction set, so even a valid horizontal or vertical one is a finding there.
  if (m_txtDirection == L_TD_UNKNOWN) {
    report("Unknown TextDirection (L_TD_UNKNOWN)");
  } else if (IsPicture() && m_txtDirection != L_TD_NOSET) {
    report(kUnknownDirection);
  }
  // Inside a column the place in the flow is enough, so an anchor is asked only of areas with some
  // other parent.
  if (setting.anchorCheck && m_Parent && !m_Parent.Is<NupaLColumn>() && !HasAnchor(*this)) report(kNoAnchor);
  CheckDistanceFromText(findings);
  // The size is tested first, so front() below is reached only when the list has an entry.
  if (IsTable() && m_list.size() != 1) {
    report("Incorrect m_list in Table Area");
  } else if (IsTable() && !m_list.front().Is(NodeType::Table)) {
    report("There isn't table in Table Area");
  }
}

void NupaLColumn::Check(NodeCheckSetting& setting, CheckList& findings) {
  const auto report = [&](const char* message) { ReportCheckError(findings, message, this); };
  NupaNode::Check(setting, findings);

  if (m_txtDirection == L_TD_UNKNOWN) report(kUnknownDirection);
  CheckColumnContent(*this, setting, findings);
  if (!m_shape.IsSet()) report(kEmptyShape);
  if (m_list.empty()) report(kNoChildren);
  if (setting.sideListCheck) {
    // m_areas must list every child of the column, rule lines included, despite its name.
    if (m_areas.size() != m_list.size()) report("Inconsistent data structure");
    ReportUnlisted(m_areas, m_list, kNotAChild, findings);
    ReportUnlisted(m_list, m_areas, "Not found in m_areas", findings);
  }
}

void NupaLMultiColumn::Check(NodeCheckSetting& setting, CheckList& findings) {
  const auto report = [&](const char* message) { ReportCheckError(findings, message, this); };
  // What is placed in a band may stick out of it; the columns are looked at below.
  NodeCheckSetting lenient = setting;
  // The exemptions go into the copy alone; the tests below still use the caller's setting with its
  // full strictness.
  for (NodeType type : {NodeType::Area, NodeType::Column, NodeType::Frame, NodeType::RuleLine}) {
    lenient.containmentExempt.Add(type);
  }
  NupaNode::Check(lenient, findings);

  if (m_list.empty()) report(kNoChildren);
  if (!m_shape.IsSet()) report(kEmptyShape);
  if (m_shape.rects.size() != 1) report("Irregular MultiColumn");
  if (m_txtDirection == L_TD_UNKNOWN) report(kUnknownDirection);
  if (!setting.skipChildKindChecks) CheckColumnRow(*this, setting, findings);
  if (setting.sideListCheck) CheckSideLists(*this, findings);
  if (!setting.containmentCheck) return;
  for (const Ref<NupaLColumn>& column : m_columns) {
    // A column without a shape is skipped, as NupaLColumn::Check reports that itself. Any share
    // below 1 means that part of the column lies outside the band.
    if (column->m_shape.IsSet() && CoveredShare(column->m_shape, m_shape) < 1) {
      ReportCheckErrorNodes(findings, std::string("Dosn't contains - ") + column->GetClassName(), {this, column});
    }
  }
}

void NupaLFramed::Check(NodeCheckSetting& setting, CheckList& findings) {
  const auto report = [&](const char* message) { ReportCheckError(findings, message, this); };
  NupaNode::Check(setting, findings);

  // A frame without children is accepted only when StandsOut finds something to show for it.
  if (m_list.empty() && !StandsOut(*this)) report("Needless LFrame");
  // The areas and frames of a form frame may overlap freely.
  if (setting.overlapChecks && !HasFlag(LFT_FormZone)) CheckOverlaps(*this, setting, findings);
  if (setting.flowOrderCheck) CheckBandOrder(*this, findings);
  if (setting.sideListCheck) CheckSideLists(*this, findings);
  if (!m_shape.IsSet()) report(kEmptyShape);
  if (setting.anchorCheck && !HasAnchor(*this)) report(kNoAnchor);
  // An extra frame has to stay empty; MayOverlap relies on the same flag to leave it out of the
  // overlap test.
  if (m_extraFrame && !m_list.empty()) report("Extra Frame contains node");
  CheckDistanceFromText(findings);
}
