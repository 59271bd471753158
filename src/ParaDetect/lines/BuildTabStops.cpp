#include "ParaDetect/lines/BuildTabStops.h"

#include "Nupa/table/NupaLCell.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/lines/LineLetters.h"

namespace {

// Up to this position a gap may follow a list marker, and a narrower one is a tab.
constexpr int32_t kLastMarkerPosition = 4;

// Times the mean letter width.
constexpr double kWideGap = 3.5;
constexpr int32_t kWideSmallestGap = 5;
constexpr int32_t kCellEvenMarkerGap = 3;
constexpr int32_t kCellEvenGap = 7;
constexpr int32_t kCellGapSpread = 2;
// Times the smallest gap.
constexpr int32_t kOutstandingGap = 2;
constexpr int32_t kMarkerGapSpread = 4;
// Times a letter with the smallest gap.
constexpr double kLetterAndGap = 1.5;

bool IsTab(const _LS_LETTER& letter) { return letter.charCode == u'\t'; }
bool IsSpace(const _LS_LETTER& letter) { return letter.charCode == u' '; }

void MakeTab(NupaLTextLine& line, _LS_LETTER& space, int32_t stop, uint32_t leader) {
  line.m_tabs.push_back({stop, L_ALIGN_LEFT, static_cast<_LE_LEADER>(leader)});
  space.charCode = u'\t';
}

// Returns the position from which other gaps are looked for.
int32_t MakeBulletTab(NupaLTextLine& line) {
  LetterArray& letters = line.m_letters;
  if ((letters.front().makeUp & L_MU_BULLET) == 0 || letters.Count() < 2) return 0;
  if (!IsSpace(letters[1])) return 1;
  const auto text = std::find_if_not(letters.begin() + 1, letters.end(), IsSpace);
  if (text != letters.end()) {
    MakeTab(line, *std::prev(text), text->l, L_LEADER_NOT);
    line.HasBullet = text->l;
  }
  return static_cast<int32_t>(text - letters.begin());
}

void MakeLeaderTabs(NupaLTextLine& line) {
  const Ref<NupaLCell> cell = line.m_Parent.As<NupaLCell>();
  bool afterText = false;
  for (_LS_LETTER& letter : line.m_letters) {
    if (IsLeaderSpace(letter)) {
      if (afterText && cell) cell->m_gottaleft = true;
      line.Leaded = true;
      MakeTab(line, letter, letter.r, letter.firstChoiceIdx);
    }
    afterText |= !IsSpace(letter) && letter.r != 0;
  }
}

// `position` is that of the letter behind the gap.
bool IsTabGap(const NupaLTextLine& line, int32_t gap, int32_t position) {
  const int32_t smallest = line.m_MinSpace;
  const int32_t largest = line.MaxSpace;
  const int32_t letter = line.m_AveChar;
  const bool afterMarker = position <= kLastMarkerPosition;
  const bool exceedsLetterAndGap = gap > kLetterAndGap * (smallest + letter);

  if (line.m_Parent.Is<NupaLCell>()) {
    if (largest == smallest) return gap > (afterMarker ? kCellEvenMarkerGap : kCellEvenGap) * letter;
    if (afterMarker) return (gap == largest && gap > smallest + letter) || exceedsLetterAndGap;
    return largest - smallest > kCellGapSpread * letter && exceedsLetterAndGap;
  }
  const bool standsOut =
      gap > kOutstandingGap * smallest || smallest > kWideSmallestGap * letter || smallest == largest;
  if (gap > kWideGap * letter && standsOut) return true;
  return afterMarker && largest > kMarkerGapSpread * smallest && exceedsLetterAndGap;
}

void MakeGapTabs(NupaLTextLine& line, int32_t start) {
  // Measured again in the zones that the page stored, a gap may read otherwise than the first run read it, as in a
  // table cell that the first run made of the line's area only after it had read the line: a gap that the page showed
  // as a blank would become a tab.
  if (StoredPage::ShowedNoTab(line)) return;
  int32_t previousRight = 0;
  _LS_LETTER* lastSpace = nullptr;
  for (int32_t position = start; position < line.m_letters.Count(); ++position) {
    _LS_LETTER& letter = line.m_letters[position];
    if (IsSpace(letter)) {
      if (position > 0) lastSpace = &letter;
      continue;
    }
    if (lastSpace && previousRight != 0 && letter.l > previousRight) {
      if (IsTabGap(line, letter.l - previousRight, position)) {
        MakeTab(line, *lastSpace, letter.l, lastSpace->firstChoiceIdx);
      }
      lastSpace = nullptr;
    }
    previousRight = letter.r;
  }
}

void MakeFillerSpace(NupaLTextLine& line, int32_t position) {
  _LS_LETTER& letter = line.m_letters[position];
  letter.charCode = u' ';
  if (position > 0) letter.l = line.m_letters[position - 1].r;
  letter.r = letter.l + line.m_AveChar;
  letter.numOfChoices = 0;
  letter.firstChoiceIdx = 0;
}

// Tabs with nothing but spaces between them become one: the last, with the first leader among them.
void MergeAdjacentTabs(NupaLTextLine& line) {
  const LetterArray& letters = line.m_letters;
  std::vector<_LS_TAB>& stops = line.m_tabs;
  size_t nextStop = 0;
  for (int32_t first = 0; first < letters.Count(); ++first) {
    if (!IsTab(letters[first])) continue;
    int32_t lastTab = first;
    size_t tabCount = 1;
    for (int32_t next = first + 1; letters.Holds(next) && (IsTab(letters[next]) || IsSpace(letters[next])); ++next) {
      if (!IsTab(letters[next])) continue;
      lastTab = next;
      ++tabCount;
    }
    // Tabs that came with the recognised text have no stop of their own: past the last stop nothing is read.
    if (nextStop + tabCount > stops.size()) return;

    const auto begin = stops.begin() + static_cast<std::ptrdiff_t>(nextStop++);
    const auto last = begin + static_cast<std::ptrdiff_t>(tabCount - 1);
    last->leadingChar = std::find_if(begin, last, [](const _LS_TAB& stop) { return stop.leadingChar; })->leadingChar;
    stops.erase(begin, last);
    // Up to the last tab only: the spaces behind it are no tab, and the kept stop needs its tab letter.
    for (; first < lastTab; ++first) MakeFillerSpace(line, first);
  }
}

}  // namespace

void BuildTabStops(NupaLTextLine& line) {
  if (line.m_letters.empty()) return;
  const int32_t textStart = MakeBulletTab(line);
  MakeLeaderTabs(line);
  MakeGapTabs(line, textStart);
  // The end of a paragraph would swallow a trailing tab.
  if (IsTab(line.m_letters.back())) line.m_letters.push_back(BareLetter(u' '));
  std::ranges::sort(line.m_tabs);
  MergeAdjacentTabs(line);
}
