/*
 * Goes through the letters of the physical page, cuts them into words at the spaces and adds a
 * word information node for each such word with a doubtful, suspect or unreadable letter. The
 * flags, the box and the range come from the physical letters, but the alternative words are
 * looked up through the recognised letter at the same index, so both lists must still match one to
 * one.
 */
#include "input/ConvertWordInfos.h"

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "input/CPage2NupaContext.h"
#include "zontak/CPage.h"

namespace {

// An empty word has no flags. `ConvertWord` therefore stops before `WordBox` asks for a first
// letter.
uint32_t WordFlags(std::span<const _LS_LETTER> word) {
  uint32_t flags = 0;
  for (const _LS_LETTER& letter : word) {
    if (letter.suspectLevel & kLetterDoubtful) flags |= NupaPWordInfo::kDoubtful;
    if (letter.suspectLevel & kLetterSuspectWord) flags |= NupaPWordInfo::kSuspect;
    if (letter.charCode == kUnreadableLetter) flags |= NupaPWordInfo::kRejected;
  }
  return flags;
}

// Of a word that is split over two lines, only the first part.
tagRECT WordBox(std::span<const _LS_LETTER> word) {
  tagRECT box = word.front().Rect();
  for (const _LS_LETTER& letter : word) {
    box = Union(box, letter.Rect());
    if (letter.makeUp & L_MU_ENDOFLINE) break;
  }
  return box;
}

// Each entry of `text` is a length, that many code units and a NUL.
std::vector<std::u16string> AlternativeWords(const LETTER& firstLetter, const std::u16string& text) {
  std::vector<std::u16string> words;
  // With `firstWordChoice` 0 the length stands at index 1. If it is 3, the word fills 2 to 4, its
  // NUL is at 5 and the next entry starts at 1 + 3 + 2 = 6.
  size_t entry = size_t{firstLetter.firstWordChoice} + 1;
  while (words.size() < firstLetter.wordChoiceCount && entry < text.size()) {
    const size_t length = text[entry];
    // A length that runs past the end of the text yields a shorter word, and the loop then ends.
    words.push_back(text.substr(entry + 1, length));
    entry += length + 2;
  }
  return words;
}

void ConvertWord(CPage2NupaContext& context, _LS_COUNTRANGE range) {
  const std::span<const _LS_LETTER> word = context.physPage->m_letterArray.Slice(range.low, range.high);
  const uint32_t flags = WordFlags(word);
  if (flags == 0) return;

  const Ref<NupaPWordInfo> info = CreateChildNode<NupaPWordInfo>(*context.physPage);
  info->m_Range = range;
  info->m_Flags = flags;
  info->m_shape.AddRect(WordBox(word));
  info->m_alternativeWords =
      AlternativeWords(context.page.Letters().GetText()[range.low], context.page.AlternativeWords());
}

}  // namespace

void ConvertWordInfos(CPage2NupaContext& context) {
  const LetterArray& letters = context.physPage->m_letterArray;
  int32_t wordStart = 0;
  for (int32_t i = 0; i < letters.Count(); ++i) {
    if (letters[i].charCode != u' ') continue;
    // Two spaces in a row give an empty range, which makes no node.
    ConvertWord(context, {wordStart, i});
    wordStart = i + 1;
  }
}
