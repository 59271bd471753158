// Seeded random sequences of what a host does to a small document of three to five recognised pages: format a page
// again, in place and into another page, run the document pass, move, swap, remove and add pages in and outside an
// incremental section, edit through the dispatcher with undo and redo, search and redact, save and load. After every
// step the store is read back and checked:
//
//   - every zone's and cell's letter range lies inside the page's letters and names only its own text; a zone with no
//     shape names no letters
//   - a header or footer names only pages of the document, none twice, and each that it shows on carries it (an odd-
//     or even-page one names the pages of the other parity between and beside those too); where a call lists it on a
//     page that an edit changed and the formatter has not read since, and logs objects of the page that the edit took
//     away or takes the page over from another that waited for it, once the formatter has read the page again
//   - every style, paragraph attribute and font of the document opens
//   - each page keeps its words: those it had before the step, less what an edit or a redaction took on purpose (a
//     whole-word redaction takes a part of a word that a line's end splits, and no part of any other), and brings no
//     others, but that a page formatted again shows the text of its pictures
//   - a call that fails says so, a call that answers Ok logs no failure (but those that the document formatter logs and
//     passes over where its record of a page predates a change it has not been told of), and undo and redo give back
//     each state
//   - the model check at the end of page formatting finds nothing
//
// Each finding has a kind. At the end the test prints the count of findings by kind, with the shortest sequence that
// gave each, and fails on any kind that is not listed as still open. CI runs a few dozen seeds of the samples; for a
// long run over more pages
//
//   MORVAT_SWEEP_SEEDS=2000 MORVAT_SWEEP_PAGES=path/to/pages editing_tests --gtest_filter='DocumentSweep.*'
//
// where the folder holds hOCR files (at any depth). MORVAT_SWEEP_SEED starts from another seed, so that
// `MORVAT_SWEEP_SEED=n MORVAT_SWEEP_SEEDS=1` runs one sequence alone, and MORVAT_SWEEP_STRICT=1 fails on the open
// kinds too. MORVAT_SWEEP_SETTINGS runs every sequence under settings a host may give, `key=value` separated by ';'
// (`MORVAT_SWEEP_SETTINGS='Formatter.pf.findBullets=false;Formatter.df.mode=DFM_Full'`); they are set after the
// document pass's mode, so they can set that too.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <ranges>
#include <set>
#include <span>
#include <tuple>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CDocFormatters.h"
#include "EditSession.h"
#include "Nupa/geometry/NupaShape.h"
#include "RandomCommands.h"
#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "dorvu/Names.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "morvat/PageFormatter.h"
#include "stored/Failures.h"
#include "stored/StoredPage.h"
#include "support/ModelCheckLog.h"
#include "support/RandomPage.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "support/TempDirectory.h"
#include "zontak/Characters.h"
#include "zontak/Hocr.h"

namespace {

using Ids = std::vector<LS_OBJID>;
using Words = std::map<std::string, int>;  // each word of a page, with how often it stands there

constexpr int kStepsPerSequence = 12;
constexpr int kMostEditsInABurst = 4;
constexpr int kMostRedactionRounds = 4;  // a word split by a hyphen is found only once the plain hits are gone
constexpr size_t kShortestSearchedWord = 4;
constexpr size_t kWordsShown = 6;
constexpr int kMostStretchRounds = 3;  // of looking again at the words that a step changed
constexpr size_t kLettersShown = 60;   // of a text in a finding
constexpr int kSearchContext = 20;     // letters around a hit
constexpr int kFewestPages = 3, kMostPages = 5;

// The kinds whose faults are known and still being mended: the run reports them but does not fail on them, unless
// MORVAT_SWEEP_STRICT is set. A kind leaves this list as soon as its mend is in; a kind that is not on it fails the
// run.
const std::set<std::string> kOpenKinds = {
    // Zone and cell ranges that name other zones' letters or reach past the page's letters, and letters out of their
    // zone after formatting.
    "cell range names other text",
    "cell range outside the page",
    "edit: model check: Wrong PCell Range",
    "edit: model check: Wrong Zone Range",
    "model check after FormatPage: Letter out of zone",
    "model check after FormatPageInPlace: Letter out of zone",
    "model check after a fresh format: Letter out of zone",
    "zone range names other text",
    // A stored page formatted again: line ends piled up, hyphen joins lost, markers read as text, and what the run
    // then leaves in the model.
    "letters grow on formatting again",
    "markers read as text: FormatPage",
    "markers read as text: FormatPageInPlace",
    "model check after FormatPage: Area doesn't contains zone",
    "model check after FormatPage: Bad Margin",
    "model check after FormatPage: Dosn't contains - LArea",
    "model check after FormatPage: Dosn't contains - LColumn",
    "model check after FormatPage: Dosn't contains - LFramed",
    // A sliver of a picture that an edit's new zone cut off is smoothed away when its area grows into the gap below,
    // so its zone is left empty and the picture lies beside its area, whether the page is formatted into another page
    // or in place: every letter and picture stays.
    "model check after FormatPage: Dosn't contains - LPicture",
    "model check after FormatPageInPlace: Dosn't contains - LPicture",
    "model check after FormatPage: Dosn't contains - LMultiColumn",
    "model check after FormatPage: Dosn't contains - LPara",
    "model check after FormatPage: Dosn't contains - LTable",
    "model check after FormatPage: Dosn't contains - PTable",
    "model check after FormatPage: Dosn't contains - PZone",
    "model check after FormatPage: Dosn't contains - TextRun",
    "model check after FormatPage: Empty rect of letter",
    // A physical zone that a run on an edited page leaves without a shape; a cell without one gives the same message.
    "model check after FormatPage: Empty shape",
    "model check after FormatPage: Empty shape of zone",
    "model check after FormatPage: Isn't pizzabox - LPara",
    "model check after FormatPage: Letter out of PCell, Tolva can't fix it",
    "model check after FormatPage: N.th characters doesn't belongs to any para!",
    "model check after FormatPage: Negative shape - LArea",
    "model check after FormatPage: Negative shape - LColumn",
    "model check after FormatPage: Negative shape - LFramed",
    "model check after FormatPage: Negative shape - LMultiColumn",
    "model check after FormatPage: Overlapped Frame and Area",
    "model check after FormatPage: Overlapped Areas",
    // A page formatted into a new page runs as formatting in place does: one multi-column may start above the bottom
    // of the one before it, where a picture reaches beside the text below it.
    "model check after FormatPage: Overlapped MultiColumns",
    "model check after FormatPage: Overlapped nonFlowingAreas",
    "model check after FormatPage: Overlapped Text or Table Zones",
    "model check after FormatPage: Overlapped Zone",
    "model check after FormatPage: Overlapped flowing Text",
    "model check after FormatPage: Unknown TextDirection",
    "model check after FormatPageInPlace: Area doesn't contains zone",
    "model check after FormatPageInPlace: Bad Margin",
    "model check after FormatPageInPlace: Dosn't contains - LArea",
    "model check after FormatPageInPlace: Dosn't contains - LMultiColumn",
    "model check after FormatPageInPlace: Dosn't contains - LPara",
    "model check after FormatPageInPlace: Dosn't contains - LTable",
    "model check after FormatPageInPlace: Dosn't contains - PTable",
    "model check after FormatPageInPlace: Dosn't contains - PZone",
    "model check after FormatPageInPlace: Dosn't contains - TextRun",
    // A number that an edit spells back in front of its item loses the box of its last letter, which is its "." or
    // digit where the edge of the new zone leaves out the blank behind it; formatting again keeps that letter as is.
    "model check after FormatPageInPlace: Empty rect of letter",
    "model check after FormatPageInPlace: Empty shape",
    "model check after FormatPageInPlace: Empty shape of zone",
    "model check after FormatPageInPlace: Isn't pizzabox - LPara",
    "model check after FormatPageInPlace: Letter out of PCell, Tolva can't fix it",
    "model check after FormatPageInPlace: N.th characters doesn't belongs to any para!",
    "model check after FormatPageInPlace: Negative shape - LArea",
    "model check after FormatPageInPlace: Negative shape - LColumn",
    "model check after FormatPageInPlace: Negative shape - LMultiColumn",
    "model check after FormatPageInPlace: Overlapped Areas",
    "model check after FormatPageInPlace: Overlapped MultiColumns",
    "model check after FormatPageInPlace: Overlapped Text or Table Zones",
    "model check after FormatPageInPlace: Overlapped Zone",
    "model check after FormatPageInPlace: Overlapped nonFlowingAreas",
    "model check after FormatPageInPlace: Overlapped flowing Text",
    "model check after FormatPageInPlace: Unknown TextDirection",
    "hyphen join lost: FormatPage",
    "hyphen join lost: FormatPageInPlace",
    // A failure in the log of an editing command.
    "edit: failure logged",
    // What the model check finds at the end of formatting a recognised page.
    "model check after a fresh format: Area doesn't contains zone",
    "model check after a fresh format: Dosn't contains - LPara",
    "model check after a fresh format: Dosn't contains - TextRun",
    "model check after a fresh format: Letter out of PCell, Tolva can't fix it",
    // Found by this sweep with no mend under way yet: the model check on edited pages, and after formatting them.
    "edit: model check: Bad Margin",
    "edit: model check: Bad para range",
    "edit: model check: Dosn't contains - PTable",
    "edit: model check: Dosn't contains - PZone",
    // A body area clipped to the line of a document footer or header keeps its picture whole, so the picture sticks
    // out of the clipped area into the band.
    "edit: model check: Dosn't contains - LPicture",
    "edit: model check: Empty Range",
    "edit: model check: Empty rect of letter",
    "edit: model check: Empty shape of zone",
    "edit: model check: Empty space for text",
    "edit: model check: Isn't pizzabox - LPara",
    "edit: model check: Negative shape - LArea",
    "edit: model check: Negative shape - LFramed",
    "edit: model check: Negative shape - LMultiColumn",
    "edit: model check: Overlapped Paras (N)",
    "edit: model check: Overlapped Zone",
    "edit: model check: Isn't pizzabox - PZone",
    "edit: model check: Negative shape - LColumn",
    "model check after FormatPage: Isn't pizzabox - LArea",
    "model check after FormatPage: Isn't pizzabox - PZone",
    "model check after FormatPage: Overlapped Picture Zones",
    "model check after FormatPageInPlace: Isn't pizzabox - LArea",
    "model check after FormatPageInPlace: Isn't pizzabox - PZone",
    "model check after FormatPageInPlace: Dosn't contains - LFramed",
    "model check after FormatPageInPlace: Negative shape - LFramed",
    "model check after FormatPageInPlace: Overlapped Frame and Area",
    "model check after FormatPageInPlace: Overlapped Picture Zones",
};

bool IsOpen(const std::string& kind) { return kOpenKinds.contains(kind); }

// A message of the model check names the letter or the object: "12.th characters doesn't belongs to any para!" is
// one kind whatever the letter.
std::string WithoutNumbers(std::string_view message) {
  std::string kind;
  for (const char c : message) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      kind += c;
    } else if (kind.empty() || kind.back() != 'N') {
      kind += 'N';
    }
  }
  while (!kind.empty() && (kind.back() == '"' || kind.back() == ' ')) kind.pop_back();
  return kind;
}

// Of "store\n--- model:\nmodel", the first line where the two differ.
std::string FirstDifferentLine(const std::string& detail) {
  constexpr std::string_view kMark = "\n--- model:\n";
  const size_t mark = detail.find(kMark);
  if (mark == std::string::npos) return detail;
  const std::vector<std::string_view> store = SplitAtAny(std::string_view(detail).substr(0, mark), "\n");
  const std::vector<std::string_view> model = SplitAtAny(std::string_view(detail).substr(mark + kMark.size()), "\n");
  for (size_t line = 0; line < std::min(store.size(), model.size()); ++line) {
    if (store[line] != model[line]) return StrFormat("store \"%s\", model \"%s\"", store[line], model[line]);
  }
  return "the store and the model differ in length";
}

std::string OnOneLine(std::string text) {
  std::ranges::replace(text, '\n', '/');
  std::ranges::replace(text, '\r', '/');
  return text;
}

// MORVAT_SWEEP_VERBOSE=1 prints each step as it is done, to find one that does not come back.
bool IsVerbose() { return CountFromEnvironment("MORVAT_SWEEP_VERBOSE", 0) != 0; }

// The code's name, or its value where it has none.
std::string CodeName(RECERR code) {
  const std::string name = L_GetErrorName(code);
  return name.empty() ? StrFormat("%08x", ResultValue(code)) : name;
}

// --- The pages that documents are made of ---

struct PoolPage {
  std::string name;
  CPage page;
};

std::vector<PoolPage> LoadPool() {
  std::vector<std::filesystem::path> files;
  for (const char* name : {"letter.hocr", "newsletter.hocr", "report.hocr"})
    files.push_back(SourceTree() / "samples" / name);
  if (const char* folder = std::getenv("MORVAT_SWEEP_PAGES")) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".hocr") found.push_back(entry.path());
    }
    std::ranges::sort(found);
    files.insert(files.end(), found.begin(), found.end());
  }
  std::vector<PoolPage> pool;
  for (const std::filesystem::path& file : files) {
    std::vector<CPage> pages = LoadHocrFile(file.string());
    for (size_t index = 0; index < pages.size(); ++index) {
      std::string name = file.stem().string();
      if (pages.size() > 1) name += StrFormat(" page %zu", index + 1);
      pool.push_back({name, std::move(pages[index])});
    }
  }
  return pool;
}

const std::vector<PoolPage>& Pool() {
  static const std::vector<PoolPage> pool = LoadPool();
  return pool;
}

// --- Reading the store ---

bool IsBlank(char16_t code) { return code == 0 || code == u' ' || code == u'\n' || code == u'\r' || code == u'\t'; }

using WordList = std::vector<std::string>;  // a page's words in the order of its text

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
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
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

// A word that a line's end splits keeps a soft hyphen here, where the page's text joins its parts.
constexpr char16_t kSoftHyphen = 0x00AD;
constexpr std::string_view kLineEndSplit = "\xc2\xad";  // the soft hyphen in UTF-8

bool IsLineEndSplit(const _LS_LETTER& letter) {
  return letter.charCode == kSoftHyphen || (letter.makeUp & L_MU_SOFTHYPHEN);
}

