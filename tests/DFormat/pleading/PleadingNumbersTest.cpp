/*
 * Builds synthetic pages with a column of line numbers in the left margin, formats them into a
 * store, and reads back which document headers the numbers became. The fixture carries the whole
 * path: pages are added to one document, one formatting pass runs over them, and the stored
 * headers return as page positions and texts that a test can compare. All pages must be added
 * before that pass. The last tests skip the store and call the matching functions directly on
 * hand-made columns of paragraphs.
 */
#include <gmock/gmock.h>

#include "DFormat/pleading/NumberMatching.h"
#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

Texts Numbers(int count) {
  Texts numbers;
  for (int number = 1; number <= count; ++number) numbers.push_back(std::to_string(number));
  return numbers;
}

class PleadingPaper : public testing::Test {
 protected:
  struct Sheet {
    Texts numbers = Numbers(28);
    // The default column takes 28 * 460 = 12880 twips, which fits the margin zone from 1440 to
    // 15000.
    int pitch = 460;
    tagPOINT shift = {};
    const char* header = nullptr;
  };

  struct DocHeader {
    std::vector<int> pages;
    Texts texts;

    // ElementsAre compares whole headers with this, so both the pages and the texts must match.
    bool operator==(const DocHeader&) const = default;
    friend void PrintTo(const DocHeader& header, std::ostream* out) {
      *out << testing::PrintToString(std::pair(header.pages, header.texts));
    }
  };

  // Runs while the members are still alive, after each test body. A test that provokes errors on
  // purpose has to clear the log first.
  ~PleadingPaper() override { EXPECT_THAT(log.errors, IsEmpty()); }

  // The shift moves header, numbers and body together, so a shifted page differs from a plain one
  // only in position. An empty number list leaves out the margin zone altogether.
  FormattedPage Add(const Sheet& sheet) {
    const auto [x, y] = sheet.shift;
    PageBuilder page;
    page.Seed(++seed);
    if (sheet.header) page.Label({5000 + x, 600 + y}, sheet.header);
    if (!sheet.numbers.empty()) {
      ZoneBuilder margin = page.Zone({900 + x, 1440 + y, 1300 + x, 15000 + y});
      for (const std::string& number : sheet.numbers) margin.Paragraph(number, kBody.LineSpacing(sheet.pitch));
      margin.Tight().Properties().flags |= CZone::kMarked;
    }
    page.Text({1900 + x, 1440 + y, 10800 + x, 14300 + y}, "Plaintiff", kBody.LineSpacing(460));
    return document.Add(page);
  }

