// One search: where it stands in its document, and what can be done with its hits.
#pragma once

#include <memory>
#include <optional>

#include "dorvu/DocumentInterface.h"
#include "morvat/FindText.h"
#include "search/ApproxMatcher.h"
#include "search/FindPageText.h"

struct FindTextOpenArgs {
  LS_OBJID documentId;
  int32_t pageIndex = 0;
  int32_t position = 0;
  const char16_t* const* patterns = nullptr;
  int options = 0;
  int32_t contextSize = 0;
};

// Sets every field of the record to zero: no hit.
void ClearFoundText(_FoundText& found);

// Every operation but Open throws a RECERR when the store fails or a record names letters outside its page, unless it
// answers false for that.
class RECFT {
 public:
  // Null when the arguments name no place in a document.
  static std::unique_ptr<RECFT> Open(const FindTextOpenArgs& args);

  // False, with a cleared record, when there is no further hit.
  bool FindNext(_FoundText& found, bool thisPageOnly);

  // False, with nothing changed, when the record names no page of the document; the action also stops and fails at
  // the first range that the store refuses.
  bool ProcessFound(const _FoundText& found, FindTextAction action, bool apply) const;
  // False, with nothing changed, when the record names no page of the document. The search goes on beside the bars,
  // also when the redaction fails once the text has been replaced.
  bool RedactFoundText(const _FoundText& found);
  // A negative page stands for all of them.
  void ExecuteRedaction(int32_t pageIndex) const;

  // As the host gave it when the search was opened.
  LS_OBJID DocumentId() const { return m_documentId; }
  // The page at that index of the search's list; null when there is none.
  LS_OBJID PageOf(int32_t pageIndex) const { return HasPage(pageIndex) ? PageAt(pageIndex) : L_NULL_ID; }

 private:
  enum class Hyphens { Read, Skip };

  RECFT(std::unique_ptr<DorvuPageList> pageList, const FindTextOpenArgs& args);

  bool IsBackward() const { return (m_options & FindBackward) != 0; }
  int32_t Direction() const { return IsBackward() ? -1 : 1; }
  bool HasPage(int32_t index) const { return index >= 0 && index < m_pageList->Count(); }
  LS_OBJID PageAt(int32_t index) const;

  bool TurnPage();
  bool SearchPage(_FoundText& found);
  bool Scan(const CFindPageText& text, Hyphens hyphens, _FoundText& found);
  std::optional<_LS_COUNTRANGE> HitEndingAt(const CFindPageText& text, int32_t last, int32_t length,
                                            Hyphens hyphens) const;
  void Report(const CFindPageText& text, _LS_COUNTRANGE hit, bool approximate, _FoundText& found) const;
  // After a hit's letters have been replaced by bars, `growth` letters more than there were.
  void FollowRedaction(int32_t pageIndex, _LS_COUNTRANGE hit, int32_t growth);

  LS_OBJID m_documentId;
  std::unique_ptr<DorvuPageList> m_pageList;
  int m_options;
  int32_t m_contextSize;
  int32_t m_pageIndex;
  int32_t m_position;  // the next letter to examine
  bool m_exhausted = false;
  CApproxMatcherSet m_matchers;
  CApproxMatcherSet::States m_states;  // a hit does not clear them, so that overlapping hits are found
};
