// Sequences that the sweep found faults in, each turned into a fixed test, and the sweep's own word and zone
// reading on small cases.

#include <gmock/gmock.h>

#include "SweepSettings.h"

namespace sweep {

namespace {

// A word parted at a line-end hyphen whose parts a run reads apart keeps its letters; where a part is missing, or the
// page no longer ends a line at the head's hyphen, the word is lost as any other.
TEST(SweptSequences, AWordWhosePartsAreReadApartIsAJoinLostAndNoOtherLoss) {
  const std::string aLineEnd = "a" + std::string(kLineEndSplit), gleiLineEnd = "glei" + std::string(kLineEndSplit);
  struct Case {
    Words lost, added, lineEnds;
    size_t joins;
  };
  const Case cases[] = {
      {{{"achen", 1}}, {{"a-", 1}, {"chen", 1}, {"Meiste", 1}}, {{aLineEnd, 1}}, 1},        // the hyphen was hidden
      {{{"glei-cbi", 1}}, {{"glei-", 1}, {"cbi", 1}, {"aher", 1}}, {{gleiLineEnd, 1}}, 1},  // the hyphen showed
      {{{"achen", 2}}, {{"a-", 2}, {"chen", 2}}, {{aLineEnd, 2}}, 2},
      {{{"achen", 2}}, {{"a-", 2}, {"chen", 1}}, {{aLineEnd, 2}}, 1},  // one tail is gone
      {{{"achen", 1}}, {{"a-", 1}, {"chen", 1}}, {}, 0},               // no line ends at the hyphen
      {{{"achen", 2}}, {{"a-", 2}, {"chen", 2}}, {{aLineEnd, 1}}, 1},  // the second head ends no line
      {{{"achen", 1}}, {{"a-", 1}, {"chon", 1}}, {{aLineEnd, 1}}, 0},  // a letter differs
      {{{"achen", 1}}, {{"chen", 1}}, {{aLineEnd, 1}}, 0},             // the head is gone
      {{{"a-a-", 1}}, {{"a-", 1}}, {{aLineEnd, 1}}, 0},                // a part stands once for two
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinsReadApart(c.lost, c.added, c.lineEnds).size(), c.joins) << c.lost.begin()->first;
  }
}

// A word whose parts an edit set in paragraphs of their own, read whole again at its hidden hyphen, keeps its letters;
// where the page hides no hyphen right where the parts meet, or a part is missing, the words are lost and added.
TEST(SweptSequences, AWordWhosePartsAreReadTogetherAgainIsNoLoss) {
  const std::string split(kLineEndSplit);
  struct Case {
    Words lost, added, hidden;
    size_t joins;
  };
  const Case cases[] = {
      {{{"tra-", 1}, {"story", 1}}, {{"trastory", 1}}, {{"tra" + split + "story", 1}}, 1},
      {{{"cõ-", 1}, {"sulite.", 1}}, {{"cõsulite.", 1}}, {{"cõ" + split + "sulite.", 1}}, 1},
      {{{"tra-", 2}, {"story", 2}}, {{"trastory", 2}}, {{"tra" + split + "story", 1}}, 1},  // one hyphen hidden
      {{{"tra-", 1}, {"story", 1}}, {{"trastory", 1}}, {}, 0},                              // no hyphen hidden
      {{{"tra-", 1}, {"story", 1}}, {{"trastory", 1}}, {{"trast" + split + "ory", 1}}, 0},  // hidden elsewhere
      {{{"tra", 1}, {"story", 1}}, {{"trastory", 1}}, {{"tra" + split + "story", 1}}, 0},   // no hyphen shown
      {{{"tra-", 1}}, {{"trastory", 1}}, {{"tra" + split + "story", 1}}, 0},                // the tail is gone
      {{{"a-", 1}}, {{"aa-", 1}}, {{"a" + split + "a-", 1}}, 0},  // a part stands once for two
      {{{"a-", 2}}, {{"aa-", 1}}, {{"a" + split + "a-", 1}}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinsReadAgain(c.lost, c.added, c.hidden).size(), c.joins) << c.added.begin()->first;
  }
}

// A list item left by an edit that took others away shows the marker it showed; one that the edit merely moved may
// show another.
TEST(SweptSequences, AListItemRenumberedIsAFindingOnlyWhereAnotherItemLeft) {
  using Markers = std::map<LS_OBJID, std::string>;
  const LS_OBJID first{1, 1, 10}, second{1, 1, 11}, third{1, 1, 12};
  const Markers was{{first, "1."}, {second, "2."}, {third, "3."}};
  struct Case {
    Markers is;
    bool found;
  };
  const Case cases[] = {
      {{{second, "1."}, {third, "2."}}, true},                  // the first taken away, the others counted anew
      {{{first, "1."}, {third, "2."}}, true},                   // the middle one
      {{{second, "2."}, {third, "3."}}, false},                 // the others keep theirs
      {{{first, "2."}, {second, "1."}, {third, "3."}}, false},  // moved, none taken away
  };
  for (const Case& c : cases) EXPECT_EQ(!RenumberedByDeletion(was, c.is).empty(), c.found);
}

// In these sequences of the samples a page is edited and formatted again, and a paragraph of its running header or
// footer comes to stand in an area whose zone lies elsewhere, or text made a picture comes to stand above the area that
// the run places it in, which gives its paragraphs boxes whose top lies below their bottom; or a page formatted into a
// new page after an edit keeps a paragraph below the area and zone that the run put it in, and the pass moves it out
// beside the page's running header, where what the cut leaves of the zone is a sliver away from all of its letters, or
// meets only the edge of the blank that indents a line read from a picture while the line's words stand outside it.
// Or an edit makes a picture over a column's middle, and the page formatted into a new page reads the line left under
// the picture, which no paragraph of the page held, in the area of the column beside it: cut off from the paragraph
// behind it, the line is a paragraph of its own that the area's zone has no room for.
// The document pass then fits a zone to those paragraphs: the zone must have a place on the page where the letters
// that it names stand.
TEST(SweptSequences, AZoneThatNamesLettersHasAShapeWhereTheyStand) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  SweepSettings settings;
  const struct {
    uint32_t seed;
    const char* kind;
  } cases[] = {
      {147, "zone without shape names letters"},  {184, "zone without shape names letters"},
      {1224, "zone without shape names letters"}, {1809, "zone without shape names letters"},
      {2549, "zone without shape names letters"}, {1713, "zone shape misses its letters"},
      {8005, "zone shape misses its letters"},
  };
  for (const auto& [seed, kind] : cases) {
    settings.Run(seed, [&](const DocumentSweep& sweep) {
      EXPECT_THAT(sweep.Findings(), testing::Not(testing::Contains(testing::Field(&Finding::what, kind))))
          << "seed " << seed;
    });
  }
}

