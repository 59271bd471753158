/*
 * Weighs one split of a page frame by collecting penalties and scores for the group above the body
 * and the group below it. Judge runs the checks on place and structure first, then reads areas and
 * lines and compares the header's lines with the body's. Only then does it try both groups as rows
 * and as a table and hand the figures to the scoring functions. Each Candidate keeps its own
 * figures and verdict, and later steps read what earlier ones stored, so the order in Judge
 * matters.
 */
#include "ReadOrder/tables/AnalyseHeaderFooterCandidates.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/table/NodeRows.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/MergeTextLines.h"
#include "ReadOrder/tables/CreateTableFromFrame.h"

namespace {

using namespace header_points;

constexpr int32_t kMaxHopefulPenalty = 80;
constexpr size_t kManyAreas = 4;
constexpr float kPageParts = 5.0f;  // a header or footer keeps to the outermost of them

constexpr int32_t kMatchTolerance = 99;  // twips
constexpr int32_t kBodyGapSlack = 50;    // twips
constexpr int32_t kShortLinesPerWidth = 3;
constexpr int32_t kSeveralMatches = 3;
constexpr int32_t kManyMatches = 6;
constexpr int32_t kManyMatchesPenalty = 50;

NodeList CollectFromAll(const NodeList& nodes, NodeType type) {
  NodeList found;
  for (const NupaNodePtr& node : nodes) CollectNodesOfType(*node, type, found);
  return found;
}

NupaShape ShapeOfAreas(const NodeList& areas) {
  NupaShape shape;
  for (const NupaNodePtr& area : areas) shape.AddRect(area->Box());
  return shape;
}

void MeasureAreas(const NodeList& areas, AreaGroupFigures& figures) {
  // Weighted by letters, so a short line in large type hardly moves the mean: 100 letters of size
  // 200 and 300 of size 240 give 92000 / 400 = 230.
  int64_t fontSum = 0;
  for (const NupaNodePtr& area : areas) {
    const NodeStatistics& statistics = area->m_statistics;
    ++figures.areas;
    figures.letters += statistics.letterCount;
    // Zero counts as not measured; taken into std::min it would win against every real value.
    if (statistics.minLineLetters > 0) figures.shortestLine = std::min(figures.shortestLine, statistics.minLineLetters);
    figures.longestLine = std::max(figures.longestLine, statistics.maxLineLetters);
    if (statistics.minFontSize != 0) figures.smallestFont = std::min(figures.smallestFont, statistics.minFontSize);
    figures.largestFont = std::max(figures.largestFont, statistics.maxFontSize);
    fontSum += int64_t{statistics.meanFontSize} * statistics.letterCount;
  }
  if (figures.letters > 0) figures.meanFont = static_cast<int32_t>(fontSum / figures.letters);
  figures.box = ShapeOfAreas(areas).boundingRect;
}

// A rule line, or a multi-column without areas.
bool IsDivider(const NupaNodePtr& node) {
  const NupaLMultiColumn* multiColumn = node->As<NupaLMultiColumn>();
  return multiColumn ? multiColumn->HasNoTextArea() : node.Is(NodeType::RuleLine);
}

// The top or the bottom group.
struct Candidate {
  explicit Candidate(const NodeList& group)
      : nodes(group), areas(CollectFromAll(group, NodeType::Area)), box(ShapeFromNodeList(group).boundingRect) {}

  // An empty side is never hopeless, so a page with only a header or only a footer still gets that
  // side scored. A penalty of exactly 80 still passes.
  bool IsHopeless() const { return !nodes.empty() && verdict.penalty > kMaxHopefulPenalty; }
  void CheckStructure(int32_t depthInPage, int32_t pageHeight, const tagRECT& body);
  void CheckDividers(bool bodyIsBelow);
  void ReadAreas();
  void TryAsRows(const CROD& rod);
  void TryAsTable();
  HeaderFooterVerdict FinalVerdict() const;

