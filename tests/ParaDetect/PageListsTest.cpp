// Lists, tabs and cells as a host finds them after a whole page has been formatted from typed text.
#include <gmock/gmock.h>

#include "dibrel/Strings.h"
#include "dorvu/CrossRef.h"
#include "dorvu/Paragraph.h"
#include "support/Format.h"
#include "support/ScopedSetting.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One inch from the left and from the top, at 1440 twips to the inch.
constexpr tagPOINT kTopLeft = {1440, 1440};

// The items of every case must begin with One, Two and Three, as the test compares the first words
// with these. An empty list of markers means that the stored markers are not compared, as for the
// bullets.
struct ListCase {
  const char* typed;
  std::vector<std::string> markers;  // of the items, as they are stored
  _LE_BULLETTYPE type;               // of every item
};

TEST(PageLists, NumbersRomanNumbersAndBulletsStartItems) {
  const ListCase cases[] = {
      {R"(
1. One
2. Two
3. Three)",
       {"1.", "2.", "3."},
       L_BULT_NUMBER},
      {R"(
I. One
II. Two
III. Three)",
       {"I.", "II.", "III."},
       L_BULT_CAPROMAN},
      {R"(
* One
* Two
* Three)",
       {},
       L_BULT_BULLET},
  };
  for (const ListCase& list : cases) {
    PageBuilder page;
    page.Typewriter(kTopLeft, list.typed);

    const FormattedPage result = Format(page);

    const std::vector<from_store::Paragraph> paragraphs = result.Paragraphs();
    // Stops the test if the items are wrong. With no paragraphs at all, the loop over the types
    // below would pass without checking anything. The first words also show that the markers have
    // left the text.
    ASSERT_THAT(result.FirstWords(), ElementsAre("One", "Two", "Three")) << list.typed << '\n' << result;
    if (!list.markers.empty()) EXPECT_EQ(result.Markers(), list.markers) << list.typed;
    for (const from_store::Paragraph& item : paragraphs) EXPECT_EQ(item.format.bullets.type, list.type) << list.typed;
  }
}

// "1." has nothing behind it, and "1 Apple" has no point or bracket after its number. Neither may
// become a list, and no character may get lost on the way.
TEST(PageLists, ANumberWithoutItemsOrSeparatorStaysText) {
  const char* const cases[] = {"1.", R"(
1 Apple
2 Pear)"};
  for (const char* typed : cases) {
    PageBuilder page;
    page.Typewriter(kTopLeft, typed);

    const FormattedPage result = Format(page);

    EXPECT_THAT(result.Markers(), IsEmpty()) << typed << '\n' << result;
    std::string text;
    for (const from_store::Paragraph& paragraph : result.Paragraphs()) {
      EXPECT_EQ(paragraph.format.bullets.type, L_BULT_NONE) << typed;
      // Joins the paragraphs with line breaks, so that the result can be compared with the typed
      // text as a whole.
      text += (text.empty() ? "" : "\n") + paragraph.text;
    }
    // A raw string that opens on its own line starts with a line break, which is skipped here;
    // "1." has none.
    EXPECT_EQ(text, typed[0] == '\n' ? typed + 1 : typed) << result;
  }
}

TEST(PageTabs, AnAlignedWideGapBecomesATabAndAStop) {
  PageBuilder page;
  page.Typewriter(kTopLeft, R"(
Apples            12 boxes
Pears             14 boxes
Plums             16 boxes)");

  const FormattedPage result = Format(page);

  ASSERT_FALSE(result.Paragraphs().empty()) << result;
  // The rows may come back as one paragraph or as several, so the test counts those with a tab and
  // compares that with the total. The assertion before it keeps an empty result from passing as 0
  // of 0.
  size_t tabbed = 0;
  for (const from_store::Paragraph& paragraph : result.Paragraphs()) {
    if (paragraph.text.find('\t') == std::string::npos) continue;
    ++tabbed;
    // A stop at the left or the right edge of the column of counts, 18 to 26 characters of 120 twips in.
    ASSERT_EQ(paragraph.tabs.size(), 1u) << paragraph.text;
    EXPECT_THAT(paragraph.tabs.front().position, testing::AllOf(testing::Ge(2160 - 72), testing::Le(3120 + 72)));
  }
  EXPECT_EQ(tabbed, result.Paragraphs().size()) << result;
}

