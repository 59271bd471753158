/*
 * Finds the vertical offset that lines a page up with a run of pages, and rates how well an offset
 * does so. FindAlignmentOffset picks a part that the run has, derives two candidate offsets from
 * its box and chooses between them: within the range of allowed shifts for a regular layout, by
 * trying them out for an irregular one. ScoreAlignment then takes an offset and measures how far
 * the moved page's parts are covered by the run's. Nothing is kept between calls, and the moved or
 * united records are copies, so the arguments stay unchanged.
 */
#include "DFormat/geometry/PageAlignment.h"

#include <array>
#include <cstdlib>

namespace {

using enum AlignmentKind;

// Both ends are included. The range is empty when low exceeds high, which happens when the bounds
// contradict each other.
struct ShiftRange {
  bool Holds(int32_t shift) const { return low <= shift && shift <= high; }

  int32_t low;
  int32_t high;
};

// Usually the offset that lines up the tops, and the one that lines up the bottoms.
struct Candidates {
  int32_t first = 0;
  int32_t second = 0;
};

tagRECT BoxOf(const PagePositionRecord& page, AlignmentKind part) {
  if (part == Header) return page.headerRect;
  if (part == Footer) return page.footerRect;
  return part == Content ? page.ContentRect() : page.Extent();
}

bool Has(const PagePositionRecord& page, AlignmentKind part) { return IsBoxPresent(BoxOf(page, part)); }

bool PartsCollide(const PagePositionRecord& page) {
  // The content is tested by its shape and not by its bounding rectangle, unlike the header and
  // the footer, which are plain boxes.
  return page.contentShape.IsIntersect(page.headerRect) || page.contentShape.IsIntersect(page.footerRect) ||
         Overlaps(page.headerRect, page.footerRect);
}

// Keeps the page on its sheet, and each of its parts clear of the run's parts above and below.
ShiftRange AllowedShifts(const PagePositionRecord& run, const PagePositionRecord& page) {
  ShiftRange range{page.lowestShift, page.highestShift};
  // Raises the lower bound. If the run's header ends at 1000 and the page's content starts at 900,
  // the page has to move down by at least 100. A part that either side lacks sets no bound.
  const auto keepBelow = [&](AlignmentKind own, AlignmentKind runs) {
    if (Has(page, own) && Has(run, runs))
      range.low = std::max(range.low, BoxOf(run, runs).bottom - BoxOf(page, own).top);
  };
  // Lowers the upper bound. If the run's footer starts at 15000 and the page's content ends at
  // 14800, the page can move down by at most 200.
  const auto keepAbove = [&](AlignmentKind own, AlignmentKind runs) {
    if (Has(page, own) && Has(run, runs))
      range.high = std::min(range.high, BoxOf(run, runs).top - BoxOf(page, own).bottom);
  };
  keepBelow(Content, Header);
  keepAbove(Content, Footer);
  // Without content in the run, the header and the footer are kept clear of each other instead.
  keepBelow(Footer, run.HasContent() ? Content : Header);
  keepAbove(Header, run.HasContent() ? Content : Footer);
  return range;
}

// The part asked for, or the nearest that the run has.
std::optional<AlignmentKind> ResolveKind(const PagePositionRecord& run, AlignmentKind kind) {
  if (kind == Extent) return kind;
  // The fallbacks go to the neighbouring part first: a missing header or footer is replaced by the
  // content before the part at the opposite end.
  const std::array order = kind == Header    ? std::array{Header, Content, Footer}
                           : kind == Content ? std::array{Content, Header, Footer}
                                             : std::array{Footer, Content, Header};
  for (const AlignmentKind part : order) {
    if (Has(run, part)) return part;
  }
  return std::nullopt;
}

Candidates CandidatesFor(const PagePositionRecord& run, const PagePositionRecord& page, AlignmentKind part) {
  if (!Has(run, part)) return {};
  const tagRECT target = BoxOf(run, part);
  // A target from 1000 to 3000 and an own box from 1100 to 2900 give -100 for the tops and 100 for
  // the bottoms.
  if (Has(page, part)) return {target.top - BoxOf(page, part).top, target.bottom - BoxOf(page, part).bottom};

  // Without that part, the page leaves room for it.
  if (part == Content) {
    // The page's header is to end where the run's content starts, and its footer to start where
    // that content ends. A missing one leaves its candidate at 0.
    return {page.HasHeader() ? target.top - page.headerRect.bottom : 0,
            page.HasFooter() ? target.bottom - page.footerRect.top : 0};
  }
  // Also covers the whole extent: a page without one has no content either.
  if (!page.HasContent()) return {};
  // The page's content is placed directly below the run's header or directly above its footer.
  // There is no second edge to match, hence the 0.
  return {part == Header ? target.bottom - page.ContentRect().top : target.top - page.ContentRect().bottom, 0};
}

// The range must not be empty, as std::clamp requires; FindAlignmentOffset has returned before
// this in that case.
int32_t ChooseInRange(Candidates candidates, ShiftRange range) {
  auto [first, second] = candidates;
  if (!range.Holds(first)) {
    // A second candidate that fits is better than a clamped first one. If neither fits, both are
    // clamped: 300 and 500 in a range from -200 to 200 both become 200.
    if (range.Holds(second)) return second;
    first = std::clamp(first, range.low, range.high);
    second = std::clamp(second, range.low, range.high);
  }
  if (second <= range.low || second > range.high) return first;
  // The larger movement wins, and a tie goes to the first: of -100 and 150 in a range from -200 to
  // 200, the result is 150.
  return std::abs(second) > std::abs(first) ? second : first;
}

std::optional<int32_t> ChooseByTrial(Candidates candidates, const PagePositionRecord& run,
                                     const PagePositionRecord& page) {
  auto [nearer, further] = candidates;
  // Tries the smaller movement first, the reverse of the preference in ChooseInRange. The allowed
  // range plays no part here, so the offset may lie outside the page's shift limits.
  if (std::abs(further) < std::abs(nearer)) std::swap(nearer, further);
  for (const int32_t offset : {nearer, further}) {
    if (!PartsCollide(UnitedParts(run, MovedParts(page, 0, offset)))) return offset;
  }
  return std::nullopt;
}

// Parts of the same kind may overlap, since that is what lining up aims for. The check runs both
// ways because one page's header against the other's footer is a different pair from the reverse.
bool DifferentPartsCollide(const PagePositionRecord& a, const PagePositionRecord& b) {
  const auto collideOneWay = [](const PagePositionRecord& one, const PagePositionRecord& other) {
    return one.contentShape.IsIntersect(other.headerRect) || one.contentShape.IsIntersect(other.footerRect) ||
           Overlaps(one.headerRect, other.footerRect);
  };
  return collideOneWay(a, b) || collideOneWay(b, a);
}

}  // namespace