// As `WordsOf`, with the mark in each word that a line's end splits.
Words WordsWithLineEnds(LS_OBJID page) {
  Words words;
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
    std::string word;
    const auto endWord = [&] {
      if (!word.empty()) ++words[word];
      word.clear();
    };
    for (const _LS_LETTER& letter : stored::ReadLetters(paragraph.id)) {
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
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
    std::u16string word;
    bool soft = false;
    const auto endWord = [&] {
      if (soft) ++joined[Utf8Str(word)];
      word.clear();
      soft = false;
    };
    for (const _LS_LETTER& letter : stored::ReadLetters(paragraph.id)) {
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
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
    const std::vector<_LS_LETTER> letters = stored::ReadLetters(paragraph.id);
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

// The line-end hyphens of a page that stand with no letter of their word before them: an edit took the head of the
// word elsewhere and left the hyphen behind a blank or at a paragraph's start. As the text reads it, such a hyphen
// shows as a word of its own where its paragraph ends behind it or a gap follows, and is hidden where the paragraph
// goes on.
struct BareHyphens {
  int shown = 0, hidden = 0;
};

BareHyphens BareHyphensOf(LS_OBJID page) {
  BareHyphens bare;
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
    const std::vector<_LS_LETTER> letters = stored::ReadLetters(paragraph.id);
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
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
    if (!paragraph.marker.empty()) markers.push_back(paragraph.marker);
  }
  return markers;
}

// Blanks, redaction bars and the hyphens that line ends show stand for no letter of the page's text.
bool IsTextLetter(char16_t letter) { return !IsBlank(letter) && letter != u'|' && letter != u'-'; }

// A picture also keeps the bars of text redacted before it was drawn over it, and a run reads them as its letters.
bool IsPictureLetter(char16_t letter) { return !IsBlank(letter) && letter != u'-'; }

// The letters of the page's paragraphs, sorted: blanks, redaction bars and the hyphens that line ends show aside.
std::u16string LettersOf(LS_OBJID page) {
  std::u16string letters;
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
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

// --- Words parted or joined at a hyphen ---

// A stretch of a page's words that stands otherwise after a step.
struct Stretch {
  WordList before, after;
};

// Where the words differ: the longest run of words that both have in common stays, and what lies between its words
// is a stretch.
std::vector<Stretch> Stretches(const WordList& before, const WordList& after) {
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  const std::span<const std::string> was = std::span(before).subspan(head, before.size() - head - tail);
  const std::span<const std::string> is = std::span(after).subspan(head, after.size() - head - tail);
  // longest[i][j]: of the words of `was` from i on and of `is` from j on.
  const size_t width = is.size() + 1;
  std::vector<uint32_t> longest((was.size() + 1) * width, 0);
  const auto at = [&](size_t i, size_t j) -> uint32_t& { return longest[i * width + j]; };
  for (size_t i = was.size(); i-- > 0;) {
    for (size_t j = is.size(); j-- > 0;) {
      at(i, j) = was[i] == is[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  std::vector<Stretch> stretches;
  Stretch open;
  const auto close = [&] {
    if (!open.before.empty() || !open.after.empty()) stretches.push_back(std::move(open));
    open = {};
  };
  for (size_t i = 0, j = 0; i < was.size() || j < is.size();) {
    if (i < was.size() && j < is.size() && was[i] == is[j] && at(i, j) == at(i + 1, j + 1) + 1) {
      close();
      ++i, ++j;
    } else if (j < is.size() && (i == was.size() || at(i, j + 1) >= at(i + 1, j))) {
      open.after.push_back(is[j++]);
    } else {
      open.before.push_back(was[i++]);
    }
  }
  close();
  return stretches;
}

// The letters of some words, hyphens aside, and what stands in each gap between two letters, by the offset of the
// letter behind it: a space where the words part, a hyphen, or both.
struct Spelling {
  std::string letters;
  std::map<size_t, std::string> gaps;
};

Spelling SpellingOf(std::span<const std::string> words) {
  Spelling spelling;
  for (size_t index = 0; index < words.size(); ++index) {
    if (index > 0) spelling.gaps[spelling.letters.size()] += ' ';
    for (const char c : words[index]) {
      if (c == '-') {
        spelling.gaps[spelling.letters.size()] += '-';
      } else {
        spelling.letters += c;
      }
    }
  }
  return spelling;
}

// How a stretch of words stands after a step, where it holds the same letters in the same order as before.
enum class Parting {
  Otherwise,   // not so: words lost and added
  JoinLost,    // a word parted at a hyphen, or one that shows its hyphen inside
  JoinedAgain  // words parted at a hyphen joined again, the hyphen gone: the word reads whole
};

// Whether two stretches hold the same letters in the same order, and differ only at hyphens: in each gap where they
// differ, a hyphen stands on at least one side, nothing but it and a space does, and the words part there on one side
// only or the hyphen shows on one side only. A word that runs into another where no hyphen stands, more than one
// hyphen in a gap, and any letter more or less, leave the stretch words lost and added.
Parting PartingOf(const Stretch& stretch) {
  Spelling was = SpellingOf(stretch.before), is = SpellingOf(stretch.after);
  if (was.letters.empty() || was.letters != is.letters) return Parting::Otherwise;
  // The words around a stretch stand apart from it on both sides: a hyphen that goes at its edge joins nothing.
  for (Spelling* spelling : {&was, &is}) {
    spelling->gaps[0] += ' ';
    spelling->gaps[spelling->letters.size()] += ' ';
  }
  std::set<size_t> gaps;
  for (const Spelling* spelling : {&was, &is}) {
    for (const auto& [offset, gap] : spelling->gaps) gaps.insert(offset);
  }
  const auto gapAt = [](const Spelling& spelling, size_t offset) {
    const auto found = spelling.gaps.find(offset);
    return found == spelling.gaps.end() ? std::string() : found->second;
  };
  const auto hyphens = [](const std::string& gap) { return Replaced(gap, " ", ""); };
  const auto parts = [](const std::string& gap) { return gap.find(' ') != std::string::npos; };
  bool changed = false, joinLost = false;
  for (const size_t offset : gaps) {
    const std::string before = gapAt(was, offset), after = gapAt(is, offset);
    if (before == after) continue;
    const std::string hyphenBefore = hyphens(before), hyphenAfter = hyphens(after);
    const bool onlyAHyphen =
        (hyphenBefore.empty() || hyphenBefore == "-") && (hyphenAfter.empty() || hyphenAfter == "-");
    const bool partsOtherwise = parts(before) != parts(after), hyphenOtherwise = hyphenBefore != hyphenAfter;
    if (!onlyAHyphen || (hyphenBefore.empty() && hyphenAfter.empty()) || (!partsOtherwise && !hyphenOtherwise)) {
      return Parting::Otherwise;
    }
    changed = true;
    if (!after.empty()) joinLost = true;
  }
  if (!changed) return Parting::Otherwise;
  return joinLost ? Parting::JoinLost : Parting::JoinedAgain;
}

// Where a stretch holds more than a word parted or joined at a hyphen, the run of its words after the step that spells
// the words before it, hyphens aside: `JoinLost` or `JoinedAgain` from there, and the words around it stand alone.
struct WithinStretch {
  Parting parting = Parting::Otherwise;
  size_t from = 0, to = 0;  // the run, of the words after the step
};

WithinStretch PartingWithin(const Stretch& stretch) {
  if (stretch.before.empty() || stretch.after.size() <= 1) return {};
  const size_t length = SpellingOf(stretch.before).letters.size();
  for (size_t from = 0; from < stretch.after.size(); ++from) {
    size_t letters = 0;
    for (size_t to = from; to < stretch.after.size() && letters < length;) {
      letters += SpellingOf(std::span(&stretch.after[to++], 1)).letters.size();
      if (letters != length || (from == 0 && to == stretch.after.size())) continue;
      const Stretch run{stretch.before, WordList(stretch.after.begin() + from, stretch.after.begin() + to)};
      if (const Parting parting = PartingOf(run); parting != Parting::Otherwise) return {parting, from, to};
    }
  }
  return {};
}

// The words that `of` has more times than `than`.
Words Excess(const Words& of, const Words& than) {
  Words excess;
  for (const auto& [word, count] : of) {
    const auto found = than.find(word);
    if (const int more = count - (found == than.end() ? 0 : found->second); more > 0) excess[word] = more;
  }
  return excess;
}

// The pieces of the words between their hyphens.
Words PiecesOf(const Words& words) {
  Words pieces;
  for (const auto& [word, count] : words) {
    for (const std::string_view piece : SplitAtAny(word, "-")) {
      if (!piece.empty()) pieces[std::string(piece)] += count;
    }
  }
  return pieces;
}

// A word that ran on across a line end at a hyphen, and the two words that it stands as once a run reads its lines
// apart: the part before still ends its line at that hyphen, and the word showed the hyphen or hid it.
struct JoinReadApart {
  std::string word, head, tail;
};

// Those of the lost words that two of the added words spell so, each added word taken once, where the page still
// holds the head's hyphen as a line's end. Every letter of such a word is still there, in its two parts.
std::vector<JoinReadApart> JoinsReadApart(const Words& lost, Words added, Words lineEnds) {
  std::vector<JoinReadApart> joins;
  const auto take = [](Words& words, const std::string& word) {
    const auto found = words.find(word);
    if (found == words.end() || found->second == 0) return false;
    --found->second;
    return true;
  };
  for (const auto& [word, count] : lost) {
    for (int time = 0; time < count; ++time) {
      std::optional<JoinReadApart> join;
      for (const auto& [head, heads] : added) {
        if (heads == 0 || head.size() < 2 || !head.ends_with('-')) continue;
        const std::string stem = head.substr(0, head.size() - 1);
        const auto ends = lineEnds.find(stem + std::string(kLineEndSplit));
        if (ends == lineEnds.end() || ends->second == 0) continue;
        for (const std::string& before : {head, stem}) {
          if (!word.starts_with(before) || word.size() == before.size()) continue;
          const std::string tail = word.substr(before.size());
          const auto found = added.find(tail);
          if (found != added.end() && found->second > (tail == head ? 1 : 0)) {
            join = JoinReadApart{word, head, tail};
            break;
          }
        }
        if (join) break;
      }
      if (!join) break;
      take(added, join->head);
      take(added, join->tail);
      take(lineEnds, join->head.substr(0, join->head.size() - 1) + std::string(kLineEndSplit));
      joins.push_back(*std::move(join));
    }
  }
  return joins;
}

// The two words that a word which ran on across a line end stood as, where an edit set them in paragraphs of their own,
// and the word that a run reads them as once it sets the lines one behind the other again: whole, or with the hyphen
// shown inside.
struct JoinReadAgain {
  std::string head, tail, word;
  bool hyphenShown = false;
};

// Those of the added words that two of the lost words spell, each lost word taken once: the head shows the hyphen at
// which the word ran on, and the page holds that hyphen right where the two parts meet, hidden (`hidden`, the word as
// the page was first read) or shown inside the word (`shown`, the mark behind the hyphen). Every letter is still
// there.
std::vector<JoinReadAgain> JoinsReadAgain(Words lost, const Words& added, Words hidden, Words shown = {}) {
  std::vector<JoinReadAgain> joins;
  const std::string split(kLineEndSplit);
  for (const auto& [word, count] : added) {
    for (int time = 0; time < count; ++time) {
      std::optional<JoinReadAgain> join;
      for (const auto& [head, heads] : lost) {
        if (heads == 0 || head.size() < 2 || !head.ends_with('-')) continue;
        const std::string stem = head.substr(0, head.size() - 1);
        for (const bool hyphenShown : {false, true}) {
          const std::string& before = hyphenShown ? head : stem;
          if (!word.starts_with(before) || word.size() == before.size()) continue;
          const std::string tail = word.substr(before.size());
          const auto tails = lost.find(tail);
          const Words& splits = hyphenShown ? shown : hidden;
          const auto at = splits.find(before + split + tail);
          if (tails != lost.end() && tails->second > (tail == head ? 1 : 0) && at != splits.end() && at->second > 0) {
            join = JoinReadAgain{head, tail, word, hyphenShown};
            break;
          }
        }
        if (join) break;
      }
      if (!join) break;
      --lost[join->head];
      --lost[join->tail];
      const std::string before = join->hyphenShown ? join->head : join->head.substr(0, join->head.size() - 1);
      --(join->hyphenShown ? shown : hidden)[before + split + join->tail];
      joins.push_back(*std::move(join));
    }
  }
  return joins;
}

// The words of the markers that a page showed before and no longer shows.
WordList MarkerWordsGone(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::map<std::string, int> left;
  for (const std::string& marker : after) ++left[marker];
  WordList gone;
  for (const std::string& marker : before) {
    if (left[marker]-- > 0) continue;
    for (const std::string_view word : SplitAtAny(marker, " \t")) {
      if (!word.empty()) gone.emplace_back(word);
    }
  }
  return gone;
}

// The words that list items start with: each item's marker and the first word of its text.
std::vector<std::pair<WordList, std::string>> MarkedStarts(LS_OBJID page) {
  std::vector<std::pair<WordList, std::string>> starts;
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
    if (paragraph.marker.empty()) continue;
    WordList marker;
    for (const std::string_view word : SplitAtAny(paragraph.marker, " \t")) {
      if (!word.empty()) marker.emplace_back(word);
    }
    std::string first;
    for (const std::string_view word : SplitAtAny(paragraph.text, " \t|")) {
      if (!word.empty()) {
        first = word;
        break;
      }
    }
    starts.emplace_back(std::move(marker), std::move(first));
  }
  return starts;
}

// Whether the words stand in the list right in front of the word.
bool StandsBefore(const WordList& list, const WordList& words, const std::string& word) {
  if (words.empty() || word.empty()) return false;
  for (size_t at = 0; at + words.size() < list.size(); ++at) {
    if (std::equal(words.begin(), words.end(), list.begin() + at) && list[at + words.size()] == word) return true;
  }
  return false;
}

// Takes one of the value out of the set, where it holds one.
template <class Value>
bool TakeOne(std::multiset<Value>& from, const Value& value) {
  const auto found = from.find(value);
  if (found == from.end()) return false;
  from.erase(found);
  return true;
}

// Each of the words once from `from`.
void TakeAway(const WordList& words, Words& from) {
  for (const std::string& word : words) {
    const auto found = from.find(word);
    if (found != from.end() && --found->second == 0) from.erase(found);
  }
}

std::string Spelled(std::span<const std::string> words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

int32_t LetterCountOfParagraphs(LS_OBJID page) {
  int32_t count = 0;
  for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) {
    _LS_COUNTRANGE region;
    if (Succeeded(L_LPGetTextRegion(paragraph.id, &region))) count += std::max(0, region.high - region.low);
  }
  return count;
}

LS_OBJID PhysicalPageOf(LS_OBJID page) {
  LS_OBJID physical;
  return Succeeded(L_PGGetPhysicalPage(page, &physical)) ? physical : L_NULL_ID;
}

template <class Next>
Ids Drain(Next next) {
  Ids ids;
  for (LS_OBJID id; Succeeded(next(&id)) && id;) ids.push_back(id);
  return ids;
}

template <class Init, class Next>
Ids Members(LS_OBJID owner, Init init, Next next) {
  init(owner, nullptr, false);
  return Drain([&](LS_OBJID* id) { return next(owner, id, nullptr); });
}

_LE_GROUPTYPE GroupType(LS_OBJID group) {
  _LE_GROUPTYPE type = L_GT_NONE;
  L_LGGetType(group, &type);
  return type;
}

bool Carries(LS_OBJID page, _LE_GROUPTYPE type) {
  for (const LS_OBJID article : stored::Articles(page)) {
    for (const LS_OBJID group : stored::Descendants(article, L_OT_LGROUP)) {
      if (GroupType(group) == type) return true;
    }
  }
  return false;
}

// A word split at a line end and the two words that its parts stand as where a paragraph break falls at that line end.
using PartedWord = std::pair<std::string, std::string>;

// Where a paragraph of the page's running header or footer and one of its other text meet in the page's order and the
// one before ends at a line-end hyphen: that paragraph's last word and the next one's first. The header and footer
// pass cuts a paragraph between its lines where only some of them run on across the pages, and a word that ran on
// across that line end stands in both parts.
std::multiset<PartedWord> WordsPartedAtARunningHeaderOrFooter(LS_OBJID page) {
  std::set<LS_OBJID> running;
  for (const LS_OBJID article : stored::Articles(page)) {
    for (const LS_OBJID group : stored::Descendants(article, L_OT_LGROUP)) {
      const _LE_GROUPTYPE type = GroupType(group);
      if (type != L_GT_DOC_HEADER && type != L_GT_DOC_FOOTER) continue;
      for (const LS_OBJID paragraph : stored::Descendants(group, L_OT_LPARA)) running.insert(paragraph);
    }
  }
  std::multiset<PartedWord> parted;
  const std::vector<stored::Paragraph> paragraphs = stored::ReadParagraphs(page);
  for (size_t index = 1; index < paragraphs.size(); ++index) {
    const stored::Paragraph &before = paragraphs[index - 1], &after = paragraphs[index];
    if (running.contains(before.id) == running.contains(after.id)) continue;
    const std::vector<_LS_LETTER> letters = stored::ReadLetters(before.id);
    const auto last = std::ranges::find_if(letters.rbegin(), letters.rend(),
                                           [](const _LS_LETTER& letter) { return !IsBlank(letter.charCode); });
    const WordList head = WordListOfText(before.text), tail = WordListOfText(after.text);
    if (last == letters.rend() || !IsLineEndSplit(*last) || head.empty() || tail.empty()) continue;
    parted.emplace(head.back(), tail.front());
  }
  return parted;
}

// Whether a page that a header or footer lists must carry it. An odd-page or an even-page one also lists the pages
// between and beside those that show it, so that it runs on across them when the document is read back: a page of the
// other parity may be listed without carrying it, unless it is the first page listed and the header is visible on its
// first page.
bool MustCarry(uint32_t whereVisible, int number, int first) {
  const uint32_t parity = whereVisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
  if (parity != L_WHERE_ODDPAGE && parity != L_WHERE_EVENPAGE) return true;
  if (number == first && (whereVisible & L_WHERE_FIRSTPAGE)) return true;
  return (number % 2 == 0) == (parity == L_WHERE_EVENPAGE);
}

// (-1, -1) names none, and so does any empty range.
bool NamesLetters(_LS_COUNTRANGE range) { return range.high > range.low && range.high > 0; }

std::string RangeText(_LS_COUNTRANGE range) { return StrFormat("[%d, %d)", range.low, range.high); }

// A step's findings: "kind: subject" and a detail.
struct Finding {
  std::string what;
  std::string detail;
  std::string key;  // of the object that it is about
};

// Which paragraph owns each letter of a page.
class LetterOwners {
 public:
  explicit LetterOwners(LS_OBJID page) {
    const LS_OBJID physical = PhysicalPageOf(page);
    const _LS_LETTER* letters = nullptr;
    if (!physical || Failed(L_PPGGetLetters(physical, &letters, &m_count)) || !letters) m_count = 0;
    m_letters.assign(letters, letters + m_count);
    m_owners.assign(m_count, L_NULL_ID);
    if (const LS_OBJID logical = stored::LogicalPageOf(page)) {
      for (const LS_OBJID paragraph : stored::Descendants(logical, L_OT_LPARA)) {
        _LS_COUNTRANGE region;
        if (Failed(L_LPGetTextRegion(paragraph, &region))) continue;
        for (int32_t index = std::max(0, region.low); index < std::min(region.high, m_count); ++index) {
          m_owners[index] = paragraph;
        }
      }
    }
  }

  int32_t Count() const { return m_count; }

  // The letters in the range, blanks aside, that a paragraph outside `own` holds.
  std::string ForeignText(_LS_COUNTRANGE range, const std::set<LS_OBJID>& own) const {
    std::u16string text;
    for (int32_t index = std::max(0, range.low); index < std::min(range.high, m_count); ++index) {
      if (IsBlank(m_letters[index].charCode) || !m_owners[index] || own.contains(m_owners[index])) continue;
      text += m_letters[index].charCode;
    }
    return Utf8Str(text);
  }

  std::string Text(_LS_COUNTRANGE range) const {
    std::u16string text;
    for (int32_t index = std::max(0, range.low); index < std::min(range.high, m_count); ++index) {
      text += m_letters[index].charCode;
    }
    return Utf8Str(text);
  }

 private:
  int32_t m_count = 0;
  std::vector<_LS_LETTER> m_letters;
  Ids m_owners;
};

std::set<LS_OBJID> ParagraphsOf(LS_OBJID object) {
  if (!object) return {};
  const Ids paragraphs = stored::Descendants(object, L_OT_LPARA);
  std::set<LS_OBJID> own(paragraphs.begin(), paragraphs.end());
  if (L_GetObjType(object) == L_OT_LPARA) own.insert(object);
  return own;
}

std::string Shorten(const std::string& text) {
  return text.size() <= kLettersShown ? text : text.substr(0, kLettersShown) + "...";
}

void CheckRange(const LetterOwners& letters, _LS_COUNTRANGE range, const std::set<LS_OBJID>& own, const char* what,
                const std::string& where, LS_OBJID object, std::vector<Finding>& findings) {
  const std::string key = StrFormat("%u/%u/%u %s", object.sectionId, object.pageId, object.localId, RangeText(range));
  if (range.low == range.high) return;  // no letters; (-1, -1) stands for that too
  if (range.low > range.high || range.low < 0 || range.high > letters.Count()) {
    findings.push_back({StrFormat("%s range outside the page", what),
                        StrFormat("%s: %s of %d letters", where, RangeText(range), letters.Count()), key});
    return;
  }
  const std::string foreign = letters.ForeignText(range, own);
  if (!foreign.empty()) {
    findings.push_back({StrFormat("%s range names other text", what),
                        StrFormat("%s: %s \"%s\", of other paragraphs \"%s\"", where, RangeText(range),
                                  Shorten(letters.Text(range)), Shorten(foreign)),
                        key});
  }
}

// The cells of a zone's table, each with its own paragraphs where the logical table has the same grid.
void CheckCells(const LetterOwners& letters, LS_OBJID zone, LS_OBJID object, const std::set<LS_OBJID>& zoneOwn,
                const std::string& where, std::vector<Finding>& findings) {
  LS_OBJID table;
  if (Failed(L_PZGetPTableId(zone, &table)) || !table) return;
  int32_t rows = 0, columns = 0;
  L_PTGetRowColNumber(table, &rows, &columns);
  LS_OBJID logicalTable;
  if (object && L_GetObjType(object) == L_OT_LTABLE) {
    logicalTable = object;
  } else if (const Ids tables = object ? stored::Descendants(object, L_OT_LTABLE) : Ids{}; !tables.empty()) {
    logicalTable = tables.front();
  }
  int32_t logicalRows = -1, logicalColumns = -1;
  if (logicalTable) L_LTGetRowColNumber(logicalTable, &logicalRows, &logicalColumns);
  const bool sameGrid = logicalRows == rows && logicalColumns == columns;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      LS_OBJID cell;
      if (Failed(L_PTGetPCellInGrid(table, row, column, &cell)) || !cell) continue;
      _LS_COUNTRANGE range;
      if (Failed(L_PCGetRange(cell, &range))) continue;
      std::set<LS_OBJID> own = zoneOwn;
      if (sameGrid) {
        LS_OBJID logicalCell;
        if (Succeeded(L_LTGetLCell(logicalTable, row, column, &logicalCell))) own = ParagraphsOf(logicalCell);
      }
      CheckRange(letters, range, own, "cell", StrFormat("%s cell (%d, %d)", where, row, column), cell, findings);
    }
  }
}

void CheckZones(LS_OBJID page, const std::string& name, std::vector<Finding>& findings) {
  const LetterOwners letters(page);
  const LS_OBJID physical = PhysicalPageOf(page);
  if (!physical) return;
  for (const LS_OBJID zone : Members(physical, L_PPGInitPZoneIterator, L_PPGNextPZoneId)) {
    _LS_COUNTRANGE range;
    if (Failed(L_PZGetRange(zone, &range))) continue;
    _LS_SHAPE shape;
    // A rectangle whose top lies below its bottom, or whose left lies right of its right, holds no place.
    const bool hasShape = Succeeded(L_PZGetShape(zone, &shape)) &&
                          std::ranges::any_of(std::span(shape.rects, std::max(shape.numberOfRects, 0)), HasSurface);
    const std::string where = StrFormat("%s zone %d", name, zone.localId);
    if (!hasShape) {
      if (NamesLetters(range)) {
        findings.push_back({"zone without shape names letters",
                            StrFormat("%s: %s \"%s\"", where, RangeText(range), Shorten(letters.Text(range))),
                            StrFormat("%u/%u %s", zone.pageId, zone.localId, RangeText(range))});
      }
      continue;
    }
    LS_OBJID object;
    if (Failed(L_PZGetLObjId(zone, &object))) object = L_NULL_ID;
    const std::set<LS_OBJID> own = ParagraphsOf(object);
    CheckRange(letters, range, own, "zone", where, zone, findings);
    CheckCells(letters, zone, object, own, where, findings);
  }
}

// The letters and bars of the words that `from` has more times than `of`, sorted.
std::u16string LettersOfAdded(const Words& of, const Words& from) {
  std::u16string letters;
  for (const auto& [word, count] : from) {
    const auto found = of.find(word);
    const int added = count - (found == of.end() ? 0 : found->second);
    for (int time = 0; time < added; ++time) {
      for (const char16_t letter : Utf8toUtf16(word)) {
        if (IsPictureLetter(letter)) letters += letter;
      }
    }
  }
  std::ranges::sort(letters);
  return letters;
}

// The hyphens of the words that are made of hyphens alone, and those of the others, each word as often as it stands.
std::pair<size_t, size_t> HyphensOf(const Words& words) {
  size_t alone = 0, inWords = 0;
  for (const auto& [word, count] : words) {
    const size_t hyphens = static_cast<size_t>(std::ranges::count(word, '-'));
    (hyphens == word.size() ? alone : inWords) += hyphens * static_cast<size_t>(count);
  }
  return {alone, inWords};
}

bool IsPictureZone(LS_OBJID zone) {
  _LE_ZONETYPE type = L_ZONE_TEXT;
  return Succeeded(L_PZGetType(zone, &type)) && (type == L_ZONE_GRAPHIC || type == L_ZONE_NUMBERED_GRAPHIC);
}

// The letters of the stored page, hyphens among them, sorted, that no paragraph holds and that a picture keeps: those
// that its shape covers by more than half, and of a letter that stands at one place with one code more than once, one
// copy; a letter without a box goes with the one before it. Text made a picture leaves its letters there, and
// formatting the page again reads them as it reads any letters in a picture, into the text area that holds their
// lines or else the last one: text that the page shows anew, none that an edit took away. The range that text made a
// picture leaves in the store is not what the run reads: a picture loads no range, so one grown over other text reads
// that text too.
std::u16string PictureLetters(LS_OBJID page) {
  const LS_OBJID physical = PhysicalPageOf(page);
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  if (!physical || Failed(L_PPGGetLetters(physical, &letters, &count)) || !letters) return {};
  std::vector<NupaShape> pictures;
  for (const LS_OBJID zone : Members(physical, L_PPGInitPZoneIterator, L_PPGNextPZoneId)) {
    _LS_SHAPE shape;
    if (!IsPictureZone(zone) || Failed(L_PZGetShape(zone, &shape)) || shape.numberOfRects <= 0) continue;
    NupaShape& picture = pictures.emplace_back();
    picture.boundingRect = shape.boundingRect;
    picture.rects.assign(shape.rects, shape.rects + shape.numberOfRects);
  }
  if (pictures.empty()) return {};
  std::vector<bool> held(count, false);
  if (const LS_OBJID logical = stored::LogicalPageOf(page)) {
    for (const LS_OBJID paragraph : stored::Descendants(logical, L_OT_LPARA)) {
      _LS_COUNTRANGE region;
      if (Failed(L_LPGetTextRegion(paragraph, &region))) continue;
      for (int32_t index = std::max(0, region.low); index < std::min(region.high, count); ++index) held[index] = true;
    }
  }
  using Key = std::tuple<int32_t, int32_t, int32_t, int32_t, char16_t>;
  const auto key = [](const _LS_LETTER& letter) {
    return Key{letter.l, letter.t, letter.r, letter.b, letter.charCode};
  };
  const auto hasBox = [](const _LS_LETTER& letter) { return letter.l || letter.t || letter.r || letter.b; };
  std::set<Key> read;
  for (int32_t index = 0; index < count; ++index) {
    if (held[index] && hasBox(letters[index])) read.insert(key(letters[index]));
  }
  std::u16string kept;
  bool previousKept = false;
  for (int32_t index = 0; index < count; ++index) {
    const _LS_LETTER& letter = letters[index];
    if (hasBox(letter)) {
      const tagRECT box{letter.l, letter.t, letter.r, letter.b};
      previousKept = !held[index] && !read.contains(key(letter)) &&
                     std::ranges::any_of(
                         pictures, [&](const NupaShape& picture) { return GetShapeCoverRatio(picture, box) > 0.5f; });
      if (previousKept) read.insert(key(letter));
    }
    if (previousKept && (IsPictureLetter(letter.charCode) || letter.charCode == u'-')) kept += letter.charCode;
  }
  std::ranges::sort(kept);
  return kept;
}

// A sorted text that holds nothing more than `within` does.
bool IsWithin(const std::u16string& letters, const std::u16string& within) { return Surplus(letters, within).empty(); }

// Whether the words that `is` has more times than `was` are read from the pictures' letters `pictured` (sorted,
// hyphens among them): their letters and bars are, and a word of hyphens alone, which holds no other letter, takes a
// hyphen of the pictures for each of its own, of those that the other added words do not show.
bool AddedWordsAreReadFromPictures(const Words& was, const Words& is, std::u16string pictured) {
  const size_t picturedHyphens = std::erase(pictured, u'-');
  const std::u16string letters = LettersOfAdded(was, is);
  const auto [alone, inWords] = HyphensOf(Excess(is, was));
  return (!letters.empty() || alone > 0) && IsWithin(letters, pictured) &&
         (alone == 0 || alone + inWords <= picturedHyphens);
}

// --- The document and its model ---

struct PageModel {
  std::string name;  // of the page of the pool it was made of, to find a sequence again
  Words words;
  std::vector<std::string> markers;
  WordList inOrder;  // the same words, to tell a word parted at a hyphen from words lost and added
  BareHyphens bareHyphens;
};

struct LoggedFailure {
  std::string text;  // "source: text"
  RECERR code;
  LS_OBJID object;
  // For a failure that names no object: the pages whose record in the document's kept formatter named, as it was
  // logged, such an object that is gone from the store.
  std::set<LS_OBJID> pagesOfGoneObjects;
  // For a failure to regroup the header or footer of a page that leaves: the pages whose record files one of their
  // header or footer paragraphs in a group that does not hold it itself.
  std::set<LS_OBJID> pagesFilingAParagraphAbove;
};

// Three lines of the document formatter that name no object. The sweep traces each to a page by what it failed to
// open.
constexpr std::string_view kWalkUpFromAParagraphFailed =
    "DFormat/DFFormatter: ERROR : L_LOGetParentId( parentId , &parentId )";
constexpr std::string_view kBodyGroupDoesNotOpen =
    "DFormat/DFFormatter: ERROR : ApplyHeaderFooterLayout calling : L_LGOpenLGroup(pPageInfo->m_bodygroup)";
constexpr std::string_view kParagraphToStyleDoesNotOpen = "DFormat/StyleSelector: ERROR : L_LPOpenLPara(paraInfo.id)";

// What the document formatter logs, and goes on, where its record of a page still names objects that an edit through
// the dispatcher took away: the edit reaches the formatter only when the host closes the page, or at the next
// UpdatePage or pass. Until then the header and footer steps and the style selection meet the old record's paragraphs
// and groups, log each that no longer opens and pass over it: the page's text stays as the edit left it, and the
// other pages get their headers and footers.
constexpr std::string_view kFailuresOnAnEditedPage[] = {
    "DFormat/DFHeaderFooter: RegenerateTextLines",
    "DFormat/DFHeaderFooter: CollectTextElementsToLines",
    kWalkUpFromAParagraphFailed,
    kBodyGroupDoesNotOpen,
    kParagraphToStyleDoesNotOpen,
};
// The lines with which those steps report that they passed over the page or the object.
constexpr std::string_view kStepsStoppedByAnEditedPage[] = {
    "DFormat/DFFormatter: ApplyHeaderFooterLayout : Dorvu Error - Unable to put a HeaderFooter to Dorvu error "
    "(StoreError)",
    "DFormat/DFFormatter: WARNING: Dorvu Error - Unable to put a HeaderFooter to Dorvu error",
    "DFormat/DFFormatter: CDocFormatter::CreateDocHeaderFooter : Dorvu Error - Unable to put a HeaderFooter to Dorvu "
    "error (StoreError)",
    "DFormat/DFFormatter: CDocFormatter::ApplyAreaModifications : Internal Error in "
    "CDocFormatter::ApplyAreaModification (StoreError)",
    "DFormat/DFFormatter: WARNING: Internal Error in CDocFormatter::ApplyAreaModification",
    "DFormat/DFFormatter: CDocFormatter::SetParentGroup : Internal Error - Unable to set the parent group's type "
    "(StoreError)",
    "DFormat/DFFormatter: WARNING: Internal Error - Unable to set the parent group's type",
};
// Where the formatter's record of a page formatted again outside a section still names the page's deleted article, the
// logical document logs its insertion and goes on: the store holds the page's new article, and no other.
constexpr std::string_view kFailureOnAPageFormattedAgain =
    "../Nupa/NupaLogDoc: L_DDInsertLArticle(m_ownID, prevArticleId, articleId)";

bool IsAmong(std::string_view text, std::span<const std::string_view> texts) {
  return std::ranges::find(texts, text) != texts.end();
}

// A page that leaves the document gives its part of the document header and footer back to it as a header and
// footer of its own. The formatter files a paragraph of a table in a cell under the group that holds the table, so
// where the header or footer holds a table, the regrouping does not find that paragraph among the group's children,
// logs it and goes on: the table stays in the document header's group on the page that leaves, and nothing else on it
// or on the other pages changes. The same is logged for a header or footer paragraph that an edit of the leaving page
// took away while the record still names it.
constexpr std::string_view kFailuresOnALeavingPage[] = {
    "DFormat/DFFormatter: CDocFormatter::SetParentGroup : Internal Error - The Object can't found in Parent's child "
    "list (StoreError)",
    "DFormat/DFFormatter: WARNING: Internal Error - The Object can't found in Parent's child list",
};

// The pages whose record in the document's kept formatter files a header or footer paragraph in a group that is not
// its parent in the store.
std::set<LS_OBJID> PagesFilingAParagraphAboveItsParent(LS_OBJID storage) {
  std::set<LS_OBJID> pages;
  const CDocFormatters* registry = DocFormatterRegistry();
  const DocFormatterEntry entry = registry ? registry->FindDocFormatter(storage.sectionId) : DocFormatterEntry{};
  if (!entry) return pages;
  for (const auto& [page, record] : entry.formatter->m_pageMap) {
    const auto isFiledAbove = [&](const DFParaInfo& paragraph) {
      const auto group = record.m_parasToGroup.find(paragraph.id);
      LS_OBJID parent;
      return group != record.m_parasToGroup.end() && L_LOGetParentId(paragraph.id, &parent) == RECERR::Ok &&
             parent != group->second;
    };
    if (std::ranges::any_of(record.m_headerstore, isFiledAbove) ||
        std::ranges::any_of(record.m_footerstore, isFiledAbove)) {
      pages.insert(page);
    }
  }
  return pages;
}

// What the formatter's record of a page gave the step that logged a failure without an object: the header step opens
// the page's body group, the style selection the paragraphs it read there, and the header step walks up from those,
// from the paragraphs that it files in groups and, to find the article for a group that the page lacks, from the
// page's other header, body or footer group.
std::vector<LS_OBJID> NamesMetBy(std::string_view failure, const CPageInfo& record) {
  if (failure == kBodyGroupDoesNotOpen) return {record.m_bodygroup};
  std::vector<LS_OBJID> names;
  if (IsAmong(failure, kFailuresOnALeavingPage)) {
    for (const DFParaInfo& paragraph : record.m_headerstore) names.push_back(paragraph.id);
    for (const DFParaInfo& paragraph : record.m_footerstore) names.push_back(paragraph.id);
    return names;
  }
  for (const DFParaInfo& paragraph : record.m_tempparas) names.push_back(paragraph.id);
  if (failure == kWalkUpFromAParagraphFailed) {
    for (const auto& [paragraph, group] : record.m_parasToGroup) names.push_back(paragraph);
    names.insert(names.end(), {record.m_headergroup, record.m_bodygroup, record.m_footergroup});
  }
  return names;
}

// The pages whose record in the document's kept formatter names an object that the failure can have met, and that is
// gone from the store.
std::set<LS_OBJID> PagesWhereARecordMeetsAGoneObject(LS_OBJID storage, std::string_view failure) {
  std::set<LS_OBJID> pages;
  const CDocFormatters* registry = DocFormatterRegistry();
  const DocFormatterEntry entry = registry ? registry->FindDocFormatter(storage.sectionId) : DocFormatterEntry{};
  if (!entry) return pages;
  const auto gone = [](LS_OBJID id) { return id && L_GetObjType(id) == L_OT_NONE; };
  for (const auto& [page, record] : entry.formatter->m_pageMap) {
    if (std::ranges::any_of(NamesMetBy(failure, record), gone)) pages.insert(page);
  }
  return pages;
}

// Collects the failures that the store's log tells of.
class FailureLog {
 public:
  FailureLog()
      : m_previous(L_SetLogSink([this](const _LS_LOGRECORD& record) {
          if (!stored::ReportsFailure(record)) return;
          failures.push_back(StrFormat("%s: %s", record.source, record.text));
          records.push_back({failures.back(), record.code, record.object});
          // Looked at as it is logged: the call may read the page again before it returns.
          if (!record.object && s_document) {
            records.back().pagesOfGoneObjects =
                PagesWhereARecordMeetsAGoneObject(s_document->Storage(), failures.back());
            if (IsAmong(failures.back(), kFailuresOnALeavingPage)) {
              records.back().pagesFilingAParagraphAbove = PagesFilingAParagraphAboveItsParent(s_document->Storage());
            }
          }
        })) {}

  FailureLog(const FailureLog&) = delete;
  ~FailureLog() { L_SetLogSink(m_previous); }

  // While it lives, a failure that names no object is traced to the pages of the document's kept formatter.
  class Tracing {
   public:
    explicit Tracing(const TestDocument& document) { s_document = &document; }
    Tracing(const Tracing&) = delete;
    ~Tracing() { s_document = nullptr; }
  };

  std::vector<std::string> failures;
  std::vector<LoggedFailure> records;  // the same, with the code and the object that each names

 private:
  static inline thread_local const TestDocument* s_document = nullptr;
  L_LOGSINK m_previous;
};

// The findings of the model check that page formatting runs at its end, from the file that it lists them in.
class ModelCheckFile {
 public:
  explicit ModelCheckFile(std::string path) : m_path(std::move(path)) {}

  std::vector<std::string> NewFindings() {
    std::ifstream file(m_path);
    std::vector<std::string> findings;
    std::string line;
    for (size_t number = 0; std::getline(file, line); ++number) {
      if (number < m_linesRead) continue;
      m_linesRead = number + 1;
      constexpr std::string_view kPoint = " - AfterPF - ";
      const size_t at = line.find(kPoint);
      if (at != std::string::npos) findings.push_back(line.substr(at + kPoint.size()));
    }
    return findings;
  }

 private:
  std::string m_path;
  size_t m_linesRead = 0;
};

// A client of the document's manager that tells it of pages that the host has closed.
class PageCloser final : private QMVSendNotification {
 public:
  explicit PageCloser(LS_OBJID storage)
      : m_storage(storage),
        m_manager(*QMVFormatterMgr::GetFormatterMgr(storage)),
        m_id(m_manager.RegisterClient(this)) {}
  PageCloser(const PageCloser&) = delete;
  ~PageCloser() override {
    m_manager.UnRegisterClient(m_id);
    QMVFormatterMgr::ReleaseFormatterMgr(m_storage);
  }

  void Close(LS_OBJID page) const {
    m_manager.SendNotification(m_id, QMVMessage(MT_Notification, MI_ClosePage, page, L_OT_PAGE));
  }

 private:
  bool Send(const QMVMessageList&) override { return true; }

  LS_OBJID m_storage;
  QMVFormatterMgr& m_manager;
  unsigned m_id;
};

class DocumentSweep {
 public:
  DocumentSweep(int sid, uint32_t seed, ModelCheckFile& modelCheck, const std::string& scratch)
      : m_sid(sid), m_random(seed), m_modelCheck(modelCheck), m_scratch(scratch) {}

  // The steps, each followed by the checks.
  void Run() {
    const WatchedManager manager(Storage());
    const FailureLog::Tracing tracing(m_document);
    for (int pages = Between(kFewestPages, kMostPages); pages > 0; --pages) Step([&] { return AddFirstPage(); });
    for (int step = 0; step < kStepsPerSequence; ++step) Step([&] { return AnyStep(); });
    // A header or footer that still waits for an edited page to be read again is checked once it has been.
    if (!m_waiting.empty()) Step([&] { return EndTheWait(); });
    if (m_inSection) Step([&] { return EndSection(); });
  }

  const std::vector<Finding>& Findings() const { return m_findings; }
  const std::vector<std::string>& Steps() const { return m_steps; }
  // The number of steps up to each finding.
  const std::vector<size_t>& FindingSteps() const { return m_findingSteps; }

 private:
  int Below(size_t limit) { return limit == 0 ? 0 : static_cast<int>(m_random() % limit); }
  int Between(int low, int high) { return low + Below(static_cast<size_t>(high - low + 1)); }
  LS_OBJID AnyPage() { return m_order.empty() ? L_NULL_ID : m_order[Below(m_order.size())]; }
  // Null, for the front, now and then.
  LS_OBJID AnyPlace() { return Below(m_order.size() + 1) == 0 ? L_NULL_ID : AnyPage(); }
  LS_OBJID Storage() const { return m_document.Storage(); }
  std::string PageName(LS_OBJID page) const {
    const auto found = std::ranges::find(m_order, page);
    return found == m_order.end() ? StrFormat("page %u", page.pageId) : StrFormat("p%td", found - m_order.begin() + 1);
  }

  // A fault that stays is found once, at the step that made it. The key tells one fault from another where the detail
  // would change with the page's place.
  void Find(std::string what, std::string detail = {}, const std::string& key = {}) {
    if (!m_seen.insert(what + '\n' + (key.empty() ? detail : key)).second) return;
    if (IsVerbose()) std::cout << StrFormat("   found: %s: %s", what, OnOneLine(detail)) << std::endl;
    m_findings.push_back({std::move(what), std::move(detail)});
    m_findingSteps.push_back(m_steps.size() + (m_inStep ? 1 : 0));
  }

  // A call that should answer Ok. A failure is a finding, and so is an Ok with a failure in the log.
  bool Expect(const char* call, RECERR result, const FailureLog& log) {
    if (Failed(result)) {
      Find(StrFormat("fails: %s %s", call, CodeName(result)), log.failures.empty() ? "" : log.failures.front());
      return false;
    }
    if (!log.failures.empty() && !IsOfAChangeNotTakenUp(log)) {
      Find(StrFormat("answers Ok and logs a failure: %s", call), log.failures.front());
    }
    return true;
  }

  // Whether each failure in the log is one that the formatter meets, and passes over, in its record of a page that
  // changed since it last read it: one that names an object of such a page that no longer opens, or names none where
  // the record of such a page held what the failing step opens, gone from the store.
  bool IsOfAChangeNotTakenUp(const FailureLog& log) const {
    const auto isExpected = [&](const LoggedFailure& failure) {
      if (IsAmong(failure.text, kStepsStoppedByAnEditedPage)) return !m_editedPages.empty();
      if (IsAmong(failure.text, kFailuresOnALeavingPage)) {
        return m_leavingPage &&
               (failure.pagesFilingAParagraphAbove.contains(m_leavingPage) ||
                (m_editedPages.contains(m_leavingPage) && failure.pagesOfGoneObjects.contains(m_leavingPage)));
      }
      if (failure.code != RECERR::InvalidObject) return false;
      if (failure.text == kFailureOnAPageFormattedAgain) return !m_formattedUnseen.empty();
      if (!IsAmong(failure.text, kFailuresOnAnEditedPage)) return false;
      if (failure.object) return m_editedPages.contains(PageOfObject(failure.object));
      return std::ranges::any_of(failure.pagesOfGoneObjects,
                                 [&](LS_OBJID page) { return m_editedPages.contains(page); });
    };
    return std::ranges::all_of(log.records, isExpected);
  }

  template <class Action>
  void Step(Action action) {
    m_inStep = true;
    m_oldRecordsMet.clear();
    std::string done = action();
    m_inStep = false;
    m_steps.push_back(std::move(done));
    if (IsVerbose()) std::cout << StrFormat("%zu. %s", m_steps.size(), m_steps.back()) << std::endl;
    for (const std::string& finding : m_modelCheck.NewFindings()) {
      const std::string call = Call();
      const bool isFresh = call == "add" || call == "AddPageToStorage";
      Find(StrFormat("model check after %s: %s", isFresh ? "a fresh format" : call, WithoutNumbers(finding)),
           m_steps.back());
    }
    CheckDocument();
  }

  // Each step as often as it stands in the list: an edit twice as often as the others.
  std::string AnyStep() {
    using Kind = std::string (DocumentSweep::*)();
    static constexpr Kind kKinds[] = {
        &DocumentSweep::FormatInPlace, &DocumentSweep::FormatIntoNewPage,
        &DocumentSweep::PassOrUpdate,  &DocumentSweep::Move,
        &DocumentSweep::Swap,          &DocumentSweep::Remove,
        &DocumentSweep::AddPage,       &DocumentSweep::Edit,
        &DocumentSweep::Edit,          &DocumentSweep::Redact,
        &DocumentSweep::SaveAndLoad,   &DocumentSweep::StartOrEndSection,
    };
    return (this->*kKinds[Below(std::size(kKinds))])();
  }

  // --- Steps ---

  const PoolPage& AnyPoolPage() { return Pool()[Below(Pool().size())]; }

  // Formats a recognised page into a page of the document and checks its words against the input.
  void Fill(LS_OBJID page, const PoolPage& source, const FailureLog& log) {
    CPage input = source.page;
    Expect("FormatRecognizedPage", m_document.Formatter().FormatRecognizedPage(&input, page), log);
    for (const std::string& difference : WordDifferences(source.page, FormattedPage(page))) {
      Find(difference.starts_with("lost") ? "words lost: formatting a recognised page"
                                          : "words added: formatting a recognised page",
           difference);
      break;
    }
    m_pages[page] = {source.name, WordsOf(page), MarkersOf(page), WordListOf(page), BareHyphensOf(page)};
  }

  std::string AddFirstPage() {
    const PoolPage& source = AnyPoolPage();
    const LS_OBJID page = m_document.AddEmptyPage();
    m_order.push_back(page);
    const FailureLog log;
    Fill(page, source, log);
    return "add " + source.name;
  }

  void TakeUp(LS_OBJID page) {
    if (!m_inSection) return;
    const FailureLog log;
    const DF_TUpdatePageStruct update{page, 0};
    const RECERR result = UpdatePage(m_sid, Storage(), L_NULL_ID, nullptr, nullptr, &update, 1);
    FormatterCalled(Reads::ChangedPages, log);
    if (Expect("UpdatePage", result, log)) TakenUp(page);
  }

  // An empty page behind `after`, in the order; null when the call fails.
  LS_OBJID NewPage(LS_OBJID after, const FailureLog& log) {
    LS_OBJID page;
    const RECERR result = AddPageToStorage(m_sid, Storage(), u"", after, &page, nullptr, nullptr, nullptr, 0);
    FormatterCalled(Reads::NoChangedPage, log);
    if (!Expect("AddPageToStorage", result, log) || !page) {
      AfterFailure("AddPageToStorage");
      return L_NULL_ID;
    }
    InsertAfter(page, after);
    return page;
  }

  std::string AddPage() {
    const PoolPage& source = AnyPoolPage();
    const LS_OBJID after = AnyPlace();
    const std::string description =
        StrFormat("AddPageToStorage %s after %s", source.name, after ? PageName(after) : "none");
    LS_OBJID added;
    {
      const FailureLog log;
      added = NewPage(after, log);
      if (!added) return description;
      Fill(added, source, log);
    }
    TakeUp(added);
    return description;
  }

  std::string FormatInPlace() {
    const LS_OBJID page = AnyPage();
    const std::string description = "FormatPageInPlace " + PageName(page);
    const int32_t letters = LetterCountOfParagraphs(page);
    const std::u16string shown = LettersOf(page);
    m_pictured[page] = PictureLetters(page);
    {
      const FailureLog log;
      Expect("FormatPageInPlace", m_document.Formatter().FormatPageInPlace(page), log);
    }
    m_formattedUnseen.insert(page);
    TakeUp(page);
    if (LetterCountOfParagraphs(page) > letters && !IsReadFromPictures(page, LettersOf(page), shown)) {
      Find("letters grow on formatting again",
           StrFormat("%s: %d letters, then %d", PageName(page), letters, LetterCountOfParagraphs(page)));
    }
    return description;
  }

  std::string FormatIntoNewPage() {
    const LS_OBJID source = AnyPage();
    const LS_OBJID after = AnyPlace();
    const std::string description =
        StrFormat("FormatPage %s into a new page after %s", PageName(source), after ? PageName(after) : "none");
    LS_OBJID target;
    const std::u16string pictured = PictureLetters(source);
    bool copied = false;
    std::vector<std::string> markers;
    {
      const FailureLog log;
      target = NewPage(after, log);
      if (!target) return description;
      // The new page may regroup the others, and a list then read in another order shows other numbers: the copy
      // shows those that the page showed as it was formatted.
      markers = MarkersOf(source);
      copied = Expect("FormatPage", m_document.Formatter().FormatPage(source, target), log);
    }
    // A run that fails leaves the new page empty.
    m_pages[target] = copied ? m_pages[source] : PageModel{.name = m_pages[source].name};
    if (copied) m_pages[target].markers = std::move(markers);
    m_pictured[target] = pictured;
    TakeUp(target);
    const int32_t letters = LetterCountOfParagraphs(source), inCopy = LetterCountOfParagraphs(target);
    if (inCopy > letters && !IsReadFromPictures(target, LettersOf(target), LettersOf(source))) {
      Find("letters grow on formatting again",
           StrFormat("%s: %d letters, formatted into a new page %d", PageName(source), letters, inCopy));
    }
    return description;
  }

  // Whether the run brought letters, and none but those it read from the page's pictures.
  bool IsReadFromPictures(LS_OBJID page, const std::u16string& now, const std::u16string& before) {
    const std::u16string brought = Surplus(now, before);
    return !brought.empty() && IsWithin(brought, m_pictured[page]);
  }

  // Inside a section a page is updated; outside, the document pass runs.
  std::string PassOrUpdate() { return m_inSection ? Update() : Pass(); }
  std::string StartOrEndSection() { return m_inSection ? EndSection() : StartSection(); }

  std::string Pass() {
    const FailureLog log;
    if (Expect("DocFormatter", DocFormatter(m_sid, Storage(), nullptr, nullptr), log)) AllTakenUp();
    return "DocFormatter";
  }

  std::string Update() {
    const LS_OBJID page = AnyPage();
    const FailureLog log;
    const DF_TUpdatePageStruct update{page, 0};
    const RECERR result = UpdatePage(m_sid, Storage(), page, nullptr, nullptr, &update, 1);
    FormatterCalled(Reads::ChangedPages, log);
    if (Expect("UpdatePage", result, log)) TakenUp(page);
    return "UpdatePage " + PageName(page);
  }

  // A start that fails leaves no section open: there is none to end.
  std::string StartSection() {
    const FailureLog log;
    m_inSection = Expect("StartIncrementalSection", StartIncrementalSection(m_sid, Storage(), nullptr, nullptr), log);
    FormatterCalled(Reads::NoChangedPage, log);
    if (!m_inSection && EndIncrementalSection(Storage(), nullptr, nullptr) == RECERR::Ok) {
      Find("failed call leaves a section open: StartIncrementalSection");
    }
    m_formatterKept = m_inSection;
    return "StartIncrementalSection";
  }

  std::string EndSection() {
    const FailureLog log;
    if (Expect("EndIncrementalSection", EndIncrementalSection(Storage(), nullptr, nullptr), log)) {
      m_formattedUnseen.clear();
      m_formatterKept = false;
    }
    m_inSection = false;
    return "EndIncrementalSection";
  }

  // Where a call answers a failure, the order is the store's from then on, so that one fault does not count again at
  // each step.
  void AfterFailure(const char* call) {
    const Ids pages = stored::Pages(Storage());
    if (pages != m_order) Find(StrFormat("failed call changes the page order: %s", call));
    m_order = pages;
  }

  void ChangeOrder(const char* call, RECERR result, const FailureLog& log, const Ids& expected) {
    if (Expect(call, result, log)) {
      m_order = expected;
    } else {
      AfterFailure(call);
    }
  }

  std::string Move() {
    const LS_OBJID page = AnyPage(), after = AnyPlace();
    if (page == after) return Update();
    const std::string description = StrFormat("MovePage %s after %s", PageName(page), after ? PageName(after) : "none");
    Ids expected = m_order;
    std::erase(expected, page);
    expected.insert(after ? std::ranges::find(expected, after) + 1 : expected.begin(), page);
    const FailureLog log;
    const RECERR result = MovePage(m_sid, Storage(), page, after, nullptr, nullptr);
    FormatterCalled(Reads::NoChangedPage, log);
    ChangeOrder("MovePage", result, log, expected);
    return description;
  }

  std::string Swap() {
    const LS_OBJID first = AnyPage(), second = AnyPage();
    if (first == second) return Move();
    const std::string description = StrFormat("ChangePageOrder %s %s", PageName(first), PageName(second));
    Ids expected = m_order;
    std::iter_swap(std::ranges::find(expected, first), std::ranges::find(expected, second));
    const FailureLog log;
    const RECERR result = ChangePageOrder(m_sid, Storage(), first, second, nullptr, nullptr);
    FormatterCalled(Reads::NoChangedPage, log);
    ChangeOrder("ChangePageOrder", result, log, expected);
    return description;
  }

  std::string Remove() {
    if (m_order.size() <= 1) return AddPage();
    const LS_OBJID page = AnyPage();
    const std::string description = "RemovePageFromStorage " + PageName(page);
    Ids expected = m_order;
    std::erase(expected, page);
    const FailureLog log;
    const RECERR result = RemovePageFromStorage(m_sid, Storage(), page, nullptr, nullptr, nullptr, 0);
    m_leavingPage = page;
    FormatterCalled(Reads::NoChangedPage, log);
    ChangeOrder("RemovePageFromStorage", result, log, expected);
    m_leavingPage = L_NULL_ID;
    if (std::ranges::find(m_order, page) == m_order.end()) {
      m_editedPages.erase(page);
      m_unreadEdits.erase(page);
      m_formattedUnseen.erase(page);
      std::erase_if(m_takenOff, [&](const auto& copy) { return copy.first == page; });
    }
    return description;
  }

  void TakenUp(LS_OBJID page) {
    m_editedPages.clear();
    m_unreadEdits.clear();
    m_takenOff.clear();
    m_formattedUnseen.erase(page);
  }

  void AllTakenUp() {
    m_editedPages.clear();
    m_unreadEdits.clear();
    m_takenOff.clear();
    m_formattedUnseen.clear();
  }

  // After an incremental call. The first one makes the document's formatter, which reads every page as it stands.
  // Only UpdatePage reads the pages that edits changed since the kept formatter last read them; the other calls format
  // what they touch from its record of each page, and log each object of it that an edit took away.
  enum class Reads { ChangedPages, NoChangedPage };
  void FormatterCalled(Reads reads, const FailureLog& log) {
    if (!m_formatterKept) m_unreadEdits.clear();
    if (reads == Reads::NoChangedPage && m_formatterKept) {
      for (const LoggedFailure& failure : log.records) {
        if (failure.code != RECERR::InvalidObject || !IsAmong(failure.text, kFailuresOnAnEditedPage)) continue;
        if (failure.object) m_oldRecordsMet.insert(PageOfObject(failure.object));
        m_oldRecordsMet.insert(failure.pagesOfGoneObjects.begin(), failure.pagesOfGoneObjects.end());
      }
    }
    m_formatterKept = true;
  }

  // Tells the document's manager that the host has closed each page that it edited, as a host does when it is done
  // with a page: the document formatter then reads again each that an edit changed.
  std::string CloseEditedPages() {
    std::string description = "close";
    const FailureLog log;
    {
      const PageCloser closer(Storage());
      for (const LS_OBJID page : m_unreadEdits) {
        closer.Close(page);
        description += " " + PageName(page);
      }
    }
    Expect("closing a page", RECERR::Ok, log);
    m_editedPages.clear();
    m_unreadEdits.clear();
    m_takenOff.clear();
    return description;
  }

  // Where a header or footer still waits for an edited page at the end, the host closes the page, which makes the kept
  // formatter read it again. Where the section's end has done away with that formatter, the next call reads every page.
  std::string EndTheWait() { return m_formatterKept ? CloseEditedPages() : UpdateNone(); }

  std::string UpdateNone() {
    const FailureLog log;
    const RECERR result = UpdatePage(m_sid, Storage(), L_NULL_ID, nullptr, nullptr, nullptr, 0);
    FormatterCalled(Reads::ChangedPages, log);
    if (Expect("UpdatePage", result, log)) AllTakenUp();
    return "UpdatePage";
  }

  void InsertAfter(LS_OBJID page, LS_OBJID after) {
    m_order.insert(after ? std::ranges::find(m_order, after) + 1 : m_order.begin(), page);
  }

  // A few commands through the dispatcher, then some undone and redone. Each undo and redo must give back the state
  // of its level, and no command may bring words onto the page.
  std::string Edit() {
    const LS_OBJID page = AnyPage();
    if (!stored::LogicalPageOf(page)) return Update();  // a page that a failed call left empty
    std::string description = "edit " + PageName(page) + ":";
    m_editedPages.insert(page);
    m_unreadEdits.insert(page);
    const bool carriedHeader = Carries(page, L_GT_DOC_HEADER), carriedFooter = Carries(page, L_GT_DOC_FOOTER);
    {
      const auto report = [&](const std::string& kind, const std::string& detail) {
        Find("edit: " + WithoutNumbers(kind), description + " | " + FirstDifferentLine(detail));
      };
      EditSession session(m_document, page, report, kEditedPageFindings);
      if (!session.Editor().m_logPage) {
        Find("edit: the page does not load", PageName(page) + " (" + m_pages[page].name + ")");
        return description;
      }
      RandomCommands commands(session, m_random());
      std::vector<std::string> states{session.State()};
      std::u16string letters = LettersOf(page);
      for (int count = Between(1, kMostEditsInABurst); count > 0; --count) {
        const QMVMessage command = commands.Next();
        description += " [" + Describe(command) + "]";
        DoTolerantly(session, command);
        // An edit may part a word or take letters away, but no letter that was not there comes back.
        const std::u16string now = LettersOf(page);
        if (const std::u16string added = Surplus(Surplus(now, letters), MarkerLettersOf(page)); !added.empty()) {
          Find("letters added: an edit", PageName(page) + ": \"" + Shorten(Utf8Str(added)) + "\"");
        }
        letters = now;
        if (session.UndoCount() == static_cast<int32_t>(states.size())) states.push_back(session.State());
      }
      const int undone = Below(states.size());
      for (int level = static_cast<int>(states.size()) - 1; level >= static_cast<int>(states.size()) - undone;
           --level) {
        description += " [undo]";
        session.Undo();
        if (session.State() != states[level - 1]) Find("undo does not restore the page", description);
      }
      for (int redone = Below(undone + 1), level = static_cast<int>(states.size()) - undone; redone > 0;
           --redone, ++level) {
        description += " [redo]";
        session.Redo();
        if (session.State() != states[level]) Find("redo does not restore the page", description);
      }
      // What the page holds now is its text from here on; closing the session must keep it.
      m_pages[page].inOrder = WordListOf(page);
      m_pages[page].words = Counted(m_pages[page].inOrder);
      m_pages[page].markers = MarkersOf(page);
      m_pages[page].bareHyphens = BareHyphensOf(page);
    }
    for (const auto& [group, carried] :
         {std::pair(L_GT_DOC_HEADER, carriedHeader), std::pair(L_GT_DOC_FOOTER, carriedFooter)}) {
      if (carried && !Carries(page, group)) m_takenOff.insert({page, group});
    }
    return description;
  }

  // Redacts every whole-word hit of one of a page's words, and looks whether it is gone and all else is there.
  std::string Redact() {
    const LS_OBJID page = AnyPage();
    const size_t index = std::ranges::find(m_order, page) - m_order.begin();
    std::vector<std::string> candidates;
    for (const auto& [word, count] : m_pages[page].words) {
      if (IsSearchable(word)) candidates.push_back(word);
    }
    if (candidates.empty()) return Update();
    const std::string word = candidates[Below(candidates.size())];
    const std::string description = StrFormat("redact \"%s\" on %s", word, PageName(page));
    const std::u16string pattern = Utf8toUtf16(word);
    const char16_t* patterns[] = {pattern.c_str(), nullptr};
    const Words before = WordsWithLineEnds(page);
    const FailureLog log;
    for (int round = 0; round < kMostRedactionRounds; ++round) {
      RECFT* search = nullptr;
      _FoundText hit;
      RECERR result = DFFindTextFirst(Storage(), static_cast<int>(index), 0, patterns, FindWholeWord | FindMatchCase,
                                      kSearchContext, &search, &hit, /*thisPageOnly=*/true);
      int hits = 0;
      for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, true), ++hits) {
        if (!Expect("DFRedactText", DFRedactText(search, &hit), log)) break;
      }
      if (search) DFFindTextClose(search);
      if (result != RECERR::NoMoreHits && Failed(result)) Expect("DFFindTextFirst", result, log);
      if (hits == 0) break;
    }
    const Words after = WordsWithLineEnds(page);
    // The words that hold the pattern whole go, and the rest stays.
    Words kept = before, hit;
    for (const auto& [text, count] : before) {
      if (HoldsWholeWord(text, word) || HoldsWholeWordPastDashes(text, word)) {
        kept.erase(text);
        hit[text] = count;
      }
    }
    if (const std::string taken = Missing(after, kept); !taken.empty()) {
      Find("redaction takes part of another word", PageName(page) + ": " + taken);
    }
    for (const auto& [text, count] : after) {
      if (HoldsWholeWord(text, word)) Find("redacted text still readable", PageName(page) + ": " + text);
    }
    m_pages[page].inOrder = WordListOf(page);
    m_pages[page].words = Counted(m_pages[page].inOrder);
    m_pages[page].bareHyphens = BareHyphensOf(page);
    return description;
  }

  // A word of plain letters, long enough to be found in few places.
  static bool IsSearchable(const std::string& word) {
    return word.size() >= kShortestSearchedWord &&
           std::ranges::all_of(word, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  }

  // Punctuation and white space part words, as they do for the search; anything else joins them, a redaction's bar
  // too, which is a symbol. A word split at a line's end holds each of its parts whole, and the two joined.
  static bool HoldsWholeWord(const std::string& text, const std::string& word) {
    return HoldsWholeWordOf(Utf8toUtf16(Joined(text)), Utf8toUtf16(word)) ||
           HoldsWholeWordOf(Utf8toUtf16(Parted(text)), Utf8toUtf16(word));
  }

  // Where nothing else on the page matches, the search looks again with hyphens and dashes passed over, so that a
  // word joined with a hyphen is a hit of the pattern spelled without it.
  static bool HoldsWholeWordPastDashes(const std::string& text, const std::string& word) {
    std::u16string letters;
    for (const char16_t letter : Utf8toUtf16(text)) {
      if (letter != u'-' && letter != u'\u00AD' && letter != u'\u2013' && letter != u'\u2014') letters += letter;
    }
    return HoldsWholeWordOf(letters, Utf8toUtf16(word));
  }

  static bool HoldsWholeWordOf(const std::u16string& text, const std::u16string& word) {
    const auto partsWords = [](char16_t c) { return ChrUIsPunct(c) || ChrUIsSpace(c); };
    for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + 1)) {
      const bool startsWord = at == 0 || partsWords(text[at - 1]);
      const size_t end = at + word.size();
      if (startsWord && (end == text.size() || partsWords(text[end]))) return true;
    }
    return false;
  }

  // The document written to a file and opened again reads as it is.
  std::string SaveAndLoad() {
    const std::string path = m_scratch + "/saved";
    const std::u16string widePath = Utf8toUtf16(path);
    const FailureLog log;
    if (!Expect("L_SaveDorvuStorageAs", L_SaveDorvuStorageAs(Storage(), widePath.c_str()), log)) return "save";
    const LS_OBJID reopened = L_OpenDorvuStorage(widePath.c_str(), L_OM_READ_ONLY);
    if (!reopened) {
      Find("fails: L_OpenDorvuStorage");
      return "save and load";
    }
    const std::string saved = Snapshot(reopened), kept = Snapshot(Storage());
    if (saved != kept) Find("saved document reads back otherwise", FirstDifference(kept, saved));
    L_CloseDorvuStorage(reopened);
    std::filesystem::remove(path);
    return "save and load";
  }

  static std::string Snapshot(LS_OBJID storage) {
    std::string text;
    for (const LS_OBJID page : stored::Pages(storage)) {
      text += "page\n";
      for (const stored::Paragraph& paragraph : stored::ReadParagraphs(page)) text += paragraph.TextWithMarker() + '\n';
      if (const LS_OBJID physical = PhysicalPageOf(page)) {
        for (const LS_OBJID zone : Members(physical, L_PPGInitPZoneIterator, L_PPGNextPZoneId)) {
          _LS_COUNTRANGE range{};
          L_PZGetRange(zone, &range);
          text += "zone " + RangeText(range) + '\n';
        }
      }
    }
    return text;
  }

  static std::string FirstDifference(const std::string& expected, const std::string& found) {
    const auto [at, other] = std::ranges::mismatch(expected, found);
    const size_t offset = at - expected.begin();
    const size_t start = offset < kLettersShown / 2 ? 0 : offset - kLettersShown / 2;
    return StrFormat("kept \"%s\", saved \"%s\"", Shorten(expected.substr(start)), Shorten(found.substr(start)));
  }

  // --- Checks after every step ---

  // What the last step called.
  std::string Call() const { return m_steps.back().substr(0, m_steps.back().find(' ')); }

  void CheckDocument() {
    const Ids pages = stored::Pages(Storage());
    if (pages != m_order) {
      Find("page order differs: " + Call(),
           StrFormat("%zu pages where %zu were expected", pages.size(), m_order.size()));
      m_order = pages;
    }
    std::map<LS_OBJID, LS_OBJID> pageOfLogical;
    for (const LS_OBJID page : m_order) {
      const std::string name = PageName(page) + " (" + m_pages[page].name + ")";
      std::vector<Finding> findings;
      CheckZones(page, name, findings);
      for (Finding& finding : findings) Find(std::move(finding.what), std::move(finding.detail), finding.key);
      CheckWords(page, name);
      if (const LS_OBJID logical = stored::LogicalPageOf(page)) pageOfLogical[logical] = page;
    }
    CheckHeadersAndFooters(pageOfLogical);
    CheckStyles();
  }

  void CheckWords(LS_OBJID page, const std::string& name) {
    PageModel& model = m_pages[page];
    WordList inOrder = WordListOf(page);
    const Words words = Counted(inOrder);
    const std::string call = Call();
    // A word parted at a hyphen keeps its letters: it is a hyphen join lost, one joined again there is whole, and
    // what else the page lost or gained is what stands outside those stretches.
    Words was = model.words, is = words;
    // A paragraph that the run places elsewhere leaves its words out of the longest common run: the stretches that
    // stay unexplained are looked at again, their words in order, without what the others kept.
    WordList restBefore = model.inOrder, restAfter = inOrder;
    const std::set<std::string> hiddenHyphens = WordsJoinedAtSoftHyphens(page);
    std::multiset<PartedWord> partedAtRunning = WordsPartedAtARunningHeaderOrFooter(page);
    for (int round = 0; round < kMostStretchRounds && was != is; ++round) {
      WordList unexplainedBefore, unexplainedAfter;
      bool explained = false;
      for (Stretch stretch : Stretches(restBefore, restAfter)) {
        Parting parting = PartingOf(stretch);
        if (parting == Parting::Otherwise) {
          // Words that came with a word parted anew stand beside it: they are looked at alone.
          if (const WithinStretch within = PartingWithin(stretch); within.parting != Parting::Otherwise) {
            const auto run = stretch.after.begin() + within.from, end = stretch.after.begin() + within.to;
            unexplainedAfter.insert(unexplainedAfter.end(), stretch.after.begin(), run);
            unexplainedAfter.insert(unexplainedAfter.end(), end, stretch.after.end());
            stretch.after = WordList(run, end);
            parting = within.parting;
          }
        }
        // A word joined again keeps its hyphen as a letter of the page, where the line's end hides it.
        if (parting == Parting::JoinedAgain && !std::ranges::all_of(stretch.after, [&](const std::string& word) {
              return std::ranges::find(stretch.before, word) != stretch.before.end() || hiddenHyphens.contains(word);
            })) {
          parting = Parting::Otherwise;
        }
        if (parting == Parting::Otherwise) {
          std::ranges::copy(stretch.before, std::back_inserter(unexplainedBefore));
          std::ranges::copy(stretch.after, std::back_inserter(unexplainedAfter));
          continue;
        }
        explained = true;
        const std::string change = StrFormat("%s: %s -> %s", name, Spelled(stretch.before), Spelled(stretch.after));
        if (parting == Parting::JoinLost && stretch.after.size() == 2 &&
            TakeOne(partedAtRunning, PartedWord{stretch.after[0], stretch.after[1]})) {
          // The pass parted the paragraph where its running header or footer meets its other text.
          if (IsVerbose()) {
            std::cout << StrFormat("   parted where a running header or footer meets the text: %s: %s", call, change)
                      << std::endl;
          }
        } else if (parting == Parting::JoinLost) {
          Find("hyphen join lost: " + call, change);
        } else if (IsVerbose()) {
          std::cout << StrFormat("   joined again at a hyphen: %s: %s", call, change) << std::endl;
        }
        TakeAway(stretch.before, was);
        TakeAway(stretch.after, is);
      }
      // Words that the longest common run placed elsewhere are looked at again in their order among themselves.
      if (!explained && unexplainedBefore == restBefore && unexplainedAfter == restAfter) break;
      restBefore = std::move(unexplainedBefore);
      restAfter = std::move(unexplainedAfter);
    }
    // Where a run reads the pieces of an edited page's lines in another order, the pieces between hyphens stay and
    // join otherwise: the join of a word that ran on across a line end is lost.
    if (const Words lost = Excess(was, is), added = Excess(is, was);
        !lost.empty() && !added.empty() && PiecesOf(lost) == PiecesOf(added)) {
      Find("hyphen join lost: " + call,
           StrFormat("%s: %s -> %s (pieces in another order)", name, Missing(is, was), Missing(was, is)));
      was = Excess(was, lost);
      is = Excess(is, added);
    }
    // Where the run reads the two parts of such a word apart and brings other words beside them (those of the page's
    // pictures, say), the join is lost and the other words are looked at as any others.
    for (const JoinReadApart& join : JoinsReadApart(Excess(was, is), Excess(is, was), WordsWithLineEnds(page))) {
      Find("hyphen join lost: " + call,
           StrFormat("%s: %s -> %s %s (parts read apart)", name, join.word, join.head, join.tail));
      TakeAway({join.word}, was);
      TakeAway({join.head, join.tail}, is);
    }
    // Where an edit left the two parts of such a word in paragraphs of their own, a run that sets their lines one
    // behind the other again reads the word whole at its hyphen, as the page was first read. Where the line end that
    // the run takes behind the hyphen is a blank, the word reads on with the hyphen shown inside: its join is lost,
    // as in a stretch of words in their order.
    for (const JoinReadAgain& join :
         JoinsReadAgain(Excess(was, is), Excess(is, was), WordsAtHiddenHyphens(page), WordsAtShownHyphens(page))) {
      if (join.hyphenShown) {
        Find("hyphen join lost: " + call,
             StrFormat("%s: %s %s -> %s (parts read together)", name, join.head, join.tail, join.word));
      } else if (IsVerbose()) {
        std::cout << StrFormat("   joined again at a hyphen (parts read together): %s: %s: %s %s -> %s", call, name,
                               join.head, join.tail, join.word)
                  << std::endl;
      }
      TakeAway({join.head, join.tail}, was);
      TakeAway({join.word}, is);
    }
    // A line-end hyphen that an edit left without the head of its word shows where the run now ends its paragraph
    // behind it, and is hidden where the run sets the next line behind it: the hyphen is no word that came or went.
    const BareHyphens bareHyphens = BareHyphensOf(page);
    const auto dashes = [](const Words& words) {
      const auto found = words.find("-");
      return found == words.end() ? 0 : found->second;
    };
    if (const int shown = BareHyphensShownAnew(model.bareHyphens, bareHyphens, dashes(Excess(is, was))); shown > 0) {
      Find("hyphen join lost: " + call, StrFormat("%s: %d hyphen(s) without their word's head shown", name, shown));
      TakeAway(WordList(shown, "-"), is);
    }
    if (const int hidden = BareHyphensShownAnew(bareHyphens, model.bareHyphens, dashes(Excess(was, is))); hidden > 0) {
      if (IsVerbose()) {
        std::cout << StrFormat("   hyphen without its word's head hidden again: %s: %s: %d", call, name, hidden)
                  << std::endl;
      }
      TakeAway(WordList(hidden, "-"), was);
    }
    // Formatted again, the page may show the words of its pictures.
    const bool formatted = call == "FormatPage" || call == "FormatPageInPlace";
    const std::u16string picturedWithHyphens = formatted ? std::exchange(m_pictured[page], {}) : std::u16string{};
    std::u16string pictured = picturedWithHyphens;
    std::erase(pictured, u'-');
    // A list item that a run no longer finds keeps its marker as its first words: the letters stay, as text. The
    // same run may also bring the words of the page's pictures.
    const std::vector<std::string> markers = MarkersOf(page);
    const WordList markersGone = MarkerWordsGone(model.markers, markers);
    const Words surplus = Excess(is, was), beyondMarkers = Excess(surplus, Counted(markersGone));
    const std::u16string beyondLetters = LettersOfAdded({}, beyondMarkers);
    const bool markersAsText = !markersGone.empty() && Missing(is, was).empty() &&
                               Excess(Counted(markersGone), surplus).empty() &&
                               (beyondMarkers.empty() || (!beyondLetters.empty() && IsWithin(beyondLetters, pictured)));
    if (markersAsText) {
      Find("markers read as text: " + call, name + ": " + Spelled(markersGone));
      TakeAway(markersGone, is);
    }
    // A run that finds a list item again, where an earlier step left its marker in its text as its first words,
    // takes those words back as the item's marker.
    if (formatted) {
      Words markersBack = Counted(MarkerWordsGone(markers, model.markers));
      for (const auto& [marker, first] : MarkedStarts(page)) {
        const Words words = Counted(marker);
        if (marker.empty() || !Excess(words, markersBack).empty() || !Excess(words, Excess(was, is)).empty() ||
            !StandsBefore(model.inOrder, marker, first)) {
          continue;
        }
        if (IsVerbose()) {
          std::cout << StrFormat("   read as a marker again: %s: %s: %s", call, name, Spelled(marker)) << std::endl;
        }
        TakeAway(marker, was);
        TakeAway(marker, markersBack);
      }
    }
    // A word read from the page's pictures that ends its line at a hyphen runs on into the word of the next line,
    // which the page showed before: that word is still there, and the picture's part is read from pictures.
    if (formatted && !pictured.empty()) {
      Words lineEnds = WordsWithLineEnds(page);
      for (const auto& [joined, count] : Excess(is, was)) {
        for (int time = 0; time < count; ++time) {
          for (const auto& [word, times] : Excess(was, is)) {
            if (joined.size() <= word.size()) continue;
            // The split at the join, once for each join it explains; the part is no word that the page lost.
            std::string part;
            Words::iterator held = lineEnds.end();
            const std::string head = joined.substr(0, joined.size() - word.size()), tail = joined.substr(word.size());
            if (joined.ends_with(word)) held = lineEnds.find(head + std::string(kLineEndSplit) + word);
            if (held != lineEnds.end() && held->second > 0) {
              part = head;
            } else if (joined.starts_with(word)) {
              held = lineEnds.find(word + std::string(kLineEndSplit) + tail);
              if (held != lineEnds.end() && held->second > 0) part = tail;
            }
            if (part.empty() || Excess(was, is).contains(part) ||
                !IsWithin(LettersOfAdded({}, {{part, 1}}), pictured)) {
              continue;
            }
            --held->second;
            if (IsVerbose()) {
              std::cout << StrFormat("   joined at a hyphen to a word read from pictures: %s: %s: %s", call, name,
                                     joined)
                        << std::endl;
            }
            TakeAway({word}, was);
            TakeAway({joined}, is);
            ++is[part];
            break;
          }
        }
      }
    }
    if (const std::string lost = Missing(is, was); !lost.empty()) {
      Find("words lost: " + call, name + ": " + lost);
    }
    if (const std::string added = Missing(was, is); !added.empty()) {
      if (!AddedWordsAreReadFromPictures(was, is, picturedWithHyphens)) {
        Find("words added: " + call, name + ": " + added);
      } else if (IsVerbose()) {
        std::cout << StrFormat("   read from pictures: %s: %s: %s", call, name, added) << std::endl;
      }
    }
    if (markers.size() < model.markers.size() && !markersAsText) {
      Find("markers lost: " + call, StrFormat("%s: %zu markers, then %zu", name, model.markers.size(), markers.size()));
    }
    model.words = words;
    model.inOrder = std::move(inOrder);
    model.markers = markers;
    model.bareHyphens = bareHyphens;
  }

  void CheckHeadersAndFooters(const std::map<LS_OBJID, LS_OBJID>& pageOfLogical) {
    std::map<LS_OBJID, std::set<LS_OBJID>> listedNow;
    std::set<std::pair<LS_OBJID, LS_OBJID>> waiting;
    // Listed without the page carrying it, where the page waits to be read again: decided once every listing is known.
    std::vector<std::tuple<LS_OBJID, LS_OBJID, const char*>> unshown;
    const auto saveListing = [&] {
      for (const auto& [header, page] : waiting) {
        if (IsVerbose() && !m_waiting.contains({header, page})) {
          std::cout << StrFormat("   waits for %s to be read again: %d", PageName(page), header.localId) << std::endl;
        }
      }
      m_listedBefore = std::move(listedNow);
      m_waiting = std::move(waiting);
    };
    LS_OBJID document;
    if (Failed(L_SGetLogicalDocument(Storage(), &document)) || !document) return saveListing();
    for (const LS_OBJID header : Members(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
      _LE_HDRFOOTYPE type = L_HDRFOO_HEADER;
      L_DHFGetType(header, &type);
      m_sideOf[header] = type;
      const char* what = type == L_HDRFOO_HEADER ? "header" : "footer";
      const _LE_GROUPTYPE group = type == L_HDRFOO_HEADER ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
      uint32_t whereVisible = L_WHERE_EVERYWHERE;
      L_DHFGetWhereVisible(header, &whereVisible);
      std::set<LS_OBJID> named;
      std::vector<LS_OBJID> listed;
      for (const LS_OBJID logical : Members(header, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
        const auto page = pageOfLogical.find(logical);
        if (page == pageOfLogical.end()) {
          Find("header or footer names a page not in the document", StrFormat("%s %d", what, header.localId));
        } else if (!named.insert(logical).second) {
          Find("header or footer names a page twice",
               StrFormat("%s %d, %s", what, header.localId, PageName(page->second)));
        } else {
          listed.push_back(page->second);
        }
      }
      listedNow[header].insert(listed.begin(), listed.end());
      if (listed.empty()) continue;
      const int first = std::ranges::min(listed | std::views::transform([&](LS_OBJID page) { return NumberOf(page); }));
      for (const LS_OBJID page : listed) {
        // An edit reaches the document formatter as a change to the page, which it takes up only at the next
        // UpdatePage or document pass (or when the host closes the page, which the sweep does only at the end): until
        // then the headers and footers it had still list it, though an edit took their copy off the page. A copy that
        // an edit left and that went with a later step is a finding.
        if (m_takenOff.contains({page, group})) continue;
        if (MustCarry(whereVisible, NumberOf(page), first) && !Carries(page, group)) {
          if (WaitsForTheEdit(header, page)) {
            waiting.insert({header, page});
          } else {
            unshown.emplace_back(header, page, what);
          }
        }
      }
    }
    for (const auto& [header, page, what] : unshown) {
      if (WaitedOnAnotherOfItsSide(header, page, listedNow)) {
        waiting.insert({header, page});
        continue;
      }
      Find("header or footer names a page without it", StrFormat("%s %d, %s", what, header.localId, PageName(page)));
    }
    saveListing();
  }

  // The pass that builds a header or footer anew also takes into it, from the kept record, the pages that shared the
  // document header or footer of an unmarked page it joins, and places nothing on them. A page that waited on that old
  // one, which no longer lists it, goes on waiting on the new one: no call of this step met its record again.
  bool WaitedOnAnotherOfItsSide(LS_OBJID header, LS_OBJID page,
                                const std::map<LS_OBJID, std::set<LS_OBJID>>& listedNow) const {
    if (!m_unreadEdits.contains(page)) return false;
    return std::ranges::any_of(m_waiting, [&](const std::pair<LS_OBJID, LS_OBJID>& waited) {
      if (waited.second != page || waited.first == header || m_sideOf.at(waited.first) != m_sideOf.at(header)) {
        return false;
      }
      const auto listed = listedNow.find(waited.first);
      return listed == listedNow.end() || !listed->second.contains(page);
    });
  }

  // A move, swap, removal, added page or section start formats the pages it touches from the kept formatter's record of
  // them, which for a page that an edit changed is the page before the edit until the formatter reads it again: a
  // header or footer that such a call lists the page in cannot be placed on paragraphs that the edit deleted, and the
  // call logs those it met. It must be there once the page has been read again: at the next UpdatePage or pass, when
  // the host closes the page, or when a formatter made anew reads every page.
  bool WaitsForTheEdit(LS_OBJID header, LS_OBJID page) const {
    if (!m_unreadEdits.contains(page)) return false;
    if (m_waiting.contains({header, page})) return true;
    const auto before = m_listedBefore.find(header);
    return m_oldRecordsMet.contains(page) && (before == m_listedBefore.end() || !before->second.contains(page));
  }

  // The place of a page in the document, from 1.
  int NumberOf(LS_OBJID page) const { return static_cast<int>(std::ranges::find(m_order, page) - m_order.begin()) + 1; }

  template <class Init, class Next, class Open, class Close>
  void CheckOpens(LS_OBJID document, const char* what, Init init, Next next, Open open, Close close) {
    for (const LS_OBJID id : Members(document, init, next)) {
      const RECERR result = open(id);
      if (Failed(result)) {
        Find("document style does not open", StrFormat("%s %d: %s", what, id.localId, CodeName(result)));
      } else {
        close(id);
      }
    }
  }

  void CheckStyles() {
    LS_OBJID document;
    if (Failed(L_SGetLogicalDocument(Storage(), &document)) || !document) return;
    CheckOpens(document, "character style", L_DDInitDCharStyleIterator, L_DDNextDCharStyleId, L_DCSOpenDCharStyle,
               L_DCSCloseDCharStyle);
    CheckOpens(document, "paragraph style", L_DDInitDParaStyleIterator, L_DDNextDParaStyleId, L_DPSOpenDParaStyle,
               L_DPSCloseDParaStyle);
    CheckOpens(document, "paragraph attributes", L_DDInitDParaAttrIterator, L_DDNextDParaAttrId, L_DPOpenDParaAttr,
               L_DPCloseDParaAttr);
    CheckOpens(document, "font", L_DDInitDFontIterator, L_DDNextDFontId, L_DFOpenDFont, L_DFCloseDFont);
    // And what the document's objects and the pages' paragraphs name.
    for (const LS_OBJID attributes : Members(document, L_DDInitDParaAttrIterator, L_DDNextDParaAttrId)) {
      CheckNamed("paragraph attributes", attributes, "paragraph style", L_DPGetDParaStyleId, L_DPSOpenDParaStyle,
                 L_DPSCloseDParaStyle);
    }
    for (const LS_OBJID style : Members(document, L_DDInitDParaStyleIterator, L_DDNextDParaStyleId)) {
      CheckNamed("paragraph style", style, "character style", L_DPSGetDCharStyle, L_DCSOpenDCharStyle,
                 L_DCSCloseDCharStyle);
    }
    for (const LS_OBJID page : m_order) {
      const LS_OBJID logical = stored::LogicalPageOf(page);
      for (const LS_OBJID paragraph : logical ? stored::Descendants(logical, L_OT_LPARA) : Ids{}) {
        CheckNamed("paragraph", paragraph, "paragraph attributes", L_LPGetDParaAttrId, L_DPOpenDParaAttr,
                   L_DPCloseDParaAttr);
      }
    }
  }

  // The object that `owner` names, if any, opens.
  template <class Get, class Open, class Close>
  void CheckNamed(const char* what, LS_OBJID owner, const char* named, Get get, Open open, Close close) {
    LS_OBJID id;
    if (Failed(get(owner, &id)) || !id) return;
    const RECERR result = open(id);
    if (Failed(result)) {
      Find("document style does not open",
           StrFormat("%s %d names %s %d: %s", what, owner.localId, named, id.localId, CodeName(result)),
           StrFormat("%s %u/%u", named, id.pageId, id.localId));
    } else {
      close(id);
    }
  }

  int m_sid;
  std::mt19937 m_random;
  ModelCheckFile& m_modelCheck;
  std::string m_scratch;
  TestDocument m_document;
  Ids m_order;
  std::map<LS_OBJID, PageModel> m_pages;
  // Of a page that is being formatted again, the letters of its pictures that its run may read.
  std::map<LS_OBJID, std::u16string> m_pictured;
  bool m_inSection = false;
  // The pages of which the document formatter may hold a record from before their last change (see
  // CheckHeadersAndFooters and IsOfAChangeNotTakenUp). An edit through the dispatcher reaches it when the host closes
  // the page, which the sweep does only at the end, or at the next UpdatePage of any page or the next pass; a page
  // formatted again outside a section, when it is taken up, at the next pass, or when the section's end ends the
  // formatter.
  std::set<LS_OBJID> m_editedPages;
  LS_OBJID m_leavingPage;  // while the call that removes it is checked
  std::set<LS_OBJID> m_formattedUnseen;
  // The copies of headers and footers that edits took off pages since the formatter last took up an edit.
  std::set<std::pair<LS_OBJID, _LE_GROUPTYPE>> m_takenOff;
  // Whether the document has a formatter that lives from one call to the next, and the pages that an edit changed
  // since a document formatter last read them.
  bool m_formatterKept = false;
  // The pages whose kept record, from before an edit, a call of this step formatted and met objects of that are gone.
  std::set<LS_OBJID> m_oldRecordsMet;
  std::set<LS_OBJID> m_unreadEdits;
  // Each header and footer, with the pages it listed after the last step; and those (header or footer, page) that a
  // call listed without the page carrying it, while the page waits to be read again (see WaitsForTheEdit).
  std::map<LS_OBJID, std::set<LS_OBJID>> m_listedBefore;
  std::set<std::pair<LS_OBJID, LS_OBJID>> m_waiting;
  // The side of each header and footer that a step found.
  std::map<LS_OBJID, _LE_HDRFOOTYPE> m_sideOf;
  std::vector<std::string> m_steps;
  bool m_inStep = false;
  std::set<std::string> m_seen;
  std::vector<Finding> m_findings;
  std::vector<size_t> m_findingSteps;
};

// What a run found, by kind, with the shortest sequence of each.
class FindingTable {
 public:
  void Add(uint32_t seed, const DocumentSweep& sweep) {
    ++m_sequences;
    if (!sweep.Findings().empty()) ++m_broken;
    if (std::ranges::any_of(sweep.Findings(), [](const Finding& finding) { return !IsOpen(finding.what); }))
      ++m_failing;
    std::set<std::string> kinds;
    for (size_t index = 0; index < sweep.Findings().size(); ++index) {
      const Finding& finding = sweep.Findings()[index];
      const std::string& kind = finding.what;
      Entry& entry = m_entries[kind];
      ++entry.findings;
      if (kinds.insert(kind).second) ++entry.sequences;
      const size_t steps = sweep.FindingSteps()[index];
      if (entry.example.empty() || steps < entry.exampleSteps) {
        entry.exampleSteps = steps;
        entry.example = StrFormat("seed %u", seed);
        if (!finding.detail.empty()) entry.example += ": " + OnOneLine(finding.detail);
        for (size_t step = 0; step < steps; ++step)
          entry.example += StrFormat("\n      %zu. %s", step + 1, sweep.Steps()[step]);
      }
    }
  }

  // The kinds that fail the run.
  std::vector<std::string> Failing(bool strict) const {
    std::vector<std::string> kinds;
    for (const auto& [kind, entry] : m_entries) {
      if (strict || !IsOpen(kind)) kinds.push_back(kind);
    }
    return kinds;
  }

  void Print() const {
    std::cout << StrFormat("%d sequences, %d with findings, %d with findings of kinds that are not open; by kind:\n",
                           m_sequences, m_broken, m_failing);
    for (const auto& [kind, entry] : m_entries) {
      std::cout << StrFormat("  %6d in %5d sequences  %s%s\n", entry.findings, entry.sequences, kind,
                             IsOpen(kind) ? " (open)" : "");
    }
    if (m_entries.empty()) std::cout << "  none\n";
    for (const auto& [kind, entry] : m_entries) std::cout << StrFormat("%s:\n    %s\n", kind, entry.example);
  }

 private:
  struct Entry {
    int findings = 0;
    int sequences = 0;
    size_t exampleSteps = 0;
    std::string example;
  };

  std::map<std::string, Entry> m_entries;
  int m_sequences = 0;
  int m_broken = 0;
  int m_failing = 0;
};

// The settings of MORVAT_SWEEP_SETTINGS, each given until the end of the scope.
class HostSettings {
 public:
  HostSettings() {
    const char* list = std::getenv("MORVAT_SWEEP_SETTINGS");
    if (!list) return;
    for (const std::string_view entry : SplitAtAny(list, ";")) {
      const size_t equals = entry.find('=');
      if (Trimmed(entry).empty()) continue;
      if (equals == std::string_view::npos) {
        ADD_FAILURE() << "MORVAT_SWEEP_SETTINGS: no '=' in \"" << entry << "\"";
        continue;
      }
      const std::string key(Trimmed(entry.substr(0, equals)));
      if (!kRecSettingGetHandle(key)) {
        ADD_FAILURE() << "MORVAT_SWEEP_SETTINGS: no setting " << key;
        continue;
      }
      m_settings.push_back(std::make_unique<ScopedSetting>(key, std::string(Trimmed(entry.substr(equals + 1)))));
    }
  }
  HostSettings(const HostSettings&) = delete;
  ~HostSettings() {
    while (!m_settings.empty()) m_settings.pop_back();  // the last given first, should a key come twice
  }

 private:
  std::vector<std::unique_ptr<ScopedSetting>> m_settings;
};

// The settings of a sweep: the model check after page formatting, written to a file of its own.
class SweepSettings {
 public:
  // Hands the sweep, once run, to `look`.
  void Run(uint32_t seed, const std::function<void(const DocumentSweep&)>& look) {
    // Every fourth sequence runs the whole document pass, margins too.
    const ScopedSetting mode("Formatter.df.mode", seed % 4 == 3 ? "DFM_Full" : "DFM_Essay");
    const HostSettings host;
    if (IsVerbose()) std::cout << "seed " << seed << std::endl;
    DocumentSweep sweep(m_log.Sid(), seed, m_modelCheck, m_log.Directory().string());
    sweep.Run();
    look(sweep);
  }

 private:
  const ModelCheckLog m_log;
  ModelCheckFile m_modelCheck{m_log.File()};
};

TEST(DocumentSweep, StoreHoldsWhatTheDocumentShowsAfterEveryHostStep) {
  const int count = CountFromEnvironment("MORVAT_SWEEP_SEEDS", 24);
  const uint32_t first = static_cast<uint32_t>(CountFromEnvironment("MORVAT_SWEEP_SEED", 1));
  const bool strict = CountFromEnvironment("MORVAT_SWEEP_STRICT", 0) != 0;
  ASSERT_FALSE(Pool().empty());

  SweepSettings settings;
  FindingTable table;
  for (int i = 0; i < count; ++i) {
    const uint32_t seed = first + static_cast<uint32_t>(i);
    settings.Run(seed, [&](const DocumentSweep& sweep) { table.Add(seed, sweep); });
  }
  table.Print();
  EXPECT_THAT(table.Failing(strict), testing::IsEmpty());
}

// A word parted at a line-end hyphen whose parts a run reads apart keeps its letters; where a part is missing, or the
// page no longer ends a line at the head's hyphen, the word is lost as any other.
TEST(SweptSequences, AWordWhosePartsAreReadApartIsAJoinLostAndNoOtherLoss) {
  const std::string aLineEnd = "a" + std::string(kLineEndSplit), gleiLineEnd = "glei" + std::string(kLineEndSplit);
  struct Case {
    Words lost, added, lineEnds;
    size_t joins;
  };
  const Case cases[] = {
      {{{"achen", 1}}, {{"a-", 1}, {"chen", 1}, {"Meiste", 1}}, {{aLineEnd, 1}}, 1},        // the hyphen was hidden
      {{{"glei-cbi", 1}}, {{"glei-", 1}, {"cbi", 1}, {"aher", 1}}, {{gleiLineEnd, 1}}, 1},  // the hyphen showed
      {{{"achen", 2}}, {{"a-", 2}, {"chen", 2}}, {{aLineEnd, 2}}, 2},
      {{{"achen", 2}}, {{"a-", 2}, {"chen", 1}}, {{aLineEnd, 2}}, 1},  // one tail is gone
      {{{"achen", 1}}, {{"a-", 1}, {"chen", 1}}, {}, 0},               // no line ends at the hyphen
      {{{"achen", 2}}, {{"a-", 2}, {"chen", 2}}, {{aLineEnd, 1}}, 1},  // the second head ends no line
      {{{"achen", 1}}, {{"a-", 1}, {"chon", 1}}, {{aLineEnd, 1}}, 0},  // a letter differs
      {{{"achen", 1}}, {{"chen", 1}}, {{aLineEnd, 1}}, 0},             // the head is gone
      {{{"a-a-", 1}}, {{"a-", 1}}, {{aLineEnd, 1}}, 0},                // a part stands once for two
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinsReadApart(c.lost, c.added, c.lineEnds).size(), c.joins) << c.lost.begin()->first;
  }
}

// A word whose parts an edit set in paragraphs of their own, read whole again at its hidden hyphen, keeps its letters;
// where the page hides no hyphen right where the parts meet, or a part is missing, the words are lost and added.
TEST(SweptSequences, AWordWhosePartsAreReadTogetherAgainIsNoLoss) {
  const std::string split(kLineEndSplit);
  struct Case {
    Words lost, added, hidden;
    size_t joins;
  };
  const Case cases[] = {
      {{{"tra-", 1}, {"story", 1}}, {{"trastory", 1}}, {{"tra" + split + "story", 1}}, 1},
      {{{"cõ-", 1}, {"sulite.", 1}}, {{"cõsulite.", 1}}, {{"cõ" + split + "sulite.", 1}}, 1},
      {{{"tra-", 2}, {"story", 2}}, {{"trastory", 2}}, {{"tra" + split + "story", 1}}, 1},  // one hyphen hidden
      {{{"tra-", 1}, {"story", 1}}, {{"trastory", 1}}, {}, 0},                              // no hyphen hidden
      {{{"tra-", 1}, {"story", 1}}, {{"trastory", 1}}, {{"trast" + split + "ory", 1}}, 0},  // hidden elsewhere
      {{{"tra", 1}, {"story", 1}}, {{"trastory", 1}}, {{"tra" + split + "story", 1}}, 0},   // no hyphen shown
      {{{"tra-", 1}}, {{"trastory", 1}}, {{"tra" + split + "story", 1}}, 0},                // the tail is gone
      {{{"a-", 1}}, {{"aa-", 1}}, {{"a" + split + "a-", 1}}, 0},  // a part stands once for two
      {{{"a-", 2}}, {{"aa-", 1}}, {{"a" + split + "a-", 1}}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinsReadAgain(c.lost, c.added, c.hidden).size(), c.joins) << c.added.begin()->first;
  }
}

// In these sequences of the samples a page is edited and formatted again, and a paragraph of its running header or
// footer comes to stand in an area whose zone lies elsewhere, or text made a picture comes to stand above the area that
// the run places it in, which gives its paragraphs boxes whose top lies below their bottom. The document pass then fits
// a zone to those paragraphs: the zone must still have a place on the page for the letters it names.
TEST(SweptSequences, AZoneThatNamesLettersHasAShape) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  SweepSettings settings;
  for (const uint32_t seed : {147u, 184u, 1224u, 1809u}) {
    settings.Run(seed, [&](const DocumentSweep& sweep) {
      EXPECT_THAT(sweep.Findings(),
                  testing::Not(testing::Contains(testing::Field(&Finding::what, "zone without shape names letters"))))
          << "seed " << seed;
    });
  }
}

