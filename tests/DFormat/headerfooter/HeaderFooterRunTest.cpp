// Running headers, footers and page numbers, from recognised pages to the stored document.
#include <gmock/gmock.h>

#include <algorithm>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/StoreCall.h"
#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "zontak/Hocr.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// Builds small documents page by page, runs the document pass over their storage, and compares the
// headers, footers and page-number fields that the store then holds with literal expectations. The
// fixture keeps each page twice, as a builder and as a formatted page at the same index, so that
// the words that went in can be checked after a pass. A test adds its pages first, then runs the
// pass, then reads the store back from the document's side, the page's side or a paragraph's
// fields. The last test does without the fixture and feeds in hOCR, because it needs lines listed
// out of their order on the page.
constexpr int kSid = 0;
constexpr char kRunningTitle[] = "Annual report of the harbour board";
// Indexed by the number of pages added so far, so a test can take at most ten. The words differ so
// that no body text repeats from page to page and passes for a header.
constexpr const char* kOpenings[] = {"Ships", "Weather", "Cargo",  "Pilots",  "Dredging",
                                     "Tolls", "Quays",   "Lights", "Ferries", "Outlook"};

// On text of nothing but spaces and line feeds the search gives npos, and npos + 1 wraps to 0, so
// the whole text is erased.
std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(" \n") + 1); }

// Trims at the end only: offsets counted from the paragraph's start stay valid, and FieldsOf cuts
// its digits out by such offsets.
std::string TextOf(LS_OBJID paragraph) {
  std::string text;
  for (const from_store::Run& run : from_store::ReadRuns(paragraph)) text += run.text;
  return Trimmed(text);
}

