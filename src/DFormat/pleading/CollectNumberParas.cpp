// Brings the line numbers into the headers that detection found, and gives the other numbered pages new ones.
#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/detect/HFList.h"
#include "DFormat/pleading/CPleadingNumbers.h"

namespace {

constexpr int32_t kNoCluster = CPleadingNumPgInfo::kNoCluster;

// The page from which on a header is numbered differently.
struct SplitPoint {
  // Kept while SplitHeaders appends to the list, so entries must not change their address as the
  // list grows.
  HFListEntry* header;
  int32_t pageInDoc;
};

// Both callers take an empty result to mean that the page has no line numbers. The pointers
// returned lead to the records in `m_tempparas`, which stay there.
NumberParas MoveNumbersIntoHeader(CPageInfo& page, HFPageEntry& headerPage) {
  NumberParas moved;
  for (DFParaInfo& para : page.m_tempparas) {
    if (!para.inLineNumbers) continue;
    para.nonHeaderFooter = false;
    page.m_headerstore.PushBack(para)->original = L_GT_DOC_HEADER;
    headerPage.paraIds.PushBack(para.id);
    moved.push_back(&para);
  }
  return moved;
}

class NumberCollector {
 public:
  NumberCollector(CDocFormatter& formatter, const CPleadingNumbers& numbers, HFList& list)
      : m_formatter(formatter), m_numbers(numbers), m_list(list) {}

  // JoinHeader notes the split points and the handled pages that the other two steps need.
  // Splitting waits until the loop is over, because it appends to the list that the loop walks
  // through.
  void Run() {
    for (HFListEntry& entry : m_list) {
      if (entry.isHeader) JoinHeader(entry);
    }
    SplitHeaders();
    AddHeaders();
  }

 private:
  void JoinHeader(HFListEntry& header) {
    bool previousIsNumbered = false;
    int32_t previousCluster = kNoCluster;
    // The pages are taken out, completed and put back one by one. During the loop `header.pages`
    // therefore holds only the pages before the current one.
    for (HFPageEntry headerPage : std::exchange(header.pages, {})) {
      CPageInfo* page = m_formatter.FindPage(headerPage.pageId);
      // Tested before the numbers are moved, since moving them fills `m_headerstore`. A page that
      // fails the test goes back unchanged and is left to AddHeaders.
      if (page && !page->m_headerstore.empty()) {
        m_handledPages.insert(headerPage.pageId);
        const bool isNumbered = !MoveNumbersIntoHeader(*page, headerPage).empty();
        const int32_t cluster = m_numbers.GetPageCluster(headerPage.pageId);
        // With pages 3 and 4 in cluster 0, page 5 in cluster 1 and page 6 without numbers, the
        // header is split at 5 and at 6. The first page never starts a split, so the header keeps
        // at least that one.
        if ((!header.pages.empty() && isNumbered != previousIsNumbered) ||
            (previousCluster != kNoCluster && cluster != previousCluster)) {
          m_splitPoints.push_back({&header, headerPage.pageInDoc});
        }
        previousIsNumbered = isNumbered;
        previousCluster = cluster;
      }
      header.pages.insert(std::move(headerPage));
    }
  }

  void SplitHeaders() {
    for (auto point = m_splitPoints.begin(); point != m_splitPoints.end(); ++point) {
      HFListEntry& header = *point->header;
      const auto next = std::next(point);
      // The points of one header follow each other in page order, so a piece ends where the next
      // point begins. Pages 1 to 9 with points at 4 and 7 leave 1 to 3 in the header and give the
      // pieces 4 to 6 and 7 to 9.
      const bool splitsAgain = next != m_splitPoints.end() && next->header == &header;
      const auto first = header.pages.find(point->pageInDoc);
      const auto last = splitsAgain ? header.pages.find(next->pageInDoc) : header.pages.end();

      HFListEntry& piece = *m_list.Append(header.isHeader);
      piece.rect = header.rect;
      piece.where = header.where;
      piece.pages.insert(first, last);
      header.pages.erase(first, last);
    }
  }

  // One for each run of pages that have no header yet and are numbered alike.
  void AddHeaders() {
    HFListEntry* header = nullptr;
    int32_t previousCluster = kNoCluster;
    for (CPageInfo* page : m_formatter.PagesInOrder()) {
      const LS_OBJID pageId = page->m_pageheaderId;
      const int32_t cluster = m_numbers.GetPageCluster(pageId);
      // A null `header` makes the next numbered page open a new one. If pages 1, 2 and 4 share a
      // cluster and page 3 was handled by JoinHeader, the result is one header for 1 and 2 and
      // another for 4.
      if (previousCluster != kNoCluster && cluster != previousCluster) header = nullptr;
      previousCluster = cluster;

      HFPageEntry headerPage;
      headerPage.pageId = pageId;
      headerPage.pageInDoc = page->m_pageNumber;
      // Moving the numbers of a handled page again would enter them in its header twice.
      const NumberParas moved =
          m_handledPages.contains(pageId) ? NumberParas() : MoveNumbersIntoHeader(*page, headerPage);
      if (moved.empty()) {
        header = nullptr;
        continue;
      }
      for (const DFParaInfo* para : moved) {
        // A paragraph whose rectangle was not set would distort the union.
        if (para->physicalRect.left != kUnsetRect.left) headerPage.bRect = Union(headerPage.bRect, para->physicalRect);
      }
      // Appended only once there is a page to put in, so that no empty header gets into the list.
      if (!header) header = &*m_list.Append(true);
      header->pages.insert(std::move(headerPage));
    }
  }

  CDocFormatter& m_formatter;
  const CPleadingNumbers& m_numbers;
  HFList& m_list;
  std::set<LS_OBJID> m_handledPages;
  std::vector<SplitPoint> m_splitPoints;
};

}  // namespace

void CPleadingNumbers::CollectNumberParas(HFList& list) { NumberCollector(m_formatter, *this, list).Run(); }
