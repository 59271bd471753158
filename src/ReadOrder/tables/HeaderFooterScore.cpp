/*
 * Turns the measured figures of a group and of the page body into points for and against a header
 * or footer. ScoreHeader and ScoreFooter work out the gap to the body, pass it to ScoreEitherSide
 * for the signs that both share, and then add those of their own side. Score and penalty are kept
 * apart and only ever grow here, so a strong score does not make up for a penalty. The results are
 * added to what the verdict already holds, so the caller decides where the sums start.
 */
#include "ReadOrder/tables/HeaderFooterScore.h"

namespace {

using namespace header_points;

// In twips.
constexpr int32_t kEdgeTolerance = 200;
constexpr int32_t kMaxLineGap = 400;
constexpr int32_t kClearGap = 200;
constexpr int32_t kLargeGap = 500;
constexpr int32_t kHugeGap = 1000;

constexpr int32_t kManyAreas = 4;
constexpr int32_t kSeveralLines = 3;
constexpr int32_t kManyLines = 5;
constexpr int32_t kMaxTinyTextLetters = 4;
constexpr int32_t kMaxShortTextLetters = 24;
constexpr int32_t kThreePartCells = 3;  // left, centre and right
constexpr int32_t kFontStep = 10;       // sizes within one step count as the same
constexpr int32_t kCentredTitlePenalty = 30;

// Strict: edges 199 twips apart are aligned, edges 200 apart are not.
bool IsAligned(int32_t a, int32_t b) { return std::abs(a - b) < kEdgeTolerance; }

// Of a group's sides against those of the body.
struct Reach {
  Reach(const tagRECT& group, const tagRECT& body)
      : leftAligned(IsAligned(group.left, body.left)),
        rightAligned(IsAligned(group.right, body.right)),
        beyondLeft(group.left < body.left - kEdgeTolerance),
        beyondRight(group.right > body.right + kEdgeTolerance) {}

  // A group from 100 to 9000 against a body from 1000 to 9100 lies beyond the left side and is
  // aligned on the right, so it also spans the body: 5 + 5 = 10 points. The most is 15.
  int32_t Score() const {
    const bool spansBody = (beyondLeft || leftAligned) && (beyondRight || rightAligned);
    return kHint * (beyondLeft + beyondRight + spansBody);
  }
  bool StaysInside() const { return !leftAligned && !rightAligned && !beyondLeft && !beyondRight; }

  bool leftAligned;
  bool rightAligned;
  bool beyondLeft;
  bool beyondRight;
};

// Three or four lines cost 20, five or more 40. A count of kNoRows is negative and costs nothing.
int32_t LineCountPenalty(int32_t lines) {
  if (lines >= kManyLines) return kDoubt;
  return lines >= kSeveralLines ? kStrongSign : 0;
}

// No letters at all earn nothing: 1 to 4 give 20, 5 to 24 give 10.
int32_t BrevityScore(int32_t letters) {
  if (letters < 1 || letters > kMaxShortTextLetters) return 0;
  return letters <= kMaxTinyTextLetters ? kStrongSign : kSign;
}

// Two stops part a line into left, centre and right and give the most. Three or more give nothing,
// as they look like a table's.
int32_t TabStopScore(size_t stops) {
  if (stops == kThreePartCells - 1) return kSign;
  return stops == 1 ? kHint : 0;
}

// Holds when even the largest font of the group is below the smallest of the body. The first two
// tests keep out groups and bodies for which no font was measured.
bool HasSmallestFont(const AreaGroupFigures& group, const AreaGroupFigures& body) {
  return body.smallestFont != AreaGroupFigures::kNone && group.largestFont != 0 &&
         group.largestFont < body.smallestFont;
}

// Two cells, one aligned left and one right, with neither reaching the centre, earn both parts:
// 20. A centred cell also counts as spanning the centre, so left, centre and right cells earn only
// the 10 for being placed. A cell aligned on both sides counts twice in the second sum, which then
// no longer equals the number of cells.
int32_t CellLayoutScore(const LineCellStatistics& cells) {
  const int32_t crossing = cells.leftStraddling + cells.rightStraddling + cells.centreSpanning;
  const int32_t placed = cells.leftAligned + cells.leftOfBody + cells.centred + cells.rightAligned + cells.rightOfBody;
  return kSign * ((crossing == 0) + (cells.cells == placed));
}

bool HasTokenPerCell(const LineCellStatistics& cells) {
  return cells.cells == cells.dateTokens + cells.numberTokens + cells.urlTokens;
}

int32_t ContentScore(const LineCellStatistics& cells) {
  // The smallest gap keeps its start value when no gap was measured, and that must not pass for a
  // wide one.
  const bool liesWideApart =
      cells.smallestCellGap != kMaxCoordinate && cells.smallestCellGap > LineCellStatistics::kWideGap;
  return kSign * ((cells.dateTokens > 0) + (cells.urlTokens > 0) + (cells.wholeCellTokens > 0) +
                  (cells.cells == cells.wholeCellTokens) + liesWideApart + (cells.wideNumberGaps == 1));
}

// What holds for headers and footers alike. The gap is that to the body.
void ScoreEitherSide(const HeaderFooterFigures& group, const PageBodyFigures& body, int32_t gap,
                     HeaderFooterVerdict& verdict) {
  const LineCellStatistics& cells = group.cells;
  // One of these alone reaches the 40 that a group may collect and still grow; any second penalty
  // ends its side.
  verdict.penalty += kDoubt * ((cells.largestLineGap > kMaxLineGap) + cells.hasLeader + (group.areas >= kManyAreas));
  verdict.penalty += LineCountPenalty(group.mostLinesInArea) + LineCountPenalty(group.joinedRows);
  // Lines that stand further from each other than from the body do not form a group of their own.
  // The largest line gap is at least 0, so a group that overlaps the body gets the veto as well.
  if (gap < cells.largestLineGap) verdict.penalty += kVeto;

  const bool isOneRow = group.joinedRows == 1 || group.lines == 1;
  const bool hasTinyLine = group.shortestLine <= kMaxTinyTextLetters;
  verdict.score += kSign * ((gap > Height(group.box)) + group.formsTable + group.hasClosingRuleLine + isOneRow +
                            hasTinyLine + HasSmallestFont(group, body));
  // A single line of six letters is short both as a group and as a line, and earns 10 twice.
  verdict.score += BrevityScore(group.letters) + BrevityScore(group.longestLine);
  verdict.score += ContentScore(cells) + TabStopScore(cells.mostTabStops) + Reach(group.box, body.box).Score();
  if (group.largestFont != 0 && group.largestFont <= body.meanFont) verdict.score += kHint;
}

// Numbered lines are body text. The distances are from the end of the numbers outwards, to the group's two edges.
void ScoreAgainstLineNumbers(int32_t toInnerEdge, int32_t toOuterEdge, HeaderFooterVerdict& verdict) {
  // With numbers starting at 2000, a header that ends at 1800 lies clear of them and gains 20. One
  // from 1900 to 2100 reaches into them and loses 20; one from 2300 to 2500 lies over 200 twips
  // inside and loses 40.
  if (toInnerEdge > 0) {
    verdict.score += kStrongSign;
  } else {
    verdict.penalty += toOuterEdge < -kEdgeTolerance ? kDoubt : kStrongSign;
  }
}

// A title tends to stand centred and well inside both margins. A number among the cells speaks for
// a page number instead and lifts the penalty.
bool IsCentredTitle(const HeaderFooterFigures& header, const PageBodyFigures& body) {
  const int32_t centre = CenterX(header.box);
  return (IsAligned(centre, body.pageCentre) || IsAligned(centre, CenterX(body.box))) &&
         Reach(header.box, body.box).StaysInside() && header.cells.numberTokens == 0;
}

}  // namespace

