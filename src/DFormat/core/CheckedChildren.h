// Walks over the store's iterators whose failure is reported with the text of the call, and thrown.
#pragma once

#include "Nupa/base/StoreCall.h"
#include "Util/DFTrace.h"

// The children are listed before the first visit, so a visit may use the same iterator or change the store. Those that
// came before a failure are still visited.
template <class Init, class Next, class Visit>
void ForEachChild(const DFReporter& reporter, LS_OBJID id, Init init, const char* initText, Next next,
                  const char* nextText, Visit visit, int line = __builtin_LINE()) {
  RECERR result = RECERR::Ok;
  const char* failedCall = nullptr;
  const auto noteFailure = [&](RECERR code, bool started) {
    result = code;
    failedCall = started ? nextText : initText;
  };
  for (const TypedObjId& child : StoreChildren(id, init, next, noteFailure)) visit(child);
  reporter.Check(result, failedCall, line);
}

template <class Init, class Next>
std::vector<TypedObjId> CheckedChildren(const DFReporter& reporter, LS_OBJID id, Init init, const char* initText,
                                        Next next, const char* nextText, int line = __builtin_LINE()) {
  return StoreChildren(id, init, next,
                       [&](RECERR code, bool started) { reporter.Check(code, started ? nextText : initText, line); });
}
