#include "ParaDetect/lists/PDChunkSet.h"

#include <algorithm>
#include <map>

#include "Nupa/base/NupaTextRun.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/Tunables.h"
#include "ParaDetect/lines/LineLetters.h"
#include "zontak/Characters.h"

namespace {

using Stops = std::vector<_LS_TAB>;

// Twips.
constexpr int32_t kColumnReach = 72;
constexpr int32_t kLoneLineRightMargin = 199;  // text that ends this near the right edge is set against it
constexpr int32_t kColumnRightMargin = 222;
constexpr int32_t kFarRightMargin = 666;  // a chunk that starts this near it is given room to grow
constexpr int32_t kIndentSlack = 144;

constexpr int32_t kEndSearchLetters = 3;
constexpr int32_t kFewTabbedLines = 4;
constexpr char16_t kBlackSquare = 0x25A0;

int32_t GridBelow(int32_t x) { return x / kFineGrid * kFineGrid; }
int32_t GridAbove(int32_t x) { return GridBelow(x + kFineGrid - 1); }

bool IsTab(const _LS_LETTER& letter) { return letter.charCode == u'\t'; }
bool IsSpace(const _LS_LETTER& letter) { return letter.charCode == u' '; }
bool StartsWithTab(const NupaLTextLine& line) { return !line.m_letters.empty() && IsTab(line.m_letters.front()); }

// As the mark that closes an article or a proof.
bool EndsWithTabbedSquare(const LetterArray& letters) {
  const int32_t tab = letters.Count() - 3;
  return tab >= 0 && IsTab(letters[tab]) && letters[tab + 1].charCode == kBlackSquare;
}

int32_t JoinColumn(std::vector<int32_t>& columns, int32_t x) {
  if (const int32_t index = FindNearValue(columns, x); index != kNoColumn) return index;
  columns.push_back(x);
  return static_cast<int32_t>(columns.size()) - 1;
}

// The marker itself, or the text right behind it.
bool BelongsToMarker(const NupaLTextLine& line, int32_t first) {
  if (line.m_bullets.empty() || line.m_bullets.front().type == L_BULT_NONE) return false;
  if (first < 2) return true;
  const int32_t textStart = line.m_bullets.front().textStart;
  return textStart != PDBullets::kNoTextStart && line.m_letters[first].l <= textStart + kColumnReach;
}

// The x of the last separator, when the letters are mostly digits.
std::optional<int32_t> FindDecimalSeparator(std::span<const _LS_LETTER> letters) {
  std::optional<int32_t> separator;
  int32_t digits = 0;
  for (const _LS_LETTER& letter : letters) {
    if (letter.charCode == u'.' || letter.charCode == u',') separator = CenterX(letter.Rect());
    if (ChrUIsDigit(letter.charCode)) ++digits;
  }
  return digits > (std::ssize(letters) - 1) / 2 ? separator : std::nullopt;
}

struct Support {
  int32_t column = kNoColumn;
  int32_t count = -1;
};

// The first column on a tie.
Support BestSupported(const std::vector<PDChunk>& chunks, int32_t PDChunk::*field) {
  std::map<int32_t, int32_t> counts;
  for (const PDChunk& chunk : chunks) {
    if (chunk.*field != kNoColumn) ++counts[chunk.*field];
  }
  Support best;
  for (const auto& [column, count] : counts) {
    if (count > best.count) best = {column, count};
  }
  return best;
}

// The stops that most of the lines have, unless too few agree on them.
std::optional<Stops> FindModelStops(const TextLines& lines) {
  std::map<Stops, int32_t> groups;
  for (const Ref<NupaLTextLine>& line : lines) ++groups[line->m_tabs];
  if (groups.empty()) return std::nullopt;

  const auto best = std::ranges::max_element(groups, {}, [](const auto& group) { return group.second; });
  if (std::ssize(lines) >= kFewTabbedLines && best->second < std::ssize(lines) / 2) return std::nullopt;
  const auto rival = std::find_if(std::next(best), groups.end(), [&](auto& g) { return g.second == best->second; });
  return rival != groups.end() && rival->first.size() > best->first.size() ? rival->first : best->first;
}

// The index behind the first word that ends near x: that of a space, or the letter count.
std::optional<int32_t> FindWordEndAt(const LetterArray& letters, int32_t x) {
  for (int32_t end = 1; end <= letters.Count(); ++end) {
    const _LS_LETTER& last = letters[end - 1];
    const bool endsWord = !IsSpace(last) && (end == letters.Count() || IsSpace(letters[end]));
    if (endsWord && std::abs(last.r - x) < kColumnReach) return end;
  }
  return std::nullopt;
}

}  // namespace

int32_t FindNearValue(std::span<const int32_t> values, int32_t value) {
  const auto found = std::ranges::find_if(values, [value](int32_t v) { return std::abs(v - value) < kColumnReach; });
  return found == values.end() ? kNoColumn : static_cast<int32_t>(found - values.begin());
}

