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

// Each child is visited before the next one is fetched, so a visit sees the store's iterator where the walk left it.
// A failed step ends the walk after the children that came before it were visited.
template <class Init, class Next, class Visit>
void ForEachChild(const DFReporter& reporter, LS_OBJID id, Init init, Next next, const ChildWalkTexts& texts,
                  Visit visit, int line = __builtin_LINE()) {
  reporter.Check(store_walk::Start(init, id), texts.init, line);
  const char* stepText = texts.firstNext;
  for (LS_OBJID child;; stepText = texts.laterNext) {
    reporter.Check(store_walk::Step(next, id, child), stepText, line);
    if (!child) return;
    visit(store_walk::Typed(child));
  }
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
