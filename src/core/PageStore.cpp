#include "core/PageStore.h"

#include <filesystem>

#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Strings.h"
#include "dorvu/Files.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Page.h"
#include "dorvu/PhysicalPage.h"
#include "zontak/CPage.h"

namespace {

std::shared_ptr<CPage> CopyOfImages(const CPage& page) {
  auto copy = std::make_shared<CPage>(page);
  copy->ClearRecognition();
  return copy;
}

// A page file that could not be filled goes: left behind half-written, it would pass for a page, and no later try
// could create the path again.
void DiscardPageFile(LS_OBJID page, const char16_t* path) {
  L_CloseDorvuPage(page);
  std::error_code ignored;
  std::filesystem::remove(Utf8Str(path), ignored);
}

}  // namespace

void ClearStorePage(LS_OBJID page) {
  LS_OBJID physical, logical;
  L_PGGetPhysicalPage(page, &physical);
  L_PGGetLogicalPage(page, &logical);
  if (logical) L_LPGDeleteLLogicalPage(logical);
  if (physical) L_PPGDeleteLPhysicalPage(physical);
}

void SavePageWithStatistics(NupaPageHeader& header, LS_OBJID target, const STATISTIC* statistics) {
  header.CountStatistics();
  if (statistics) {
    header.SetStatistic(L_STAT_RECOGNITION_TIME, statistics->recognitionTime);
    header.SetStatistic(L_STAT_READING_TIME, statistics->readingTime);
    header.SetStatistic(L_STAT_PREPROCESSING_TIME, statistics->preprocessingTime);
  }
  header.SaveToPage(target);
}

void KeepPageImages(NupaPageHeader& header, const CPage& page) {
  const Ref<NupaPImage> image = header.m_physPage ? FindPageImageNode(*header.m_physPage) : nullptr;
  if (!image) return;
  const CImage* current = page.GetImage(IMAGEINDEX::Current);
  const bool canBeLoaded = current && current->HasPixels() && !image->m_ImageFileName.empty();
  if (!canBeLoaded) image->m_keptPage = CopyOfImages(page);
}

RECERR FillNewPageFile(const char16_t* path, PageFileErrors errors, const std::function<RECERR(LS_OBJID)>& fill) {
  const LS_OBJID page = TextOrEmpty(path).empty() ? L_NULL_ID : L_NewDorvuPage(path, L_OM_OLD_ERROR);
  if (!page) return errors.notCreated;
  try {
    if (const RECERR result = fill(page); Failed(result)) {
      DiscardPageFile(page, path);
      return result;
    }
  } catch (...) {
    DiscardPageFile(page, path);
    throw;
  }
  return Failed(L_CloseDorvuPage(page)) ? errors.notWritten : RECERR::Ok;
}
