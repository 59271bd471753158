/*
 * Checks the geometry of whole pages in twips: paper sizes, grid lengths, the box of a page's
 * content, hints for page size and margins, and the lining up of headers, content and footers
 * across pages. Small builders make the input, CPageInfo records for the content and size tests
 * and bare PagePositionRecords for most alignment tests. Consolidation splits a sequence of pages
 * into groups and gives each member a displacement, which Shifts reduces to its vertical part.
 */
#include <gmock/gmock.h>

#include "DFormat/geometry/GridLength.h"
#include "DFormat/geometry/PageAlignment.h"
#include "DFormat/geometry/PageSizeEstimate.h"
#include "DFormat/geometry/PaperSizes.h"
#include "DFormat/geometry/PositionConsolidation.h"
#include "Nupa/layout/NupaLArea.h"

namespace {

using testing::ElementsAre;

constexpr _LS_SIZE kLetter{12240, 15840};
// Letter less 1440 on each side: 12240 - 1440 = 10800 and 15840 - 1440 = 14400.
constexpr tagRECT kInchMargins{1440, 1440, 10800, 14400};

// The measured and the ideal size start out equal; tests that need them to differ change one
// afterwards. All zones go in under the same null id, so the container has to keep entries with
// equal keys.
CPageInfo PageWith(uint16_t number, _LS_SIZE size, const std::vector<tagRECT>& zones) {
  CPageInfo page({1, number, 1});
  page.m_pagesize = page.m_idealpagesize = size;
  page.m_pagestate = L_PS_PAGE_FORMATTED;
  for (const tagRECT& zone : zones) page.m_zoneInfos.emplace(L_NULL_ID, ZoneInfo{zone});
  return page;
}

CPageInfo LetterPage(uint16_t number) {
  CPageInfo page = PageWith(number, kLetter, {kInchMargins});
  page.m_margin = {1440, 1440, 1440, 1440};
  page.m_textRect = kInchMargins;
  return page;
}

// Takes its pages by value because the call needs pointers to pages it may change. The page itself
// comes first in the list, followed by the others. The hints are copied out in list order, since
// the list and what it owns end with this function.
std::vector<CPageSizeMarginHint> Hints(CPageInfo page, std::vector<CPageInfo> others) {
  std::vector<CPageInfo*> pages{&page};
  for (CPageInfo& other : others) pages.push_back(&other);
  CHintList list;
  const unsigned count = ComputePageSizeMarginHint(page, pages, list);
  EXPECT_EQ(count, list.size());
  std::vector<CPageSizeMarginHint> hints;
  for (const auto& hint : list) hints.push_back(static_cast<const CPageSizeMarginHint&>(*hint));
  return hints;
}

// The tops and bottoms of a page's parts; a part of two zeros is absent.
PagePositionRecord Parts(_LS_COUNTRANGE header, _LS_COUNTRANGE content = {}, _LS_COUNTRANGE footer = {}) {
  // Presence is judged by the lower edge alone. The columns are always 1000 to 9000, so these
  // records differ only in height and place.
  const auto box = [](_LS_COUNTRANGE rows) {
    return rows.high ? tagRECT{1000, rows.low, 9000, rows.high} : kAbsentBox;
  };
  PagePositionRecord record{.headerRect = box(header), .footerRect = box(footer), .pageSize = kLetter};
  // Without content the shape is left untouched, which is how an empty page looks to the
  // consolidation.
  if (content.high) record.contentShape.SetShape(box(content));
  return record;
}

std::vector<PagePositionGroup> Consolidated(std::vector<PagePositionRecord> pages,
                                            MemberBands bands = MemberBands::Keep) {
  std::vector<PagePositionGroup> groups;
  // The return value must count every page, including those that end up in a group of their own.
  EXPECT_EQ(ConsolidatePagePositions(pages, groups, bands), static_cast<int>(pages.size()));
  return groups;
}

// One inner list for each group, so the nesting shows where a new run starts. Positive values move
// a page down.
std::vector<std::vector<int>> Shifts(const std::vector<PagePositionGroup>& groups) {
  std::vector<std::vector<int>> shifts;
  for (const PagePositionGroup& group : groups) {
    shifts.emplace_back();
    for (const PagePositionRecord& member : group.members) shifts.back().push_back(member.displacement.y);
  }
  return shifts;
}

// Sizes are looked up by width and height, so two names for one size compete for a single entry
// and the first one entered stays.
TEST(PaperSizes, SeriesHalveAndTheFirstNameOfASizeStays) {
  const PaperSizeTable& table = PaperSizes();
  EXPECT_EQ(table.size(), 101u);
  EXPECT_EQ(table.at({11918, 16854}).name, "A4");
  EXPECT_EQ(table.at({11918, 16854}).paperCode, 9);
  EXPECT_EQ(table.at({10322, 14598}).name, "B5 (JIS)");
  EXPECT_EQ(table.at({12240, 15840}).name, "Letter");
  EXPECT_EQ(DefaultMarginsForSize({4319, 4319}), (_LS_MARGIN{360, 360, 1080, 1080}));
}

TEST(GridLength, TakesTheCoarsestGridWithALineInRange) {
  // Between 100 and 3000 the whole inches are 1440 and 2880: Highest takes 2880, and Middle takes
  // 1440, the one nearer to 1550. From 800 to 1000 there is no whole centimetre, so the half line
  // at 1.5 times 566.928 is found.
  const struct {
    LengthUnit unit;
    GridPosition position;
    double low, high, length;
    LengthUnit found;
  } cases[] = {
      {LengthUnit::Inch, GridPosition::Highest, 1500, 1500, 1500, LengthUnit::Inch},
      {LengthUnit::Inch, GridPosition::Highest, 100, 3000, 2880, LengthUnit::Inch},
      {LengthUnit::Inch, GridPosition::Middle, 100, 3000, 1440, LengthUnit::Inch},
      {LengthUnit::Metric, GridPosition::Middle, 800, 1000, 850.392, LengthUnit::Metric},
      {LengthUnit::Unknown, GridPosition::Lowest, 300, 600, 566.928, LengthUnit::Metric},
      {LengthUnit::Inch, GridPosition::Highest, 1441, 1459, -1, LengthUnit::Unknown},
  };
  for (const auto& test : cases) {
    // A value no grid can give, so the last case shows that a miss leaves the length alone.
    double length = -1;
    EXPECT_EQ(ChooseGridLength(test.unit, test.position, test.low, test.high, length), test.found) << test.low;
    EXPECT_NEAR(length, test.length, 1e-6);
  }
}

TEST(PageContentShape, LeavesOutLineNumbersAndOnceFormattedTheHeader) {
  constexpr tagRECT kHeader{1440, 700, 5000, 950};
  CPageInfo page = PageWith(1, kLetter, {kHeader, kInchMargins});
  // Its left edge of 500 would widen the content box if line numbers counted; the box has to start
  // at 1440.
  page.m_zoneInfos.emplace(L_NULL_ID, ZoneInfo{.rect = {500, 1440, 900, 14400}, .flags = LAT_LineNumbers});
  page.m_headerstore.PushBack({.id = {1, 1, 7}, .original = L_GT_DOC_HEADER, .logicalRect = kHeader});
  page.m_headerstore.PushBack({.id = {1, 1, 8}, .original = L_GT_BODY, .logicalRect = kInchMargins});

  PagePositionRecord record;
  // Until L_PS_HEADER_FOOTER is set, the header's zone still counts as content, so the box starts
  // at 700 instead of 1440.
  EXPECT_FALSE(CalcPageContentShape(page, record));
  EXPECT_EQ(record.ContentRect(), (tagRECT{1440, 700, 10800, 14400}));

  page.m_pagestate |= L_PS_HEADER_FOOTER;
  // The same record is filled again, so the header's rows from the first call must not linger in
  // its content.
  EXPECT_TRUE(CalcPageContentShape(page, record));
  EXPECT_EQ(record.headerRect, kHeader);
  EXPECT_EQ(record.ContentRect(), kInchMargins);
  EXPECT_FALSE(record.HasFooter());

  // A header without a box leaves a zone in the page's corner alone.
  CPageInfo corner = PageWith(2, kLetter, {{0, 0, 400, 400}});
  corner.m_pagestate |= L_PS_HEADER_FOOTER;
  corner.m_headerstore.PushBack({.id = {1, 2, 7}, .original = L_GT_DOC_HEADER, .logicalRect = kUnsetRect});
  EXPECT_TRUE(CalcPageContentShape(corner, record));
  EXPECT_EQ(record.ContentRect(), (tagRECT{0, 0, 400, 400}));
}

// Lengths pass through inches and are rounded up on their way back.
auto IsAbout(int32_t twips) { return testing::AllOf(testing::Ge(twips - 2), testing::Le(twips + 2)); }

TEST(PageSizeEstimate, ALonePageKeepsItsSizeAndGetsRoundMarginsAroundItsText) {
  constexpr int32_t kThreeCentimetres = 1701;
  // All four margins are 1730, for example 11906 - 10176 on the right. The text may grow by about
  // 29 on each side to reach three centimetres.
  const auto hints = Hints(PageWith(1, {11906, 16838}, {{1730, 1730, 10176, 15108}}), {});
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].m_pageSize, (_LS_SIZE{11906, 16838}));
  EXPECT_THAT(hints[0].m_margin.left, IsAbout(kThreeCentimetres));
  EXPECT_THAT(hints[0].m_margin.right, IsAbout(kThreeCentimetres));
  EXPECT_EQ(hints[0].m_alignment, MarginAlignment::Centred);
}

