// A running header is a short paragraph at the top of its page that keeps clear of the body. The search takes such
// paragraphs from the edge inwards, and then gives back those that the remaining small paragraphs crowd.
#include "DFormat/headerfooter/apply/FindPossibleHeaderFooters.h"

#include <algorithm>
#include <optional>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/reader/AddParagraph.h"

namespace {

constexpr int32_t kBandDivisor = 3;         // a header ends within this part of the text height
constexpr double kFooterDivisor = 1.5;      // and a footer starts below this part
constexpr int32_t kWideRuleDivisor = 3;     // a rule line wider than this part of the text width ends the header
constexpr size_t kMaxParasInStore = 6;      // on each side
constexpr int kMaxNearEmptyParas = 2;       // on each side
constexpr size_t kMinTextLength = 2;        // a shorter paragraph is near-empty
constexpr size_t kLongParaLength = 40;      // letters
constexpr uint32_t kFullSampleCount = 6;    // the mean of fewer long paragraphs is raised
constexpr uint32_t kMinCompactLength = 10;  // letters of the median line height
constexpr uint32_t kMaxCompactLength = 40;
constexpr uint32_t kMaxSmallLength = 80;  // letters
constexpr uint16_t kMaxSmallRows = 2;
constexpr int32_t kMinLargeLineHeight = 299;  // twips
constexpr int32_t kMaxLargeLineHeight = 900;

bool IsNearEmpty(const DFParaInfo& para) { return para.text.size() < kMinTextLength; }
bool HasBox(const DFParaInfo& para) { return para.physicalRect.left != kUnsetRect.left; }
// Not a candidate itself: it only bounds the bands, pulling the header limit up to its top and
// pushing the footer limit down to its bottom.
bool BoundsTheBands(const DFParaInfo& para) { return para.original == L_GT_UNKNOWN; }

// The room above its first line, and below its last.
int32_t Slack(const DFParaInfo& para) {
  // A box 400 high with one row of 240 leaves 160, so 80 on each side. Rows that add up to more
  // than the box give 0.
  return std::max(Height(para.physicalRect) - para.rowNumber * para.lineHeight, 0) / 2;
}

// What counts as small on one page.
struct TextScale {
  bool IsLarge(const DFParaInfo& para) const {
    // Length alone is not enough: a long text in two rows stays small unless its lines are too
    // tall.
    return (para.text.size() > smallLength && para.rowNumber > kMaxSmallRows) || para.lineHeight > smallLineHeight;
  }

  // Such a paragraph, a page number for instance, may stand close to the text.
  bool IsCompact(const DFParaInfo& para) const {
    if (para.isNumericData) return true;
    if (para.rowNumber != 1) return false;
    return para.lineHeight == 0 || para.text.size() < compactSize / static_cast<uint32_t>(para.lineHeight);
  }

