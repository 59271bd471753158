// The heading pass on formatted pages.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/headings/CHDPageInfo.h"
#include "DFormat/headings/CHeadingDetector.h"
#include "DFormat/headings/HeadingCandidates.h"
#include "dibrel/Strings.h"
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

constexpr TextStyle kText = kBody.Size(10).SpaceAfter(200);
constexpr tagRECT kTypeArea{1440, 1440, 10800, 14400};

struct Line {
  std::u16string text;
  int32_t points = 10;
  int32_t style = L_FS_NORMAL;
};

// A last paragraph for the page, with forced line breaks, in one font unless `withFont` is false. Its lines are 400
// twips apart.
LS_OBJID AppendParagraph(const FormattedPage& page, const std::vector<Line>& lines, bool withFont = true) {
  constexpr int32_t kTop = 10000;
  const LS_OBJID para = L_LAAddLPara(page.Areas().back().id);
  L_LGAddLParaId(page.Groups(L_GT_AREA).back().id, para);
  LS_OBJID physical;
  L_PGGetPhysicalPage(page.Id(), &physical);
  int32_t first = 0;
  L_PPGGetNumberOfLetters(physical, &first);

  int32_t end = first;
  int32_t top = kTop;
  for (const Line& line : lines) {
    const bool isLast = &line == &lines.back();
    std::vector<_LS_LETTER> letters;
    for (const char16_t c : line.text + (isLast ? u'\n' : u'\r')) letters.push_back({1440, top, 1540, top + 200, c});
    letters.back().makeUp = isLast ? L_MU_ENDOFPARA : L_MU_SOFTBREAK;
    const auto count = static_cast<int32_t>(letters.size());
    L_LPGAddLetters(page.LogicalPage(), letters.data(), count);
    L_LPGSetCharFormat(page.LogicalPage(), {end, end + count},
                       {L_CF_FONTSIZE | L_CF_FONTSTYLE, line.points * 100, line.style});
    end += count;
    top += 400;
  }
  if (withFont) {
    const LS_OBJID font = L_LPGAddLFont(page.LogicalPage());
    L_LFSetAttr(font, {u"Serif", L_FF_ROMAN});
    L_LFCloseLFont(font);
    L_LPGSetLFontId(page.LogicalPage(), {first, end}, font);
  }
  const tagRECT box{1440, kTop, 10800, top};
  L_LPSetShape(para, {box, 1, &box});
  L_LPSetTextRegion(para, {first, end});
  L_LPCloseLPara(para);
  return para;
}

// Old print as recognition reads it, at 300 dpi: each chapter a heading and a paragraph of eight lines in 13 points.
// The words' boxes are larger than their recognised sizes would set them, so that sizes measured from the letters come
// out smaller than those recognition gave.
CPage OldPrintPage(const std::vector<std::pair<std::string, int>>& headings) {
  constexpr std::string_view kWords[] = {"Daher", "sind", "die",       "Hasser", "in",      "Schimpff", "gerathen",
                                         "vnd",   "die",  "Liebhaber", "der",    "Sprache", "haben",    "sie"};
  const auto height = [](int points) { return points * 18 / 5; };
  const auto width = [](std::string_view word, int points) {
    return static_cast<int>(word.size()) * points * 127 / 100;
  };
  const auto box = [](int left, int top, int right, int bottom) {
    return StrFormat("bbox %d %d %d %d", left, top, right, bottom);
  };
  std::string hocr = "<html><body><div class='ocr_page' title='bbox 0 0 1169 1889; scan_res 300 300'>";
  int top = 150;
  size_t next = 0;
  for (const auto& [heading, points] : headings) {
    hocr += StrFormat("<div class='ocr_carea'><span class='ocr_line' title='%s'>",
                      box(100, top, 1100, top + height(points)));
    int left = 300;
    for (const std::string_view word : SplitAtAny(heading, " ")) {
      hocr += StrFormat("<span class='ocrx_word' title='%s; x_fsize %d'>%s</span>",
                        box(left, top, left + width(word, points), top + height(points)), points, word);
      left += width(word, points) + points * 3 / 2;
    }
    hocr += "</span></div><div class='ocr_carea'>";
    top += height(points) + 60;
    for (int line = 0; line < 8; ++line, top += 60) {
      hocr += StrFormat("<span class='ocr_line' title='%s'>", box(100, top, 1100, top + height(13)));
      for (left = 100; left + width(kWords[next % std::size(kWords)], 13) <= 1100; ++next) {
        const std::string_view word = kWords[next % std::size(kWords)];
        hocr += StrFormat("<span class='ocrx_word' title='%s; x_fsize 13'>%s</span>",
                          box(left, top, left + width(word, 13), top + height(13)), word);
        left += width(word, 13) + 18;
      }
      hocr += "</span>";
    }
    hocr += "</div>";
    top += 60;
  }
  return std::move(ParseHocr(hocr + "</div></body></html>", "page.hocr").at(0));
}

