// What a host reads back from the store for a page's zones and cells: the letters each one's range names are the
// text of the logical object made of it.
#include <gmock/gmock.h>

#include <sstream>

#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "support/Format.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <class Value>
Value Read(RECERR (*get)(LS_OBJID, Value*), LS_OBJID id) {
  Value value{};
  get(id, &value);
  return value;
}

// The letters' codes without blanks and line ends, which paragraph linking and result building add between texts.
class PageLetters {
 public:
  explicit PageLetters(LS_OBJID physicalPage) {
    const _LS_LETTER* letters = nullptr;
    int32_t count = 0;
    L_PPGGetLetters(physicalPage, &letters, &count);
    if (letters) m_letters.assign(letters, letters + count);
  }

  // Those of the range that have a box and lie outside every rectangle of the shape.
  int32_t CountOutside(_LS_COUNTRANGE range, const _LS_SHAPE& shape) const {
    const std::span<const tagRECT> rects(shape.rects, shape.numberOfRects);
    int32_t outside = 0;
    for (int32_t position = std::max(range.low, 0); position < std::min<int32_t>(range.high, m_letters.size());
         ++position) {
      const _LS_LETTER& letter = m_letters[position];
      const tagRECT box{letter.l, letter.t, letter.r, letter.b};
      if (letter.charCode <= u' ' || box == tagRECT{}) continue;
      const auto holds = [&box](const tagRECT& rect) {
        return rect.left <= box.left && rect.top <= box.top && box.right <= rect.right && box.bottom <= rect.bottom;
      };
      if (std::ranges::none_of(rects, holds)) ++outside;
    }
    return outside;
  }

  std::string Text(_LS_COUNTRANGE range) const {
    if (range.low < 0 || range.high > static_cast<int32_t>(m_letters.size())) {
      return StrFormat("<beyond the page: %d..%d of %zu>", range.low, range.high, m_letters.size());
    }
    std::u16string text;
    for (int32_t position = range.low; position < range.high; ++position) {
      const char16_t code = m_letters[position].charCode;
      if (code > u' ') text += code;
    }
    return Utf8Str(text);
  }

 private:
  std::vector<_LS_LETTER> m_letters;
};

std::string TextOfParagraphs(const PageLetters& letters, LS_OBJID object) {
  std::string text;
  for (const LS_OBJID paragraph : from_store::Descendants(object, L_OT_LPARA)) {
    text += letters.Text(Read(L_LPGetTextRegion, paragraph));
  }
  return text;
}

std::string Describe(const char* what, _LS_COUNTRANGE range, const std::string& inStore, const std::string& own) {
  return StrFormat("%s %d..%d reads \"%s\" where its own text is \"%s\"", what, range.low, range.high, inStore.c_str(),
                   own.c_str());
}

void CompareCells(const PageLetters& letters, LS_OBJID physicalTable, LS_OBJID logicalTable,
                  std::vector<std::string>& wrong) {
  int32_t rows = 0;
  int32_t columns = 0;
  L_PTGetRowColNumber(physicalTable, &rows, &columns);
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      LS_OBJID physical;
      if (Failed(L_PTGetPCellInGrid(physicalTable, row, column, &physical)) || !physical) continue;
      LS_OBJID logical{};
      L_LTGetLCell(logicalTable, row, column, &logical);
      const _LS_COUNTRANGE range = Read(L_PCGetRange, physical);
      const std::string inStore = range.low < range.high ? letters.Text(range) : "";
      const std::string own = logical ? TextOfParagraphs(letters, logical) : "";
      if (inStore != own) wrong.push_back(Describe(StrFormat("cell %d,%d", row, column).c_str(), range, inStore, own));
    }
  }
}

// Each zone and cell whose stored range names other letters than its own text.
std::vector<std::string> WrongRanges(const FormattedPage& page) {
  const LS_OBJID physicalPage = Read(L_PGGetPhysicalPage, page.Id());
  const PageLetters letters(physicalPage);
  std::vector<std::string> wrong;
  L_PPGInitPZoneIterator(physicalPage);
  for (LS_OBJID zone; Succeeded(L_PPGNextPZoneId(physicalPage, &zone)) && zone;) {
    const _LE_ZONETYPE type = Read(L_PZGetType, zone);
    const LS_OBJID area = Read(L_PZGetLObjId, zone);
    const bool isText = type == L_ZONE_TEXT || type == L_ZONE_VERTICAL_TEXT || type == L_ZONE_NUMBERED_TEXT;
    const bool isTable = type == L_ZONE_TABLE || type == L_ZONE_NUMBERED_TABLE;
    if (!area || L_GetObjType(area) != L_OT_LAREA || !(isText || isTable)) continue;
    const _LS_COUNTRANGE range = Read(L_PZGetRange, zone);
    const std::string inStore = letters.Text(range);
    const std::string own = TextOfParagraphs(letters, area);
    if (inStore != own) wrong.push_back(Describe("zone", range, inStore, own));
    if (const int32_t outside = letters.CountOutside(range, Read(L_PZGetShape, zone))) {
      wrong.push_back(StrFormat("zone %d..%d: %d letters lie outside its shape", range.low, range.high, outside));
    }
    if (!isTable) continue;
    const from_store::Ids tables = from_store::Descendants(area, L_OT_LTABLE);
    if (const LS_OBJID physicalTable = Read(L_PZGetPTableId, zone); physicalTable && !tables.empty()) {
      CompareCells(letters, physicalTable, tables.front(), wrong);
    }
  }
  return wrong;
}

