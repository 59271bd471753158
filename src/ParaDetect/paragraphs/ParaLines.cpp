/*
 * Carries changes between a paragraph and its text lines: shapes and expansions are gathered up
 * from the lines, while soft breaks and the replacing of tabs are passed down to them. GrowByLine
 * can only widen a shape, so RecalcShape empties both shapes before it takes the lines in again.
 * The format setters change a value together with its bit in the `set` mask, which tells that the
 * field is set.
 */
#include "ParaDetect/paragraphs/ParaLines.h"

#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/LineGeometry.h"

namespace {

constexpr int32_t kSingleSpacing = 100;  // per cent

void GrowFirstRect(NupaShape& shape, const tagRECT& box) {
  if (shape.rects.empty()) shape.rects.push_back(kEmptyUnion);
  shape.rects.front() = Union(shape.rects.front(), box);
  shape.UpdateBoundingRect();
}

}  // namespace

void SetPlainFormat(NupaParaFormat& format, uint32_t fields) {
  if (fields & L_PF_ALIGNMENT) format.alignment = L_ALIGN_LEFT;
  if (fields & L_PF_FIRSTLINEINDENT) format.firstLineIndent = 0;
  if (fields & L_PF_LEFTINDENT) format.leftIndent = 0;
  if (fields & L_PF_RIGHTINDENT) format.rightIndent = 0;
  if (fields & L_PF_SPACEBEFORE) format.spaceBefore = 0;
  if (fields & L_PF_SPACEAFTER) format.spaceAfter = 0;
  if (fields & L_PF_LINESPACING) {
    format.lineSpacing.type = L_LST_SINGLE;
    format.lineSpacing.exact = kSingleSpacing;
  }
  // Bits outside the basic fields are masked off, and those set earlier stay set.
  format.set |= fields & kBasicParaFields;
}

void SetParaAlignment(NupaLPara& para, _LE_ALIGNMENT alignment) {
  para.m_Format.alignment = alignment;
  para.m_Format.set |= L_PF_ALIGNMENT;
}

void NupaLPara::RecalcShape() {
  m_shape = m_pdShape = NupaShape(kEmptyUnion);
  m_Range = {kMaxCoordinate, 0};
  for (const Ref<NupaLTextLine>& line : LinesOf(*this)) GrowByLine(*this, *line);
}

void GrowByLine(NupaLPara& para, const NupaLTextLine& line) {
  GrowFirstRect(para.m_shape, line.Box());
  GrowFirstRect(para.m_pdShape, line.m_pdShape.boundingRect);
}

// Without a parent nothing is clipped. Of m_pdShape only the bounding box is cut, not its rects.
void ClipToParent(NupaLPara& para) {
  if (!para.m_Parent) return;
  const auto clip = [&bounds = para.m_Parent->Box()](tagRECT& rect) { rect = Intersection(rect, bounds); };
  clip(para.m_shape.boundingRect);
  std::ranges::for_each(para.m_shape.rects, clip);
  clip(para.m_pdShape.boundingRect);
}

void CalcExpansions(NupaLPara& para, const NupaNodePtr& defaultRun) {
  ClearExpansions(para);
  for (const Ref<NupaLTextLine>& line : LinesOf(para)) {
    // The line's own expansions must be worked out before the paragraph takes them in.
    CalcExpansions(*line, defaultRun);
    TakeInExpansions(para, *line);
  }
}

void SetParaFirstLastLines(NupaLArea& area) {
  for (const Ref<NupaLPara>& para : ParasOf(area)) {
    const TextLines lines = LinesOf(*para);
    // A paragraph without lines keeps the pointers it has.
    if (lines.empty()) continue;
    if (!para->m_firstLine) para->m_firstLine = lines.front();
    para->m_lastLine = lines.back();
  }
}

void CalcParaValues(NupaLArea& area) {
  SetParaFirstLastLines(area);
  for (const Ref<NupaLPara>& para : ParasOf(area)) para->m_numLines = static_cast<int32_t>(LinesOf(*para).size());
}

void MarkParaLines(NupaNode& node) {
  for (const Ref<NupaLTextLine>& line : LinesOf(node)) line->SoftNewLine = true;
}

void DropTabStops(NupaLPara& para) {
  // Letters and stops go together: clearing only the stops would leave tab letters with nothing to
  // align to.
  for (const Ref<NupaLTextLine>& line : LinesOf(para)) line->ReplaceTabLetters();
  para.m_Format.ClearTabs();
}

void TraceParagraph(const NupaLPara&, const char*) {}
