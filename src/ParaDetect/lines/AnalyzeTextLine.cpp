// Cuts an array of letters at its line ends, and measures each stretch as a text line.
#include <algorithm>
#include <numeric>
#include <optional>
#include <ranges>
#include <set>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "ParaDetect/CPD.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/BuildTabStops.h"
#include "ParaDetect/lines/FindContainingNode.h"
#include "ParaDetect/lines/LetterTally.h"
#include "ParaDetect/lines/LineGeometry.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/lines/TextElements.h"
#include "ParaDetect/lists/FindBullets.h"
#include "Util/FormatterSettingImpl.h"
#include "zontak/Characters.h"

namespace {

constexpr _LS_COUNTRANGE kNoRange{-1, -1};
// The make-up bits that say what ends with a letter.
constexpr uint32_t kEndBits = 0x3F;

// The tab that the tab-stop step puts in front of a line's first words, as a page that was formatted before holds it.
// A tab made of a space keeps the space's box, and a form's tabs have boxes too.
bool IsLeadingTabMark(const _LS_LETTER& letter) { return letter.charCode == u'\t' && !HasLetterBox(letter); }

// The filling methods of zones whose lines take no space at their end.
bool KeepsLineEnds(int32_t fillingMethod) { return fillingMethod == 1 || fillingMethod == 2 || fillingMethod == 7; }

struct WordSize {
  bool HasSurface() const { return width > 0 && height > 0; }

  int32_t width = 0;
  int32_t height = 0;
  int32_t letterCount = 0;
};

// From the first letter to the one at `last`, whichever way they run.
WordSize SizeUpTo(std::span<const _LS_LETTER> letters, size_t last) {
  const _LS_LETTER& from = letters.front();
  const _LS_LETTER& to = letters[last];
  return {std::max({from.r - to.l, to.r - from.l, 0}), std::max(to.b - from.t, 0), static_cast<int32_t>(last) + 1};
}

// It ends at a space. Letters that stay upright in vertical text are words of their own.
WordSize MeasureFirstWord(std::span<const _LS_LETTER> letters) {
  std::optional<size_t> lastNonSpace;
  for (size_t position = 0; position < letters.size(); ++position) {
    const _LS_LETTER& letter = letters[position];
    const bool isUpright = IsInkedLetter(letter) && !ChrUIsRotatable(letter.charCode);
    if (isUpright && position == 0) lastNonSpace = 0;
    if (lastNonSpace && (isUpright || IsPlainSpace(letter))) {
      if (const WordSize word = SizeUpTo(letters, *lastNonSpace); word.HasSurface()) return word;
    }
    if (letter.charCode != u' ') lastNonSpace = position;
  }
  return SizeUpTo(letters, lastNonSpace.value_or(0));
}

bool EndsSentence(std::span<const _LS_LETTER> letters) {
  const auto last =
      std::find_if(letters.rbegin(), letters.rend(), [](auto& letter) { return letter.charCode != u' '; });
  return last != letters.rend() && IsSentenceMark(last->charCode);
}

// The first cell that holds the line's centre, or else the nearest; null when the area has no cells. A line put beside
// the cells would be in none of them, and its text lost.
NupaNodePtr FindCellFor(const NupaNode& tableArea, const NupaLTextLine& line) {
  const tagPOINT centre{CenterX(line.Box()), CenterY(line.Box())};
  const auto distance = [centre](const Ref<NupaLCell>& cell) {
    const tagRECT& box = cell->Box();
    return std::hypot(std::max({box.left - centre.x, centre.x - box.right, 0}),
                      std::max({box.top - centre.y, centre.y - box.bottom, 0}));
  };
  const std::vector<Ref<NupaLCell>> cells = TableCellsOf(tableArea);
  return cells.empty() ? nullptr : *std::ranges::min_element(cells, {}, distance);
}

struct LineHome {
  NupaNodePtr container;
  bool liesInTextArea = false;
};

bool HasZone(const NupaLArea& area, LS_OBJID zone) {
  const auto isIt = [zone](const NupaNodePtr& each) { return each && each->m_ownID == zone; };
  return isIt(area.m_pZone) || std::ranges::any_of(area.m_pZoneList, isIt);
}

// On a page formatted again, the store names the zone of each letter. An edit formats each area that it makes from
// that area's letters alone, and where its cut runs along a line, the line's letters go to one side or the other by
// how far each reaches over the edge: the part on one side may have its middle on the other. Taken by its middle, that
// part would leave its paragraph for the area beside, and a word that went on from it into the next line would read
// as two. A line whose letters one zone of the stored page names stays in that zone's area where it reaches into it.
NupaNodePtr StoredZoneHome(const NupaLTextLine& line, _LS_COUNTRANGE range, const TextLineInput& input) {
  const std::optional<LS_OBJID> zone = input.stored->ZoneNaming(range);
  if (!zone) return nullptr;
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(input.textAreas)) {
    if (HasZone(*area, *zone)) return Overlaps(area->m_shape, line.m_shape) ? area : nullptr;
  }
  return nullptr;
}

