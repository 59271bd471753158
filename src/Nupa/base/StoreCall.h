// How the element classes call the store: a failure is logged with the text of the call, and the work goes on.
//
//   const auto opened = NUPA_OPEN(L_LAOpenLArea, L_LACloseLArea, m_ownID);
//   NUPA_STORE_CALL(L_LAGetType(m_ownID, &m_Type));
//   NUPA_LOAD_SHAPE(L_LAGetShape, m_ownID, m_shape);
//   for (const auto& [type, id] : NUPA_STORE_CHILDREN(L_LAInitLParlikeIterator, L_LANextLParlikeId, m_ownID)) ...
#pragma once

#include <vector>

#include "dorvu/Types.h"

class NupaShape;

// Gives the call's result.
#define NUPA_STORE_CALL(...) LogStoreResult((__VA_ARGS__), NUPA_CALL_SITE(#__VA_ARGS__))
// Opens the object, and gives the guard that closes it.
#define NUPA_OPEN(open, close, id) (NUPA_STORE_CALL(open(id)), NUPA_CLOSE_AT_EXIT(close, id))
// The guard alone, for an object that an add or insert call left open.
#define NUPA_CLOSE_AT_EXIT(close, id) OpenedObject(id, close, NUPA_CALL_SITE(#close "(" #id ")"))
// Leaves the shape as it is when the call fails.
#define NUPA_LOAD_SHAPE(get, id, shape) LoadStoreShape(get, id, shape, NUPA_CALL_SITE(#get "(" #id ", &" #shape ")"))
#define NUPA_STORE_CHILDREN(init, next, id)                                                                \
  StoreChildren(id, init, next, [](RECERR code, bool started) {                                            \
    LogStoreResult(code, started ? NUPA_CALL_SITE(#next "(" #id ")") : NUPA_CALL_SITE(#init "(" #id ")")); \
  })
#define NUPA_CALL_SITE(text) (StoreCallSite{__FILE__, __LINE__, text})

struct StoreCallSite {
  const char* file;
  int32_t line;
  const char* text;
};

RECERR LogStoreResult(RECERR code, const StoreCallSite& site);
RECERR LoadStoreShape(RECERR (*get)(LS_OBJID, _LS_SHAPE*), LS_OBJID id, NupaShape& shape, const StoreCallSite& site);

// Closes a store object when it goes out of scope. Without a call site, a failure to close is not logged.
class [[nodiscard]] OpenedObject {
 public:
  using Call = RECERR (*)(LS_OBJID);

  OpenedObject(LS_OBJID id, Call close, StoreCallSite site = {}) : m_id(id), m_close(close), m_site(site) {}
  OpenedObject(LS_OBJID id, Call open, Call close) : OpenedObject(id, close) { open(id); }
  OpenedObject(const OpenedObject&) = delete;
  OpenedObject& operator=(const OpenedObject&) = delete;
  ~OpenedObject();

 private:
  LS_OBJID m_id;
  Call m_close;
  StoreCallSite m_site;
};

struct TypedObjId {
  L_OBJTYPE type = L_OT_NONE;
  LS_OBJID id;

  bool operator==(const TypedObjId&) const = default;
};

namespace store_walk {

RECERR Start(RECERR (*init)(LS_OBJID, L_ITERATOR, bool), LS_OBJID id);
RECERR Start(RECERR (*init)(LS_OBJID, L_ITERATOR), LS_OBJID id);
RECERR Start(RECERR (*init)(LS_OBJID), LS_OBJID id);
RECERR Step(RECERR (*next)(LS_OBJID, LS_OBJID*, L_OBJTYPE*, L_ITERATOR), LS_OBJID id, LS_OBJID& child);
RECERR Step(RECERR (*next)(LS_OBJID, LS_OBJID*, L_ITERATOR), LS_OBJID id, LS_OBJID& child);
RECERR Step(RECERR (*next)(LS_OBJID, LS_OBJID*, _LS_COUNTRANGE*), LS_OBJID id, LS_OBJID& child);
RECERR Step(RECERR (*next)(LS_OBJID, _LS_COUNTRANGE*, LS_OBJID*, L_ITERATOR), LS_OBJID id, LS_OBJID& child);
RECERR Step(RECERR (*next)(LS_OBJID, LS_OBJID*), LS_OBJID id, LS_OBJID& child);
TypedObjId Typed(LS_OBJID id);

}  // namespace store_walk

// All that one of the store's iterators gives, as a copy: the loop over it may change the store. A failure ends the
// list and goes to `onFailure`, which is also told whether the walk had started.
template <class Init, class Next, class OnFailure>
std::vector<TypedObjId> StoreChildren(LS_OBJID id, Init init, Next next, OnFailure onFailure) {
  std::vector<TypedObjId> children;
  RECERR code = store_walk::Start(init, id);
  const bool started = code == RECERR::Ok;
  for (LS_OBJID child; code == RECERR::Ok && (code = store_walk::Step(next, id, child)) == RECERR::Ok && child;) {
    children.push_back(store_walk::Typed(child));
  }
  if (code != RECERR::Ok) onFailure(code, started);
  return children;
}

template <class Init, class Next>
std::vector<TypedObjId> StoreChildren(LS_OBJID id, Init init, Next next) {
  return StoreChildren(id, init, next, [](RECERR, bool) {});
}

// The members of a list that is walked with its owner's one cursor, which the host may be in the middle of: that
// cursor is put back where it stood, so that the host's next step gives what it would have given. The walk's place is
// read from the steps it gives; a failure ends the list and is given back.
std::vector<LS_OBJID> StoreMembersKeepingWalk(LS_OBJID id, RECERR (*init)(LS_OBJID, L_ITERATOR, bool),
                                              RECERR (*next)(LS_OBJID, LS_OBJID*, L_ITERATOR),
                                              RECERR* failure = nullptr);