bool HasIrregularLayout(const PagePositionRecord& page) {
  if (PartsCollide(page)) return true;
  if (!page.HasHeader() || !page.HasFooter()) return false;
  if (!page.HasContent()) return page.headerRect.bottom > page.footerRect.top;
  return page.headerRect.bottom > page.ContentRect().top && page.footerRect.top > page.ContentRect().bottom;
}

PagePositionRecord MovedParts(PagePositionRecord page, int32_t dx, int32_t dy) {
  // An absent part is not moved, so its box keeps the value that marks it as absent.
  if (page.HasHeader()) page.headerRect = Translated(page.headerRect, dx, dy);
  if (page.HasContent()) page.contentShape.Offset(dx, dy);
  if (page.HasFooter()) page.footerRect = Translated(page.footerRect, dx, dy);
  return page;
}

PagePositionRecord UnitedParts(PagePositionRecord run, const PagePositionRecord& page) {
  if (page.headerRect.left != kUnsetRect.left) run.headerRect = Union(run.headerRect, page.headerRect);
  run.contentShape.Union(page.contentShape);
  if (page.footerRect.left != kUnsetRect.left) run.footerRect = Union(run.footerRect, page.footerRect);
  return run;
}

std::optional<int32_t> FindAlignmentOffset(const PagePositionRecord& run, const PagePositionRecord& page,
                                           AlignmentKind kind, bool irregular) {
  const ShiftRange range = AllowedShifts(run, page);
  // An irregular page may contradict these bounds by its own layout, so for it an empty range is
  // not a failure.
  if (!irregular && range.low > range.high) return std::nullopt;
  const std::optional<AlignmentKind> part = ResolveKind(run, kind);
  // A run without any part gives nothing to line up with, and the page stays where it is.
  if (!part) return 0;
  const Candidates candidates = CandidatesFor(run, page, *part);
  return irregular ? ChooseByTrial(candidates, run, page) : ChooseInRange(candidates, range);
}

double ScoreAlignment(const PagePositionRecord& run, const PagePositionRecord& page, AlignmentKind kind,
                      int32_t offset) {
  const PagePositionRecord moved = MovedParts(page, 0, offset);
  if (DifferentPartsCollide(run, moved)) return 0;

  double score = 0;
  for (const AlignmentKind part : {Header, Content, Footer}) {
    const tagRECT box = BoxOf(moved, part);
    // Skips boxes without height, which would otherwise be divided by below.
    if (!Has(run, part) || box.top >= box.bottom) continue;
    // Relative to the page's own part: a header 200 high with 150 of it inside the run's header
    // scores 0.75, however tall the run's is. Horizontal position does not count.
    score += static_cast<double>(VerticalOverlap(BoxOf(run, part), box)) / Height(box);
  }

  // Lining up by the whole extent gets its full score just when the page does not have to move.
  if (kind == Extent) return offset == 0 ? score : score / 2;
  // An alignment by a part that one side lacks rests on a substitute, so it counts half, and a
  // quarter when both lack it.
  if (!Has(page, kind)) score /= 2;
  if (!Has(run, kind)) score /= 2;
  return score;
}
