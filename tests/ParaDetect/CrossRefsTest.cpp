/*
 * Tests how footnote marks, marked letters and web addresses in finished text become link nodes.
 * FinishedPage writes the letters of its paragraphs one after another into the array of the page,
 * and paragraphs, runs and links refer to them by range. A test adds paragraphs, runs a detection
 * once and compares the links found, written as text and target. Positions and font sizes matter
 * as much as the words, as they decide what passes for a note.
 */
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/TypedText.h"
#include "ParaDetect/spacing/DetectFootnotes.h"
#include "ParaDetect/spacing/FindParagraphCrossRefs.h"
#include "dibrel/Strings.h"

namespace {

using testing::ElementsAre;
using Links = std::vector<std::string>;

constexpr int32_t kBodySize = 1100;
constexpr int32_t kNoteSize = 800;

// Finished one-line paragraphs on a page that is 15000 high.
class FinishedPage {
 public:
  FinishedPage() { page->SetPageSize({12000, 15000}); }

  // "|" parts the runs. One that starts with "^" is raised, one that starts with "_" small.
  Ref<NupaLPara> Add(int32_t top, std::string_view text, int32_t size = kBodySize) const {
    // Ranges here index the array of the page and not a line. "A word|^1" as first paragraph gives
    // runs {0, 6} and {6, 7}, and with the closing line end the paragraph covers {0, 8}.
    LetterArray& letters = page->m_letterArray;
    const Ref<NupaLPara> para = CreateChildNode<NupaLPara>(*area);
    para->m_shape = NupaShape(tagRECT{1440, top, 9000, top + 200});
    para->m_Range.low = letters.Count();
    for (std::string_view piece : SplitAtAny(text, "|")) {
      const Ref<NupaTextRun> run = CreateChildNode<NupaTextRun>(*para);
      run->m_shape = para->m_shape;
      run->m_charFormat.set = L_CF_FONTSIZE | L_CF_FOREGROUNDCOLOR | L_CF_SUBSUPERSCRIPT;
      // Small means half the size, 550 in body text. The prefix is read for size and position
      // first and then removed, so that it never becomes a letter.
      run->m_charFormat.fontSize = piece[0] == '_' ? size / 2 : size;
      if (piece[0] == '^') run->m_charFormat.subSuperScript = L_SU_SUPERSCRIPT;
      if (piece[0] == '^' || piece[0] == '_') piece.remove_prefix(1);
      run->m_Range.low = letters.Count();
      for (const char code : piece) letters.push_back({.charCode = static_cast<char16_t>(code)});
      run->m_Range.high = letters.Count();
    }
    // The line end belongs to the range of the paragraph but to no run.
    letters.push_back({.charCode = u'\n', .makeUp = L_MU_ENDOFLINE | L_MU_ENDOFPARA});
    para->m_Range.high = letters.Count();
    return para;
  }

  // The three further lines give the page more text in the body size than in the size of the
  // notes.
  void AddBody(std::string_view text) const {
    Add(2000, text);
    for (const int32_t top : {2300, 2600, 2900}) Add(top, "More of the text.");
  }

  // Each as its text and its target.
  Links AllLinks() const {
    const auto text = [this](_LS_COUNTRANGE range) { return Utf8Str(page->m_letterArray.Text(range.low, range.high)); };
    Links links;
    // Looks below the area, so a link that hangs on the page itself is not listed. A link to a
    // paragraph shows that paragraph's text, whose line end is trimmed away; any other shows its
    // address.
    for (const Ref<NupaLCrossRef>& link : CollectNodes<NupaLCrossRef>(*area)) {
      const std::string target = link->m_paralink ? text(link->m_paralink->m_Range) : Utf8Str(link->m_URL);
      links.push_back(text(link->m_Range) + " > " + std::string(Trimmed(target)));
    }
    return links;
  }

  Links Footnotes() const {
    // Adds its links to the page, so it is meant to be called once for a page.
    DetectFootnotes(page, {area}, {});
    return AllLinks();
  }