TEST(PageSizeEstimate, ACroppedScanTakesThePaperOfPagesThatAreCroppedAlike) {
  // The text measures 9360 by 12960, exactly the area inside Letter's inch margins, though the
  // scan is 140 narrower and 140 shorter than Letter.
  const CPageInfo cropped = PageWith(2, {12100, 15700}, {{1400, 1400, 10760, 14360}});
  CPageInfo alike = LetterPage(1);
  // Same measured size as the cropped page, but its ideal size is still Letter, and that is what
  // the second hint passes on.
  alike.m_pagesize = cropped.m_pagesize;
  const auto hints = Hints(cropped, {alike});
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints.back().m_pageSize, kLetter);

  // None of these pages can lend its paper: one has no known ideal size, one is not formatted, and
  // one has sides twice as long as Letter's. Only the page's own hint is left.
  CPageInfo unknownPaper = LetterPage(1);
  unknownPaper.m_idealpagesize = {-1, -1};
  CPageInfo unformatted = LetterPage(3);
  unformatted.m_pagestate = 0;
  EXPECT_EQ(Hints(cropped, {unknownPaper, unformatted, PageWith(4, {24480, 31680}, {})}).size(), 1u);
}

TEST(PageSizeEstimate, EmptyHugeAndSizelessPagesGetSoundHints) {
  // About the default of an inch and a quarter; with a neighbour, one hint is about its inch instead.
  const auto leftNear = [](int32_t twips) {
    // The tolerance of 150 keeps the two expected margins, 1800 and 1440, apart.
    return testing::Truly([=](const CPageSizeMarginHint& hint) { return std::abs(hint.m_margin.left - twips) < 150; });
  };
  EXPECT_THAT(Hints(PageWith(1, kLetter, {}), {}), ElementsAre(leftNear(1800)));
  EXPECT_THAT(Hints(PageWith(1, kLetter, {}), {LetterPage(2)}), testing::Contains(leftNear(1440)));
  EXPECT_EQ(Hints(PageWith(1, {0, 0}, {}), {LetterPage(2)}).back().m_margin, _LS_MARGIN{});

  // The difference in area between these two is 2 to the 32nd.
  const CPageInfo poster = PageWith(1, {131072, 65536}, {kInchMargins});
  // In 32 bits that difference would be cut to 0 and the sizes would seem equal. The poster must
  // keep its own size.
  EXPECT_EQ(Hints(poster, {PageWith(2, {65536, 65536}, {kInchMargins})}).back().m_pageSize, poster.m_pagesize);
}

