#include "search/RedactTraces.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "Nupa/base/StoreCall.h"
#include "Nupa/geometry/Rect.h"
#include "dorvu/Store.h"
#include "search/ApproxMatcher.h"
#include "search/FindPageText.h"
#include "zontak/Characters.h"

namespace {

using Words = std::vector<RedactItem>;

template <class Init, class Next>
std::vector<TypedObjId> Children(LS_OBJID id, Init init, Next next) {
  return StoreChildren(id, init, next, [](RECERR code, bool) { ThrowIfFailed(code); });
}

// The document's headers and footers, and the pages of one, which the host may be walking while it redacts: read
// without moving its walk.
std::vector<LS_OBJID> MembersOf(LS_OBJID id, RECERR (*init)(LS_OBJID, L_ITERATOR, bool),
                                RECERR (*next)(LS_OBJID, LS_OBJID*, L_ITERATOR)) {
  RECERR failure;
  std::vector<LS_OBJID> members = StoreMembersKeepingWalk(id, init, next, &failure);
  ThrowIfFailed(failure);
  return members;
}

LS_OBJID Related(RECERR (*get)(LS_OBJID, LS_OBJID*), LS_OBJID id) {
  LS_OBJID related;
  ThrowIfFailed(get(id, &related));
  return related;
}

bool RangesOverlap(_LS_COUNTRANGE a, _LS_COUNTRANGE b) { return a.low < b.high && b.low < a.high; }

std::u16string Lowered(std::u16string_view text) {
  std::u16string lowered(text);
  for (char16_t& letter : lowered) letter = FoldLower(letter);
  return lowered;
}

// Whether the word is one of the parts of the address, in any case: "Secret" in "http://secret.example/".
bool AddressNames(std::u16string_view url, std::u16string_view word) {
  const std::u16string address = Lowered(url);
  const std::u16string name = Lowered(word);
  const auto isSeparator = [&](std::size_t at) { return at >= address.size() || !ChrUIsAlNum(address[at]); };
  if (name.empty()) return false;
  for (std::size_t at = address.find(name); at != address.npos; at = address.find(name, at + 1)) {
    if ((at == 0 || isSeparator(at - 1)) && isSeparator(at + name.size())) return true;
  }
  return false;
}

// Whether a letter stands between words, as the search parts them; a redaction's bars are letters of a word.
bool PartsWords(char16_t letter) {
  return letter != ReplacementChar() && (letter <= u' ' || IsWordBoundaryLetter(letter));
}

// A redacted stretch of letters with the word that it is part of.
struct WordPart {
  std::u16string word;
  int32_t offset;  // of the stretch in the word
  int32_t length;
  auto operator<=>(const WordPart&) const = default;
};

// Overwrites single letters of a page and their alternative characters, leaving every position as it is.
class LetterEraser {
 public:
  explicit LetterEraser(LS_OBJID page) : m_physicalPage(Related(L_PGGetPhysicalPage, page)) {
    m_letters.Append(LettersOfPage(page));
    m_text = m_letters.Text();
    const char16_t* choices = nullptr;
    int32_t count = 0;
    ThrowIfFailed(L_PPGGetAlternatives(m_physicalPage, &choices, &count));
    m_oldChoices = m_choices = std::u16string_view(choices, count);
  }

  const LetterArray& Letters() const { return m_letters; }

  void EraseChoices(int32_t position) {
    const _LS_LETTER& letter = m_letters[position];
    if (letter.charCode <= u' ' || letter.firstChoiceIdx >= m_choices.size()) return;
    const std::size_t count = std::min<std::size_t>(letter.numOfChoices, m_choices.size() - letter.firstChoiceIdx);
    m_choices.replace(letter.firstChoiceIdx, count, count, ReplacementChar());
  }

  void Erase(int32_t position) {
    if (m_letters[position].charCode <= u' ') return;
    EraseChoices(position);
    m_erased.insert(position);
  }

