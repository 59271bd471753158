// The kernel page of a page image, borrowed to have one zone of it read. Every failure but that of the reading itself
// is thrown.
#pragma once

#include <optional>

#include "Nupa/base/StoreCall.h"
#include "dibrel/Settings.h"
#include "editing/RecognitionProgress.h"
#include "editing/zones/ZoneCommands.h"
#include "input/PixelScale.h"

class CPage;

// The nodes made of a kernel page. What has not been taken out of it goes with it.
class TemporaryPage {
 public:
  explicit TemporaryPage(CPage& page);
  TemporaryPage(const TemporaryPage&) = delete;
  ~TemporaryPage();

  // Null when the kernel page gave none.
  NupaPhysPage* Find() const;
  // Throws when there is none.
  NupaPhysPage& Physical() const;

 private:
  Ref<NupaPageHeader> m_header;
};

class KernelSession {
 public:
  // What the pages that are recognised for an edit say of their layout.
  static constexpr uint32_t kPageDescription = 0x10010101;

  // The page has no zones and no letters at the start, nor after the end.
  KernelSession(const CRTPageFormatter& editor, const Ref<NupaPImage>& image);
  KernelSession(const KernelSession&) = delete;
  ~KernelSession();

  int Sid() const { return m_settings.Sid(); }
  CPage& Page() const { return *m_page; }
  PixelScale Resolution() const { return m_resolution; }

  // Gives the zone's index.
  int InsertZone(const NupaShape& shape, _LE_ZONETYPE type, const RecognitionValues& values);
  // Logs a failure and gives its code; the page then holds no letters.
  RECERR Recognize(uint32_t pageDescription);

 private:
  ScopedSettingsCollection m_settings;
  RecognitionProgress m_progress;
  std::optional<OpenedObject> m_image;
  std::optional<OpenedObject> m_ocrImage;
  CPage* m_page = nullptr;
  PixelScale m_resolution;
};
