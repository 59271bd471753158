// The consistency check of a logical page.
#include <algorithm>
#include <set>

#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Format.h"

namespace {

// CheckChildren passes over these types in silence; a type that is neither listed here nor handled
// there is reported as bad.
constexpr NodeTypeMask kUncheckedChildTypes{NodeType::ParaStyle, NodeType::CharStyle, NodeType::RuleLine,
                                            NodeType::Article, NodeType::Font};
constexpr uint32_t kMarksThatMayOverlap = LAT_OnImage | LAT_OverlappedImage | LAT_PictureLike;

void CheckGeometry(NupaLogPage& page, CheckList& findings) {
  const auto [width, height] = page.m_PageSize;
  if (width <= 0 || height <= 0) ReportCheckError(findings, "Bad page Size", &page);
  // Only the right and bottom edges are compared with the page size; left and top are not looked
  // at.
  if (page.Box().right != width || page.Box().bottom != height) ReportCheckError(findings, "Bad LogPage shape", &page);

  // The names bind by position, so they must follow the member order of m_Margin. The margins must
  // leave some room between them: on a height of 1000, a top of 600 and a bottom of 400 are
  // reported.
  const auto [top, bottom, right, left] = page.m_Margin;
  if (std::min({top, bottom, right, left}) < 0 || top + bottom >= height || left + right >= width) {
    ReportCheckError(findings, "Bad Margin", &page);
  }
}

// The three sets within which nothing may overlap.
class OverlapSets {
 public:
  OverlapSets(const tagRECT& pageBox, const NodeCheckSetting& setting)
      : m_withPictures(setting.pictureAreasChecked), m_multiColumns(pageBox), m_nonFlowing(pageBox), m_areas(pageBox) {}

  // An area that takes no part is dropped together with the areas inside it. Any other child
  // enters one of the two upper sets by its layout shape, while the areas collected from it are
  // judged one by one and enter the third set by their own shape.
  void Add(const NupaNodePtr& child) {
    if (const Ref<NupaLArea> area = child.As<NupaLArea>(); area && !TakesPart(*area)) return;
    NupaNodeShapeObject& set = child.Is(NodeType::MultiColumn) ? m_multiColumns : m_nonFlowing;
    set.AddNode(child->GetShapeByKind(ShapeKind::Layout), child);
    for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(*child)) {
      if (TakesPart(*area)) m_areas.AddNode(area->m_shape, area);
    }
  }

  void Report(CheckList& findings) {
    ReportOverlaps(m_multiColumns, "Overlapped MultiColumns", findings);
    ReportOverlaps(m_nonFlowing, "Overlapped nonFlowingAreas", findings);
    ReportOverlaps(m_areas, "Overlapped Areas", findings);
  }

 private:
  bool TakesPart(const NupaLArea& area) const {
    return (m_withPictures || !area.IsPicture()) && !area.HasMark(kMarksThatMayOverlap);
  }

  static void ReportOverlaps(NupaNodeShapeObject& set, const char* message, CheckList& findings) {
    // Build has to run before GetNodes. The nodes returned are reported in a single finding for
    // the whole set.
    set.Build();
    NodeList nodes = set.GetNodes();
    if (!nodes.empty()) ReportCheckErrorNodes(findings, message, std::move(nodes));
  }

  bool m_withPictures;
  NupaNodeShapeObject m_multiColumns;
  NupaNodeShapeObject m_nonFlowing;
  NupaNodeShapeObject m_areas;
};

void CheckChildren(const NupaLogPage& page, const NodeCheckSetting& setting, CheckList& findings) {
  const auto [width, height] = page.m_PageSize;
  // A page without width or height gives no usable bounds, so the sets are left unbounded and the
  // children are still checked.
  OverlapSets sets(width * height == 0 ? NupaNodeShapeObject::kUnbounded : tagRECT{0, 0, width, height}, setting);
  for (const NupaNodePtr& child : page.m_list) {
    const Ref<NupaLFramed> frame = child.As<NupaLFramed>();
    // Extra frames must be empty and stay out of the overlap sets.
    if (frame && frame->m_extraFrame) {
      if (!frame->m_list.empty()) ReportCheckError(findings, "Extra Frame contains node", frame);
    } else if (frame || child.Is(NodeType::Area) || child.Is(NodeType::MultiColumn)) {
      sets.Add(child);
    } else if (!kUncheckedChildTypes.Contains(child->GetType())) {
      ReportCheckError(findings, "Bad object type in LogPage", child);
    }
  }
  // The setting governs only the overlap findings; bad child types and filled extra frames are
  // reported regardless.
  if (setting.overlapChecks) sets.Report(findings);
}

// Follows the columns in list order and remembers the edge reached so far. Downwards, a column
// from 100 to 400 lets the next start at 400, but a start at 390 is reported. For vertical text on
// an unturned page the same is done from the right edge to the left. Only the first offending
// column is reported.
void CheckFlowOrder(const NupaLogPage& page, const NupaPageHeader& header, CheckList& findings) {
  const bool rightToLeft = header.m_txtDirection == L_TD_VERTICAL && page.m_orientation == L_ROT_NONE;
  int32_t reached = rightToLeft ? page.Box().right : page.Box().top;
  for (const NupaNodePtr& child : page.m_list) {
    if (!child.Is(NodeType::MultiColumn)) continue;
    const tagRECT& box = child->Box();
    if (rightToLeft ? box.right > reached : box.top < reached) {
      ReportCheckError(findings, "Overlapped flowing Text", child);
      return;
    }
    reached = rightToLeft ? box.left : box.bottom;
  }
}