TEST(PageSizeEstimate, APageIsOblongByTheQuotientOfItsSides) {
  // Exactly 23 to 20 is not yet wide, exactly 20 to 23 already tall; a misfit weighs more on an oblong page.
  const auto confidence = [](_LS_SIZE size) {
    return Hints(PageWith(1, size, {{1440, 1440, 8000, 9000}}), {}).at(0).m_confidence;
  };
  // 13800 / 12000 is exactly 1.15. One twip hardly changes the confidence unless it crosses the
  // limit, so the nearer neighbour shows on which side the exact quotient falls.
  const double wide = confidence({13800, 12000});
  EXPECT_LT(std::abs(wide - confidence({13799, 12000})), std::abs(wide - confidence({13801, 12000})));
  const double tall = confidence({10000, 11500});
  EXPECT_LT(std::abs(tall - confidence({10000, 11501})), std::abs(tall - confidence({10000, 11499})));
}

TEST(PositionConsolidation, LinesPagesUpAndStartsANewRunWhereOneCannotFit) {
  // The first page sets the line: the second header has to move down 20, from 700 to 720.
  EXPECT_THAT(Shifts(Consolidated({Parts({720, 1000}), Parts({700, 980})})), ElementsAre(ElementsAre(0, 20)));

  // The lower page matches after moving up 100. The content of tooLong runs through the rows of
  // the usual header and footer, and the header of overprinted reaches into its own content, so
  // each starts a run. The last page equals the first but does not rejoin its run, because runs
  // follow page order.
  const PagePositionRecord usual = Parts({700, 1000}, {1400, 14000}, {14400, 14700});
  const PagePositionRecord lower = Parts({800, 1100}, {1500, 14100}, {14500, 14800});
  const PagePositionRecord tooLong = Parts({}, {200, 15600});
  const PagePositionRecord overprinted = Parts({700, 1600}, {1400, 14000});
  EXPECT_THAT(Shifts(Consolidated({usual, lower, tooLong, overprinted, usual})),
              ElementsAre(ElementsAre(0, -100), ElementsAre(0), ElementsAre(0), ElementsAre(0)));
  // Pages without any parts fit anywhere: they neither split a run nor shift.
  EXPECT_THAT(Shifts(Consolidated({Parts({}), Parts({}), Parts({}, {1400, 9000})})), ElementsAre(ElementsAre(0, 0, 0)));
}

