// Units, extents and tab order of a form page.

#include <algorithm>
#include <functional>

#include "Nupa/geometry/Rect.h"
#include "input/forms/CWZFormPage.h"

// Orders by top edge first and by left edge only when the tops are equal: (top 10, left 80) comes
// before (top 12, left 0). There is no tolerance, so a difference of one unit in top already
// decides.
bool CompareTopLeft(const CWZFormObject* a, const CWZFormObject* b) {
  return std::pair(a->m_rect.top, a->m_rect.left) < std::pair(b->m_rect.top, b->m_rect.left);
}

void CWZFormObject::ConvertUnits(const FormUnitConversion& conversion) {
  ConvertRect(m_rect, conversion);
  if (HasAppearance()) m_appearance.cornerRadius = conversion.ConvertRadius(m_appearance.cornerRadius);
}

void CWZTextLineObject::ConvertUnits(const FormUnitConversion& conversion) {
  CWZFormObject::ConvertUnits(conversion);
  ConvertRect(m_textRect, conversion);
}

// Vertical measures use the Y scale and the indent uses the X scale, as the two resolutions can
// differ. The inner rectangle is scaled without applying the origin offset.
void CWZTextObject::ConvertUnits(const FormUnitConversion& conversion) {
  CWZFormObject::ConvertUnits(conversion);
  m_textRecord.baselineOffset = conversion.ConvertY(m_textRecord.baselineOffset);
  m_textRecord.linePitch = conversion.ConvertY(m_textRecord.linePitch);
  m_textRecord.firstLineIndent = conversion.ConvertX(m_textRecord.firstLineIndent);
  ConvertRectNoOffset(m_textRecord.innerRect, conversion);
}

bool CWZFormPage::ConvertUnits(const FormCoordSystem& target) {
  // Scaling needs a resolution on both sides; without one the page is left unchanged.
  if (!m_coords.HasResolution() || !target.HasResolution()) return false;
  FormUnitConversion conversion{m_coords, target};
  // An unlimited target extent takes the page's own size in the new units: a width of 2550 at 300
  // per inch becomes 850 at 100 per inch.
  if (target.width == kUnlimitedFormExtent) conversion.target.width = conversion.ScaleX(m_header.width);
  if (target.height == kUnlimitedFormExtent) conversion.target.height = conversion.ScaleY(m_header.height);
  m_header.width = conversion.target.width;
  m_header.height = conversion.target.height;
  ConvertRectNoOffset(m_header.pageRect, conversion);
  for (CWZFormObject* object : ObjectsOf()) object->ConvertUnits(conversion);
  m_coords = conversion.target;
  return true;
}

tagRECT CWZTextLineObject::VisibleTextRect() const { return Intersection(m_rect, m_textRect); }

// Clips downwards and grows upwards. Tables and cells cut their children to their own rectangle,
// while other parents pass the outer clip on and widen to hold the child. With a child reaching to
// 120, a table ending at 100 cuts it to 100, but a box ending at 100 grows to 120. Groups are left
// to ComputeExtent.
void CWZFormObject::FitExtent(const tagRECT& clip) {
  if (m_type == OT_GROUP) return;
  m_rect = Intersection(m_rect, clip);
  const bool clipsContents = m_type == OT_TABLE || m_type == OT_CELL;
  for (CWZFormObject* child : Children()) child->FitExtent(clipsContents ? m_rect : clip);
  // Compares addresses, not values: the clip is the parent's own rectangle only if the parent
  // passed it by reference. Passing a copy would make this test fail.
  const bool clippedByParent = m_parent && &m_parent->m_rect == &clip;
  if (m_parent && !clippedByParent) m_parent->m_rect = Union(m_parent->m_rect, m_rect);
}

void CWZGroupObject::ComputeExtent() {
  for (const CWZBooleanObject* member = m_firstMember; member; member = member->m_nextInGroup) {
    m_rect = Union(m_rect, member->m_rect);
  }
}

// The order matters. Fitting starts at the objects without a parent and recurses from there;
// groups then join the fitted rectangles of their members; containers are chosen last, from the
// final rectangles.
void CWZFormPage::ComputeExtents() {
  const tagRECT pageRect = ShiftRect({0, 0, m_coords.width, m_coords.height}, m_coords.xOffset, m_coords.yOffset);
  for (CWZFormObject* object : ObjectsOf()) {
    if (!object->m_parent) object->FitExtent(pageRect);
  }
  for (CWZGroupObject* group : ObjectsOf<CWZGroupObject>()) group->ComputeExtent();
  AssignTextLineContainers();
}

std::vector<CWZFormObject*> CWZFormPage::CollectContainerCandidates() const {
  std::vector<CWZFormObject*> candidates = ObjectsOf();
  std::erase_if(candidates, [](const CWZFormObject* object) {
    return !object->HasAppearance() || object->m_appearance.Has(APPPARM_BACKCLEAR);
  });
  return candidates;
}

CWZFormObject* CWZFormPage::FindInnermostContainer(std::span<CWZFormObject* const> candidates, const tagRECT& probe) {
  CWZFormObject* choice = nullptr;
  for (CWZFormObject* candidate : candidates) {
    if (!candidate || !Contains(candidate->m_rect, probe)) continue;
    // A candidate replaces the choice only if it lies inside it. For a table with a cell around
    // the probe, the cell wins in either order; of two that merely overlap, the earlier one stays.
    if (!choice || Contains(choice->m_rect, candidate->m_rect)) choice = candidate;
  }
  return choice;
}

void CWZFormPage::AssignTextLineContainers() {
  const std::vector<CWZFormObject*> candidates = CollectContainerCandidates();
  for (CWZTextLineObject* line : ObjectsOf<CWZTextLineObject>()) {
    // A line without letters keeps whatever container it had.
    if (line->m_charCount == 0) continue;
    line->m_container = FindInnermostContainer(candidates, line->VisibleTextRect());
    line->m_containerId = line->m_container ? line->m_container->m_id : 0;
  }
}

// Reorders the first tab chain found; objects outside it are not touched. The chain must end in a
// null link, or collecting it would not stop. Members with the same top left corner keep their
// relative order.
void CWZFormPage::SortTabOrder() {
  const std::vector<CWZTabObject*> objects = ObjectsOf<CWZTabObject>();
  const auto head = std::find_if(objects.begin(), objects.end(), std::mem_fn(&CWZTabObject::StartsTabChain));
  if (head == objects.end()) return;
  std::vector<CWZTabObject*> chain;
  for (CWZTabObject* member = *head; member; member = member->m_nextTab) chain.push_back(member);
  std::stable_sort(chain.begin(), chain.end(), CompareTopLeft);
  for (size_t i = 0; i < chain.size(); ++i) {
    CWZTabObject& member = *chain[i];
    member.m_prevTab = i > 0 ? chain[i - 1] : nullptr;
    member.m_nextTab = i + 1 < chain.size() ? chain[i + 1] : nullptr;
    // The indices are what Serialize stores, so they are updated together with the pointers, with
    // 0 for no neighbour.
    member.m_prevTabIdx = member.m_prevTab ? member.m_prevTab->m_id : 0;
    member.m_nextTabIdx = member.m_nextTab ? member.m_nextTab->m_id : 0;
  }
}