LineHome FindHome(const NupaLTextLine& line, const TextLineInput& input) {
  for (const bool orOverlapping : {false, true}) {
    if (const NupaNodePtr area = FindContainingNode(input.textAreas, line, orOverlapping)) return {area, true};
    if (const NupaNodePtr area = FindContainingNode(input.tableAreas, line, orOverlapping)) {
      if (const NupaNodePtr cell = FindCellFor(*area, line)) return {cell};
    }
  }
  return {};
}

// For a line that lies nowhere, so that its text is kept.
NupaNodePtr LastResortHome(const NupaLTextLine& line, const TextLineInput& input) {
  if (!input.textAreas.empty()) return input.textAreas.back();
  for (auto area = input.tableAreas.rbegin(); area != input.tableAreas.rend(); ++area) {
    if (const NupaNodePtr cell = FindCellFor(**area, line)) return cell;
  }
  return nullptr;
}

// Text in upright letters has no spaces, also not where it runs on into the next line.
void DropSpaceBetweenUprightLetters(NupaLTextLine& line, char16_t nextCode) {
  LetterArray& letters = line.m_letters;
  if (letters.Count() < 3 || letters.back().charCode != u' ') return;
  if (ChrUIsRotatable(nextCode) || ChrUIsRotatable(letters[letters.Count() - 2].charCode)) return;
  letters.pop_back();
  for (const NupaNodePtr& child : line.m_list) {
    auto& [low, high] = child->m_Range;
    if (high > letters.Count()) high = std::max(letters.Count(), low);
  }
}

// The space that parts the line's last word from the next line's first takes over the end marks.
void AddLineEndSpace(NupaLTextLine& line, const _LS_LETTER& last) {
  if (last.charCode == u' ' || (last.makeUp & L_MU_SOFTHYPHEN) != 0 || line.m_letters.empty()) return;
  const Ref<NupaLArea> area = line.FindAncestor<NupaLArea>();
  if (!area || !area->m_pZone || KeepsLineEnds(area->m_pZone->m_fillingMethod)) return;

  for (const NupaNodePtr& child : line.m_list) {
    if (child.Is(NodeType::TextRun) && child->m_Range.high == line.m_letters.Count()) ++child->m_Range.high;
  }
  line.m_letters.back().makeUp &= ~kEndBits;
  line.m_letters.push_back(BareLetter(u' ', last.makeUp & kEndBits));
}

// Finds the first made line, in the order of the input, whose range holds a position, for positions that never fall.
// A form may make many thousands of lines, so each is looked at only when the positions reach it and until they pass
// it.
class MadeLineCursor {
 public:
  explicit MadeLineCursor(const NodeList& madeLines) : m_lines(madeLines.begin(), madeLines.end()) {
    m_byStart.resize(m_lines.size());
    std::iota(m_byStart.begin(), m_byStart.end(), size_t{0});
    std::ranges::stable_sort(m_byStart, std::less{}, [this](size_t index) { return m_lines[index]->m_Range.low; });
  }

