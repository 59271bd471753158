// In memory a header or footer lists the pages that show it. In the store it lists an unbroken stretch of pages, and
// its L_WHERE_ bits say on which of them it shows. The organizer converts between the two:
//
//   page        1  2  3  4  5
//   in memory   H  .  H  .  H      --Organize-->  <--Finalize--
//   stored      H  H  H  H  H      with L_WHERE_FIRSTPAGE | L_WHERE_ODDPAGE
#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "Nupa/logical/NupaDHdrFooter.h"

class CHeaderFooterOrganizer {
 public:
  explicit CHeaderFooterOrganizer(std::span<const LS_OBJID> pages);

  // With `assignAll` all its pages show it; without, they are a stored stretch. It replaces earlier ones on a page.
  void AddHdrFooter(const Ref<NupaDHdrFooter>& hdrFooter, bool assignAll);
  // Both report a failure and go no further.
  void Organize();
  void Finalize();

  void LogFinalHFs(int level) const;

 private:
  enum class Parity { Even, Odd };

  // The headers of a page, or its footers.
  struct Slots {
    Ref<NupaDHdrFooter>& Of(Parity parity) { return parity == Parity::Even ? even : odd; }

    Ref<NupaDHdrFooter> shown;
    // In force around the page.
    Ref<NupaDHdrFooter> even;
    Ref<NupaDHdrFooter> odd;
  };

  struct TPageHFInfo {
    Slots& Of(_LE_HDRFOOTYPE kind) { return kind == L_HDRFOO_HEADER ? headers : footers; }

    LS_OBJID pageId;
    int32_t pageNumber = 0;  // from 1
    Slots headers = {};
    Slots footers = {};
  };

  struct TAdditionalHFInfo {
    LS_OBJID firstPageId;
    int32_t firstPageNumber = 0;
    LS_OBJID lastPageId;
    int32_t lastPageNumber = 0;
    bool cont = false;  // it has no gaps, or is not meant for every page
  };

  static std::optional<Parity> ParityOf(const NupaDHdrFooter& hdrFooter);
  // False when the slot is taken.
  static bool ClaimIfFree(TPageHFInfo& page, Parity parity, const Ref<NupaDHdrFooter>& hdrFooter);
  static void Claim(TPageHFInfo& page, Parity parity, const Ref<NupaDHdrFooter>& hdrFooter);

  TPageHFInfo* FindPage(LS_OBJID pageId);
  TPageHFInfo& Before(const TPageHFInfo& page) { return m_pages[page.pageNumber - 2]; }
  TPageHFInfo& After(const TPageHFInfo& page) { return m_pages[page.pageNumber]; }
  TAdditionalHFInfo MeasureStretch(const NupaDHdrFooter& hdrFooter);
  void TakeParityFromPlaces(NupaDHdrFooter& hdrFooter, const TAdditionalHFInfo& info);
  // The parity that a page can take when both its neighbours show the same. An even slot that holds `deciding`
  // counts as free.
  std::optional<Parity> DecideParity(TPageHFInfo& page, _LE_HDRFOOTYPE kind, const NupaDHdrFooter* deciding = nullptr);

  void SpreadBetweenPages(_LE_HDRFOOTYPE kind);
  void ClassifySinglePage(const Ref<NupaDHdrFooter>& hdrFooter);
  void ExtendStretch(const Ref<NupaDHdrFooter>& hdrFooter, const TAdditionalHFInfo& info);
  void KeepFirstPageShown(NupaDHdrFooter& hdrFooter);
  void TrimToShownPages(const Ref<NupaDHdrFooter>& hdrFooter, TAdditionalHFInfo& info);

  void LogPageHF(int level, const char* label, const TPageHFInfo& page, const Ref<NupaDHdrFooter>& hdrFooter) const;
  void LogAdditionalHFInfo(int level, const Ref<NupaDHdrFooter>& hdrFooter) const;

  std::vector<TPageHFInfo> m_pages;
  std::map<LS_OBJID, size_t> m_pageIndex;
  std::map<Ref<NupaDHdrFooter>, TAdditionalHFInfo> m_additionalInfo;
};

// Both write to the header and footer trace.
void LogHdrFooterKind(const Ref<NupaDHdrFooter>& hdrFooter);
// Consecutive pages as "first...last".
void LogPageIdSetRanges(const TiedIds& pageIds, bool endLine);