// In these sequences of the samples the document pass moves paragraphs into areas of their own when letters ahead of
// them have come or gone in the store since the page's record of them was made. Each zone must name the letters of
// its paragraphs as the store holds them, and no others. A sequence reads on from the last paragraph that the process
// read before it, so this one shows it as the first of its process.
TEST(SweptSequences, AZoneNamesTheLettersOfItsOwnParagraphs) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  SweepSettings settings;
  for (const uint32_t seed : {1245u}) {
    settings.Run(seed, [&](const DocumentSweep& sweep) {
      for (const char* kind : {"zone range names other text", "zone range outside the page"}) {
        EXPECT_THAT(sweep.Findings(), testing::Not(testing::Contains(testing::Field(&Finding::what, kind))))
            << "seed " << seed;
      }
    });
  }
}

// In this sequence of the samples, edits leave a page whose whole text, its running header and footer lines among it,
// stands in the cells of one table in its footer. The document pass finds the table's first paragraph as the page's
// header and its last as the footer; the footer's layout takes the table back from the header group it was just put
// in. The header built in that pass must then not list the page, which carries none of it.
TEST(SweptSequences, AHeaderListsNoPageWhoseFooterTookItsTable) {
  if (std::getenv("MORVAT_SWEEP_PAGES")) GTEST_SKIP() << "the sequences are drawn from the samples";
  SweepSettings settings;
  for (const uint32_t seed : {196741u}) {
    settings.Run(seed, [&](const DocumentSweep& sweep) {
      EXPECT_THAT(
          sweep.Findings(),
          testing::Not(testing::Contains(testing::Field(&Finding::what, "header or footer names a page without it"))))
          << "seed " << seed;
    });
  }
}