  ScopedNodeOwner owner;
  Ref<NupaPhysPage> page = MakeNode<NupaPhysPage>();
  Ref<NupaLArea> area = MakeNode<NupaLArea>();
};

TEST(Footnotes, AMarkMustBeANumberBehindAWord) {
  // A mark has to be raised or small, and one run may hold several numbers. Nothing is linked for
  // a span such as 1-2, a number with a letter in front, a number without a note, a digit in
  // normal type, or a mark behind a word of one letter.
  const std::pair<const char*, Links> cases[] = {
      {"A word|^1", {"1 > 1 First"}},
      {"A word|_2", {"2 > 2 Second"}},
      {"A word|,|^1, 2", {"1 > 1 First", "2 > 2 Second"}},
      {"A word|^1-2", {}},
      {"A word|^a1", {}},
      {"A word|^3", {}},
      {"A word|1", {}},
      {"x|^2", {}},
  };
  for (const auto& [body, expected] : cases) {
    const FinishedPage page;
    page.AddBody(body);
    page.Add(13000, "1 First", kNoteSize);
    page.Add(13300, "2 Second", kNoteSize);
    EXPECT_EQ(page.Footnotes(), expected) << body;
  }
}

TEST(Footnotes, ANoteMustBeSmallAndAtTheFoot) {
  struct Case {
    int32_t top;
    int32_t size;
    int rowsBelow;
    size_t links;
  };
  // Five lines below the note are accepted and the sixth rules it out. On a page 15000 high a top
  // of 11000 is low enough and 9000 is not.
  for (const Case c :
       {Case{11000, kNoteSize, 5, 1}, {11000, kNoteSize, 6, 0}, {11000, kBodySize, 0, 0}, {9000, kNoteSize, 0, 0}}) {
    const FinishedPage page;
    page.AddBody("A word|^1");
    page.Add(c.top, "1 Note", c.size);
    for (int row = 1; row <= c.rowsBelow; ++row) page.Add(c.top + row * 300, "Text below.");
    EXPECT_EQ(page.Footnotes().size(), c.links) << c.top << " " << c.size << " " << c.rowsBelow;
  }
}

TEST(Footnotes, TheBetterNoteTakesTheMarkBehindTheLongerWordAndFindsItsRule) {
  const FinishedPage page;
  page.AddBody("Two m|^1");
  const Ref<NupaLPara> referring = page.Add(4000, "A sentence|^1");
  // Both notes begin with 1 and both marks ask for 1, yet a single link may result. The number
  // that stands alone beats "1st", and the mark behind "sentence" beats the one behind "m".
  page.Add(12700, "1st of May", kNoteSize);
  page.Add(13000, "1 The real note", kNoteSize);
  const auto addRule = [&](int32_t length) {
    const Ref<NupaPRuleLine> rule = CreateChildNode<NupaPRuleLine>(*page.page);
    rule->m_StartPosition = {1440, 12500};
    rule->m_EndPosition = {1440 + length, 12500};
    return rule;
  };
  // Both lines lie above the notes and differ in length alone; the one of 3000 is marked as the
  // separator and the one of 1000 stays untouched.
  const Ref<NupaPRuleLine> dash = addRule(1000);
  const Ref<NupaPRuleLine> separator = addRule(3000);

  EXPECT_THAT(page.Footnotes(), ElementsAre("1 > 1 The real note"));
  EXPECT_TRUE(HasChildOfType(*referring, NodeType::CrossRef));
  EXPECT_EQ(dash->m_StatusBits, 0u);
  EXPECT_EQ(separator->m_StatusBits, X_RULELINE_FOOTNOTE_BARRIER);
}

TEST(CrossRefs, MarkedLettersAndUrlsBecomeLinks) {
  const FinishedPage page;
  page.Add(2000, "Intro");
  // The intro and its line end take letters 0 to 5, so low is 6 and a mix-up of page and paragraph
  // positions would show.
  const int32_t low = page.Add(2300, "Home page or http://example.org/a today")->m_Range.low;
  const Ref<NupaLCrossRef> target = CreateChildNode<NupaLCrossRef>(*page.page);
  // The number in m_Range.low ties this node to the letters that carry the same 0x81 in
  // numOfChoices, and its address becomes their target.
  target->m_Range.low = 0x81;
  target->m_URL = u"http://home.example";
  LetterArray& letters = page.page->m_letterArray;
  for (_LS_LETTER& letter : letters.Slice(low, low + 4)) letter.numOfChoices = 0x81;
  for (_LS_LETTER& letter : letters.Slice(low + 4, low + 9)) letter.numOfChoices = 0x82;  // unknown to the page

  FindParagraphCrossRefs(page.page, {page.area});

  EXPECT_THAT(page.AllLinks(),
              ElementsAre("Home > http://home.example", "http://example.org/a > http://example.org/a"));
  // The marks are used up by the search, the unknown ones as well.
  EXPECT_THAT(letters, testing::Each(testing::Field(&_LS_LETTER::numOfChoices, 0)));
}

}  // namespace
