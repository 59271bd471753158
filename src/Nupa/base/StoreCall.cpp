#include "Nupa/base/StoreCall.h"

#include <algorithm>
#include <filesystem>

#include "Nupa/geometry/NupaShape.h"
#include "dorvu/Log.h"
#include "dorvu/Object.h"

RECERR LogStoreResult(RECERR code, const StoreCallSite& site) {
  if (code == RECERR::Ok) return code;
  return L_NewError("NUPA", "../Nupa/" + std::filesystem::path(site.file).stem().string(), site.line, site.text, code);
}

RECERR LoadStoreShape(RECERR (*get)(LS_OBJID, _LS_SHAPE*), LS_OBJID id, NupaShape& shape, const StoreCallSite& site) {
  _LS_SHAPE fromStore;
  const RECERR code = LogStoreResult(get(id, &fromStore), site);
  if (code == RECERR::Ok) shape = NupaShape(fromStore);
  return code;
}

OpenedObject::~OpenedObject() {
  const RECERR code = m_close(m_id);
  if (m_site.text) LogStoreResult(code, m_site);
}

namespace store_walk {

RECERR Start(RECERR (*init)(LS_OBJID, L_ITERATOR, bool), LS_OBJID id) { return init(id, nullptr, false); }

RECERR Start(RECERR (*init)(LS_OBJID, L_ITERATOR), LS_OBJID id) { return init(id, nullptr); }

RECERR Start(RECERR (*init)(LS_OBJID), LS_OBJID id) { return init(id); }

RECERR Step(RECERR (*next)(LS_OBJID, LS_OBJID*, L_OBJTYPE*, L_ITERATOR), LS_OBJID id, LS_OBJID& child) {
  L_OBJTYPE type = L_OT_NONE;
  return next(id, &child, &type, nullptr);
}

RECERR Step(RECERR (*next)(LS_OBJID, LS_OBJID*, L_ITERATOR), LS_OBJID id, LS_OBJID& child) {
  return next(id, &child, nullptr);
}

RECERR Step(RECERR (*next)(LS_OBJID, LS_OBJID*, _LS_COUNTRANGE*), LS_OBJID id, LS_OBJID& child) {
  _LS_COUNTRANGE range;
  return next(id, &child, &range);
}

RECERR Step(RECERR (*next)(LS_OBJID, _LS_COUNTRANGE*, LS_OBJID*, L_ITERATOR), LS_OBJID id, LS_OBJID& child) {
  _LS_COUNTRANGE range;
  return next(id, &range, &child, nullptr);
}

RECERR Step(RECERR (*next)(LS_OBJID, LS_OBJID*), LS_OBJID id, LS_OBJID& child) { return next(id, &child); }

TypedObjId Typed(LS_OBJID id) { return {L_GetObjType(id), id}; }

}  // namespace store_walk

std::vector<LS_OBJID> StoreMembersKeepingWalk(LS_OBJID id, RECERR (*init)(LS_OBJID, L_ITERATOR, bool),
                                              RECERR (*next)(LS_OBJID, LS_OBJID*, L_ITERATOR), RECERR* failure) {
  if (failure) *failure = RECERR::Ok;
  // What the walk gives next, and after that: null at its end, and before it was ever begun.
  LS_OBJID ahead, afterThat;
  RECERR code = next(id, &ahead, nullptr);
  if (code == RECERR::Ok && ahead && next(id, &afterThat, nullptr) != RECERR::Ok) afterThat = L_NULL_ID;

  std::vector<LS_OBJID> members;
  if (code == RECERR::Ok) code = init(id, nullptr, false);
  for (LS_OBJID member; code == RECERR::Ok && (code = next(id, &member, nullptr)) == RECERR::Ok && member;) {
    members.push_back(member);
  }
  if (failure) *failure = code;

  // A walk at its end stays there, as the listing leaves it. Otherwise it goes the way its two steps went: one that
  // gave nothing after its member stood at the last member going forward, or at the first going backward.
  const auto at = std::ranges::find(members, ahead);
  if (!ahead || at == members.end()) return members;
  const size_t index = at - members.begin();
  const bool backwards = afterThat ? index > 0 && members[index - 1] == afterThat : index + 1 != members.size();
  if (init(id, nullptr, backwards) != RECERR::Ok) return members;
  for (size_t steps = backwards ? members.size() - 1 - index : index; steps > 0; --steps) {
    LS_OBJID passed;
    if (next(id, &passed, nullptr) != RECERR::Ok) break;
  }
  return members;
}
