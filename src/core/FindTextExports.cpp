#include <algorithm>

#include "DFormat/core/CDocFormatters.h"
#include "Util/LogSource.h"
#include "core/KeptFormatter.h"
#include "morvat/FindText.h"
#include "morvat/QMVFormatterMgr.h"
#include "search/FindTextSessions.h"
#include "search/RECFT.h"

namespace {

constexpr LogSource kLog{"PF", "Formatter"};

// What an export answers, and whether it logs the answer. The export logs its own refusals and what is thrown at it; an
// action that fails answers for itself, without a log line.
struct Answer {
  Answer(RECERR code) : code(code) {}  // implicit: a plain code is logged when it fails
  Answer(RECERR code, bool logged) : code(code), logged(logged) {}

  RECERR code;
  bool logged = true;
};

Answer ActionAnswer(bool succeeded) { return {succeeded ? RECERR::Ok : RECERR::InvalidArgument, false}; }

// The frame of one export, which logs all its failures with the same text.
class FindTextCall {
 public:
  explicit constexpr FindTextCall(const char* failureText) : m_failureText(failureText) {}

  template <class Body>
  RECERR Run(Body body) const {
    Answer answer = RECERR::ConversionFailed;
    try {
      if (CDocFormatters* registry = DocFormatterRegistry()) answer = body(registry->m_searches);
    } catch (...) {
      answer = RECERR::InvalidArgument;
    }
    if (answer.logged && Failed(answer.code)) kLog.Log(m_failureText);
    return answer.code;
  }

  // On a search that the host holds; the action itself answers for a missing record.
  template <class Action>
  RECERR On(RECFT* handle, const _FoundText*, Action action) const {
    return Run([&](const CFindTextSessions& sessions) -> Answer {
      const std::shared_ptr<RECFT> search = sessions.Find(handle);
      if (!search) return RECERR::InvalidArgument;
      return action(*search);
    });
  }

  // On a search that is opened at the hit for this one call.
  template <class Action>
  RECERR On(LS_OBJID document, const _FoundText* found, Action action) const {
    return Run([&](const CFindTextSessions&) -> Answer {
      if (found == nullptr) return RECERR::InvalidArgument;
      const auto search = RECFT::Open({document, found->pageIndex, found->contextStart + found->hitOffset});
      if (!search) return RECERR::OpenFailed;
      return action(*search);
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

// The page editor may hold the page that an action changed, and the formatter that the document keeps the page's text
// and the headers and footers that a redaction parts; failed or not, what the action wrote stays.
template <class Action>
auto Followed(const RECFT& search, const _FoundText* found, Action action) {
  const LS_OBJID page = found ? search.PageOf(found->pageIndex) : L_NULL_ID;
  return FollowingHeadersAndFooters(search.DocumentId(), action, [&] {
    if (!page) return;
    QMVFormatterMgr::FollowOutsideChange(search.DocumentId(), page);
    FollowChangedPage(search.DocumentId(), page);
  });
}

template <class Target>
RECERR ProcessText(Target target, const _FoundText* found, FindTextAction action, bool apply) {
  return FindTextCall("Error in DFProcessText").On(target, found, [&](const RECFT& search) {
    return Followed(search, found,
                    [&] { return ActionAnswer(found != nullptr && search.ProcessFound(*found, action, apply)); });
  });
}

template <class Target>
RECERR RedactText(Target target, const _FoundText* found) {
  return FindTextCall("Error in DFRedactText").On(target, found, [&](RECFT& search) {
    return Followed(search, found, [&] { return ActionAnswer(found != nullptr && search.RedactFoundText(*found)); });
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
    return found != nullptr ? NextHit(known, *found, thisPageOnly) : RECERR::InvalidArgument;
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
    // Only the page named is written, and a negative page names them all. What a failing page leaves redacted on the
    // others stays so.
    FollowingHeadersAndFooters(
        document, [&] { search->ExecuteRedaction(page); },
        [&] {
          if (page < 0) return QMVFormatterMgr::FollowOutsideChange(document, L_NULL_ID);
          if (const LS_OBJID written = search->PageOf(page)) {
            QMVFormatterMgr::FollowOutsideChange(document, written);
            FollowChangedPage(document, written);
          }
        });
    return RECERR::Ok;
  });
}
