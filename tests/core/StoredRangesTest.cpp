// What a host reads back from the store for a page's zones and cells: the letters each one's range names are the
// text of the logical object made of it.
#include <gmock/gmock.h>

#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "support/Format.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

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
  for (const LS_OBJID paragraph : stored::Descendants(object, L_OT_LPARA)) {
    text += letters.Text(Read(L_LPGetTextRegion, paragraph));
  }
  return text;
}

std::string Describe(const char* what, _LS_COUNTRANGE range, const std::string& stored, const std::string& own) {
  return StrFormat("%s %d..%d reads \"%s\" where its own text is \"%s\"", what, range.low, range.high, stored.c_str(),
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
      const std::string stored = range.low < range.high ? letters.Text(range) : "";
      const std::string own = logical ? TextOfParagraphs(letters, logical) : "";
      if (stored != own) wrong.push_back(Describe(StrFormat("cell %d,%d", row, column).c_str(), range, stored, own));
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
    const std::string stored = letters.Text(range);
    const std::string own = TextOfParagraphs(letters, area);
    if (stored != own) wrong.push_back(Describe("zone", range, stored, own));
    if (!isTable) continue;
    const stored::Ids tables = stored::Descendants(area, L_OT_LTABLE);
    if (const LS_OBJID physicalTable = Read(L_PZGetPTableId, zone); physicalTable && !tables.empty()) {
      CompareCells(letters, physicalTable, tables.front(), wrong);
    }
  }
  return wrong;
}

TEST(StoredRanges, NewsletterTableAndItsCellsNameTheirOwnLetters) {
  const FormattedPage result = Format(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));

  EXPECT_THAT(WrongRanges(result), IsEmpty());
}

// A picture and the text beside it become a table of two cells, one of them holding only the picture.
TEST(StoredRanges, PictureBesideItsCaptionOrNumber) {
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

}  // namespace