// In this sequence of the samples a picture cuts the list lines of the newsletter, and the stubs on its right are
// paragraphs of their own that the page read before the items; the page formatted into a new page must still read
// each item's number as its marker.
TEST(SweptSequences, ListItemsThatAPictureCutKeepTheirMarkersInANewPage) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  SweepSettings settings;
  settings.Run(2985u, [&](const DocumentSweep& sweep) {
    EXPECT_THAT(sweep.Findings(),
                testing::Not(testing::Contains(testing::Field(&Finding::what, "markers read as text: FormatPage"))));
  });
}

// In these sequences of the samples the document pass moves paragraphs into areas of their own when letters ahead of
// them have come or gone in the store since the page's record of them was made. Each zone must name the letters of
// its paragraphs as the store holds them, and no others. A sequence reads on from the last paragraph that the process
// read before it, so this one shows it as the first of its process.
TEST(SweptSequences, AZoneNamesTheLettersOfItsOwnParagraphs) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  SweepSettings settings;
  for (const uint32_t seed : {1245u}) {
    settings.Run(seed, [&](const DocumentSweep& sweep) {
      for (const char* kind : {"zone range names other text", "zone range outside the page"}) {
        EXPECT_THAT(sweep.Findings(), testing::Not(testing::Contains(testing::Field(&Finding::what, kind))))
            << "seed " << seed;
      }
    });
  }
}

// The sequence of the samples that the seed draws leaves no header or footer that names a page without it.
void ExpectNoHeaderOrFooterNamesAPageWithoutIt(uint32_t seed) {
  SweepSettings settings;
  settings.Run(seed, [&](const DocumentSweep& sweep) {
    EXPECT_THAT(
        sweep.Findings(),
        testing::Not(testing::Contains(testing::Field(&Finding::what, "header or footer names a page without it"))))
        << "seed " << seed;
  });
}

// In this sequence of the samples, edits leave a page whose whole text, its running header and footer lines among it,
// stands in the cells of one table in its footer. The document pass finds the table's first paragraph as the page's
// header and its last as the footer; the footer's layout takes the table back from the header group it was just put
// in. The header built in that pass must then not list the page, which carries none of it.
TEST(SweptSequences, AHeaderListsNoPageWhoseFooterTookItsTable) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(196741u);
}

// In this sequence of the samples the document pass gives the odd pages of a report a running header and footer that
// show on their first page, the document's first, and run on across the newsletter page between them. The host then
// formats that first page again in place, which takes it off them: the page between, now the first that they name,
// must not be read back as showing them.
TEST(SweptSequences, AHeaderWhoseFirstPageIsFormattedInPlaceShowsOnNoPageBetween) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(1279u);
}

