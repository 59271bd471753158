#include "search/RedactTraces.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "Nupa/base/StoreCall.h"
#include "Nupa/geometry/Rect.h"
#include "dorvu/Store.h"
#include "search/ApproxMatcher.h"
#include "search/CutDocHeaderFooter.h"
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

// The address with each part of it that is the word, in any case, barred: "http://||||||.example/" for "Secret".
std::u16string AddressWithoutWord(std::u16string_view url, std::u16string_view word) {
  std::u16string barred(url);
  const std::u16string address = Lowered(url);
  const std::u16string name = Lowered(word);
  const auto isSeparator = [&](std::size_t at) { return at >= address.size() || !ChrUIsAlNum(address[at]); };
  if (name.empty()) return barred;
  for (std::size_t at = address.find(name); at != address.npos; at = address.find(name, at + 1)) {
    if ((at == 0 || isSeparator(at - 1)) && isSeparator(at + name.size())) {
      std::fill_n(barred.begin() + static_cast<std::ptrdiff_t>(at), name.size(), ReplacementChar());
    }
  }
  return barred;
}

// Whether the word is one of the parts of the address, in any case: "Secret" in "http://secret.example/".
bool AddressNames(std::u16string_view url, std::u16string_view word) { return AddressWithoutWord(url, word) != url; }

// Whether a letter stands between words, as the search parts them; a redaction's bars are letters of a word.
bool PartsWords(char16_t letter) {
  return letter != ReplacementChar() && (letter <= u' ' || IsWordBoundaryLetter(letter));
}

// Others may change another page than the redacted one before the redaction is undone or redone: there, what the store
// holds must be what the journal wrote last. The redacted page changes with the redaction, whose undo and redo bring
// it back to where the journal's positions hold.
enum class OnPage { Redacted, Other };

template <class Read, class Value>
RedactionJournal::Hindrance Watched(OnPage page, Read read, Value before, Value after, const char* what) {
  return page == OnPage::Redacted ? nullptr : Unchanged(read, std::move(before), std::move(after), what);
}

// Names a value of the store for the journal: what it is, of which object, and where on it.
std::string ValueName(const char* what, LS_OBJID object, int32_t position = 0) {
  return std::string(what) + " " + std::to_string(object.sectionId) + "." + std::to_string(object.pageId) + "." +
         std::to_string(object.localId) + " " + std::to_string(position);
}

