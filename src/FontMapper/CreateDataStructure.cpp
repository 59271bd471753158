// Cuts the page's letters into lines, and the lines into runs of one physical font.

#include <algorithm>

#include "FontMapper/FontMapperData.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/NupaShape.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/GuardedStep.h"

namespace {

constexpr uint32_t kLineEndingMakeUp = 0xFF & ~L_MU_SOFTHYPHEN;
// A letter has a descender when it reaches this far below the baseline: a share of the ascent, or at least the twips.
constexpr int32_t kAscentsPerDescender = 6;
constexpr int32_t kMinDescender = 20;

bool HasBox(const _LS_LETTER& letter) { return letter.r >= 1; }
bool IsSpace(const _LS_LETTER& letter) { return letter.charCode == u' '; }

tagRECT BoxAround(std::span<const _LS_LETTER> letters) {
  tagRECT box;
  for (const _LS_LETTER& letter : letters) {
    if (HasBox(letter)) box = UnionFromZero(box, letter.Rect());
  }
  return box;
}

void MeasureBaseline(NupaTextRun& run, std::span<const _LS_LETTER> letters, const NupaPFont& font, bool horizontal) {
  const int32_t minDescent = std::max(font.m_pFont.ascenderSize / kAscentsPerDescender, kMinDescender);
  int64_t baselineSum = 0, descentSum = 0;
  int32_t baselines = 0, descents = 0;
  for (const _LS_LETTER& letter : letters) {
    const int32_t baseline = letter.baseLine + (horizontal ? letter.t : letter.l);
    baselineSum += baseline;
    ++baselines;
    if (!horizontal || letter.b - baseline <= minDescent) continue;
    descentSum += letter.b - baseline;
    ++descents;
  }
  if (baselines != 0) run.m_meanBaseLine = static_cast<int32_t>(baselineSum / baselines);
  if (descents != 0) run.m_meanDescent = static_cast<int32_t>(descentSum / descents);
}

_LE_TEXTDIRECTION RunDirection(_LE_TEXTDIRECTION lineDirection, const NupaPFont& font) {
  if (lineDirection != L_TD_LEFT_TO_RIGHT && lineDirection != L_TD_RIGHT_TO_LEFT) return lineDirection;
  return font.m_pFont.extraFlags != 0 ? L_TD_RIGHT_TO_LEFT : L_TD_LEFT_TO_RIGHT;
}

class TextStructureBuilder {
 public:
  explicit TextStructureBuilder(FontMapperData& data) : m_data(data), m_letters(data.physPage.m_letterArray) {}

  // Letters behind the last line end form no line.
  void AddLines(NupaNode& container) { AddLines(container, container.m_Range); }

  void AddLines(NupaNode& container, _LS_COUNTRANGE range) {
    for (int32_t start = range.low, i = range.low; i < range.high && m_letters.Holds(i); ++i) {
      if (!(m_letters[i].makeUp & kLineEndingMakeUp)) continue;
      GuardedStep(kFontMapperLog, m_data.settings, "Error in CreateLine function!", [&] {
        CreateTextRuns(*CreateLine(container, {start, i + 1}));
      });
      start = i + 1;
    }
  }

  void ListFonts() {
    for (const auto& [physicalId, font] : m_fonts) m_data.fonts.push_back(font);
  }

 private:
  Ref<NupaLTextLine> CreateLine(NupaNode& container, _LS_COUNTRANGE range) const {
    const auto line = CreateChildNode<NupaLTextLine>(container);
    line->m_shape = line->m_extShape = NupaShape(BoxAround(m_letters.Slice(range.low, range.high)));
    line->m_Range = range;
    line->m_charNumber = range.high - range.low;
    line->m_lineDirection = container.GetTextDirection();
    return line;
  }

  void CreateTextRuns(NupaLTextLine& line) {
    const _LS_COUNTRANGE range = line.m_Range;
    Ref<NupaPFont> font = m_data.physPage.FindPFont(FontId(range.low));
    int32_t start = range.low;
    for (int32_t i = range.low; i < range.high; ++i) {
      const bool isLast = i + 1 == range.high;
      if (!isLast && !FontChangesBehind(i, range)) continue;

      const int32_t next = i + 1;
      if (start == i && IsSpace(m_letters[i]) && !RaisedLineEnd(line, i)) {
        // A lone space goes to the run behind it, so one that ends a line stays in none. Behind the page's last
        // letter there is no font to take.
        if (m_letters.Holds(next)) m_letters[i].pFontLocalId = FontId(next);
      } else if (font) {
        AddRun(line, {start, next}, font);
        start = next;
      }
      // Letters of a font that the page does not know make no run of their own: the next run takes them.
      font = m_letters.Holds(next) ? m_data.physPage.FindPFont(FontId(next)) : nullptr;
    }
  }

  int32_t FontId(int32_t letter) const { return m_letters[letter].pFontLocalId; }

  // A single space between two letters of one font is no change.
  bool FontChangesBehind(int32_t letter, _LS_COUNTRANGE line) const {
    const int32_t next = letter + 1;
    if (FontId(next) == FontId(letter)) return false;
    if (IsSpace(m_letters[next]) && next + 1 < line.high && FontId(next + 1) == FontId(letter)) return false;
    return !(IsSpace(m_letters[letter]) && letter > line.low && FontId(letter - 1) == FontId(next));
  }