  // Runs the pass and then walks the store: each header, the pages it names, and the paragraphs of
  // its article. The result of the pass is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  std::vector<DocHeader> FormatHeaders() const {
    EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    std::vector<DocHeader> headers;
    for (const TypedObjId& inStore :
         StoreChildren(document.Document(), L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
      DocHeader& header = headers.emplace_back();
      for (const TypedObjId& page : StoreChildren(inStore.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
        // Turns a store id into a position counted from 1: if the first page had id 5, id 7 would
        // give 3. This relies on page ids rising by one in the order of adding.
        header.pages.push_back(page.id.pageId - document.Page(0).Id().pageId + 1);
      }
      LS_OBJID article;
      L_DHFGetLArticleId(inStore.id, &article);
      for (const LS_OBJID para : from_store::Descendants(article, L_OT_LPARA)) {
        const char16_t* text = nullptr;
        L_LPGetText(para, &text);
        header.texts.emplace_back(Trimmed(Utf8Str(text)));
      }
    }
    // Sorted by page list, so expectations don't depend on the order in which the store lists the
    // headers.
    std::ranges::sort(headers, {}, &DocHeader::pages);
    return headers;
  }

  static tagPOINT DisplacementOf(const FormattedPage& page) {
    tagPOINT displacement;
    L_LPGGetDisplacement(page.LogicalPage(), &displacement.x, &displacement.y);
    return displacement;
  }

  // Members are built in this order and destroyed in reverse: the settings exist before the
  // document and outlive it, and the log goes first.
  ScopedSetting mode{"Formatter.df.mode", "DFM_HeaderFooter"};
  ScopedSetting lineNumbers{"Formatter.df.headerFooter.lineNumbers", true};
  TestDocument document;
  uint32_t seed = 0;
  LogCapture log;
};

TEST_F(PleadingPaper, TheNumbersOfAllPagesBecomeOneHeaderAndThePagesLineUp) {
  Texts misread = Numbers(28);
  misread[10] = "77";
  const FormattedPage first = Add({.numbers = misread, .shift = {40, -30}});
  const FormattedPage best = Add({});
  Add({.numbers = misread});

  // Two pages in three outvote even the best one.
  EXPECT_THAT(FormatHeaders(), ElementsAre(DocHeader{{1, 2, 3}, misread}));
  // The best page sits at no shift, so a page lying at (40, -30) has to move by (-40, 30) to meet
  // it.
  EXPECT_EQ(DisplacementOf(first), (tagPOINT{-40, 30}));
  EXPECT_EQ(DisplacementOf(best), (tagPOINT{0, 0}));
  // The vote changes only the header's text: the page itself still shows its own "11".
  EXPECT_EQ(best.Groups(L_GT_DOC_HEADER).at(0).firstWords, Numbers(28));
}

// The text of a number comes from the paragraph that most pages show in its place. An edit that the formatter has not
// read yet deleted it: the copy stops where it opens it, and the best page's paragraph, opened before, stays open.
TEST_F(PleadingPaper, ACopyWhoseVariantParagraphIsGoneLeavesTheNumberItCopiedOpen) {
  Texts misread = Numbers(28);
  misread[10] = "77";
  const FormattedPage first = Add({.numbers = misread, .shift = {40, -30}});
  const FormattedPage best = Add({});
  const FormattedPage third = Add({.numbers = misread});
  const LS_OBJID number = best.Paragraph("11").id;
  {
    // The hook lives only in this block, so it covers just the one formatting run. Both pages that
    // read "77" lose that paragraph.
    const OnRecord edit("CDocFormatter::CreateDocHeaderFooter : Start", [&] {
      for (const FormattedPage* page : {&first, &third}) L_LPDeleteLPara(page->Paragraph("77").id);
    });
    FormatHeaders();
  }
  // The header creation tries again at each later number; every try opens the paragraph once more.
  const auto failures = std::ranges::count(log.errors, "8004da08 ERROR : L_LPOpenLPara(fixLParaId)");
  // Without this, the next check could pass as 0 == 0.
  EXPECT_GT(failures, 0);
  EXPECT_EQ(L_GetOpenCount(number), failures);
  EXPECT_THAT(log.errors, Contains(HasSubstr("Dorvu Error - Unable to Copy a cluster doc header")));
  // The errors were expected; left in place, they would fail the check in the destructor.
  log.errors.clear();
}

TEST_F(PleadingPaper, AnotherNumberingStartsAnotherHeader) {
  for (int i = 0; i < 2; ++i) Add({});
  // 14 * 920 equals 28 * 460, so both columns are equally tall and differ only in count and pitch.
  for (int i = 0; i < 2; ++i) Add({.numbers = Numbers(14), .pitch = 920});
  EXPECT_THAT(FormatHeaders(), ElementsAre(DocHeader{{1, 2}, Numbers(28)}, DocHeader{{3, 4}, Numbers(14)}));
}

TEST_F(PleadingPaper, ARunningHeaderIsCutWhereTheNumbersEnd) {
  for (int i = 0; i < 3; ++i) Add({.header = "Superior Court"});
  for (int i = 0; i < 3; ++i) Add({.numbers = {}, .header = "Superior Court"});
  Texts numbered = Numbers(28);
  // The title lies above the column, at 600 against 1440, so its text comes first.
  numbered.insert(numbered.begin(), "Superior Court");
  EXPECT_THAT(FormatHeaders(), ElementsAre(DocHeader{{1, 2, 3}, numbered}, DocHeader{{4, 5, 6}, {"Superior Court"}}));
}

// Numbers 50 twips apart, with the local ids 1, 2, ...
struct Column {
  // The records get their full size up front, because the paragraph list points into them and
  // growing the vector would invalidate those pointers.
  Column(int32_t top, std::initializer_list<const char16_t*> texts) : records(texts.size()) {
    for (const char16_t* text : texts) {
      DFParaInfo& para = records[paras.size()];
      paras.push_back(&para);
      para.id = {1, 1, static_cast<uint32_t>(paras.size())};
      para.text = text;
      para.physicalRect = {0, top, 20, top + 20};
      top += 50;
    }
  }

  // The shift is passed beside the paragraphs, whose rectangles stay as built, so one column can
  // be tried at several offsets.
  NumberColumn At(int32_t dy = 0) const { return {paras, {0, dy}}; }

  std::vector<DFParaInfo> records;
  NumberParas paras;
};

TEST(NumberMatching, PairsEqualTextsPastGapsAndMisreadings) {
  const Column best(100, {u"1", u"2", u"3", u"4", u"5"});
  const Column page(155, {u"2", u"B", u"", u"5", u"6"});
  // "2" lies at 150 in the best column and at 155 on the page, "5" at 300 and 305: each pair gives
  // -5.
  EXPECT_THAT(CollectOffsets(page.At(), best.At()).dy, ElementsAre(-5, -5));
  EXPECT_EQ(CountConsecutiveNumbers(page.paras), 1U);

  TextVariantCounts variants;
  CollectTextVariants(page.At(-5), best.At(), 40, variants);
  ASSERT_EQ(variants.size(), 1U);
  // Moved by -5, "B" lies at 200, level with "3". The key 3 is the local id of that paragraph in
  // the best column; "B" itself has id 2. The empty text level with "4" adds no variant.
  EXPECT_EQ(variants[3][u"B"].count, 1U);

  // Columns that lie wholly apart have nothing to compare.
  variants.clear();
  for (const int32_t dy : {-1000, 1000}) CollectTextVariants(page.At(dy), best.At(), 40, variants);
  EXPECT_THAT(variants, IsEmpty());
}

TEST(NumberMatching, PagesWithoutMeasuresAreNeverAlike) {
  CPleadingNumPgInfo blank;
  CPleadingNumPgInfo measured;
  measured.fontSize = 1200;
  measured.spacing = 200;
  measured.numEnd = 20;
  // The order of the operands matters: a blank argument gives 2 or more even against another
  // blank, while a blank receiver with a measured argument gives only 0.3.
  EXPECT_FLOAT_EQ(blank.GetDiff(blank), 2);
  EXPECT_FLOAT_EQ(blank.GetDiff(measured), 0.3F);
  EXPECT_FLOAT_EQ(measured.GetDiff(blank), 2.3F);
}

}  // namespace