PDChunkSet::PDChunkSet(const NupaLArea& area, Ref<NupaTextRun> defaultRun)
    : m_lines(LinesOf(area)),
      m_areaLeft(area.Box().left),
      m_areaWidth(Width(area.Box())),
      m_defaultRun(std::move(defaultRun)) {}

void PDChunkSet::BuildTabChunks() {
  SortLineTabs();
  if (!CollectChunks()) return;
  while (!m_chunks.empty()) ApplyColumn(PickColumn());
  SortLineTabs();
  if (PdHarmoniseTabs.Value() != 0) HarmoniseTabLists();
  FinishLineTabs();
}

TextLines PDChunkSet::TabbedLines() const {
  TextLines tabbed = m_lines;
  std::erase_if(tabbed, [](const Ref<NupaLTextLine>& line) { return line->m_tabs.empty(); });
  return tabbed;
}

void PDChunkSet::SortLineTabs() {
  for (const Ref<NupaLTextLine>& line : m_lines) std::ranges::sort(line->m_tabs);
}

bool PDChunkSet::CollectChunks() {
  const TextLines tabbed = TabbedLines();
  if (tabbed.size() == 1) {
    AdjustLoneLine(*tabbed.front());
  } else {
    for (const Ref<NupaLTextLine>& line : tabbed) AddLineChunks(line);
  }
  return !m_chunks.empty();
}

void PDChunkSet::AdjustLoneLine(NupaLTextLine& line) const {
  const int32_t lineEnd = line.Box().right - m_areaLeft;
  if (EndsWithTabbedSquare(line.m_letters)) {
    line.m_tabs.front().position = lineEnd;
    line.m_tabs.front().alignment = L_ALIGN_RIGHT;
    return;
  }
  _LS_TAB& last = line.m_tabs.back();
  if (last.alignment == L_ALIGN_LEFT && lineEnd > std::max(m_areaWidth * 4 / 5, m_areaWidth - kLoneLineRightMargin)) {
    last = {lineEnd, L_ALIGN_RIGHT, last.leadingChar};
  }
  for (_LS_TAB& stop : line.m_tabs) {
    stop.position = stop.alignment == L_ALIGN_RIGHT ? GridAbove(stop.position) : GridBelow(stop.position);
  }
}

void PDChunkSet::AddLineChunks(const Ref<NupaLTextLine>& line) {
  const Stops stops = std::exchange(line->m_tabs, {});
  const size_t chunksBefore = m_chunks.size();
  // With a tab in front, the line's first words are a chunk like the others. That tab has no stop.
  size_t stopsPassed = StartsWithTab(*line) ? 1 : 0;
  if (stopsPassed == 0) InsertLetter(*line, BareLetter(u'\t'), 0);
  const auto addChunk = [&](int32_t first, int32_t last) {
    const size_t passed = std::min(stopsPassed++, stops.size());
    AddChunk(line, first, last, passed == 0 ? L_LEADER_NOT : stops[passed - 1].leadingChar);
  };

  const LetterArray& letters = line->m_letters;
  std::optional<int32_t> first;
  int32_t last = 0;
  for (int32_t index = 0; index < letters.Count(); ++index) {
    if (IsTab(letters[index])) {
      if (first) addChunk(*first, last);
      first.reset();
    } else if (!IsSpace(letters[index])) {
      if (!first) first = index;
      last = index;
    }
  }
  if (!first) first = last = letters.Count() - 1;
  addChunk(*first, last);

  if (m_chunks.size() == chunksBefore) RemoveLetter(*line, 0);
}

void PDChunkSet::AddChunk(const Ref<NupaLTextLine>& line, int32_t first, int32_t last, _LE_LEADER leader) {
  if (BelongsToMarker(*line, first)) return;
  PDChunk& chunk = m_chunks.emplace_back(PDChunk{.line = line, .leadingChar = leader});
  chunk.startColumn = JoinColumn(m_columnStarts, StartOf(*line, first));
  chunk.endColumn = JoinColumn(m_columnEnds, EndOf(*line, first, last));
  if (!line->m_bullets.empty()) return;
  if (const std::optional<int32_t> separator = FindDecimalSeparator(line->m_letters.Slice(first, last + 1))) {
    chunk.decimalColumn = JoinColumn(m_columnEnds, *separator - m_areaLeft);
  }
}

// A run also counts for the letter just behind it.
Ref<NupaTextRun> PDChunkSet::RunAround(const NupaLTextLine& line, int32_t letter) const {
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(line.m_list)) {
    if (run->m_Range.low <= letter && letter <= run->m_Range.high) return run;
  }
  return m_defaultRun;
}

int32_t PDChunkSet::StartOf(const NupaLTextLine& line, int32_t first) const {
  const Ref<NupaTextRun> run = RunAround(line, first);
  const int32_t x = line.m_letters[first].l + (run ? run->m_expand2left : 0) - m_areaLeft;
  const int32_t room = line.m_leftSpace + Width(line.Box()) + line.m_rightSpace;
  const bool farRight = x > std::min(room * 5 / 6, room - kFarRightMargin);
  return farRight ? (x - kCoarseGrid) / kCoarseGrid * kCoarseGrid : x;
}

