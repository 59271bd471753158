/*
 * Climbs from an object towards the root by asking the store for one parent id at a time. The
 * layout walks share ParentOf, which throws as soon as the store refuses a parent, and stop at a
 * type or an id. The group walk reads types and parents through its own trace, so its failures are
 * reported under its own name.
 */
#include "DFormat/structure/Ancestors.h"

#include "Util/DFTrace.h"
#include "dorvu/Group.h"
#include "dorvu/Object.h"

namespace {

constexpr DFReporter kReporter(kDFFormatterSource);

LS_OBJID ParentOf(LS_OBJID id) {
  LS_OBJID parent;
  kReporter.Check(L_LOGetParentId(id, &parent), "L_LOGetParentId( parentId , &parentId )");
  return parent;
}

}  // namespace

LS_OBJID FindAncestorOfType(LS_OBJID objId, L_OBJTYPE type) {
  for (LS_OBJID ancestor = ParentOf(objId);; ancestor = ParentOf(ancestor)) {
    const L_OBJTYPE ancestorType = L_GetObjType(ancestor);
    if (ancestorType == type) return ancestor;
    // Ends a walk without a match before it asks for the parent of an id that has no type.
    if (ancestorType == L_OT_NONE) break;
  }
  kReporter.Log("End");
  throw RECERR::InvalidObject;
}

LS_OBJID FindTopLevelObject(LS_OBJID objId) {
  if (L_GetObjType(objId) == L_OT_LOGICALPAGE) return L_NULL_ID;
  // Past the root, asking for the parent of the null id fails.
  for (LS_OBJID parent = ParentOf(objId); L_GetObjType(parent) != L_OT_LOGICALPAGE; parent = ParentOf(parent)) {
    // Trails one step behind the parent: for an area in a column on the page, the column is
    // returned.
    objId = parent;
  }
  return objId;
}

LS_OBJID FindAreaMember(LS_OBJID objId) {
  const LS_OBJID area = FindAncestorOfType(objId, L_OT_LAREA);
  for (LS_OBJID parent = ParentOf(objId); parent != area; parent = ParentOf(parent)) objId = parent;
  return objId;
}

AreaGroup FindAreaGroup(LS_OBJID group) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::FindAreaGroup");
  const auto readType = [&](LS_OBJID id) {
    _LE_GROUPTYPE type = L_GT_NONE;
    trace.Check(L_LGGetType(id, &type), "L_LGGetType( areaGroup , &type )");
    return type;
  };
  const auto readParent = [&](LS_OBJID id) {
    LS_OBJID parent;
    trace.Check(L_LOGetParentId(id, &parent), "L_LOGetParentId( areaGroup , &areaGroupParent)");
    return parent;
  };
  // The start group's type is read before its parent, every other group's parent before its type. At the article,
  // asking for the group type fails.
  AreaGroup found{group, {}};
  _LE_GROUPTYPE type = readType(found.id);
  found.parent = readParent(found.id);
  // Both fields are moved up together, so on leaving, the parent belongs to the group found.
  while (type != L_GT_AREA) {
    found.id = found.parent;
    found.parent = readParent(found.id);
    type = readType(found.id);
  }
  return found;
}
