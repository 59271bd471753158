/*
 * Checks how the text of a form becomes letters and how ranges of letters are kept right. A form
 * built here shares one letter container with its test: assigning letters fills or regroups that
 * container and writes to each text line the range it now owns. The later tests take the next
 * steps, copying such a range into a page's letter array and shifting ranges when a block of
 * letters moves. Ranges of text are half open, with the end one past the last letter.
 */
#include <gmock/gmock.h>

#include "FormBuilder.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "input/forms/FormLetters.h"
#include "zontak/CPage.h"

namespace {

using testing::ElementsAre;

std::u16string TextOf(const CLetterCont& letters) {
  std::u16string text;
  for (const LETTER& letter : letters.GetText()) text += letter.code;
  return text;
}

// A line without letters gives (-1, -1), which is not the same as an empty range.
std::pair<int, int> RangeOf(const CWZTextLineObject& line) { return {line.m_firstLetter, line.m_letterEnd}; }

LETTER Recognised(char16_t code, uint16_t x, uint16_t y, uint16_t zone = 0) {
  return {
      .x = x, .y = y, .width = 10, .height = 20, .baseLine = static_cast<uint16_t>(y + 20), .zone = zone, .code = code};
}

TEST(FormLetters, TextIsSpacedEvenlyWithTheLookOfItsCodes) {
  CLetterCont letters;
  FormBuilder form(300, &letters);
  auto& text = form.AddText<CWZRegTextObject>("abcd", {100, 200, 180, 250});
  // Letters and look codes with their operands are mixed in one sequence. Only the four letters
  // reach the text; a code changes the look of the letters after it, so 'a' keeps the look it
  // started with.
  text.SetRichText({'a', 1, FONTSTYLE_BOLD | FONTSTYLE_UNDERLINE, 'b', 3, 2, 4, 24, 'c', 5, 1, 2, 3, 'd'});

  form.Page().AssignLetters(FormSource::File);

  const auto made = letters.GetText();
  ASSERT_EQ(TextOf(letters), u"abcd");
  // The box is 80 wide, so each of four letters gets 20 and the last starts at 100 + 3 * 20 = 160.
  // All have the full height of 50, with the baseline four fifths down, at 200 + 40.
  EXPECT_EQ(made[3].Box(), (tagRECT{160, 200, 180, 250}));
  EXPECT_EQ(made[3].baseLine, 240);
  EXPECT_THAT((std::array{made[0].fontFlags, made[1].fontFlags, made[2].fontFlags}), ElementsAre(0x95, 0x299, 0x259));
  EXPECT_THAT((std::array{made[1].letterHeight, made[2].letterHeight}), ElementsAre(38, 76));
  // The bytes 1, 2, 3 of the colour are stored with the first one lowest.
  EXPECT_EQ(letters.Color(made[3].foregroundIndex), 0x030201u);
}

TEST(FormLetters, LinesTakeTheirCountsWhateverTheTextsLength) {
  // The three lines ask for 3, 0 and 2 letters. Seven letters are cut to five, with four the last
  // line gets just one, and with two nothing is left for it, so it has no range at all.
  const struct {
    std::string text;
    std::u16string letters;
    std::pair<int, int> lastLine;
  } cases[] = {
      {" bcde", u" bcde", {3, 5}}, {"abcdefg", u"abcde", {3, 5}}, {"abcd", u"abcd", {3, 4}}, {"ab", u"ab", {-1, -1}}};
  for (const auto& [source, expected, lastLine] : cases) {
    CLetterCont letters;
    FormBuilder form(300, &letters);
    auto& text = form.AddText<CWZRegTextObject>("abc", {0, 0, 90, 50});
    const auto& empty = form.AddLine(text, {0, 50, 90, 100}, 0);
    const auto& last = form.AddLine(text, {0, 100, 90, 150}, 2);
    // Replaces the text "abc" but not the count of 3 that the first line got from it.
    text.SetRichText({source.begin(), source.end()});

    form.Page().AssignLetters(FormSource::File);

    EXPECT_EQ(TextOf(letters), expected);
    EXPECT_FALSE(empty.HasLetterRange());
    EXPECT_EQ(RangeOf(last), lastLine) << source;
  }
}

TEST(FormLetters, RecognisedLettersAreRegroupedByLine) {
  CPage page;
  CLetterCont& letters = page.Letters();
  // Out of order on purpose: 'y' is listed before 'x' but stands to its right. The '?' lies in
  // none of the boxes below and is dropped; the '.' is not kept either.
  letters.Attach({Recognised(u'y', 130, 210), Recognised(u'.', 120, 220), Recognised(u'x', 110, 210),
                  Recognised(u'?', 900, 900), Recognised(u'a', 110, 110), Recognised(u' ', 193, 110)});
  FormBuilder form(300, &letters);
  form.AddText<CWZRegTextObject>("ab", {100, 100, 200, 150});
  // This box covers 'a' and 'x' as well, yet it ends up without letters. Order of adding does not
  // decide that, since one rival is added before it and the other after it.
  form.AddText<CWZRegTextObject>("around", {0, 0, 150, 400});
  form.AddText<CWZCircleTextObject>("xy", {100, 200, 200, 250});
  // The zone holds a copy of the form, so the checks below go through this copy and not through
  // the builder.
  const auto data = std::make_shared<CWZFormPage>(form.Page());
  CZone& zone = page.OCRZones().emplace_back();
  zone.type = ZONETYPE::Form;
  zone.formData = data;

  data->AssignLetters(FormSource::Zone);
  // The ranges index the container as it stands after the regrouping, hence the order of these two
  // calls.
  CWZFormPage::ComputeTextLineLetterRanges(page);

  EXPECT_EQ(TextOf(letters), u"a xy ");
  const auto lines = data->ObjectsOf<CWZTextLineObject>();
  EXPECT_THAT((std::array{RangeOf(*lines[0]), RangeOf(*lines[1]), RangeOf(*lines[2])}),
              ElementsAre(std::pair(0, 2), std::pair(-1, -1), std::pair(2, 5)));
}

TEST(FormLetters, OnlyTheDashesOfACombAreMadeUp) {
  CLetterCont letters;
  FormBuilder form(300, &letters);
  auto& comb = form.Add<CWZCombObject>("date", {0, 0, 300, 50});
  form.AddText<CWZRegTextObject>("/", {0, 0, 50, 50}, &comb);
  form.AddText<CWZRegTextObject>("-", {100, 0, 150, 50}, &comb);
  form.AddText<CWZRegTextObject>("-", {0, 100, 50, 150});

  // Of the three texts only the dash inside the comb is made up: neither the slash beside it nor
  // the dash outside. The second call finds nothing missing and says so, which shows that a
  // repeated call adds no second dash.
  EXPECT_TRUE(form.Page().FillMissingLetters());
  EXPECT_FALSE(form.Page().FillMissingLetters());

  ASSERT_EQ(TextOf(letters), u"-");
  EXPECT_EQ(letters.GetText()[0].x, 100);
}

TEST(FormLetters, AnEmptyRangeIsPlacedWhereTheNextLettersWouldGo) {
  const ScopedNodeOwner owner;
  CLetterCont source;
  source.Attach({Recognised(u'a', 110, 110), Recognised(u'b', 120, 110)});
  // The target already holds one letter, so placed ranges start at 1: {0, 2} with a space adds
  // three letters and gives {1, 4}. {1, 3} reaches past the two source letters and is refused,
  // while passing kNoFormLetters itself asks for the whole source.
  const struct {
    _LS_COUNTRANGE range;
    bool trailingSpace;
    _LS_COUNTRANGE placed;
  } cases[] = {
      {{1, 1}, false, {1, 1}}, {{2, 2}, true, {1, 2}},                                            // only the space
      {{0, 2}, true, {1, 4}},  {{1, 3}, false, kNoFormLetters}, {kNoFormLetters, false, {1, 3}},  // all of them
      {{2, 0}, true, {1, 0}},  // backwards: nothing, and it says so
  };
  for (const auto& [range, trailingSpace, placed] : cases) {
    LetterArray target;
    target.push_back(_LS_LETTER{.charCode = u'x'});
    PFontContext fonts(MakeNode<NupaPhysPage>(), {300, 300});
    FormLetterWriter writer(target, source, fonts, {300, 300});

    EXPECT_EQ(writer.AppendFormLetters(range, trailingSpace), placed) << range.low << " " << range.high;
    EXPECT_EQ(target.Count(), std::max(placed.high, 1)) << range.low << " " << range.high;
    // The end of line mark belongs on the added space, never on the letter that was there before.
    EXPECT_EQ(target[0].makeUp, 0u) << range.low << " " << range.high;
    if (trailingSpace && placed.high > placed.low) {
      EXPECT_EQ(target.back().charCode, u' ') << range.low << " " << range.high;
      EXPECT_EQ(target.back().makeUp, L_MU_ENDOFLINE) << range.low << " " << range.high;
    }
  }
}

TEST(FormLetters, RangesFollowAMovedBlock) {
  const ScopedNodeOwner owner;
  // Moves the five letters from 10 up to 15. To position 20, letters 15 to 19 slide down by 5 and
  // the block lands at 15; to position 4, letters 4 to 9 slide up by 5 and the block goes down by
  // 6. A range that spans the whole move, or only part of the block, stays as it is. The range of
  // a cross reference is no text range but a mark and a count, so it is left alone.
  const struct {
    NodeType type;
    int position;
    _LS_COUNTRANGE before, after;
  } cases[] = {
      {NodeType::PZone, 20, {16, 18}, {11, 13}}, {NodeType::PZone, 20, {10, 14}, {15, 19}},
      {NodeType::PZone, 20, {5, 25}, {5, 25}},   {NodeType::PZone, 20, {12, 17}, {12, 17}},
      {NodeType::PZone, 4, {4, 9}, {9, 14}},     {NodeType::PZone, 4, {11, 13}, {5, 7}},
      {NodeType::CrossRef, 4, {8, 3}, {8, 3}},
  };
  for (const auto& [type, position, before, after] : cases) {
    const NupaNodePtr page = CreateNupaNode(NodeType::PhysPage);
    const NupaNodePtr node = CreateChildNode(*page, type);
    node->m_Range = before;

    ShiftTextRanges(*page, {10, 15}, position);

    EXPECT_EQ(node->m_Range, after);
  }
}

}  // namespace
