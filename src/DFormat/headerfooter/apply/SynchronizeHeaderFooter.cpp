/*
 * Turns each entry into a range of page positions, cuts the ranges, and builds a new list from the
 * pieces. SplitHFRuns must come first, because CutAtEndsOf judges whether a range alternates by
 * its first two positions, which holds only for a run with one step. Headers and footers are then
 * cut at the ends of their own kind and of each other. The ranges point into the old list, so that
 * is replaced last.
 */
#include "DFormat/headerfooter/apply/SynchronizeHeaderFooter.h"

#include <algorithm>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/detect/HFList.h"

namespace {

constexpr int32_t kEveryOtherPage = 2;

// Some of the pages of an entry.
struct HFRange {
  using Position = std::vector<int32_t>::const_iterator;

  // This and `Last` need at least one position.
  int32_t First() const { return positions.front(); }
  int32_t Last() const { return positions.back(); }
  // Once the range is a run.
  bool Alternates() const { return positions.size() > 1 && positions[1] - First() == kEveryOtherPage; }

  HFRange CutOff(Position from) {
    // Copied before the erase, which invalidates `from`.
    HFRange rest{entry, {from, positions.cend()}};
    positions.erase(from, positions.cend());
    return rest;
  }

  const HFListEntry* entry;
  std::vector<int32_t> positions;  // `pageInDoc` values, ascending
};

// The pieces that are cut off go to the end, and have their own turn.
using HFRanges = std::list<HFRange>;

void SplitHFRuns(HFRanges& ranges) {
  for (HFRange& range : ranges) {
    if (range.positions.size() < 2) continue;
    const int32_t step = range.positions[1] - range.First();
    // The first step sets the rhythm: 1 2 3 5 7 is cut after 3, and 5 7 then forms a run with step
    // 2. A step above 2 makes no run, so 1 5 9 falls apart into single pages.
    const auto endsRun = [step](int32_t a, int32_t b) { return b - a != step || step > kEveryOtherPage; };
    const auto last = std::ranges::adjacent_find(range.positions, endsRun);
    if (last != range.positions.end()) ranges.push_back(range.CutOff(last + 1));
  }
}

void CutAtEndsOf(HFRange& range, const HFRange& other, HFRanges& pieces) {
  if (range.positions.size() < 2 || other.positions.empty()) return;
  if (range.First() > other.Last() || range.Last() < other.First()) return;

  // Pages that alternate with the other's may reach one page beyond it.
  const bool opposite = range.Alternates() && other.Alternates() && (range.Last() - other.Last()) % 2 != 0;
  // With 1 3 5 7 9 against 2 4 6, the limits become 1 and 7, so only 9 is cut off.
  const int32_t overhang = opposite ? 1 : 0;
  const int32_t first = other.First() - overhang;
  const int32_t last = other.Last() + overhang;

  HFRange* middle = &range;
  if (range.First() < first)
    middle = &pieces.emplace_back(range.CutOff(std::ranges::lower_bound(range.positions, first)));
  // The second condition keeps `middle` from being cut empty: 1 3 5 against a lone 2 leaves 3 5 as
  // the middle, which lies wholly behind 2 and stays whole.
  if (middle->Last() > last && middle->First() <= other.Last() - overhang) {
    pieces.push_back(middle->CutOff(std::ranges::upper_bound(middle->positions, last)));
  }
}

void CutHFOverlaps(HFRanges& ranges, const HFRanges& others) {
  // `others` may be the same list. A range never cuts itself, and list references stay valid while
  // pieces are appended.
  for (HFRange& range : ranges) {
    for (const HFRange& other : others) CutAtEndsOf(range, other, ranges);
  }
}

void InsertPieces(HFList& list, const HFRanges& ranges, const char* label) {
  for (const HFRange& range : ranges) {
    HFListEntry piece{.pages = {}, .isHeader = range.entry->isHeader};
    kDFFormatterLog.Piece(1, label);
    for (const int32_t position : range.positions) {
      // The position was taken from this same entry, so the lookup finds it.
      const HFPageEntry& page = *range.entry->pages.find(position);
      piece.pages.insert(page);
      kDFFormatterLog.Piece(1, " %d, ", page.pageId.pageId);
    }
    kDFFormatterLog.Line(1, "");
    list.Insert(std::move(piece));
  }
}

}  // namespace

void SynchronizeHeaderFooter(HFList& list) {
  if (list.empty()) return;
  HFRanges headers;
  HFRanges footers;
  for (const HFListEntry& entry : list) {
    HFRange& range = (entry.isHeader ? headers : footers).emplace_back(HFRange{&entry, {}});
    for (const HFPageEntry& page : entry.pages) range.positions.push_back(page.pageInDoc);
  }

  SplitHFRuns(headers);
  SplitHFRuns(footers);
  CutHFOverlaps(headers, headers);
  CutHFOverlaps(footers, footers);
  CutHFOverlaps(headers, footers);
  CutHFOverlaps(footers, headers);
  kDFFormatterLog.Line(1, " END OF SynchronizeHeaderFooter\n");

  HFList pieces;
  InsertPieces(pieces, headers, "Header pagelist:");
  InsertPieces(pieces, footers, "Footer pagelist:");
  list = std::move(pieces);
}