  NupaNodePtr At(int32_t position) {
    for (; m_reached < m_byStart.size() && m_lines[m_byStart[m_reached]]->m_Range.low <= position; ++m_reached) {
      m_open.insert(m_byStart[m_reached]);
    }
    for (auto index = m_open.begin(); index != m_open.end();) {
      const _LS_COUNTRANGE& range = m_lines[*index]->m_Range;
      if (range.low <= position && position <= range.high) return m_lines[*index];
      // Passed, or taken and so without a range.
      index = range.high < position ? m_open.erase(index) : std::next(index);
    }
    return nullptr;
  }

 private:
  std::vector<NupaNodePtr> m_lines;
  std::vector<size_t> m_byStart;  // indexes into m_lines, by the start of their ranges
  size_t m_reached = 0;           // in m_byStart: those before have started
  std::set<size_t> m_open;        // started and not passed, in input order
};

class LineAnalysis {
 public:
  // With a given line, the letters are its own, and it is measured where it stands.
  LineAnalysis(LetterArray& letters, const TextLineInput& input, const FormatterSettingImpl* settings,
               NupaLTextLine* givenLine)
      : m_letters(letters),
        m_input(input),
        m_elements(input.textElements, letters.Count()),
        m_madeLines(input.madeLines),
        m_findBullets(!settings || settings->m_findBullets),
        m_givenLine(givenLine) {}

  void Run() {
    const int32_t count = m_letters.Count();
    // The page's first line may start with an earlier run's tab. A line feed or carriage return there has no line end
    // before it and is a letter like any other: a form's text may start with one.
    int32_t start = FreesLetters() ? SkipMarks(0, IsLeadingTabMark) : 0;
    for (int32_t position = start; position < std::min(count, m_letters.Count());) {
      if (const NupaNodePtr made = m_madeLines.At(position)) {
        start = position = FillMadeLine(*made, start);
        m_stretchHoldsTab = false;
        continue;
      }
      _LS_LETTER& letter = m_letters[position++];
      if (letter.charCode == u'\t') {
        letter.charCode = u' ';
        m_stretchHoldsTab = true;
        m_lastTabAt = position - 1;
      }
      if (EndsLine(letter) || (position == count && FreesLetters())) {
        position = TakeInMarkMadeOfBlank(position);
        const StoredLineEnd stored = ReadsStoredLines() ? StoredPage::EndOfLine(m_letters, position) : StoredLineEnd{};
        const int32_t end = FreesLetters() ? TakeBackBreakMark(start, position) : position;
        AnalyseStretch({std::exchange(start, position), end}, stored);
        m_stretchHoldsTab = false;
        if (ReadsStoredLines()) NoteWordGoingOn(stored, position);
        if (FreesLetters()) start = position = SkipBreakMarks(position);
      }
    }
    if (!m_linesWithBullets.empty()) ClassifyLineBullets(m_linesWithBullets);
  }

 private:
  // The last letters of a page make a line also without a line end, since the page's array is freed afterwards. A line
  // measured again keeps its letters, and those behind its last line end are not measured.
  bool FreesLetters() const { return !m_givenLine; }
  // The lines of a page formatted again, whose letters the record of the stored page speaks of. A line measured again
  // has no record in its input, and keeps what the page showed of it.
  bool ReadsStoredLines() const { return m_input.stored != nullptr; }

  // An earlier run ended the line with a line feed or a carriage return, made of the space behind its last word or put
  // behind a word that had none. This run marks the line's end anew, so the line goes back to how that run found it:
  // kept as a letter, the mark would get a space after it and then a mark of its own, one more with every run. Returns
  // the end of the line's letters.
  int32_t TakeBackBreakMark(int32_t start, int32_t end) {
    _LS_LETTER& mark = m_letters[end - 1];
    if (!IsBreakMark(mark)) return end;
    // A line break put behind a letter is taken back. A paragraph's end put behind a line-end hyphen parted its word
    // there, and the page showed the hyphen as a plain one: the mark becomes a blank, as any paragraph's end does,
    // unless the run lays the page out anew and the word went on behind it. Then the hyphen is soft again, as the
    // page's lines came, and the word reads whole where this run joins the two paragraphs.
    const bool laysOutAnew = ReadsStoredLines() && !m_input.stored->KeepsDecisions();
    if (end - 1 > start && TakesBackMarkBehind(m_letters[end - 2], mark, laysOutAnew)) {
      GiveBackLineEnd(m_letters[end - 2], mark);
      return end - 1;
    }
    // A blank marked soft joins the words around it. A paragraph's end parted them, and so does the blank made of it.
    // The hyphen in front of it keeps the mark that the page gave it: plain where the run that stored the page ended
    // the paragraph at it, soft where an edit cut the word's tail off into a paragraph of its own. Made plain, that
    // hyphen would part the word for a host that reads the two paragraphs on from one another.
    if ((mark.makeUp & L_MU_ENDOFPARA) != 0) mark.makeUp &= ~L_MU_SOFTHYPHEN;
    mark.charCode = u' ';
    return end;
  }