// In these sequences of the samples a host redacts a word of a running header or footer that the page shares with
// others: the redaction parts the page from them, and the others move to a copy of it. The formatter that the document
// keeps between calls then takes a page out of the document, or moves one in a section, and writes the headers and
// footers as it knew them before the redaction unless it took over what the redaction did.
TEST(SweptSequences, AHeaderThatARedactionPartedListsThePagesThatTheStoreGaveIt) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(478u);  // the page taken out of the document
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(584u);  // a page moved in a section
}

// In these sequences of the samples the header or footer that a redaction parts is an even-page one, which the store
// also lists on the odd pages between and beside those that show it. The formatter that the document keeps takes over
// the copy that the redaction made; a page added, formatted into a new page or a section started afterwards must leave
// each of them on the pages that show it, and not store the copy as a header of an odd page that carries none.
TEST(SweptSequences, AnEvenPageHeaderThatARedactionPartedStaysOnThePagesThatShowIt) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(2211u);  // a page added
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(3826u);  // a page formatted into a new one
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(6751u);  // a section started
}

// In these sequences of the samples a redaction parts a page from the others of an odd-page header that shows on its
// first page, the page parted being that first one. The copy that the others move to must start on a page that shows
// it, and not on the even page after the one parted, which the store listed only to run the header on across it.
TEST(SweptSequences, TheCopyOfAnOddPageHeaderThatARedactionPartedStartsOnAPageThatShowsIt) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(3151u);
  ExpectNoHeaderOrFooterNamesAPageWithoutIt(7229u);
}

// Newsletter pages, each formatted with its column block marked as header or footer text.
void AddNewslettersWithTheBlockMarked(TestDocument& document, int pages, _LE_GROUPTYPE marked) {
  const CPage newsletter = LoadHocrFile((SourceTree() / "samples" / "newsletter.hocr").string()).at(0);
  for (int count = 0; count < pages; ++count) {
    const LS_OBJID page = document.AddEmptyPage();
    CPage input = newsletter;
    ASSERT_EQ(document.Formatter().FormatRecognizedPage(&input, page), RECERR::Ok);
    EditSession session(document, page);
    EXPECT_THAT(session.Do(Command(MI_ChangeAreaType).Ids({session.TLO("A good year")}).Int(marked)),
                testing::Each(RECERR::Ok));
  }
}

// Each zone names its own letters, and changing the first page's column zone to a table stores each word once.
void ExpectZonesOfTheirOwnLettersAndATableOfEachWordOnce(TestDocument& document) {
  const Ids pages = from_store::Pages(document.Storage());
  for (size_t index = 0; index < pages.size(); ++index) {
    std::vector<Finding> findings;
    CheckZones(pages[index], StrFormat("p%zu", index + 1), findings);
    for (const Finding& finding : findings) ADD_FAILURE() << finding.what << ": " << finding.detail;
  }
  const Words words = Counted(WordListOf(pages[0]));
  EditSession session(document, pages[0]);
  session.Do(Command(MI_ChangeZoneType, session.Zone("A good year")).Int(L_ZONE_TABLE));
  EXPECT_EQ(Missing(words, Counted(WordListOf(pages[0]))), "") << "stored twice";
  EXPECT_EQ(Missing(Counted(WordListOf(pages[0])), words), "") << "lost";
}

// A user marks the block that holds the newsletter's two columns as header (or footer) text. The pass reads the
// block's paragraphs as one page's header, the older computation even on a page alone; the paragraphs of more than one
// line come back whole from the split that found no body lines in them. They must reach the layout in the page's
// order, so that the column stays one area whose zone names its own letters, and a later change of that zone to a
// table stores each word once.
TEST(SweptSequences, AnAreaMarkedAsAHeaderOrFooterStaysWholeThroughThePass) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  const std::vector<std::string> leftColumn = {"A", "The", "Please", "Jobs", "The", "Clear", "Paint", "Turn", "Bring"};
  struct Case {
    _LE_GROUPTYPE marked;
    const char* newComp;
    int pages;
  };
  for (const Case& row : {Case{L_GT_HEADER, "false", 1}, Case{L_GT_FOOTER, "false", 1}, Case{L_GT_HEADER, "true", 2},
                          Case{L_GT_FOOTER, "true", 2}}) {
    SCOPED_TRACE(StrFormat("type %d, newComp=%s, %d pages", row.marked, row.newComp, row.pages));
    const ScopedSetting computation("Formatter.df.headerFooter.newComp", row.newComp);
    TestDocument document;
    const WatchedManager manager(document.Storage());
    ASSERT_NO_FATAL_FAILURE(AddNewslettersWithTheBlockMarked(document, row.pages, row.marked));
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);

    for (int index = 0; index < row.pages; ++index) {
      EXPECT_THAT(
          document.Page(index).Areas(),
          testing::Contains(testing::Field(&FormattedBlock::firstWords, testing::ElementsAreArray(leftColumn))));
    }
    ExpectZonesOfTheirOwnLettersAndATableOfEachWordOnce(document);
  }
}

