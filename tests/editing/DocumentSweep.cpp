// The sweep's document and the sequence of host steps run on it: the pages it is made of, each step, and the checks
// run after every step.

#include "DocumentSweep.h"

namespace sweep {

namespace {

// A message of the model check names the letter or the object: "12.th characters doesn't belongs to any para!" is
// one kind whatever the letter.
std::string WithoutNumbers(std::string_view message) {
  // Each run of digits becomes a single N, because an N is added only when the last letter kept is
  // not one already. "page 12 of 3" gives "page N of N", so messages that differ just in their
  // numbers count as one kind. Quotes and spaces at the end are dropped as well.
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
  // A detail without the mark is not a pair of states, so it is handed back whole.
  if (mark == std::string::npos) return detail;
  const std::vector<std::string_view> store = SplitAtAny(std::string_view(detail).substr(0, mark), "\n");
  const std::vector<std::string_view> model = SplitAtAny(std::string_view(detail).substr(mark + kMark.size()), "\n");
  // The comparison stops at the end of the shorter side. When all lines up to there agree, one
  // side merely goes on longer, which the last return reports.
  for (size_t line = 0; line < std::min(store.size(), model.size()); ++line) {
    if (store[line] != model[line]) return StrFormat("store \"%s\", model \"%s\"", store[line], model[line]);
  }
  return "the store and the model differ in length";
}

// --- The pages that documents are made of ---

std::vector<PoolPage> LoadPool() {
  std::vector<std::filesystem::path> files;
  for (const char* name : {"letter.hocr", "newsletter.hocr", "report.hocr"})
    files.push_back(SourceTree() / "samples" / name);
  if (const char* folder = std::getenv("MORVAT_SWEEP_PAGES")) {
    std::vector<std::filesystem::path> found;
    // A folder that does not exist makes the iterator throw, which ends the loading of the pool.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".hocr") found.push_back(entry.path());
    }
    // Directory iteration has no fixed order. Sorting gives the same pool order for the same
    // files, so an index drawn from the pool keeps its meaning between runs.
    std::ranges::sort(found);
    files.insert(files.end(), found.begin(), found.end());
  }
  std::vector<PoolPage> pool;
  for (const std::filesystem::path& file : files) {
    std::vector<CPage> pages = LoadHocrFile(file.string());
    for (size_t index = 0; index < pages.size(); ++index) {
      std::string name = file.stem().string();
      // Pages are numbered just where a file holds several: a report of two pages gives "report
      // page 1" and "report page 2", a single page is plain "report".
      if (pages.size() > 1) name += StrFormat(" page %zu", index + 1);
      pool.push_back({name, std::move(pages[index])});
    }
  }
  return pool;
}

// A client of the document's manager that tells it of pages that the host has closed.
class PageCloser final : private QMVSendNotification {
 public:
  explicit PageCloser(LS_OBJID storage)
      : m_storage(storage),
        m_manager(*QMVFormatterMgr::GetFormatterMgr(storage)),
        m_id(m_manager.RegisterClient(this)) {}
  PageCloser(const PageCloser&) = delete;
  ~PageCloser() override {
    // The client is unregistered first, while the manager is still held. Releasing it first would
    // leave m_manager without the hold that this object took on it.
    m_manager.UnRegisterClient(m_id);
    QMVFormatterMgr::ReleaseFormatterMgr(m_storage);
  }

  void Close(LS_OBJID page) const {
    m_manager.SendNotification(m_id, QMVMessage(MT_Notification, MI_ClosePage, page, L_OT_PAGE));
  }

 private:
  // Messages that reach this client are accepted and ignored; it exists to send.
  bool Send(const QMVMessageList&) override { return true; }

  LS_OBJID m_storage;
  // Declared before m_id, because members are initialised in the order of declaration and
  // RegisterClient is called through this reference.
  QMVFormatterMgr& m_manager;
  unsigned m_id;
};

}  // namespace

