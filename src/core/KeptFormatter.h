// The formatter that the registry keeps for a document between incremental calls.
#pragma once

#include <map>
#include <type_traits>
#include <vector>

#include "dorvu/Types.h"

// Tells the kept formatter what work beside it did to the document's headers and footers, as a redaction does that
// parts a page from the others of its header, and its undo: they list other pages, are new, or are gone. The formatter
// keeps what it has not written yet.
class HeaderFooterWatch {
 public:
  // A storage, or its logical document.
  explicit HeaderFooterWatch(LS_OBJID document);

  void Follow() const;

 private:
  LS_OBJID m_document;
  std::map<LS_OBJID, std::vector<LS_OBJID>> m_pages;  // of each header and footer
};

// Tells the kept formatter that work beside it changed the page's letters, as a redaction does: its next call reads
// the page again. Without it the formatter would compare the page by the text that it read before, and give a page
// that shows a redacted word as bars a header that reads the word.
void FollowChangedPage(LS_OBJID document, LS_OBJID page);

// Runs work that may change the document's headers and footers, and tells the kept formatter what it changed, then runs
// `after`: both whether the work succeeds or throws, as what it wrote stays either way. Gives what the work gives.
template <class Work, class After>
decltype(auto) FollowingHeadersAndFooters(LS_OBJID document, Work work, After after) {
  const HeaderFooterWatch watch(document);
  const auto follow = [&] {
    watch.Follow();
    after();
  };
  const auto guarded = [&]() -> decltype(auto) {
    try {
      return work();
    } catch (...) {
      follow();
      throw;
    }
  };
  if constexpr (std::is_void_v<decltype(work())>) {
    guarded();
    follow();
  } else {
    decltype(auto) result = guarded();
    follow();
    return result;
  }
}