// A user marks the newsletter's column block as footer text and formats the document twice. The footer's order puts
// the head of the right column, and a paragraph whose box touches the one above, at the front; on the second pass the
// left column's paragraphs come in two parts with the right column's head between. Each area of the footer must
// still come out whole, with a zone that names its own letters, so that a later change of that zone to a table
// stores each word once.
TEST(SweptSequences, AFooterColumnThatComesInTwoPartsStaysWhole) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  struct Case {
    const char* newComp;
    int pages;
  };
  for (const Case& row : {Case{"false", 1}, Case{"true", 2}, Case{"true", 3}}) {
    SCOPED_TRACE(StrFormat("newComp=%s, %d pages", row.newComp, row.pages));
    const ScopedSetting computation("Formatter.df.headerFooter.newComp", row.newComp);
    TestDocument document;
    const WatchedManager manager(document.Storage());
    ASSERT_NO_FATAL_FAILURE(AddNewslettersWithTheBlockMarked(document, row.pages, L_GT_FOOTER));
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);

    ExpectZonesOfTheirOwnLettersAndATableOfEachWordOnce(document);
  }
}

// --- Small recognised pages, for the sweep's reading of what the Parts' own steps do to them ---

constexpr int kHocrDpi = 300;

int32_t Twips(int pixels) { return pixels * 1440 / kHocrDpi; }

// hOCR lines from the left edge down, each letter `pitch` pixels wide and a gap of half that between words.
std::string HocrLines(int left, int top, int height, int pitch, const std::vector<std::string>& lines) {
  std::string out = "<div class=\"ocr_carea\">\n";
  for (const std::string& line : lines) {
    std::string words;
    int x = left;
    for (const std::string_view word : SplitAtAny(line, " ")) {
      const int width = static_cast<int>(word.size()) * pitch;
      words += StrFormat("<span class=\"ocrx_word\" title=\"bbox %d %d %d %d; x_fsize 12\">%s</span>\n", x, top,
                         x + width, top + height, std::string(word));
      x += width + pitch / 2;
    }
    out += StrFormat("<span class=\"ocr_line\" title=\"bbox %d %d %d %d; baseline 0 -11\">\n%s</span>\n", left, top,
                     x - pitch / 2, top + height, words);
    top += height + height / 5;
  }
  return out + "</div>\n";
}

CPage HocrPage(const std::string& areas) {
  const std::string text = StrFormat(
      "<html><body>\n<div class=\"ocr_page\" title=\"bbox 0 0 2550 3300; scan_res %d %d\">\n%s</div>\n</body></html>\n",
      kHocrDpi, kHocrDpi, areas);
  return std::move(ParseHocr(text, "page").at(0));
}

// A report page: its title on top, a column of text and, at its foot, a note of two lines of which the first ends at
// a line-end hyphen.
CPage PageWithANote() {
  std::vector<std::string> column(30, "ships came into the harbour and the pilots took them to their berths by");
  return HocrPage(HocrLines(360, 184, 30, 18, {"Harbour board annual report"}) + HocrLines(360, 306, 54, 25, column) +
                  HocrLines(360, 2917, 47, 21,
                            {"18 See the rules of the board. Note that the board has its own func-",
                             "tions, which could have done most of this if you had the rules at hand."}));
}

void RedactEveryWhole(LS_OBJID storage, int pageIndex, const char16_t* word) {
  const char16_t* patterns[] = {word, nullptr};
  RECFT* search = nullptr;
  _FoundText hit;
  RECERR result =
      DFFindTextFirst(storage, pageIndex, 0, patterns, FindWholeWord | FindMatchCase, kSearchContext, &search, &hit,
                      /*thisPageOnly=*/true);
  for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, true)) {
    EXPECT_EQ(DFRedactText(search, &hit), RECERR::Ok);
  }
  if (search) DFFindTextClose(search);
  EXPECT_EQ(result, RECERR::NoMoreHits);
}