bool IsGoodParaRange(_LS_COUNTRANGE range, int32_t letterCount) {
  // With 10 letters, 0 to 10 is good and 3 to 11 is not. A page without letters accepts only the
  // three empty forms below.
  if (letterCount > 0) return std::min(range.low, range.high) >= 0 && std::max(range.low, range.high) <= letterCount;
  return range == _LS_COUNTRANGE{-1, -1} || range == _LS_COUNTRANGE{0, 0} || range == _LS_COUNTRANGE{kMaxCoordinate, 0};
}

void CheckParagraphsCoverLetters(NupaLogPage& page, int32_t letterCount, CheckList& findings) {
  const NodeList paras = CollectNodesOfType(page, NodeType::Para);
  std::vector<int32_t> parasAtLetter(letterCount);
  for (const NupaNodePtr& para : paras) {
    const auto [low, high] = para->m_Range;
    if (!IsGoodParaRange(para->m_Range, letterCount)) ReportCheckError(findings, "Bad para range", para);
    // The clamping keeps a bad range from indexing outside the counters: with 10 letters, -1 to 12
    // counts letters 0 to 9.
    for (int32_t letter = std::max(low, 0); letter < std::min(high, letterCount); ++letter) ++parasAtLetter[letter];
  }

  // Names each paragraph in one overlap finding at most. For paragraphs 0 to 5 and 3 to 8, letter
  // 3 reports both, and letter 4 finds both already in the set and adds nothing.
  NodeSet reported;
  for (int32_t letter = 0; letter < letterCount; ++letter) {
    if (parasAtLetter[letter] == 0) {
      ReportCheckError(findings, StrFormat("%d.th characters doesn't belongs to any para!", letter), &page);
    }
    if (parasAtLetter[letter] < 2) continue;
    NodeList overlapping;
    for (const NupaNodePtr& para : paras) {
      const bool holdsLetter = para->m_Range.low <= letter && letter < para->m_Range.high;
      if (holdsLetter && reported.insert(para).second) overlapping.push_back(para);
    }
    if (!overlapping.empty()) ReportCheckErrorNodes(findings, StrFormat("Overlapped Paras (%d)", letter), overlapping);
  }
}

// The first area that does not belong to the zone at its place; the page when one list is longer; else null.
NupaNodePtr FindZoneMismatch(NupaLogPage& page, const NodeList& zones) {
  NodeList areas;
  page.CollectTextAreas(areas);
  // The comparison ends with the shorter list. If three areas meet two zones and the first two
  // pairs agree, no single area is at fault and the differing sizes lead to the page.
  const auto [area, zone] = std::ranges::mismatch(
      areas, zones, [](const NupaNodePtr& a, const NupaNodePtr& z) { return a.As<NupaLArea>()->m_pZone == z; });
  if (area != areas.end() && zone != zones.end()) return *area;
  return areas.size() != zones.size() ? &page : nullptr;
}

// Compares the zones under the page's parent, which must exist, with the count left in the setting
// by the previous check and then with the page's text areas. A changed count is reported alone,
// without comparing the lists.
void CheckZonesMatchAreas(NupaLogPage& page, NodeCheckSetting& setting, CheckList& findings) {
  const NodeList zones = CollectNodesOfType(*page.m_Parent, NodeType::PZone);
  const auto zoneCount = static_cast<int32_t>(zones.size());
  if (setting.zonesBefore != NodeCheckSetting::kNoZoneCount && setting.zonesBefore != zoneCount) {
    ReportCheckError(findings, "Number of zones differs on number of zones before", &page);
  } else if (const NupaNodePtr mismatch = FindZoneMismatch(page, zones)) {
    ReportCheckError(findings, "Zone and Area List differs", mismatch);
  }
  // Stored even after a finding, so the next check compares with the present count: a change from
  // 5 to 6 is reported once, not again while it stays at 6.
  setting.zonesBefore = zoneCount;
}

}  // namespace

// Geometry and children are checked on any page; the remaining checks need a page header above it,
// and the letter check also its physical page. The setting is not const because the zone check
// stores its count there.
void NupaLogPage::Check(NodeCheckSetting& setting, CheckList& findings) {
  NupaNode::Check(setting, findings);
  CheckGeometry(*this, findings);
  CheckChildren(*this, setting, findings);

  const Ref<NupaPageHeader> header = FindAncestor<NupaPageHeader>();
  if (!header) return;
  CheckFlowOrder(*this, *header, findings);
  if (header->m_physPage && setting.paraRangeCheck) {
    CheckParagraphsCoverLetters(*this, header->m_physPage->m_letterArray.Count(), findings);
  }
  if (setting.zoneOrderCheck) CheckZonesMatchAreas(*this, setting, findings);
}
