/*
 * Measures the lines of a group as cells and counts where these lie against the body and which
 * dates, addresses and numbers they hold. AddLineLayout gathers tab stops and line distances
 * first. Then a line without tab stops is counted as one cell by CountWholeLine, and one with tab
 * stops is walked letter by letter by TabbedLine. Both ways end in CountAlignments for the box and
 * CountTokens for the text, and all counts run into one LineCellStatistics.
 */
#include "ReadOrder/tables/LineCellStatistics.h"

#include "Nupa/logical/NupaLTextLine.h"
#include "Tokenizer/DateFinder.h"
#include "Tokenizer/NumberFinder.h"
#include "Tokenizer/Tokenizer.h"
#include "Tokenizer/UrlFinder.h"

namespace {

constexpr int32_t kEdgeTolerance = 100;  // twips
constexpr size_t kMaxCellLetters = 50;
// The letters that may stand before and behind a token that covers its cell.
constexpr int32_t kLeadingSlack = 1;
constexpr int32_t kSlackBeforeTab = 1;
constexpr int32_t kSlackAtLineEnd = 2;

using CellText = std::vector<TokenCell>;

enum class CellContent { Nothing, OnlyNumber, Other };

// The tests run from the narrowest to the widest, so their order matters. With a body starting at
// 1000, a cell at 1050 is aligned, one from 400 to 900 lies left of the body, and one from 400 to
// 3000 straddles its edge. A cell that starts well inside counts in none of the three.
void CountAlignments(const tagRECT& cell, const tagRECT& body, LineCellStatistics& statistics) {
  const auto isAligned = [](int32_t a, int32_t b) { return std::abs(a - b) < kEdgeTolerance; };
  ++statistics.cells;

  if (isAligned(cell.left, body.left)) {
    ++statistics.leftAligned;
  } else if (cell.right <= body.left + kEdgeTolerance) {
    ++statistics.leftOfBody;
  } else if (cell.left <= body.left + kEdgeTolerance) {
    ++statistics.leftStraddling;
  }

  if (isAligned(cell.right, body.right)) {
    ++statistics.rightAligned;
  } else if (cell.left + kEdgeTolerance >= body.right) {
    ++statistics.rightOfBody;
  } else if (cell.right + kEdgeTolerance >= body.right) {
    ++statistics.rightStraddling;
  }

  const int32_t centre = CenterX(body);
  // Not exclusive: a centred cell is counted as spanning the centre, too.
  if (isAligned(CenterX(cell), centre)) ++statistics.centred;
  if (cell.left <= centre + kEdgeTolerance && cell.right + kEdgeTolerance >= centre) ++statistics.centreSpanning;
}

CellContent CountTokens(CellText& text, int32_t trailingSlack, LineCellStatistics& statistics) {
  // An empty text is told apart from other content, so that it does not end a lone number.
  if (text.empty()) return CellContent::Nothing;
  const CDateToken date;
  const CURLToken url;
  const CNumberToken number;
  TokenList tokens;
  Tokenize(text, {&date, &url, &number}, tokens);

  bool onlyNumber = !tokens.empty();
  for (const std::unique_ptr<CToken>& token : tokens) {
    // In "(3)" a token over the digit has first 1 and end 2. With three letters and a slack of 1
    // the end must be at least 2, so it covers the cell.
    const bool coversCell = token->first <= kLeadingSlack && token->end >= std::ssize(text) - trailingSlack;
    statistics.dateTokens += token->IsSameKind(date);
    statistics.urlTokens += token->IsSameKind(url);
    statistics.numberTokens += token->IsSameKind(number);
    statistics.wholeCellTokens += coversCell;
    // One token of another kind, or one that leaves more than the slack uncovered, is enough to
    // clear this.
    onlyNumber &= coversCell && token->IsSameKind(number);
  }
  return onlyNumber ? CellContent::OnlyNumber : CellContent::Other;
}

void CountWholeLine(const NupaLTextLine& line, const tagRECT& body, LineCellStatistics& statistics) {
  CountAlignments(line.Box(), body, statistics);
  // A long line is body text in all likelihood: it keeps its alignment counts but is not searched
  // for tokens.
  if (line.m_letters.size() > kMaxCellLetters) return;
  CellText text;
  for (const _LS_LETTER& letter : line.m_letters) text.push_back({letter.charCode});
  // The result is dropped, so wideNumberGaps counts only numbers in lines with tab stops.
  CountTokens(text, kSlackAtLineEnd, statistics);
}

// Walks one line from left to right. The cell being read is in m_cell and m_text;
// m_previousCellEnd and m_isLoneNumber carry over from the cell before. An object serves for one
// call of CountCells.
class TabbedLine {
 public:
  TabbedLine(const NupaLTextLine& line, const tagRECT& body, LineCellStatistics& statistics)
      : m_line(line), m_body(body), m_statistics(statistics), m_cell(line.Box()) {
    // The cell starts at the line's left edge without any width, and the letters widen it.
    m_cell.right = m_cell.left;
  }

