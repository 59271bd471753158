// What the sweep reads back from the store: a page's words, letters, markers and groups.

#include "DocumentSweep.h"

namespace sweep {

namespace {

// --- Reading the store ---

// A word that a line's end splits keeps a soft hyphen here, where the page's text joins its parts.
constexpr char16_t kSoftHyphen = 0x00AD;

// Blanks, redaction bars and the hyphens that line ends show stand for no letter of the page's text.
bool IsTextLetter(char16_t letter) { return !IsBlank(letter) && letter != u'|' && letter != u'-'; }

// --- Words parted or joined at a hyphen ---

}  // namespace

bool IsBlank(char16_t code) { return code == 0 || code == u' ' || code == u'\n' || code == u'\r' || code == u'\t'; }

// A redaction's bar counts as a word of its own, as the page formatter counts it: where bars took the place of the
// hyphen that joined a word across a line end, a page formatted again parts the two lines with a blank.
WordList WordListOfText(std::string_view text) {
  WordList words;
  for (const std::string_view blankFree : SplitAtAny(text, " \t")) {
    size_t start = 0;
    for (size_t at = 0; at <= blankFree.size(); ++at) {
      if (at < blankFree.size() && blankFree[at] != '|') continue;
      if (at > start) words.emplace_back(blankFree.substr(start, at - start));
      if (at < blankFree.size()) words.emplace_back("|");
      start = at + 1;
    }
  }
  return words;
}

WordList WordListOf(LS_OBJID page) {
  WordList words;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    std::ranges::move(WordListOfText(paragraph.text), std::back_inserter(words));
  }
  return words;
}

Words Counted(const WordList& list) {
  Words words;
  for (const std::string& word : list) ++words[word];
  return words;
}

Words WordsOf(LS_OBJID page) { return Counted(WordListOf(page)); }

bool IsLineEndSplit(const _LS_LETTER& letter) {
  return letter.charCode == kSoftHyphen || (letter.makeUp & L_MU_SOFTHYPHEN);
}

// As `WordsOf`, with the mark in each word that a line's end splits.
Words WordsWithLineEnds(LS_OBJID page) {
  Words words;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    std::string word;
    const auto endWord = [&] {
      if (!word.empty()) ++words[word];
      word.clear();
    };
    for (const _LS_LETTER& letter : from_store::ReadLetters(paragraph.id)) {
      if (IsBlank(letter.charCode)) {
        endWord();
      } else if (IsLineEndSplit(letter)) {
        word += kLineEndSplit;
      } else {
        word += Utf8Str(std::u16string(1, letter.charCode));
      }
    }
    endWord();
  }
  return words;
}

// The words that the page's text shows joined at a soft hyphen that it still holds, with the mark where the hidden
// letters stand. As in the text, a letter marked soft is hidden whatever its code, and a letter without code and an
// object's place are passed over.
Words WordsAtHiddenHyphens(LS_OBJID page) {
  constexpr char16_t kObjectPlace = 0xFFFC;
  Words joined;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    std::u16string word;
    bool soft = false;
    const auto endWord = [&] {
      if (soft) ++joined[Utf8Str(word)];
      word.clear();
      soft = false;
    };
    for (const _LS_LETTER& letter : from_store::ReadLetters(paragraph.id)) {
      if (letter.charCode == 0 || letter.charCode == kObjectPlace) continue;
      if (IsLineEndSplit(letter)) {
        // A hyphen and the line's end behind it, both marked soft, hide one split.
        if (!word.ends_with(kSoftHyphen)) word += kSoftHyphen;
        soft = true;
      } else if (IsBlank(letter.charCode) || letter.charCode == u'|') {
        endWord();
      } else {
        word += letter.charCode;
      }
    }
    endWord();
  }
  return joined;
}

// The words that the page's text shows joined across a line end with the hyphen shown inside, with the mark behind
// that hyphen. Where a line end behind a line-end hyphen is a blank marked soft, as an edit's cut leaves it where the
// word goes on, the text shows the hyphen, as it does before any gap, and hides the blank: the word reads on.
Words WordsAtShownHyphens(LS_OBJID page) {
  constexpr char16_t kObjectPlace = 0xFFFC;
  const auto isGap = [](const _LS_LETTER& letter) { return letter.charCode == u' ' || letter.charCode == u'\t'; };
  Words joined;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    const std::vector<_LS_LETTER> letters = from_store::ReadLetters(paragraph.id);
    std::u16string word;
    bool split = false;
    const auto endWord = [&] {
      if (split) ++joined[Utf8Str(word)];
      word.clear();
      split = false;
    };
    for (size_t at = 0; at < letters.size(); ++at) {
      const _LS_LETTER& letter = letters[at];
      if (letter.charCode == 0 || letter.charCode == kObjectPlace) continue;
      const bool gapNext = at + 1 < letters.size() && isGap(letters[at + 1]);
      if (IsLineEndSplit(letter)) {
        // As in the text, a letter marked soft shows as a hyphen at the end or before a gap, and is hidden otherwise.
        if (at + 1 == letters.size() || gapNext) word += u'-';
        if (letter.charCode == u'-' && gapNext && IsLineEndSplit(letters[at + 1])) {
          word += kSoftHyphen;
          split = true;
        }
      } else if (IsBlank(letter.charCode) || letter.charCode == u'|') {
        endWord();
      } else {
        word += letter.charCode;
      }
    }
    endWord();
  }
  return joined;
}

std::string Replaced(std::string text, std::string_view mark, std::string_view by) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
  return text;
}

// The word as the page's text shows it, and with its parts apart.
std::string Joined(const std::string& word) { return Replaced(word, kLineEndSplit, ""); }

