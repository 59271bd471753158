// Walks over the store's iterators whose failure is reported with the text of the call, and thrown.
#pragma once

#include <vector>

#include "Nupa/base/StoreCall.h"
#include "Util/DFTrace.h"

// The texts of the calls of one walk. Some callers write the first step of a walk other than the later ones.
struct ChildWalkTexts {
  const char* init;
  const char* firstNext;
  const char* laterNext;
};

// The children are listed before the first visit, so a visit may use the same iterator or change the store. Those that
// came before a failure are still visited.
template <class Init, class Next, class Visit>
void ForEachChild(const DFReporter& reporter, LS_OBJID id, Init init, Next next, const ChildWalkTexts& texts,
                  Visit visit, int line = __builtin_LINE()) {
  RECERR result = RECERR::Ok;
  bool started = false;
  const auto noteFailure = [&](RECERR code, bool walking) {
    result = code;
    started = walking;
  };
  const std::vector<TypedObjId> children = StoreChildren(id, init, next, noteFailure);
  for (const TypedObjId& child : children) visit(child);
  const char* failedCall = !started ? texts.init : children.empty() ? texts.firstNext : texts.laterNext;
  reporter.Check(result, failedCall, line);
}

template <class Init, class Next, class Visit>
void ForEachChild(const DFReporter& reporter, LS_OBJID id, Init init, const char* initText, Next next,
                  const char* nextText, Visit visit, int line = __builtin_LINE()) {
  ForEachChild(reporter, id, init, next, {initText, nextText, nextText}, visit, line);
}

template <class Init, class Next>
std::vector<TypedObjId> CheckedChildren(const DFReporter& reporter, LS_OBJID id, Init init, const char* initText,
                                        Next next, const char* nextText, int line = __builtin_LINE()) {
  return StoreChildren(id, init, next,
                       [&](RECERR code, bool started) { reporter.Check(code, started ? nextText : initText, line); });
}