  void EraseCopies(const std::u16string& word, _LS_COUNTRANGE range) {
    const std::u16string_view text = std::u16string_view(m_text).substr(0, std::max(range.high, 0));
    for (std::size_t at = text.find(word, range.low); at != text.npos; at = text.find(word, at + 1)) {
      for (std::size_t i = 0; i < word.size(); ++i) Erase(static_cast<int32_t>(at + i));
    }
  }

  // Where the part's word stands whole in the range, the letters of the part.
  void EraseWordParts(const WordPart& part, _LS_COUNTRANGE range) {
    const std::size_t low = std::max(range.low, 0);
    const std::size_t high = std::min<std::size_t>(std::max(range.high, 0), m_text.size());
    const std::u16string_view text = std::u16string_view(m_text).substr(0, high);
    for (std::size_t at = text.find(part.word, low); at != text.npos; at = text.find(part.word, at + 1)) {
      const std::size_t end = at + part.word.size();
      if ((at > low && !PartsWords(text[at - 1])) || (end < high && !PartsWords(text[end]))) continue;
      for (int32_t i = part.offset; i < part.offset + part.length; ++i) Erase(static_cast<int32_t>(at) + i);
    }
  }

  void Write(RedactionJournal& journal) const {
    const LS_OBJID page = m_physicalPage;
    if (m_choices != m_oldChoices) {
      journal.Change(m_oldChoices, m_choices, [page](const std::u16string& choices) {
        ThrowIfFailed(L_PPGSetAlternatives(page, choices.data(), static_cast<int32_t>(choices.size())));
      });
    }
    for (const int32_t position : m_erased) {
      _LS_LETTER bar = m_letters[position];
      bar.charCode = ReplacementChar();
      journal.Change(m_letters[position], bar,
                     [=](const _LS_LETTER& letter) { ThrowIfFailed(L_PPGModifyLetters(page, position, &letter, 1)); });
    }
    for (const TypedObjId& word : Children(page, L_PPGInitPWordInfoIterator, L_PPGNextPWordInfoId)) {
      _LS_COUNTRANGE range;
      ThrowIfFailed(L_PWIGetRange(word.id, &range));
      const auto erased = m_erased.lower_bound(range.low);
      if (erased != m_erased.end() && *erased < range.high) EraseAlternativeWords(word.id, journal);
    }
  }

 private:
  static void EraseAlternativeWords(LS_OBJID word, RedactionJournal& journal) {
    std::vector<std::u16string> readings;
    ThrowIfFailed(L_PWIInitAlternativeWordIterator(word));
    for (const char16_t* reading = nullptr;
         Succeeded(L_PWINextAlternativeWord(word, &reading)) && reading != nullptr;) {
      readings.emplace_back(reading);
    }
    journal.Change(readings, {}, [word](const std::vector<std::u16string>& kept) {
      if (!L_IsValidObj(word)) return;  // deleted since, or made anew by an undo
      ThrowIfFailed(L_PWIDeleteAllAlternativeWord(word));
      for (const std::u16string& reading : kept) ThrowIfFailed(L_PWIAddAlternativeWord(word, reading.c_str()));
    });
  }

