// Formats one page at a time: finds its columns, frames, tables, paragraphs and reading order, and stores them.
//
//   PageFormatter* formatter = PageFormatter::Create();
//   const RECERR result = formatter->FormatRecognizedPage(&recognised, L_DDAddPage(document, u"1"));
//   formatter->Release();
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dibrel/Api.h"
#include "dibrel/Result.h"
#include "dorvu/Types.h"
#include "morvat/FormatterSetting.h"

class CPage;

// What recognition reports of its work on a page. The three times become statistics of the stored page.
struct STATISTIC {
  uint32_t counts[3] = {};
  uint32_t recognitionTime = 0;
  uint32_t readingTime = 0;
  uint32_t reserved[2] = {};
  uint32_t preprocessingTime = 0;
};
static_assert(offsetof(STATISTIC, recognitionTime) == 12 && offsetof(STATISTIC, readingTime) == 16 &&
              offsetof(STATISTIC, preprocessingTime) == 28);

// Every operation replaces both layers of its target. A step that fails is logged, and the page is still stored as long
// as it has its text and a reading order. These results leave the target as it was:
//
//   FormatterFailed  an argument is null, InitFormatter was not called, or the page would have lost text or a picture
//   Stopped          the progress callback asked to stop before 100, from a recognised page; a run on a stored
//                    page does not answer a stop, and gives FormatterFailed when the stop has cost the page its text
//   TextProtected    the recognised page does not give its text away
//
// Only when the store itself fails during the save (FormatterFailed too) can the target be left incomplete.
class MORVAT_API PageFormatter {
 public:
  static constexpr int kCurrentSettings = -1;

  // Copies its switches from the settings collection, and then loads "Formatter.sts" from the data directory into it.
  static PageFormatter* Create(int sid = kCurrentSettings);
  virtual void Release() = 0;

  // From the physical layer of a stored page. The source stays as it is.
  virtual RECERR FormatPage(LS_OBJID source, LS_OBJID target) = 0;
  virtual RECERR FormatPageInPlace(LS_OBJID page) = 0;
  // Into a new page file: FileNotCreated when the file exists, StoreError when it cannot be written.
  virtual RECERR FormatPageToFile(LS_OBJID source, const char16_t* path) = 0;
  // With an `appPageId` the stored image is known by that number instead of its file. A stop at 100 gives Stopped too,
  // with the page stored.
  virtual RECERR FormatRecognizedPage(CPage* page, LS_OBJID target, int32_t appPageId = 0,
                                      const STATISTIC* statistics = nullptr) = 0;

  virtual PageFormatterSetting* GetSetting() = 0;

 protected:
  virtual ~PageFormatter() = default;
};

struct PageFormatterReleaser {
  void operator()(PageFormatter* formatter) const { formatter->Release(); }
};
using UniquePageFormatter = std::unique_ptr<PageFormatter, PageFormatterReleaser>;
