/*
 * Finds drop capitals in two phases. DropCapStep first walks the lines of all paragraphs and
 * queues candidates, by font or else by marked run, and only then evaluates them, so that moving
 * letters cannot disturb the search. Evaluating joins the letters of one capital, counts the lines
 * beside it, gives its run the size of the text, moves it to the paragraph's first line if needed,
 * and records it in the paragraph's format.
 */
#include "ParaDetect/spacing/SetDropCaps.h"

#include <deque>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/physical/NupaPFont.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/LineLetters.h"

namespace {

using Paras = std::vector<Ref<NupaLPara>>;

constexpr int32_t kMaxDroppedLetters = 4;
constexpr int32_t kTextSearchLetters = 5;
constexpr int32_t kMaxDistanceToText = 300;  // twips

struct DropCapCandidate {
  // All zero beyond the end.
  _LS_LETTER LetterAt(int32_t index) const { return letters.Holds(index) ? letters[index] : _LS_LETTER(); }
  NupaLPara& Para() const { return *paras.front(); }

  // A view into the vector that SetDropCaps holds, which has to stay unchanged while candidates
  // are queued.
  std::span<const Ref<NupaLPara>> paras;  // its own and all that follow
  Ref<NupaLTextLine> line;
  LetterArray letters;  // of the line, as they were found
  // For a capital found by its font, its own index; for a marked run, the index just behind its
  // letters.
  int32_t letterIndex = 0;
  int32_t letterCount = 0;
  int32_t size = 0;
};

using Candidates = std::deque<DropCapCandidate>;

// The list is a separate one, so a run may be moved to another line while a caller loops over it.
std::vector<Ref<NupaTextRun>> RunsOf(const NupaLTextLine& line) { return NodesOf<NupaTextRun>(line.m_list); }
bool IsDropped(const NupaTextRun& run) { return run.m_charFormat.subSuperScript == L_SU_DROPCAP; }
bool IsMarkedDropped(const NupaTextRun& run) { return run.m_charFormat.Has(L_CF_SUBSUPERSCRIPT) && IsDropped(run); }
int32_t FontSizeOf(const Ref<NupaTextRun>& run) { return run ? run->m_charFormat.fontSize : 0; }

// The letters that follow a capital at the start of a line belong to it.
void AbsorbFollowers(DropCapCandidate& candidate, Candidates& later) {
  if (candidate.letterIndex != 0) return;
  // A marked run of a single letter arrives with a count of 0 and gets its 1 here. Candidates of a
  // line are queued by rising index, so one pass is enough: letters 0, 1 and 2 become one capital
  // of three, while a letter at 4 stays a candidate of its own.
  candidate.letterCount = 1;
  for (auto other = later.begin(); other != later.end();) {
    const bool follows = other->line == candidate.line && other->letterIndex == candidate.letterCount;
    if (follows) ++candidate.letterCount;
    other = follows ? later.erase(other) : other + 1;
  }
}

// Gives the space behind the capital to the next run. False when there is none.
bool SplitOffSeparator(const DropCapCandidate& candidate) {
  const int32_t count = candidate.letterCount;
  if (candidate.LetterAt(count).charCode != u' ') return false;
  bool split = false;
  for (const Ref<NupaTextRun>& run : RunsOf(*candidate.line)) {
    if (run->m_Range.low == 0) {
      // With one letter and a space, a first run of 0 to 2 shrinks to 0 to 1, and a run that began
      // at 2 now begins at 1 and owns the space.
      run->m_Range.high = count;
      split = true;
    } else if (run->m_Range.low == count + 1) {
      run->m_Range.low = count;
    }
  }
  return split;
}

struct LineSpan {
  int32_t lines = 0;
  bool settled = false;  // a line was found that no longer stands beside the capital
};

LineSpan CountLinesBeside(const DropCapCandidate& candidate) {
  const _LS_LETTER capital = candidate.LetterAt(candidate.letterIndex);
  int32_t count = 0;
  for (const Ref<NupaLPara>& para : candidate.paras) {
    for (const Ref<NupaLTextLine>& line : LinesOf(*para)) {
      // A line counts as beside the capital while its middle lies above the capital's bottom. For
      // a bottom of 1000, a line with baseline 1100 and cell height 200 is already below.
      const bool below = capital.b <= line->m_BaseLine - line->m_MaxCellHeight / 2;
      // Later paragraphs may stand higher on the page than the capital; the capital's own
      // paragraph is not put to this test.
      const bool above = para != candidate.paras.front() && capital.t >= line->m_BaseLine;
      if (below || above) {
        if (count > 0) return {count, true};
        // Leaves only this paragraph: until a first line has been counted, the search goes on in
        // the next one.
        break;
      }
      ++count;
    }
  }
  return {count, false};
}

int32_t DistanceToText(const DropCapCandidate& candidate) {
  const int32_t count = candidate.letterCount;
  const int32_t end = std::min(count + kTextSearchLetters, candidate.line->m_letters.Count());
  for (int32_t index = count; index < end; ++index) {
    const _LS_LETTER letter = candidate.LetterAt(index);
    if (letter.charCode == u' ') continue;
    const int32_t distance = letter.l - candidate.LetterAt(count - 1).r;
    // A gap that is negative or wider than the limit counts as unknown and gives 0. A capital
    // ending at 500 before a letter starting at 560 gives 60.
    return distance < 0 || distance > kMaxDistanceToText ? 0 : distance;
  }
  return 0;
}

class DropCapStep {
 public:
  DropCapStep(const NodeList& dropFonts, Ref<NupaTextRun> defaultRun)
      : m_fonts(NodesOf<NupaPFont>(dropFonts)), m_defaultRun(std::move(defaultRun)) {
    std::erase_if(m_fonts, [](const Ref<NupaPFont>& font) { return font->m_pFont.subSuperScript != L_SU_DROPCAP; });
  }