  uint32_t smallLength = kMaxSmallLength;
  int32_t smallLineHeight = 0;
  uint32_t compactSize = 0;  // letters times line height
};

// Nothing for a page without text.
std::optional<TextScale> MeasureText(const DFParaInfoMap& paras) {
  std::vector<int32_t> lineHeights;
  uint32_t longLetters = 0;
  uint32_t longCount = 0;
  for (const DFParaInfo& para : paras) {
    if (BoundsTheBands(para) || para.text.empty()) continue;
    lineHeights.push_back(para.lineHeight);
    if (para.text.size() <= kLongParaLength && para.rowNumber <= 1) continue;
    longLetters += para.text.size();
    ++longCount;
  }
  if (lineHeights.empty()) return std::nullopt;

  TextScale scale;
  uint32_t compactLength = kMinCompactLength;
  if (longCount > 0) {
    uint32_t mean = longLetters / longCount;
    // One long paragraph of 60 letters gives 60 + 5 * 60 / 3 = 160, so compactLength is capped at
    // 40 and smallLength at 80. Six of them leave the mean at 60, which gives 20 and 40.
    if (longCount < kFullSampleCount) mean += (kFullSampleCount - longCount) * mean / 3;
    compactLength = std::clamp(mean / 3, kMinCompactLength, kMaxCompactLength);
    scale.smallLength = std::min(2 * mean / 3, kMaxSmallLength);
  }
  std::ranges::sort(lineHeights);
  // The list is not empty here; of an even count, the upper middle value is taken. A median of 240
  // makes lines higher than 480 large.
  const int32_t median = lineHeights[lineHeights.size() / 2];
  scale.smallLineHeight = std::clamp(2 * median, kMinLargeLineHeight, kMaxLargeLineHeight);
  scale.compactSize = median * compactLength;
  return scale;
}

int32_t TextHeight(const CPageInfo& page) { return page.m_pagesize.height - page.m_margin.top - page.m_margin.bottom; }

// On a page 15840 high with top and bottom margins of 1440, the text height is 12960 and the limit
// starts at 1440 + 4320 = 5760. Wide rules and bounding paragraphs can only move it up.
int32_t HeaderLimit(const CPageInfo& page) {
  const int32_t textWidth = page.m_pagesize.width - page.m_margin.left - page.m_margin.right;
  int32_t limit = page.m_margin.top + TextHeight(page) / kBandDivisor;
  for (const tagRECT& rule : page.m_ruleLines) {
    if (Width(rule) > textWidth / kWideRuleDivisor) limit = std::min(limit, rule.top);
  }
  for (const DFParaInfo& para : page.m_tempparas) {
    if (BoundsTheBands(para)) limit = std::min(limit, para.physicalRect.top);
  }
  return limit;
}

// The same page starts at 1440 + 8640 = 10080, and bounding paragraphs can only move that down.
// Rule lines play no part on this side.
int32_t FooterLimit(const CPageInfo& page) {
  auto limit = static_cast<int32_t>(page.m_margin.top + TextHeight(page) / kFooterDivisor);
  for (const DFParaInfo& para : page.m_tempparas) {
    if (BoundsTheBands(para)) limit = std::max(limit, para.physicalRect.bottom);
  }
  return limit;
}

// The rules of the two edges. As an order, each puts first what lies nearest to it.
struct TopEdge {
  static constexpr char kCandidateLabel[] = "CANDIDATE H # ";
  static constexpr char kAcceptedLabel[] = "POSSIBLE  H # ";
  // The tests below are strict, so a reach of 0 lets a compact header touch a large paragraph in
  // the scan, while a gap of 1 makes a small paragraph that touches it crowd it in the review.
  // BottomEdge has the two values the other way round.
  static constexpr int32_t kCompactReach = 0;
  static constexpr int32_t kCompactGap = 1;

  bool operator()(const DFParaInfo* a, const DFParaInfo* b) const { return a->physicalRect.top < b->physicalRect.top; }
  static int32_t Inner(const tagRECT& box, int32_t beyond = 0) { return box.bottom + beyond; }
  static bool IsDeeper(int32_t a, int32_t b) { return a > b; }

  static bool Reaches(int32_t reach, const DFParaInfo&, bool /*compact*/, const DFParaInfo& large) {
    return reach > large.physicalRect.top;
  }
  static bool IsCrowded(int32_t reach, const DFParaInfo& para, bool compact, const DFParaInfo& other) {
    return other.physicalRect.top < reach + (compact ? 0 : para.lineHeight - other.lineHeight);
  }
};

struct BottomEdge {
  static constexpr char kCandidateLabel[] = "CANDIDATE F # ";
  static constexpr char kAcceptedLabel[] = "POSSIBLE  F #";
  static constexpr int32_t kCompactReach = 1;
  static constexpr int32_t kCompactGap = 0;

