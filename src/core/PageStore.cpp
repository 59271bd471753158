#include "core/PageStore.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Strings.h"
#include "dorvu/Document.h"
#include "dorvu/DocumentInterface.h"
#include "dorvu/Files.h"
#include "dorvu/HeaderFooter.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Object.h"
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

// An odd-page or even-page header or footer shows on the first page that it names, of either parity, by its
// first-page bit alone, and it names the pages of the other parity between those that show it. When the logical page
// that it shows on first goes, the next page that it names comes first: where that one is of the other parity, the bit
// goes, or the page would be read back as showing a header or footer that it does not carry.
void KeepFirstPageBitsOffPagesBetween(LS_OBJID page, LS_OBJID logical) {
  LS_OBJID document;
  if (Failed(L_LOGetParentId(page, &document)) || L_GetObjType(document) != L_OT_LOGICALDOCUMENT) return;
  // The host may be walking the document's headers and footers, or the pages of one of them, while it formats their
  // pages: the lists are read without moving its walks.
  struct Named {
    LS_OBJID hdrFooter;
    uint32_t whereVisible;
    std::vector<LS_OBJID> pages;
  };
  std::vector<Named> candidates;
  for (const LS_OBJID next : StoreMembersKeepingWalk(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    uint32_t whereVisible = L_WHERE_EVERYWHERE;
    if (Failed(L_DHFGetWhereVisible(next, &whereVisible))) continue;
    const uint32_t parity = whereVisible & (L_WHERE_ODDPAGE | L_WHERE_EVENPAGE);
    if (!(whereVisible & L_WHERE_FIRSTPAGE) || (parity != L_WHERE_ODDPAGE && parity != L_WHERE_EVENPAGE)) continue;
    candidates.push_back({next, whereVisible, {}});
  }
  for (Named& candidate : candidates) {
    candidate.pages =
        StoreMembersKeepingWalk(candidate.hdrFooter, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId);
  }
  std::erase_if(candidates, [&](const Named& candidate) {
    return std::ranges::find(candidate.pages, logical) == candidate.pages.end();
  });
  if (candidates.empty()) return;

  // Pages count in the document's order, each of them, also one that has no logical page yet, as a load counts them.
  // They are taken from the page list, which leaves the document's page walk to the host.
  std::unique_ptr<DorvuDocument> documentInterface;
  if (Failed(L_DDGetIDoc(document, &documentInterface)) || !documentInterface) return;
  const std::unique_ptr<DorvuPageList> pageList = documentInterface->PageList();
  std::map<LS_OBJID, int> numberOf;
  {
    const std::lock_guard lock(*pageList);
    const int32_t count = pageList->Count();
    for (int32_t index = 0; index < count; ++index) {
      const std::unique_ptr<DorvuPage> next = pageList->PageAt(index);
      LS_OBJID layer;
      if (next && Succeeded(L_PGGetLogicalPage(next->Id(), &layer)) && layer) numberOf.emplace(layer, index + 1);
    }
  }
  const auto found = numberOf.find(logical);
  if (found == numberOf.end()) return;
  for (const Named& candidate : candidates) {
    int first = 0, second = 0;
    for (const LS_OBJID named : candidate.pages) {
      const auto number = numberOf.find(named);
      if (number == numberOf.end()) continue;
      if (!first || number->second < first) {
        second = first;
        first = number->second;
      } else if (!second || number->second < second) {
        second = number->second;
      }
    }
    const bool even = (candidate.whereVisible & L_WHERE_EVENPAGE) != 0;
    if (first != found->second || !second || (second % 2 == 0) == even) continue;
    if (Failed(L_DHFOpenHdrFooter(candidate.hdrFooter))) continue;
    L_DHFSetWhereVisible(candidate.hdrFooter, candidate.whereVisible & ~L_WHERE_FIRSTPAGE);
    L_DHFCloseHdrFooter(candidate.hdrFooter);
  }
}

}  // namespace

void ClearStorePage(LS_OBJID page) {
  LS_OBJID physical, logical;
  L_PGGetPhysicalPage(page, &physical);
  L_PGGetLogicalPage(page, &logical);
  if (logical) {
    KeepFirstPageBitsOffPagesBetween(page, logical);
    L_LPGDeleteLLogicalPage(logical);
  }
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
