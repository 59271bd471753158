// Lists the paragraphs and pictures that heading detection looks at, in reading order. A table stands for the
// paragraphs of its cells; document headers and footers are left out.
#pragma once

#include <vector>

#include "dorvu/Types.h"

struct CHDObjRef {
  L_OBJTYPE m_objType;
  LS_OBJID m_objId;
  L_OBJTYPE m_container;  // a group or a cell
};

using HDObjRefList = std::vector<CHDObjRef>;

// These throw a failure of the store.
void HDGetParPicTablesFromArticle(LS_OBJID articleId, HDObjRefList& list);
void HDGetParPicTablesFromGroup(LS_OBJID groupId, HDObjRefList& list, L_OBJTYPE container);

// These report it and keep what they have found.
void HDGetCellsFromTable(LS_OBJID tableId, HDObjRefList& list);
void HDGetParasFromCell(LS_OBJID cellId, HDObjRefList& list);