std::string OnOneLine(std::string text) {
  // Both line end characters are replaced one for one, so "\r\n" shows as "//".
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

const std::vector<PoolPage>& Pool() {
  // The files are read at the first call, and later calls share that one pool. References into it
  // stay valid for the rest of the program.
  static const std::vector<PoolPage> pool = LoadPool();
  return pool;
}

// The first steps do nothing but add pages, because the later ones draw from m_order and need a
// page there. The watch on the manager and the tracing last until the function returns, so they
// cover the closing steps too. A wait is ended before the section is.
void DocumentSweep::Run() {
  const WatchedManager manager(Storage());
  const FailureLog::Tracing tracing(m_document);
  for (int pages = Between(kFewestPages, kMostPages); pages > 0; --pages) Step([&] { return AddFirstPage(); });
  for (int step = 0; step < kStepsPerSequence; ++step) Step([&] { return AnyStep(); });
  // A header or footer that still waits for an edited page to be read again is checked once it has been.
  if (!m_waiting.empty()) Step([&] { return EndTheWait(); });
  if (m_inSection) Step([&] { return EndSection(); });
}

// The name is the page's present place, counted from one, so it changes when pages move. Steps
// that alter the order therefore build their description before the call. A page that is not in
// m_order is named by its id.
std::string DocumentSweep::PageName(LS_OBJID page) const {
  const auto found = std::ranges::find(m_order, page);
  return found == m_order.end() ? StrFormat("page %u", page.pageId) : StrFormat("p%td", found - m_order.begin() + 1);
}

// A finding is kept once per pair of kind and key. Without a key the detail serves as one; with a
// key, details that differ in wording still count as the same finding.
void DocumentSweep::Find(std::string what, std::string detail, const std::string& key) {
  if (!m_seen.insert(what + '\n' + (key.empty() ? detail : key)).second) return;
  if (IsVerbose()) std::cout << StrFormat("   found: %s: %s", what, OnOneLine(detail)) << std::endl;
  m_findings.push_back({std::move(what), std::move(detail)});
  // A running step is not yet in m_steps, so one is added for it. In the third step m_steps holds
  // two entries, which gives 3; the checks after that step find three entries and give 3 as well.
  m_findingSteps.push_back(m_steps.size() + (m_inStep ? 1 : 0));
}

// Runs one action and then the checks on its outcome. The description is stored and m_inStep
// cleared before the checks, so that Find gives their findings the number of this step and can
// quote its text.
template <class Action>
void DocumentSweep::Step(Action action) {
  m_inStep = true;
  // Both fields describe a single step. The action fills them, and a value left from the step
  // before would excuse findings that have nothing to do with this one.
  m_oldRecordsMet.clear();
  m_formattedPage = L_NULL_ID;
  std::string done = action();
  m_inStep = false;
  m_steps.push_back(std::move(done));
  if (IsVerbose()) std::cout << StrFormat("%zu. %s", m_steps.size(), m_steps.back()) << std::endl;
  // A copy, since the loop uses it up. When the step formatted a page again, what the model check
  // said at that page's first formatting is expected to come back.
  ModelFindings input = m_formattedPage ? m_pages[m_formattedPage].firstRun : ModelFindings{};
  for (const std::string& finding : m_modelCheck.NewFindings()) {
    const std::string kind = WithoutNumbers(finding);
    // Each expected finding excuses one of its kind. With two of a kind in the first run and three
    // now, the third is reported. A kind that is not in the map starts at zero and is reported at
    // once.
    if (input[kind]-- > 0) continue;
    Find(StrFormat("model check after %s: %s", Call(), kind), m_steps.back());
  }
  CheckDocument();
}

std::string DocumentSweep::AnyStep() {
  using Kind = std::string (DocumentSweep::*)();
  // Edit has two entries, so it is drawn more often. Some kinds turn into another when they cannot
  // be done: Swap into Move, Move and Redact into Update, Remove into AddPage.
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

// Formats a page of the pool into an empty page and records the result in m_pages. Later steps and
// checks measure the page against that record, not against the pool.
void DocumentSweep::Fill(LS_OBJID page, const PoolPage& source, const FailureLog& log) {
  // The formatter gets a pointer to a page it may change, so it works on a copy. The source in the
  // pool stays as it was for the comparison of words below and for later use.
  CPage input = source.page;
  Expect("FormatRecognizedPage", m_document.Formatter().FormatRecognizedPage(&input, page), log);
  ModelFindings firstRun, firstRunInStore;
  // Two baselines are kept: what the model check says during the run, which Step excuses when the
  // page is formatted again, and what a check of the stored page finds, which Edit passes over
  // after each command.
  for (const std::string& finding : m_modelCheck.NewFindings()) ++firstRun[WithoutNumbers(finding)];
  for (const std::string& finding : CheckFindings(page)) ++firstRunInStore[WithoutNumbers(finding)];
  for (const std::string& difference : WordDifferences(source.page, FormattedPage(page))) {
    Find(difference.starts_with("lost") ? "words lost: formatting a recognised page"
                                        : "words added: formatting a recognised page",
         difference);
    // One difference per page is enough; a single slip in the formatting can show up as many
    // words.
    break;
  }
  m_pages[page] = {source.name,         WordsOf(page),       MarkersOf(page),           WordListOf(page),
                   BareHyphensOf(page), std::move(firstRun), std::move(firstRunInStore)};
}

std::string DocumentSweep::AddFirstPage() {
  const PoolPage& source = AnyPoolPage();
  const LS_OBJID page = m_document.AddEmptyPage();
  m_order.push_back(page);
  const FailureLog log;
  Fill(page, source, log);
  return "add " + source.name;
}

// Outside a section there is nothing to do. Inside one, the page is passed in the list of updates
// with no current page, and it counts as taken up only if the call succeeds.
void DocumentSweep::TakeUp(LS_OBJID page) {
  if (!m_inSection) return;
  const FailureLog log;
  const DF_TUpdatePageStruct update{page, 0};
  const RECERR result = UpdatePage(m_sid, Storage(), L_NULL_ID, nullptr, nullptr, &update, 1);
  FormatterCalled(Reads::ChangedPages, log);
  if (Expect("UpdatePage", result, log)) TakenUp(page);
}

// Returns a null id on failure, and callers must then stop. On success the page is in m_order
// before anything is formatted into it. A call that reports success without giving a page counts
// as failed.
LS_OBJID DocumentSweep::NewPage(LS_OBJID after, const FailureLog& log) {
  LS_OBJID page;
  const RECERR result = AddPageToStorage(m_sid, Storage(), u"", after, &page, nullptr, nullptr, nullptr, 0);
  FormatterCalled(Reads::NoChangedPage, log);
  if (!Expect("AddPageToStorage", result, log) || !page) {
    // The failed call may have changed the store all the same, so the order is compared and read
    // anew.
    AfterFailure("AddPageToStorage");
    return L_NULL_ID;
  }
  InsertAfter(page, after);
  return page;
}

std::string DocumentSweep::AddPage() {
  const PoolPage& source = AnyPoolPage();
  const LS_OBJID after = AnyPlace();
  // Built before the page is added: a page put in after p1 turns the old p2 into p3.
  const std::string description =
      StrFormat("AddPageToStorage %s after %s", source.name, after ? PageName(after) : "none");
  LS_OBJID added;
  {
    // The block ends this log before TakeUp opens its own, so the failures of the two calls are
    // judged apart.
    const FailureLog log;
    added = NewPage(after, log);
    if (!added) return description;
    Fill(added, source, log);
  }
  TakeUp(added);
  return description;
}

std::string DocumentSweep::FormatInPlace() {
  const LS_OBJID page = AnyPage();
  const std::string description = "FormatPageInPlace " + PageName(page);
  // Counted before formatting, for the comparison at the end. Only growth is reported there; a
  // smaller count passes.
  const int32_t letters = LetterCountOfParagraphs(page);
  const std::u16string shown = LettersOf(page);
  // Tells Step whose first run to hold the model check's findings against.
  m_formattedPage = page;
  {
    const FailureLog log;
    Expect("FormatPageInPlace", m_document.Formatter().FormatPageInPlace(page), log);
  }
  // Noted before TakeUp, which takes the page out again if it runs inside a section and succeeds.
  // Otherwise it stays until a later call takes it up.
  m_formattedUnseen.insert(page);
  TakeUp(page);
  if (LetterCountOfParagraphs(page) > letters) {
    Find("letters grow on formatting again",
         StrFormat("%s: %d letters, then %d", PageName(page), letters, LetterCountOfParagraphs(page)));
  }
  return description;
}

std::string DocumentSweep::FormatIntoNewPage() {
  const LS_OBJID source = AnyPage();
  const LS_OBJID after = AnyPlace();
  const std::string description =
      StrFormat("FormatPage %s into a new page after %s", PageName(source), after ? PageName(after) : "none");
  LS_OBJID target;
  bool copied = false;
  std::vector<std::string> markers;
  {
    const FailureLog log;
    target = NewPage(after, log);
    if (!target) return description;
    // The new page may regroup the others, and a list then read in another order shows other numbers: the copy
    // shows those that the page showed as it was formatted.
    markers = MarkersOf(source);
    // The source, not the target: it is the source's content that is formatted, so its first run
    // says which findings are expected.
    m_formattedPage = source;
    copied = Expect("FormatPage", m_document.Formatter().FormatPage(source, target), log);
  }
  // A run that fails leaves the new page empty.
  m_pages[target] = copied ? m_pages[source] : PageModel{.name = m_pages[source].name};
  if (copied) m_pages[target].markers = std::move(markers);
  TakeUp(target);
  const int32_t letters = LetterCountOfParagraphs(source), inCopy = LetterCountOfParagraphs(target);
  if (inCopy > letters) {
    Find("letters grow on formatting again",
         StrFormat("%s: %d letters, formatted into a new page %d", PageName(source), letters, inCopy));
  }
  return description;
}

// A pass over the whole document. If it succeeds, nothing is left waiting for any page.
std::string DocumentSweep::Pass() {
  const FailureLog log;
  if (Expect("DocFormatter", DocFormatter(m_sid, Storage(), nullptr, nullptr), log)) AllTakenUp();
  return "DocFormatter";
}

std::string DocumentSweep::Update() {
  const LS_OBJID page = AnyPage();
  const FailureLog log;
  // Unlike in TakeUp, the page is also passed as the current one, and the call is made outside
  // sections too. Other steps fall back on this one when what they drew cannot be done.
  const DF_TUpdatePageStruct update{page, 0};
  const RECERR result = UpdatePage(m_sid, Storage(), page, nullptr, nullptr, &update, 1);
  FormatterCalled(Reads::ChangedPages, log);
  if (Expect("UpdatePage", result, log)) TakenUp(page);
  return "UpdatePage " + PageName(page);
}

std::string DocumentSweep::StartSection() {
  const FailureLog log;
  m_inSection = Expect("StartIncrementalSection", StartIncrementalSection(m_sid, Storage(), nullptr, nullptr), log);
  // Must come before m_formatterKept is set below, because FormatterCalled judges the call by the
  // old value and then sets the field to true itself.
  FormatterCalled(Reads::NoChangedPage, log);
  // After a failed start there should be no section to end. If ending succeeds, one was open; the
  // same call closes it, so the sweep goes on from a known state.
  if (!m_inSection && EndIncrementalSection(Storage(), nullptr, nullptr) == RECERR::Ok) {
    Find("failed call leaves a section open: StartIncrementalSection");
  }
  m_formatterKept = m_inSection;
  return "StartIncrementalSection";
}

std::string DocumentSweep::EndSection() {
  const FailureLog log;
  if (Expect("EndIncrementalSection", EndIncrementalSection(Storage(), nullptr, nullptr), log)) {
    // A section that ended well leaves no formatted page waiting, and the next call to
    // FormatterCalled starts as if no formatter were kept.
    m_formattedUnseen.clear();
    m_formatterKept = false;
  }
  // Cleared after a failure too, so that later steps do not go on as if inside a section.
  m_inSection = false;
  return "EndIncrementalSection";
}

// A failed call is expected to leave the order alone. The store's order is adopted either way, so
// that CheckDocument does not report the same change again.
void DocumentSweep::AfterFailure(const char* call) {
  const Ids pages = from_store::Pages(Storage());
  if (pages != m_order) Find(StrFormat("failed call changes the page order: %s", call));
  m_order = pages;
}

void DocumentSweep::ChangeOrder(const char* call, RECERR result, const FailureLog& log, const Ids& expected) {
  if (Expect(call, result, log)) {
    // The expected order is taken, not the store's. CheckDocument compares the two after the step,
    // which is how a call that reports success but orders the pages wrongly is found.
    m_order = expected;
  } else {
    AfterFailure(call);
  }
}

std::string DocumentSweep::Move() {
  const LS_OBJID page = AnyPage(), after = AnyPlace();
  // A page cannot follow itself: it is erased from the expected order before its new place is
  // looked up, so the search would find nothing.
  if (page == after) return Update();
  const std::string description = StrFormat("MovePage %s after %s", PageName(page), after ? PageName(after) : "none");
  Ids expected = m_order;
  std::erase(expected, page);
  // The place is looked up after the erasure. Moving A after C in A B C first leaves B C and then
  // gives B C A. A null place means the front.
  expected.insert(after ? std::ranges::find(expected, after) + 1 : expected.begin(), page);
  const FailureLog log;
  const RECERR result = MovePage(m_sid, Storage(), page, after, nullptr, nullptr);
  FormatterCalled(Reads::NoChangedPage, log);
  ChangeOrder("MovePage", result, log, expected);
  return description;
}

std::string DocumentSweep::Swap() {
  const LS_OBJID first = AnyPage(), second = AnyPage();
  // Swapping a page with itself would change nothing, so another step is done instead.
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

std::string DocumentSweep::Remove() {
  // The last page is never removed, since other steps need one to draw.
  if (m_order.size() <= 1) return AddPage();
  const LS_OBJID page = AnyPage();
  const std::string description = "RemovePageFromStorage " + PageName(page);
  Ids expected = m_order;
  std::erase(expected, page);
  const FailureLog log;
  const RECERR result = RemovePageFromStorage(m_sid, Storage(), page, nullptr, nullptr, nullptr, 0);
  // Set while the outcome of the call is judged, and reset before the step ends.
  m_leavingPage = page;
  FormatterCalled(Reads::NoChangedPage, log);
  ChangeOrder("RemovePageFromStorage", result, log, expected);
  m_leavingPage = L_NULL_ID;
  // After a failure m_order comes from the store, so this asks whether the page is really gone.
  // Its notes are dropped only then; a page that stayed keeps them.
  if (std::ranges::find(m_order, page) == m_order.end()) {
    m_editedPages.erase(page);
    m_unreadEdits.erase(page);
    m_formattedUnseen.erase(page);
    std::erase_if(m_takenOff, [&](const auto& copy) { return copy.first == page; });
  }
  return description;
}

void DocumentSweep::TakenUp(LS_OBJID page) {
  // An update that names one page still clears the notes on edits for all of them. The set of
  // formatted pages below loses just the page named, which is the difference from AllTakenUp.
  m_editedPages.clear();
  m_unreadEdits.clear();
  m_takenOff.clear();
  m_formattedUnseen.erase(page);
}

void DocumentSweep::AllTakenUp() {
  m_editedPages.clear();
  m_unreadEdits.clear();
  m_takenOff.clear();
  m_formattedUnseen.clear();
}

// To be called after a host call and before the next, since it reads m_formatterKept as the
// earlier calls left it and then sets it.
void DocumentSweep::FormatterCalled(Reads reads, const FailureLog& log) {
  // With no formatter kept from before, no edit counts as unread any longer.
  if (!m_formatterKept) m_unreadEdits.clear();
  // A kept formatter that reads no changed page may still meet objects that an edit has replaced.
  // The pages of such failures are gathered for the current step; Step empties the set before the
  // next.
  if (reads == Reads::NoChangedPage && m_formatterKept) {
    for (const LoggedFailure& failure : log.records) {
      // Both the code and the text must match; another failure is not put down to an edit.
      if (failure.code != RECERR::InvalidObject || !IsAmong(failure.text, kFailuresOnAnEditedPage)) continue;
      if (failure.object) m_oldRecordsMet.insert(PageOfObject(failure.object));
      // An object that no longer exists cannot be asked for its page, so the log's own list of
      // pages is used.
      m_oldRecordsMet.insert(failure.pagesOfGoneObjects.begin(), failure.pagesOfGoneObjects.end());
    }
  }
  m_formatterKept = true;
}

std::string DocumentSweep::CloseEditedPages() {
  std::string description = "close";
  const FailureLog log;
  {
    // The inner block unregisters the closer before the log is judged, so that failures while it
    // is let go are seen as well.
    const PageCloser closer(Storage());
    for (const LS_OBJID page : m_unreadEdits) {
      closer.Close(page);
      description += " " + PageName(page);
    }
  }
  // Closing gives no code to test, so Ok is passed and the log alone can show a failure.
  Expect("closing a page", RECERR::Ok, log);
  m_editedPages.clear();
  m_unreadEdits.clear();
  m_takenOff.clear();
  return description;
}

std::string DocumentSweep::UpdateNone() {
  const FailureLog log;
  // No page and an empty list of updates. Success counts as if all pages were taken up.
  const RECERR result = UpdatePage(m_sid, Storage(), L_NULL_ID, nullptr, nullptr, nullptr, 0);
  FormatterCalled(Reads::ChangedPages, log);
  if (Expect("UpdatePage", result, log)) AllTakenUp();
  return "UpdatePage";
}

void DocumentSweep::InsertAfter(LS_OBJID page, LS_OBJID after) {
  // A null place means the front. Any other must be in m_order, or the position would lie past the
  // end.
  m_order.insert(after ? std::ranges::find(m_order, after) + 1 : m_order.begin(), page);
}

std::string DocumentSweep::Edit() {
  const LS_OBJID page = AnyPage();
  if (!from_store::LogicalPageOf(page)) return Update();  // a page that a failed call left empty
  std::string description = "edit " + PageName(page) + ":";
  // Noted before the page is loaded, so the page counts as edited even if the session does not get
  // that far.
  m_editedPages.insert(page);
  m_unreadEdits.insert(page);
  // Remembered from before the session, to see afterwards whether the edits as a whole took a
  // header or footer off the page.
  const bool carriedHeader = Carries(page, L_GT_DOC_HEADER), carriedFooter = Carries(page, L_GT_DOC_FOOTER);
  {
    const auto report = [&](const std::string& kind, const std::string& detail) {
      // The description is captured by reference, so a report shows the commands done up to that
      // moment.
      Find("edit: " + WithoutNumbers(kind), description + " | " + FirstDifferentLine(detail));
    };
    // What the page's first run left belongs to the input: after each command, as many findings of each kind.
    const auto passOver = [input = m_pages[page].firstRunInStore](std::vector<std::string>& findings) {
      // A fresh copy for each check. Were the captured map used up instead, findings excused after
      // the first command would be reported after the second.
      ModelFindings left = input;
      std::erase_if(findings, [&left](const std::string& finding) { return left[WithoutNumbers(finding)]-- > 0; });
    };
    EditSession session(m_document, page, report, kEditedPageFindings, passOver);
    if (!session.Editor().m_logPage) {
      Find("edit: the page does not load", PageName(page) + " (" + m_pages[page].name + ")");
      return description;
    }
    RandomCommands commands(session, m_random());
    // The first entry is the page before any command, and entry n is the page after n levels of
    // undo have been made.
    std::vector<std::string> states{session.State()};
    std::u16string letters = LettersOf(page);
    std::map<LS_OBJID, std::string> markers = MarkersByParagraph(page);
    for (int count = Between(1, kMostEditsInABurst); count > 0; --count) {
      const QMVMessage command = commands.Next();
      description += " [" + Describe(command) + "]";
      DoTolerantly(session, command);
      // An item keeps the number it shows when others leave the list.
      std::map<LS_OBJID, std::string> markersNow = MarkersByParagraph(page);
      if (const std::string renumbered = RenumberedByDeletion(markers, markersNow); !renumbered.empty()) {
        Find("list number changed by another item's deletion", PageName(page) + ": " + renumbered);
      }
      markers = std::move(markersNow);
      // An edit may part a word or take letters away, but no letter that was not there comes back.
      const std::u16string now = LettersOf(page);
      // Letters of list markers are taken off the surplus, because a marker may appear or change
      // with an edit without any text being added.
      if (const std::u16string added = Surplus(Surplus(now, letters), MarkerLettersOf(page)); !added.empty()) {
        Find("letters added: an edit", PageName(page) + ": \"" + Shorten(Utf8Str(added)) + "\"");
      }
      letters = now;
      // A state is stored only when the command made a new undo level. With one state stored, a
      // count of 1 adds the second; a command that leaves the count at 0 adds nothing.
      if (session.UndoCount() == static_cast<int32_t>(states.size())) states.push_back(session.State());
    }
    const int undone = Below(states.size());
    // With four states and two undone, level runs over 3 and 2, and the page is compared with
    // states 2 and 1.
    for (int level = static_cast<int>(states.size()) - 1; level >= static_cast<int>(states.size()) - undone; --level) {
      description += " [undo]";
      session.Undo();
      if (session.State() != states[level - 1]) Find("undo does not restore the page", description);
    }
    // Starts where the undoing stopped and redoes at most as many levels. In the same example the
    // page is compared with states 2 and 3.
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
    // Judged once the session is closed. A header that was deleted and brought back by undo does
    // not count as taken off.
    if (carried && !Carries(page, group)) m_takenOff.insert({page, group});
  }
  return description;
}

std::string DocumentSweep::Redact() {
  const LS_OBJID page = AnyPage();
  // The search takes the page by its place, counted from zero, not by its id.
  const size_t index = std::ranges::find(m_order, page) - m_order.begin();
  std::vector<std::string> candidates;
  for (const auto& [word, count] : m_pages[page].words) {
    if (IsSearchable(word)) candidates.push_back(word);
  }
  // A page without a word fit for searching gets an update instead.
  if (candidates.empty()) return Update();
  const std::string word = candidates[Below(candidates.size())];
  const std::string description = StrFormat("redact \"%s\" on %s", word, PageName(page));
  const std::u16string pattern = Utf8toUtf16(word);
  const char16_t* patterns[] = {pattern.c_str(), nullptr};
  const Words before = WordsWithLineEnds(page);
  const FailureLog log;
  // The search is repeated from the top, because redacting changes the text being searched. A
  // round without hits ends it, and the limit stops it if hits keep coming.
  for (int round = 0; round < kMostRedactionRounds; ++round) {
    RECFT* search = nullptr;
    _FoundText hit;
    RECERR result = DFFindTextFirst(Storage(), static_cast<int>(index), 0, patterns, FindWholeWord | FindMatchCase,
                                    kSearchContext, &search, &hit, /*thisPageOnly=*/true);
    int hits = 0;
    for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, true), ++hits) {
      // Leaves result at Ok, so the failure is not reported a second time as one of the search.
      if (!Expect("DFRedactText", DFRedactText(search, &hit), log)) break;
    }
    // Closed in each round that opened a search, also after a failure.
    if (search) DFFindTextClose(search);
    // Running out of hits is the normal end and no failure.
    if (result != RECERR::NoMoreHits && Failed(result)) Expect("DFFindTextFirst", result, log);
    if (hits == 0) break;
  }
  const Words after = WordsWithLineEnds(page);
  // The words that hold the pattern whole go, and the rest stays.
  Words kept = before, hit;
  for (const auto& [text, count] : before) {
    // Words that match only once dashes are left out, such as "re-port" for "report", are allowed
    // to go. The check for readable text further down does not demand it of them.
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
  // The redacted text becomes the page's expected text, or the check after this step would report
  // the redacted words as lost.
  m_pages[page].inOrder = WordListOf(page);
  m_pages[page].words = Counted(m_pages[page].inOrder);
  m_pages[page].bareHyphens = BareHyphensOf(page);
  return description;
}

bool DocumentSweep::IsSearchable(const std::string& word) {
  // The size is counted in bytes. The cast is needed because isalpha is undefined for negative
  // values, which the bytes of letters outside ASCII can have.
  return word.size() >= kShortestSearchedWord &&
         std::ranges::all_of(word, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool DocumentSweep::HoldsWholeWord(const std::string& text, const std::string& word) {
  // A text counts as holding the word if either its joined or its parted form does.
  return HoldsWholeWordOf(Utf8toUtf16(Joined(text)), Utf8toUtf16(word)) ||
         HoldsWholeWordOf(Utf8toUtf16(Parted(text)), Utf8toUtf16(word));
}

bool DocumentSweep::HoldsWholeWordPastDashes(const std::string& text, const std::string& word) {
  std::u16string letters;
  for (const char16_t letter : Utf8toUtf16(text)) {
    // Drops the hyphen, the soft hyphen and the en and em dashes, so that a word broken by one of
    // them reads as whole.
    if (letter != u'-' && letter != u'\u00AD' && letter != u'\u2013' && letter != u'\u2014') letters += letter;
  }
  return HoldsWholeWordOf(letters, Utf8toUtf16(word));
}

bool DocumentSweep::HoldsWholeWordOf(const std::u16string& text, const std::u16string& word) {
  const auto partsWords = [](char16_t c) { return ChrUIsPunct(c) || ChrUIsSpace(c); };
  // The search goes on after a hit inside a longer word. For "cat" in "concat cat." the hit at 3
  // fails because of the n before it; the one at 7 has a space before and a full stop after, and
  // counts.
  for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || partsWords(text[at - 1]);
    const size_t end = at + word.size();
    if (startsWord && (end == text.size() || partsWords(text[end]))) return true;
  }
  return false;
}

std::string DocumentSweep::SaveAndLoad() {
  const std::string path = m_scratch + "/saved";
  const std::u16string widePath = Utf8toUtf16(path);
  const FailureLog log;
  if (!Expect("L_SaveDorvuStorageAs", L_SaveDorvuStorageAs(Storage(), widePath.c_str()), log)) return "save";
  const LS_OBJID reopened = L_OpenDorvuStorage(widePath.c_str(), L_OM_READ_ONLY);
  if (!reopened) {
    Find("fails: L_OpenDorvuStorage");
    return "save and load";
  }
  // Both sides are read by the same function, so a difference comes from the saving or the
  // loading.
  const std::string saved = Snapshot(reopened), kept = Snapshot(Storage());
  if (saved != kept) Find("saved document reads back otherwise", FirstDifference(kept, saved));
  // Closed before the file is removed, so that it is not deleted while still open.
  L_CloseDorvuStorage(reopened);
  std::filesystem::remove(path);
  return "save and load";
}

// Puts down pages, paragraphs with their markers, and the ranges of zones, in the order of the
// store. Whatever is not written here is not compared by SaveAndLoad.
std::string DocumentSweep::Snapshot(LS_OBJID storage) {
  std::string text;
  for (const LS_OBJID page : from_store::Pages(storage)) {
    text += "page\n";
    for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page))
      text += paragraph.TextWithMarker() + '\n';
    // A page without a physical page adds its paragraphs and no zones.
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

std::string DocumentSweep::FirstDifference(const std::string& expected, const std::string& found) {
  const auto [at, other] = std::ranges::mismatch(expected, found);
  const size_t offset = at - expected.begin();
  // Starts half the shown length before the difference, to give some context. The test keeps the
  // unsigned subtraction from wrapping near the beginning. As start never exceeds offset, it lies
  // within both texts even when one is the beginning of the other.
  const size_t start = offset < kLettersShown / 2 ? 0 : offset - kLettersShown / 2;
  return StrFormat("kept \"%s\", saved \"%s\"", Shorten(expected.substr(start)), Shorten(found.substr(start)));
}

void DocumentSweep::CheckDocument() {
  const Ids pages = from_store::Pages(Storage());
  if (pages != m_order) {
    Find("page order differs: " + Call(), StrFormat("%zu pages where %zu were expected", pages.size(), m_order.size()));
    // Taken over after the report, so that one wrong order is not found again after each later
    // step and the checks below use the pages that exist.
    m_order = pages;
  }
  std::map<LS_OBJID, LS_OBJID> pageOfLogical;
  for (const LS_OBJID page : m_order) {
    const std::string name = PageName(page) + " (" + m_pages[page].name + ")";
    std::vector<Finding> findings;
    CheckZones(page, name, findings);
    // The key lets Find recognise a zone finding whose detail reads differently from step to step.
    for (Finding& finding : findings) Find(std::move(finding.what), std::move(finding.detail), finding.key);
    CheckWords(page, name);
    // A page without a logical page is left out of the map.
    if (const LS_OBJID logical = from_store::LogicalPageOf(page)) pageOfLogical[logical] = page;
  }
  // Comes after the loop because it needs the map of all pages.
  CheckHeadersAndFooters(pageOfLogical);
  CheckStyles();
}

}  // namespace sweep
