/*
 * Moves letters between a page's array and elements with letters of their own, and shifts the
 * ranges of runs and word pieces to match. An index over the page's nodes finds those that an
 * element covers. Copies of them are cut to the element and count from its first letter, and the
 * move to the pool shifts them to the place where the letters land. An element without letters of
 * its own passes through unchanged.
 */
#include "ParaDetect/lines/TextElements.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/form/NupaLetterField.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPWordInfo.h"

namespace {

// Marks a range end that was never set; shifting it would make it look like a real position.
constexpr int32_t kUnsetPosition = -1;

LetterArray* OwnLettersOf(NupaNode& node) {
  if (NupaLTextLine* line = node.As<NupaLTextLine>()) return &line->m_letters;
  const Ref<NupaLetterField> field = node.Self().As<NupaLetterField>();
  return field ? &field->m_letters : nullptr;
}

}  // namespace

// Each node is entered in every block that it reaches: with 64 letters to a block, a range from 60
// to 130 is in blocks 0 to 2. One block exists even for a page without letters.
TextElementIndex::TextElementIndex(const NodeList& nodes, int32_t letterCount)
    : m_nodes(nodes.begin(), nodes.end()), m_blocks(letterCount / kBlockLetters + 1) {
  for (size_t index = 0; index < m_nodes.size(); ++index) {
    const auto [first, last] = BlocksOf(m_nodes[index]->m_Range);
    for (size_t block = first; block <= last; ++block) m_blocks[block].push_back(index);
  }
}

std::pair<size_t, size_t> TextElementIndex::BlocksOf(_LS_COUNTRANGE range) const {
  const auto blockOf = [this](int32_t position) {
    return std::min<size_t>(std::max(position, 0) / kBlockLetters, m_blocks.size() - 1);
  };
  // The high end is treated as if it belonged to the range, which may add a block too many but
  // never misses one. Reversed ends are put in order.
  return {blockOf(std::min(range.low, range.high)), blockOf(std::max(range.low, range.high))};
}

std::vector<NupaNodePtr> TextElementIndex::Overlapping(_LS_COUNTRANGE range) const {
  // A node in several blocks is found once, and the ordered indices restore the order of the list.
  std::set<size_t> found;
  const auto [first, last] = BlocksOf(range);
  for (size_t block = first; block <= last; ++block) {
    for (const size_t index : m_blocks[block]) {
      const _LS_COUNTRANGE& own = m_nodes[index]->m_Range;
      // Ranges that merely touch do not overlap. The blocks only narrow the search; this test
      // decides.
      if (range.low < own.high && own.low < range.high) found.insert(index);
    }
  }
  std::vector<NupaNodePtr> nodes;
  for (const size_t index : found) nodes.push_back(m_nodes[index]);
  return nodes;
}

void AppendLetters(NupaNode& element, std::span<const _LS_LETTER> letters) {
  if (LetterArray* own = OwnLettersOf(element)) own->Append(letters);
}

void CloneTextElements(NupaNode& element, const TextElementIndex& nodes) {
  if (!OwnLettersOf(element)) return;
  const auto [low, high] = element.m_Range;
  for (const NupaNodePtr& node : nodes.Overlapping(element.m_Range)) {
    if (!node.Is<NupaPWordInfo>() && !node.Is(NodeType::TextRun)) continue;
    const NupaNodePtr copy = CreateNupaNode(node->GetType());
    copy->CopyAttributes(node);
    if (NupaPWordInfo* word = copy->As<NupaPWordInfo>()) word->m_origPWordID = node->m_ownID;
    // Cut to the element and counted from its start: in an element from 100 to 150, a run from 90
    // to 120 becomes 0 to 20.
    copy->m_Range = {std::max(node->m_Range.low - low, 0), std::min(node->m_Range.high, high) - low};
    AppendChildNode(element, copy);
  }
}

void MoveLettersToPool(NupaNode& element, LetterArray& pool) {
  LetterArray* own = OwnLettersOf(element);
  if (!own) return;
  // Must be taken before the letters are appended, as it is where they will begin. The children's
  // ranges must still count from the element's first letter, so a second call would shift them
  // twice.
  const int32_t offset = pool.Count();
  pool.Append(*own);
  own->Free();
  element.m_Range = {offset, pool.Count()};
  for (const NupaNodePtr& child : element.m_list) {
    if (child->m_Range.low != kUnsetPosition) child->m_Range.low += offset;
    if (child->m_Range.high != kUnsetPosition) child->m_Range.high += offset;
  }
}