  // The run that stored the page ended the line with two blanks, the second to part its last word from the text that
  // goes on in the next column, and made the paragraph's end, or a line break, of the second: the line's end stands on
  // the first. The mark is a blank that the page showed. Skipped as a mark put behind the line's end, it would be
  // lost, and this run would make its mark of the first blank: one blank fewer, and a line fewer where the document
  // pass reads the paragraph's lines at their ends. So the mark stays in the line and is taken back as any mark that
  // ends one. A mark behind a blank is one made of a blank, since a mark is put behind a letter only where that is no
  // blank; an empty paragraph's mark begins a stored paragraph of its own. Only a run that keeps the stored paragraphs
  // takes it in: the first blank is the one that parted the word from the next column, which a run that lays the page
  // out anew may not go on in. It skips the mark as any other, so the line ends with one blank, as it did before the
  // storing run, and puts its own behind it where its paragraph goes on elsewhere. Returns the end of the line.
  int32_t TakeInMarkMadeOfBlank(int32_t end) {
    if (!ReadsStoredLines() || !m_input.stored->KeepsDecisions() || !m_letters.Holds(end)) return end;
    if (!IsBreakMark(m_letters[end]) || m_letters[end - 1].charCode != u' ' || m_madeLines.At(end)) return end;
    const std::optional<int32_t> paragraph = m_input.stored->ParagraphHolding(end - 1);
    return paragraph && m_input.stored->ParagraphHolding(end) == paragraph ? end + 1 : end;
  }

  // The run that stored the page ended a paragraph that it linked on into another at a soft hyphen, with a blank behind
  // the hyphen that ends the line as well as the hyphen does. Read as a stretch of its own, the blank holds no word and
  // makes no line: the paragraph's end puts it back.
  bool ShowsBlankBehindSoftHyphen(int32_t end) const {
    if (!m_letters.Holds(end) || end == 0) return false;
    const _LS_LETTER& blank = m_letters[end];
    if (blank.charCode != u' ' || !EndsLine(blank) || !IsSoftHyphen(m_letters[end - 1])) return false;
    const std::optional<int32_t> paragraph = m_input.stored->ParagraphHolding(end - 1);
    return paragraph && m_input.stored->ParagraphHolding(end) == paragraph;
  }

  // The marks that an earlier run put right behind a line's end: the line feed of a paragraph whose text ends without a
  // space, the marks of empty paragraphs, and the tab in front of a line's first words. They hold no text, and this run
  // writes the marks it needs anew: kept, the tab would turn into a space, and the next tab go in front of it, one
  // more space with every run.
  int32_t SkipBreakMarks(int32_t position) { return SkipMarks(position, IsMarkBehindLineEnd); }

  static bool IsMarkBehindLineEnd(const _LS_LETTER& letter) { return IsBreakMark(letter) || IsLeadingTabMark(letter); }

  // A tab in front of the line's first words says that the page set a stop in the line that follows.
  int32_t SkipMarks(int32_t position, bool (*isMark)(const _LS_LETTER&)) {
    while (m_letters.Holds(position) && isMark(m_letters[position]) && !m_madeLines.At(position)) {
      m_stretchHoldsTab |= IsLeadingTabMark(m_letters[position]);
      ++position;
    }
    return position;
  }