  const NodeList& nodes;
  const NodeList areas;
  const tagRECT box;  // of all its nodes
  NodeList lines;
  HeaderFooterFigures figures;
  HeaderFooterVerdict verdict;
};

void Candidate::CheckStructure(int32_t depthInPage, int32_t pageHeight, const tagRECT& body) {
  if (!CollectFromAll(nodes, NodeType::Frame).empty()) verdict.penalty += kDoubt;
  if (areas.empty() || areas.size() >= kManyAreas) verdict.penalty += kDoubt;
  // Depth runs from the page edge to the group's inner edge. On a page 15000 high a depth of 3000
  // gives exactly 5 and passes, while 3001 falls below 5 and is vetoed.
  if (depthInPage != 0 && kPageParts > static_cast<float>(pageHeight) / static_cast<float>(depthInPage)) {
    verdict.penalty += kVeto;
  }
  if (Height(body) < Height(box)) verdict.penalty += kVeto;
}

// One next to the body closes the group; any other cuts it in two.
void Candidate::CheckDividers(bool bodyIsBelow) {
  for (const NupaNodePtr& node : nodes) {
    if (!IsDivider(node)) continue;
    if (node == (bodyIsBelow ? nodes.back() : nodes.front())) {
      // A multi-column without text is a divider too, but counts as a closing rule line only if it
      // holds one.
      figures.hasClosingRuleLine = FindFirstNodeOfType(*node, NodeType::RuleLine) != nullptr;
    } else {
      verdict.penalty += kVeto;
    }
  }
}

void Candidate::ReadAreas() {
  MeasureAreas(areas, figures);
  if (figures.letters == 0) verdict.penalty += kVeto;
  verdict.asOneColumn = std::ranges::all_of(areas, IsTextArea);
  verdict.asTable = std::ranges::none_of(areas, IsTableArea);

  for (const NupaNodePtr& area : areas) {
    if (IsPictureArea(area)) continue;
    NodeList areaLines = CollectNodesOfType(*area, NodeType::TextLine);
    // Counted before the splice, which leaves areaLines empty.
    figures.mostLinesInArea = std::max(figures.mostLinesInArea, static_cast<int32_t>(areaLines.size()));
    lines.splice(lines.end(), areaLines);
  }
  figures.lines = static_cast<int32_t>(lines.size());
}

void Candidate::TryAsRows(const CROD& rod) {
  // Arranged on a copy, so that lines itself keeps its order.
  NodeList rows = lines;
  if (rows.empty() || !ArrangeNodeRows(rows, 0)) {
    verdict.asOneColumn = false;
    return;
  }
  const NodeList joined = MergeTextLines(rod, rows);
  figures.joinedRows = static_cast<int32_t>(joined.size());
  figures.cells.AddLineLayout(rows);
  ReleaseLines(joined);
}

void Candidate::TryAsTable() {
  // The trial table holds copies, as the last argument is false, so the group's areas stay where
  // they are. A single column is no table, and the &= keeps an earlier refusal from ReadAreas.
  const Ref<NupaLTable> table = CreateTableFromFrame(areas, ShapeOfAreas(areas), L_C_DefBackground, false);
  verdict.asTable &= table && table->m_grid.columns > 1;
  figures.formsTable = verdict.asTable;
  if (table) table->ReleaseReferences();
}

HeaderFooterVerdict Candidate::FinalVerdict() const {
  HeaderFooterVerdict result = verdict;
  if (nodes.empty()) result.score = result.penalty = HeaderFooterVerdict::kNoGroup;
  return result;
}

bool Matches(int32_t a, int32_t b) { return std::abs(a - b) <= kMatchTolerance; }

// Walks both lists in step and uses each stop at most once, which needs them in ascending order.
// With 500, 1000, 2000 against 520, 1500, 2050 the pairs 500/520 and 2000/2050 match, while 1000
// and 1500 are passed over: two matches.
int32_t CountTabMatches(const std::vector<_LS_TAB>& first, const std::vector<_LS_TAB>& second) {
  int32_t matches = 0;
  for (auto a = first.begin(), b = second.begin(); a != first.end() && b != second.end();) {
    if (Matches(a->position, b->position)) {
      ++matches;
      ++a;
      ++b;
    } else {
      ++(a->position < b->position ? a : b);
    }
  }
  return matches;
}

// The steps add up: 2 matches cost kSign, 3 cost kSign + kStrongSign, and 6 cost
// kManyMatchesPenalty on top.
int32_t MatchPenalty(int32_t matches) {
  return kSign * (matches > 0) + kStrongSign * (matches >= kSeveralMatches) +
         kManyMatchesPenalty * (matches >= kManyMatches);
}

// Lines that share their tab stops, or their narrow place, with lines of the body are the start of a list or table.
int32_t BodyLikenessPenalty(const Candidate& top, const NodeList& bodyAreas, const tagRECT& body) {
  const auto bodyLines = NodesOf<NupaLTextLine>(CollectFromAll(bodyAreas, NodeType::TextLine));
  const auto topLines = NodesOf<NupaLTextLine>(top.lines);
  int32_t tabMatches = 0;
  int32_t shortMatches = 0;
  int32_t smallestGap = kMaxCoordinate;  // below a short line that matched
  for (size_t index = 0; index < bodyLines.size(); ++index) {
    const tagRECT& box = bodyLines[index]->Box();
    const bool isShort = Width(box) < Width(body) / kShortLinesPerWidth;
    for (const Ref<NupaLTextLine>& line : topLines) {
      // Tab stops count for every pair of lines, the place only for body lines narrower than a
      // third of the body.
      tabMatches += CountTabMatches(bodyLines[index]->GetTabs(), line->GetTabs());
      if (!isShort || !Matches(box.left, line->Box().left) || !Matches(box.right, line->Box().right)) continue;
      ++shortMatches;
      if (index + 1 == bodyLines.size()) continue;
      const tagRECT& next = bodyLines[index + 1]->Box();
      if (OverlapsHorizontally(box, next) && next.top > box.bottom)
        smallestGap = std::min(smallestGap, next.top - box.bottom);
    }
  }

  // True when the header stands no farther from the body than a matched short line from its
  // successor, within the slack: a gap of 200 plus 50 covers a distance of 240. kMaxCoordinate
  // means that no gap was found and must not pass the test.
  const bool keepsBodySpacing =
      smallestGap != kMaxCoordinate && smallestGap + kBodyGapSlack >= body.top - top.figures.box.bottom;
  return MatchPenalty(tabMatches) + MatchPenalty(shortMatches) + kDoubt * keepsBodySpacing;
}

PageBodyFigures MeasureBody(const CROD& rod, const NodeList& nodes, const NodeList& areas) {
  PageBodyFigures body;
  MeasureAreas(areas, body);
  body.pageCentre = CenterX(rod.m_pageRect);
  if (rod.m_lineNumberArea && rod.m_lineNumberArea->m_shape.IsSet()) body.lineNumbers = rod.m_lineNumberArea->Box();
  if (const auto bands = NodesOf<NupaLMultiColumn>(nodes); !bands.empty()) {
    if (const auto line = FindFirstNode<NupaLTextLine>(*bands.front())) body.firstLineTabStops = line->GetTabs().size();
  }
  return body;
}

void Judge(const CROD& rod, NupaLFramed& frame, Candidate& top, const NodeList& middle, Candidate& bottom) {
  const tagRECT middleBox = ShapeFromNodeList(middle).boundingRect;
  const int32_t pageHeight = rod.m_logPage->m_PageSize.height;
  top.CheckStructure(top.box.bottom, pageHeight, middleBox);
  bottom.CheckStructure(pageHeight - bottom.box.top, pageHeight, middleBox);
  if (top.IsHopeless() || bottom.IsHopeless()) return;

  // MeasureAreas reads these statistics, so they have to be computed before ReadAreas runs.
  frame.CalcStatistics(kLayoutStatistics);
  for (Candidate* side : {&top, &bottom}) {
    side->CheckDividers(side == &top);
    side->ReadAreas();
  }
  const NodeList bodyAreas = CollectFromAll(middle, NodeType::Area);
  // Needs the header's lines from ReadAreas. Both sides get the penalty, so a header that looks
  // like body text counts against the footer too.
  const int32_t likeness = BodyLikenessPenalty(top, bodyAreas, middleBox);
  top.verdict.penalty += likeness;
  bottom.verdict.penalty += likeness;
  if (top.IsHopeless() || bottom.IsHopeless()) return;

  const PageBodyFigures body = MeasureBody(rod, middle, bodyAreas);
  for (Candidate* side : {&top, &bottom}) {
    // Assigned first, since TryAsRows adds the row layout to the same cell figures, which this
    // would overwrite.
    side->figures.cells = CollectLineCellStatistics(side->lines, body.box);
    side->TryAsRows(rod);
    side->TryAsTable();
  }
  ScoreHeader(top.figures, body, top.verdict);
  ScoreFooter(bottom.figures, body, bottom.verdict);
}

}  // namespace

HeaderFooterVerdicts AnalyseHeaderFooterCandidates(const CROD& rod, NupaLFramed& frame,
                                                   const HeaderFooterSplit& split) {
  Candidate top(split.top);
  Candidate bottom(split.bottom);
  if (!split.top.empty() || !split.bottom.empty()) Judge(rod, frame, top, split.middle, bottom);
  return {top.FinalVerdict(), bottom.FinalVerdict()};
}