// Three rows of two cells give six paragraphs, the empty cell included: it must hold exactly one
// paragraph, without text.
TEST(PageCells, NumbersWithTheirPointsInLineGetADecimalTabAndAnEmptyCellOneMark) {
  PageBuilder page;
  // With a typewriter face the leading blanks put the point of each number at the same place,
  // behind three characters.
  const TableLook look{.text = kTypewriter};
  page.Table({1440, 1440, 7200, 4320}, {{"  1.5", "a"}, {" 12.25", ""}, {"100.75", "c"}}, look);

  const FormattedPage result = Format(page);

  const std::vector<from_store::Paragraph> paragraphs = result.Paragraphs();
  ASSERT_EQ(paragraphs.size(), 6u) << result;
  for (const from_store::Paragraph& paragraph : paragraphs) {
    if (paragraph.text.find('.') == std::string::npos) continue;
    // Either form will do: a decimal stop among the tabs or decimal alignment of the paragraph
    // itself.
    const bool decimal =
        std::ranges::any_of(paragraph.tabs, [](const _LS_TAB& tab) { return tab.alignment == L_ALIGN_DECIMAL; }) ||
        paragraph.format.alignment == L_ALIGN_DECIMAL;
    EXPECT_TRUE(decimal) << paragraph.text << '\n' << result;
  }
  const auto empty =
      std::ranges::count_if(paragraphs, [](const from_store::Paragraph& each) { return each.text.empty(); });
  EXPECT_EQ(empty, 1) << result;
}

}  // namespace

// Each cross-reference of the page's paragraphs as "paragraph start > URL", or "> target start" for one that points
// at a paragraph.
std::vector<std::string> CrossRefsOf(const FormattedPage& result) {
  std::vector<from_store::Paragraph> paragraphs = result.Paragraphs();
  // Names a paragraph by its first word, or by its whole text if it has no blank. An id that
  // belongs to none of the page's paragraphs becomes "?".
  const auto startOf = [&paragraphs](LS_OBJID id) {
    const auto found = std::ranges::find(paragraphs, id, &from_store::Paragraph::id);
    return found == paragraphs.end() ? std::string("?") : found->text.substr(0, found->text.find(' '));
  };
  std::vector<std::string> links;
  for (const from_store::Paragraph& paragraph : paragraphs) {
    // Starts the walk over this paragraph's links and must come before the first call for the next
    // one. Paragraphs for which it fails are passed over.
    if (L_LPInitLCrossRefIterator(paragraph.id) != RECERR::Ok) continue;
    _LS_COUNTRANGE range;
    // Ends at the first result other than Ok or at a null link; the id is looked at only after an
    // Ok.
    for (LS_OBJID link; L_LPNextLCrossRefId(paragraph.id, &range, &link) == RECERR::Ok && link;) {
      L_LCROpenLCrossRef(link);
      const char16_t* url = nullptr;
      LS_OBJID target{};
      L_LCRGetURL(link, &url);
      L_LCRGetObjectId(link, &target);
      L_LCRCloseLCrossRef(link);
      // An address takes precedence; the target paragraph is named when the address is missing or
      // empty.
      links.push_back(startOf(paragraph.id) + " > " + (url && *url ? Utf8Str(url) : startOf(target)));
    }
  }
  return links;
}

// The link must end at the blank, without taking in the word that follows.
TEST(PageCrossRefs, AnAddressInTheTextBecomesALink) {
  PageBuilder page;
  page.Zone({1440, 1440, 10800, 3000}).Paragraph("Read http://example.org/notes today.").Tight();

  const FormattedPage result = Format(page);

  EXPECT_THAT(CrossRefsOf(result), ElementsAre("Read > http://example.org/notes")) << result;
}

// The note counts as a footnote because its number matches the raised mark in the text, and the
// link runs from the paragraph starting with "A" to the one starting with "1". The same page in
// the other mode must give no link, which shows that the setting decides and not the layout.
TEST(PageCrossRefs, ASmallNumberedNoteAtTheFootIsTheFootnoteOfItsMark) {
  for (const bool findFootnotes : {true, false}) {
    // Has to be set before Format is called.
    const ScopedSetting mode("Formatter.df.mode", findFootnotes ? "DFM_CrossrefFind" : "DFM_Lite");
    PageBuilder page;
    page.Zone({1440, 1440, 10800, 6000}).Paragraph("A word<sup>1</sup> with a note behind it.").Tight();
    page.Zone({1440, 13800, 10800, 14400}).Paragraph("1 Text of the note", kSmallPrint).Tight();

    const FormattedPage result = Format(page);

    EXPECT_EQ(CrossRefsOf(result), findFootnotes ? std::vector<std::string>{"A > 1"} : std::vector<std::string>{})
        << result;
  }
}
