#include "input/RemoveEmptyLetters.h"

#include <algorithm>

#include "Nupa/base/Letters.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"

namespace {

bool IsEmptyLetter(const _LS_LETTER& letter) { return letter.charCode == 0 || letter.charCode == kObjectLetter; }

// `removedBefore` counts, for each former position up to the end of the letters, the letters removed in front of it.
void ShiftRangesAfterRemoval(NupaNode& node, const std::vector<int32_t>& removedBefore) {
  _LS_COUNTRANGE& range = node.m_Range;
  // A cross-reference keeps its mark and its length there.
  if (!node.Is(NodeType::CrossRef) && range.low >= 0 && range.high > range.low) {
    for (int32_t* position : {&range.low, &range.high}) {
      *position -= removedBefore[std::min<size_t>(*position, removedBefore.size() - 1)];
    }
  }
  for (const NupaNodePtr& child : node.m_list) ShiftRangesAfterRemoval(*child, removedBefore);
}

}  // namespace

void RemoveEmptyLetters(NupaPageHeader& header) {
  LetterArray& letters = header.m_physPage->m_letterArray;
  if (std::ranges::none_of(letters, IsEmptyLetter)) return;
  std::vector<int32_t> removedBefore{0};
  removedBefore.reserve(letters.size() + 1);
  for (const _LS_LETTER& letter : letters) removedBefore.push_back(removedBefore.back() + IsEmptyLetter(letter));

  std::erase_if(letters, IsEmptyLetter);
  ShiftRangesAfterRemoval(header, removedBefore);
}