// Two copies of a page, a word of its note redacted on the first: the note's first line then runs on across the pages
// no longer, its second still does, and the pass cuts the note between the two lines, the second into the running
// footer. A word that ran on across that line end stands in both parts, the head at the end of the one and the tail
// at the start of the other: every letter stays, the redacted word stays unreadable, and the sweep reads the two as
// the word parted there, no join lost.
TEST(SweptSequences, AWordThatThePassPartsWhereARunningFooterMeetsTheTextIsNoJoinLost) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  const FormattedPage pages[] = {document.Add(PageWithANote()), document.Add(PageWithANote())};
  for (const FormattedPage& page : pages) {
    ASSERT_THAT(page.Text(), testing::HasSubstr("has its own functions, which could"));
    EXPECT_THAT(WordsPartedAtARunningHeaderOrFooter(page.Id()), testing::IsEmpty());
  }
  RedactEveryWhole(document.Storage(), 0, u"that");
  const WordList before[] = {WordListOf(pages[0].Id()), WordListOf(pages[1].Id())};

  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);

  for (size_t index = 0; index < std::size(pages); ++index) {
    SCOPED_TRACE(StrFormat("page %zu", index + 1));
    WordList parted = before[index];
    const auto word = std::ranges::find(parted, "functions,");
    ASSERT_NE(word, parted.end());
    parted.insert(parted.erase(word), {"func-", "tions,"});
    EXPECT_EQ(WordListOf(pages[index].Id()), parted);
    EXPECT_THAT(pages[index].Paragraph("tions,").style, "Footer");
    EXPECT_THAT(WordsPartedAtARunningHeaderOrFooter(pages[index].Id()),
                testing::ElementsAre(PartedWord{"func-", "tions,"}));
  }
  EXPECT_THAT(WordListOf(pages[0].Id()), testing::Not(testing::Contains("that")));
  EXPECT_THAT(WordListOf(pages[1].Id()), testing::Contains("that"));

  // Moved into the group of the text before it, the tail runs on no longer: where a paragraph that ends at a line-end
  // hyphen meets other text of the page, nothing says that the pass parted them.
  const WordList shown = WordListOf(pages[1].Id());
  const LS_OBJID head = pages[1].Paragraph("18 See").id, tail = pages[1].Paragraph("tions,").id;
  LS_OBJID body = L_NULL_ID;
  for (const LS_OBJID article : from_store::Articles(pages[1].Id())) {
    for (const LS_OBJID group : from_store::Descendants(article, L_OT_LGROUP)) {
      if (std::ranges::count(from_store::Descendants(group, L_OT_LPARA), head) > 0) body = group;
      L_LGDeleteLParaId(group, tail);
    }
  }
  ASSERT_EQ(L_LGInsertLParaId(body, head, tail), RECERR::Ok);
  ASSERT_EQ(WordListOf(pages[1].Id()), shown);
  EXPECT_THAT(WordsPartedAtARunningHeaderOrFooter(pages[1].Id()), testing::IsEmpty());
}

// A column whose third line ends at a hyphen a little further right than the others end; the fourth goes on with
// the word.
struct ColumnWithAHyphen {
  static constexpr int kLeft = 360, kTop = 306, kHeight = 54, kPitch = 25;
  std::vector<std::string> lines = [] {
    std::vector<std::string> column(12, "ships came into the harbour and the pilots took them to");
    column[2] = "ships came into the harbour and the pilots took them in-";
    column[3] = "to their berths by the north pier where the tugs were";
    return column;
  }();
  int hyphenRight = kLeft + static_cast<int>(lines[2].size()) * kPitch -
                    static_cast<int>(std::ranges::count(lines[2], ' ')) * kPitch / 2;
  int lineTop = kTop + 2 * (kHeight + kHeight / 5);

  CPage Page() const { return HocrPage(HocrLines(kLeft, kTop, kHeight, kPitch, lines)); }
};

