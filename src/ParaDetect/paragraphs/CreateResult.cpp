/*
 * Turns the paragraphs of areas and table cells into text in the owner's letter array, which grows
 * at its end, so ranges follow the order of the calls. CreateResult handles areas first, then
 * cells, loose form fields and empty areas, and joins cut words last. ForgetLines has to wait
 * until it is done, because the paragraphs are built from their lines. UpdateZoneRanges then
 * copies the finished ranges to the physical side.
 */
#include "ParaDetect/paragraphs/CreateResult.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/paragraphs/ParaLines.h"
#include "ParaDetect/spacing/FinishedText.h"

namespace {

constexpr int32_t kMaxUnindentedField = 36;  // twips

// The last paragraph of a container gets no `next`, even if another container's text follows in
// the pool.
void BuildParasOf(const NupaNode& container, NupaNode& owner, LetterArray& pool) {
  const auto paras = ParasOf(container);
  for (size_t i = 0; i < paras.size(); ++i) {
    BuildResult(*paras[i], owner, pool, i + 1 < paras.size() ? paras[i + 1].get() : nullptr);
  }
}

// Null unless the element stands directly in its cell or area.
Ref<NupaLPara> WrapInParagraph(const NupaNodePtr& element, NupaNode& owner, LetterArray& pool) {
  const NupaNodePtr container = FindTextContainer(*element);
  if (!container || element->m_Parent != container) return nullptr;
  const Ref<NupaLPara> para = MakeNode<NupaLPara>();
  // The paragraph goes in before the element moves into it, so the element's place among its
  // siblings is kept.
  InsertChildNodeBeforeSibling(*container, element, para);
  para->m_hasText = true;
  AppendChildNode(*para, element);
  BuildResult(*para, owner, pool);
  para->m_shape = element->m_shape;
  return para;
}

void WrapFormField(const NupaNodePtr& field, NupaNode& owner, LetterArray& pool) {
  if (field.Is(NodeType::CheckBox) || field.Is(NodeType::CircleText)) WrapInParagraph(field, owner, pool);
  if (!field.Is(NodeType::InputLine)) return;

  // The whole group is wrapped, not the field. A second input line finds its group inside a
  // paragraph already and changes nothing.
  const NupaNodePtr group = field->FindAncestorOfType(NodeType::FormGroup);
  const Ref<NupaLPara> para = group ? WrapInParagraph(group, owner, pool) : nullptr;
  if (!para) return;
  // The indent is signed: a field at 500 in a group at 400 gives 100, one at 350 gives -50. One at
  // 436 is still within the limit and gives none.
  if (const int32_t indent = field->Box().left - group->Box().left; std::abs(indent) > kMaxUnindentedField) {
    para->m_Format.firstLineIndent = indent;
    para->m_Format.set |= L_PF_FIRSTLINEINDENT;
  }
}

void FillEmptyArea(NupaLArea& area, LetterArray& pool) {
  area.m_Range = {-1, -1};
  const Ref<NupaLPara> para = CreateChildNode<NupaLPara>(area);
  // Taken before the mark is pushed: with 120 letters in the pool, the range is 120 to 121 and
  // holds just the mark.
  para->m_Range = {pool.Count(), pool.Count() + 1};
  pool.push_back(BareLetter(u'\n', L_MU_ENDOFLINE | L_MU_ENDOFPARA | L_MU_ENDOFWORD));
  para->m_shape = area.m_shape;
  SetPlainFormat(para->m_Format);
}

// A word that ran over a line end was cut into a piece for each line.
void JoinWordPieces(NupaNode& owner) {
  // Pieces at 10 to 14 and 14 to 19 with equal flags and word ID become 10 to 19. `word` stays on
  // the widened piece, so a third one that starts at 19 joins too.
  NupaPWordInfo* word = nullptr;
  owner.m_list.remove_if([&word](const NupaNodePtr& child) {
    NupaPWordInfo* piece = child->As<NupaPWordInfo>();
    if (!piece) return false;
    if (!word || word->m_Range.high != piece->m_Range.low || word->m_Flags != piece->m_Flags ||
        word->m_origPWordID != piece->m_origPWordID) {
      word = piece;
      return false;
    }
    word->m_Range.high = piece->m_Range.high;
    piece->ReleaseReferences();
    return true;
  });
}

void ForgetLinesOf(const NupaNode& container) {
  for (const Ref<NupaLPara>& para : ParasOf(container)) {
    for (const Ref<NupaLTextLine>& line : LinesOf(*para)) {
      para->RemoveChild(line);
      line->ReleaseReferences();
    }
  }
}

}  // namespace

void CreateResult(NupaNode& owner, const NodeList& textAreas, const NodeList& tableAreas, const NodeList& formFields,
                  const StoredPage* stored) {
  LetterArray* pool = OwnerLetters(owner);
  if (!pool) return;

  for (const Ref<NupaLArea>& area : AreasIn(textAreas)) BuildParasOf(*area, owner, *pool);
  for (const Ref<NupaLCell>& cell : TableCellsIn(tableAreas)) {
    const bool showsEmptyParagraph = !stored || stored->ShowedEmptyParagraphIn(cell->Box());
    if (cell->m_list.empty() && showsEmptyParagraph)
      CreateChildNode<NupaLPara>(*cell)->m_shape = NupaShape(cell->Box());
    // Also gives a paragraph just made for an empty cell its text.
    BuildParasOf(*cell, owner, *pool);
  }
  for (const NupaNodePtr& field : formFields) WrapFormField(field, owner, *pool);
  for (const Ref<NupaLArea>& area : AreasIn(textAreas)) {
    if (area->m_list.empty()) FillEmptyArea(*area, *pool);
  }
  JoinWordPieces(owner);
}

void ForgetLines(const NodeList& textAreas, const NodeList& tableAreas) {
  for (const Ref<NupaLArea>& area : AreasIn(textAreas)) ForgetLinesOf(*area);
  for (const Ref<NupaLCell>& cell : TableCellsIn(tableAreas)) ForgetLinesOf(*cell);
}

void UpdateZoneRanges(const NodeList& textAreas, const NodeList& tableAreas) {
  for (const Ref<NupaLArea>& area : AreasIn(textAreas)) {
    if (area->m_pZone) area->m_pZone->m_Range = area->m_Range;
  }
  for (const Ref<NupaLArea>& area : AreasIn(tableAreas)) {
    if (!area->m_pZone) continue;
    area->m_pZone->m_Range = area->m_Range;
    for (const Ref<NupaPCell>& physical : CollectNodes<NupaPCell>(*area->m_pZone)) {
      const Ref<NupaLCell>& cell = physical->m_lCell;
      // A logical cell can still be referenced after it or its parent has left the tree; its old
      // range must not reach the physical cell.
      const bool isOnPage = cell && cell->m_Parent && cell->m_Parent->m_Parent;
      physical->m_Range = isOnPage ? cell->m_Range : _LS_COUNTRANGE{};
    }
  }
}