int32_t PDChunkSet::EndOf(const NupaLTextLine& line, int32_t first, int32_t last) const {
  const int32_t lowest = std::max(std::max(last - kEndSearchLetters, first) - 1, 0);
  while (last > lowest && line.m_letters[last].r <= m_areaLeft) --last;  // letters without a box
  const Ref<NupaTextRun> run = RunAround(line, last);
  return line.m_letters[last].r + (run ? run->m_expand2right : 0) - m_areaLeft;
}

PDChunkSet::Column PDChunkSet::PickColumn() const {
  const Support start = BestSupported(m_chunks, &PDChunk::startColumn);
  const Support end = BestSupported(m_chunks, &PDChunk::endColumn);
  const Support decimal = BestSupported(m_chunks, &PDChunk::decimalColumn);
  const int32_t startX = m_columnStarts[start.column];

  const bool tiesWithLeftEdge = decimal.count == start.count && startX < kColumnReach;
  if (decimal.count >= std::max({start.count, end.count, 2}) && !tiesWithLeftEdge) {
    return {decimal.column, L_ALIGN_DECIMAL};
  }
  const bool atRightEdge = startX > m_areaWidth / 2 &&
                           m_columnEnds[end.column] > std::max(m_areaWidth * 3 / 4, m_areaWidth - kColumnRightMargin);
  if (start.count < end.count || (start.count == end.count && atRightEdge)) return {end.column, L_ALIGN_RIGHT};
  return {start.column, L_ALIGN_LEFT};
}

void PDChunkSet::ApplyColumn(Column column) {
  const bool left = column.alignment == L_ALIGN_LEFT;
  const bool right = column.alignment == L_ALIGN_RIGHT;
  const int32_t x = (left ? m_columnStarts : m_columnEnds)[column.index];
  const int32_t position = right ? GridAbove(x) : GridBelow(x);
  const auto isMember = [&](const PDChunk& chunk) {
    return (left ? chunk.startColumn : right ? chunk.endColumn : chunk.decimalColumn) == column.index;
  };
  for (const PDChunk& chunk : m_chunks) {
    if (isMember(chunk)) chunk.line->m_tabs.push_back({position, column.alignment, chunk.leadingChar});
  }
  std::erase_if(m_chunks, isMember);
}

void PDChunkSet::HarmoniseTabLists() {
  const TextLines tabbed = TabbedLines();
  const std::optional<Stops> model = FindModelStops(tabbed);
  if (!model) return;
  for (const Ref<NupaLTextLine>& line : tabbed) {
    while (AdoptRightStop(*line, *model)) continue;
  }
}

// Gives the line the first right stop of the model that it lacks although one of its words ends there.
bool PDChunkSet::AdoptRightStop(NupaLTextLine& line, const Stops& model) const {
  Stops& stops = line.m_tabs;
  for (size_t i = 0; i < std::min(stops.size(), model.size()); ++i) {
    const _LS_TAB& wanted = model[i];
    const auto isThere = [&](const _LS_TAB& stop) { return stop.position == wanted.position; };
    if (wanted.alignment != L_ALIGN_RIGHT || std::any_of(stops.begin() + i, stops.end(), isThere)) continue;
    const std::optional<int32_t> end = FindWordEndAt(line.m_letters, m_areaLeft + wanted.position);
    if (!end) continue;
    // A stored page formatted again showed a blank there, in a line that its tabs did not set: the blank stays. Where
    // it showed a tab behind the line's last word, the tab is one again. An edit formats the area that it makes alone
    // and may give the line that stop; laid out in its column, the line finds the stop again, and its blank, read back
    // from the tab, would end the line as a blank that the page never showed.
    const bool showedBlank = StoredPage::HoldsLine(line) && !StoredPage::ShowedTabAtEnd(line, *end);
    if (line.m_letters.Holds(*end) && showedBlank) continue;
    if (line.m_letters.Holds(*end)) {
      line.m_letters[*end].charCode = u'\t';
      stops.insert(stops.begin() + i, wanted);
    } else {
      stops[i] = wanted;
    }
    return true;
  }
  return false;
}

void PDChunkSet::FinishLineTabs() {
  for (const Ref<NupaLTextLine>& line : m_lines) {
    if (!line->m_tabs.empty() && StartsWithTab(*line)) DropLeadingTab(*line);
    if (!line->m_tabs.empty() && line->m_tabs.back().alignment == L_ALIGN_RIGHT) line->SoftNewLine = true;
  }
}

// A tab that only indents the line goes, and so does its stop when the text starts there.
void PDChunkSet::DropLeadingTab(NupaLTextLine& line) const {
  const _LS_TAB stop = line.m_tabs.front();
  const bool indents = stop.alignment == L_ALIGN_LEFT && stop.leadingChar == L_LEADER_NOT;
  if (!indents && line.m_bullets.empty()) return;
  RemoveLetter(line, 0);
  if (line.m_letters.empty()) return;
  const int32_t textStart = indents ? line.m_letters.front().l : line.m_bullets.front().textStart;
  if (stop.position + m_areaLeft - kIndentSlack < textStart) line.m_tabs.erase(line.m_tabs.begin());
}
