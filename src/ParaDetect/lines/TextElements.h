// Moves letters, with their runs and word information, between a page's array and the text elements that hold their
// own: text lines, check boxes, circle texts and input lines. Any other node is left alone.
#pragma once

#include <span>
#include <vector>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"

// The runs and word information of a page, found by the letters that they cover.
class TextElementIndex {
 public:
  TextElementIndex(const NodeList& nodes, int32_t letterCount);

  // In the order of the list.
  std::vector<NupaNodePtr> Overlapping(_LS_COUNTRANGE range) const;

 private:
  static constexpr int32_t kBlockLetters = 64;

  std::pair<size_t, size_t> BlocksOf(_LS_COUNTRANGE range) const;

  std::vector<NupaNodePtr> m_nodes;
  std::vector<std::vector<size_t>> m_blocks;  // for each block of letters, the nodes that reach into it
};

void AppendLetters(NupaNode& element, std::span<const _LS_LETTER> letters);
// Gives the element a copy of each node that overlaps its range, counted from its own first letter.
void CloneTextElements(NupaNode& element, const TextElementIndex& nodes);
// Afterwards the ranges of the element and of its children count in the pool.
void MoveLettersToPool(NupaNode& element, LetterArray& pool);