// A running title whose page number recognition put into a box of its own beside it, in a smaller size, over a
// paragraph of body text.
CPage RunningTitlePage() {
  std::string hocr = "<html><body><div class='ocr_page' title='bbox 0 0 2550 3300; scan_res 300 300'>";
  const auto word = [](int left, int top, int right, int bottom, int points, std::string_view text) {
    return StrFormat("<span class='ocrx_word' title='bbox %d %d %d %d; x_fsize %d'>%s</span>", left, top, right, bottom,
                     points, text);
  };
  hocr += "<div class='ocr_carea'><span class='ocr_line' title='bbox 1079 205 1403 258'>" +
          word(1079, 205, 1194, 258, 14, "Chuj") + word(1209, 205, 1403, 258, 14, "Country") + "</span></div>";
  hocr += "<div class='ocr_carea'><span class='ocr_line' title='bbox 2109 213 2157 256'>" +
          word(2109, 213, 2157, 256, 12, "19") + "</span></div><div class='ocr_carea'>";
  constexpr std::string_view kWords[] = {"Daher", "sind", "die",       "Hasser", "in",      "Schimpff", "gerathen",
                                         "vnd",   "die",  "Liebhaber", "der",    "Sprache", "haben",    "sie"};
  size_t next = 0;
  for (int top = 400; top < 640; top += 60) {
    hocr += StrFormat("<span class='ocr_line' title='bbox 400 %d 2150 %d'>", top, top + 40);
    for (int left = 400;; ++next) {
      const std::string_view text = kWords[next % std::size(kWords)];
      const int right = left + static_cast<int>(text.size()) * 22;
      if (right > 2150) break;
      hocr += word(left, top, right, top + 40, 11, text);
      left = right + 18;
    }
    hocr += "</span>";
  }
  return std::move(ParseHocr(hocr + "</div></div></body></html>", "page.hocr").at(0));
}

// Running text in a zone of its own to the left of the page's middle, and in it, between blank lines, a short line that
// stands in the middle of the page and not of the zone.
CPage LineInThePagesMiddlePage() {
  constexpr std::string_view kWords[] = {"Daher", "sind", "die",       "Hasser", "in",      "Schimpff", "gerathen",
                                         "vnd",   "die",  "Liebhaber", "der",    "Sprache", "haben",    "sie"};
  const auto word = [](int left, int top, int right, std::string_view text) {
    return StrFormat("<span class='ocrx_word' title='bbox %d %d %d %d; x_fsize 11'>%s</span>", left, top, right,
                     top + 40, text);
  };
  std::string hocr =
      "<html><body><div class='ocr_page' title='bbox 0 0 2550 3300; scan_res 300 300'><div class='ocr_carea'>";
  size_t next = 0;
  int top = 400;
  const auto lines = [&](int count) {
    for (int line = 0; line < count; ++line, top += 60) {
      hocr += StrFormat("<span class='ocr_line' title='bbox 300 %d 1700 %d'>", top, top + 40);
      for (int left = 300;; ++next) {
        const std::string_view text = kWords[next % std::size(kWords)];
        const int right = left + static_cast<int>(text.size()) * 22;
        if (right > 1700) break;
        hocr += word(left, top, right, text);
        left = right + 18;
      }
      hocr += "</span>";
    }
  };
  lines(6);
  top += 60;
  hocr += StrFormat("<span class='ocr_line' title='bbox 1125 %d 1425 %d'>", top, top + 40) +
          word(1125, top, 1255, "Zum") + word(1275, top, 1425, "Troste") + "</span>";
  top += 120;
  lines(6);
  return std::move(ParseHocr(hocr + "</div></div></body></html>", "page.hocr").at(0));
}