  // The space that ends a line behind a superscript keeps a run of its own.
  bool RaisedLineEnd(const NupaLTextLine& line, int32_t space) const {
    if (line.m_list.empty()) return false;
    const NupaTextRun& run = *line.m_list.back().As<NupaTextRun>();
    return run.m_charFormat.subSuperScript == L_SU_SUPERSCRIPT && (m_letters[space].makeUp & L_MU_ENDOFLINE);
  }

  void AddRun(NupaLTextLine& line, _LS_COUNTRANGE range, const Ref<NupaPFont>& physicalFont) {
    const Ref<NupaLFont> font = GetOrCreateLFontForPFont(m_fonts, physicalFont);
    if (!font->m_Parent) AppendChildNode(m_data.logPage, font);

    const std::span<const _LS_LETTER> letters = m_letters.Slice(range.low, range.high);
    const auto run = CreateChildNode<NupaTextRun>(line);
    run->m_shape = NupaShape(BoxAround(letters));
    run->m_Range = range;
    run->m_charNumber = range.high - range.low;
    MeasureBaseline(*run, letters, *physicalFont, RunsAcrossThePage(line.m_lineDirection));
    run->SetFromPhysicalFont(*physicalFont, font);
    run->m_charFormat.textdirection = RunDirection(line.m_lineDirection, *physicalFont);
    if (run->m_charFormat.textdirection != L_TD_NOSET) run->m_charFormat.set |= L_CF_TEXTDIRECTION;

    font->m_numOfChars += run->m_charNumber;
    ++font->m_numOfUses;
    font->m_textRuns.push_back(run);
    m_data.languages.insert(run->m_charFormat.language);
  }

  FontMapperData& m_data;
  LetterArray& m_letters;
  LFontsByPFont m_fonts;
};

void Hold(std::vector<bool>& held, int32_t start, int32_t end) {
  std::fill(held.begin() + start, held.begin() + end, true);
}

// A stored paragraph may hold letters that no zone's range names: a heading pass that parts a paragraph behind a
// heading copies the part's letters to the end of the page's letters, behind every zone. Without lines of their own
// those letters would have no run, and the paragraph would be formatted again without the font and size that the
// store holds for them. They are set in the zone of the paragraph's area, as the paragraph was.
void AddLinesOfParagraphsBeyondTheirZone(FontMapperData& data, TextStructureBuilder& builder, std::vector<bool>& held) {
  const LetterArray& letters = data.physPage.m_letterArray;
  for (const auto& [zone, range] : data.lettersBeyondZones) {
    const int32_t low = std::clamp(range.low, 0, letters.Count());
    const int32_t high = std::clamp(range.high, low, letters.Count());
    for (int32_t start = low; start < high;) {
      if (held[static_cast<size_t>(start)]) {
        ++start;
        continue;
      }
      int32_t end = start;
      while (end < high && !held[static_cast<size_t>(end)]) ++end;
      builder.AddLines(*zone, {start, end});
      Hold(held, start, end);
      start = end;
    }
  }
}

void InheritDirection(NupaPCell& cell) {
  if (cell.m_txtDirection != L_TD_NOSET) return;
  const _LE_TEXTDIRECTION inherited = EffectiveDirection(cell);
  cell.m_txtDirection = inherited == L_TD_NOSET ? L_TD_LEFT_TO_RIGHT : inherited;
}

}  // namespace

std::vector<bool> HeldByContainers(const LetterArray& letters, const std::vector<NupaNodePtr>& containers) {
  std::vector<bool> held(static_cast<size_t>(std::max(letters.Count(), 0)), false);
  for (const NupaNodePtr& container : containers) {
    for (int32_t i = std::max(container->m_Range.low, 0); i < container->m_Range.high && letters.Holds(i); ++i) {
      held[static_cast<size_t>(i)] = true;
    }
  }
  return held;
}

std::vector<NupaNodePtr> CollectLetterContainers(const NupaPhysPage& page) {
  std::vector<NupaNodePtr> containers;
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(page)) {
    if (zone->m_zoneType == L_ZONE_TABLE) {
      std::ranges::copy(CollectNodesOfType(*zone, NodeType::PCell), std::back_inserter(containers));
    } else if (zone->m_zoneType != L_ZONE_GRAPHIC) {
      containers.push_back(zone);
    }
  }
  return containers;
}

void CreateDataStructure(FontMapperData& data) {
  data.languages.clear();
  TextStructureBuilder builder(data);
  const std::vector<NupaNodePtr> containers = CollectLetterContainers(data.physPage);
  for (const NupaNodePtr& container : containers) {
    if (const Ref<NupaPCell> cell = container.As<NupaPCell>()) InheritDirection(*cell);
    builder.AddLines(*container);
  }
  std::vector<bool> held = HeldByContainers(data.physPage.m_letterArray, containers);
  AddLinesOfParagraphsBeyondTheirZone(data, builder, held);
  builder.ListFonts();
}
