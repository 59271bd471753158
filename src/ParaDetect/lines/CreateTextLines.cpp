// Makes text lines of the labels that stand between the fields of a form group.
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/CPD.h"
#include "ParaDetect/lines/LineLetters.h"

namespace {

// A range in which no letter has a box gets a zero rectangle, so that the starting value of the
// union doesn't end up as a shape.
Ref<NupaLTextLine> MakeLabel(const LetterArray& letters, _LS_COUNTRANGE range) {
  tagRECT box = kEmptyUnion;
  for (const _LS_LETTER& letter : letters.Slice(range.low, range.high)) {
    if (HasLetterBox(letter)) box = Union(box, letter.Rect());
  }
  const Ref<NupaLTextLine> label = MakeNode<NupaLTextLine>();
  label->m_shape = NupaShape(box == kEmptyUnion ? tagRECT{} : box);
  label->m_Range = range;
  return label;
}

// Labels fill the gaps in front of the fields: a group starting at 10 with fields 12 to 15 and 18
// to 20 gets labels 10 to 12 and 15 to 18. Letters behind the last field get none.
void CreateLabels(NupaNode& group, const LetterArray& letters, NodeList& madeLines) {
  int32_t position = group.m_Range.low;
  for (auto field = group.m_list.begin(); field != group.m_list.end(); ++field) {
    const _LS_COUNTRANGE range = (*field)->m_Range;
    if (position >= 0 && position < range.low) {
      madeLines.push_back(*InsertChildNodeBefore(group, field, MakeLabel(letters, {position, range.low})));
    }
    // Never steps back, so a field that ends inside an earlier one doesn't have its letters
    // labelled again.
    position = std::max(position, range.high);
  }
}

}  // namespace

void CPD::CreateTextLines(const NupaPageHeader& page, NodeList& madeLines) {
  if (!page.m_physPage) return;
  for (const NupaNodePtr& group : CollectNodesOfType(page, NodeType::FormGroup)) {
    CreateLabels(*group, page.m_physPage->m_letterArray, madeLines);
  }
}
