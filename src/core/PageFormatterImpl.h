// The page formatter: the frame around each run (settings, lock, storage, saving), and the context of the workflow.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "DFormat/hints/CFormatterHintMan.h"
#include "Nupa/base/Ref.h"
#include "ParaDetect/CPD.h"
#include "ParaDetect/StoredPage.h"
#include "Util/FormatterSettingImpl.h"
#include "morvat/PageFormatter.h"

class MANWIN;

class PageFormatterImpl final : public PageFormatter {
 public:
  explicit PageFormatterImpl(int sid);

  void Release() override;
  RECERR FormatPage(LS_OBJID source, LS_OBJID target) override;
  RECERR FormatPageInPlace(LS_OBJID page) override;
  RECERR FormatPageToFile(LS_OBJID source, const char16_t* path) override;
  RECERR FormatRecognizedPage(CPage* page, LS_OBJID target, int32_t appPageId, const STATISTIC* statistics) override;
  PageFormatterSetting* GetSetting() override { return m_settings.get(); }

  // A new window on the page in hand; without a name the last one, if there is one. Null unless drawing is on.
  MANWIN* GetCheckpointWindow(std::string_view name = {});
  void DropPage();
  // Forgets what the run on a stored page knew of that page, however the run ended.
  void ForgetStoredPage();

  CFormatterHintMan m_hintMan{0};
  std::unique_ptr<FormatterSettingImpl> m_settings;  // null when it could not be made; every operation then fails

  // The page in hand, during `PageFormatterMain`.
  Ref<NupaPageHeader> m_pageHeader;
  Ref<NupaPhysPage> m_physPage;
  Ref<NupaPImage> m_pageImage;
  Ref<NupaLogPage> m_logPage;
  bool m_pageIsWhole = false;  // the last run has left a logical page with all its text and a reading order
  // Of the page that the run reads, where an earlier run formatted and stored it; only while its run lasts.
  std::optional<StoredPage> m_storedPage;
  const StoredPage* StoredPageOfRun() const { return m_storedPage ? &*m_storedPage : nullptr; }

 private:
  ~PageFormatterImpl() override = default;

  enum class StopFlag { Honoured, Ignored };

  RECERR FormatStorePage(LS_OBJID source, LS_OBJID target, bool inPlace);
  RECERR ConvertAndFormat(CPage& page, LS_OBJID target, int32_t appPageId, const STATISTIC* statistics);
  RECERR RunWorkflow(const Ref<NupaPageHeader>& header, StopFlag stopFlag);
  void FinishRun(LS_OBJID target);
  void ResetDebugFields();

  MANWIN* m_window = nullptr;
};

// For the library's own use. `Release` it.
PageFormatterImpl* CreatePageFormatter(int sid);
size_t LivePageFormatterCount();
