#include "DFormat/headerfooter/detect/SplitParas.h"

#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/TextElementLines.h"
#include "Util/DFTrace.h"
#include "Util/FillFromKnown.h"

namespace {

constexpr DFReporter kReporter(kHFSource);
constexpr DFFailureTexts kSplitFailures{"Dorvu Error - Unable to split a HF paragrapgh",
                                        "DocFormatter Internal Error - Unable to split a HF paragrapgh",
                                        "Internal Error - Unable to split a HF paragrapgh"};
constexpr int kMinLinesWithText = 2;

std::u16string TextOf(const ParaLetters& letters, const _LS_COUNTRANGE& range) {
  std::u16string text;
  const auto [first, end] = letters.Clip(range);
  for (int32_t position = first; position < end; ++position) text += letters.At(position).charCode;
  if (text.empty()) kHFTrace.Piece(2, "letters: NULL");
  return text;
}

bool IsBlank(std::u16string_view text) {
  return std::ranges::all_of(text, [](char16_t c) { return c == u'\0' || c == u'\t' || c == u'\n' || c == u'\r'; });
}

int CountTextLinesWithText(const std::vector<TextElementLine>& lines, const ParaLetters& letters) {
  int count = 0;
  for (const TextElementLine& line : lines) {
    for (const TypedObjId& element : line.elements) {
      if (element.type != L_OT_LTEXTLINE) continue;
      if (!IsBlank(TextOf(letters, GetTextElementRectAndRange(element).range))) ++count;
    }
  }
  return count;
}

DFParaInfo MakePart(DFParaInfo part, const TextElementLine& line, const tagRECT& room, const ParaLetters& letters) {
  kHFTrace.Piece(2, " (%s, ", line.rect);
  part.text.clear();
  part.physicalRect = line.rect;
  part.logicalRect = room;
  for (const TypedObjId& element : line.elements) {
    kHFTrace.Piece(2, "{%s : t%d}", element.id, element.type);
    if (element.type != L_OT_LTEXTLINE) continue;
    _LS_COUNTRANGE range = GetTextElementRectAndRange(element).range;
    const std::u16string text = TextOf(letters, range);
    if (kHFTrace.IsOn(2)) LogQuotedText("", text);
    if (element != line.elements.front()) {
      range = {std::min(range.low, part.range.low), std::max(range.high, part.range.high)};
    }
    part.secondaryId = element.id;
    part.text += text.substr(0, text.find(u'\0'));
    part.range = range;
  }
  kHFTrace.Line(2, ")");
  return part;
}

// Every line takes the paragraph's width, and the outer lines reach its top and its bottom.
tagRECT RoomOfLine(const std::vector<TextElementLine>& lines, std::size_t index, const tagRECT& paragraph) {
  const tagRECT& line = lines[index].rect;
  tagRECT room = Union(line, paragraph);
  if (index > 0) room.top = line.top;
  if (index + 1 < lines.size()) room.bottom = line.bottom;
  return room;
}

// A line none of whose letters shows a box has the rectangle (0, 0, 0, 0), as has the end of a paragraph that an edit
// left on a line of its own. Taken for the line's place, that is the top of the page, where the detection takes the
// line for one of the header: the paragraph would be split there, its text moved to a copy and its end alone made a
// header. Such a line stands where the line before it does, or the first where the line after it does.
void PlaceLinesWithoutBox(std::vector<TextElementLine>& lines) {
  const auto hasBox = [](const TextElementLine& line) { return !(line.rect == tagRECT{}); };
  FillFromKnown(lines, hasBox, [](TextElementLine& line) -> tagRECT& { return line.rect; });
}

// A record for each line; none when the paragraph stays whole.
std::vector<DFParaInfo> PartsOf(const DFParaInfo& para) {
  RegenerateTextLines(para.id);
  std::vector<TextElementLine> lines = CollectTextElementsToLines(para.id);
  if (lines.size() < 2) return {};

  const ParaLetters letters(para.id);
  if (CountTextLinesWithText(lines, letters) < kMinLinesWithText) {
    kHFTrace.Line(2, "#SplitParas: SKIP splitting size=%u paraId=%s", lines.size(), para.id);
    return {};
  }
  kHFTrace.Line(2, "#SplitParas: size=%u paraId=%s", lines.size(), para.id);
  PlaceLinesWithoutBox(lines);
  std::vector<DFParaInfo> parts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    parts.push_back(MakePart(i == 0 ? para : parts.front(), lines[i], RoomOfLine(lines, i, para.logicalRect), letters));
  }
  return parts;
}

}  // namespace

void SplitParas(CHeaderFooterConsolidation& consolidation, DFParaInfoMap& store) {
  if (consolidation.m_iteration != 0) return;
  kReporter.Guard(kSplitFailures, [&] {
    DFParaInfoMap laterParts;
    for (auto para = store.begin(); para != store.end(); ++para) {
      if (para->secondaryId) continue;
      const std::vector<DFParaInfo> parts = PartsOf(*para);
      if (parts.empty()) continue;
      consolidation.m_splitParas.try_emplace(para->id, *para);
      *para = parts.front();
      store.Reindex(para);
      for (const DFParaInfo& part : std::span(parts).subspan(1)) laterParts.InsertUnique(part);
    }
    for (const DFParaInfo& part : laterParts) store.PushBack(part);
  });
}
