// The letters and the words of a paragraph.
#include "dorvu/Paragraph.h"
#include "dorvu/core/Attributes.h"
#include "dorvu/core/Letters.h"
#include "dorvu/records/Paragraph.h"
#include "dorvu/records/PhysicalPage.h"
#include "dorvu/records/WordInfo.h"

using namespace dorvu;

namespace {

// Throws InvalidArgument unless the range lies within the paragraph.
std::span<_LS_LETTER> LettersIn(const ParagraphRecord& paragraph, _LS_COUNTRANGE range) {
  const std::span<_LS_LETTER> letters = LettersOf(paragraph);
  // Clipping leaves a range unchanged only if it already fits. With 10 letters, 8 to 12 clips to 8
  // to 10, differs, and is refused.
  if (range != Clipped(range, CountOf(letters))) throw RECERR::InvalidArgument;
  return letters.subspan(range.low, range.high - range.low);
}

// Leaves a text that is already right where it is, since it may have been lent before.
RECERR LendText(std::span<const _LS_LETTER> letters, std::u16string& kept, const char16_t** text) {
  // Resizing or rewriting the string could break a pointer handed out earlier, so an unchanged
  // text is not touched. After a change, fetch the text again.
  if (!std::ranges::equal(letters, kept, {}, &_LS_LETTER::charCode)) {
    kept.resize(letters.size());
    std::ranges::transform(letters, kept.begin(), &_LS_LETTER::charCode);
  }
  return Give(kept, text);
}

// Lists the words backwards so that the iterator can take the next one off the end cheaply. The
// multimap sorts by start and keeps words that start at the same letter.
std::vector<LS_OBJID> WordsLastFirst(const ParagraphRecord& paragraph) {
  PhysicalPageRecord* page = LayerOf<PhysicalPageRecord>(paragraph);
  if (!page) return {};
  std::multimap<int32_t, LS_OBJID> byStart;
  for (const LS_OBJID id : page->lists[Slot::Words].Ids()) {
    const _LS_COUNTRANGE word = Require<WordInfoRecord>(id).range;
    // A word belongs to the paragraph in which it starts, and empty words are skipped. For a
    // paragraph from 100 to 150, a word from 148 to 155 counts, and one from 95 to 103 does not.
    if (word.low < word.high && word.low >= paragraph.range.low && word.low < paragraph.range.high) {
      byStart.emplace(word.low, id);
    }
  }
  std::vector<LS_OBJID> words;
  for (auto word = byStart.rbegin(); word != byStart.rend(); ++word) words.push_back(word->second);
  return words;
}

}  // namespace

RECERR L_LPGetText(LS_OBJID id, const char16_t** text) {
  if (text) *text = nullptr;
  return With<ParagraphRecord>(
      id, [&](ParagraphRecord& paragraph) { return LendText(LettersOf(paragraph), paragraph.walk.text, text); });
}

RECERR L_LPGetTextRunText(LS_OBJID id, const char16_t** text) {
  if (text) *text = nullptr;
  return With<ParagraphRecord>(id, [&](ParagraphRecord& paragraph) {
    // The run's text has a buffer apart from the full text's, so fetching one does not overwrite
    // the other.
    return LendText(LettersIn(paragraph, paragraph.walk.run), paragraph.walk.runText, text);
  });
}

RECERR L_LPGetLetters(LS_OBJID id, const _LS_LETTER** letters, _LS_COUNTRANGE range) {
  if (letters) *letters = nullptr;
  return With<ParagraphRecord>(
      id, [&](const ParagraphRecord& paragraph) { return Give(LettersIn(paragraph, range).data(), letters); });
}

RECERR L_LPInsertText(LS_OBJID id, const char16_t* text, int32_t after) {
  return With<ParagraphRecord>(id, [&](ParagraphRecord& paragraph) {
    // An `after` of -1 lands on the paragraph's first letter; with a start of 100, an `after` of 4
    // inserts at 105.
    return text ? InsertLetters(paragraph, paragraph.range.low + after + 1, text) : RECERR::InvalidArgument;
  });
}

RECERR L_LPDeleteText(LS_OBJID id, _LS_COUNTRANGE range) {
  return With<ParagraphRecord>(id, [&](const ParagraphRecord& paragraph) {
    // Deleting clips an overlong range where the other calls refuse it: with 10 letters, 8 to 12
    // deletes the last two.
    const _LS_COUNTRANGE own = Clipped(range, CountOf(LettersOf(paragraph)));
    // Nothing to delete counts as success, and returning here keeps the layer below from being
    // dereferenced without need.
    if (own.low == own.high) return RECERR::Ok;
    return EraseLetters(*LayerOf<PhysicalPageRecord>(paragraph), Shifted(own, paragraph.range.low));
  });
}

RECERR L_LPSetRect(LS_OBJID id, _LS_COUNTRANGE range, const tagRECT& rect, int32_t baseLine) {
  return With<ParagraphRecord>(id, [&](const ParagraphRecord& paragraph) {
    const std::span<_LS_LETTER> letters = LettersIn(paragraph, range);
    SpreadOver(letters, rect);
    for (_LS_LETTER& letter : letters) letter.baseLine = static_cast<int16_t>(baseLine);
    return RECERR::Ok;
  });
}

RECERR L_LPSetCharFormat(LS_OBJID id, _LS_COUNTRANGE range, const _LS_CHARACTERFORMAT& format) {
  return FormatLetters(id, L_OT_LPARA, range, {.format = format});
}

RECERR L_LPSetFontId(LS_OBJID id, _LS_COUNTRANGE range, LS_OBJID font) {
  return FormatLetters(id, L_OT_LPARA, range, {.font = font});
}

RECERR L_LPSetLCharStyle(LS_OBJID id, _LS_COUNTRANGE range, LS_OBJID style) {
  return FormatLetters(id, L_OT_LPARA, range, {.style = style});
}

RECERR L_LPInitPWordInfoIterator(LS_OBJID id) {
  // Takes a snapshot of ids, so words added later stay unseen until the next start.
  return With<ParagraphRecord>(
      id, [](ParagraphRecord& paragraph) { return Keep(paragraph.walk.wordsLeft, WordsLastFirst(paragraph)); });
}

RECERR L_LPNextPWordInfoId(LS_OBJID id, LS_OBJID* next, _LS_COUNTRANGE* range) {
  if (!next) return Noted(RECERR::InvalidArgument);
  *next = L_NULL_ID;
  return WhileAlive<ParagraphRecord>(id, [&](ParagraphRecord& paragraph) {
    // The pop also runs after a hit, so each id is given once. Ids whose word has been deleted
    // since the start are passed over, and an empty list leaves the null id with `Ok`.
    for (std::vector<LS_OBJID>& left = paragraph.walk.wordsLeft; !left.empty() && !*next; left.pop_back()) {
      const WordInfoRecord* word = Find<WordInfoRecord>(left.back());
      if (!word) continue;
      *next = word->id;
      // Counts from the paragraph and cuts off what lies beyond it: the word from 148 to 155 in a
      // paragraph of 50 letters starting at 100 becomes 48 to 50.
      if (range) *range = Clipped(Shifted(word->range, -paragraph.range.low), CountOf(LettersOf(paragraph)));
    }
    return RECERR::Ok;
  });
}
