#include <algorithm>

#include "DFormat/core/CDocFormatters.h"
#include "Util/LogSource.h"
#include "morvat/FindText.h"
#include "search/FindTextSessions.h"
#include "search/RECFT.h"

namespace {

constexpr LogSource kLog{"PF", "Formatter"};

// The frame of one export, which logs all its failures with the same text.
class FindTextCall {
 public:
  explicit constexpr FindTextCall(const char* failureText) : m_failureText(failureText) {}

  template <class Body>
  RECERR Run(Body body) const {
    RECERR result = RECERR::ConversionFailed;
    try {
      if (CDocFormatters* registry = DocFormatterRegistry()) result = body(registry->m_searches);
    } catch (...) {
      result = RECERR::InvalidArgument;
    }
    if (Failed(result)) kLog.Log(m_failureText);
    return result;
  }

  // On a search that the host holds.
  template <class Action>
  RECERR On(RECFT* handle, const _FoundText* found, Action action) const {
    return Run([&](const CFindTextSessions& sessions) {
      const std::shared_ptr<RECFT> search = sessions.Find(handle);
      return search && found != nullptr ? action(*search) : RECERR::InvalidArgument;
    });
  }

  // On a search that is opened at the hit for this one call.
  template <class Action>
  RECERR On(LS_OBJID document, const _FoundText* found, Action action) const {
    return Run([&](const CFindTextSessions&) {
      if (found == nullptr) return RECERR::InvalidArgument;
      const auto search = RECFT::Open({document, found->pageIndex, found->contextStart + found->hitOffset});
      return search ? action(*search) : RECERR::OpenFailed;
    });
  }

 private:
  const char* m_failureText;
};

// A search lives from its open to its close, so a step never meets a closed one and SearchFailed cannot arise: an
// exhausted search is no further hit, and a store failure inside a step is thrown to the frame (InvalidArgument).
RECERR NextHit(RECFT& search, _FoundText& found, bool thisPageOnly) {
  ClearFoundText(found);
  return search.FindNext(found, thisPageOnly) ? RECERR::Ok : RECERR::NoMoreHits;
}

template <class Target>
RECERR ProcessText(Target target, const _FoundText* found, FindTextAction action, bool apply) {
  return FindTextCall("Error in DFProcessText").On(target, found, [&](const RECFT& search) {
    search.ProcessFound(*found, action, apply);
    return RECERR::Ok;
  });
}

template <class Target>
RECERR RedactText(Target target, const _FoundText* found) {
  return FindTextCall("Error in DFRedactText").On(target, found, [&](RECFT& search) {
    search.RedactFoundText(*found);
    return RECERR::Ok;
  });
}

}  // namespace

RECERR DFFindTextFirst(LS_OBJID document, int pageIndex, int position, const char16_t* const* patterns, int options,
                       int contextSize, RECFT** search, _FoundText* found, bool thisPageOnly) {
  return FindTextCall("Error in DFFindTextFirst").Run([&](CFindTextSessions& sessions) {
    if (search == nullptr || found == nullptr) return RECERR::InvalidArgument;
    const std::shared_ptr<RECFT> opened = RECFT::Open({document, pageIndex, position, patterns, options, contextSize});
    if (!opened) return RECERR::OpenFailed;
    *search = sessions.Add(opened);
    return NextHit(*opened, *found, thisPageOnly);
  });
}

RECERR DFFindTextNext(RECFT* search, _FoundText* found, bool thisPageOnly) {
  return FindTextCall("Error in DFFindTextNext").On(search, found, [&](RECFT& known) {
    return NextHit(known, *found, thisPageOnly);
  });
}

RECERR DFFindTextClose(RECFT* search) {
  return FindTextCall("Error in DFFindTextClose").Run([&](CFindTextSessions& sessions) {
    return sessions.Remove(search) ? RECERR::Ok : RECERR::InvalidArgument;
  });
}

RECERR DFProcessText(RECFT* search, const _FoundText* found, FindTextAction action, bool apply) {
  return ProcessText(search, found, action, apply);
}

RECERR DFProcessText(LS_OBJID document, const _FoundText* found, FindTextAction action, bool apply) {
  return ProcessText(document, found, action, apply);
}

RECERR DFRedactText(RECFT* search, const _FoundText* found) { return RedactText(search, found); }

RECERR DFRedactText(LS_OBJID document, const _FoundText* found) { return RedactText(document, found); }

RECERR DFExecuteRedaction(LS_OBJID document, int page) {
  return FindTextCall("Error in DFExecuteRedaction").Run([&](const CFindTextSessions&) {
    const auto search = RECFT::Open({document, std::max(page, 0)});
    if (!search) return RECERR::OpenFailed;
    search->ExecuteRedaction(page);
    return RECERR::Ok;
  });
}