// A line-end hyphen that a picture drawn over it covers stays out of the text when the page is formatted again, also
// where one picture covers the hyphens of two lines.
TEST(SweptSequences, AHyphenThatAPictureCoversStaysOutOfTheTextWhenThePageIsFormattedAgain) {
  // A picture drawn over most of the column's line-end hyphen and nothing else.
  const ColumnWithAHyphen column;
  const int hyphenRight = column.hyphenRight, lineTop = column.lineTop;
  TestDocument document;
  const FormattedPage page = document.Add(column.Page());
  ASSERT_THAT(page.Text(), testing::HasSubstr("them into their"));
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const tagRECT picture{Twips(hyphenRight - column.kPitch * 3 / 4), Twips(lineTop) - 20, Twips(hyphenRight + 200),
                          Twips(lineTop + column.kHeight) + 20};
    session.Do(Command(MI_CreateNewGraphicZone).Shape({picture}));
  }
  ASSERT_THAT(page.Text(), testing::HasSubstr("them in to their"));
  const Words edited = WordsOf(page.Id());

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(copy.Texts(), page.Texts());
  EXPECT_EQ(WordsOf(copy.Id()), edited);

  // One picture drawn down over the hyphens of two lines: neither reads as text again.
  ColumnWithAHyphen twice;
  twice.lines[6] = twice.lines[2];
  twice.lines[7] = twice.lines[3];
  const int lastLineBottom = twice.kTop + 6 * (twice.kHeight + twice.kHeight / 5) + twice.kHeight;
  const FormattedPage two = document.Add(twice.Page());
  {
    EditSession session(document, two.Id(), nullptr, kEditedPageFindings);
    const tagRECT picture{Twips(hyphenRight - column.kPitch * 3 / 4), Twips(lineTop) - 20, Twips(hyphenRight + 200),
                          Twips(lastLineBottom) + 20};
    session.Do(Command(MI_CreateNewGraphicZone).Shape({picture}));
  }
  const Words twoEdited = WordsOf(two.Id());
  const FormattedPage twoCopy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(two.Id(), twoCopy.Id()), RECERR::Ok);
  EXPECT_EQ(WordsOf(twoCopy.Id()), twoEdited);
}

// The sweep's measure of bare hyphens on real letters: a hyphen marked soft with no letter of its word before it
// hides in front of a break and shows before a gap, and one behind the head of its word is no bare hyphen at all.
TEST(SweptSequences, ABareHyphenMarkedSoftHidesInFrontOfABreakAndShowsBeforeAGap) {
  const std::vector<std::string> lines{"ships came - into the harbour - and the pilots took them in- to their berths"};
  TestDocument document;
  const FormattedPage page = document.Add(HocrPage(HocrLines(360, 306, 54, 25, lines)));
  ASSERT_THAT(page.Text(), testing::HasSubstr("came - into the harbour - and"));
  EXPECT_EQ(BareHyphensOf(page.Id()).shown + BareHyphensOf(page.Id()).hidden, 0) << "no hyphen marked soft";

  const LS_OBJID physical = PhysicalPageOf(page.Id());
  const _LS_LETTER* fromStore = nullptr;
  int32_t count = 0;
  ASSERT_EQ(L_PPGGetLetters(physical, &fromStore, &count), RECERR::Ok);
  std::vector<_LS_LETTER> letters(fromStore, fromStore + count);
  std::vector<size_t> hyphens;
  for (size_t at = 0; at + 1 < letters.size(); ++at) {
    if (letters[at].charCode == u'-') hyphens.push_back(at);
  }
  ASSERT_EQ(hyphens.size(), 3u);
  for (const size_t at : hyphens) {
    ASSERT_EQ(letters[at + 1].charCode, u' ');
    letters[at].makeUp |= L_MU_SOFTHYPHEN;
  }
  // The first bare hyphen stands in front of a break, the second before a gap, the third behind its word's head.
  letters[hyphens[0] + 1].charCode = u'\r';
  letters[hyphens[2] + 1].charCode = u'\r';
  ASSERT_EQ(L_PPGSetLetters(physical, letters.data(), count), RECERR::Ok);

  const BareHyphens bare = BareHyphensOf(page.Id());
  EXPECT_EQ(bare.shown, 1);
  EXPECT_EQ(bare.hidden, 1);
}

// A cut that takes the head of a word that runs on across a line end, and not its hyphen, leaves the hyphen at the
// line's end with no letter of its word before it, and a paragraph's end behind it: the text shows it as a word of its
// own, read behind the column. A run on the page reads it so again, shown as before and marked as the edit left it.
TEST(SweptSequences, AHyphenLeftWithoutItsWordsHeadStaysShownWhenThePageIsFormattedAgain) {
  const ColumnWithAHyphen column;
  const int hyphenRight = column.hyphenRight, lineTop = column.lineTop;
  TestDocument document;
  const FormattedPage page = document.Add(column.Page());
  ASSERT_THAT(page.Text(), testing::HasSubstr("them into their"));
  EXPECT_EQ(BareHyphensOf(page.Id()).shown + BareHyphensOf(page.Id()).hidden, 0);
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const tagRECT head{Twips(hyphenRight - 3 * column.kPitch) - 10, Twips(lineTop) - 20,
                       Twips(hyphenRight - column.kPitch) - 2, Twips(lineTop + column.kHeight) + 20};
    session.Do(Command(MI_SubRect).Rect(head));
  }
  const Words edited = WordsOf(page.Id());
  const BareHyphens left = BareHyphensOf(page.Id());
  EXPECT_EQ(edited.at("-"), 1);
  EXPECT_EQ(left.shown, 1);
  EXPECT_EQ(left.hidden, 0);

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(copy.Text(), page.Text());
  const Words again = WordsOf(copy.Id());
  EXPECT_EQ(again, edited);
  const BareHyphens set = BareHyphensOf(copy.Id());
  EXPECT_EQ(set.shown, left.shown);
  EXPECT_EQ(set.hidden, left.hidden);

  struct Case {
    BareHyphens was, is;
    int words, shown;
  };
  const Case cases[] = {
      {{0, 1}, {1, 0}, 1, 1},  // shown where it was hidden
      {{0, 2}, {2, 0}, 1, 1},  // no more than the words added
      {{0, 1}, {1, 0}, 2, 1},  // no more than the hyphens that turned
      {{0, 0}, {1, 0}, 1, 0},  // a hyphen shown that was not hidden before
      {{0, 1}, {1, 1}, 1, 0},  // none hidden the fewer
      {{1, 0}, {0, 1}, 1, 0},  // hidden, not shown
  };
  for (const Case& c : cases) EXPECT_EQ(BareHyphensShownAnew(c.was, c.is, c.words), c.shown);
}

