// A seeded random sequence of what a host does to a small document of recognised pages, and the checks that the
// sweep runs on the store after every step.
#pragma once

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
#include "SweepModelCheck.h"
#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "dorvu/Names.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "morvat/PageFormatter.h"
#include "store/Failures.h"
#include "store/StorePage.h"
#include "support/ModelCheckLog.h"
#include "support/RandomPage.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "support/TempDirectory.h"
#include "zontak/Characters.h"
#include "zontak/Hocr.h"

namespace sweep {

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

bool IsOpen(const std::string& kind);
std::string OnOneLine(std::string text);
bool IsVerbose();
std::string CodeName(RECERR code);

struct PoolPage {
  std::string name;
  CPage page;
};

const std::vector<PoolPage>& Pool();
bool IsBlank(char16_t code);

using WordList = std::vector<std::string>;  // a page's words in the order of its text

WordList WordListOfText(std::string_view text);
WordList WordListOf(LS_OBJID page);
Words Counted(const WordList& list);
Words WordsOf(LS_OBJID page);

constexpr std::string_view kLineEndSplit = "\xc2\xad";  // the soft hyphen in UTF-8

bool IsLineEndSplit(const _LS_LETTER& letter);
Words WordsWithLineEnds(LS_OBJID page);
Words WordsAtHiddenHyphens(LS_OBJID page);
Words WordsAtShownHyphens(LS_OBJID page);
std::string Replaced(std::string text, std::string_view mark, std::string_view by);
std::string Joined(const std::string& word);
std::string Parted(const std::string& word);
std::set<std::string> WordsJoinedAtSoftHyphens(LS_OBJID page);

// The line-end hyphens of a page that stand with no letter of their word before them: an edit took the head of the
// word elsewhere and left the hyphen behind a blank or at a paragraph's start. As the text reads it, such a hyphen
// shows as a word of its own where its paragraph ends behind it or a gap follows, and is hidden where the paragraph
// goes on.
struct BareHyphens {
  int shown = 0, hidden = 0;
};

BareHyphens BareHyphensOf(LS_OBJID page);
int BareHyphensShownAnew(const BareHyphens& was, const BareHyphens& is, int words);
std::vector<std::string> MarkersOf(LS_OBJID page);
// Each list item's marker by its paragraph; the first where the store reads a paragraph twice.
std::map<LS_OBJID, std::string> MarkersByParagraph(LS_OBJID page);
// Where a step has taken list items away: the first item left that shows another marker, "" for none.
std::string RenumberedByDeletion(const std::map<LS_OBJID, std::string>& was, const std::map<LS_OBJID, std::string>& is);
std::u16string LettersOf(LS_OBJID page);
std::u16string MarkerLettersOf(LS_OBJID page);
std::u16string Surplus(const std::u16string& of, const std::u16string& than);
std::string Missing(const Words& of, const Words& from);
Words Excess(const Words& of, const Words& than);

// A word that ran on across a line end at a hyphen, and the two words that it stands as once a run reads its lines
// apart: the part before still ends its line at that hyphen, and the word showed the hyphen or hid it.
struct JoinReadApart {
  std::string word, head, tail;
};

std::vector<JoinReadApart> JoinsReadApart(const Words& lost, Words added, Words lineEnds);

// The two words that a word which ran on across a line end stood as, where an edit set them in paragraphs of their own,
// and the word that a run reads them as once it sets the lines one behind the other again: whole, or with the hyphen
// shown inside.
struct JoinReadAgain {
  std::string head, tail, word;
  bool hyphenShown = false;
};

std::vector<JoinReadAgain> JoinsReadAgain(Words lost, const Words& added, Words hidden, Words shown = {});
int32_t LetterCountOfParagraphs(LS_OBJID page);
LS_OBJID PhysicalPageOf(LS_OBJID page);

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

_LE_GROUPTYPE GroupType(LS_OBJID group);
bool Carries(LS_OBJID page, _LE_GROUPTYPE type);

// A word split at a line end and the two words that its parts stand as where a paragraph break falls at that line end.
using PartedWord = std::pair<std::string, std::string>;

std::multiset<PartedWord> WordsPartedAtARunningHeaderOrFooter(LS_OBJID page);
std::string RangeText(_LS_COUNTRANGE range);

// A step's findings: "kind: subject" and a detail.
struct Finding {
  std::string what;
  std::string detail;
  std::string key;  // of the object that it is about
};

std::string Shorten(const std::string& text);
void CheckZones(LS_OBJID page, const std::string& name, std::vector<Finding>& findings);

// --- The document and its model ---

// Each kind of finding of the model check, with how often it is found.
using ModelFindings = std::map<std::string, int>;

struct PageModel {
  std::string name;  // of the page of the pool it was made of, to find a sequence again
  Words words;
  std::vector<std::string> markers;
  WordList inOrder;  // the same words, to tell a word parted at a hyphen from words lost and added
  BareHyphens bareHyphens;
  // What the model check found at the end of the page's first run belongs to the input, not to the sequence: a run of
  // the page again finds it too, and only what it finds beyond is the sequence's.
  ModelFindings firstRun;
  // The same of the check that an edit session runs after each command, on the page as its first run stored it.
  ModelFindings firstRunInStore;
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

bool IsAmong(std::string_view text, std::span<const std::string_view> texts);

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

std::set<LS_OBJID> PagesFilingAParagraphAboveItsParent(LS_OBJID storage);
std::set<LS_OBJID> PagesWhereARecordMeetsAGoneObject(LS_OBJID storage, std::string_view failure);

// Collects the failures that the store's log tells of.
class FailureLog {
 public:
  FailureLog()
      : m_previous(L_SetLogSink([this](const _LS_LOGRECORD& record) {
          if (!from_store::ReportsFailure(record)) return;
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

class DocumentSweep {
 public:
  DocumentSweep(int sid, uint32_t seed, ModelCheckFile& modelCheck, const std::string& scratch)
      : m_sid(sid), m_random(seed), m_modelCheck(modelCheck), m_scratch(scratch) {}

  // The steps, each followed by the checks.
  void Run();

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
  std::string PageName(LS_OBJID page) const;

  // A fault that stays is found once, at the step that made it. The key tells one fault from another where the detail
  // would change with the page's place.
  void Find(std::string what, std::string detail = {}, const std::string& key = {});

  // A call that should answer Ok. A failure is a finding, and so is an Ok with a failure in the log.
  bool Expect(const char* call, RECERR result, const FailureLog& log);

  // Whether each failure in the log is one that the formatter meets, and passes over, in its record of a page that
  // changed since it last read it: one that names an object of such a page that no longer opens, or names none where
  // the record of such a page held what the failing step opens, gone from the store.
  bool IsOfAChangeNotTakenUp(const FailureLog& log) const;

  template <class Action>
  void Step(Action action);

  // Each step as often as it stands in the list: an edit twice as often as the others.
  std::string AnyStep();

  // --- Steps ---

  const PoolPage& AnyPoolPage() { return Pool()[Below(Pool().size())]; }

  // Formats a recognised page into a page of the document and checks its words against the input.
  void Fill(LS_OBJID page, const PoolPage& source, const FailureLog& log);

  std::string AddFirstPage();

  void TakeUp(LS_OBJID page);

  // An empty page behind `after`, in the order; null when the call fails.
  LS_OBJID NewPage(LS_OBJID after, const FailureLog& log);

  std::string AddPage();

  std::string FormatInPlace();

  std::string FormatIntoNewPage();

  // Whether the run brought letters, and none but those it read from the page's pictures.

  // Inside a section a page is updated; outside, the document pass runs.
  std::string PassOrUpdate() { return m_inSection ? Update() : Pass(); }
  std::string StartOrEndSection() { return m_inSection ? EndSection() : StartSection(); }

  std::string Pass();

  std::string Update();

  // A start that fails leaves no section open: there is none to end.
  std::string StartSection();

  std::string EndSection();

  // Where a call answers a failure, the order is the store's from then on, so that one fault does not count again at
  // each step.
  void AfterFailure(const char* call);

  void ChangeOrder(const char* call, RECERR result, const FailureLog& log, const Ids& expected);

  std::string Move();

  std::string Swap();

  std::string Remove();

  void TakenUp(LS_OBJID page);

  void AllTakenUp();

  // After an incremental call. The first one makes the document's formatter, which reads every page as it stands.
  // Only UpdatePage reads the pages that edits changed since the kept formatter last read them; the other calls format
  // what they touch from its record of each page, and log each object of it that an edit took away.
  enum class Reads { ChangedPages, NoChangedPage };
  void FormatterCalled(Reads reads, const FailureLog& log);

  // Tells the document's manager that the host has closed each page that it edited, as a host does when it is done
  // with a page: the document formatter then reads again each that an edit changed.
  std::string CloseEditedPages();

  // Where a header or footer still waits for an edited page at the end, the host closes the page, which makes the kept
  // formatter read it again. Where the section's end has done away with that formatter, the next call reads every page.
  std::string EndTheWait() { return m_formatterKept ? CloseEditedPages() : UpdateNone(); }

  std::string UpdateNone();

  void InsertAfter(LS_OBJID page, LS_OBJID after);

  // A few commands through the dispatcher, then some undone and redone. Each undo and redo must give back the state
  // of its level, and no command may bring words onto the page.
  std::string Edit();

  // Redacts every whole-word hit of one of a page's words, and looks whether it is gone and all else is there.
  std::string Redact();

  // A word of plain letters, long enough to be found in few places.
  static bool IsSearchable(const std::string& word);

  // Punctuation and white space part words, as they do for the search; anything else joins them, a redaction's bar
  // too, which is a symbol. A word split at a line's end holds each of its parts whole, and the two joined.
  static bool HoldsWholeWord(const std::string& text, const std::string& word);

  // Where nothing else on the page matches, the search looks again with hyphens and dashes passed over, so that a
  // word joined with a hyphen is a hit of the pattern spelled without it.
  static bool HoldsWholeWordPastDashes(const std::string& text, const std::string& word);

  static bool HoldsWholeWordOf(const std::u16string& text, const std::u16string& word);

  // The document written to a file and opened again reads as it is.
  std::string SaveAndLoad();

  static std::string Snapshot(LS_OBJID storage);

  static std::string FirstDifference(const std::string& expected, const std::string& found);

  // --- Checks after every step ---

  // What the last step called.
  std::string Call() const { return m_steps.back().substr(0, m_steps.back().find(' ')); }

  void CheckDocument();

  void CheckWords(LS_OBJID page, const std::string& name);

  void CheckHeadersAndFooters(const std::map<LS_OBJID, LS_OBJID>& pageOfLogical);

  // The pass that builds a header or footer anew also takes into it, from the kept record, the pages that shared the
  // document header or footer of an unmarked page it joins, and places nothing on them. A page that waited on that old
  // one, which no longer lists it, goes on waiting on the new one: no call of this step met its record again.
  bool WaitedOnAnotherOfItsSide(LS_OBJID header, LS_OBJID page,
                                const std::map<LS_OBJID, std::set<LS_OBJID>>& listedNow) const;

  // A move, swap, removal, added page or section start formats the pages it touches from the kept formatter's record of
  // them, which for a page that an edit changed is the page before the edit until the formatter reads it again: a
  // header or footer that such a call lists the page in cannot be placed on paragraphs that the edit deleted, and the
  // call logs those it met. It must be there once the page has been read again: at the next UpdatePage or pass, when
  // the host closes the page, or when a formatter made anew reads every page.
  bool WaitsForTheEdit(LS_OBJID header, LS_OBJID page) const;

  // The place of a page in the document, from 1.
  int NumberOf(LS_OBJID page) const { return static_cast<int>(std::ranges::find(m_order, page) - m_order.begin()) + 1; }

  template <class Init, class Next, class Open, class Close>
  void CheckOpens(LS_OBJID document, const char* what, Init init, Next next, Open open, Close close);

  void CheckStyles();

  // The object that `owner` names, if any, opens.
  template <class Get, class Open, class Close>
  void CheckNamed(const char* what, LS_OBJID owner, const char* named, Get get, Open open, Close close);

  int m_sid;
  std::mt19937 m_random;
  ModelCheckFile& m_modelCheck;
  std::string m_scratch;
  TestDocument m_document;
  Ids m_order;
  std::map<LS_OBJID, PageModel> m_pages;
  // Of a page that is being formatted again, the letters of its pictures that its run may read.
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
  // The page whose content the page formatter ran on in this step, to measure the model check against its first run.
  LS_OBJID m_formattedPage = L_NULL_ID;
  std::set<std::string> m_seen;
  std::vector<Finding> m_findings;
  std::vector<size_t> m_findingSteps;
};

}  // namespace sweep
