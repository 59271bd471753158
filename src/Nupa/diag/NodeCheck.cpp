/*
 * Checks an element tree for broken links, malformed shapes and ranges, children outside their
 * parents and lost text area, and gathers the results in a list. CheckNodeTree compares the text
 * area first, then walks the nodes depth first through CheckNodeRecursive, which calls their
 * Check, and finally runs PostCheck from the root. Exceptions on the way become findings too. The
 * setting steers the walk but also carries the previous text area from call to call, so a
 * comparison needs the same setting object again.
 */
#include "Nupa/diag/NodeCheck.h"

#include <algorithm>

#include "Nupa/base/NodeTree.h"

namespace {

constexpr char kCheckFailed[] = "Crach in check";
constexpr char kBadRelationship[] = "Bad parent - children relationship ";

void CheckLinks(NupaNode& node, const NodeCheckSetting& setting, CheckList& findings) {
  // A node without a parent ends here, reported or not, so its children's links and duplicates are
  // not looked at. A page header is allowed to have no parent.
  if (!node.m_Parent) {
    if (node.Is(NodeType::PageHeader) || setting.skipOrphanFinding) return;
    return ReportCheckError(findings, std::string("No Parent - ") + node.GetClassName(), &node);
  }
  if (!ContainsNode(node.m_Parent->m_list, &node)) {
    ReportCheckErrorNodes(findings, kBadRelationship, {&node, node.m_Parent});
  }
  // The other direction of the link: no child may name a different parent. A child that names none
  // is left to its own check.
  for (const NupaNodePtr& child : node.m_list) {
    if (child->m_Parent && child->m_Parent != &node) ReportCheckErrorNodes(findings, kBadRelationship, {&node, child});
  }
  // The set keeps one of each node, so a list of 5 entries with 4 distinct nodes is reported,
  // once, however many repeats there are.
  if (NodeSet(node.m_list.begin(), node.m_list.end()).size() < node.m_list.size()) {
    ReportCheckError(findings, "Duplicate in m_list", &node);
  }
}

// Looser than a chain: the rectangles may meet at a corner only.
bool IsPizzaBox(const NupaShape& shape) {
  // Without rectangles the bounding box must be void as well; a box alone does not pass.
  if (shape.rects.empty()) return IsVoidRect(shape.boundingRect);
  const auto isInverted = [](const tagRECT& rect) { return rect.left > rect.right; };
  const auto isBreak = [](const tagRECT& upper, const tagRECT& lower) {
    // Neighbours have to meet exactly: below a rectangle that ends at 200 the next must start at
    // 200, not at 199 or 201.
    return lower.top != upper.bottom || !TouchesHorizontally(upper, lower);
  };
  return std::ranges::none_of(shape.rects, isInverted) &&
         std::ranges::adjacent_find(shape.rects, isBreak) == shape.rects.end();
}

bool IsBadRange(_LS_COUNTRANGE range) {
  // The neutral start for gathering a minimum and a maximum. A range into which nothing was merged
  // still has these values and is not reported, although its low end is above its high end.
  constexpr _LS_COUNTRANGE kStartOfUnion{std::numeric_limits<int32_t>::max(), 0};
  return range.low > range.high && range != kStartOfUnion;
}

bool IsNegativeShape(const NupaShape& shape) {
  const tagRECT& box = shape.boundingRect;
  return shape.IsSet() && std::min({box.left, box.top, box.right, box.bottom}) < 0;
}

void CheckContainment(NupaNode& node, const NodeCheckSetting& setting, CheckList& findings) {
  if (!node.m_shape.IsSet()) return;
  for (const NupaNodePtr& child : node.m_list) {
    if (!child->m_shape.IsSet() || setting.containmentExempt.Contains(child->GetType())) continue;
    // Every rectangle of the child is tested by itself. A child that has no rectangles passes,
    // because all_of holds for an empty list.
    if (std::ranges::all_of(child->m_shape.rects, [&](const tagRECT& rect) { return Covers(node.m_shape, rect); })) {
      continue;
    }
    ReportCheckErrorNodes(findings, std::string("Dosn't contains - ") + child->GetClassName(), {&node, child});
  }
}

void CheckCoverage(NupaNode& root, NodeCheckSetting& setting, CheckList& findings) {
  const double coverage = root.CalcTextAreaSize();
  // Stored on each call, even with the comparison switched off, so that the next call compares
  // with the latest tree. Going from 1000 to 900 is reported; a zero on either side is not.
  const double previous = std::exchange(setting.previousCoverage, coverage);
  if (setting.compareCoverage && previous > coverage && previous != 0.0 && coverage != 0.0) {
    ReportCheckError(findings, "Lost TextArea", &root);
  }
}

}  // namespace

NupaCheckError::NupaCheckError(RECERR code, std::string message, NupaNodePtr node)
    : NupaCheckError(code, std::move(message), NodeList{std::move(node)}) {}

NupaCheckError::NupaCheckError(RECERR code, std::string message, NodeList nodes)
    : code(code), message(std::move(message)), nodes(std::move(nodes)) {}

void ReportCheckError(CheckList& findings, std::string message, NupaNodePtr node) {
  findings.emplace_back(RECERR::StoreError, std::move(message), std::move(node));
}

void ReportCheckErrorNodes(CheckList& findings, std::string message, NodeList nodes) {
  findings.emplace_back(RECERR::StoreError, std::move(message), std::move(nodes));
}

void CheckNodeTree(NupaNode& root, NodeCheckSetting& setting, CheckList& findings) {
  if (!setting.enabled) return;
  try {
    CheckCoverage(root, setting, findings);
    CheckNodeRecursive(root, 0, setting, findings);
    root.PostCheck(0, root);
    // Cleared only after a complete pass; an exception that gets this far leaves it as it was.
    setting.zonesOverlap = false;
  } catch (...) {
    ReportCheckError(findings, kCheckFailed, &root);
  }
}

void CheckNodeTreeDefault(NupaNode& root, CheckList& findings) {
  NodeCheckSetting setting;
  CheckNodeTree(root, setting, findings);
}

void CheckNodeRecursive(NupaNode& node, int depth, NodeCheckSetting& setting, CheckList& findings) {
  // The root has depth 0, so a limit of 1 checks the root alone.
  if (depth >= setting.depthLimit) return;
  // Guards one node at a time: if its check throws, its children are skipped, but the caller's
  // loop goes on with the siblings.
  try {
    if (setting.Handles(node.GetType())) node.Check(setting, findings);
    // Asked separately from Handles, so a type can go unchecked while its children are still
    // visited.
    if (!setting.DescendsInto(node.GetType())) return;
    for (const NupaNodePtr& child : node.m_list) CheckNodeRecursive(*child, depth + 1, setting, findings);
  } catch (...) {
    ReportCheckError(findings, kCheckFailed, &node);
  }
}

void NupaNode::Check(NodeCheckSetting& setting, CheckList& findings) {
  const auto report = [&](std::string fault) { ReportCheckError(findings, fault + GetClassName(), this); };
  CheckLinks(*this, setting, findings);
  if (!IsPizzaBox(m_shape)) report("Isn't pizzabox - ");
  if (IsBadRange(m_Range)) report("Bad m_Range - ");
  if (IsNegativeShape(m_shape)) report("Negative shape - ");
  CheckContainment(*this, setting, findings);
}

// Tests nothing itself and hands both arguments down unchanged.
void NupaNode::PostCheck(int32_t value, NupaNode& root) {
  for (const NupaNodePtr& child : m_list) child->PostCheck(value, root);
}
