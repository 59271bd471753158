/*
 * Checks how tables that continue over several pages are found and linked. The first tests store
 * pages with one table each, run the merger over them, and read the links and header row counts
 * back from the store. The later ones skip the store and compare signatures directly, which is
 * where the tolerances for widths, heights and cell texts show. Text comparison rests on an edit
 * distance with a limit.
 */
#include <gmock/gmock.h>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/tablemerge/TableMerger.h"
#include "DFormat/tablemerge/TableSignature.h"
#include "dorvu/Store.h"
#include "support/Format.h"
#include "support/LogCapture.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// The page holds nothing but this table, so tables of consecutive pages have no text between them.
// Only the width varies, and the contents stay equal.
LS_OBJID AddTablePage(TestDocument& document, int32_t width = 8000) {
  PageBuilder page;
  page.Table({1440, 1440, 1440 + width, 3240},
             {{"<b>Article</b>", "<b>Price</b>"}, {"Tea", "2.50"}, {"Coffee", "3.10"}});
  return document.Add(page).Tables().at(0).id;
}

// The table before it, the one after it, and its header rows.
std::tuple<LS_OBJID, LS_OBJID, int32_t> ChainOf(LS_OBJID table) {
  auto [previous, next, headerRows] = std::tuple<LS_OBJID, LS_OBJID, int32_t>();
  L_LTGetPrevLTable(table, &previous);
  L_LTGetNextLTable(table, &next);
  L_LTGetHeaderRowsCount(table, &headerRows);
  return {previous, next, headerRows};
}

TEST(TableMerger, ChainsEqualTablesAcrossPages) {
  TestDocument document;
  const LS_OBJID first = AddTablePage(document);
  const LS_OBJID second = AddTablePage(document);
  // A page without content does not break the chain between the second and the third table.
  document.AddEmptyPage();
  const LS_OBJID third = AddTablePage(document);
  // 8400 is 5 % more than 8000, which is already too wide to continue the chain.
  const LS_OBJID wider = AddTablePage(document, 8400);

  CDocFormatter formatter(document.Storage(), L_NULL_ID, DFM_Lite);
  const CDocFormatter::Access access(formatter);
  // The logical document is loaded before the merge, which works on the formatter.
  formatter.m_logDoc->Load();
  MergeTables(formatter);

  // The first table of a chain keeps a count of 0. Those that follow get 1, because their top row
  // repeats the header.
  EXPECT_EQ(ChainOf(first), std::tuple(L_NULL_ID, second, 0));
  EXPECT_EQ(ChainOf(second), std::tuple(first, third, 1));
  EXPECT_EQ(ChainOf(third), std::tuple(second, L_NULL_ID, 1));
  EXPECT_EQ(ChainOf(wider), std::tuple(L_NULL_ID, L_NULL_ID, 0));
}

TEST(TableMerger, AFailureKeepsTheLinksMadeBeforeIt) {
  TestDocument document;
  const LS_OBJID tables[] = {AddTablePage(document), AddTablePage(document), AddTablePage(document)};
  from_store::Ids pages = from_store::Pages(document.Storage());
  // The null page goes between the second and the third, so one link is made before the failure
  // and the third table is never reached.
  pages.insert(pages.begin() + 2, L_NULL_ID);

  const LogCapture log;
  EXPECT_FALSE(TableMerger(pages).MergeTables());
  EXPECT_THAT(log.errors, Contains(HasSubstr("Dorvu Error - MergeTables error")));
  EXPECT_EQ(ChainOf(tables[1]), std::tuple(tables[0], L_NULL_ID, 1));
}

TEST(TableSignature, ToleratesSmallDifferences) {
  using Table = TableSignature;
  // Each change is tried without and with a header row. With one, the header's text, look and
  // table type must agree too, and the width tolerance is tighter: 70 of 2000 passes only without
  // a header.
  const struct {
    const char* what;
    void (*change)(Table&);
    bool matchesWithHeader;
    bool matchesWithout;
  } cases[] = {
      {"nothing", [](Table&) {}, true, true},
      {"3.5 % wider", [](Table& t) { t.m_colWidths[0] += 70; }, false, true},
      {"5 % wider", [](Table& t) { t.m_colWidths[0] += 100; }, false, false},
      {"another column", [](Table& t) { t.m_colWidths.push_back(1); }, false, false},
      {"second row higher", [](Table& t) { t.m_rowHeights[1] += 50; }, false, false},
      {"third row higher", [](Table& t) { t.m_rowHeights[2] += 900; }, true, true},
      {"one letter in twenty", [](Table& t) { t.m_cells[0].text[3] = u'x'; }, true, true},
      {"two letters in twenty", [](Table& t) { t.m_cells[0].text.replace(3, 2, u"xx"); }, false, true},
      {"coloured", [](Table& t) { t.m_cells[0].cellColor = L_C_White; }, true, true},
      {"coloured and turned", [](Table& t) { t.m_cells[0].cellColor = L_C_White, t.m_cells[0].dir = L_TD_VERTICAL; },
       false, true},
      {"a layout table", [](Table& t) { t.m_type = L_TT_LAYOUT; }, false, true},
      {"another header row", [](Table& t) { ++t.m_headerRows; }, false, false},
      {"invalid", [](Table& t) { t.m_valid = false; }, false, false},
  };
  Table earlier;
  earlier.m_valid = true;
  earlier.m_type = L_TT_RECOGNISED;
  earlier.m_colWidths = {2000};
  earlier.m_rowHeights = {400, 400, 400};
  // The text has twenty letters, so one changed letter is 5 % and two are 10 %.
  earlier.m_cells.emplace_back().text = u"Price of the article";
  MergeStats stats;
  for (const auto& [what, change, matchesWithHeader, matchesWithout] : cases) {
    for (const int32_t headerRows : {0, 1}) {
      // Set before the copy is taken, so that both tables agree except for the change under test.
      earlier.m_headerRows = headerRows;
      Table later = earlier;
      change(later);
      EXPECT_EQ(earlier.Compare(later, stats), headerRows == 1 ? matchesWithHeader : matchesWithout) << what;
    }
  }
}

TEST(TableSignature, ComparesCellTextsByEditDistance) {
  // Carriage returns go, a run of tabs becomes one space, the inner line break stays, and white
  // space at the end is cut off.
  EXPECT_EQ(NormalizeCellText(u"\r a\t\tb\nc  \r\n"), u" a b\nc");
  EXPECT_EQ(Levenshtein(u"", u"abc", 5), 3);
  EXPECT_EQ(Levenshtein(u"kitten", u"sitting", 5), 3);
  EXPECT_EQ(Levenshtein(u"xxxxPrice", u"Price", 5), 4);
  // The true distance is 5000, but once the limit of 5 is reached any result from 5 up will do.
  EXPECT_GE(Levenshtein(std::u16string(5000, u'a'), std::u16string(5000, u'b'), 5), 5);
}

}  // namespace
