/*
 * Cuts an area's children into pieces and turns runs of lines into paragraphs. Pieces share the
 * nodes with the area, whose own list stays as it is until WrapLinesInPara moves lines into a new
 * paragraph.
 */
#include "ParaDetect/paragraphs/Pieces.h"

#include "Nupa/base/NodeTree.h"

void RecalcRectFromLines(NupaLArea& area) {
  const tagRECT& old = area.Box();
  if (old.left == 0 || old.top == 0 || old.right == 0 || old.bottom == 0) return;
  tagRECT box = kEmptyUnion;
  for (const Ref<NupaLTextLine>& line : LinesOf(area)) box = Union(box, line->Box());
  area.m_shape = NupaShape(box);
}

Ref<NupaLArea> MakePiece(NodeList children, _LE_ALIGNMENT alignment) {
  const Ref<NupaLArea> piece = MakeNode<NupaLArea>();
  piece->m_list = std::move(children);
  piece->m_alignment = alignment;
  RecalcRectFromLines(*piece);
  return piece;
}

NodeList SplitAtMarks(NupaLArea& area) {
  NodeList pieces;
  NodePosition start = area.m_list.begin();
  bool cutDue = false;
  for (NodePosition child = start; child != area.m_list.end(); ++child) {
    NupaLTextLine* line = (*child)->As<NupaLTextLine>();
    if (!line) continue;
    // With lines A to D, a mark after A and one before C give the pieces A, B and C D. A mark
    // before the first child cuts nothing, as it would leave an empty piece.
    if (cutDue || (line->MustCut && child != start)) {
      pieces.push_back(MakePiece(NodeList(start, child), area.m_alignment));
      line->MustCut = false;
      start = child;
    }
    // Children that are no lines leave this as it is, so they stay in the piece before the cut.
    cutDue = line->MustCutAfter;
  }
  if (!pieces.empty()) pieces.push_back(MakePiece(NodeList(start, area.m_list.end()), area.m_alignment));
  return pieces;
}

TextLines FlattenPiece(const NupaLArea& piece) {
  TextLines lines;
  for (const NupaNodePtr& child : piece.m_list) {
    if (const Ref<NupaLTextLine> line = child.As<NupaLTextLine>()) lines.push_back(line);
    // An area with a parent is no piece, but content of its own.
    if (const NupaLArea* inner = child->As<NupaLArea>(); inner && !inner->m_Parent) {
      std::ranges::copy(FlattenPiece(*inner), std::back_inserter(lines));
    }
  }
  return lines;
}

Ref<NupaLPara> WrapLinesInPara(NupaLArea& area, const TextLines& lines) {
  const Ref<NupaLPara> para = MakeNode<NupaLPara>();
  // The paragraph takes its place while the first line is still a child of the area, since that
  // line marks the spot.
  InsertChildNodeBeforeSibling(area, lines.front(), para);
  para->m_hasText = true;
  para->lineNumber = static_cast<int32_t>(lines.size());
  tagRECT box = kEmptyUnion;
  for (const Ref<NupaLTextLine>& line : lines) {
    AppendChildNode(*para, line);
    box = Union(box, line->Box());
    if (!line->m_tabs.empty() && para->m_Format.Tabs().empty()) para->m_Format.SetTabs(line->m_tabs);
  }
  para->m_shape = NupaShape(box);
  return para;
}
