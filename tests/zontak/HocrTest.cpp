/*
 * Checks the reading of hOCR into pages, both from a text in memory and page by page from a file.
 * Small helpers build the markup for a line, an area, a page or a document, and Load parses one
 * document and also checks the page against the general page rules. The first tests look at zones,
 * letters, tables, encodings and faults of texts that are parsed whole. The later ones write a
 * text to a temporary file, read it both ways and expect the same pages or the same fault, so the
 * whole reading serves as the measure for the reading in pieces.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "PageRules.h"
#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"
#include "zontak/Languages.h"

namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// The body starts on line 2.
std::string Document(const std::string& body) {
  // The quoted image name holds a semicolon, so the documents built here also show that properties
  // are not split inside quotes.
  return "<html lang='fr'><body><div class='ocr_page' title='image \"/etc/a;b\"; bbox 0 0 2000 3000'>\n" + body +
         "</div></body></html>";
}

CPage Load(const std::string& body) {
  // at(0) throws if no page was read, so a test cannot go on with an empty result.
  CPage page = ParseHocr(Document(body), "page.hocr").at(0);
  EXPECT_THAT(BrokenRules(page), IsEmpty());
  return page;
}

// A line of one word, 200 by 40 pixels.
std::string Line(int x, int y, const std::string& text, const std::string& properties = "") {
  const std::string box = StrFormat("bbox %d %d %d %d", x, y, x + 200, y + 40);
  // Without extra properties the title ends in "; ", so an empty last property has to be accepted.
  return StrFormat("<span class='ocr_line' title='%s'><span class='ocrx_word' title='%s; %s'>%s</span></span>", box,
                   box, properties, text);
}

std::string Area(const std::string& lines) { return "<div class='ocr_carea'>" + lines + "</div>"; }

TEST(Hocr, TextZonesDrawBackFromSlightOverlapsOnly) {
  const auto area = [](const char* box, const std::string& lines) {
    return StrFormat("<div class='ocr_carea' title='bbox %s'>%s</div>", box, lines);
  };
  const std::string text = area("100 100 900 500", Line(100, 100, "top") + Line(100, 400, "bottom"));
  // An overlap of 20 pixels is shared: 480 to 500 meets at 490. A picture keeps its edge and the
  // text gives way. An overlap of 55 is left alone, and so is one where drawing back would cut
  // into the line from 100 to 140.
  const struct {
    const char* what;
    std::string other;
    tagRECT textAfter;
    tagRECT otherAfter;
  } cases[] = {
      {"below", area("100 480 900 700", Line(100, 600, "b")), {100, 100, 900, 490}, {100, 490, 900, 700}},
      {"beside", area("880 200 1300 300", Line(1000, 200, "b")), {100, 100, 890, 500}, {890, 200, 1300, 300}},
      {"picture", "<div class='ocr_photo' title='bbox 0 480 900 900'></div>", {100, 100, 900, 480}, {0, 480, 900, 900}},
      {"deep", area("100 445 900 700", Line(100, 600, "b")), {100, 100, 900, 500}, {100, 445, 900, 700}},
      {"over a line", "<div class='ocr_photo' title='bbox 0 0 900 140'></div>", {100, 100, 900, 500}, {0, 0, 900, 140}},
  };
  for (const auto& [what, other, textAfter, otherAfter] : cases) {
    const CPage page = Load(text + other);
    EXPECT_THAT(page.OCRZone(0)->rects, ElementsAre(textAfter)) << what;
    EXPECT_EQ(page.OCRZone(1)->rect, otherAfter) << what;
  }
}

TEST(Hocr, ReadsZonesLinesAndWordsWithTheirProperties) {
  const CPage page = Load(R"(
    <div class='ocr_carea' title='bbox 90 90 910 260'><p class='ocr_par' lang='deu'>
      <span class='ocr_header' title='bbox 100 100 900 150; baseline 0.01 -14'>
        <span class='ocrx_word' title='bbox 100 100 300 150; x_font Arial; x_fsize 12; x_wconf 0'><b>Groß</b></span>
        <em><span class='ocrx_word' title='bbox 700 100 900 150; x_fsize 12'>A&amp;B&nbsp;H<sub>2</sub></span></em>
        <span class='ocrx_word' title='bbox 0 0 0 0'> </span>
      </span></p>
      <p class='ocr_par' lang='de'><span class='ocr_line' title='bbox 100 200 950 250'>no   word	boxes</span></p>
    </div>
    <div class='ocr_carea' title='bbox 5 5 50 50'></div>
    <div class='ocr_photo' title='bbox 100 400 900 800'></div>
    <div class='ocr_separator' title='bbox 1000 100 1004 800'></div>)");

  // The word that holds only a space adds nothing, in spite of its empty box, and the area without
  // lines gives no zone: the next zone is the picture.
  EXPECT_THAT(ZoneTexts(page), ElementsAre("Groß A&B H2/no word boxes/", ""));
  // The second line reaches to 950, beyond the area's own 910, and the zone grows to hold it.
  EXPECT_EQ(page.OCRZone(0)->rect, (tagRECT{90, 90, 950, 260}));
  // The codes "deu" and "de" name the same language, so one entry is expected.
  EXPECT_THAT(page.GetLanguagesFromOCRZones(), ElementsAre(1));
  EXPECT_EQ(page.OCRZone(1)->type, ZONETYPE::Picture);
  // A separator from 1000 to 1004 becomes a rule through its middle, 1002, with its width of 4.
  EXPECT_EQ(page.Line(0)->start, (tagPOINT{1002, 100}));
  EXPECT_EQ(page.Line(0)->width, 4);

  const LETTER &first = LetterAt(page, u"G"), &second = LetterAt(page, u"A");
  EXPECT_EQ(page.Letters().FontName(first), "Arial");
  // A confidence of 0 gives a suspect level of 63, and a word without one counts as certain.
  EXPECT_EQ(first.suspectLevel, 63);
  EXPECT_EQ(second.suspectLevel, 0);
  // The baseline has a slope and an offset from the lower left corner of the line, and is taken at
  // the middle of a word. For the first, 150 - 14 + 0.01 * 100 = 137; for the second, whose middle
  // is 700 from the left, 143.
  EXPECT_EQ(first.baseLine, 137);
  EXPECT_EQ(second.baseLine, 143);
  EXPECT_TRUE(first.fontFlags & LETTER::kBold);
  EXPECT_TRUE(second.fontFlags & LETTER::kItalic);
  EXPECT_TRUE(LetterAt(page, u"2").fontFlags & LETTER::kSubscript);
  // The document gives no scan_res, so the resolution is the assumed one.
  EXPECT_EQ(page.GetImage(IMAGEINDEX::Current)->dpiX, 300);
  // The image path that the document names is not taken over into the page.
  EXPECT_EQ(page.GetPathName(), "");
}

TEST(Hocr, ReadsSeveralPages) {
  const std::vector<CPage> pages = ParseHocr(R"(<body><div class='ocr_page' title='bbox 0 0 10 20; scan_res 200 100'/>
                                                      <div class='ocr_page' title='bbox 0 0 30 40'/></body>)",
                                             "");
  ASSERT_EQ(pages.size(), 2u);
  // The resolution is given across first, then down, so the second number is expected here.
  EXPECT_EQ(pages[0].GetImage(IMAGEINDEX::BlackWhite)->dpiY, 100);
  EXPECT_EQ(pages[1].GetImage(IMAGEINDEX::Current)->height, 40);
  // Page numbers count from 0.
  EXPECT_EQ(pages[1].GetPage(), 1);
}

TEST(Hocr, SizesAreSteadiedOrEstimatedAndAGivenOneGetsAnInstalledFont) {
  const CPage page =
      Load(Area(Line(100, 100, "ordinary", "x_fsize 11; x_font Unheard_Of") + Line(100, 150, "jitter", "x_fsize 12") +
                Line(100, 200, "large", "x_fsize 16") + Line(100, 250, "<b>bold</b>", "x_fsize 12")) +
           Area(Line(100, 900, "Typography")));

  // A lone 12 beside 11 is taken as jitter and becomes 11. The 16 is too far off for that, and the
  // bold word keeps its 12 because it differs in style.
  EXPECT_EQ(LetterAt(page, u"jitter").pointSize, 11);
  EXPECT_EQ(LetterAt(page, u"large").pointSize, 16);
  EXPECT_EQ(LetterAt(page, u"bold").pointSize, 12);
  // The named font does not exist, so one of the usual ones has to take its place.
  EXPECT_THAT(page.Letters().FontName(LetterAt(page, u"ordinary")),
              testing::AnyOf("Arial", "Times New Roman", "Courier New"));
  const LETTER& unsized = LetterAt(page, u"Typography");
  // Without a size it is estimated from the height: 40 pixels taken as 0.9 of the size make 44.4
  // pixels, or about 10.7 points at 300 dpi.
  EXPECT_NEAR(unsized.pointSize, 40 / 0.9 * 72 / 300, 0.5);
  EXPECT_NEAR(unsized.baseLine, 930, 2);
  // An estimated size leaves the font name empty; only a given size brings a font with it.
  EXPECT_EQ(page.Letters().FontName(unsized), "");
}

TEST(Hocr, LetterBoxesAreUsedOnlyWhenPlausible) {
  const auto firstLetter = [](const char* box) {
    // The page is a temporary that lives to the end of this return statement, and the lambda
    // returns the box by value, so nothing refers to the page afterwards.
    return LetterAt(Load(StrFormat(R"(<span class='ocrx_word' title='bbox 100 100 170 134; x_fsize 12'>
        <span class='ocrx_cinfo' title='x_bboxes %s'>H</span>
        <span class='ocrx_cinfo' title='x_bboxes 137 100 170 134'>H</span></span>)",
                                   box)),
                    u"HH")
        .Box();
  };
  EXPECT_EQ(firstLetter("100 101 129 134"), (tagRECT{100, 101, 129, 134}));
  // A first box as wide as the whole word would cover the second letter, so it is dropped and the
  // letter gets an estimated box that ends near the middle of the word.
  EXPECT_NEAR(firstLetter("100 100 170 134").right, 133, 3);
}

TEST(Hocr, LinesOutsideAreasAreGroupedByPlaceAndTurnedLinesGetTheirOwnZone) {
  const CPage page = Load(Line(100, 100, "one") + Line(100, 150, "two") + Line(900, 100, "three") +
                          Area(Line(100, 500, "flat") +
                               "<span class='ocr_line' title='bbox 500 500 540 700; textangle 90'>upwards</span>") +
                          "<div class='ocr_carea' dir='rtl'>" + Line(100, 900, "שלום") + "</div>");

  // The first two lines share a column and become one zone, the line at 900 another. The turned
  // line leaves its area for a zone of its own.
  EXPECT_THAT(ZoneTexts(page), ElementsAre("one/two/", "three/", "flat/", "upwards/", "שלום/"));
  EXPECT_EQ(page.OCRZone(3)->type, ZONETYPE::LeftText);
  // Text that is read upwards has its first letter lowest on the page, where y is largest.
  EXPECT_GT(LetterAt(page, u"u").y, LetterAt(page, u"s").y);
  // The document as a whole is marked French, yet the zone with Hebrew letters has to come out as
  // Hebrew.
  EXPECT_EQ(page.OCRZone(4)->language, kernel_language::kHebrew);
  EXPECT_GT(LetterAt(page, u"ש").x, LetterAt(page, u"ם").x);
}

TEST(Hocr, TableCellsSnapToOneGrid) {
  const CPage page =
      Load(StrFormat(R"(<table class='ocr_table' title='bbox 100 100 1000 400'><tbody>
      <tr><td rowspan='2' title='bbox 100 100 396 300'>%s</td><td colspan='2' title='bbox 404 100 1000 198'>%s</td></tr>
      <tr><td title='bbox 406 202 700 300'></td><td title='bbox 700 203 1000 300'>%s</td></tr>
      <tr><td title='bbox 100 300 395 400'>bare</td></tr></tbody></table>)",
                     Line(120, 120, "tall") + Line(120, 170, "cell"), Line(420, 120, "wide"), Line(720, 220, "one")));

  EXPECT_THAT(ZoneTexts(page), ElementsAre("tall/cell|wide|one|bare|"));
  const CTable& table = *page.OCRZone(0)->table;
  // Splitters are measured from the table's corner at 100, 100. The edges 395, 396, 404 and 406
  // all belong to one splitter at 400, which gives 300, and the edges at 700 give 600.
  EXPECT_THAT(table.GetVSplitters(), ElementsAre(300, 600));
  EXPECT_THAT(table.GetHSplitters(), ElementsAre(100, 200));
  // A grid of 3 by 3 has nine cells; the rowspan and the colspan take away one each. The two cells
  // that the last row does not write out are counted.
  EXPECT_EQ(table.GetCellNumber(), 7);
  EXPECT_EQ(table.GetCellInfo(LetterAt(page, u"one").cell)->rect, (tagRECT{600, 100, 900, 200}));
}

// The text in UTF-16 or UTF-32, each code unit in the given byte order, from UTF-8.
std::string Encoded(const std::string& text, size_t unitSize, bool littleEndian) {
  std::string bytes;
  const std::u16string units = Utf8toUtf16(text);
  for (size_t at = 0; at < units.size(); ++at) {
    char32_t unit = units[at];
    // UTF-32 has one unit for a letter that UTF-16 splits in two, so the halves are joined and the
    // second is skipped. For D83D and DE00 that is 0x10000 + 0xF400 + 0x200 = 0x1F600. With
    // two-byte units the halves are written one after the other.
    if (unitSize == 4 && unit >= 0xd800 && unit < 0xdc00)
      unit = 0x10000 + ((unit - 0xd800) << 10) + (units[++at] - 0xdc00);
    for (size_t index = 0; index < unitSize; ++index) {
      // The low byte comes first in little-endian order; in big-endian order a unit of two bytes
      // is shifted by 8, then by 0.
      const size_t shift = 8 * (littleEndian ? index : unitSize - 1 - index);
      bytes += static_cast<char>((unit >> shift) & 0xff);
    }
  }
  return bytes;
}

// The file says which encoding it is in: UTF-16 and UTF-32 by their byte order mark or the form of their first
// letters, ISO-8859-1 by its XML declaration. Its letters are read as they are, also beyond the plane of 16 bits.
TEST(Hocr, ReadsTheLettersOfTheEncodingThatTheFileShows) {
  const std::string utf8 = Document(Line(100, 100, "Größe") + Line(100, 200, "ändert 😀"));
  // The literal is split before "e" because a hex escape takes in every hex digit that follows,
  // and "e" is one. ISO-8859-1 has no emoji, so it is written as a character reference.
  const std::string latin1 =
      "<?xml version='1.0' encoding='ISO-8859-1'?>\n" + Document(Line(100, 100,
                                                                      "Gr\xf6\xdf"
                                                                      "e") +
                                                                 Line(100, 200, "\xe4ndert &#128512;"));
  // The entry in lower case cuts the first declaration off at its line break and puts another in
  // front. The entries without a mark begin with "<?xml", whose first letters show the unit size
  // and the byte order.
  const std::pair<const char*, std::string> kFiles[] = {
      {"UTF-8", utf8},
      {"UTF-8 with its mark", "\xef\xbb\xbf" + utf8},
      {"ISO-8859-1", latin1},
      {"ISO-8859-1 named in lower case",
       "<?xml version=\"1.0\" encoding = \"latin1\" ?>" + latin1.substr(latin1.find('\n'))},
      {"UTF-16LE", Encoded("\ufeff" + utf8, 2, true)},
      {"UTF-16BE", Encoded("\ufeff" + utf8, 2, false)},
      {"UTF-16LE without its mark", Encoded("<?xml version='1.0' encoding='UTF-16'?>" + utf8, 2, true)},
      {"UTF-32LE", Encoded("\ufeff" + utf8, 4, true)},
      {"UTF-32BE without its mark", Encoded("<?xml version='1.0'?>" + utf8, 4, false)},
  };
  for (const auto& [name, file] : kFiles) {
    SCOPED_TRACE(name);
    const std::vector<CPage> pages = ParseHocr(file, "page.hocr");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(ZoneTexts(pages[0]), ElementsAre("Größe/ändert 😀/"));
  }
}

// An encoding that is not read is named, and a letter that is not in the file's encoding is placed: read as U+FFFD,
// it would be lost with no fault.
TEST(Hocr, RefusesAnEncodingThatIsNotReadAndLettersOutsideTheFilesEncoding) {
  // In ISO-8859-1 these bytes are letters, but in UTF-8 they form none, so the same body serves as
  // a fault under a UTF-8 or missing declaration.
  const std::string body = Line(100, 100,
                                "Gr\xf6\xdf"
                                "e");
  // In UTF-16, a low surrogate with no high one before it; in UTF-32, a number past the last code point.
  std::string loneSurrogate = Encoded("\ufeff" + Document(Line(100, 100, "x#")), 2, true);
  // The lengths are passed because the strings hold zero bytes, at which a plain literal would
  // end. Little-endian, the new unit is DC00.
  loneSurrogate.replace(loneSurrogate.find(std::string("#\0", 2)), 2, std::string("\x00\xdc", 2));
  std::string pastTheLast = Encoded("\ufeff" + Document(Line(100, 100, "x#")), 4, false);
  // Big-endian, these four bytes are 0x110000, one more than the last code point 0x10FFFF.
  pastTheLast.replace(pastTheLast.find(std::string("\0\0\0#", 4)), 4, std::string("\x00\x11\x00\x00", 4));
  const std::pair<std::string, const char*> kCases[] = {
      {"<?xml version='1.0' encoding='windows-1252'?>" + Document(body),
       "bad.hocr: the encoding \"windows-1252\" that the XML declaration names is not read"},
      {"<?xml version='1.0' encoding='Shift_JIS'?>" + Document(body), "\"Shift_JIS\""},
      {Document(body), "^bad\\.hocr:2:[0-9]+: a letter that is not in the file's encoding, UTF-8 unless it names"},
      {"<?xml version='1.0' encoding='UTF-8'?>" + Document(body), "a letter that is not in the file's encoding"},
      // The fault names the encoding that the file shows, not the UTF-8 that it is read as.
      {loneSurrogate, "^bad\\.hocr:2:[0-9]+: a letter that is not in the file's encoding, UTF-16LE$"},
      {pastTheLast, "^bad\\.hocr:2:[0-9]+: a letter that is not in the file's encoding, UTF-32BE$"},
  };
  for (const auto& [file, complaint] : kCases) {
    EXPECT_THAT([&] { ParseHocr(file, "bad.hocr"); }, ThrowsMessage<HocrError>(ContainsRegex(complaint))) << complaint;
  }
}

TEST(Hocr, FaultsAreReportedWithFileAndPlace) {
  const auto word = [](const char* title) {
    return Document(StrFormat("<span class='ocrx_word' title='%s'>a</span>", title));
  };
  const auto table = [](const char* cells) {
    return Document(StrFormat("<table class='ocr_table'><tr>%s</tr></table>", cells));
  };
  std::string nested;
  // Deep enough to pass the reader's limit on nesting, which has to end in a fault of its own and
  // not in an exhausted stack.
  for (int i = 0; i < 500; ++i) nested = "<div>" + nested + "</div>";
  // A fault at some element is placed by line and column, while a missing ocr_page concerns the
  // whole file and has no place. The huge colspan must be refused before a grid of that width is
  // built, and the cells starting at 500, 0 and 10 run back and forth, so no columns fit them.
  const std::pair<std::string, const char*> kCases[] = {
      {Document("<p></div>"), "bad.hocr:2:6: not well-formed"},
      {"<html/>", "bad.hocr: there is no ocr_page"},
      {word(""), "bad.hocr:2:2: bbox is missing"},
      {word("bbox 1 2 3"), "bbox needs four numbers"},
      {word("bbox 9 2 3 4"), "bbox is inside out"},
      {word("bbox 0 0 0 0"), "outside the page"},
      {word("bbox 1 2 3 1e30"), "\"1e30\" is not a number"},
      {word("bbox 1 2 3 4; x_fsize nan"), "x_fsize"},
      {Document("loose"), "text outside any word"},
      {Document(nested), "nested too deeply"},
      {"<div class='ocr_page' title='bbox 0 0 70000 10'/>", "from 1 to 65535 pixels"},
      {"<div class='ocr_page' title='bbox 0 0 10 10; scan_res 0 0'/>", "scan_res"},
      {table("<td colspan='99999999'/>"), "colspan"},
      {table("<td title='bbox 500 0 900 9'/><td title='bbox 0 0 9 9'/><td title='bbox 10 0 20 9'/>"), "form no grid"},
  };
  for (const auto& fault : kCases) {
    EXPECT_THAT([&] { ParseHocr(fault.first, "bad.hocr"); }, ThrowsMessage<HocrError>(HasSubstr(fault.second)));
  }
  EXPECT_THAT([] { LoadHocrFile("/no/such.hocr"); },
              ThrowsMessage<HocrError>(HasSubstr("/no/such.hocr: cannot be opened")));
}

// All that the reading gives of a page.
std::string Described(const CPage& page) {
  // Everything goes into one string, so that two readings compare with == and a failed check
  // prints what differs.
  const CImage& image = *page.GetImage(IMAGEINDEX::Current);
  std::ostringstream text;
  text << page.GetPage() << ' ' << image.width << 'x' << image.height << ' ' << image.dpiX << ' ' << image.dpiY;
  for (const std::string& zone : ZoneTexts(page)) text << '\n' << zone;
  for (const CZone& zone : page.OCRZones())
    text << '\n' << testing::PrintToString(zone.rect) << ' ' << static_cast<int>(zone.type);
  for (const CRuleLine& line : page.Lines()) text << '\n' << testing::PrintToString(line.start) << ' ' << line.width;
  page.Letters().Write(text);
  return text.str();
}

// The pages that were read, then the fault that ended the reading.
struct Read {
  std::vector<std::string> pages;
  std::string fault;
};

Read ReadWhole(const std::string& text, const std::string& name) {
  Read read;
  try {
    // ParseHocr returns only when the whole text has been read, so on a fault pages stays empty,
    // even if the fault lies on a late page.
    for (const CPage& page : ParseHocr(text, name)) read.pages.push_back(Described(page));
  } catch (const HocrError& fault) {
    read.fault = fault.what();
  }
  return read;
}

Read ReadPageByPage(const std::string& path) {
  Read read;
  // Opened outside the try block, so a file that is refused on opening throws to the caller
  // instead of being noted as a fault of a page.
  HocrFile file(path);
  try {
    while (const std::optional<CPage> page = file.NextPage()) read.pages.push_back(Described(*page));
  } catch (const HocrError& fault) {
    read.fault = fault.what();
  }
  // Once the reading has ended, by the last page or by a fault, asking again has to give nothing
  // and must not throw.
  EXPECT_FALSE(file.NextPage()) << "after the last page or a fault";
  return read;
}

class HocrFileTest : public testing::Test {
 protected:
  // Checks that the file gives the pages, or the fault, that the text read whole gives, and returns what it gave.
  Read ExpectReadAsWhole(const std::string& text) {
    const std::string path = directory.Path("file.hocr");
    directory.Write("file.hocr", text);
    // The whole reading gets the path as its name, since faults begin with the name and would
    // differ otherwise.
    const Read whole = ReadWhole(text, path), byPage = ReadPageByPage(path);
    EXPECT_EQ(byPage.fault, whole.fault) << text;
    // Pages are compared only without a fault: the reading by page keeps those before the fault,
    // the whole reading has none.
    if (whole.fault.empty()) EXPECT_EQ(byPage.pages, whole.pages) << text;
    return byPage;
  }

  TempDirectory directory;
};

std::string Page(const std::string& body, const std::string& size = "2000 3000") {
  return StrFormat("<div class='ocr_page' title='bbox 0 0 %s'>\n%s</div>\n", size, body);
}

TEST_F(HocrFileTest, GivesThePagesAndTheFaultsOfTheWholeFile) {
  const std::string one = Page(Line(100, 100, "one")), two = Page(Line(100, 200, "two&nbsp;2"), "1000 1500");
  const std::string page = "<div class='ocr_page' title='bbox 0 0 100 100'/>";
  // Many entries mislead a reader that looks for the bounds of a page by its text alone: ">"
  // inside attributes, an ocr_page in a comment, "</div>" in a CDATA section, a class name written
  // with a character reference, or an end tag spread over lines.
  const std::string kFiles[] = {
      // Dialects of the markup around the pages
      Document(Line(100, 100, "one")),
      "<?xml version='1.0'?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0//EN\" \"x.dtd\">\n"
      "<html xmlns='http://www.w3.org/1999/xhtml' xml:lang='en'><head><meta name='ocr-system' content='a>b'/>"
      "<title>t</title></head><body>" +
          one + "<!-- <div class='ocr_page'> -->" + two + "</body></html>\n",
      "<body><div class='ocr&#95;page' title='bbox 0 0 9 9'/>" + page + page + "</body>",
      "<body><div lang='de' dir='rtl' title='x_font Arial'><p>" + one + "</p></div> loose <div><i>" + two +
          "</i></div><p title='x_fsize 3'/></body>",
      "<body><div class='ocr_page ocr_other' title='bbox 0 0 500 500'>" + page + Line(10, 10, "in") + "</div></body>",
      "<body>" + Page("<span class='ocrx_word' title='bbox 1 1 90 90; x_font \"a>b/>\"'><![CDATA[a</div>b]]></span>") +
          one + "</body>",
      one + two,
      page,
      // Faults on a later page or outside the pages
      "<body>" + one + Page("<p></div>") + two + "</body>",
      "<body>" + one + Page(Line(100, 100, "one", "x_fsize nan")) + "</body>",
      "<!DOCTYPE html [ ]><body>" + one + Page(Line(100, 100, "one", "x_fsize nan")) + "</body>",
      "<body>" + one + two + "</body><p title='x_wconf 900'/>",
      "<body>" + page + page + "<p title='x_wconf 900'/></body>",
      "<body>" + page.substr(0, page.size() - 2) + ">\n</div\n>" + two + "\n <p></div></body>",
      "<body>" + one + two + "</body></html>",
      "<html><head title='textangle 999'/><body>" + one + two + "</body></html>",
      "<body>" + one + Page("loose") + "</body>",
      "<body>" + one + two + "</body",
      "<body>" + one + "<!DOCTYPE html>" + two + "</body>",
      "<body>" + one + "< p>" + two + "</body>",
      "<body>" + one + "<",
      "<body>" + one + std::string("\0", 1) + two + "</body>",
      "<body></body>",
  };
  for (const std::string& file : kFiles) ExpectReadAsWhole(file);
}

TEST_F(HocrFileTest, AFileCutOffGivesThePagesBeforeThenTheFault) {
  std::string file = "<html><body>";
  for (int number = 1; number <= 3; ++number) file += Page(Line(100, 100 * number, StrFormat("page%d", number)));
  file += "</body></html>";
  // The first two cuts fall in the start tag and in the body of the third page, and the one 30
  // from the end just before that page closes, so two pages are complete. Dropping only the last
  // character leaves "</html", after all three.
  const size_t third = file.rfind("ocr_page");
  const std::pair<size_t, size_t> kEndsAndPagesBefore[] = {
      {third - 5, 2}, {third + 100, 2}, {file.size() - 30, 2}, {file.size() - 1, 3}};
  for (const auto& [end, pagesBefore] : kEndsAndPagesBefore) {
    const Read read = ExpectReadAsWhole(file.substr(0, end));
    EXPECT_THAT(read.fault, HasSubstr("not well-formed")) << end;
    EXPECT_EQ(read.pages.size(), pagesBefore) << end;
  }
}

// The file is read in pieces, and an entity may lie across the end of one.
TEST_F(HocrFileTest, EntitiesAreReadAcrossThePiecesOfALongFile) {
  std::string words;
  // The lines repeat over 50 rows, the lowest ending at 2590, so they stay inside the page height
  // of 3000 while the file grows to hundreds of kilobytes.
  for (int i = 0; i < 3000; ++i) words += Line(100, 100 + i % 50 * 50, "a&nbsp;b&shy;c");
  // The spaces in front move the text by one byte at a time, for as many steps as "&nbsp;" has
  // characters, so that the end of a piece falls at different points of an entity.
  for (int shift = 0; shift < 6; ++shift) {
    const Read read = ExpectReadAsWhole(std::string(shift, ' ') + "<body>" + Page(words) + Page(words) + "</body>");
    EXPECT_EQ(read.pages.size(), 2u);
  }
}

// In another encoding, a piece of a long file may end inside a letter, or between the halves of one in UTF-16.
TEST_F(HocrFileTest, AFileInAnotherEncodingIsReadInPiecesAsWhole) {
  std::string words, latin1Words;
  for (int i = 0; i < 1500; ++i) {
    words += Line(100, 100 + i % 50 * 50, "Größe😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
    latin1Words += Line(100, 100 + i % 50 * 50,
                        "Gr\xf6\xdf"
                        "e");
  }
  // A space in front moves the text by two bytes in UTF-16, half the length of an emoji there, so
  // a pair that lies whole in a piece under one shift can be split under the next.
  for (int shift = 0; shift < 3; ++shift) {
    const std::string text = std::string(shift, ' ') + "<body>" + Page(words) + Page(words) + "</body>";
    for (const std::string& file : {Encoded("\ufeff" + text, 2, true), Encoded("\ufeff" + text, 4, false)}) {
      EXPECT_EQ(ExpectReadAsWhole(file).pages.size(), 2u);
    }
  }
  const Read read =
      ExpectReadAsWhole("<?xml version='1.0' encoding='ISO-8859-1'?><body>" + Page(latin1Words) + "</body>");
  EXPECT_EQ(read.pages.size(), 1u);
  // A unit of the second page that stands for no letter, far into the file: the first page is given, and the fault
  // names the file's encoding.
  std::string broken = Encoded("\ufeff<body>" + Page(words) + Page(words + Line(100, 100, "x#")) + "</body>", 2, true);
  // Searched from the end, where the only "#" stands in the last line of the second page; the
  // first page stays intact.
  broken.replace(broken.rfind(std::string("#\0", 2)), 2, std::string("\x00\xdc", 2));
  const Read cut = ExpectReadAsWhole(broken);
  // The first page had been handed out before the damaged unit was reached, so it is kept beside
  // the fault.
  EXPECT_EQ(cut.pages.size(), 1u);
  EXPECT_THAT(cut.fault, HasSubstr(": a letter that is not in the file's encoding, UTF-16LE"));
  // Refused as it is opened.
  directory.Write("other.hocr", "<?xml version='1.0' encoding='windows-1252'?>" + Page(latin1Words));
  // The constructor itself has to throw: NextPage is not called here.
  EXPECT_THAT([&] { HocrFile file(directory.Path("other.hocr")); },
              ThrowsMessage<HocrError>(HasSubstr("other.hocr: the encoding \"windows-1252\"")));
}

}  // namespace