  // What the stored page showed of the line: where the stored paragraphs that hold its first and last shown letters
  // begin, whether the line begins the first, and how it ends.
  void NoteStoredLine(NupaLTextLine& line, std::span<const _LS_LETTER> letters, int32_t low,
                      const StoredLineEnd& end) const {
    const auto isShown = [](const _LS_LETTER& letter) { return IsShownCode(letter.charCode); };
    const auto shown = std::ranges::find_if(letters, isShown);
    if (shown == letters.end()) {
      line.stored.endsInLineBreak = end.breaksLine;
      return;
    }
    const int32_t first = low + static_cast<int32_t>(shown - letters.begin());
    const auto lastShown = std::ranges::find_if(letters | std::views::reverse, isShown);
    const int32_t last = low + static_cast<int32_t>(std::prev(lastShown.base()) - letters.begin());
    line.stored = m_input.stored->LineOf(first, last, end);
    line.stored.continuesWord = m_wordGoesOnIn && m_input.stored->ParagraphHolding(first) == m_wordGoesOnIn;
    // A hyphen that ended a paragraph plain is soft again once this run takes the paragraph's end back.
    line.stored.endsInSoftHyphen = IsSoftHyphen(*lastShown) && !end.endsParagraphAtPlainHyphen;
    line.stored.showsBlankBehindSoftHyphen = ShowsBlankBehindSoftHyphen(low + static_cast<int32_t>(letters.size()));
    line.stored.showsTab = m_stretchHoldsTab;
    line.stored.endsInTab = m_lastTabAt == low + static_cast<int32_t>(letters.size()) - 1;
  }

  // The stored paragraph in which the word that ends the stretch up to `end` goes on into the next line, if it does.
  void NoteWordGoingOn(const StoredLineEnd& stored, int32_t end) {
    m_wordGoesOnIn = stored.endsInSoftHyphen ? m_input.stored->ParagraphHolding(end - 1) : std::nullopt;
  }

  // Returns the position behind its letters.
  int32_t FillMadeLine(NupaNode& made, int32_t start) {
    m_wordGoesOnIn.reset();
    AppendLetters(made, m_letters.Slice(start, made.m_Range.high));
    CloneTextElements(made, m_elements);
    return std::exchange(made.m_Range, kNoRange).high;
  }

  void AnalyseStretch(_LS_COUNTRANGE range, StoredLineEnd stored) {
    const std::span<const _LS_LETTER> letters = m_letters.Slice(range.low, range.high);
    LetterTally tally;
    for (const _LS_LETTER& letter : letters) tally.Add(letter);
    if (!tally.HasWordLetter()) return;
    const WordSize firstWord = MeasureFirstWord(letters);

    const Ref<NupaLTextLine> line = m_givenLine ? m_givenLine : MakeLine(range);
    line->m_Range = kNoRange;
    tally.StoreIn(*line);
    if (ReadsStoredLines()) NoteStoredLine(*line, letters, range.low, stored);
    if (ReadsStoredLines()) line->stored.marker = m_input.stored->MarkerAt(range.low);
    if (m_input.spelledMarkers) {
      if (const auto spelled = m_input.spelledMarkers->find(range.low); spelled != m_input.spelledMarkers->end())
        line->m_spelledMarker = spelled->second;
    }
    line->MaxSpace = tally.LargestGap().value_or(0);
    line->HasPunctEnd |= EndsSentence(letters);
    line->HasCapitalStart = ChrUIsUpper(letters.front().charCode);
    CountDroppedLetters(*line, letters, m_input.dropFonts);
    CalcExpansions(*line, m_input.defaultRun);
    CalcLetterGeometry(*line, m_input.defaultRun);

    Place(line, range);
    MeasureAlongDirection(*line, firstWord);
    if (m_letters.Holds(range.high)) DropSpaceBetweenUprightLetters(*line, m_letters[range.high].charCode);
    if (!m_givenLine) AddLineEndSpace(*line, m_letters[range.high - 1]);
    if (!line->m_Parent && !m_givenLine) line->ReleaseReferences();
  }

  Ref<NupaLTextLine> MakeLine(_LS_COUNTRANGE range) {
    const Ref<NupaLTextLine> line = MakeNode<NupaLTextLine>();
    line->m_Range = range;
    line->m_madeNumber = ++m_linesMade;
    AppendLetters(*line, m_letters.Slice(range.low, range.high));
    CloneTextElements(*line, m_elements);
    return line;
  }