TEST(StoreRanges, NewsletterTableAndItsCellsNameTheirOwnLetters) {
  const FormattedPage result = Format(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));

  EXPECT_THAT(WrongRanges(result), IsEmpty());
}

// A picture and the text beside it become a table of two cells, one of them holding only the picture.
TEST(StoreRanges, PictureBesideItsCaptionOrNumber) {
  struct Case {
    const char* what;
    tagRECT picture;
    tagPOINT label;
    const char* text;
  };
  const Case kCases[] = {{"an equation and its number", {1094, 1997, 1982, 2227}, {2472, 1944}, "(7)"},
                         {"a caption and its picture", {3000, 1950, 9000, 2350}, {1100, 2050}, "Figure 2."}};
  for (const Case& test : kCases) {
    PageBuilder page;
    page.Zone({1070, 1150, 11170, 1700}).Paragraph("The horizontal distance travelled by the jet in a given time is:");
    page.Picture(test.picture);
    page.Label(test.label, test.text);
    page.Zone({1070, 2500, 11170, 3300}).Paragraph("The vertical component of the path has a constant acceleration.");

    const FormattedPage result = Format(page);

    ASSERT_EQ(result.Tables().size(), 1u) << test.what << "\n" << result;
    EXPECT_THAT(WrongRanges(result), IsEmpty()) << test.what;
  }
}

// The recogniser boxed a note inside a block of running text, and the line above the note reaches into its box.
TEST(StoreRanges, ALineOfTheOuterZoneStaysOutOfTheZoneInsideIt) {
  std::string hocr = "<html><div class='ocr_page' title='bbox 0 0 2550 3300'>";
  const auto addLine = [&hocr](int left, int top, const char* text) {
    hocr += "<span class='ocr_line'>";
    std::istringstream words(text);
    for (std::string word; words >> word;) {
      const int width = 22 * static_cast<int>(word.size());
      hocr += StrFormat("<span class='ocrx_word' title='bbox %d %d %d %d; x_fsize 12'>%s</span> ", left, top,
                        left + width, top + 40, word.c_str());
      left += width + 20;
    }
    hocr += "</span>";
  };
  hocr += "<div class='ocr_carea' title='bbox 300 300 2200 1200'>";
  addLine(300, 300, "The running text of the page goes on about the harbour and its boats");
  addLine(300, 375, "and the people who walk by the water in the quiet of the morning light");
  addLine(300, 450, "until the narrow houses by the old gate where the trade goes on all day");
  addLine(300, 525, "long after the boats have left for the sea and the wind has turned");
  addLine(300, 600, "and the line right above the note reaches into the box of the note.");
  addLine(300, 1000, "Below the note the running text goes on for two more lines of words");
  addLine(300, 1075, "about the town and its river until it ends with the end of the page.");
  hocr += "</div><div class='ocr_carea' title='bbox 600 620 1900 900'>";
  addLine(610, 630, "Inner note in a box of its own with a few");
  addLine(610, 680, "words more to fill its second line and");
  addLine(610, 730, "a third one which ends the note here.");
  hocr += "</div></div></html>";

  const FormattedPage result = Format(std::move(ParseHocr(hocr, "nested").front()));

  EXPECT_THAT(WrongRanges(result), IsEmpty()) << result;
  EXPECT_THAT(result.Paragraph("The running text").text, testing::EndsWith("reaches into the box of the note."));
  EXPECT_THAT(result.FirstWords(), ElementsAre("The", "Below", "Inner", "words", "a")) << result;
}

// The catchword at the foot of a book page: the recogniser drew it a zone of its own, as tight as its letters, inside
// the zone of the running text. Its line, measured a little wider than that zone, stays the catchword's own: taken
// into the running text, it would leave its zone an empty paragraph.
TEST(StoreRanges, ACatchwordInAZoneOfItsOwnInsideTheTextStaysInIt) {
  PageBuilder page;
  page.Zone({1440, 1440, 10800, 13400})
      .Paragraph(
          "The running text of the page goes on about the harbour and its boats and the people who walk by the "
          "water in the quiet of the morning light, until the narrow houses by the old gate.");
  page.Label({9600, 12900}, "v. 9.");

  const FormattedPage result = Format(page);

  EXPECT_THAT(result.Texts(), ElementsAre(testing::StartsWith("The running text"), "v. 9.")) << result;
  EXPECT_THAT(WrongRanges(result), IsEmpty()) << result;
}

}  // namespace
