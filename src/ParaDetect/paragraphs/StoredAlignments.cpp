/*
 * Remembers the alignments of a formatted page's paragraphs under keys built from their letters,
 * so that a later paragraph with the same letters can get the same alignment.
 * AlignmentsOfStoredParagraphs fills the map from the letter ranges, Find builds its key from the
 * lines, and both go through AppendLetters so that the keys can match.
 */
#include "ParaDetect/paragraphs/StoredAlignments.h"

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/TextTree.h"
#include "dorvu/Page.h"

void StoredAlignments::AppendLetters(std::span<const _LS_LETTER> letters, std::vector<Letter>& key) {
  for (const _LS_LETTER& letter : letters) {
    if (letter.charCode < u' ' || IsWhitespaceCode(letter.charCode)) continue;
    key.emplace_back(letter.charCode, letter.l, letter.t, letter.r, letter.b);
  }
}

void StoredAlignments::Add(std::span<const _LS_LETTER> letters, _LE_ALIGNMENT alignment) {
  std::vector<Letter> key;
  AppendLetters(letters, key);
  if (key.empty() || alignment == L_ALIGN_NOSET) return;
  const auto [entry, added] = m_byLetters.try_emplace(std::move(key), alignment);
  // The entry stays as a marker instead of being erased, or a third paragraph with these letters
  // would be added as if it were the first.
  if (!added && entry->second != alignment) entry->second = L_ALIGN_NOSET;
}

std::optional<_LE_ALIGNMENT> StoredAlignments::Find(const NupaLPara& para) const {
  if (m_byLetters.empty()) return std::nullopt;
  std::vector<Letter> key;
  // One key spans all the lines, so a paragraph broken into lines elsewhere still matches while
  // its letters keep their order and boxes.
  for (const Ref<NupaLTextLine>& line : LinesOf(para)) AppendLetters(line->m_letters, key);
  const auto found = m_byLetters.find(key);
  if (found == m_byLetters.end() || found->second == L_ALIGN_NOSET) return std::nullopt;
  return found->second;
}

StoredAlignments AlignmentsOfStoredParagraphs(const NupaPageHeader& page) {
  StoredAlignments alignments;
  if (!(page.m_pageState & L_PS_PAGE_FORMATTED) || !page.m_logPage || !page.m_physPage) return alignments;
  const LetterArray& letters = page.m_physPage->m_letterArray;
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(*page.m_logPage)) {
    if (!para->m_Format.Has(L_PF_ALIGNMENT)) continue;
    alignments.Add(letters.Slice(para->m_Range.low, para->m_Range.high), para->m_Format.alignment);
  }
  return alignments;
}

_LE_ALIGNMENT StoredOrDecided(const StoredAlignments* stored, const NupaLPara& para, _LE_ALIGNMENT decided) {
  return stored ? stored->Find(para).value_or(decided) : decided;
}
