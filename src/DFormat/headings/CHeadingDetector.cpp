/*
 * Finds the headings in passes over the recorded pages, each building on the levels that the one
 * before has left. Font sizes are averaged, rejected paragraphs are moved up or down, rejection
 * spreads to neighbours of the same format, and the look of the body text is measured from the
 * result. What stands out from it is collected in m_headings, then clustered and filtered twice.
 * That list holds plain pointers into the objects of m_pages, so it must not outlive them.
 */
#include "DFormat/headings/CHeadingDetector.h"

#include "DFormat/cluster/ValueHistogram.h"
#include "DFormat/cluster/WeightedVote.h"
#include "DFormat/headings/ConsolidateHeadings.h"
#include "DFormat/headings/FilterHeadingGroups.h"
#include "DFormat/headings/HeadingTrace.h"
#include "Util/FeatureSettings.h"

namespace {

constexpr std::size_t kMaxHeadingLength = 100;
constexpr int32_t kMinSizeStep = 2;  // from the body text to a size that stands out

CHDStats MeasureFontSizes(HDPageMap& pages) {
  CHDStats document;
  // A loop of its own, because the deviations below need the final average of the document.
  for (const auto& [key, page] : pages) document.AddSizes(page.m_stats.sum, page.m_stats.num);
  for (auto& [key, page] : pages) {
    for (const CHDParaInfo* para : page.Paragraphs()) {
      // Text in cells is left out of the sums, so its deviation would not belong to this average.
      if (para->IsInCell()) continue;
      page.m_stats.AddDeviation(*para);
      document.AddDeviation(*para);
      para->Dump(10, "HDP:");
    }
    page.m_stats.Dump(static_cast<int>(page.m_pageNumber));
  }
  document.Dump(-1);
  return document;
}

// Long or small text loses its second chance. One large sentence keeps it, even on several lines.
void AdjustRejections(const CHDPageInfo& page, const CHDStats& document, int32_t tolerance) {
  // With an average of 20 and a tolerance of 5 percent, sizes below 21 count as small.
  const double smallSize = document.avg + tolerance * document.avg / 100;
  // The stricter of document and page decides, so on a page of large print a text must exceed that
  // page's own spread too.
  const double largeSize = std::max(document.avg + document.stddev, page.m_stats.avg + page.m_stats.stddev);
  HeadingList paras = page.Paragraphs();
  std::ranges::reverse(paras);
  for (CHDParaInfo* para : paras) {
    if (!para->IsRejected()) continue;
    const auto shift = [para](int32_t levels, const char* label) {
      para->m_headingLevel += levels;
      para->Dump(6, label);
    };
    // The three tests add up. Long and small text loses two levels, while one large sentence on
    // three lines loses one here and gets it back below. Levels under kRejectedHeading are refused
    // for good by IsCandidate.
    if (para->m_lineCount >= 2 || para->m_text.size() > kMaxHeadingLength) shift(-1, "HD demote#txt1:");
    if (para->FontSize() < smallSize) shift(-1, "HD demote#fs1:");
    if (para->m_sentenceCount <= 1 && para->m_lineCount >= 3 && para->FontSize() > largeSize) shift(1, "HD promote:");
  }
}

// Rejects the paragraphs that are followed, or preceded, by rejected text of the same format.
void FilterSameFormat(const HDPageMap& pages, bool forward, int32_t tolerance) {
  // Kept from one page to the next, so that in the forward round the last paragraph of a page is
  // compared with the first of the following one.
  CHDParaInfo* previous = nullptr;
  for (const auto& [key, page] : pages) {
    HeadingList paras = page.Paragraphs();
    if (!forward) std::ranges::reverse(paras);
    for (CHDParaInfo* para : paras) {
      // Rejection does not run on along a chain within a round. If A, B and C look alike and only
      // C is rejected, the forward round rejects B, but A has been compared with B before that.
      if (previous && para->IsRejected() && previous->SameFormat(*para, tolerance)) {
        // The minimum keeps a paragraph that was already pushed below kRejectedHeading from being
        // lifted back to it.
        previous->Reject(forward ? HDRejection::SameFormatFollows : HDRejection::SameFormatPrecedes,
                         std::min(previous->m_headingLevel, kRejectedHeading));
        previous->Dump(6, forward ? "HD Forward:" : "HD Backward:");
      }
      previous = para;
    }
  }
}

// Also gives each page its median size and its alignment.
BodyTextLook MeasureBodyText(HDPageMap& pages, const CHDStats& document, int32_t tolerance) {
  ValueHistogram pageSizes;
  WeightedVote<uint32_t> pageColors;
  for (auto& [key, page] : pages) {
    ValueHistogram sizes;
    WeightedVote<_LE_ALIGNMENT> alignments;
    WeightedVote<uint32_t> colors;
    for (const CHDParaInfo* para : page.Paragraphs()) {
      const int32_t size = para->FontSize();
      // Large candidates are kept out, as they would pull the median away from the body text. With
      // an average of 20 and 5 percent, an unrejected paragraph of size 20 counts and one of 21
      // does not. Alignment and colour take every paragraph.
      if (para->IsRejected() || size < document.avg + FontSizeTolerance(size, tolerance)) {
        sizes.Add(size, para->m_charCount);
      }
      alignments.Add(para->m_alignment, para->m_charCount);
      colors.Add(para->m_charFormat.foregroundColor, para->m_charCount);
    }
    page.m_alignment = alignments.Winner().value_or(L_ALIGN_NOSET);
    page.m_medianFontSize = sizes.Median(0);
    // A page without any such text has the median 0, which must not enter that of the document.
    if (page.m_medianFontSize != 0) pageSizes.Add(page.m_medianFontSize, static_cast<uint32_t>(sizes.TotalWeight()));
    const uint32_t color = colors.Winner().value_or(L_C_Black);
    // One vote for each page, whatever the amount of its text.
    pageColors.Add(color, 1);
    kHeadingTrace.Line(3, "median: num_pg %d fontSize %d fgColor 0x%x", page.m_pageNumber, page.m_medianFontSize,
                       color);
  }

  BodyTextLook body;
  body.size = pageSizes.Median(0);
  body.color = pageColors.Winner().value_or(L_C_Black);
  // For a body size of 20 and 5 percent the step is 1. The near size is then 22, because of the
  // minimum of 2, and the far size 23.
  const int32_t step = FontSizeTolerance(body.size, tolerance);
  body.nearSize = body.size + std::max(step, kMinSizeStep);
  body.farSize = body.nearSize + step;
  kHeadingTrace.Line(3, "median: doc fontSize %d foreColor 0x%x", body.size, body.color);
  kHeadingTrace.Line(3, "tolFontSize: %d (median: %d, docFontTolerance: %d)", body.nearSize, body.size, step);
  return body;
}

// A rejected paragraph returns if it is outside a cell and clearly larger than the body text and
// its page's median, or if it is bold and at all larger than the body text. The second way is open
// to cells too.
bool DeservesSecondChance(const CHDParaInfo& para, const CHDPageInfo& page, const BodyTextLook& body) {
  const int32_t size = para.FontSize();
  const bool isLarge = !para.IsInCell() && body.size != 0 && size >= body.nearSize && size > page.m_medianFontSize;
  return isLarge || (size > body.size && (para.m_charFormat.fontStyle & L_FS_BOLD) != 0);
}

bool IsCandidate(const CHDParaInfo& para, const CHDPageInfo& page, const BodyTextLook& body, int32_t tolerance) {
  const auto refuse = [&](int level, const char* label) {
    para.Dump(level, label);
    return false;
  };
  if (para.m_headingLevel < kRejectedHeading) return false;
  if (para.IsRejected()) {
    if (!DeservesSecondChance(para, page, body)) return refuse(9, "HL_NO:");
    para.Dump(9, "reenable#fs:");
  }

  const int32_t size = para.FontSize();
  const int32_t pageSize = page.m_medianFontSize;
  const int32_t slack = FontSizeTolerance(size, tolerance);
  // A higher level earns more slack. Size 19 at 5 percent has a slack of 1, so level 0 raises it
  // to 20, just enough for a body size of 20. Negative levels count as 0.
  const int32_t generousSize = size + slack * (std::max(para.m_headingLevel, 0) + 1);
  if (body.size == 0 || generousSize < std::max(body.size, pageSize)) return refuse(5, "HD Filtered#fs2:");
  // Items of ordinary lists have bullets as well, so a bulleted paragraph must exceed the page's
  // size by the slack: 21 passes on a page of 20, but 20 does not.
  if (size < pageSize + slack && para.m_bullet.type != L_BULT_NONE) return refuse(5, "HD Filtered#bullet:");

  // Where everything is centred, only a larger size stands out.
  const bool isTitlePage = page.m_alignment == L_ALIGN_CENTERED && para.m_alignment == L_ALIGN_CENTERED;
  if (isTitlePage) kHeadingTrace.Line(3, "Title page");
  if (pageSize != 0 && (isTitlePage ? size <= pageSize : size < pageSize)) return refuse(5, "HD Filtered#fs3:");
  return true;
}

// Brings the members of a level together and into page order, on which the counting of pages and
// the renumbering rely.
void SortByLevel(HeadingList& headings) {
  std::ranges::stable_sort(headings, {}, [](const CHDParaInfo* heading) {
    return std::tuple(heading->m_headingLevel, heading->m_objId.sectionId, heading->m_pageNumber,
                      heading->m_objId.localId);
  });
}

void RenumberLevels(const HeadingList& headings) {
  int32_t counter = 0;
  int32_t previous = -1;
  for (CHDParaInfo* heading : headings) {
    if (heading->m_headingLevel != previous) ++counter;
    // The exchange hands back the old level, so old is compared with old: 1, 1, 3, 5 becomes 1, 1,
    // 2, 3.
    previous = std::exchange(heading->m_headingLevel, counter);
  }
}

}  // namespace