  void CountCells();

 private:
  static constexpr int32_t kNoEdge = 0;

  void AddLetter(const _LS_LETTER& letter);
  CellContent CloseCell(int32_t trailingSlack);

  const NupaLTextLine& m_line;
  const tagRECT& m_body;
  LineCellStatistics& m_statistics;
  tagRECT m_cell;
  CellText m_text;
  int32_t m_previousCellEnd = kNoEdge;  // until the gap behind it is measured
  bool m_isLoneNumber = true;           // so far: nothing but a number since the line's start or a wide gap
};

void TabbedLine::CountCells() {
  for (const _LS_LETTER& letter : m_line.m_letters) {
    if (m_cell.left == kNoEdge) m_cell.left = std::max(letter.l, 0);
    // A tab closes the cell only once that has a width. A tab met at the start of a cell is taken
    // in like a letter.
    if (letter.charCode == u'\t' && Width(m_cell) > 0) {
      CloseCell(kSlackBeforeTab);
    } else {
      AddLetter(letter);
    }
  }
  // CloseCell stands before the test of the flag because the last cell must be counted in any
  // case. The line's end serves as the gap behind a number.
  if (Width(m_cell) > 0 && CloseCell(kSlackAtLineEnd) == CellContent::OnlyNumber && m_isLoneNumber) {
    ++m_statistics.wideNumberGaps;
  }
}

void TabbedLine::AddLetter(const _LS_LETTER& letter) {
  m_cell.right = std::max(m_cell.right, letter.r);
  if (m_previousCellEnd > kNoEdge && letter.l > m_previousCellEnd) {
    // The exchange clears the old edge, so each gap is measured once, at the first letter that
    // starts beyond the cell before.
    const int32_t gap = letter.l - std::exchange(m_previousCellEnd, kNoEdge);
    const bool isWide = gap > LineCellStatistics::kWideGap;
    m_statistics.smallestCellGap = std::min(m_statistics.smallestCellGap, gap);
    // For "7", a gap of 1500 and then a title, the first letter of the title counts the 7. The
    // flag then starts anew for the title, whose own CloseCell clears it. After a gap of 1000 or
    // less the next cell cannot be a lone number.
    if (m_isLoneNumber && isWide) ++m_statistics.wideNumberGaps;
    m_isLoneNumber = isWide;
  }

  if (m_text.size() < kMaxCellLetters) {
    m_text.push_back({letter.charCode});
  } else {
    m_text.clear();
  }
}

CellContent TabbedLine::CloseCell(int32_t trailingSlack) {
  CountAlignments(IsVoidRect(m_cell) ? kUnsetRect : m_cell, m_body, m_statistics);
  const CellContent content = CountTokens(m_text, trailingSlack, m_statistics);
  if (content == CellContent::Other) m_isLoneNumber = false;

  // The right edge must be saved before the next line resets the cell.
  m_previousCellEnd = m_cell.right;
  m_cell.left = m_cell.right = kNoEdge;
  m_text.clear();
  return content;
}

}  // namespace

void LineCellStatistics::AddLineLayout(const NodeList& lines) {
  int32_t previousBottom = 0;
  for (const Ref<NupaLTextLine>& line : NodesOf<NupaLTextLine>(lines)) {
    const std::vector<_LS_TAB>& tabs = line->GetTabs();
    mostTabStops = std::max(mostTabStops, tabs.size());
    hasLeader |= !tabs.empty() && tabs.front().leadingChar != L_LEADER_NOT;
    // The first line has none before it, which the bottom of 0 marks. The gaps are between
    // neighbours in the list, so they depend on its order.
    if (previousBottom > 0) largestLineGap = std::max(largestLineGap, line->Box().top - previousBottom);
    previousBottom = line->Box().bottom;
  }
}

LineCellStatistics CollectLineCellStatistics(const NodeList& lines, const tagRECT& body) {
  LineCellStatistics statistics;
  statistics.AddLineLayout(lines);
  for (const Ref<NupaLTextLine>& line : NodesOf<NupaLTextLine>(lines)) {
    // The line's tab stops decide here, not the tab characters in its text.
    if (line->GetTabs().empty()) {
      CountWholeLine(*line, body, statistics);
    } else {
      TabbedLine(*line, body, statistics).CountCells();
    }
  }
  return statistics;
}
