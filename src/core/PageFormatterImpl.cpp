#include "core/PageFormatterImpl.h"

#include <list>
#include <mutex>

#include "DFormat/core/CDocFormatters.h"
#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/diag/Checkpoint.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/DumpPath.h"
#include "Util/FeatureSettings.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "Util/GuardedStep.h"
#include "core/ConvInfo.h"
#include "core/PageLog.h"
#include "core/PageStore.h"
#include "core/PageWords.h"
#include "core/PageWorkflow.h"
#include "core/ReadStoredPage.h"
#include "dorvu/Page.h"
#include "input/CPage2Nupa.h"
#include "zontak/Images.h"

namespace {

constexpr uint32_t kLastProgressStep = 100;
constexpr char kConstructionFailure[] = "Error in PageFormatterImpl::PageFormatterImpl!";
constexpr char kTextLost[] = "The page would lose text";

// Only a run that finds list markers can show again each marker that the page showed. The simple layout makes one
// paragraph of each zone and finds no marker on any page: it reads each as the text in front of its item, as its first
// run does, also where an edit, which lays out the area that it makes with paragraph detection, showed the marker.
bool FindsListMarkers(const FormatterSettingImpl& settings) { return settings.m_findBullets && !settings.m_simplePF; }

std::mutex g_liveFormattersLock;
std::list<PageFormatterImpl*> g_liveFormatters;  // in the order of their making

// The nodes of one run and their storage, which the document formatters know of while it lives.
class PageRun {
 public:
  PageRun(PageFormatterImpl& formatter, CDocFormatters& registry) : m_formatter(formatter), m_registry(registry) {
    storage.m_fontCache = formatter.m_settings->m_fontMap.fontCache.get();
    storage.m_assert = &formatter.m_settings->m_debug;
  }
  // Also when a failure leaves the call: what a stored page's run knew of that page would steer the formatter's next
  // run, on a page read for the first time.
  ~PageRun() {
    if (m_registered) m_registry.ReleaseStorage(&storage);
    m_formatter.DropPage();
    m_formatter.ForgetStoredPage();
  }

  void Register() {
    m_registry.AddStorage(&storage);
    m_registered = true;
  }

  NupaStorage storage;

 private:
  PageFormatterImpl& m_formatter;
  CDocFormatters& m_registry;
  bool m_registered = false;
  ScopedNodeOwner m_nodes;
};

CDocFormatters& RequiredRegistry() {
  if (!DocFormatterRegistry()) throw RECERR::NotInitialized;
  return *DocFormatterRegistry();
}

// Runs an operation in the formatter's settings collection and under the formatting lock.
template <class Operation>
RECERR RunOperation(const FormatterSettingImpl* settings, const char* failureText, Operation operation) {
  if (!settings) return RECERR::FormatterFailed;
  RECERR result = RECERR::FormatterFailed;
  GuardedStep(kPageExportLog, *settings, failureText, [&] {
    const ScopedSID context(settings->m_sid);
    const std::unique_lock lock = LockFormatting();
    result = operation();
  });
  return result;
}

bool HasDescribedImage(const CPage& page) {
  IMG_INFO info;
  return page.GetImage(IMAGEINDEX::Original) &&
         Succeeded(kRecGetImgInfo(kGetSID(), &page, IMAGEINDEX::Original, &info));
}

// Taken when the run begins, as the run will read them: a zone that asks for the new font mapper switches it on for
// this run and every later one of the page formatter.
uint64_t PageSettingsOfRun(const FormatterSettingImpl& settings, const NupaPageHeader& header) {
  return settings.PageSettings(NeedsNewFontMapper(header));
}

void MarkPageSettings(NupaPageHeader& header, uint64_t pageSettings) {
  if (header.m_logPage) header.m_logPage->m_pageSettings = pageSettings;
}

void DumpStorePage(const PageDumpGroup& dump, const CUStringSetting& name, LS_OBJID page) {
  WriteConvInfo(MakePageDumpPath(dump, name.Get(), u"inf"), page);
}

}  // namespace

PageFormatter* PageFormatter::Create(int sid) { return CreatePageFormatter(sid); }

PageFormatterImpl* CreatePageFormatter(int sid) {
  if (sid < 0) sid = kGetSID();
  const ScopedSID context(sid);
  const std::unique_lock lock = LockFormatting();
  auto* formatter = new PageFormatterImpl(sid);
  const std::lock_guard listLock(g_liveFormattersLock);
  g_liveFormatters.push_back(formatter);
  return formatter;
}