void ScoreHeader(const HeaderFooterFigures& header, const PageBodyFigures& body, HeaderFooterVerdict& verdict) {
  const LineCellStatistics& cells = header.cells;
  // Positive when the header ends above the body, negative when they overlap.
  const int32_t gap = body.box.top - header.box.bottom;
  ScoreEitherSide(header, body, gap, verdict);
  if (body.lineNumbers) {
    ScoreAgainstLineNumbers(body.lineNumbers->top - header.box.bottom, body.lineNumbers->top - header.box.top, verdict);
  }

  // The same number of tab stops as in the body's first line suggests that the group is the start
  // of the same tabbed text.
  if (cells.mostTabStops != 0 && cells.mostTabStops == body.firstLineTabStops) verdict.penalty += kDoubt;
  if (IsCentredTitle(header, body)) verdict.penalty += kCentredTitlePenalty;
  if (header.largestFont != 0) {
    // Text larger than anything in the body is a heading, not a running header.
    if (body.largestFont != 0 && header.largestFont > body.largestFont) verdict.penalty += kVeto;
    if (header.largestFont / kFontStep <= body.meanFont / kFontStep) verdict.penalty += kHint;
  }

  if (gap > kClearGap && HasSmallestFont(header, body)) verdict.score += kSign;
  // A header of one cell earns nothing for its layout, while a footer below is scored for it in
  // any case.
  if (cells.cells > 1) verdict.score += CellLayoutScore(cells) + kSign * HasTokenPerCell(cells);
  if (cells.numberTokens > 0) {
    if (cells.cells > 1 || cells.wholeCellTokens == cells.numberTokens) verdict.score += kSign;
    if (cells.cells == kThreePartCells && header.lines == 1) verdict.score += kSign;
  }
  if (Reach(header.box, body.box).rightAligned) verdict.score += kHint;
}

void ScoreFooter(const HeaderFooterFigures& footer, const PageBodyFigures& body, HeaderFooterVerdict& verdict) {
  const LineCellStatistics& cells = footer.cells;
  const int32_t gap = footer.box.top - body.box.bottom;
  ScoreEitherSide(footer, body, gap, verdict);
  if (body.lineNumbers) {
    ScoreAgainstLineNumbers(footer.box.top - body.lineNumbers->bottom, footer.box.bottom - body.lineNumbers->bottom,
                            verdict);
  }

  // The steps add up: a gap of 300 gives 10, 600 gives 20 and 1200 gives 30.
  verdict.score += kSign * ((gap > kClearGap) + (gap > kLargeGap) + (gap > kHugeGap));
  verdict.score += CellLayoutScore(cells) + kSign * (HasTokenPerCell(cells) + (cells.numberTokens > 0));
  // Aligned on the right alone, as a page number in the corner is; a footer as wide as the body
  // gets nothing here.
  if (const Reach reach(footer.box, body.box); reach.rightAligned && !reach.leftAligned) verdict.score += kHint;
}