// Newsletter pages, each formatted with its column block marked as header or footer text.
void AddNewslettersWithTheBlockMarked(TestDocument& document, int pages, _LE_GROUPTYPE marked) {
  const CPage newsletter = LoadHocrFile((SourceTree() / "samples" / "newsletter.hocr").string()).at(0);
  for (int count = 0; count < pages; ++count) {
    const LS_OBJID page = document.AddEmptyPage();
    CPage input = newsletter;
    ASSERT_EQ(document.Formatter().FormatRecognizedPage(&input, page), RECERR::Ok);
    EditSession session(document, page);
    EXPECT_THAT(session.Do(Command(MI_ChangeAreaType).Ids({session.TLO("A good year")}).Int(marked)),
                testing::Each(RECERR::Ok));
  }
}

// Each zone names its own letters, and changing the first page's column zone to a table stores each word once.
void ExpectZonesOfTheirOwnLettersAndATableOfEachWordOnce(TestDocument& document) {
  const Ids pages = stored::Pages(document.Storage());
  for (size_t index = 0; index < pages.size(); ++index) {
    std::vector<Finding> findings;
    CheckZones(pages[index], StrFormat("p%zu", index + 1), findings);
    for (const Finding& finding : findings) ADD_FAILURE() << finding.what << ": " << finding.detail;
  }
  const Words words = Counted(WordListOf(pages[0]));
  EditSession session(document, pages[0]);
  session.Do(Command(MI_ChangeZoneType, session.Zone("A good year")).Int(L_ZONE_TABLE));
  EXPECT_EQ(Missing(words, Counted(WordListOf(pages[0]))), "") << "stored twice";
  EXPECT_EQ(Missing(Counted(WordListOf(pages[0])), words), "") << "lost";
}