size_t LivePageFormatterCount() {
  const std::lock_guard listLock(g_liveFormattersLock);
  return g_liveFormatters.size();
}

PageFormatterImpl::PageFormatterImpl(int sid) {
  try {
    m_settings = std::make_unique<FormatterSettingImpl>(sid);
  } catch (...) {
    kPageExportLog.Log(kConstructionFailure);
    return;
  }
  const ScopedSID context(sid);
  GuardedStep(kPageExportLog, *m_settings, kConstructionFailure,
              [&] { m_settings->Load(GlobalFormatterSettingImpl::FindSettingsFile(u"Formatter.sts")); });
}

void PageFormatterImpl::Release() {
  const ScopedSID context(m_settings ? m_settings->m_sid : kGetSID());
  const std::unique_lock lock = LockFormatting();
  {
    const std::lock_guard listLock(g_liveFormattersLock);
    g_liveFormatters.remove(this);
  }
  delete this;
}

RECERR PageFormatterImpl::FormatPage(LS_OBJID source, LS_OBJID target) {
  if (!source || !target) return RECERR::FormatterFailed;
  return RunOperation(m_settings.get(), "DoPageFormat!", [&] { return FormatStorePage(source, target, false); });
}

RECERR PageFormatterImpl::FormatPageInPlace(LS_OBJID page) {
  if (!page) return RECERR::FormatterFailed;
  return RunOperation(m_settings.get(), "DoPageFormat!", [&] { return FormatStorePage(page, page, true); });
}

RECERR PageFormatterImpl::FormatPageToFile(LS_OBJID source, const char16_t* path) {
  if (!source || TextOrEmpty(path).empty()) return RECERR::FormatterFailed;
  return RunOperation(m_settings.get(), "DoPageFormat!", [&] {
    return FillNewPageFile(path, {RECERR::FileNotCreated, RECERR::StoreError},
                           [&](LS_OBJID target) { return FormatPage(source, target); });
  });
}

RECERR PageFormatterImpl::FormatRecognizedPage(CPage* page, LS_OBJID target, int32_t appPageId,
                                               const STATISTIC* statistics) {
  if (!m_settings) return RECERR::FormatterFailed;
  if (!page || !target) {
    ResetDebugFields();
    return RECERR::FormatterFailed;
  }
  if (!page->GetPathName().empty()) {
    m_settings->m_debug.imagePath = Utf8toUtf16(page->GetPathName());
    m_settings->m_debug.pageNumber = page->GetPage();
  }
  return RunOperation(m_settings.get(), "Error in DoPageFormat!", [&] {
    const RECERR result = ConvertAndFormat(*page, target, appPageId, statistics);
    ResetDebugFields();
    return result;
  });
}

RECERR PageFormatterImpl::FormatStorePage(LS_OBJID source, LS_OBJID target, bool inPlace) {
  kPageExportLog.Log("Begin Page Formatter");
  DumpStorePage(m_settings->m_debug.dump, m_settings->m_debug.dump.dorvuBeforePF, source);
  {
    PageRun run(*this, RequiredRegistry());
    const Ref<NupaPageHeader> header = NupaPageHeader::LoadFromPage(source, &run.storage);
    const uint64_t pageSettings = PageSettingsOfRun(*m_settings, *header);
    const bool formattedBefore = WasFormattedAndSaved(*header);
    if (formattedBefore) PrepareLettersOfFormattedPage(*header);
    run.Register();
    // Taken before the markers go back, which moves the paragraphs' ranges. A run that would show fewer words than the
    // stored paragraphs did fails and saves nothing, also when each of its steps succeeded.
    const PageWords before = WordsShown(*header);
    if (formattedBefore) {
      const bool sameSettings = WasMadeUnder(*header, pageSettings);
      m_storedPage = ReadStoredPage(*header, sameSettings ? StoredPage::Keeps::Decisions : StoredPage::Keeps::Letters);
      if (!m_storedPage) return RECERR::FormatterFailed;
    }
    if (const RECERR result = RunWorkflow(header, StopFlag::Ignored); Failed(result)) return result;
    if (!WordsOfParagraphs(*header).HasAllOf(before)) {
      kPageExportLog.Log(kTextLost);
      return RECERR::FormatterFailed;
    }
    if (m_storedPage && FindsListMarkers(*m_settings) && !ShowsEveryStoredMarker(*header, *m_storedPage)) {
      return RECERR::FormatterFailed;
    }

    MarkPageSettings(*header, pageSettings);
    // A separate target's old layers need no deleting: the store replaces a page's layer when a new one is saved.
    if (inPlace) GuardedStep(kPageExportLog, *m_settings, "clearNewDorvuPage!", [&] { ClearStorePage(target); });
    SavePageWithStatistics(*header, target, nullptr);
  }
  FinishRun(target);
  kPageExportLog.Log("End Page Formatter");
  return RECERR::Ok;
}