TEST(PositionConsolidation, ARegularPageTakesTheLargerShiftWithinItsLimits) {
  // The two arguments are the shifts that would line up the top and the bottom: with 50 and -80
  // the page's content runs from 1950 to 9080 against 2000 to 9000.
  const auto offset = [](int32_t byTop, int32_t byBottom) {
    PagePositionRecord page = Parts({}, {2000 - byTop, 9000 - byBottom});
    page.lowestShift = -100;
    page.highestShift = 100;
    return FindAlignmentOffset(Parts({}, {2000, 9000}), page, AlignmentKind::Content, false);
  };
  EXPECT_EQ(offset(50, -80), -80);
  // A shift that just reaches the limit gives way to one inside it, so 50 is taken although -100
  // is larger. When neither lies inside, the limits cap the result, as 300 and -500 give 100.
  EXPECT_EQ(offset(50, -100), 50);
  EXPECT_EQ(offset(300, -100), -100);
  EXPECT_EQ(offset(300, -500), 100);
}

TEST(PositionConsolidation, SharedBandsAreEvenedOutAndSnapped) {
  // The second page has neither header nor footer, so whatever band it shows afterwards was shared
  // with it.
  const auto shared = [](int32_t footerHeight) {
    const PagePositionRecord full = Parts({1100, 1400}, {1430, 13000}, {14400, 14400 + footerHeight});
    return Consolidated({full, Parts({}, {1430, 13000})}, MemberBands::Share).at(0).members;
  };
  const auto evened = shared(360);
  // The header grows from 300 to the footer's height of 360 and ends at 1420, the last multiple of
  // 20 above the content at 1430, so it starts at 1060. The page without a header receives it, but
  // it receives no footer.
  EXPECT_EQ(evened.at(1).headerRect, (tagRECT{1000, 1060, 9000, 1420}));
  EXPECT_EQ(evened[0].footerRect, (tagRECT{1000, 14400, 9000, 14760}));
  EXPECT_FALSE(evened[1].HasFooter());
  // A footer of 479 still sets the header's height; at 480 the header keeps its own 1100 to 1400.
  EXPECT_EQ(Height(shared(479)[0].headerRect), 479);
  EXPECT_EQ(shared(480)[0].headerRect, (tagRECT{1000, 1100, 9000, 1400}));
}