// Each paragraph's text in stretches of one size, blanks and tabs included: "Chuj Country\t 1400 | 19 1200". Where the
// lines end and the runs break is the layout's: a line end reads as a blank, and blanks at a stretch's ends are
// dropped.
std::vector<std::string> SizedStretches(LS_OBJID page) {
  std::vector<std::string> paragraphs;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    std::vector<std::pair<std::string, int32_t>> stretches;
    for (const from_store::Run& run : from_store::ReadRuns(paragraph.id)) {
      if (stretches.empty() || stretches.back().second != run.format.fontSize)
        stretches.emplace_back("", run.format.fontSize);
      for (const char c : run.text) {
        const char blank = c == '\r' || c == '\n' ? ' ' : c;
        std::string& text = stretches.back().first;
        if (blank != ' ' || (!text.empty() && text.back() != ' ')) text += blank;
      }
    }
    std::string line;
    for (auto& [text, size] : stretches) {
      text.erase(text.find_last_not_of(' ') + 1);
      line += StrFormat("%s%s %d", line.empty() ? "" : " | ", text, size);
    }
    paragraphs.push_back(line);
  }
  return paragraphs;
}

// Each word of the page with the size the store holds for it, in reading order.
std::vector<std::string> SizedWords(LS_OBJID page) {
  std::vector<std::string> words;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    for (const from_store::Run& run : from_store::ReadRuns(paragraph.id)) {
      for (const std::string_view word : SplitAtAny(run.text, " \r\n\t")) {
        if (!word.empty()) words.push_back(StrFormat("%s %d", word, run.format.fontSize));
      }
    }
  }
  return words;
}

class Headings : public testing::Test {
 protected:
  ~Headings() override { EXPECT_THAT(log.errors, IsEmpty()); }

  FormattedPage AddPage(std::string_view heading, std::string_view title = {}) {
    PageBuilder page;
    ZoneBuilder zone = page.Seed(++seed).Zone(kTypeArea);
    if (!title.empty()) zone.Paragraph(title, kTitle.SpaceAfter(400));
    if (!heading.empty()) zone.Paragraph(heading, kHeading);
    zone.Filler("Some", 8, kText).Filler("More", 9, kText).Tight();
    return document.Add(page);
  }

  std::vector<std::string> Outline() const {
    EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    std::vector<std::string> outline;
    for (const LS_OBJID page : from_store::Pages(document.Storage())) {
      for (const from_store::Paragraph& para : from_store::ReadParagraphs(page)) {
        if (para.style == "Title" || para.style.starts_with("Heading"))
          outline.push_back(para.style + ": " + para.TextWithMarker());
      }
    }
    return outline;
  }

  // Of every paragraph, after a pass.
  std::vector<std::string> Styles() const {
    EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    std::vector<std::string> styles;
    for (const LS_OBJID page : from_store::Pages(document.Storage())) {
      for (const from_store::Paragraph& para : from_store::ReadParagraphs(page))
        styles.push_back(para.style + ": " + para.text);
    }
    return styles;
  }

