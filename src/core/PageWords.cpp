#include "core/PageWords.h"

#include <algorithm>
#include <vector>

#include "Nupa/base/Letters.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "core/ListMarkers.h"
#include "search/RedactItems.h"

namespace {

// The marks of line ends, paragraph ends and pictures hold no text.
bool PartsWords(char16_t code) { return code == 0 || code == kObjectLetter || IsWhitespaceCode(code); }

bool IsHiddenHyphen(const _LS_LETTER& letter) { return letter.charCode == u'-' && (letter.makeUp & L_MU_SOFTHYPHEN); }

bool GoesOnAWord(char16_t code) { return !PartsWords(code) && code != u'-' && code != ReplacementChar(); }

int CountOf(const std::map<std::u16string, int>& counts, const std::u16string& word) {
  const auto found = counts.find(word);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

// A hyphen marked soft is hidden where the page's text is read, and where a letter follows, the word goes on behind
// it: the run that stored the page keeps the mark on a line-end hyphen whose word it set on into the next line, and a
// later run that parts the word there changes what the page says. Every other hyphen ends its word and stays with it. A
// redaction's bar is a word of its own: the bars of a word joined across a line end take the hyphen's place as well, so
// that a later run no longer sees the join and parts the lines with a blank.
void PageWords::Add(std::span<const _LS_LETTER> letters) {
  std::u16string word, piece;
  std::vector<std::u16string> pieces;
  const auto endWord = [&] {
    if (!word.empty()) ++m_counts[std::exchange(word, {})];
    // A joined word also stands for its pieces, as the page shows them where a run does not join them.
    if (!pieces.empty()) {
      for (const std::u16string& shown : pieces) ++m_pieces[shown];
      ++m_pieces[std::exchange(piece, {})];
    }
    pieces.clear();
    piece.clear();
  };
  for (size_t at = 0; at < letters.size(); ++at) {
    const char16_t code = letters[at].charCode;
    const bool isBar = code == ReplacementChar();
    if (isBar) endWord();
    if (IsHiddenHyphen(letters[at]) && at + 1 < letters.size() && GoesOnAWord(letters[at + 1].charCode)) {
      pieces.push_back(std::exchange(piece, {}) + code);
      continue;
    }
    if (!PartsWords(code)) {
      word += code;
      piece += code;
    }
    if (PartsWords(code) || code == u'-' || isBar) endWord();
  }
  endWord();
}

bool PageWords::HasAllOf(const PageWords& other) const {
  return std::ranges::all_of(other.m_counts, [this](const auto& entry) {
    return CountOf(m_counts, entry.first) + CountOf(m_pieces, entry.first) >= entry.second;
  });
}

PageWords WordsShown(const NupaPageHeader& header) {
  PageWords words;
  if (!header.m_logPage || !header.m_physPage) return words;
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
