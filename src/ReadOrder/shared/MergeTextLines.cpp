#include "ReadOrder/shared/MergeTextLines.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/DropCapFonts.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/CPD.h"
#include "ParaDetect/StoredPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/MergeAreas.h"

namespace {

using LineRun = std::span<const Ref<NupaLTextLine>>;

// In twips.
constexpr int32_t kMaxLineOverlap = 50;
constexpr int32_t kMinSpaceWidth = 10;

// The marks behind which the text-line analysis ends a line.
constexpr uint32_t kLineEndMarks = L_MU_ENDOFLINE | L_MU_SOFTBREAK;

bool EndsLine(const _LS_LETTER& letter) { return (letter.makeUp & kLineEndMarks) != 0; }

Ref<NupaPhysPage> FindPhysPage(const NupaNode& line) {
  if (const Ref<NupaPhysPage> page = line.FindAncestor<NupaPhysPage>()) return page;
  const Ref<NupaPageHeader> header = line.FindAncestor<NupaPageHeader>();
  return header ? header->m_physPage : nullptr;
}

const NupaShape& ContainerShape(const NupaNode& line) {
  const Ref<NupaLArea> area = line.FindAncestor<NupaLArea>();
  return area ? area->m_shape : line.m_shape;
}

bool HasFullBox(const _LS_LETTER& letter) { return letter.l != 0 && letter.t != 0 && letter.r != 0 && letter.b != 0; }

_LS_LETTER SpaceBetween(const _LS_LETTER& before, const _LS_LETTER& after) {
  return {.l = before.r,
          .t = after.t == 0 ? before.t : (before.t + after.t) / 2,
          .r = std::max(after.l, before.r + kMinSpaceWidth),
          .b = after.b == 0 ? before.b : (before.b + after.b) / 2,
          .charCode = u' '};
}

LetterArray JoinLetters(const LetterArray& first, const LetterArray& second) {
  LetterArray letters = first;
  if (letters.back().charCode == u' ' || letters.back().charCode == u'\t') letters.pop_back();
  const auto lastWithBox = std::find_if(letters.rbegin(), letters.rend(), HasFullBox);
  // Not only the line end: a page formatted before holds soft breaks, and one left here would cut the joined line
  // again, so that the second line's text would be lost.
  if (!letters.empty()) letters.back().makeUp &= ~kLineEndMarks;
  letters.push_back(SpaceBetween(lastWithBox == letters.rend() ? first.front() : *lastWithBox, second.front()));
  letters.Append(second);
  letters.back().makeUp |= L_MU_ENDOFLINE;
  return letters;
}

// Every line end inside moves onto a space behind its letter.
LetterArray WithSpacesAtLineEnds(const LetterArray& source) {
  LetterArray letters;
  for (const _LS_LETTER& letter : source) {
    letters.push_back(letter);
    if (&letter == &source.back() || letter.charCode == u' ' || !EndsLine(letter)) continue;
    letters.back().makeUp &= ~kLineEndMarks;
    letters.push_back({.charCode = u' ', .makeUp = L_MU_ENDOFLINE});
  }
  if (!letters.empty()) letters.back().makeUp |= L_MU_ENDOFLINE;
  return letters;
}

NodeList TextElementsOf(const NupaLTextLine& line) {
  NodeList elements = line.m_list;
  elements.remove_if([](const NupaNodePtr& node) { return !node.Is<NupaTextRun>() && !node.Is<NupaPWordInfo>(); });
  return elements;
}

NupaNodePtr ShiftedCopy(const NupaNodePtr& element, int32_t shift) {
  const NupaNodePtr copy = CreateNupaNode(element->GetType());
  if (const Ref<NupaTextRun> run = copy.As<NupaTextRun>()) {
    run->CopyAttributes(element);
    run->m_meanBaseLine = element.As<NupaTextRun>()->m_meanBaseLine;
    run->m_meanDescent = element.As<NupaTextRun>()->m_meanDescent;
  } else if (const Ref<NupaPWordInfo> word = copy.As<NupaPWordInfo>()) {
    word->m_Flags = element.As<NupaPWordInfo>()->m_Flags;
    word->m_alternativeWords = element.As<NupaPWordInfo>()->m_alternativeWords;
  }
  copy->m_Range = {element->m_Range.low + shift, element->m_Range.high + shift};
  return copy;
}

Ref<NupaLArea> MakeTemporaryArea(const NupaLTextLine& line, const NupaShape& shape) {
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->SetStorage(line.m_storage);
  area->m_shape = shape;
  return area;
}

void BuildLinesIn(const Ref<NupaLArea>& area, LetterArray letters, const NodeList& elements,
                  const Ref<NupaPhysPage>& physPage, const CPD& detector) {
  TextLineInput input{.textAreas = {area}, .textElements = elements};
  if (physPage) {
    CollectPFontsOfKind4(*physPage, input.dropFonts);
    input.defaultRun = physPage->m_default_LFontAttr;
  }
  detector.AnalyzeTextLine(letters, input);
}

// How many of the lines, from the first on, follow each other from left to right. On a stored page formatted again, a
// line goes on the row only where the page showed its text right behind that of the line before: a side note that
// this run's layout sets beside the text stays a line of its own, as it was.
size_t RowLength(LineRun lines) {
  tagRECT row = lines.front()->Box();
  size_t length = 1;
  for (; length < lines.size(); ++length) {
    const tagRECT& box = lines[length]->Box();
    if (box.left + kMaxLineOverlap < row.right || box.top > row.bottom) break;
    if (!StoredPage::ShowedOneBehindOther(*lines[length - 1], *lines[length])) break;
    row = Union(row, box);
  }
  return length;
}

// Null for a single line, and when some pair cannot be joined.
Ref<NupaLTextLine> JoinRun(const CROD& rod, LineRun run) {
  Ref<NupaPhysPage> physPage = rod.m_physPage;
  Ref<NupaLTextLine> joined;
  for (const Ref<NupaLTextLine>& next : run.subspan(1)) {
    const Ref<NupaLTextLine> shorter = joined;
    joined = MergeTextLinePair(*rod.m_setting, shorter ? *shorter : *run.front(), *next, physPage);
    if (shorter) shorter->ReleaseReferences();
    if (!joined) break;
  }
  return joined;
}

}  // namespace