  bool operator()(const DFParaInfo* a, const DFParaInfo* b) const {
    return a->physicalRect.bottom > b->physicalRect.bottom;
  }
  static int32_t Inner(const tagRECT& box, int32_t beyond = 0) { return box.top - beyond; }
  static bool IsDeeper(int32_t a, int32_t b) { return a < b; }

  static bool Reaches(int32_t reach, const DFParaInfo& para, bool compact, const DFParaInfo& large) {
    // Unless the paragraph is compact, a large one with taller lines may stand closer to it, and
    // one with lower lines must keep further off.
    return reach + (compact ? 0 : large.lineHeight - para.lineHeight) < large.physicalRect.bottom;
  }
  static bool IsCrowded(int32_t reach, const DFParaInfo&, bool /*compact*/, const DFParaInfo& other) {
    return other.physicalRect.bottom > reach;
  }
};

// Paragraphs on one level are equal in this order, and a multiset keeps them all. The pointers
// lead into the page's m_tempparas, which must not change while the search runs.
template <class Edge>
using Candidates = std::multiset<const DFParaInfo*, Edge>;

void DropCandidatesInStore(Candidates<TopEdge>& candidates, const DFParaInfoMap& store) {
  for (const DFParaInfo& inStore : store) {
    // The order knows only the top, so this finds the first candidate on the record's level, and
    // the id then picks the paragraph. A record whose top matches no candidate drops nothing.
    const auto level = candidates.lower_bound(&inStore);
    if (level == candidates.end() || (*level)->physicalRect.top != inStore.physicalRect.top) continue;
    const auto same = std::ranges::find(level, candidates.end(), inStore.id, &DFParaInfo::id);
    if (same != candidates.end()) candidates.erase(same);
  }
}

// Its left is unset when the first record has no box.
tagRECT BoxAround(const DFParaInfoMap& store) {
  if (store.empty()) return kUnsetRect;
  tagRECT box = store.front().physicalRect;
  for (const DFParaInfo& para : store) {
    if (HasBox(para)) box = Union(box, para.physicalRect);
  }
  return box;
}

int32_t MeanRowPitch(const DFParaInfoMap& store) {
  int32_t rows = 0;
  for (const DFParaInfo& para : store) rows += para.rowNumber;
  return Height(BoxAround(store)) / std::max(rows, 1);
}

void TraceCandidate(const char* label, const DFParaInfo& para) {
  if (kDFFormatterLog.IsOn(1)) LogParaRecord(label, para, true);
}

struct CandidateSearch {
  template <class Edge>
  void Scan(Candidates<Edge>& candidates, DFParaInfoMap& store, int32_t limit) const {
    // Records filed before this scan count too: they give the first region and take up places in
    // the store.
    const tagRECT inStore = BoxAround(store);
    int32_t regionLeft = inStore.left;
    int32_t regionReach = Edge::Inner(inStore);
    size_t count = store.size();
    int nearEmptyCount = 0;
    for (auto position = candidates.begin(); position != candidates.end();) {
      const DFParaInfo& para = **position;
      TraceCandidate(Edge::kCandidateLabel, para);
      if (Edge::IsDeeper(Edge::Inner(para.physicalRect), limit)) return;
      if (nearEmptyCount >= kMaxNearEmptyParas && IsNearEmpty(para)) return;

      const bool compact = scale.IsCompact(para);
      const bool hasRegion = regionLeft != kUnsetRect.left;
      // A box from 1000 to 1400 with one row of 240 has a slack of 80, so a header that is not
      // compact reaches 1400 + 240 - 80 = 1560: a large paragraph with its top at 1500 ends the
      // scan, one at 1560 does not. A deeper reach of the region accepted so far takes precedence.
      int32_t reach = Edge::Inner(para.physicalRect, compact ? Edge::kCompactReach : para.lineHeight - Slack(para));
      if (hasRegion && Edge::IsDeeper(regionReach, reach)) reach = regionReach;
      const auto isReached = [&](const DFParaInfo* large) { return Edge::Reaches(reach, para, compact, *large); };
      if (std::ranges::any_of(largeParas, isReached)) return;
      // A full store does not end the scan. The candidates passed over stay in the set, where
      // Review can still find them crowding the last records.
      if (count >= kMaxParasInStore) {
        ++position;
        continue;
      }

      TraceCandidate(Edge::kAcceptedLabel, para);
      store.InsertUnique(para);
      position = candidates.erase(position);
      ++count;
      if (IsNearEmpty(para)) ++nearEmptyCount;
      regionReach = reach;
      regionLeft = hasRegion ? std::min(regionLeft, para.physicalRect.left) : para.physicalRect.left;
    }
  }