TEST(PositionConsolidation, CentresPagesWithBalancedOrNarrowMargins) {
  // The shift is half the difference of the margins, (2400 - 2000) / 2 = 200. Margins of 1000 and
  // 3000 are too uneven, and the page stays. The text zone is already centred on the paper, so the
  // shift comes from m_margin.
  for (const auto& [left, right, shift] : {std::tuple{2000, 2400, 200}, {1000, 2000, 500}, {1000, 3000, 0}}) {
    CPageInfo page = LetterPage(1);
    page.m_margin = {.right = right, .left = left};
    std::vector<PagePositionRecord> records(1);
    CalcPageContentShape(page, records[0]);
    std::vector<PagePositionGroup> groups;
    ConsolidatePositions(records, groups, MemberBands::Keep, Centring::On);
    EXPECT_EQ(groups.at(0).members.at(0).displacement.x, shift) << left << ' ' << right;
  }
}

TEST(PagePositionRecord, BandsOutsideTheContentReachTheMarginsOfAPageThatHasThem) {
  CPageInfo page = LetterPage(1);  // text area 1440 to 10800
  // Header 1000..9000 above content, footer below it: the right edges reach the margin, the left ones lie beyond it.
  PagePositionRecord record = Parts({100, 500}, {1000, 9000}, {14500, 15000});
  record.pageInfo = &page;
  // Moves the left edges inside the text area, so that both sides of each band have to grow.
  record.headerRect.left = record.footerRect.left = 2000;
  WidenBandsToMargins(record);
  EXPECT_EQ(record.headerRect, (tagRECT{1440, 100, 10800, 500}));
  EXPECT_EQ(record.footerRect, (tagRECT{1440, 14500, 10800, 15000}));

  // A band that overlaps the content stays, and so does every band of a page without margins.
  PagePositionRecord overlapping = Parts({100, 1200}, {1000, 9000});
  overlapping.pageInfo = &page;
  WidenBandsToMargins(overlapping);
  EXPECT_EQ(overlapping.headerRect, (tagRECT{1000, 100, 9000, 1200}));
  // The records only point to the page, so the flag acts on the next call and leaves the boxes
  // checked above as they are.
  page.m_hasMargin = false;
  PagePositionRecord marginless = Parts({100, 500});
  marginless.pageInfo = &page;
  WidenBandsToMargins(marginless);
  EXPECT_EQ(marginless.headerRect, (tagRECT{1000, 100, 9000, 500}));
}

}  // namespace
