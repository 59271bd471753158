#include "Nupa/base/StoreCall.h"

#include <filesystem>

#include "Nupa/geometry/NupaShape.h"
#include "dorvu/Log.h"
#include "dorvu/Object.h"

RECERR LogStoreResult(RECERR code, const StoreCallSite& site) {
  if (code == RECERR::Ok) return code;
  return L_NewError("NUPA", "../Nupa/" + std::filesystem::path(site.file).stem().string(), site.line, site.text, code);
}

RECERR LoadStoreShape(RECERR (*get)(LS_OBJID, _LS_SHAPE*), LS_OBJID id, NupaShape& shape, const StoreCallSite& site) {
  _LS_SHAPE stored;
  const RECERR code = LogStoreResult(get(id, &stored), site);
  if (code == RECERR::Ok) shape = NupaShape(stored);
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