  void Run(std::span<const Ref<NupaLPara>> paras) {
    for (; !paras.empty(); paras = paras.subspan(1)) {
      for (const Ref<NupaLTextLine>& line : LinesOf(*paras.front())) {
        // Runs are looked at only when no letter of the line is in a drop font, so one capital is
        // not queued by both ways.
        if (!FindByFont(paras, line)) FindByRun(paras, line);
      }
    }
    while (!m_candidates.empty()) {
      DropCapCandidate candidate = std::move(m_candidates.front());
      m_candidates.pop_front();
      AbsorbFollowers(candidate, m_candidates);
      Evaluate(candidate);
    }
  }

 private:
  // True also when only spaces are in such a font.
  bool FindByFont(std::span<const Ref<NupaLPara>> paras, const Ref<NupaLTextLine>& line) {
    const LetterArray& letters = line->m_letters;
    bool met = false;
    for (int32_t index = 0; index < letters.Count(); ++index) {
      for (const Ref<NupaPFont>& font : m_fonts) {
        if (font->localID != letters[index].pFontLocalId) continue;
        met = true;
        // The whole code is compared: a capital whose low byte only looks like a space (Cyrillic Er, U+0420) would
        // stay on the line below its paragraph's start.
        if (letters[index].charCode == u' ') continue;
        m_candidates.push_back({paras, line, letters, index, 1, font->m_pFont.highLetterSize});
      }
    }
    return met;
  }

  void FindByRun(std::span<const Ref<NupaLPara>> paras, const Ref<NupaLTextLine>& line) {
    for (const Ref<NupaTextRun>& run : RunsOf(*line)) {
      if (!IsMarkedDropped(*run) || run->m_Range.low != 0 || run->m_Range.high < 1) continue;
      const int32_t count = run->m_Range.high - 1;  // the run ends with the separator
      const int32_t size = FontSizeOf(run->m_charFormat.Has(L_CF_FONTSIZE) ? run : m_defaultRun);
      DropCapCandidate candidate{paras, line, line->m_letters, count, count, size};
      // Here too the whole code, not its low byte, tells a space.
      if (candidate.LetterAt(std::max(count - 1, 0)).charCode != u' ') m_candidates.push_back(std::move(candidate));
    }
  }