  // Each page formatted again, twice, and into a new page keeps the size of every word and of every
  // blank; a pass after each time in place gives the styles of one pass.
  void ExpectFormattingAgainKeeps(const std::vector<std::string>& onePass) {
    const std::vector<LS_OBJID> pages = from_store::Pages(document.Storage());
    std::vector<std::vector<std::string>> sizes, stretches;
    for (const LS_OBJID page : pages) {
      sizes.push_back(SizedWords(page));
      stretches.push_back(SizedStretches(page));
    }
    for (const int run : {2, 3}) {
      SCOPED_TRACE(StrFormat("run %d", run));
      for (size_t i = 0; i < pages.size(); ++i) {
        ASSERT_EQ(document.Formatter().FormatPageInPlace(pages[i]), RECERR::Ok);
        EXPECT_EQ(SizedWords(pages[i]), sizes[i]);
        EXPECT_EQ(SizedStretches(pages[i]), stretches[i]);
      }
      EXPECT_EQ(Styles(), onePass);
    }
    const LS_OBJID copy = document.AddEmptyPage();
    ASSERT_EQ(document.Formatter().FormatPage(pages.back(), copy), RECERR::Ok);
    EXPECT_EQ(SizedWords(copy), sizes.back());
    EXPECT_EQ(SizedStretches(copy), stretches.back());
  }

  ScopedSetting mode{"Formatter.df.mode", "DFM_Essay"};
  TestDocument document;
  uint32_t seed = 0;
  LogCapture log;
};

TEST_F(Headings, NumberedBoldLinesUnderATitle) {
  const FormattedPage first = AddPage("1 Intro", "Annual Report");
  AddPage("2 Scope");
  document.Add(PageBuilder());
  AddPage("3 Results");
  const auto expected =
      ElementsAre("Title: Annual Report", "Heading 1: 1 Intro", "Heading 1: 2 Scope", "Heading 1: 3 Results");
  EXPECT_THAT(Outline(), expected);
  EXPECT_TRUE(first.State() & L_PS_HEADINGS);
  EXPECT_THAT(Outline(), expected) << "a second run changes nothing";
}

TEST_F(Headings, AreFoundOnPagesThatWereMoved) {
  AddPage("2 Scope");
  AddPage("3 Results");
  const FormattedPage moved = AddPage("1 Intro", "Annual Report");
  {
    const ScopedSetting noPasses("Formatter.df.mode", "DFM_Lite");
    ASSERT_EQ(MovePage(0, document.Storage(), moved.Id(), L_NULL_ID, nullptr, nullptr), RECERR::Ok);
    ASSERT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
  }
  EXPECT_THAT(Outline(),
              ElementsAre("Title: Annual Report", "Heading 1: 1 Intro", "Heading 1: 2 Scope", "Heading 1: 3 Results"));
}