// A user marks the block that holds the newsletter's two columns as header (or footer) text. The pass reads the
// block's paragraphs as one page's header, the older computation even on a page alone; the paragraphs of more than one
// line come back whole from the split that found no body lines in them. They must reach the layout in the page's
// order, so that the column stays one area whose zone names its own letters, and a later change of that zone to a
// table stores each word once.
TEST(SweptSequences, AnAreaMarkedAsAHeaderOrFooterStaysWholeThroughThePass) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  const std::vector<std::string> leftColumn = {"A", "The", "Please", "Jobs", "The", "Clear", "Paint", "Turn", "Bring"};
  struct Case {
    _LE_GROUPTYPE marked;
    const char* newComp;
    int pages;
  };
  for (const Case& row : {Case{L_GT_HEADER, "false", 1}, Case{L_GT_FOOTER, "false", 1}, Case{L_GT_HEADER, "true", 2},
                          Case{L_GT_FOOTER, "true", 2}}) {
    SCOPED_TRACE(StrFormat("type %d, newComp=%s, %d pages", row.marked, row.newComp, row.pages));
    const ScopedSetting computation("Formatter.df.headerFooter.newComp", row.newComp);
    TestDocument document;
    const WatchedManager manager(document.Storage());
    ASSERT_NO_FATAL_FAILURE(AddNewslettersWithTheBlockMarked(document, row.pages, row.marked));
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);

    for (int index = 0; index < row.pages; ++index) {
      EXPECT_THAT(
          document.Page(index).Areas(),
          testing::Contains(testing::Field(&FormattedBlock::firstWords, testing::ElementsAreArray(leftColumn))));
    }
    ExpectZonesOfTheirOwnLettersAndATableOfEachWordOnce(document);
  }
}