void CHeadingDetector::Clear(bool resetDetected) {
  m_headings.clear();
  m_pages.clear();
  m_docStats = {};
  m_bullets = {};
  // Without the reset, Detect keeps returning at once until a new page is added.
  if (resetDetected) m_detected = false;
}

CHDPageInfo& CHeadingDetector::GetPageInfo(uint16_t pageKey, uint32_t pageNumber) {
  const auto [page, isNew] = m_pages.try_emplace(pageKey);
  // For a known key the record is returned as it is, and the page number passed in is ignored.
  if (isNew) {
    page->second.m_pageNumber = pageNumber;
    m_detected = false;
  }
  return page->second;
}

const CHDPageInfo* CHeadingDetector::FindPageInfo(uint16_t pageKey) const {
  const auto page = m_pages.find(pageKey);
  return page == m_pages.end() ? nullptr : &page->second;
}

void CHeadingDetector::Detect() {
  if (m_detected) return;
  NumberSelfTest();
  const int32_t tolerance = sts_headingFontSizeTolerancePercent;
  m_headings.clear();

  m_docStats = MeasureFontSizes(m_pages);
  for (const auto& [key, page] : m_pages) AdjustRejections(page, m_docStats, tolerance);
  // Both rounds come before the measuring of the body text, since rejected paragraphs count there
  // whatever their size.
  FilterSameFormat(m_pages, true, tolerance);
  FilterSameFormat(m_pages, false, tolerance);

  const BodyTextLook body = MeasureBodyText(m_pages, m_docStats, tolerance);
  for (const auto& [key, page] : m_pages) {
    for (CHDParaInfo* para : page.Paragraphs()) {
      if (IsCandidate(*para, page, body, tolerance)) m_headings.push_back(para);
    }
  }

  // The first round takes the numbers that are no heading numbers away, and so changes the clusters of the second.
  for (const bool secondPass : {false, true}) {
    DumpHeadings(2, secondPass ? "Before cons 2" : "Before cons 1", m_headings);
    ConsolidateHeadings(m_headings, body.nearSize, secondPass);
    // Sorted between the two steps, because the filter counts the pages of a level by comparing
    // neighbours in the list.
    SortByLevel(m_headings);
    DumpHeadings(2, secondPass ? "Before FilterHeadingGroups 2" : "Before FilterHeadingGroups 1", m_headings);
    FilterHeadingGroups(m_headings, m_pages, secondPass, body);
  }
  // Levels dropped by the filter leave gaps, which are closed here.
  RenumberLevels(m_headings);
  DumpHeadings(1, "Final", m_headings);
  m_detected = true;
}
