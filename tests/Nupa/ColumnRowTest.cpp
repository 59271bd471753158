/*
 * Lays out bands of columns from plain horizontal spans and checks how two stacked bands are
 * matched and joined, how a band's columns are classified and located, and how a row of column
 * shapes is widened, shifted and aligned. The row works on copies of the column shapes: its
 * operations change the copies, and the band sees them only when they are written back. Most
 * expected values follow from the edges of the spans by simple sums.
 */
#include "Nupa/layout/NupaColumnShapeList.h"
#include "Nupa/physical/NupaPZone.h"
#include "support/LayoutBuilder.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Span {
  int32_t left = 0;
  int32_t right = 0;
  int32_t roomRight = 0;  // how far it may grow

  bool operator==(const Span&) const = default;
};

// The areas are named by `prefix` and their place: "a1", "a2".
Ref<NupaLMultiColumn> BandOf(LayoutBuilder& page, const std::vector<Span>& spans, const std::string& prefix = "a",
                             int32_t top = 100) {
  NodeList columns;
  for (const Span& span : spans) {
    const std::string name = prefix + std::to_string(columns.size() + 1);
    columns.push_back(page.Column({page.Text(name, {span.left, top, span.right, top + 800})}));
    // The room starts at 0, so a column with a right limit may also grow left to the page edge. A
    // limit of 0 leaves the extended shape unset.
    if (span.roomRight) columns.back()->m_extShape = NupaShape(tagRECT{0, top, span.roomRight, top + 800});
  }
  return page.Band(columns);
}

std::vector<Span> SpansOf(const NupaColumnShapeList& row) {
  std::vector<Span> spans;
  // The room stays 0 here, so expected spans are written with their two edges only.
  for (const auto& entry : row) spans.push_back({entry.Box().left, entry.Box().right});
  return spans;
}

// Columns that overlap form a group, measured by its outer edges. In "two pairs" the groups are
// 100 to 500 and 600 to 1010, so the widths are 400 and 410 and the gap is 100, whatever the order
// of the columns. In "chained" each column overlaps the next one in the other band, which makes a
// single group. With fewer than two groups there is no gap, and minGap keeps its starting value.
// Room matters for columns apart: a limit of 550 does not reach the column at 600, one of 1000
// does.
TEST(ColumnMatch, CountsAndMeasuresGroups) {
  const struct {
    const char* name;
    std::vector<Span> upper, lower;
    NupaColumnMatch expected;
  } cases[] = {
      {"two pairs",
       {{600, 1000}, {100, 500}},
       {{110, 490}, {610, 1010}},
       {.oneToOne = 2,
        .minWidth = 400,
        .maxWidth = 410,
        .minGap = 100,
        .leftAligned = 2,
        .rightAligned = 2,
        .previousGroupMatched = true,
        .lastGroupMatched = true}},
      {"one over two", {{100, 1000}}, {{100, 450}, {550, 1000}}, {.oneToMany = 1, .minGap = kMaxCoordinate}},
      {"two over one", {{100, 450}, {550, 1000}}, {{100, 1000}}, {.manyToOne = 1, .minGap = kMaxCoordinate}},
      {"chained", {{100, 400}, {500, 800}}, {{300, 600}, {700, 900}}, {.manyToMany = 1, .minGap = kMaxCoordinate}},
      {"apart",
       {{100, 500, 550}},
       {{600, 1000}},
       {.thisOnly = 1, .otherOnly = 1, .minWidth = 400, .maxWidth = 400, .minGap = 100}},
      {"room to grow over",
       {{100, 500, 1000}},
       {{600, 1000}},
       {.adjacentPairs = 1, .minWidth = 900, .maxWidth = 900, .minGap = kMaxCoordinate, .lastGroupMatched = true}},
      {"an inner pair is tested on one side only",
       {{100, 500}, {700, 900}},
       {{200, 400}, {600, 900}},
       {.oneToOne = 2,
        .minWidth = 300,
        .maxWidth = 300,
        .minGap = 100,
        .leftAligned = 1,
        .rightAligned = 1,
        .previousGroupMatched = true,
        .lastGroupMatched = true}},
      {"a column without width is passed over",
       {{100, 500}, {700, 700}},
       {{100, 500}},
       {.oneToOne = 1,
        .minWidth = 400,
        .maxWidth = 400,
        .minGap = kMaxCoordinate,
        .leftAligned = 1,
        .rightAligned = 1,
        .lastGroupMatched = true}},
      {"nothing below", {{100, 500}}, {}, {}},
  };
  for (const auto& test : cases) {
    LayoutBuilder page;
    // The upper band ends at 900 and the lower begins at 1000, so the bands are stacked and match
    // by their horizontal edges alone.
    EXPECT_EQ(BandOf(page, test.upper)->MatchColumns(BandOf(page, test.lower, "b", 1000)), test.expected) << test.name;
  }
}