// Overwrites single letters of a page and their alternative characters, leaving every position as it is.
class LetterEraser {
 public:
  LetterEraser(LS_OBJID page, OnPage kind) : m_physicalPage(Related(L_PGGetPhysicalPage, page)), m_kind(kind) {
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

  void Write(RedactionJournal& journal) const {
    const LS_OBJID page = m_physicalPage;
    if (m_choices != m_oldChoices) {
      journal.Change(
          m_oldChoices, m_choices,
          [page](const std::u16string& choices) {
            ThrowIfFailed(L_PPGSetAlternatives(page, choices.data(), static_cast<int32_t>(choices.size())));
          },
          Watched(
              m_kind, [page] { return AlternativesOf(page); }, m_oldChoices, m_choices, "the other readings of a copy"),
          ValueName("readings", page));
    }
    for (const int32_t position : m_erased) {
      _LS_LETTER bar = m_letters[position];
      bar.charCode = ReplacementChar();
      journal.Change(
          m_letters[position], bar,
          [=](const _LS_LETTER& letter) { ThrowIfFailed(L_PPGModifyLetters(page, position, &letter, 1)); },
          Watched(
              m_kind, [=] { return LetterAt(page, position); }, std::optional(m_letters[position]), std::optional(bar),
              "a letter of a copy"),
          ValueName("letter", page, position));
    }
    for (const TypedObjId& word : Children(page, L_PPGInitPWordInfoIterator, L_PPGNextPWordInfoId)) {
      _LS_COUNTRANGE range;
      ThrowIfFailed(L_PWIGetRange(word.id, &range));
      const auto erased = m_erased.lower_bound(range.low);
      if (erased != m_erased.end() && *erased < range.high) EraseAlternativeWords(word.id, journal);
    }
  }

 private:
  static std::u16string AlternativesOf(LS_OBJID page) {
    const char16_t* choices = nullptr;
    int32_t count = 0;
    ThrowIfFailed(L_PPGGetAlternatives(page, &choices, &count));
    return std::u16string(choices, count);
  }

  static std::optional<_LS_LETTER> LetterAt(LS_OBJID page, int32_t position) {
    const _LS_LETTER* letters = nullptr;
    int32_t count = 0;
    ThrowIfFailed(L_PPGGetLetters(page, &letters, &count));
    return position < count ? std::optional(letters[position]) : std::nullopt;
  }

  static std::vector<std::u16string> AlternativeWordsOf(LS_OBJID word) {
    std::vector<std::u16string> readings;
    if (!L_IsValidObj(word)) return readings;
    ThrowIfFailed(L_PWIInitAlternativeWordIterator(word));
    for (const char16_t* reading = nullptr;
         Succeeded(L_PWINextAlternativeWord(word, &reading)) && reading != nullptr;) {
      readings.emplace_back(reading);
    }
    return readings;
  }

  void EraseAlternativeWords(LS_OBJID word, RedactionJournal& journal) const {
    journal.Change(
        AlternativeWordsOf(word), {},
        [word](const std::vector<std::u16string>& kept) {
          if (!L_IsValidObj(word)) return;  // deleted since, or made anew by an undo
          ThrowIfFailed(L_PWIDeleteAllAlternativeWord(word));
          for (const std::u16string& reading : kept) ThrowIfFailed(L_PWIAddAlternativeWord(word, reading.c_str()));
        },
        Watched(
            m_kind, [word] { return AlternativeWordsOf(word); }, AlternativeWordsOf(word),
            std::vector<std::u16string>(), "the other readings of a word of a copy"),
        ValueName("word readings", word));
  }

  LS_OBJID m_physicalPage;
  OnPage m_kind;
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
  LetterEraser eraser(page, OnPage::Redacted);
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

// A link that runs over several lines or paragraphs is several links with one target: where one of them gets a new
// target, so do the others.
using NewTarget = std::function<std::optional<std::u16string>(_LS_COUNTRANGE, const std::u16string&)>;

std::u16string TargetOf(LS_OBJID link) {
  const char16_t* url = nullptr;
  if (!L_IsValidObj(link)) return {};
  ThrowIfFailed(L_LCRGetURL(link, &url));
  return url ? url : u"";
}

void ClearLinks(const std::vector<LS_OBJID>& paragraphs, OnPage page, const NewTarget& newTarget,
                RedactionJournal& journal) {
  std::multimap<std::u16string, LS_OBJID> links;
  std::map<std::u16string, std::u16string> targets;
  for (const LS_OBJID paragraph : paragraphs) {
    for (const TypedObjId& link : Children(paragraph, L_LPInitLCrossRefIterator, L_LPNextLCrossRefId)) {
      const char16_t* url = nullptr;
      _LS_COUNTRANGE range;
      ThrowIfFailed(L_LCRGetURL(link.id, &url));
      ThrowIfFailed(L_LCRGetRange(link.id, &range));
      if (url == nullptr || *url == 0) continue;
      links.emplace(url, link.id);
      if (std::optional<std::u16string> target = newTarget(range, url); target && *target != url) {
        targets.try_emplace(url, std::move(*target));
      }
    }
  }
  for (const auto& [url, link] : links) {
    const auto target = targets.find(url);
    if (target == targets.end()) continue;
    // Undoing an edit may have put a new link in the place of this one, with the target that it had then.
    journal.Change(
        url, target->second,
        [link](const std::u16string& value) {
          if (L_IsValidObj(link)) ThrowIfFailed(L_LCRSetURL(link, value.c_str()));
        },
        Watched(
            page, [link] { return TargetOf(link); }, url, target->second, "the address of a link of a copy"),
        ValueName("link", link));
  }
}

// A link over a redacted word, or elsewhere on the page whose address names one, would give the word away as well: it
// loses its target.
void ClearLinksOverWords(const Words& words, const NodeList& paragraphs, RedactionJournal& journal) {
  std::vector<LS_OBJID> ids;
  for (const NupaNodePtr& paragraph : paragraphs) ids.push_back(paragraph->m_ownID);
  ClearLinks(
      ids, OnPage::Redacted,
      [&](_LS_COUNTRANGE link, const std::u16string& url) -> std::optional<std::u16string> {
        const bool redacted = std::ranges::any_of(words, [&](const RedactItem& word) {
          return RangesOverlap(link, word.range) || AddressNames(url, word.text);
        });
        return redacted ? std::optional<std::u16string>(u"") : std::nullopt;
      },
      journal);
}

// --- Copies of the page's text that the document keeps ---
//
// A running header or footer is kept once for the document, as paragraphs copied to the virtual page from the header
// or footer group of one of its pages. Where a document header or footer lists the hit's page and the hit lies in the
// page's group that stands for it, the store says that it is a copy of the hit's own text, but for the page number
// that it was copied with: it loses the hit's word where the word stands in it. Where other pages show it too, in
// groups of their own, they keep it as they show it, and the page parts from them as a pass parts pages whose headers
// read differently: it moves to another header that reads as its own will, or the others move to a copy.
//
// A header or footer that no page shows in a group of its own (formatting a page again takes its groups away until the
// next pass), and the rest of the virtual page, can tell where they came from only by their words: those of the hit's
// paragraph or group, in their order, but that a word already redacted stands for any. No other copy is taken: a line
// of a page in the words of a header that another page shows is no copy of it, nor is a line in the body of a page
// that shows a header in the same words.

enum class Numbers { Alike, Exact };

LS_OBJID PageOf(LS_OBJID object) {
  while (L_GetObjType(object) != L_OT_PAGE) object = Related(L_LOGetParentId, object);
  return object;
}

std::u16string TextOfPage(LS_OBJID page) {
  const std::span<const _LS_LETTER> letters = LettersOfPage(page);
  std::u16string text(letters.size(), u' ');
  std::ranges::transform(letters, text.begin(), &_LS_LETTER::charCode);
  return text;
}

struct WordPlace {
  int32_t low;
  int32_t high;
};

// The words of stretches of a text read one after the other, as the search parts them, a redaction's bars being
// letters of a word.
class WordedText {
 public:
  WordedText(std::u16string_view text, std::span<const _LS_COUNTRANGE> stretches) : m_text(text) {
    const auto partsWords = [&](int32_t at) { return PartsWords(text[at]); };
    for (const _LS_COUNTRANGE range : stretches) {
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

bool StandFor(std::u16string_view word, std::u16string_view other, Numbers numbers) {
  const auto redacted = [](std::u16string_view text) { return text.find(ReplacementChar()) != text.npos; };
  return word == other || (numbers == Numbers::Alike && IsNumber(word) && IsNumber(other)) || redacted(word) ||
         redacted(other);
}

// Where the copy holds the source's word, in the first place where the one text holds all the words of the other in a
// row: a copy that holds the word twice holds the hit's once. One word alone is no copy of a longer text, nor the
// other way.
std::optional<std::size_t> CopyOfWord(const WordedText& source, std::size_t word, const WordedText& copy,
                                      Numbers numbers) {
  const std::size_t n = source.Count(), m = copy.Count();
  if (std::min(n, m) < 2 && n != m) return std::nullopt;
  for (std::size_t place = 0; place < m; ++place) {
    if (copy.Word(place) != source.Word(word)) continue;
    // The source's first word stands against the copy's word `place - word`, which may lie before the copy's first.
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(place) - static_cast<std::ptrdiff_t>(word);
    const std::ptrdiff_t low = std::max<std::ptrdiff_t>(0, -shift);
    const std::ptrdiff_t high = std::min<std::ptrdiff_t>(n, m - shift);
    if (high - low != static_cast<std::ptrdiff_t>(std::min(n, m))) continue;
    bool holds = true;
    for (std::ptrdiff_t i = low; holds && i < high; ++i)
      holds = StandFor(source.Word(i), copy.Word(i + shift), numbers);
    if (holds) return place;
  }
  return std::nullopt;
}

// The redacted page's text and paragraphs, as they were before its words were replaced.
struct SourcePage {
  explicit SourcePage(LS_OBJID page)
      : logicalPage(Related(L_PGGetLogicalPage, page)),
        text(TextOfPage(page)),
        paragraphs(ParagraphsInReadingOrder(logicalPage)) {}

  const ReadParagraph* Holding(const RedactItem& word) const {
    const auto found = std::ranges::find(paragraphs, word.paragraph->m_ownID, &ReadParagraph::id);
    return found == paragraphs.end() ? nullptr : &*found;
  }

  // The word's header or footer group, or its paragraph where it has none.
  WordedText TextAround(const RedactItem& word) const {
    std::vector<_LS_COUNTRANGE> stretches;
    const ReadParagraph* own = Holding(word);
    if (own && own->headerOrFooter) {
      for (const ReadParagraph& paragraph : paragraphs) {
        if (paragraph.headerOrFooter == own->headerOrFooter) stretches.push_back(paragraph.region);
      }
    } else {
      stretches.push_back(word.paragraph->m_Range);
    }
    return WordedText(text, stretches);
  }

  bool HasGroupOfType(_LE_GROUPTYPE type) const {
    return std::ranges::any_of(paragraphs,
                               [&](const ReadParagraph& paragraph) { return paragraph.headerOrFooterType == type; });
  }

  LS_OBJID logicalPage;
  std::u16string text;
  std::vector<ReadParagraph> paragraphs;
};

// Stretches of a page that may hold copies of the redacted words, with what tells them.
struct CopyPlace {
  LS_OBJID page;
  std::vector<_LS_COUNTRANGE> stretches;  // read one after the other, as one text
  std::vector<LS_OBJID> paragraphs;       // whose links go with the words
  Numbers numbers = Numbers::Exact;
  _LE_GROUPTYPE onlyFrom = L_GT_NONE;  // the words of the page's group of this type alone, when one is named
};

std::vector<ReadParagraph> ParagraphsOfArticle(LS_OBJID article) { return ParagraphsInReadingOrder(article); }

CopyPlace PlaceOfArticle(LS_OBJID article, Numbers numbers, _LE_GROUPTYPE onlyFrom) {
  CopyPlace place{.page = PageOf(article), .numbers = numbers, .onlyFrom = onlyFrom};
  for (const ReadParagraph& paragraph : ParagraphsOfArticle(article)) {
    place.stretches.push_back(paragraph.region);
    place.paragraphs.push_back(paragraph.id);
  }
  return place;
}

bool ShowsGroupOfType(LS_OBJID logicalPage, _LE_GROUPTYPE type) {
  if (!L_IsValidObj(logicalPage)) return false;
  ThrowIfFailed(L_LPGOpenLLogicalPage(logicalPage));
  const OpenedObject opened(logicalPage, L_LPGCloseLLogicalPage);
  return std::ranges::any_of(ParagraphsInReadingOrder(logicalPage),
                             [&](const ReadParagraph& paragraph) { return paragraph.headerOrFooterType == type; });
}

struct CopiedLetter {
  std::size_t copyWord;  // in the place's words
  int32_t position;      // on its page
  std::u16string word;   // of the source, whole
};

// Where the copy holds each redacted word of the words' own text.
class CopyFinder {
 public:
  CopyFinder(const SourcePage& source, const Words& words) : m_source(source), m_words(words) {}

  std::vector<CopiedLetter> LettersOfCopies(const CopyPlace& place, std::u16string_view copyText) const {
    std::vector<CopiedLetter> letters;
    const WordedText copy(copyText, place.stretches);
    for (const RedactItem& word : m_words) {
      if (place.onlyFrom != L_GT_NONE) {
        const ReadParagraph* own = m_source.Holding(word);
        if (!own || own->headerOrFooterType != place.onlyFrom) continue;
      }
      const WordedText source = m_source.TextAround(word);
      for (std::size_t sourceWord = 0; sourceWord < source.Count(); ++sourceWord) {
        const WordPlace from = source.Place(sourceWord);
        const int32_t low = std::max(from.low, word.range.low), high = std::min(from.high, word.range.high);
        if (low >= high) continue;
        const std::optional<std::size_t> copyWord = CopyOfWord(source, sourceWord, copy, place.numbers);
        if (!copyWord) continue;
        for (int32_t position = low; position < high; ++position) {
          letters.push_back(
              {*copyWord, copy.Place(*copyWord).low + position - from.low, std::u16string(source.Word(sourceWord))});
        }
      }
    }
    return letters;
  }

 private:
  const SourcePage& m_source;
  const Words& m_words;
};

bool IsBarred(std::u16string_view word) { return word.find(ReplacementChar()) != word.npos; }

// Another of the document's headers or footers of the side, shown on some page, that reads as the copy will read once
// its words at `barred` are gone: the page may show that one instead. Word for word, but that a number stands for
// any and bars for bars of any length: the pass's own likeness forgives a few letters read wrong, and would give the
// page a header that still holds the word that it lost.
LS_OBJID HeaderReadingAlike(LS_OBJID document, LS_OBJID header, _LE_HDRFOOTYPE side, const WordedText& copy,
                            const std::set<std::size_t>& barred) {
  for (const LS_OBJID other : MembersOf(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE otherSide = L_HDRFOO_HEADER;
    ThrowIfFailed(L_DHFGetType(other, &otherSide));
    const LS_OBJID article = Related(L_DHFGetLArticleId, other);
    if (other == header || otherSide != side || !L_IsValidObj(article) ||
        MembersOf(other, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId).empty()) {
      continue;
    }
    const std::u16string text = TextOfPage(PageOf(article));
    std::vector<_LS_COUNTRANGE> stretches;
    for (const ReadParagraph& paragraph : ParagraphsInReadingOrder(article)) stretches.push_back(paragraph.region);
    const WordedText words(text, stretches);
    if (words.Count() != copy.Count()) continue;
    bool alike = true;
    for (std::size_t word = 0; alike && word < copy.Count(); ++word) {
      const std::u16string_view mine = copy.Word(word), theirs = words.Word(word);
      alike = barred.contains(word) || IsBarred(mine) ? IsBarred(theirs)
                                                      : mine == theirs || (IsNumber(mine) && IsNumber(theirs));
    }
    if (alike) return other;
  }
  return L_NULL_ID;
}

// What the page shares with others of a header or footer, and what they show of it.
struct Sharing {
  LS_OBJID header;
  LS_OBJID article;
  _LE_HDRFOOTYPE side;
  _LE_GROUPTYPE standing;  // the page's group that stands for it
  bool shownByPage;        // it lists the page, which shows it in a group of its own
  std::set<LS_OBJID> showingOthers;
};

std::vector<Sharing> SharingOf(const SourcePage& source, LS_OBJID document) {
  std::vector<Sharing> sharing;
  for (const LS_OBJID header : MembersOf(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    const LS_OBJID article = Related(L_DHFGetLArticleId, header);
    if (!L_IsValidObj(article)) continue;
    Sharing& shared = sharing.emplace_back(Sharing{.header = header, .article = article});
    ThrowIfFailed(L_DHFGetType(header, &shared.side));
    shared.standing = shared.side == L_HDRFOO_HEADER ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
    const std::vector<LS_OBJID> listed = MembersOf(header, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId);
    shared.shownByPage =
        std::ranges::find(listed, source.logicalPage) != listed.end() && source.HasGroupOfType(shared.standing);
    for (const LS_OBJID logicalPage : listed) {
      if (logicalPage != source.logicalPage && ShowsGroupOfType(logicalPage, shared.standing))
        shared.showingOthers.insert(logicalPage);
    }
  }
  return sharing;
}

// Parts the page from the others that show a header or footer with it, where it holds the redacted words: they keep
// it as they show it, and the page moves to another that reads as its own will, or the others to a copy. Gives the
// headers and footers that the page moved to, which hold no copy of its words.
std::set<LS_OBJID> PartFromOthers(const SourcePage& source, const CopyFinder& finder, LS_OBJID document,
                                  RedactionJournal& journal) {
  std::set<LS_OBJID> movedTo;
  for (const Sharing& shared : SharingOf(source, document)) {
    if (!shared.shownByPage || shared.showingOthers.empty()) continue;
    const CopyPlace place = PlaceOfArticle(shared.article, Numbers::Alike, shared.standing);
    const std::u16string text = TextOfPage(place.page);
    std::set<std::size_t> barred;
    for (const CopiedLetter& letter : finder.LettersOfCopies(place, text)) barred.insert(letter.copyWord);
    if (barred.empty()) continue;
    // A page whose header reads as another's shares that one, as after a pass.
    if (const LS_OBJID alike =
            HeaderReadingAlike(document, shared.header, shared.side, WordedText(text, place.stretches), barred)) {
      MovePageToHeaderFooter(source.logicalPage, shared.header, alike, journal);
      movedTo.insert(alike);
      continue;
    }
    // Null where they cannot be parted: they keep the words that they show, and so does this one.
    CutDocHeaderFooter(shared.header, source.logicalPage, shared.showingOthers, journal);
  }
  return movedTo;
}

// The document's headers and footers that may copy the page's text, and the rest of the virtual page: those that only
// the page shows, or none. One that others show with the page holds the words that they show.
std::vector<CopyPlace> PlacesOfCopies(const SourcePage& source, LS_OBJID document, const std::set<LS_OBJID>& movedTo) {
  std::vector<CopyPlace> places;
  std::set<LS_OBJID> inHeaders;
  for (const Sharing& shared : SharingOf(source, document)) {
    for (const ReadParagraph& paragraph : ParagraphsOfArticle(shared.article)) inHeaders.insert(paragraph.id);
    if (movedTo.contains(shared.header) || !shared.showingOthers.empty()) continue;
    places.push_back(shared.shownByPage ? PlaceOfArticle(shared.article, Numbers::Alike, shared.standing)
                                        : PlaceOfArticle(shared.article, Numbers::Exact, L_GT_NONE));
  }

  LS_OBJID virtualPage;
  if (Failed(L_SGetVirtualPage(Related(L_LOGetParentId, document), &virtualPage)) || !L_IsValidObj(virtualPage) ||
      virtualPage == PageOf(source.logicalPage)) {
    return places;
  }
  const LS_OBJID logicalPage = Related(L_PGGetLogicalPage, virtualPage);
  std::set<_LS_COUNTRANGE> used;
  if (L_IsValidObj(logicalPage)) {
    ThrowIfFailed(L_LPGOpenLLogicalPage(logicalPage));
    const OpenedObject opened(logicalPage, L_LPGCloseLLogicalPage);
    for (const ReadParagraph& paragraph : ParagraphsInReadingOrder(logicalPage)) {
      used.insert(paragraph.region);
      if (inHeaders.contains(paragraph.id)) continue;
      places.push_back({.page = virtualPage, .stretches = {paragraph.region}, .paragraphs = {paragraph.id}});
    }
  }
  // A virtual page that was never given letters holds no copy.
  if (!L_IsValidObj(Related(L_PGGetPhysicalPage, virtualPage))) return places;
  // The letters of headers and footers that a pass deleted stay on the page.
  for (const _LS_COUNTRANGE unused : UnusedRanges(used, static_cast<int32_t>(LettersOfPage(virtualPage).size()))) {
    places.push_back({.page = virtualPage, .stretches = {unused}});
  }
  return places;
}

void ClearCopiesOfWords(LS_OBJID page, const Words& words, RedactionJournal& journal) {
  const LS_OBJID document = Related(L_LOGetParentId, page);
  if (L_GetObjType(document) != L_OT_LOGICALDOCUMENT || words.empty()) return;
  const SourcePage source(page);
  const CopyFinder finder(source, words);
  std::map<LS_OBJID, std::vector<CopyPlace>> byPage;
  const std::set<LS_OBJID> movedTo = PartFromOthers(source, finder, document, journal);
  for (CopyPlace& place : PlacesOfCopies(source, document, movedTo)) {
    // A page without letters holds no copy.
    if (place.page != page && L_IsValidObj(Related(L_PGGetPhysicalPage, place.page))) {
      byPage[place.page].push_back(std::move(place));
    }
  }
  for (const auto& [copyPage, places] : byPage) {
    LetterEraser eraser(copyPage, OnPage::Other);
    const std::u16string text = eraser.Letters().Text();
    for (const CopyPlace& place : places) {
      std::set<std::u16string> erased;
      for (const CopiedLetter& letter : finder.LettersOfCopies(place, text)) {
        eraser.Erase(letter.position);
        erased.insert(letter.word);
      }
      if (erased.empty()) continue;
      ClearLinks(
          place.paragraphs, OnPage::Other,
          [&](_LS_COUNTRANGE, const std::u16string& url) -> std::optional<std::u16string> {
            std::u16string target = url;
            for (const std::u16string& word : erased) target = AddressWithoutWord(target, word);
            return target;
          },
          journal);
    }
    eraser.Write(journal);
  }
}

}  // namespace

void ClearTracesOfWords(LS_OBJID page, const Words& words, const NodeList& paragraphs, RedactionJournal& journal) {
  ClearLetters(page, words, paragraphs, journal);
  ClearLinksOverWords(words, paragraphs, journal);
  ClearCopiesOfWords(page, words, journal);
}
