/*
 * Gathers a line's paragraph, area, container and first sibling once, then answers questions about
 * neighbours, indent and drop capital from them. The methods read the paragraph without testing
 * it, so IsComplete must hold before they are called. DropCapRoom also needs firstLine to be set.
 */
#include "Nupa/logical/LineInParagraph.h"

#include <algorithm>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"

LineInParagraph::LineInParagraph(const NupaLTextLine& line)
    : line(line),
      flow(line.Flow()),
      para(line.FindAncestor<NupaLPara>()),
      area(line.FindAncestorOfType(NodeType::Area)),
      container(FindTextContainer(line)) {
  // When the first child is no text line, firstLine stays null and IsFirst is false for every line
  // of the paragraph.
  if (para && !para->m_list.empty()) firstLine = para->m_list.front().As<NupaLTextLine>();
}

Ref<NupaLTextLine> LineInParagraph::Previous() const {
  const NodeList& children = para->m_list;
  const auto own = std::find(children.begin(), children.end(), &line);
  return own == children.end() || own == children.begin() ? nullptr : std::prev(own)->As<NupaLTextLine>();
}

Ref<NupaLTextLine> LineInParagraph::Next() const {
  const NodeList& children = para->m_list;
  // Searching from the back makes std::prev step to the child behind: among A, B, C the reverse
  // order is C, B, A, so the step from B yields C.
  const auto own = std::find(children.rbegin(), children.rend(), &line);
  return own == children.rend() || own == children.rbegin() ? nullptr : std::prev(own)->As<NupaLTextLine>();
}

int32_t LineInParagraph::StartIndent() const {
  return para->m_Format.leftIndent + (IsFirst() ? para->FirstLineOffset() : 0);
}

bool LineInParagraph::IsBesideDropCap(bool linesGoLeft) const {
  if (!para->HasDropCap() || !firstLine) return false;
  if (IsFirst()) return true;

  tagRECT dropCap = kEmptyUnion;
  for (const _LS_LETTER& letter : firstLine->m_letters.Slice(0, firstLine->m_NumDropped)) {
    dropCap = Union(dropCap, letter.Rect());
  }
  if (linesGoLeft ? line.Box().right < dropCap.left : line.Box().top > dropCap.bottom) return false;

  const NodeList& children = para->m_list;
  const auto own = std::find(children.begin(), children.end(), &line);
  const int32_t linesSpanned = para->m_Format.dropCap.sizeInLine;
  // With a sizeInLine of 3, the children at places 0, 1 and 2 are beside the capital and place 3
  // is not. Zero or less sets no limit, and the position test above decides alone.
  return own != children.end() && (linesSpanned <= 0 || std::distance(children.begin(), own) < linesSpanned);
}

int32_t LineInParagraph::DropCapRoom() const {
  const LetterArray& letters = firstLine->m_letters;
  const int32_t dropped = firstLine->m_NumDropped;

  Ref<NupaTextRun> run = FindFirstNode<NupaTextRun>(*firstLine);
  if (const Ref<NupaLogPage> page = line.FindAncestor<NupaLogPage>(); !run && page) run = page->m_default_TextRun;
  const int32_t width = run ? run->MeasureLetters(letters, {0, dropped}).width : 0;

  int32_t distance = para->m_Format.dropCap.distance;
  // Without a set distance, the gap is read from the letters on the page: a last dropped letter
  // ending at 130 and a next one starting at 140 give 10.
  if (distance == 0 && letters.Holds(dropped - 1) && letters.Holds(dropped)) {
    distance = flow.Along(letters[dropped].Rect()).start - flow.Along(letters[dropped - 1].Rect()).end;
  }
  return flow.Forward(width) + distance;
}