TEST(ColumnMatch, ComparesSectionsAndSeparators) {
  LayoutBuilder page;
  const auto upper = BandOf(page, {{100, 2000}});
  const auto lower = BandOf(page, {{100, 2000}}, "b", 1000);
  const auto lineAt = [&](int32_t x) { return page.RuleLine("line", {x, 100, x + 10, 1800}); };
  const auto shared = lineAt(700);
  for (const auto& line : {shared, lineAt(300), lineAt(1200)}) upper->AddColumnSeparator(line);
  for (const auto& line : {lineAt(1299), shared, lineAt(1600)}) lower->AddColumnSeparator(line);
  upper->WalkLayout()->m_pZone->m_sectionNumber = 3;

  const NupaColumnMatch match = upper->MatchColumns(lower);
  // The same node in both bands is shared and also near; the lines at 1200 and 1299, 99 apart, are
  // the second near pair. The lines at 300 and 1600 both lack a partner, but only one is counted.
  EXPECT_EQ(std::tuple(match.nearSeparators, match.sharedSeparators, match.unmatchedSeparators), std::tuple(2, 1, 1));
  // With a section number on one side only, the sections are neither equal nor different.
  EXPECT_FALSE(match.sectionsDiffer || match.sectionsEqual);
  lower->WalkLayout()->m_pZone->m_sectionNumber = 4;
  EXPECT_TRUE(upper->MatchColumns(lower).sectionsDiffer);
}

// Where the columns do not pair up, the place of the lower one decides. From 450 to 1000 it
// touches both upper columns and goes to the first; from 50 to 1100 it covers both and goes to the
// last; from 1100 on it meets neither and becomes a third column.
TEST(ColumnJoin, PairsTheColumnsOfStackedBands) {
  const std::pair<std::vector<Span>, const char*> cases[] = {
      {{{110, 490}, {610, 1010}}, "Band(Column(a1 b1) Column(a2 b2))"},
      {{{450, 1000}}, "Band(Column(a1 b1) Column(a2))"},
      {{{50, 1100}}, "Band(Column(a1) Column(a2 b1))"},
      {{{1100, 1500}}, "Band(Column(a1) Column(a2) Column(b1))"},
  };
  for (const auto& [spans, expected] : cases) {
    LayoutBuilder page;
    const auto upper = BandOf(page, {{100, 500}, {600, 1000}});
    const auto lower = BandOf(page, spans, "b", 1000);
    page.Add({upper, lower});
    // Taken before the join, which changes the upper band's box and takes the lower band out of
    // the page.
    const tagRECT both = Union(upper->Box(), lower->Box());

    upper->JoinMultiColumn(lower);
    EXPECT_EQ(page.Outline(), expected);
    EXPECT_EQ(upper->m_shape, NupaShape(both));
    EXPECT_THAT(page.Findings(*upper), IsEmpty());
  }
}

TEST(ColumnJoin, KeepsPlacedObjectsAndTheSeparatorsThatReachTheUpperBand) {
  LayoutBuilder page;
  const auto upper = BandOf(page, {{100, 500}});
  const auto lower = BandOf(page, {{100, 500}}, "b", 1000);
  const auto shared = page.RuleLine("shared", {540, 100, 550, 1800});
  const auto below = page.RuleLine("below", {560, 1000, 570, 1800});
  upper->AddColumnSeparator(shared);
  // The upper band spans 100 to 900. "tall" starts at 800 and reaches into it, so it is kept;
  // "below" starts at 1000, is dropped and stops being a column separator. "shared" is in both
  // bands but must appear once.
  for (const auto& line : {shared, below, page.RuleLine("tall", {580, 800, 590, 1800})})
    lower->AddColumnSeparator(line);
  lower->AddFrame(page.Picture("picture", {600, 1000, 900, 1200}));

  upper->JoinMultiColumn(lower);
  EXPECT_EQ(page.Outline(*upper), "Band(Column(a1 b1) picture)");
  EXPECT_EQ(page.OutlineOf(upper->m_columnSeparators), "shared tall");
  EXPECT_TRUE(shared->IsColumnSeparator());
  EXPECT_FALSE(below->IsColumnSeparator());
}