  LS_OBJID m_physicalPage;
  LetterArray m_letters;
  std::u16string m_text;
  std::u16string m_oldChoices;
  std::u16string m_choices;
  std::set<int32_t> m_erased;
};

// Edits leave the letters that they replace on the page.
TextRanges UnusedRanges(std::set<_LS_COUNTRANGE> used, int32_t letterCount) {
  used.insert({letterCount, letterCount});
  TextRanges unused;
  int32_t position = 0;
  for (const _LS_COUNTRANGE range : used) {
    if (position < std::min(range.low, letterCount)) unused.push_back({position, std::min(range.low, letterCount)});
    position = std::max(position, range.high);
  }
  return unused;
}

void ClearLetters(LS_OBJID page, const Words& words, const NodeList& paragraphs, RedactionJournal& journal) {
  LetterEraser eraser(page);
  std::set<_LS_COUNTRANGE> used;
  for (const NupaNodePtr& paragraph : paragraphs) used.insert(paragraph->m_Range);
  const TextRanges unusedRanges = UnusedRanges(used, eraser.Letters().Count());
  for (const RedactItem& word : words) {
    const tagRECT place = WordCover(word, eraser.Letters());
    for (int32_t position = word.range.low; position < word.range.high; ++position) eraser.EraseChoices(position);
    for (const _LS_COUNTRANGE unused : unusedRanges) {
      eraser.EraseCopies(word.text, unused);
      // Another reading of the same place.
      for (int32_t position = unused.low; position < unused.high; ++position) {
        if (Overlaps(eraser.Letters()[position].Rect(), place)) eraser.Erase(position);
      }
    }
  }
  eraser.Write(journal);
}

// A link that runs over several lines or paragraphs is several links with one target.
void ClearLinks(const std::vector<LS_OBJID>& paragraphs,
                const std::function<bool(_LS_COUNTRANGE, const std::u16string&)>& isRedacted,
                RedactionJournal& journal) {
  std::multimap<std::u16string, LS_OBJID> links;
  std::set<std::u16string> redacted;
  for (const LS_OBJID paragraph : paragraphs) {
    for (const TypedObjId& link : Children(paragraph, L_LPInitLCrossRefIterator, L_LPNextLCrossRefId)) {
      const char16_t* url = nullptr;
      _LS_COUNTRANGE range;
      ThrowIfFailed(L_LCRGetURL(link.id, &url));
      ThrowIfFailed(L_LCRGetRange(link.id, &range));
      if (url == nullptr || *url == 0) continue;
      links.emplace(url, link.id);
      if (isRedacted(range, url)) redacted.insert(url);
    }
  }
  for (const auto& [url, link] : links) {
    if (!redacted.contains(url)) continue;
    // Undoing an edit may have put a new link in the place of this one, with the target that it had then.
    journal.Change(url, {}, [link](const std::u16string& target) {
      if (L_IsValidObj(link)) ThrowIfFailed(L_LCRSetURL(link, target.c_str()));
    });
  }
}

// A link elsewhere on the page whose address names a redacted word would give the word away as well.
void ClearLinksOverWords(const Words& words, const NodeList& paragraphs, RedactionJournal& journal) {
  std::vector<LS_OBJID> ids;
  for (const NupaNodePtr& paragraph : paragraphs) ids.push_back(paragraph->m_ownID);
  ClearLinks(
      ids,
      [&](_LS_COUNTRANGE link, const std::u16string& url) {
        return std::ranges::any_of(words, [&](const RedactItem& word) {
          return RangesOverlap(link, word.range) || AddressNames(url, word.text);
        });
      },
      journal);
}

// The redacted word with the letters around it up to the ends of the word that they are part of: a copy of "the" in
// "Other" is no copy of the word "the".
WordPart PartOfWord(std::span<const _LS_LETTER> letters, const RedactItem& word) {
  const _LS_COUNTRANGE paragraph = word.paragraph->m_Range;
  int32_t low = word.range.low, high = word.range.high;
  while (low > std::max(paragraph.low, 0) && !PartsWords(letters[low - 1].charCode)) --low;
  while (high < std::min<int32_t>(paragraph.high, static_cast<int32_t>(letters.size())) &&
         !PartsWords(letters[high].charCode)) {
    ++high;
  }
  std::u16string text;
  for (int32_t position = low; position < high; ++position) text += letters[position].charCode;
  return {std::move(text), word.range.low - low, word.range.high - word.range.low};
}

std::set<WordPart> WordsInHeadersAndFooters(LS_OBJID page, const Words& words) {
  const std::span<const _LS_LETTER> letters = LettersOfPage(page);
  std::set<WordPart> parts;
  for (const ReadParagraph& paragraph : ParagraphsInReadingOrder(Related(L_PGGetLogicalPage, page))) {
    for (const RedactItem& word : words) {
      if (paragraph.inHeaderOrFooter && word.paragraph->m_ownID == paragraph.id) {
        parts.insert(PartOfWord(letters, word));
      }
    }
  }
  return parts;
}

LS_OBJID PageOf(LS_OBJID object) {
  while (L_GetObjType(object) != L_OT_PAGE) object = Related(L_LOGetParentId, object);
  return object;
}

void ClearCopiesInArticle(LS_OBJID article, const std::set<WordPart>& parts, RedactionJournal& journal) {
  LetterEraser eraser(PageOf(article));
  std::vector<LS_OBJID> paragraphs;
  for (const ReadParagraph& paragraph : ParagraphsInReadingOrder(article)) {
    paragraphs.push_back(paragraph.id);
    for (const WordPart& part : parts) eraser.EraseWordParts(part, paragraph.region);
  }
  eraser.Write(journal);
  ClearLinks(
      paragraphs,
      [&](_LS_COUNTRANGE, const std::u16string& url) {
        const std::u16string address = Lowered(url);
        return std::ranges::any_of(parts, [&](const WordPart& part) {
          return address.find(Lowered(part.word.substr(part.offset, part.length))) != address.npos;
        });
      },
      journal);
}

void ClearDocumentHeaders(LS_OBJID page, const Words& words, RedactionJournal& journal) {
  const LS_OBJID document = Related(L_LOGetParentId, page);
  if (L_GetObjType(document) != L_OT_LOGICALDOCUMENT) return;
  const std::set<WordPart> parts = WordsInHeadersAndFooters(page, words);
  if (parts.empty()) return;
  for (const LS_OBJID header : MembersOf(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    const LS_OBJID article = Related(L_DHFGetLArticleId, header);
    if (L_IsValidObj(article)) ClearCopiesInArticle(article, parts, journal);
  }
}

// --- Copies of the page's text that the document keeps ---
//
// A running header or footer is kept once for the document, as paragraphs copied from one of its pages to the virtual
// page, and formatting a page again may take the header from the page and leave that copy without pages until the
// next pass. A copy is known by its own text: its words are those of the redacted word's paragraph, or those
// paragraph's words are among its own, in their order, but that a number may stand for another (the page number that
// a header was copied with) and that a word already redacted stands for any.

struct WordPlace {
  int32_t low;
  int32_t high;
};

// The words of a text as the search parts them, a redaction's bars being letters of a word.
class WordedText {
 public:
  WordedText(std::u16string_view text, _LS_COUNTRANGE range) : m_text(text) {
    const auto partsWords = [&](int32_t at) { return PartsWords(text[at]); };
    const int32_t high = std::min<int32_t>(range.high, static_cast<int32_t>(text.size()));
    for (int32_t at = std::max(range.low, 0); at < high;) {
      if (partsWords(at)) {
        ++at;
        continue;
      }
      const int32_t low = at;
      while (at < high && !partsWords(at)) ++at;
      m_words.push_back({low, at});
    }
  }

  std::size_t Count() const { return m_words.size(); }
  const WordPlace& Place(std::size_t word) const { return m_words[word]; }
  std::u16string_view Word(std::size_t word) const {
    return m_text.substr(m_words[word].low, m_words[word].high - m_words[word].low);
  }

 private:
  std::u16string_view m_text;
  std::vector<WordPlace> m_words;
};

bool IsNumber(std::u16string_view word) {
  return std::ranges::all_of(word, [](char16_t letter) { return letter >= u'0' && letter <= u'9'; });
}

bool StandFor(std::u16string_view word, std::u16string_view other) {
  const auto redacted = [](std::u16string_view text) { return text.find(ReplacementChar()) != text.npos; };
  return word == other || (IsNumber(word) && IsNumber(other)) || redacted(word) || redacted(other);
}

// Where the copy holds the source's word, in a place where the one text holds all the words of the other. One word
// alone is no copy of a longer text, nor the other way.
std::vector<std::size_t> CopiesOfWord(const WordedText& source, std::size_t word, const WordedText& copy) {
  const std::size_t n = source.Count(), m = copy.Count();
  std::vector<std::size_t> copies;
  if (std::min(n, m) < 2 && n != m) return copies;
  for (std::size_t place = 0; place < m; ++place) {
    if (copy.Word(place) != source.Word(word)) continue;
    // The source's first word stands against the copy's word `place - word`, which may lie before the copy's first.
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(place) - static_cast<std::ptrdiff_t>(word);
    const std::ptrdiff_t low = std::max<std::ptrdiff_t>(0, -shift);
    const std::ptrdiff_t high = std::min<std::ptrdiff_t>(n, m - shift);
    if (high - low != static_cast<std::ptrdiff_t>(std::min(n, m))) continue;
    bool holds = true;
    for (std::ptrdiff_t i = low; holds && i < high; ++i) holds = StandFor(source.Word(i), copy.Word(i + shift));
    if (holds) copies.push_back(place);
  }
  return copies;
}

struct CopyPlaces {
  std::set<_LS_COUNTRANGE> paragraphRegions;
  std::vector<LS_OBJID> paragraphs;
  std::set<_LS_COUNTRANGE> shownRegions;  // of the headers and footers that the page shows
  std::set<LS_OBJID> shownParagraphs;
  bool withUnusedLetters = false;
};

bool SameWords(const WordedText& one, const WordedText& other) {
  if (one.Count() == 0 || one.Count() != other.Count()) return false;
  for (std::size_t word = 0; word < one.Count(); ++word) {
    if (!StandFor(one.Word(word), other.Word(word))) return false;
  }
  return true;
}

std::u16string TextOfPage(LS_OBJID page) {
  const std::span<const _LS_LETTER> letters = LettersOfPage(page);
  std::u16string text(letters.size(), u' ');
  std::ranges::transform(letters, text.begin(), &_LS_LETTER::charCode);
  return text;
}

// Whether the header or footer lists the page, and the page still shows its words in a header or footer of its own.
bool ShowsHeader(LS_OBJID header, LS_OBJID article, LS_OBJID logicalPage, const std::vector<WordedText>& ownHeaders) {
  if (ownHeaders.empty()) return false;
  const std::vector<LS_OBJID> shown = MembersOf(header, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId);
  if (std::ranges::find(shown, logicalPage) == shown.end()) return false;
  const LS_OBJID copyPage = PageOf(article);
  if (!L_IsValidObj(Related(L_PGGetPhysicalPage, copyPage))) return false;
  const std::u16string text = TextOfPage(copyPage);
  return std::ranges::any_of(ParagraphsInReadingOrder(article), [&](const ReadParagraph& paragraph) {
    const WordedText copy(text, paragraph.region);
    return std::ranges::any_of(ownHeaders, [&](const WordedText& own) { return SameWords(own, copy); });
  });
}

// The document's headers and footers, with or without pages, and all of the virtual page, by the page they are on. A
// header or footer that the page shows holds a copy of the page's own header or footer, which reaches it through the
// page's groups, and of nothing else on the page, however alike their words.
std::map<LS_OBJID, CopyPlaces> PlacesOfCopies(LS_OBJID page, std::u16string_view pageText, LS_OBJID document) {
  std::map<LS_OBJID, CopyPlaces> places;
  const auto add = [&](LS_OBJID copyPage, LS_OBJID root, bool shown) {
    if (copyPage == page) return;
    CopyPlaces& place = places[copyPage];
    for (const ReadParagraph& paragraph : ParagraphsInReadingOrder(root)) {
      if (shown) {
        place.shownRegions.insert(paragraph.region);
        place.shownParagraphs.insert(paragraph.id);
      } else {
        place.paragraphRegions.insert(paragraph.region);
        place.paragraphs.push_back(paragraph.id);
      }
    }
  };
  LS_OBJID virtualPage;
  if (Succeeded(L_SGetVirtualPage(Related(L_LOGetParentId, document), &virtualPage)) && L_IsValidObj(virtualPage) &&
      virtualPage != page) {
    const LS_OBJID logicalPage = Related(L_PGGetLogicalPage, virtualPage);
    places[virtualPage].withUnusedLetters = true;
    if (L_IsValidObj(logicalPage)) {
      ThrowIfFailed(L_LPGOpenLLogicalPage(logicalPage));
      const OpenedObject opened(logicalPage, L_LPGCloseLLogicalPage);
      add(virtualPage, logicalPage, false);
    }
  }
  const LS_OBJID logicalPage = Related(L_PGGetLogicalPage, page);
  std::vector<WordedText> ownHeaders;
  for (const ReadParagraph& paragraph : ParagraphsInReadingOrder(logicalPage)) {
    if (paragraph.inHeaderOrFooter) ownHeaders.emplace_back(pageText, paragraph.region);
  }
  for (const LS_OBJID header : MembersOf(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    const LS_OBJID article = Related(L_DHFGetLArticleId, header);
    if (L_IsValidObj(article)) {
      add(PageOf(article), article, ShowsHeader(header, article, logicalPage, ownHeaders));
    }
  }
  for (auto& [copyPage, place] : places) {
    for (const _LS_COUNTRANGE region : place.shownRegions) place.paragraphRegions.erase(region);
    std::erase_if(place.paragraphs, [&](LS_OBJID paragraph) { return place.shownParagraphs.contains(paragraph); });
  }
  return places;
}

void ClearCopiesOnPage(LS_OBJID copyPage, const CopyPlaces& places, std::u16string_view sourceText, const Words& words,
                       RedactionJournal& journal) {
  LetterEraser eraser(copyPage);
  const std::u16string text = eraser.Letters().Text();
  std::set<_LS_COUNTRANGE> stretches = places.paragraphRegions;
  if (places.withUnusedLetters) {
    std::set<_LS_COUNTRANGE> used = places.paragraphRegions;
    used.insert(places.shownRegions.begin(), places.shownRegions.end());
    for (const _LS_COUNTRANGE unused : UnusedRanges(used, eraser.Letters().Count())) {
      stretches.insert(unused);
    }
  }
  std::set<std::u16string> erased;
  std::map<const NupaNode*, WordedText> sources;
  for (const _LS_COUNTRANGE stretch : stretches) {
    const WordedText copy(text, stretch);
    for (const RedactItem& word : words) {
      const WordedText& source =
          sources.try_emplace(word.paragraph.get(), sourceText, word.paragraph->m_Range).first->second;
      std::size_t first = 0;
      while (first < source.Count() && source.Place(first).high <= word.range.low) ++first;
      std::size_t last = first;
      while (last < source.Count() && source.Place(last).low < word.range.high) ++last;
      for (std::size_t sourceWord = first; sourceWord < last; ++sourceWord) {
        const WordPlace from = source.Place(sourceWord);
        const int32_t low = std::max(from.low, word.range.low), high = std::min(from.high, word.range.high);
        for (const std::size_t copyWord : CopiesOfWord(source, sourceWord, copy)) {
          for (int32_t position = low; position < high; ++position) {
            eraser.Erase(copy.Place(copyWord).low + position - from.low);
          }
          erased.insert(std::u16string(source.Word(sourceWord)));
        }
      }
    }
  }
  if (erased.empty()) return;
  eraser.Write(journal);
  ClearLinks(
      places.paragraphs,
      [&](_LS_COUNTRANGE, const std::u16string& url) {
        return std::ranges::any_of(erased, [&](const std::u16string& word) { return AddressNames(url, word); });
      },
      journal);
}

void ClearCopiesOfWords(LS_OBJID page, const Words& words, RedactionJournal& journal) {
  const LS_OBJID document = Related(L_LOGetParentId, page);
  if (L_GetObjType(document) != L_OT_LOGICALDOCUMENT || words.empty()) return;
  const std::u16string sourceText = TextOfPage(page);
  for (const auto& [copyPage, places] : PlacesOfCopies(page, sourceText, document)) {
    // A virtual page that was never given letters holds no copy.
    if (L_IsValidObj(Related(L_PGGetPhysicalPage, copyPage))) {
      ClearCopiesOnPage(copyPage, places, sourceText, words, journal);
    }
  }
}

}  // namespace

void ClearTracesOfWords(LS_OBJID page, const Words& words, const NodeList& paragraphs, RedactionJournal& journal) {
  ClearLetters(page, words, paragraphs, journal);
  ClearLinksOverWords(words, paragraphs, journal);
  ClearCopiesOfWords(page, words, journal);
  ClearDocumentHeaders(page, words, journal);
}