// A user marks the newsletter's column block as footer text and formats the document twice. The footer's order puts
// the head of the right column, and a paragraph whose box touches the one above, at the front; on the second pass the
// left column's paragraphs come in two parts with the right column's head between. Each area of the footer must
// still come out whole, with a zone that names its own letters, so that a later change of that zone to a table
// stores each word once.
TEST(SweptSequences, AFooterColumnThatComesInTwoPartsStaysWhole) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  struct Case {
    const char* newComp;
    int pages;
  };
  for (const Case& row : {Case{"false", 1}, Case{"true", 2}, Case{"true", 3}}) {
    SCOPED_TRACE(StrFormat("newComp=%s, %d pages", row.newComp, row.pages));
    const ScopedSetting computation("Formatter.df.headerFooter.newComp", row.newComp);
    TestDocument document;
    const WatchedManager manager(document.Storage());
    ASSERT_NO_FATAL_FAILURE(AddNewslettersWithTheBlockMarked(document, row.pages, L_GT_FOOTER));
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);

    ExpectZonesOfTheirOwnLettersAndATableOfEachWordOnce(document);
  }
}

// --- Small recognised pages, for the sweep's reading of what the Parts' own steps do to them ---

constexpr int kHocrDpi = 300;

int32_t Twips(int pixels) { return pixels * 1440 / kHocrDpi; }

