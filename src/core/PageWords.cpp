#include "core/PageWords.h"

#include <algorithm>
#include <vector>

#include "Nupa/base/Letters.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "core/ListMarkers.h"
#include "core/ReadStoredPage.h"
#include "search/RedactItems.h"

namespace {

// The marks of line ends, paragraph ends and pictures hold no text.
bool PartsWords(char16_t code) { return code == 0 || code == kObjectLetter || IsWhitespaceCode(code); }

}  // namespace

// A hyphen ends a word too: whether a hyphenated word is joined across a line end is the layout's choice, and a run
// that ends a paragraph there keeps all of its letters. A redaction's bar is a word of its own: the bars of a word
// joined across a line end take the hyphen's place as well, so that a later run no longer sees the join and parts the
// lines with a blank.
void PageWords::Add(std::span<const _LS_LETTER> letters) {
  std::u16string word;
  const auto endWord = [&] {
    if (!word.empty()) ++m_counts[std::exchange(word, {})];
  };
  for (const _LS_LETTER& letter : letters) {
    const bool isBar = letter.charCode == ReplacementChar();
    if (isBar) endWord();
    if (!PartsWords(letter.charCode)) word += letter.charCode;
    if (PartsWords(letter.charCode) || letter.charCode == u'-' || isBar) endWord();
  }
  endWord();
}

bool PageWords::HasAllOf(const PageWords& other) const {
  for (const auto& [word, count] : other.m_counts) {
    const auto found = m_counts.find(word);
    if (found == m_counts.end() || found->second < count) return false;
  }
  return true;
}

PageWords WordsShown(const NupaPageHeader& header) {
  PageWords words;
  if (!WasFormattedAndSaved(header)) return words;
  const LetterArray& letters = header.m_physPage->m_letterArray;
  // Each letter once, also where two paragraphs name it: the run may show it once.
  std::vector<bool> shown(letters.size());
  const ListMarkers markers = SpellListMarkers(*header.m_logPage);
  for (const Ref<NupaLPara>& para : ParagraphsInTextOrder(*header.m_logPage)) {
    if (const std::optional<LetterArray>& marker = markers.at(para.get())) words.Add(*marker);
    const int32_t low = std::clamp(para->m_Range.low, 0, letters.Count());
    const int32_t high = std::clamp(para->m_Range.high, low, letters.Count());
    std::fill(shown.begin() + low, shown.begin() + high, true);
  }
  std::vector<_LS_LETTER> text;
  for (int32_t i = 0; i < letters.Count(); ++i) {
    if (shown[i]) {
      text.push_back(letters[i]);
    } else if (!text.empty() && text.back().charCode != 0) {
      text.emplace_back();  // no letter: the words on either side of a gap are not one
    }
  }
  words.Add(text);
  return words;
}

PageWords WordsOfParagraphs(const NupaPageHeader& header) {
  PageWords words;
  if (!header.m_logPage || !header.m_physPage) return words;
  const LetterArray& letters = header.m_physPage->m_letterArray;
  const ListMarkers markers = SpellListMarkers(*header.m_logPage);
  for (const Ref<NupaLPara>& para : ParagraphsInTextOrder(*header.m_logPage)) {
    if (const std::optional<LetterArray>& marker = markers.at(para.get())) words.Add(*marker);
    words.Add(letters.Slice(para->m_Range.low, para->m_Range.high));
  }
  return words;
}