  void Evaluate(DropCapCandidate& candidate) const {
    const int32_t count = candidate.letterCount;
    const bool separated = SplitOffSeparator(candidate);
    // Counted before any letter moves, while the lines are still as the search found them.
    const LineSpan span = CountLinesBeside(candidate);
    // A single letter in mid-line with just one line beside it is no drop capital.
    const bool strayLetter = span.lines == 1 && count == 1 && candidate.letterIndex != 0;
    if (strayLetter || candidate.letterIndex > kMaxDroppedLetters) return;

    const Ref<NupaLTextLine> firstLine = LinesOf(candidate.Para()).front();
    if (candidate.line == firstLine) {
      ResizeInPlace(candidate);
    } else {
      // The separator that was split off goes along with the capital.
      MoveToLine(candidate, firstLine, separated ? count + 1 : count);
    }

    NupaParaFormat& format = candidate.Para().m_Format;
    // The first capital recorded for a paragraph stays; longer groups of letters are resized or
    // moved but not recorded. A line count that never settled is written as 0.
    if (count > kMaxDroppedLetters || format.Has(L_PF_DROPCAP)) return;
    format.dropCap = {L_DROP_DROPPED, span.settled ? span.lines : 0, DistanceToText(candidate), count, candidate.size};
    format.set |= L_PF_DROPCAP;
  }

  // Of the text behind the capital; the run's own when nothing tells it.
  int32_t TextSize(const DropCapCandidate& candidate, const NupaTextRun& run) const {
    // One past the letter count, to look behind the separator.
    const NupaNodePtr text = FindRunAt(*candidate.line, candidate.letterCount + 1, m_defaultRun);
    return text ? FontSizeOf(text.As<NupaTextRun>()) : run.m_charFormat.fontSize;
  }

  // The capital's size lives on in the paragraph's format.
  void GiveTextSize(DropCapCandidate& candidate, NupaTextRun& run) const {
    const int32_t textSize = TextSize(candidate, run);
    int32_t& size = run.m_charFormat.fontSize;
    // Makes a repeated call harmless: once the run has the text's size, the capital's size is no
    // longer touched. A run of 720 beside text of 240 leaves 720 in the candidate and 240 in the
    // run.
    if (size == textSize) return;
    candidate.size = std::max(candidate.size, size);
    size = textSize != 0 ? textSize : FontSizeOf(m_defaultRun);
  }

  void ResizeInPlace(DropCapCandidate& candidate) const {
    for (const Ref<NupaTextRun>& run : RunsOf(*candidate.line)) {
      if (!IsMarkedDropped(*run)) continue;
      // A marked run no larger than its text has nothing to give up, so it keeps its size, which
      // is recorded as it is.
      if (FontSizeOf(run) == 0 || FontSizeOf(run) <= TextSize(candidate, *run)) {
        candidate.size = FontSizeOf(run);
      } else {
        GiveTextSize(candidate, *run);
      }
    }
  }

  // Recognition puts a capital on the line whose baseline it shares.
  void MoveToLine(DropCapCandidate& candidate, const Ref<NupaLTextLine>& firstLine, int32_t count) const {
    NupaLTextLine& source = *candidate.line;
    count = std::min(count, source.m_letters.Count());
    // Source and target are different lines here, as Evaluate has checked; otherwise each
    // insertion would shift the letters still to be read.
    for (int32_t index = 0; index < count; ++index) InsertLetter(*firstLine, source.m_letters[index], index);

    for (const Ref<NupaTextRun>& run : RunsOf(source)) {
      if (!IsDropped(*run)) continue;
      // Must come before the run leaves the line, since the text size is looked up in the source
      // line.
      GiveTextSize(candidate, *run);
      if (run->m_Range.low != 0) continue;
      MoveNodeToParent(run, *firstLine);
      NupaLPara& para = candidate.Para();
      para.m_Format.leftIndent = para.Box().left - para.m_Parent->Box().left;
      para.m_Format.firstLineIndent = 0;
      break;
    }
    // Covers the dropped runs that the loop above did not reach after its break.
    for (const Ref<NupaTextRun>& run : RunsOf(source)) {
      if (IsDropped(*run)) GiveTextSize(candidate, *run);
    }
    RemoveLetterRange(source, 0, count);
    // Changed last, because the size lookups above still need the source line.
    candidate.line = firstLine;
  }

  std::vector<Ref<NupaPFont>> m_fonts;
  const Ref<NupaTextRun> m_defaultRun;
  Candidates m_candidates;
};

}  // namespace

void SetDropCaps(const NodeList& dropFonts, const Ref<NupaLogPage>&, const NodeList& areas,
                 const Ref<NupaTextRun>& defaultRun) {
  Paras paras;
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    // Paragraphs of all areas go into one list, so the lines beside a capital can be counted
    // across area borders.
    std::ranges::copy_if(ParasOf(*area), std::back_inserter(paras), [](const auto& para) { return para->m_hasText; });
  }
  DropCapStep(dropFonts, defaultRun).Run(paras);
}
