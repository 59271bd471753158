#include "DFormat/headings/CHDObjInfo.h"

#include "Nupa/base/StoreCall.h"
#include "dorvu/Picture.h"
#include "dorvu/Table.h"

void CHDPicInfo::Evaluate(HDBulletCounter&) {
  if (!m_objId) return;
  const OpenedObject opened(m_objId, L_LPIOpenLPicture, L_LPICloseLPicture);
  LS_OBJID image;
  _LS_SHAPE shape;
  L_LPIGetImage(m_objId, &image, &shape);
  m_rect = shape.boundingRect;
  L_LPIGetAlignment(m_objId, &m_alignment);
  L_LPIGetSpaceBefore(m_objId, &m_spaceBefore);
  L_LPIGetSpaceAfter(m_objId, &m_spaceAfter);
}

void CHDTableInfo::Evaluate(HDBulletCounter&) {
  if (!m_objId) return;
  const OpenedObject opened(m_objId, L_LTOpenLTable, L_LTCloseLTable);
  _LS_SHAPE shape;
  L_LTGetShape(m_objId, &shape);
  m_rect = shape.boundingRect;
  L_LTGetAlignment(m_objId, &m_alignment);
  L_LTGetSpaceBefore(m_objId, &m_spaceBefore);
  L_LTGetSpaceAfter(m_objId, &m_spaceAfter);
}