// The widths are 400, 650 and 490, a spread of 250, and the gaps 40 and 120, a spread of 80. A
// limit of 200 still passes for the widths until 6 of 10 lines in a column run its full width;
// then it is taken strictly. The gaps pass at 80 and fail at 79.
TEST(ColumnLayout, WidthsMayDifferMoreUnlessSomeColumnIsJustified) {
  LayoutBuilder page;
  const auto band = BandOf(page, {{100, 500}, {540, 1190}, {1310, 1800}});
  band->ClassifyColumnLayout(200, 80);
  EXPECT_EQ(band->m_layoutStatus, LMS_EqualWidths | LMS_EqualGaps);

  band->m_columns.front()->m_statistics.lineCount = 10;
  band->m_columns.front()->m_statistics.fullWidthLines = 6;
  band->ClassifyColumnLayout(200, 79);
  EXPECT_EQ(band->m_layoutStatus, 0u);
}

TEST(ColumnLayout, LocatesLinesAndNodesAmongTheColumns) {
  LayoutBuilder page;
  const auto band = BandOf(page, {{100, 450, 1000}, {520, 900, 900}, {950, 1500}});
  EXPECT_EQ(band->FindColumnsBesideLine(page.RuleLine("line", {920, 100, 930, 900})).right, band->m_columns.back());
  // This line lies in the gap between 450 and 520, but it is wider than high and so separates
  // nothing.
  EXPECT_FALSE(band->FindColumnsBesideLine(page.RuleLine("line", {480, 100, 500, 102})));

  // The box of the node begins right of the first column, while its room, 0 to 1200, takes in the
  // first two columns and cuts through the third. The counts depend on both shapes.
  const auto node = page.Text("node", {550, 1000, 1000, 1200});
  node->m_extShape = NupaShape(tagRECT{0, 1000, 1200, 1200});
  EXPECT_EQ(band->GetCoveredColumns(node), (NupaCoveredColumns{.outsideCount = 1,
                                                               .outsideCrossing = 1,
                                                               .insideCount = 2,
                                                               .insideBeside = 1,
                                                               .overlapCount = 1,
                                                               .overlapOneSide = 1,
                                                               .leftEdgeNear = true}));
}

TEST(ColumnLayout, ARuleLineFarWiderThanAGapSplitsIt) {
  LayoutBuilder page;
  const auto upper = page.Text("upper", {1000, 100, 2000, 200});
  const auto lower = page.Text("lower", {1000, 400, 2000, 500});
  // The line may stick out by 200 on either side of the text, as from 800 to 2200. Starting at 799
  // it is 201 too far left. An area paired with itself has no gap, so even a band without lines
  // fails.
  EXPECT_TRUE(page.Band({page.RuleLine("line", {800, 300, 2200, 310})})->RuleLinesFitGap(*upper, *lower));
  EXPECT_FALSE(page.Band({page.RuleLine("line", {799, 300, 2000, 310})})->RuleLinesFitGap(*upper, *lower));
  EXPECT_FALSE(page.Band({})->RuleLinesFitGap(*upper, *upper));
}

TEST(ColumnShapeList, WidensColumnsWithinTheirRoomAndOnlyThenWritesBack) {
  LayoutBuilder page;
  const auto band = BandOf(page, {{200, 500, 1000}, {800, 1200, 1300}});
  NupaColumnShapeList row(band->m_columns);
  // The first column grows from 300 to 400, by 50 on each side; the second already has that width
  // and stays.
  ASSERT_TRUE(row.CanWidenColumns(400, 60, 200));
  EXPECT_THAT(SpansOf(row), ElementsAre(Span{150, 550}, Span{800, 1200}));
  EXPECT_EQ(band->MinColumnGap(), 300);
  // Writes the row's shapes into the columns. Until then the band still reports its old gap, 800 -
  // 500 = 300; afterwards it is 800 - 550 = 250.
  row.RestoreShapes();
  EXPECT_EQ(band->MinColumnGap(), 250);
  EXPECT_FALSE(row.CanWidenColumns(661, 60, 200));
}