  // The lines come in the order of their letters, which on a page read for the first time is that of its zones and
  // their lines. A stored paragraph may hold letters that no zone's range names: a heading pass that parts a paragraph
  // behind a heading copies the part's letters behind all others of the page. Their line goes in front of the first
  // line of its area that a stored paragraph behind its own holds, as the stored page read: behind them all, the
  // heading would follow the text of its section. Every other line keeps the order of its letters.
  NodePosition StoredPlaceIn(NupaNode& home, const NupaLTextLine& line, _LS_COUNTRANGE range) const {
    if (!m_input.stored || !m_input.stored->LiesBeyondEveryZone(range.low)) return home.m_list.end();
    const std::optional<size_t> own = m_input.stored->PlaceOf(line.stored);
    if (!own) return home.m_list.end();
    return std::ranges::find_if(home.m_list, [&](const NupaNodePtr& child) {
      const auto other = child.As<NupaLTextLine>();
      return other && m_input.stored->PlaceOf(other->stored) > own;
    });
  }

  void Place(const Ref<NupaLTextLine>& line, _LS_COUNTRANGE range) {
    LineHome home;
    if (ReadsStoredLines() && !m_givenLine) home = {StoredZoneHome(*line, range, m_input), true};
    if (!home.container) home = FindHome(*line, m_input);
    if (!home.container && !m_givenLine) home.container = LastResortHome(*line, m_input);
    if (!home.container) return;

    if (m_givenLine) {
      line->ReplaceTabLetters();
    } else {
      const NodePosition stored = StoredPlaceIn(*home.container, *line, range);
      if (stored == home.container->m_list.end()) {
        AppendChildNode(*home.container, line);
      } else {
        InsertChildNodeBefore(*home.container, stored, line);
      }
    }
    BuildTabStops(*line);
    if (!home.liesInTextArea) return;

    line->m_MinSpace = std::min(line->m_MinSpace, line->m_AveChar);
    if (!m_findBullets) return;
    FindBullets(*line);
    if (!line->m_bullets.empty()) m_linesWithBullets.push_back(line);
  }

  static void MeasureAlongDirection(NupaLTextLine& line, const WordSize& firstWord) {
    const _LE_TEXTDIRECTION inherited = line.m_Parent ? EffectiveDirection(*line.m_Parent) : L_TD_NOSET;
    line.m_lineDirection = inherited == L_TD_NOSET ? L_TD_LEFT_TO_RIGHT : inherited;
    CalcBaseline(line);
    line.FirstWord = line.m_lineDirection <= L_TD_RIGHT_TO_LEFT ? firstWord.width : firstWord.height;
    line.m_firstWordLetters = firstWord.letterCount;
  }

  LetterArray& m_letters;
  const TextLineInput& m_input;
  const TextElementIndex m_elements;
  MadeLineCursor m_madeLines;
  const bool m_findBullets;
  const Ref<NupaLTextLine> m_givenLine;
  TextLines m_linesWithBullets;
  int32_t m_linesMade = 0;
  std::optional<int32_t> m_wordGoesOnIn;  // the stored paragraph of the word that ends the last stretch, going on
  // A tab stood among the letters of the stretch read so far, or in front of them, before the analysis made a blank of
  // it or skipped it.
  bool m_stretchHoldsTab = false;
  int32_t m_lastTabAt = -1;  // where in the letters the analysis last made a blank of a tab
};

}  // namespace

void CPD::AnalyzeTextLine(LetterArray& letters, const TextLineInput& input) const {
  LineAnalysis(letters, input, m_settings, nullptr).Run();
  letters.Free();
  for (const NupaNodePtr& made : input.madeLines) {
    if (made->m_Parent.Is(NodeType::FormGroup)) made->m_Parent->m_Range = kNoRange;
  }
}

void CPD::Refresh(NupaLTextLine& line) const {
  TextLineInput input;
  if (const Ref<NupaLArea> area = line.FindAncestor<NupaLArea>()) input.textAreas.push_back(area);
  LineAnalysis(line.m_letters, input, m_settings, &line).Run();
}
