/*
 * Creates cross-references in finished paragraphs from two sources: letters that carry a link mark
 * and text that reads as a URL. Each paragraph's letters become token cells of the same order and
 * count, so a cell's offset plus the paragraph's low gives the letter's index. Marked letters are
 * handled first, and only when the owner is the page itself; the tokenizer then searches the cells
 * for URLs.
 */
#include "ParaDetect/spacing/FindParagraphCrossRefs.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/spacing/FinishedText.h"
#include "Tokenizer/LetterCell.h"
#include "Tokenizer/Tokenizer.h"
#include "Tokenizer/UrlFinder.h"

namespace {

// With this bit a letter's `numOfChoices` names one of the page's cross-references.
constexpr uint8_t kHyperlinkMark = 0x80;

// The local ids of the page's underlined fonts, found once for all letters.
class UnderlinedFonts {
 public:
  explicit UnderlinedFonts(const NupaPhysPage* page) {
    if (!page) return;
    for (const auto& [id, font] : page->m_fontMap) {
      if (id != 0 && font && font->m_pFont.underline != 0) m_ids.push_back(id);
    }
  }

  bool IsUnderlined(const _LS_LETTER& letter) const {
    return std::ranges::find(m_ids, letter.pFontLocalId) != m_ids.end();
  }

 private:
  std::vector<int32_t> m_ids;
};

TokenCell CellOf(const _LS_LETTER& letter, const UnderlinedFonts& underlined) {
  TokenCell cell = TokenCellOf(letter);
  if (underlined.IsUnderlined(letter)) cell.flags |= TokenCell::kUnderlined;
  return cell;
}

Ref<NupaLCrossRef> AddLink(NupaLPara& para, _LS_COUNTRANGE range, const std::u16string& url) {
  const Ref<NupaLCrossRef> link = CreateChildNode<NupaLCrossRef>(para);
  link->m_Range = range;
  link->m_URL = url;
  return link;
}

// The page lists its links by rising mark.
const NupaLCrossRef* FindPageLink(const NupaPhysPage& page, uint8_t mark) {
  for (const NupaNodePtr& child : page.m_list) {
    const NupaLCrossRef* link = child->As<NupaLCrossRef>();
    // A page link keeps its mark in m_Range.low. The rising order ends the search early: for mark
    // 130 among 129 and 131, it stops at 131 and returns null.
    if (link && link->m_Range.low >= mark) return link->m_Range.low == mark ? link : nullptr;
  }
  return nullptr;
}

// The marked letters lose their marks, and are hidden from the search for URLs.
void LinkMarkedLetters(NupaLPara& para, std::span<_LS_LETTER> letters, const NupaPhysPage& page,
                       std::span<TokenCell> cells) {
  Ref<NupaLCrossRef> current;
  uint8_t previousMark = 0;
  for (int32_t offset = 0; offset < std::ssize(letters); ++offset) {
    if (!(letters[offset].numOfChoices & kHyperlinkMark)) {
      // An unmarked letter ends the link, so the same mark after it starts a second one.
      current = nullptr;
      continue;
    }
    const uint8_t mark = std::exchange(letters[offset].numOfChoices, 0);
    const int32_t index = para.m_Range.low + offset;
    if (current && mark == previousMark) {
      // The end is exclusive: marked letters 40 to 42 give the range 40 to 43.
      current->m_Range.high = index + 1;
    } else {
      const NupaLCrossRef* target = FindPageLink(page, mark);
      current = target ? AddLink(para, {index, index + 1}, target->m_URL) : nullptr;
    }
    // Hidden even when the page has no link for the mark.
    cells[offset].flags |= TokenCell::kIgnored;
    previousMark = mark;
  }
}

void LinkUrls(NupaLPara& para, std::span<TokenCell> cells) {
  const CURLToken prototype;
  TokenList tokens;
  // CURLToken is the sole prototype, which the cast below relies on.
  Tokenize(cells, {&prototype}, tokens);
  const int32_t low = para.m_Range.low;
  for (const std::unique_ptr<CToken>& token : tokens) {
    AddLink(para, {low + token->first, low + token->end}, static_cast<const CURLToken&>(*token).m_url);
  }
}

}  // namespace

void FindParagraphCrossRefs(const NupaNodePtr& owner, const NodeList& areas) {
  LetterArray* pool = owner ? OwnerLetters(*owner) : nullptr;
  if (!pool) return;
  const Ref<NupaPhysPage> page = owner->FindAncestor<NupaPhysPage>();
  const UnderlinedFonts underlined(page.get());
  for (const Ref<NupaLPara>& para : AllParasIn(areas)) {
    const std::span<_LS_LETTER> letters = pool->Slice(para->m_Range.low, para->m_Range.high);
    if (letters.empty()) continue;
    std::vector<TokenCell> cells;
    cells.reserve(letters.size());
    for (const _LS_LETTER& letter : letters) cells.push_back(CellOf(letter, underlined));
    // Has to precede LinkUrls, which could otherwise link the same letters again. The comparison
    // also keeps a null page from being dereferenced, as the owner is not null here.
    if (owner == page) LinkMarkedLetters(*para, letters, *page, cells);
    LinkUrls(*para, cells);
  }
}