// "H 1 2 3: text", with the positions of the pages that it is stored for; "odd" or "even" where it shows only on those.
Texts Describe(const TestDocument& document) {
  const from_store::Ids pages = from_store::Pages(document.Storage());
  Texts lines;
  for (const TypedObjId& object :
       StoreChildren(document.Document(), L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE kind = L_HDRFOO_HEADER;
    uint32_t where = 0;
    LS_OBJID article;
    L_DHFGetType(object.id, &kind);
    L_DHFGetWhereVisible(object.id, &where);
    L_DHFGetLArticleId(object.id, &article);

    std::set<long> positions;
    for (const TypedObjId& page : StoreChildren(object.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      // Positions count from 1 in the order of the store's pages. An id that is not among them
      // would show as one more than the page count, such as 5 in a document of four pages.
      positions.insert(std::ranges::find(pages, page.id.pageId, &LS_OBJID::pageId) - pages.begin() + 1);
    }
    std::string line = kind == L_HDRFOO_HEADER ? "H" : "F";
    // A missing flag for one parity means that the object shows on the other only; with both flags
    // set the line gets neither word.
    if (!(where & L_WHERE_EVENPAGE)) line += " odd";
    if (!(where & L_WHERE_ODDPAGE)) line += " even";
    // Only the lowest and the highest position are printed, so the line does not tell whether the
    // pages between them are listed too.
    line += StrFormat(" %d-%d:", *positions.begin(), *positions.rbegin());
    for (const LS_OBJID paragraph : from_store::Descendants(article, L_OT_LPARA)) line += ' ' + TextOf(paragraph);
    lines.push_back(line);
  }
  // Makes the expectations independent of the store's order: "F" comes before "H", and "H even"
  // before "H odd".
  std::ranges::sort(lines);
  return lines;
}

// "digits=number" for each page-number field.
Texts FieldsOf(LS_OBJID paragraph) {
  Texts fields;
  _LS_COUNTRANGE range;
  L_LPInitLFieldCodeIterator(paragraph);
  // The range is half open and counts letters from the paragraph's start. The loop ends at the
  // first call that fails or yields a null field.
  for (LS_OBJID field; L_LPNextLFieldCode(paragraph, &range, &field) == RECERR::Ok && field;) {
    _LE_FIELDCODETYPE type = L_FC_NONE;
    int32_t number = 0;
    L_LFCGetType(field, &type);
    L_LFCGetIntParam1(field, &number);
    EXPECT_EQ(type, L_FC_PAGENUMBER);
    fields.push_back(StrFormat("%s=%d", TextOf(paragraph).substr(range.low, range.high - range.low), number));
  }
  return fields;
}

// Puts the paragraphs of all groups of this type in one flat list, so a second group with the same
// text shows as an extra element.
Texts GroupTexts(const FormattedPage& page, _LE_GROUPTYPE type) {
  Texts texts;
  for (const FormattedBlock& group : page.Groups(type)) {
    for (const LS_OBJID paragraph : from_store::Descendants(group.id, L_OT_LPARA)) texts.push_back(TextOf(paragraph));
  }
  return texts;
}

class RunningHeaders : public testing::Test {
 protected:
  // Either text may be empty.
  void AddPage(const std::string& header, const std::string& footer) {
    // The seed and the opening word both come from the number of inputs, so they must be taken
    // before Add raises it. The body's box, from 1800 to 13600, leaves the header's line above it
    // and the footer's below it.
    PageBuilder page = NewPage();
    if (!header.empty()) page.Label({1440, 720}, header);
    page.Text({1440, 1800, 10800, 13600}, Opening());
    if (!footer.empty()) page.Label({5800, 14800}, footer);
    Add(page);
  }

  void AddReport() {
    // The printed numbers 11 to 14 differ from the positions 1 to 4, so a number taken from a
    // page's place would fail the checks.
    for (int number = 11; number <= 14; ++number) AddPage(kRunningTitle, StrFormat("Page %d", number));
  }

  PageBuilder NewPage() const { return PageBuilder().Seed(inputs.size() + 1); }
  const char* Opening() const { return kOpenings[inputs.size()]; }

  void Add(const PageBuilder& page) {
    // Both lists must grow together: Run compares inputs[i] with page i of the document. A page
    // added to the document alone would shift every later comparison.
    inputs.push_back(page);
    document.Add(page);
  }

  // Also checks that nothing failed, and that every page still has each of its words once.
  void Run(const char* flags = "4") {
    const ScopedSetting mode("Formatter.df.mode", flags);
    const int64_t nodesBefore = LiveNodeCount();
    const LogCapture log;
    EXPECT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_THAT(log.errors, IsEmpty());
    // The pass may free nodes, but it must not leave more alive than there were before it.
    EXPECT_LE(LiveNodeCount(), nodesBefore);
    for (size_t i = 0; i < inputs.size(); ++i) {
      // The builder makes its page anew here, so the words are compared with those that went in,
      // even after several passes.
      EXPECT_THAT(WordDifferences(inputs[i].Build(), document.Page(i)), IsEmpty()) << document.Page(i);
    }
  }

  void ExpectReport() {
    // The document's own footer reads as the last page's, "Page 14", while each page's group below
    // keeps its own number.
    EXPECT_THAT(Describe(document), ElementsAre("F 1-4: Page 14", "H 1-4: " + std::string(kRunningTitle)));
    for (int i = 0; i < 4; ++i) {
      const FormattedPage page = document.Page(i);
      EXPECT_THAT(GroupTexts(page, L_GT_DOC_HEADER), ElementsAre(kRunningTitle)) << page;
      EXPECT_THAT(GroupTexts(page, L_GT_DOC_FOOTER), ElementsAre(StrFormat("Page %d", 11 + i))) << page;
      // The header comes first, then the body and the footer, so this also checks the reading
      // order after the groups were made.
      EXPECT_THAT(page.FirstWords(), ElementsAre("Annual", kOpenings[i], "Page"));
      EXPECT_THAT(FieldsOf(page.Paragraph("Page").id), ElementsAre(StrFormat("%d=%d", 11 + i, 11 + i)));
      int32_t number = 0;
      // The logical page takes the printed number too: the first page must say 11, not 1.
      L_LPGGetPageNumber(page.LogicalPage(), &number);
      EXPECT_EQ(number, 11 + i);
    }
  }

  FormattedPage VirtualPage() const {
    LS_OBJID page;
    L_SGetVirtualPage(document.Storage(), &page);
    return FormattedPage(page);
  }

  TestDocument document;
  std::vector<PageBuilder> inputs;
};

TEST_F(RunningHeaders, RepeatedLinesBecomeOneHeaderAndOneNumberedFooter) {
  AddReport();
  Run();
  ExpectReport();

  const from_store::Paragraph footer = VirtualPage().Paragraph("Page");
  // The digits are those of the last page, whose text the document's footer has, but the field's
  // number is the first page's.
  EXPECT_THAT(FieldsOf(footer.id), ElementsAre("14=11"));
  // On the virtual page a footer is placed from the lower edge of the page: its top is 14800 less
  // the page height, which is negative.
  EXPECT_NEAR(footer.box.top, 14800 - PageBuilder::kLetter.cy, 100);
  EXPECT_EQ(VirtualPage().RunWith("Annual").font, document.Page(0).RunWith("Annual").font);
  EXPECT_EQ(VirtualPage().RunWith("Annual").format.fontSize, document.Page(0).RunWith("Annual").format.fontSize);
}

TEST_F(RunningHeaders, ThePairwiseComputationFindsThemToo) {
  // Must stay in scope until Run is over, since the setting goes back to its former value when
  // this object is destroyed.
  const ScopedSetting pairwise("Formatter.df.headerFooter.newComp", false);
  AddReport();
  Run();
  ExpectReport();
}

TEST_F(RunningHeaders, SurviveMarginConsolidation) {
  AddReport();
  Run("20");
  ExpectReport();
}

TEST_F(RunningHeaders, ASecondRunAddsNothing) {
  AddReport();
  Run();
  // Taken after the first pass, so that the second one is measured against a page that already has
  // its header and footer groups.
  const std::string outline = document.Page(1).Outline();
  Run();
  ExpectReport();
  EXPECT_EQ(document.Page(1).Outline(), outline);
  // One area for the header and one for the footer; copies left over from the first pass would
  // raise the count.
  EXPECT_EQ(VirtualPage().Areas().size(), 2u);
}

TEST_F(RunningHeaders, ALaterPageJoinsThemAndTheOldCopiesGo) {
  AddReport();
  Run();
  // The fifth page arrives after the other four have been through a pass, so the next pass has to
  // extend a header and footer that are already stored.
  AddPage(kRunningTitle, "Page 15");
  Run();
  EXPECT_THAT(Describe(document), ElementsAre("F 1-5: Page 15", "H 1-5: " + std::string(kRunningTitle)));
  EXPECT_THAT(VirtualPage().Texts(), testing::UnorderedElementsAre(kRunningTitle, "Page 15"));

  LS_OBJID physical;
  int32_t letters = 0;
  L_PGGetPhysicalPage(VirtualPage().Id(), &physical);
  L_PPGGetNumberOfLetters(physical, &letters);
  // Takes the letters of each paragraph off the physical page's total. Anything left would be
  // letters of the old copies that no paragraph holds any more.
  for (const from_store::Paragraph& paragraph : VirtualPage().Paragraphs())
    letters -= from_store::ReadLetters(paragraph.id).size();
  EXPECT_EQ(letters, 0);
}

TEST_F(RunningHeaders, ASinglePageHasNone) {
  AddPage(kRunningTitle, "Page 11");
  Run();
  EXPECT_THAT(Describe(document), IsEmpty());
}

TEST_F(RunningHeaders, DifferentTopLinesAreNone) {
  for (const char* top : {"Wharves and piers", "Income from mooring", "A visit by the minister", "Fog"})
    AddPage(top, "");
  Run();
  EXPECT_THAT(Describe(document), IsEmpty());
}

TEST_F(RunningHeaders, AlternatingOnesShowOnOddAndEvenPages) {
  // Even values of i are the odd positions: the title stands on pages 1, 3 and 5, the chapter on
  // 2, 4 and 6.
  for (int i = 0; i < 6; ++i) AddPage(i % 2 == 0 ? kRunningTitle : "Chapter five: winter storms", "");
  Run();
  EXPECT_THAT(Describe(document),
              ElementsAre("H even 2-6: Chapter five: winter storms", "H odd 1-5: " + std::string(kRunningTitle)));
}

TEST_F(RunningHeaders, AHeaderIsCutWhereTheFooterBegins) {
  // The title is the same on all ten pages, yet it is expected as two headers, 1-3 and 4-10,
  // because the footer starts on page 4. Ten pages use up every opening word.
  for (int number = 1; number <= 10; ++number) AddPage(kRunningTitle, number >= 4 ? "Strictly confidential" : "");
  Run();
  const std::string title = kRunningTitle;
  EXPECT_THAT(Describe(document), ElementsAre("F 4-10: Strictly confidential", "H 1-3: " + title, "H 4-10: " + title));
}

TEST_F(RunningHeaders, LeaveTheAreaThatTheyShareWithTheBody) {
  for (int i = 0; i < 4; ++i) {
    PageBuilder page = NewPage();
    // The title and the body go into one zone, so the pass has to divide an area instead of just
    // relabelling one.
    page.Zone({1440, 720, 10800, 13600}).Paragraph(kRunningTitle).Skip(600).Fill(Opening());
    Add(page);
  }
  // Without this the test would prove nothing: a title that already had an area of its own would
  // need no division.
  ASSERT_EQ(document.Page(0).Areas().size(), 1u);
  const tagRECT pictureBox{1440, 13300, 3000, 13600};
  const LS_OBJID picture = L_LAAddLPic(document.Page(0).Areas().front().id);
  L_LPISetShape(picture, {pictureBox, 1, &pictureBox});
  // The picture is hung on both the area and the area's group, at the foot of the body. After the
  // division it must be found below the body's area and exactly once below the body group.
  L_LGAddLPictureId(document.Page(0).Groups(L_GT_AREA).front().id, picture);

  Run();
  EXPECT_THAT(Describe(document), ElementsAre("H 1-4: " + std::string(kRunningTitle)));
  const std::vector<FormattedBlock> areas = document.Page(0).Areas();
  ASSERT_EQ(areas.size(), 2u) << document.Page(0);
  EXPECT_THAT(areas[0].firstWords, ElementsAre("Annual"));
  EXPECT_THAT(areas[1].firstWords, ElementsAre("Ships"));
  EXPECT_LE(areas[0].box.bottom, areas[1].box.top);
  EXPECT_THAT(from_store::Children(areas[1].id), testing::Contains(picture));
  EXPECT_THAT(from_store::Descendants(document.Page(0).Groups(L_GT_BODY).at(0).id, L_OT_LPICTURE),
              ElementsAre(picture));
}

TEST_F(RunningHeaders, AParagraphIsSplitBelowTheLinesThatRepeat) {
  const std::string twoLines = "Annual report of the old harbour board, which has";
  const Texts topics = {"mended every wharf.", "raised its fees.", "welcomed a minister.", "suffered from fog."};
  for (const std::string& topic : topics) {
    PageBuilder page = NewPage();
    // The narrow zone wraps the paragraph so that the shared words fill its first lines and the
    // topic starts a new one. The pass can then cut between two lines, leaving the topic as the
    // first body paragraph.
    page.Zone({1440, 720, 4440, 1600}).Paragraph(twoLines + ' ' + topic, kTypewriter).Tight();
    page.Text({1440, 2600, 4440, 13600}, Opening(), kTypewriter);
    Add(page);
  }
  // Two paragraphs, the one to be split and the opening: the split must come from the pass and not
  // from the formatting before it.
  ASSERT_EQ(document.Page(0).Paragraphs().size(), 2u) << document.Page(0);
  Run();
  for (size_t i = 0; i < topics.size(); ++i) {
    const FormattedPage page = document.Page(i);
    EXPECT_THAT(GroupTexts(page, L_GT_DOC_HEADER), ElementsAre(twoLines)) << page;
    EXPECT_THAT(GroupTexts(page, L_GT_BODY), ElementsAre(topics[i], testing::StartsWith(kOpenings[i]))) << page;
  }
}

// An edit can leave a paragraph's end on a line of its own, with no box: its letters end a line before it. The
// paragraph below the running title keeps its text and stays in the body, and the header is the title alone.
TEST_F(RunningHeaders, AParagraphWhoseEndShowsNoBoxStaysInTheBody) {
  // Each begins with "The", by which the paragraph is looked up before and after the pass, but the
  // lines differ as a whole, so none of them is a running header.
  const Texts topics = {"The board mended every wharf and pier.", "The board raised its fees for the year.",
                        "The board welcomed the minister at last.", "The board suffered from fog all winter."};
  for (const std::string& topic : topics) {
    PageBuilder page = NewPage();
    page.Label({1440, 720}, kRunningTitle);
    page.Zone({1440, 1300, 4440, 2200}).Paragraph(topic, kTypewriter).Tight();
    page.Text({1440, 2800, 10800, 13600}, Opening());
    Add(page);
  }
  for (size_t i = 0; i < topics.size(); ++i) {
    const FormattedPage page = document.Page(i);
    _LS_COUNTRANGE range;
    ASSERT_EQ(L_LPGetTextRegion(page.Paragraph("The").id, &range), RECERR::Ok);
    LS_OBJID physical;
    L_PGGetPhysicalPage(page.Id(), &physical);
    const _LS_LETTER* fromStore = nullptr;
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetLetters(physical, &fromStore, &count), RECERR::Ok);
    ASSERT_GE(range.high - range.low, 2);
    // The range indexes the letters of the physical page, with its high end excluded: for 40 to 78
    // these are letters 76 and 77. They are copied because the store hands out its letters as
    // const. The first copy then ends a line and the second loses its box, and both are written
    // back before the pass.
    std::vector<_LS_LETTER> end(fromStore + range.high - 2, fromStore + range.high);
    end[0].makeUp |= L_MU_ENDOFLINE;
    end[1].SetRect({});
    ASSERT_EQ(L_PPGModifyLetters(physical, range.high - 2, end.data(), 2), RECERR::Ok);
  }
  Run();
  EXPECT_THAT(Describe(document), ElementsAre("H 1-4: " + std::string(kRunningTitle)));
  for (size_t i = 0; i < topics.size(); ++i) {
    const FormattedPage page = document.Page(i);
    EXPECT_THAT(GroupTexts(page, L_GT_DOC_HEADER), ElementsAre(kRunningTitle)) << page;
    EXPECT_THAT(GroupTexts(page, L_GT_BODY), testing::Contains(testing::StartsWith("The board"))) << page;
    EXPECT_EQ(page.Paragraph("The").text, topics[i]) << page;
    // A cut at the line without a box would leave a paragraph with no visible text; none may
    // remain.
    for (const from_store::Paragraph& paragraph : page.Paragraphs()) EXPECT_NE(paragraph.text, "") << page;
  }
}

TEST_F(RunningHeaders, APageWithoutBodyTextKeepsThem) {
  for (int number = 11; number <= 14; ++number) {
    PageBuilder page = NewPage();
    page.Label({1440, 720}, kRunningTitle);
    // Number 12 is the second page; it has only its two labels, and both must still be taken as
    // header and footer.
    if (number != 12) page.Text({1440, 1800, 10800, 13600}, Opening());
    page.Label({5800, 14800}, StrFormat("Page %d", number));
    Add(page);
  }
  Run();
  EXPECT_THAT(Describe(document), ElementsAre("F 1-4: Page 14", "H 1-4: " + std::string(kRunningTitle)));
  EXPECT_THAT(GroupTexts(document.Page(1), L_GT_DOC_FOOTER), ElementsAre("Page 12"));
}

// A line of hOCR whose words share its width evenly.
std::string HocrLine(int left, int top, int right, int bottom, std::string_view text) {
  // The text needs at least one word, since the width is divided by their number. Each word gets
  // an equal share less a gap of 12: "three ways." from 75 to 461 has shares of 193, so the words
  // run from 75 to 256 and from 268 to 449.
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  const int width = (right - left) / static_cast<int>(words.size());
  std::string line = StrFormat("<span class=\"ocr_line\" title=\"bbox %d %d %d %d\">", left, top, right, bottom);
  for (size_t i = 0; i < words.size(); ++i) {
    const int start = left + static_cast<int>(i) * width;
    line += StrFormat("<span class=\"ocrx_word\" title=\"bbox %d %d %d %d; x_fsize 18\">%s</span>", start, top,
                      start + width - 12, bottom, words[i].c_str());
  }
  return line + "</span>";
}

// The zone lists the page's last lines, a footer's, before the text above them, as a zone that goes on from the page
// before can: the page reads the footer before that text in one area. Taken out of the area by the pass, the footer
// keeps an area where it stands, and the page formatted again reads as the pass left it.
TEST(RunningFooters, AFooterThatThePageReadsBeforeTheTextAboveItKeepsAnAreaWhereItStands) {
  // These lines lie at 1860 to 1980 but are put into the zone before those at 960 to 1195; this
  // order is what makes the page read its footer first.
  std::string zone = HocrLine(72, 1860, 1325, 1915, "alpha beta gamma delta epsilon zeta eta theta") +
                     HocrLine(75, 1920, 461, 1980, "three ways.");
  const char* const lines[] = {"iota kappa lambda my ny xi omikron pi", "sigma tau ypsilon phi chi psi omega alpha",
                               "one two three four five six seven eight",
                               "nine ten eleven twelve thirteen fourteen fifteen"};
  for (int i = 0; i < 4; ++i) zone += HocrLine(65, 960 + 60 * i, 1315, 1015 + 60 * i, lines[i]);
  const std::string hocr =
      "<div class=\"ocr_page\" title=\"bbox 0 0 1820 2530; scan_res 300 300\">"
      "<div class=\"ocr_carea\" title=\"bbox 61 960 1327 1980\">" +
      zone + "</div></div>";
  TestDocument document;
  // Two equal pages, so that the last lines repeat. The hOCR is parsed once for each because the
  // page is moved out of the result.
  for (int copy = 0; copy < 2; ++copy) document.Add(std::move(ParseHocr(hocr, "footer first").front()));
  {
    // The block ends the setting before the page is formatted again below.
    const ScopedSetting mode("Formatter.df.mode", "4");
    ASSERT_EQ(DocFormatter(kSid, document.Storage(), nullptr, nullptr), RECERR::Ok);
  }
  const FormattedPage page = document.Page(1);
  ASSERT_THAT(GroupTexts(page, L_GT_DOC_FOOTER), ElementsAre(testing::EndsWith("three ways."))) << page;
  const std::vector<FormattedBlock> areas = page.Areas();
  // The area must open with "alpha" alone, so one shared with the text above does not match. Its
  // top must then equal the paragraph's, which shows that it does not reach up into the body.
  const auto footer = std::ranges::find(areas, std::vector<std::string>{"alpha"}, &FormattedBlock::firstWords);
  ASSERT_NE(footer, areas.end()) << page;
  EXPECT_EQ(footer->box.top, page.Paragraph("alpha").box.top) << page;
  // Read before the page is formatted again, since the texts come from the store and would
  // otherwise be compared with themselves.
  const std::vector<std::string> passed = page.Texts();

  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Texts(), passed) << page;
}

}  // namespace