  template <class Edge>
  void Review(Candidates<Edge>& candidates, DFParaInfoMap& store) const {
    // Works back from the store's last record and stops at the first that no candidate crowds, or
    // that already holds header or footer text. The gap is measured anew each time, because the
    // mean row pitch changes as records leave.
    while (!store.empty()) {
      const DFParaInfo& para = store.back();
      if (HoldsHeaderText(para.original) || HoldsFooterText(para.original)) return;

      const bool compact = scale.IsCompact(para);
      const int32_t gap = compact ? Edge::kCompactGap : std::max(MeanRowPitch(store), para.lineHeight) - Slack(para);
      const auto crowds = [&](const DFParaInfo* other) {
        return !IsNearEmpty(*other) && Edge::IsCrowded(Edge::Inner(para.physicalRect, gap), para, compact, *other);
      };
      if (std::ranges::none_of(candidates, crowds)) return;

      // The candidate must point to the page's own record, since the one in the store is erased
      // below. Once back in the set it can crowd the next record, and the footer scan can try it.
      // A near-empty paragraph leaves the store without coming back.
      const auto source = paras.Find(para.Key());
      if (!IsNearEmpty(para) && source != paras.end()) candidates.insert(&*source);
      // A record that the index does not name cannot be erased: the review stops there rather than meet it again.
      const size_t held = store.size();
      store.Erase(std::prev(store.end()));
      if (store.size() == held) return;
    }
  }

  const DFParaInfoMap& paras;
  TextScale scale;
  std::vector<const DFParaInfo*> largeParas = {};
};

}  // namespace

void FindPossibleHeaderFooters(CPageInfo& page) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::FindPossibleHeaderFooters");
  if (!(page.NeedsWork(DFM_HeaderFooter) || page.HasState(L_PS_HEADER_FOOTER)) || page.m_tempparas.empty()) return;
  const std::optional<TextScale> scale = MeasureText(page.m_tempparas);
  if (!scale) return trace.OmitEnd();

  CandidateSearch search{page.m_tempparas, *scale};
  Candidates<TopEdge> fromTop;
  for (const DFParaInfo& para : page.m_tempparas) {
    if (para.nonHeaderFooter) continue;
    // Tested before the conditions for candidates, so a large paragraph stands in the way even
    // when it lies in line numbers or out of its cell.
    if (scale->IsLarge(para)) {
      search.largeParas.push_back(&para);
    } else if (!para.inLineNumbers && !para.outOfCell && !BoundsTheBands(para)) {
      fromTop.insert(&para);
    }
  }
  // Both stores are taken out before the first scan; otherwise a paragraph already filed as a
  // footer could be filed as a header as well.
  DropCandidatesInStore(fromTop, page.m_headerstore);
  DropCandidatesInStore(fromTop, page.m_footerstore);

  search.Scan(fromTop, page.m_headerstore, HeaderLimit(page));
  search.Review(fromTop, page.m_headerstore);

  // The footer side gets what the header side left over or gave back, sorted anew by bottom edge,
  // so the header review has to be finished first.
  Candidates<BottomEdge> fromBottom(fromTop.begin(), fromTop.end());
  search.Scan(fromBottom, page.m_footerstore, FooterLimit(page));
  search.Review(fromBottom, page.m_footerstore);
}