TEST(ColumnShapeList, SpacesColumnsEvenlyAsLongAsTheyCoverTheirContent) {
  LayoutBuilder page;
  NupaColumnShapeList row(BandOf(page, {{100, 300, 1000}, {400, 600, 1000}})->m_columns);
  // A gap of 40 puts the second column at 340, 60 left of where it was, which is just allowed. A
  // gap of 39 would take 61.
  EXPECT_FALSE(row.ShiftIntoBounds(39, 60));
  EXPECT_TRUE(row.ShiftIntoBounds(40, 60));
  EXPECT_THAT(SpansOf(row), ElementsAre(Span{100, 300}, Span{340, 540}));

  // Both copies have room to spare on the right, so the row moves back over the second column's left edge.
  row.LoadShapes({NupaShape(tagRECT{100, 100, 330, 900}), NupaShape(tagRECT{400, 100, 630, 900})});
  // With the first column left at 100, the second would start at 330 + 90 = 420, past its content
  // at 400. Moving the row back by 30 gives 70 to 300 and 390 to 620, and both columns still cover
  // their content.
  EXPECT_TRUE(row.ShiftIntoBounds(90, 60));
  EXPECT_THAT(SpansOf(row), ElementsAre(Span{70, 300}, Span{390, 620}));
}

// Only widths and gaps come from the reference; the middle of the row stays. A width of 310 around
// 250 gives 95 to 405. Two widths of 340 with a gap of 60 take 740, which around 450 is 80 to 820.
TEST(ColumnShapeList, TakesTheWidthsOfAReferenceRowAroundItsOwnPlace) {
  LayoutBuilder page;
  NupaColumnShapeList single(BandOf(page, {{100, 400}})->m_columns);
  single.AlignEdges({NupaShape(tagRECT{0, 0, 310, 50})});
  EXPECT_THAT(SpansOf(single), ElementsAre(Span{95, 405}));

  NupaColumnShapeList pair(BandOf(page, {{100, 400}, {500, 800}})->m_columns);
  pair.AlignEdges({NupaShape(tagRECT{1000, 0, 1340, 50}), NupaShape(tagRECT{1400, 0, 1740, 50})});
  EXPECT_THAT(SpansOf(pair), ElementsAre(Span{80, 420}, Span{480, 820}));
}

TEST(ColumnShapeList, MovesWithinALimitAndReturnsToSavedShapes) {
  LayoutBuilder page;
  NupaColumnShapeList row(
      NodeList{page.Column({page.Text("a", {100, 10, 400, 900})}), page.Column({page.Text("b", {500, 10, 800, 900})})});
  const std::vector<NupaShape> saved = row.SaveShapes();
  const NupaShape limit(tagRECT{50, 0, 450, 1000});

  // The column is 300 wide and the limit runs from 50 to 450, so its left edge may stand from 50
  // to 150, both included. A refused move leaves it where it was.
  EXPECT_FALSE(row[0].MoveToWithin(49, limit));
  EXPECT_FALSE(row[0].MoveToWithin(151, limit));
  EXPECT_TRUE(row[0].MoveToWithin(150, limit));
  EXPECT_EQ(row.TotalGap(ShapeKind::Main), 50);
  EXPECT_EQ(row.GetBoundingShape().boundingRect, (tagRECT{150, 10, 800, 900}));

  // One reference shape for two columns: the first takes its left and right edges but keeps its
  // own top and bottom, and the second, without a counterpart, does not change.
  row.MatchEdges({limit});
  EXPECT_EQ(row[0].Box(), (tagRECT{50, 10, 450, 900}));
  EXPECT_EQ(row[1].shape, saved[1]);
  row.LoadShapes(saved);
  EXPECT_EQ(row.SaveShapes(), saved);
}

}  // namespace