NodeList MergeTextLines(const CROD& rod, NodeList& lines, LineJoin join) {
  NodeList newLines;
  if (!RunLeftToRightTogether(lines)) return newLines;

  const std::vector<Ref<NupaLTextLine>> all = NodesOf<NupaLTextLine>(lines);
  NodeList result;
  for (LineRun rest = all; !rest.empty();) {
    const LineRun run = join == LineJoin::WholeList ? rest : rest.first(RowLength(rest));
    if (const Ref<NupaLTextLine> joined = JoinRun(rod, run)) {
      result.push_back(joined);
      newLines.push_back(joined);
    } else {
      result.insert(result.end(), run.begin(), run.end());
    }
    rest = rest.subspan(run.size());
  }
  lines = std::move(result);
  return newLines;
}

void ReleaseLines(const NodeList& lines) {
  for (const NupaNodePtr& line : lines) line->ReleaseReferences();
}

Ref<NupaLTextLine> MergeTextLinePair(FormatterSettingImpl& setting, const NupaLTextLine& first,
                                     const NupaLTextLine& second, Ref<NupaPhysPage>& physPage, CPD* detector) {
  if (first.m_letters.empty() || second.m_letters.empty()) return nullptr;
  if (!physPage) physPage = FindPhysPage(first);
  if (!physPage) physPage = FindPhysPage(second);

  const LetterArray letters = JoinLetters(first.m_letters, second.m_letters);
  const int32_t shift = letters.Count() - second.m_letters.Count();
  NodeList elements = TextElementsOf(first);
  for (const NupaNodePtr& element : TextElementsOf(second)) elements.push_back(ShiftedCopy(element, shift));

  const tagRECT box = Union(ContainerShape(first).boundingRect, ContainerShape(second).boundingRect);
  const Ref<NupaLArea> area = MakeTemporaryArea(first, NupaShape(box));
  BuildLinesIn(area, letters, elements, physPage, detector ? *detector : CPD(&setting));
  const Ref<NupaLTextLine> joined = FindFirstNode<NupaLTextLine>(*area);
  // The joined line begins as the first line did and ends as the second did, on the stored page too.
  if (joined) {
    UnlinkNode(joined);
    joined->stored = first.stored.JoinedWith(second.stored);
    joined->m_spelledMarker = first.m_spelledMarker;
  }
  area->ReleaseReferences();
  return joined;
}

NodeList SplitTextLineAtMarks(const NupaLTextLine& line, Ref<NupaPhysPage>& physPage, CPD& detector) {
  if (!physPage) physPage = FindPhysPage(line);
  const Ref<NupaLArea> area = MakeTemporaryArea(line, ContainerShape(line));
  BuildLinesIn(area, WithSpacesAtLineEnds(line.m_letters), TextElementsOf(line), physPage, detector);
  return area->m_list;
}