RECERR PageFormatterImpl::ConvertAndFormat(CPage& page, LS_OBJID target, int32_t appPageId,
                                           const STATISTIC* statistics) {
  kPageExportLog.Log("Begin Page Formatter");
  {
    PageRun run(*this, RequiredRegistry());
    Ref<NupaPageHeader> header;
    RECERR converted = RECERR::Ok;
    const auto convert = [&] {
      converted = CPage2Nupa(page, {appPageId, target, &run.storage, m_settings.get()}, header);
    };
    if (!GuardedStep(kPageExportLog, *m_settings, "Error in convert to Nupa!", convert)) return RECERR::FormatterFailed;
    if (Failed(converted) || !header) {
      kPageExportLog.Log("Error in convert to Nupa");
      return converted == RECERR::TextProtected ? converted : RECERR::FormatterFailed;
    }
    if (header->m_physPage) header->m_physPage->m_hasImage = HasDescribedImage(page);
    const uint64_t pageSettings = PageSettingsOfRun(*m_settings, *header);
    run.Register();
    if (Failed(L_PGGetPageState(target, &header->m_pageState))) kPageExportLog.Log("Error in L_PGGetPageState!");
    if (const RECERR result = RunWorkflow(header, StopFlag::Honoured); Failed(result)) return result;

    KeepPageImages(*header, page);
    MarkPageSettings(*header, pageSettings);
    GuardedStep(kPageExportLog, *m_settings, "Error in delete PageHeader!", [&] { ClearStorePage(target); });
    kPageExportLog.Log("Begin Save to Dorvu");
    SavePageWithStatistics(*header, target, statistics);
  }
  FinishRun(target);
  if (m_settings->m_progress.stopped) return RECERR::Stopped;
  kPageExportLog.Log("End Page Formatter");
  return RECERR::Ok;
}

// Ok when the page is fit to be stored. A page that a failed step left without its logical page, its text or its
// reading order is not stored, and the run fails: storing it and answering Ok would pass a half-made page off as
// formatted, with text missing from it. Only a run from a recognised page answers a stop as such; the runs on stored
// pages do not look at the flag, and a stop that broke the workflow off leaves them a page that is not whole.
RECERR PageFormatterImpl::RunWorkflow(const Ref<NupaPageHeader>& header, StopFlag stopFlag) {
  m_pageIsWhole = false;
  m_settings->m_progress.stopped = false;
  const auto workflow = [&] { PageFormatterMain(*this, header); };
  if (stopFlag == StopFlag::Honoured) {
    GuardedStoppableStep(kPageExportLog, *m_settings, "Error in PFMain!", workflow);
    if (m_settings->m_progress.stopped) return RECERR::Stopped;
  } else {
    GuardedStep(kPageExportLog, *m_settings, "Error in PFMain!", workflow);
  }
  return m_pageIsWhole ? RECERR::Ok : RECERR::FormatterFailed;
}

void PageFormatterImpl::FinishRun(LS_OBJID target) {
  DumpStorePage(m_settings->m_debug.dump, m_settings->m_debug.dump.dorvuAfterPF, target);
  UpdateProgress(m_settings->m_progress, kLastProgressStep);
}

void PageFormatterImpl::ResetDebugFields() {
  PageDebugSetting& debug = m_settings->m_debug;
  debug.imagePath = u"";
  debug.storagePath = u"";
  debug.pageNumber = PageDebugSetting::kNoNumber;
  debug.fm.checkOptions.zonesBefore = NodeCheckSetting::kNoZoneCount;
  debug.rod.checkOptions.zonesBefore = NodeCheckSetting::kNoZoneCount;
}

MANWIN* PageFormatterImpl::GetCheckpointWindow(std::string_view name) {
  if (!m_window || !name.empty()) m_window = OpenCheckpointWindow(m_settings->m_debug.draw, m_pageHeader, name);
  return m_window;
}

void PageFormatterImpl::DropPage() {
  m_logPage.reset();
  m_pageImage.reset();
  m_physPage.reset();
  m_pageHeader.reset();
}

void PageFormatterImpl::ForgetStoredPage() { m_storedPage.reset(); }