// A headed page moved behind one that is not yet: each page's state stays with that page, so the other's headings are
// still looked for.
TEST_F(Headings, AMovedPageLendsItsStateToNoOtherPage) {
  const FormattedPage intro = AddPage("1 Intro", "Annual Report");
  const FormattedPage moved = AddPage("2 Scope");
  Outline();
  const FormattedPage added = AddPage("3 Results");
  const DF_TCommand move{.code = DF_CMD_MOVE_PAGE, .twoPages = {moved.Id(), added.Id(), DFM_Essay}};
  ASSERT_EQ(MultipleCommand(document.Storage(), &move, 1, nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_TRUE(intro.State() & moved.State() & added.State() & L_PS_HEADINGS);
  EXPECT_THAT(Outline(), testing::Contains(testing::EndsWith(": 3 Results")));
}

TEST_F(Headings, BodyTextAndContentsPagesHaveNone) {
  int pageNumber = 0;
  for (const auto& entries :
       {std::array{"Intro", "Scope", "Results", "Outlook"}, {"Tables", "Figures", "Sources", "Index"}}) {
    PageBuilder contents;
    ZoneBuilder zone = contents.Zone(kTypeArea);
    for (const char* entry : entries)
      zone.Paragraph(StrFormat("%s %d", entry, ++pageNumber), kText.Bold().SpaceAfter(400));
    zone.Tight();
    document.Add(contents);
  }
  AddPage({});
  AddPage({});
  EXPECT_THAT(Outline(), IsEmpty());
}

TEST_F(Headings, ASplitLosesNoText) {
  AddPage("Chapter 1");
  const FormattedPage page = AddPage({});
  AddPage("Chapter 3");
  AppendParagraph(page, {{u"and so it ends,"}, {u"Chapter 2", 14, L_FS_BOLD}, {u"7 apples,"}, {u"9 pears,"}});

  EXPECT_THAT(Outline(), ElementsAre("Heading 1: Chapter 1", "Heading 1: Chapter 2", "Heading 1: Chapter 3"));
  const std::vector<std::string> texts = page.Texts();
  EXPECT_THAT(std::span(texts).last(3), ElementsAre("and so it ends,", "Chapter 2", "7 apples, 9 pears,"));
  EXPECT_EQ(page.Paragraph("and so").box, (tagRECT{1440, 10000, 10800, 10300}));
  EXPECT_EQ(page.Paragraph("Chapter").box, (tagRECT{1440, 10300, 10800, 10700}));
  EXPECT_EQ(page.Paragraph("7 apples").box, (tagRECT{1440, 10700, 10800, 11400}));
}

// Each part of a split paragraph keeps the line break that ended it, so that a page formatted again reads its last
// word apart from the first word that comes behind it among the page's letters.
TEST_F(Headings, APageFormattedAgainAfterASplitKeepsItsWordsApart) {
  AddPage("Chapter 1");
  const FormattedPage page = AddPage({});
  AddPage("Chapter 3");
  AppendParagraph(page, {{u"and so it ends,"}, {u"Chapter 2", 14, L_FS_BOLD}, {u"7 apples,"}, {u"9 pears,"}});
  ASSERT_THAT(Outline(), testing::Contains("Heading 1: Chapter 2"));
  const auto words = [&page] {
    std::multiset<std::string> words;
    for (const std::string& text : page.Texts()) {
      for (const std::string_view word : SplitAtAny(text, " ")) words.emplace(word);
    }
    return words;
  };
  const std::multiset<std::string> split = words();
  ASSERT_THAT(split, testing::IsSupersetOf({"ends,", "Chapter", "2", "7"}));
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(words(), split);
}

// A page formatted again keeps the sizes that its first run took from recognition, so the pass finds the same headings
// and styles: measured from these letters, the 15-point headings would come out in the body text's size.
TEST_F(Headings, PagesFormattedAgainKeepTheirRecognisedSizes) {
  document.Add(OldPrintPage({{"Das erste Capitel", 17}, {"Von der Rede", 15}}));
  document.Add(OldPrintPage({{"Das ander Capitel", 17}, {"Von den Worten", 15}}));
  const std::vector<std::string> onePass = Styles();
  ASSERT_THAT(Outline(), ElementsAre("Heading 1: Das erste Capitel", "Heading 1: Von der Rede",
                                     "Heading 1: Das ander Capitel", "Heading 1: Von den Worten"));
  ASSERT_THAT(SizedWords(document.Page(0).Id()), testing::IsSupersetOf({"erste 1700", "Rede 1500", "Daher 1300"}));
  ExpectFormattingAgainKeeps(onePass);
}

// The title and its page number become one line, and the blank that joins them, a tab, has no font of its own: it
// stays in the title's run and size when the page is formatted again.
TEST_F(Headings, ABlankThatJoinedLinesStaysInItsRunWhenFormattedAgain) {
  document.Add(RunningTitlePage());
  const std::vector<std::string> onePass = Styles();
  ASSERT_THAT(SizedStretches(document.Page(0).Id()), testing::Contains("Chuj Country\t 1400 | 19 1200"));
  ExpectFormattingAgainKeeps(onePass);
}

// A paragraph of each page ends with the next section's heading behind a line break. The pass parts the heading off
// into a paragraph of its own, whose letters the store puts behind all others of the page, where no zone names them:
// formatted again, the heading keeps its size and its place in front of the section's text, and the pass finds the
// headings of one pass.
TEST_F(Headings, AHeadingPartedOffKeepsItsSizeAndPlaceWhenFormattedAgain) {
  for (const int section : {2, 3, 4}) {
    PageBuilder page;
    page.Seed(++seed)
        .Zone(kTypeArea)
        .Filler("Some", 8, kText)
        .Paragraph(StrFormat("So much for the figures.\n<b>%d Results</b>", section), kText)
        .Filler("More", 9, kText)
        .Tight();
    document.Add(page);
  }
  const std::vector<std::string> onePass = Styles();
  ASSERT_THAT(Outline(), ElementsAre("Heading 1: 2 Results", "Heading 1: 3 Results", "Heading 1: 4 Results"));
  ASSERT_THAT(document.Page(0).Texts(), testing::Contains("So much for the figures."));
  ExpectFormattingAgainKeeps(onePass);
}

// Each page has a running title whose zone reaches into the type area, where the second page's text begins with a
// heading as large as the text under it: the first run reads title and heading as one paragraph, and the pass parts
// the heading off, into a zone of its own between the title's and the text's. Formatted again, the page may be cut
// into a column above the text's and one of the text: the heading that ends the first stays a paragraph of its own,
// and the text under it keeps the style of body text.
TEST_F(Headings, AHeadingPartedOffARunningTitleStaysApartFromTheTextWhenFormattedAgain) {
  constexpr TextStyle kTitleLine = kBody.Size(11).Centred();
  constexpr tagRECT kBodyArea{1500, 1717, 10600, 14073};
  for (const int page : {1, 2, 3, 4}) {
    PageBuilder builder;
    builder.Seed(++seed);
    builder.Zone({1500, 1100, 10600, std::min(1100 + 6 * kTitleLine.LinePitch() + 200, 15840)})
        .Paragraph("Outlook National Market Methods Report Strategy Transport Interpreting", kTitleLine)
        .Tight();
    builder.Zone({1500, 14424, 10600, 15840})
        .Paragraph(StrFormat("Confidential - for internal use only\nPage %d of 4", page), kBody.Size(8))
        .Tight();
    ZoneBuilder text = builder.Zone(kBodyArea);
    if (page == 2) text.Paragraph("Filipino Women in Electoral Politics", kHeading.Size(12));
    text.Filler("In April of that year", 8, kBody.Size(12).Justified());
    if (page != 2) text.Paragraph("Recommendations", kHeading.Size(12));
    text.Fill("Publishers work", kBody.Size(12).Justified());
    document.Add(builder);
  }
  const std::vector<std::string> onePass = Styles();
  ASSERT_THAT(Outline(), ElementsAre("Heading 1: Recommendations", "Heading 1: Filipino Women in Electoral Politics",
                                     "Heading 1: Recommendations", "Heading 1: Recommendations"));
  ExpectFormattingAgainKeeps(onePass);
}

// Within an incremental section a page run takes the page size that the section estimates, and measured against it
// the short line stands in the page's middle: a run there centres it, where a run without the page size does not. The
// pages made and passed outside a section and formatted again within one keep the alignments they were stored with,
// and the pass after it finds the styles of one pass.
TEST_F(Headings, PagesFormattedAgainInASectionKeepTheAlignmentsOfTheirParagraphs) {
  const auto alignments = [](LS_OBJID storage) {
    std::vector<std::string> found;
    for (const LS_OBJID page : from_store::Pages(storage)) {
      for (const from_store::Paragraph& para : from_store::ReadParagraphs(page))
        found.push_back(StrFormat("%s: %s", L_GetAlignmentName(para.format.alignment), para.text.substr(0, 10)));
    }
    return found;
  };
  // Each page formatted from its recognised page or, without one, again in place.
  const auto formatInASection = [](TestDocument& pages, bool recognised) {
    ASSERT_EQ(StartIncrementalSection(0, pages.Storage(), nullptr, nullptr), RECERR::Ok);
    for (int i = 0; i < 2; ++i) {
      CPage scan = LineInThePagesMiddlePage();
      const LS_OBJID page = recognised ? pages.AddEmptyPage() : from_store::Pages(pages.Storage()).at(i);
      ASSERT_EQ(
          recognised ? pages.Formatter().FormatRecognizedPage(&scan, page) : pages.Formatter().FormatPageInPlace(page),
          RECERR::Ok);
      ASSERT_EQ(UpdatePage(0, pages.Storage(), page, nullptr, nullptr, nullptr, 0), RECERR::Ok);
    }
    ASSERT_EQ(EndIncrementalSection(pages.Storage(), nullptr, nullptr), RECERR::Ok);
  };
  TestDocument inASection;
  formatInASection(inASection, true);
  ASSERT_THAT(alignments(inASection.Storage()), testing::Contains("L_ALIGN_CENTERED: Zum Troste"));

  for (int i = 0; i < 2; ++i) document.Add(LineInThePagesMiddlePage());
  const std::vector<std::string> onePass = Styles();
  const std::vector<std::string> aligned = alignments(document.Storage());
  ASSERT_THAT(aligned, testing::Contains("L_ALIGN_LEFT: Zum Troste"));
  formatInASection(document, false);
  EXPECT_EQ(alignments(document.Storage()), aligned);
  EXPECT_EQ(Styles(), onePass);
}

TEST_F(Headings, TwoLinesOfOneLevelStayOneParagraph) {
  AddPage("Chapter 1");
  AppendParagraph(AddPage({}), {{u"Chapter 2", 14, L_FS_BOLD}, {u"Chapter 3", 14, L_FS_BOLD}});
  EXPECT_THAT(Outline(), ElementsAre("Heading 1: Chapter 1", "Heading 1: Chapter 2 Chapter 3"));
}

TEST_F(Headings, TheTextAloneRejectsSomeParagraphs) {
  const struct {
    std::vector<Line> lines;
    int32_t level;
    HDRejection reason;
    L_OBJTYPE container = L_OT_LGROUP;
  } cases[] = {
      {{{u"Fig. 1. A."}, {u"goes on"}}, kHeadingCandidate, HDRejection::None},
      {{{u"See above. It is"}, {u"shown here."}}, kRejectedHeading, HDRejection::RunningText},
      {{{u"Dear reader,"}}, kRejectedHeading, HDRejection::OpenEnd},
      {{{u"One"}, {u"two"}, {u"three"}}, kRejectedHeading, HDRejection::TooManyLines},
      {{{u"CHAPTER four"}, {u"two"}, {u"three"}}, kChapterCandidate, HDRejection::TooManyLines},
      {{{u"* * *"}}, kRejectedAsTrash, HDRejection::NoLetterOrDigit},
      {{{u"Results"}}, kRejectedHeading, HDRejection::RunningText, L_OT_LCELL},
      {{{u"3.1 Results"}}, kHeadingCandidate, HDRejection::None, L_OT_LCELL},
      {{{u"see next page"}}, kRejectedHeading, HDRejection::LoneLowerCase},
  };
  DFStyleParams::Load();
  const FormattedPage page = AddPage({});
  for (const auto& [lines, level, reason, container] : cases) {
    SCOPED_TRACE(Utf8Str(lines.front().text));
    CHDPageInfo infos;
    HDBulletCounter bullets;
    infos.AddObjectInfos({{L_OT_LPARA, AppendParagraph(page, lines), container}}, bullets);
    infos.FilterTOC();
    ASSERT_EQ(infos.m_objects.size(), 1U);
    EXPECT_EQ(infos.m_objects[0]->m_headingLevel, level);
    EXPECT_EQ(infos.m_objects[0]->m_reason, reason);
  }
}

// A run may have no font of its own, as the letters of a page that has none; it reads as a font without a name. A
// font that the store no longer holds ends the evaluation.
TEST_F(Headings, ARunWithoutAFontReadsAsANamelessFont) {
  const FormattedPage page = AddPage({});
  CHDPageInfo infos;
  HDBulletCounter bullets;
  infos.AddObjectInfos({{L_OT_LPARA, AppendParagraph(page, {{u"1 Results", 14, L_FS_BOLD}}, false), L_OT_LGROUP}},
                       bullets);
  ASSERT_EQ(infos.Paragraphs().size(), 1U);
  EXPECT_EQ(infos.Paragraphs()[0]->m_headingLevel, kHeadingCandidate);
  EXPECT_EQ(infos.Paragraphs()[0]->m_numberLevel, 1);

  const LS_OBJID gone = L_LPGAddLFont(page.LogicalPage());
  L_LFCloseLFont(gone);
  L_LFDeleteLFont(gone);
  const LS_OBJID para = AppendParagraph(page, {{u"2 Scope"}}, false);
  _LS_COUNTRANGE letters;
  L_LPGetTextRegion(para, &letters);
  L_LPGSetLFontId(page.LogicalPage(), letters, gone);
  EXPECT_ANY_THROW(infos.AddObjectInfos({{L_OT_LPARA, para, L_OT_LGROUP}}, bullets));
  log.errors.clear();
}

// A blank form: recognition gives a ruled table whose cells hold no letters, so the page has no font, and the empty
// paragraph of each cell a run with none of its own. The pass still finds the headings of the other pages.
TEST_F(Headings, APageOfEmptyCellsLeavesTheOtherPagesTheirHeadings) {
  AddPage("1 Intro", "Annual Report");
  PageBuilder form;
  form.Table({1440, 1440, 10800, 4000}, {{"", ""}, {"", ""}});
  document.Add(form);
  AddPage("2 Scope");
  EXPECT_THAT(Outline(), ElementsAre("Title: Annual Report", "Heading 1: 1 Intro", "Heading 1: 2 Scope"));
}

TEST_F(Headings, AutomaticNumbersAreCountedFromEachRestart) {
  const FormattedPage page = AddPage({});
  HDObjRefList list;
  for (const int32_t restart : {0, 0, 5, 0}) {
    _LS_PARAGRAPHFORMAT format;
    format.set = L_PF_BULLETS;
    format.bullets.type = L_BULT_CAPROMAN;
    format.bullets.restart = restart;
    list.push_back({L_OT_LPARA, AppendParagraph(page, {{u"Scope"}}), L_OT_LGROUP});
    L_LPSetParFormat(list.back().m_objId, format);
  }
  // Each pass counts afresh, however often the detector has run before.
  CHeadingDetector detector;
  for (const int pass : {1, 2}) {
    detector.Clear(true);
    CHDPageInfo& infos = detector.GetPageInfo(page.Id().pageId, 1);
    detector.AddObjectInfos(infos, list);
    std::vector<int32_t> numbers;
    for (const CHDParaInfo* para : infos.Paragraphs()) numbers.push_back(para->m_number.m_values.at(0));
    EXPECT_THAT(numbers, ElementsAre(0, 1, 5, 6)) << "pass " << pass;
  }
}

// The pass ends on a failed walk: the walks that it interrupts leave their article and groups open.
TEST(HeadingCandidates, AFailedWalkLeavesWhatItOpenedOpen) {
  TestDocument document;
  const LS_OBJID logical = L_PGAddLogicalPage(document.AddEmptyPage());
  const LS_OBJID article = L_LPGAddLArticle(logical);
  const LS_OBJID outer = L_LARTAddLGroup(article);
  const LS_OBJID inner = L_LGAddLGroup(outer);
  const LS_OBJID lost = L_LGAddLGroup(inner);
  for (const LS_OBJID group : {outer, inner, lost}) L_LGCloseLGroup(group);
  L_LARTCloseLArticle(article);

  // The innermost group goes just before its walk opens it.
  const L_LOGSINK capture = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    if (record.text == "HDGetParPicTablesFromGroup : Start" && L_IsValidObj(lost) && L_GetOpenCount(inner) == 1) {
      L_LGDeleteLGroup(lost);
    }
  });
  HDObjRefList list;
  EXPECT_THROW(HDGetParPicTablesFromArticle(article, list), RECERR);
  L_SetLogSink(capture);
  EXPECT_FALSE(L_IsValidObj(lost));
  for (const LS_OBJID id : {article, outer, inner}) EXPECT_EQ(L_GetOpenCount(id), 1);
}

}  // namespace