std::string Parted(const std::string& word) { return Replaced(word, kLineEndSplit, "-"); }

// The words that the page's text shows joined at a soft hyphen that it still holds.
std::set<std::string> WordsJoinedAtSoftHyphens(LS_OBJID page) {
  std::set<std::string> joined;
  for (const auto& [word, count] : WordsAtHiddenHyphens(page)) joined.insert(Joined(word));
  return joined;
}

BareHyphens BareHyphensOf(LS_OBJID page) {
  BareHyphens bare;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    const std::vector<_LS_LETTER> letters = from_store::ReadLetters(paragraph.id);
    bool headless = true;
    for (size_t at = 0; at < letters.size(); ++at) {
      const _LS_LETTER& letter = letters[at];
      if (IsLineEndSplit(letter) && letter.charCode == u'-') {
        if (headless) {
          const auto rest = std::span(letters).subspan(at + 1);
          const bool ends = std::ranges::all_of(rest, [](const _LS_LETTER& l) { return IsBlank(l.charCode); });
          // A line end marked soft with the hyphen makes one split with it, which the text shows where a gap
          // follows the line end.
          const auto behind = std::ranges::find_if_not(rest, [](const _LS_LETTER& l) {
            return IsLineEndSplit(l) && (l.charCode == u'\r' || l.charCode == u'\n');
          });
          const bool gap = behind != rest.end() && (behind->charCode == u' ' || behind->charCode == u'\t');
          ++(ends || gap ? bare.shown : bare.hidden);
        }
        headless = false;
      } else if (IsBlank(letter.charCode)) {
        headless = true;
      } else if (!IsLineEndSplit(letter)) {
        headless = false;
      }
    }
  }
  return bare;
}

// How many of the "-" words that a step added (`words` of them) are such hyphens shown where they were hidden, or, with
// the two states swapped, lost ones hidden where they showed.
int BareHyphensShownAnew(const BareHyphens& was, const BareHyphens& is, int words) {
  return std::max(0, std::min({is.shown - was.shown, was.hidden - is.hidden, words}));
}

std::vector<std::string> MarkersOf(LS_OBJID page) {
  std::vector<std::string> markers;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    if (!paragraph.marker.empty()) markers.push_back(paragraph.marker);
  }
  return markers;
}

std::map<LS_OBJID, std::string> MarkersByParagraph(LS_OBJID page) {
  std::map<LS_OBJID, std::string> markers;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    if (!paragraph.marker.empty()) markers.try_emplace(paragraph.id, paragraph.marker);
  }
  return markers;
}

std::string RenumberedByDeletion(const std::map<LS_OBJID, std::string>& was,
                                 const std::map<LS_OBJID, std::string>& is) {
  if (std::ranges::all_of(was, [&](const auto& item) { return is.contains(item.first); })) return "";
  for (const auto& [id, marker] : was) {
    const auto now = is.find(id);
    if (now != is.end() && now->second != marker) return StrFormat("\"%s\" now \"%s\"", marker, now->second);
  }
  return "";
}

// The letters of the page's paragraphs, sorted: blanks, redaction bars and the hyphens that line ends show aside.
std::u16string LettersOf(LS_OBJID page) {
  std::u16string letters;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    // With the marker: a list item's marker may turn into its text.
    for (const char16_t letter : Utf8toUtf16(paragraph.TextWithMarker())) {
      if (IsTextLetter(letter)) letters += letter;
    }
  }
  std::ranges::sort(letters);
  return letters;
}

// Those of the list markers alone: a list that an edit orders anew numbers its items anew.
std::u16string MarkerLettersOf(LS_OBJID page) {
  std::u16string letters;
  for (const std::string& marker : MarkersOf(page)) letters += Utf8toUtf16(marker);
  std::ranges::sort(letters);
  return letters;
}

// What the first sorted text has more of than the second.
std::u16string Surplus(const std::u16string& of, const std::u16string& than) {
  std::u16string surplus;
  std::ranges::set_difference(of, than, std::back_inserter(surplus));
  return surplus;
}

// The words of `from` that `of` has fewer times, as text.
std::string Missing(const Words& of, const Words& from) {
  std::string text;
  size_t shown = 0;
  for (const auto& [word, count] : from) {
    const auto found = of.find(word);
    const int missing = count - (found == of.end() ? 0 : found->second);
    if (missing <= 0) continue;
    if (++shown > kWordsShown) return text + " ...";
    text += (text.empty() ? "" : " ") + word + (missing > 1 ? StrFormat(" (%d times)", missing) : "");
  }
  return text;
}

int32_t LetterCountOfParagraphs(LS_OBJID page) {
  int32_t count = 0;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    _LS_COUNTRANGE region;
    if (Succeeded(L_LPGetTextRegion(paragraph.id, &region))) count += std::max(0, region.high - region.low);
  }
  return count;
}

LS_OBJID PhysicalPageOf(LS_OBJID page) {
  LS_OBJID physical;
  return Succeeded(L_PGGetPhysicalPage(page, &physical)) ? physical : L_NULL_ID;
}

_LE_GROUPTYPE GroupType(LS_OBJID group) {
  _LE_GROUPTYPE type = L_GT_NONE;
  L_LGGetType(group, &type);
  return type;
}

bool Carries(LS_OBJID page, _LE_GROUPTYPE type) {
  for (const LS_OBJID article : from_store::Articles(page)) {
    for (const LS_OBJID group : from_store::Descendants(article, L_OT_LGROUP)) {
      if (GroupType(group) == type) return true;
    }
  }
  return false;
}

}  // namespace sweep
