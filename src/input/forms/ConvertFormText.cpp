// Converts the printed text of a form.
#include "Nupa/form/NupaLFormGroup.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "input/forms/Lfr2Nupa.h"

namespace {

bool IsBlank(const _LS_LETTER& letter) {
  return letter.charCode == u' ' || letter.charCode == u'\t' || letter.charCode == u'\n';
}

void DiscardWordInfos(const NupaPageHeader& page, _LS_COUNTRANGE block) {
  for (const NupaNodePtr& word : CollectNodesOfType(page, NodeType::PWordInfo)) {
    if (word->m_Range.low < block.high && word->m_Range.high > block.low) DiscardNode(word);
  }
}

}  // namespace

// The letters of a recognised zone are the page's own, moved on by those that earlier form zones put before them.
_LS_COUNTRANGE Lfr2Nupa::PlaceLetters(const CWZTextLineObject& line) {
  if (m_input.source == FormSource::Zone) {
    return {line.m_firstLetter + m_input.letterBase, line.m_letterEnd + m_input.letterBase};
  }
  const _LS_COUNTRANGE range =
      m_letterWriter.AppendFormLetters({line.m_firstLetter, line.m_letterEnd}, line.m_trailingSpace != 0);
  SpreadLetters(m_page.m_physPage->m_letterArray, range, ShapeOf(line).boundingRect);
  return range;
}

NupaNodePtr Lfr2Nupa::ConvertRegText(const CWZRegTextObject& object) {
  if (!object.m_firstChild || object.m_firstChild->m_type != OT_TEXTLINE) return nullptr;
  _LS_COUNTRANGE text = kNoFormLetters;
  for (const CWZTextLineObject* line : object.TextLines()) {
    // A line without letters has no range to place: asked for, the unset range would copy all the form's letters, and
    // taken as it is, it would end the text before it began.
    if (!line->HasLetterRange()) continue;
    const _LS_COUNTRANGE range = PlaceLetters(*line);
    if (text.low == kNoFormLetters.low) text.low = range.low;
    text.high = range.high;
  }

  if (const auto group = m_currentParent.As<NupaLFormGroup>()) {
    MoveLettersIntoGroup(text, *group);
    return group;
  }
  if (m_currentParent.Is(NodeType::Cell)) {
    const auto group = MakeFramed<NupaLFormGroup>(*m_currentParent, object);
    group->m_Range = text;
    return group;
  }
  const Ref<NupaLArea> area = MakeFieldArea(object, L_AREA_TEXT);
  ApplyAppearance(*area, object.m_appearance, m_input.resolution);
  area->m_Range = text;
  return area;
}

// The letters come to stand behind the group's own, without a final blank. Empty letters stay where they were.
void Lfr2Nupa::MoveLettersIntoGroup(_LS_COUNTRANGE block, NupaLFormGroup& group) {
  LetterArray& letters = m_page.m_physPage->m_letterArray;
  const std::span<_LS_LETTER> originals = letters.Slice(block.low, block.high);
  if (originals.empty()) return;
  std::vector<_LS_LETTER> moved(originals.begin(), originals.end());
  if (moved.size() > 1 && IsBlank(moved.back())) moved.pop_back();
  std::fill(originals.begin(), originals.end(), _LS_LETTER{});
  DiscardWordInfos(m_page, block);

  const int32_t end = letters.Count();
  const _LS_COUNTRANGE own = group.m_Range.high < 0 ? _LS_COUNTRANGE{end, end} : group.m_Range;
  letters.Append(moved);
  MoveLastLetters(m_page, end, own.high);
  group.m_Range = {std::min(own.low, own.high), own.high + letters.Count() - end};
}