// hOCR lines from the left edge down, each letter `pitch` pixels wide and a gap of half that between words.
std::string HocrLines(int left, int top, int height, int pitch, const std::vector<std::string>& lines) {
  std::string out = "<div class=\"ocr_carea\">\n";
  for (const std::string& line : lines) {
    std::string words;
    int x = left;
    for (const std::string_view word : SplitAtAny(line, " ")) {
      const int width = static_cast<int>(word.size()) * pitch;
      words += StrFormat("<span class=\"ocrx_word\" title=\"bbox %d %d %d %d; x_fsize 12\">%s</span>\n", x, top,
                         x + width, top + height, std::string(word));
      x += width + pitch / 2;
    }
    out += StrFormat("<span class=\"ocr_line\" title=\"bbox %d %d %d %d; baseline 0 -11\">\n%s</span>\n", left, top,
                     x - pitch / 2, top + height, words);
    top += height + height / 5;
  }
  return out + "</div>\n";
}

CPage HocrPage(const std::string& areas) {
  const std::string text = StrFormat(
      "<html><body>\n<div class=\"ocr_page\" title=\"bbox 0 0 2550 3300; scan_res %d %d\">\n%s</div>\n</body></html>\n",
      kHocrDpi, kHocrDpi, areas);
  return std::move(ParseHocr(text, "page").at(0));
}

// A report page: its title on top, a column of text and, at its foot, a note of two lines of which the first ends at
// a line-end hyphen.
CPage PageWithANote() {
  std::vector<std::string> column(30, "ships came into the harbour and the pilots took them to their berths by");
  return HocrPage(HocrLines(360, 184, 30, 18, {"Harbour board annual report"}) + HocrLines(360, 306, 54, 25, column) +
                  HocrLines(360, 2917, 47, 21,
                            {"18 See the rules of the board. Note that the board has its own func-",
                             "tions, which could have done most of this if you had the rules at hand."}));
}

void RedactEveryWhole(LS_OBJID storage, int pageIndex, const char16_t* word) {
  const char16_t* patterns[] = {word, nullptr};
  RECFT* search = nullptr;
  _FoundText hit;
  RECERR result =
      DFFindTextFirst(storage, pageIndex, 0, patterns, FindWholeWord | FindMatchCase, kSearchContext, &search, &hit,
                      /*thisPageOnly=*/true);
  for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, true)) {
    EXPECT_EQ(DFRedactText(search, &hit), RECERR::Ok);
  }
  if (search) DFFindTextClose(search);
  EXPECT_EQ(result, RECERR::NoMoreHits);
}