// A cut through two lines of the column leaves their ends in a paragraph of their own, the second ending at the
// line-end hyphen; the line that goes on with the word stays in the column. A run that sets the lines one behind the
// other again takes the paragraph's end behind the hyphen as a blank line end that joins no word: the text shows the
// two parts apart, as the edited page did. Where a run reads the parts together with the hyphen shown inside the word,
// every letter stays: the sweep reads that as a join lost, and no word lost or added.
TEST(SweptSequences, AWordWhosePartsAnEditSetApartStaysApartAndIsAJoinLostWhereReadTogetherWithItsHyphenShown) {
  const ColumnWithAHyphen column;
  TestDocument document;
  const FormattedPage page = document.Add(column.Page());
  ASSERT_THAT(page.Text(), testing::HasSubstr("them into their"));
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const int secondLineTop = column.kTop + column.kHeight + column.kHeight / 5;
    const tagRECT cut{Twips(700), Twips(secondLineTop) - 20, Twips(1200), Twips(column.lineTop + column.kHeight) + 20};
    session.Do(Command(MI_SubRect).Rect(cut));
  }
  ASSERT_THAT(page.Texts(), testing::Contains("ilots took them to ilots took them in-"));
  const Words edited = WordsOf(page.Id());

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(copy.Text(), page.Text());
  EXPECT_EQ(WordsOf(copy.Id()), edited);
  EXPECT_THAT(WordsAtShownHyphens(copy.Id()), testing::IsEmpty());
  EXPECT_THAT(WordsAtShownHyphens(page.Id()), testing::IsEmpty());

  const std::string split(kLineEndSplit);

  struct Case {
    Words lost, added, hidden, shown;
    size_t joins;
  };
  const Case cases[] = {
      {{{"in-", 1}, {"to", 1}}, {{"in-to", 1}}, {}, {{"in-" + split + "to", 1}}, 1},
      {{{"in-", 1}, {"to", 1}}, {{"in-to", 1}}, {{"in" + split + "to", 1}}, {}, 0},   // the page hides it
      {{{"in-", 1}, {"to", 1}}, {{"into", 1}}, {}, {{"in-" + split + "to", 1}}, 0},   // the text shows it
      {{{"in-", 1}, {"to", 1}}, {{"in-to", 1}}, {}, {{"in-t" + split + "o", 1}}, 0},  // shown elsewhere
      {{{"in-", 1}}, {{"in-to", 1}}, {}, {{"in-" + split + "to", 1}}, 0},             // the tail is gone
      {{{"in-", 2}, {"to", 2}}, {{"in-to", 2}}, {}, {{"in-" + split + "to", 1}}, 1},  // one hyphen shown there
  };
  for (const Case& c : cases) {
    const std::vector<JoinReadAgain> found = JoinsReadAgain(c.lost, c.added, c.hidden, c.shown);
    EXPECT_EQ(found.size(), c.joins) << c.added.begin()->first;
    EXPECT_TRUE(std::ranges::all_of(found, &JoinReadAgain::hyphenShown));
  }
}