// Two copies of a page, a word of its note redacted on the first: the note's first line then runs on across the pages
// no longer, its second still does, and the pass cuts the note between the two lines, the second into the running
// footer. A word that ran on across that line end stands in both parts, the head at the end of the one and the tail
// at the start of the other: every letter stays, the redacted word stays unreadable, and the sweep reads the two as
// the word parted there, no join lost.
TEST(SweptSequences, AWordThatThePassPartsWhereARunningFooterMeetsTheTextIsNoJoinLost) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  const FormattedPage pages[] = {document.Add(PageWithANote()), document.Add(PageWithANote())};
  for (const FormattedPage& page : pages) {
    ASSERT_THAT(page.Text(), testing::HasSubstr("has its own functions, which could"));
    EXPECT_THAT(WordsPartedAtARunningHeaderOrFooter(page.Id()), testing::IsEmpty());
  }
  RedactEveryWhole(document.Storage(), 0, u"that");
  const WordList before[] = {WordListOf(pages[0].Id()), WordListOf(pages[1].Id())};

  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);

  for (size_t index = 0; index < std::size(pages); ++index) {
    SCOPED_TRACE(StrFormat("page %zu", index + 1));
    WordList parted = before[index];
    const auto word = std::ranges::find(parted, "functions,");
    ASSERT_NE(word, parted.end());
    parted.insert(parted.erase(word), {"func-", "tions,"});
    EXPECT_EQ(WordListOf(pages[index].Id()), parted);
    EXPECT_THAT(pages[index].Paragraph("tions,").style, "Footer");
    EXPECT_THAT(WordsPartedAtARunningHeaderOrFooter(pages[index].Id()),
                testing::ElementsAre(PartedWord{"func-", "tions,"}));
  }
  EXPECT_THAT(WordListOf(pages[0].Id()), testing::Not(testing::Contains("that")));
  EXPECT_THAT(WordListOf(pages[1].Id()), testing::Contains("that"));

  // Moved into the group of the text before it, the tail runs on no longer: where a paragraph that ends at a line-end
  // hyphen meets other text of the page, nothing says that the pass parted them.
  const WordList shown = WordListOf(pages[1].Id());
  const LS_OBJID head = pages[1].Paragraph("18 See").id, tail = pages[1].Paragraph("tions,").id;
  LS_OBJID body = L_NULL_ID;
  for (const LS_OBJID article : stored::Articles(pages[1].Id())) {
    for (const LS_OBJID group : stored::Descendants(article, L_OT_LGROUP)) {
      if (std::ranges::count(stored::Descendants(group, L_OT_LPARA), head) > 0) body = group;
      L_LGDeleteLParaId(group, tail);
    }
  }
  ASSERT_EQ(L_LGInsertLParaId(body, head, tail), RECERR::Ok);
  ASSERT_EQ(WordListOf(pages[1].Id()), shown);
  EXPECT_THAT(WordsPartedAtARunningHeaderOrFooter(pages[1].Id()), testing::IsEmpty());
}

// A column whose third line ends at a hyphen a little further right than the others end; the fourth goes on with
// the word.
struct ColumnWithAHyphen {
  static constexpr int kLeft = 360, kTop = 306, kHeight = 54, kPitch = 25;
  std::vector<std::string> lines = [] {
    std::vector<std::string> column(12, "ships came into the harbour and the pilots took them to");
    column[2] = "ships came into the harbour and the pilots took them in-";
    column[3] = "to their berths by the north pier where the tugs were";
    return column;
  }();
  int hyphenRight = kLeft + static_cast<int>(lines[2].size()) * kPitch -
                    static_cast<int>(std::ranges::count(lines[2], ' ')) * kPitch / 2;
  int lineTop = kTop + 2 * (kHeight + kHeight / 5);

  CPage Page() const { return HocrPage(HocrLines(kLeft, kTop, kHeight, kPitch, lines)); }
};

// A run on an edited page reads the letters that a picture covers as it reads any, a hyphen among them, into text of
// their own: a word of hyphens alone is read from the pictures where they hold a hyphen for each of its own.
TEST(SweptSequences, AHyphenThatAPictureCoversIsReadFromPicturesWhenThePageIsFormattedAgain) {
  struct Case {
    Words added;
    std::u16string pictured;  // sorted
    bool read;
  };
  const Case cases[] = {
      {{{"-", 1}}, u"-", true},
      {{{"-", 1}}, u"ab", false},  // no hyphen under a picture
      {{{"-", 2}}, u"-", false},   // one hyphen stands for two
      {{{"--", 1}}, u"--", true},
      {{{"-", 1}, {"ab", 1}}, u"-ab", true},
      {{{"-", 1}, {"ab", 1}}, u"ab", false},
      {{{"ab", 1}}, u"-ab", true},  // as before
      {{{"a-", 1}}, u"-a", true},   // the hyphen of a word with letters is no letter of a picture, as before
      {{{"a-", 1}}, u"a", true},
      {{{"ab", 1}}, u"-", false},
      {{{"-", 1}, {"a-b", 1}}, u"-ab", false},  // the one hyphen shows in the word
      {{{"-", 1}, {"a-b", 1}}, u"--ab", true},
      {{{"-", 2}}, u"--", true},   // two hyphens of the pictures, each read alone
      {{{"a-", 2}}, u"aa", true},  // a word with letters twice holds no hyphen of a picture
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddedWordsAreReadFromPictures({}, c.added, c.pictured), c.read) << Utf8Str(c.pictured);
  }

  // A picture drawn over most of the column's line-end hyphen and nothing else.
  const ColumnWithAHyphen column;
  const int hyphenRight = column.hyphenRight, lineTop = column.lineTop;
  TestDocument document;
  const FormattedPage page = document.Add(column.Page());
  ASSERT_THAT(page.Text(), testing::HasSubstr("them into their"));
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const tagRECT picture{Twips(hyphenRight - column.kPitch * 3 / 4), Twips(lineTop) - 20, Twips(hyphenRight + 200),
                          Twips(lineTop + column.kHeight) + 20};
    session.Do(Command(MI_CreateNewGraphicZone).Shape({picture}));
  }
  ASSERT_THAT(page.Text(), testing::HasSubstr("them in to their"));
  const Words edited = WordsOf(page.Id());
  const std::u16string pictured = PictureLetters(page.Id());
  EXPECT_EQ(Utf8Str(pictured), "-");

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_THAT(copy.Texts(), testing::Contains("-"));
  const Words again = WordsOf(copy.Id());
  EXPECT_EQ(Excess(again, edited), (Words{{"-", 1}}));
  EXPECT_THAT(Excess(edited, again), testing::IsEmpty());
  EXPECT_TRUE(AddedWordsAreReadFromPictures(edited, again, pictured));

  // One picture drawn down over the hyphens of two lines: each is read as a word of its own.
  ColumnWithAHyphen twice;
  twice.lines[6] = twice.lines[2];
  twice.lines[7] = twice.lines[3];
  const int lastLineBottom = twice.kTop + 6 * (twice.kHeight + twice.kHeight / 5) + twice.kHeight;
  const FormattedPage two = document.Add(twice.Page());
  {
    EditSession session(document, two.Id(), nullptr, kEditedPageFindings);
    const tagRECT picture{Twips(hyphenRight - column.kPitch * 3 / 4), Twips(lineTop) - 20, Twips(hyphenRight + 200),
                          Twips(lastLineBottom) + 20};
    session.Do(Command(MI_CreateNewGraphicZone).Shape({picture}));
  }
  const Words twoEdited = WordsOf(two.Id());
  const std::u16string twoPictured = PictureLetters(two.Id());
  EXPECT_EQ(Utf8Str(twoPictured), "--");
  const FormattedPage twoCopy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(two.Id(), twoCopy.Id()), RECERR::Ok);
  const Words twoAgain = WordsOf(twoCopy.Id());
  EXPECT_EQ(Excess(twoAgain, twoEdited), (Words{{"-", 2}}));
  EXPECT_THAT(Excess(twoEdited, twoAgain), testing::IsEmpty());
  EXPECT_TRUE(AddedWordsAreReadFromPictures(twoEdited, twoAgain, twoPictured));
}

// A cut that takes the head of a word that runs on across a line end, and not its hyphen, leaves the hyphen at the
// line's end with no letter of its word before it. Where a run on the page ends a paragraph behind it, the text shows
// it as a word of its own; where the run sets the next line behind it, the text hides it. Either way the letter stays.
TEST(SweptSequences, AHyphenLeftWithoutItsWordsHeadIsShownOrHiddenAsItsParagraphEndsOrGoesOn) {
  const ColumnWithAHyphen column;
  const int hyphenRight = column.hyphenRight, lineTop = column.lineTop;
  TestDocument document;
  const FormattedPage page = document.Add(column.Page());
  ASSERT_THAT(page.Text(), testing::HasSubstr("them into their"));
  EXPECT_EQ(BareHyphensOf(page.Id()).shown + BareHyphensOf(page.Id()).hidden, 0);
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const tagRECT head{Twips(hyphenRight - 3 * column.kPitch) - 10, Twips(lineTop) - 20,
                       Twips(hyphenRight - column.kPitch) - 2, Twips(lineTop + column.kHeight) + 20};
    session.Do(Command(MI_SubRect).Rect(head));
  }
  const Words edited = WordsOf(page.Id());
  const BareHyphens left = BareHyphensOf(page.Id());
  EXPECT_EQ(edited.at("-"), 1);
  EXPECT_EQ(left.shown, 1);
  EXPECT_EQ(left.hidden, 0);

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_THAT(copy.Text(), testing::HasSubstr("them\tto their"));
  const Words again = WordsOf(copy.Id());
  const BareHyphens set = BareHyphensOf(copy.Id());
  EXPECT_EQ(Excess(edited, again), (Words{{"-", 1}}));
  EXPECT_THAT(Excess(again, edited), testing::IsEmpty());
  EXPECT_EQ(set.shown, 0);
  EXPECT_EQ(set.hidden, 1);
  EXPECT_EQ(BareHyphensShownAnew(set, left, 1), 1);  // the "-" lost is the hyphen hidden
  EXPECT_EQ(BareHyphensShownAnew(left, set, 1), 0);

  // The run kept the line end behind the hyphen, marked soft as the hyphen is. Where a later run sets other text
  // behind a gap there, the text shows the two as one "-".
  const LS_OBJID physical = PhysicalPageOf(copy.Id());
  const _LS_LETTER* stored = nullptr;
  int32_t count = 0;
  ASSERT_EQ(L_PPGGetLetters(physical, &stored, &count), RECERR::Ok);
  std::vector<_LS_LETTER> letters(stored, stored + count);
  const auto hyphen = std::ranges::find_if(letters, [](const _LS_LETTER& l) { return l.charCode == u'-'; });
  ASSERT_TRUE(hyphen != letters.end() && hyphen + 2 < letters.end());
  ASSERT_TRUE(IsLineEndSplit(*hyphen) && IsLineEndSplit(hyphen[1]) && hyphen[1].charCode == u'\r');
  ASSERT_EQ(hyphen[2].charCode, u't');
  hyphen[2].charCode = u' ';
  ASSERT_EQ(L_PPGSetLetters(physical, letters.data(), count), RECERR::Ok);
  EXPECT_THAT(copy.Text(), testing::HasSubstr("them\t- o their"));
  const BareHyphens gapped = BareHyphensOf(copy.Id());
  EXPECT_EQ(gapped.shown, 1);
  EXPECT_EQ(gapped.hidden, 0);
  EXPECT_EQ(BareHyphensShownAnew(set, gapped, 1), 1);

  struct Case {
    BareHyphens was, is;
    int words, shown;
  };
  const Case cases[] = {
      {{0, 1}, {1, 0}, 1, 1},  // shown where it was hidden
      {{0, 2}, {2, 0}, 1, 1},  // no more than the words added
      {{0, 1}, {1, 0}, 2, 1},  // no more than the hyphens that turned
      {{0, 0}, {1, 0}, 1, 0},  // a hyphen shown that was not hidden before
      {{0, 1}, {1, 1}, 1, 0},  // none hidden the fewer
      {{1, 0}, {0, 1}, 1, 0},  // hidden, not shown
  };
  for (const Case& c : cases) EXPECT_EQ(BareHyphensShownAnew(c.was, c.is, c.words), c.shown);
}

// A cut through two lines of the column leaves their ends in a paragraph of their own, the second ending at the
// line-end hyphen; the line that goes on with the word stays in the column. A run that sets the lines one behind the
// other again takes the paragraph's end behind the hyphen as a blank line end: the text shows the hyphen inside the
// word. Every letter stays: the sweep reads the two parts read together as a join lost, and no word lost or added.
TEST(SweptSequences, AWordWhosePartsAreReadTogetherWithItsHyphenShownIsAJoinLostAndNoOtherLoss) {
  const ColumnWithAHyphen column;
  TestDocument document;
  const FormattedPage page = document.Add(column.Page());
  ASSERT_THAT(page.Text(), testing::HasSubstr("them into their"));
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const int secondLineTop = column.kTop + column.kHeight + column.kHeight / 5;
    const tagRECT cut{Twips(700), Twips(secondLineTop) - 20, Twips(1200), Twips(column.lineTop + column.kHeight) + 20};
    session.Do(Command(MI_SubRect).Rect(cut));
  }
  ASSERT_THAT(page.Texts(), testing::Contains("ilots took them to ilots took them in-"));
  const Words edited = WordsOf(page.Id());

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_THAT(copy.Text(), testing::HasSubstr("them in-to their"));
  const Words again = WordsOf(copy.Id()), lost = Excess(edited, again), added = Excess(again, edited);
  EXPECT_EQ(lost, (Words{{"in-", 1}, {"to", 1}}));
  EXPECT_EQ(added, (Words{{"in-to", 1}}));
  const std::string split(kLineEndSplit);
  EXPECT_EQ(WordsAtShownHyphens(copy.Id()), (Words{{"in-" + split + "to", 1}}));
  EXPECT_THAT(WordsAtShownHyphens(page.Id()), testing::IsEmpty());
  EXPECT_THAT(JoinsReadAgain(lost, added, WordsAtHiddenHyphens(copy.Id())), testing::IsEmpty());  // not hidden
  const std::vector<JoinReadAgain> joins =
      JoinsReadAgain(lost, added, WordsAtHiddenHyphens(copy.Id()), WordsAtShownHyphens(copy.Id()));
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_TRUE(joins[0].hyphenShown);
  EXPECT_EQ(joins[0].word, "in-to");

  struct Case {
    Words lost, added, hidden, shown;
    size_t joins;
  };
  const Case cases[] = {
      {{{"in-", 1}, {"to", 1}}, {{"in-to", 1}}, {}, {{"in-" + split + "to", 1}}, 1},
      {{{"in-", 1}, {"to", 1}}, {{"in-to", 1}}, {{"in" + split + "to", 1}}, {}, 0},   // the page hides it
      {{{"in-", 1}, {"to", 1}}, {{"into", 1}}, {}, {{"in-" + split + "to", 1}}, 0},   // the text shows it
      {{{"in-", 1}, {"to", 1}}, {{"in-to", 1}}, {}, {{"in-t" + split + "o", 1}}, 0},  // shown elsewhere
      {{{"in-", 1}}, {{"in-to", 1}}, {}, {{"in-" + split + "to", 1}}, 0},             // the tail is gone
      {{{"in-", 2}, {"to", 2}}, {{"in-to", 2}}, {}, {{"in-" + split + "to", 1}}, 1},  // one hyphen shown there
  };
  for (const Case& c : cases) {
    const std::vector<JoinReadAgain> found = JoinsReadAgain(c.lost, c.added, c.hidden, c.shown);
    EXPECT_EQ(found.size(), c.joins) << c.added.begin()->first;
    EXPECT_TRUE(std::ranges::all_of(found, &JoinReadAgain::hyphenShown));
  }
}

// The same cut, and a picture drawn over it and the line below. The run reads the picture's letters into text of
// their own and sets them, blanks first, behind the paragraph's end at the hyphen, which it takes as a blank line end:
// no word goes on behind it, and the hyphen shows once, also in a new page.
TEST(SweptSequences, AHyphenWhoseLineEndAGapFollowsShowsOnceWhenThePageIsFormattedAgain) {
  const ColumnWithAHyphen column;
  TestDocument document;
  const FormattedPage page = document.Add(column.Page());
  {
    EditSession session(document, page.Id(), nullptr, kEditedPageFindings);
    const int row = column.kHeight + column.kHeight / 5, secondLineTop = column.kTop + row;
    const int cutBottom = Twips(column.lineTop + column.kHeight) + 20;
    session.Do(Command(MI_SubRect).Rect({Twips(700), Twips(secondLineTop) - 20, Twips(1200), cutBottom}));
    session.Do(Command(MI_AddRect)
                   .Rect({Twips(700), Twips(secondLineTop) - 20, Twips(1200), cutBottom + Twips(row)})
                   .Int(L_ZONE_GRAPHIC));
  }
  ASSERT_THAT(page.Texts(), testing::Contains("ilots took them to ilots took them in-"));

  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  for (const FormattedPage* again : {&copy, &page}) {
    const Words words = WordsOf(again->Id());
    EXPECT_FALSE(words.contains("in--")) << *again;
    EXPECT_TRUE(words.contains("in-")) << *again;
  }
}

}  // namespace