// The same cut, and a picture drawn over it and the line below. The run reads the picture's letters into text of
// their own and sets them, blanks first, behind the paragraph's end at the hyphen, which it takes as a blank line end:
// no word goes on behind it, and the hyphen shows once, also in a new page.
TEST(SweptSequences, AHyphenWhoseLineEndAGapFollowsShowsOnceWhenThePageIsFormattedAgain) {
  const ColumnWithAHyphen column;
  TestDocument document;
  const FormattedPage page = document.Add(column.Page());
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const int row = column.kHeight + column.kHeight / 5, secondLineTop = column.kTop + row;
    const int cutBottom = Twips(column.lineTop + column.kHeight) + 20;
    session.Do(Command(MI_SubRect).Rect({Twips(700), Twips(secondLineTop) - 20, Twips(1200), cutBottom}));
    session.Do(Command(MI_AddRect)
                   .Rect({Twips(700), Twips(secondLineTop) - 20, Twips(1200), cutBottom + Twips(row)})
                   .Int(L_ZONE_GRAPHIC));
  }
  ASSERT_THAT(page.Texts(), testing::Contains("ilots took them to ilots took them in-"));

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage* again : {&copy, &page}) {
    const Words words = WordsOf(again->Id());
    EXPECT_FALSE(words.contains("in--")) << *again;
    EXPECT_TRUE(words.contains("in-")) << *again;
  }
}

// Five lines of a column that end raggedly, read as flush left, and that fill their area: the fourth ends at a hyphen
// that joins its word to the next line. A picture drawn below the column, and reaching far to the right of it, widens
// the column's area when the page is formatted again: the lines then leave more than a quarter of it free, and lines
// that short the run would take for broken by hand, one break behind each. The page showed them as one paragraph
// without a break, and reads so again: no break goes in, and the word that it showed joined across that line end
// stays one.
TEST(SweptSequences, AWordJoinedAcrossALineEndStaysOneWhereTheNewLayoutBreaksEveryLineByHand) {
  const std::vector<std::string> lines = {
      "the old mill stood by the river where the water ran", "fast in spring and slow in the long days of summer,",
      "and the miller kept his stones turning from dawn to", "dusk while the light lasted over the hills; his gar-",
      "den lay behind the house, where beans and onions",
  };
  constexpr int kLeft = 360, kTop = 306, kHeight = 54, kPitch = 25;
  const int columnBottom = kTop + static_cast<int>(lines.size()) * (kHeight + kHeight / 5);
  TestDocument document;
  const FormattedPage page = document.Add(HocrPage(HocrLines(kLeft, kTop, kHeight, kPitch, lines)));
  ASSERT_THAT(page.Text(), testing::HasSubstr("his garden lay"));
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const tagRECT picture{Twips(1400), Twips(columnBottom + 40), Twips(2400), Twips(columnBottom + 340)};
    session.Do(Command(MI_AddRect).Rect(picture).Int(L_ZONE_GRAPHIC));
  }
  ASSERT_THAT(page.Text(), testing::HasSubstr("his garden lay"));

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage* again : {&copy, &page}) {
    const _LS_LETTER* letters = nullptr;
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetLetters(PhysicalPageOf(again->Id()), &letters, &count), RECERR::Ok);
    EXPECT_EQ(std::ranges::count(std::span(letters, count), u'\r', &_LS_LETTER::charCode), 0) << *again;
    EXPECT_THAT(again->Text(), testing::HasSubstr("his garden lay")) << *again;
  }
}

// A numbered list whose third item a picture drawn over its line takes away: the items left show the markers that
// they showed, and the fourth keeps its "4." as its marker rather than as text run on into the item before it.
TEST(SweptSequences, AListItemBehindOneThatAPictureTookKeepsItsMarker) {
  const std::vector<std::string> items = {
      "1. apples and pears from the orchard by the river", "2. bread from the baker at the corner of the market",
      "3. cheese and butter from the farm over the hill", "4. wine from the cellar under the old town hall"};
  const std::vector<std::string> body(6, "the list below names what the cook bought for the feast on the first day");
  constexpr int kLeft = 360, kTop = 200, kHeight = 54, kPitch = 25, kRow = kHeight + kHeight / 5;
  const int listTop = kTop + 7 * kRow;
  TestDocument document;
  const FormattedPage page = document.Add(
      HocrPage(HocrLines(kLeft, kTop, kHeight, kPitch, body) + HocrLines(kLeft, listTop, kHeight, kPitch, items)));
  ASSERT_EQ(page.Markers(), (std::vector<std::string>{"1.", "2.", "3.", "4."}));
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const int thirdTop = listTop + 2 * kRow;
    session.Do(Command(MI_AddRect)
                   .Rect({Twips(kLeft - 10), Twips(thirdTop - 5), Twips(2400), Twips(thirdTop + kHeight + 5)})
                   .Int(L_ZONE_GRAPHIC));
  }
  EXPECT_EQ(page.Markers(), (std::vector<std::string>{"1.", "2.", "4."})) << page;
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Markers(), (std::vector<std::string>{"1.", "2.", "4."})) << page;
}

}  // namespace

}  // namespace sweep
