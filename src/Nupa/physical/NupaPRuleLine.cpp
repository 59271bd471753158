/*
 * Keeps a ruled line as two pairs of end points, the recognised ones and the adjusted ones, and
 * derives its rectangle from the adjusted pair. Loading reads both pairs and then rebuilds the
 * shape, which depends on the points and the width being there first. Writing and copying pass the
 * points on as they are, and turning the page turns all four.
 */
#include "Nupa/physical/NupaPRuleLine.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/geometry/Orientation.h"
#include "Util/NodeSettings.h"
#include "dorvu/PhysicalPage.h"
#include "dorvu/PhysicalRuleLine.h"

namespace {

// Moves only the end point, and by no more than the width. With width 4, a line from (100,50) to
// (103,400) ends at (100,400). The horizontal distance is tested first, so a line short enough to
// pass both tests becomes vertical.
void Straighten(const tagPOINT& start, tagPOINT& end, int32_t width) {
  if (start.x == end.x || start.y == end.y) return;
  if (std::abs(start.x - end.x) <= width) {
    end.x = start.x;
  } else if (std::abs(start.y - end.y) <= width) {
    end.y = start.y;
  }
}

}  // namespace

void NupaPRuleLine::UpdateShape() {
  tagPOINT& start = m_StartPosition;
  tagPOINT& end = m_EndPosition;
  Straighten(start, end, m_LineAttr.width);
  // Each axis is ordered by itself, which gives the rectangle below its left before its right and
  // its top before its bottom.
  if (start.x > end.x) std::swap(start.x, end.x);
  if (start.y > end.y) std::swap(start.y, end.y);

  // Half the width, rounded up, and one more so that even a hairline has a surface.
  const int32_t reach = (m_LineAttr.width + 3) / 2;
  m_shape = NupaShape(start.y == end.y ? tagRECT{start.x, std::max(start.y - reach, 0), end.x, start.y + reach}
                                       : tagRECT{std::max(start.x - reach, 0), start.y, end.x + reach, end.y});
}

RuleLineInfo NupaPRuleLine::GetLineInfo() const {
  // Doubles keep the squares below from overflowing 32 bits. The length is then cut to a whole
  // number: distances of 3 and 3 give 4. Equal distances count as horizontal, as does a line of no
  // length.
  const double dx = m_EndPosition.x - m_StartPosition.x;
  const double dy = m_EndPosition.y - m_StartPosition.y;
  return {.origStart = m_StartOrigPosition,
          .origEnd = m_EndOrigPosition,
          .start = m_StartPosition,
          .end = m_EndPosition,
          .type = m_LineAttr.type,
          .horizontal = std::abs(dx) >= std::abs(dy),
          .length = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy)),
          .width = m_LineAttr.width,
          .statusBits = m_StatusBits};
}

void NupaPRuleLine::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_PRLOpenPRuleLine(m_ownID));
  if (IsInStore()) {
    const auto opened = NUPA_CLOSE_AT_EXIT(L_PRLClosePRuleLine, m_ownID);
    RegisterInStorage();
    NUPA_STORE_CALL(L_PRLGetLineAttr(m_ownID, &m_LineAttr));
    NUPA_STORE_CALL(L_PRLGetOrigPosition(m_ownID, &m_StartOrigPosition, &m_EndOrigPosition));
    NUPA_STORE_CALL(L_PRLGetPosition(m_ownID, &m_StartPosition, &m_EndPosition));
    NUPA_STORE_CALL(L_PRLGetStatus(m_ownID, &m_StatusBits));
  }
  // Runs even if the store had no line, so the shape agrees with whatever points and width the
  // node holds.
  UpdateShape();
}

void NupaPRuleLine::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_PRLOpenPRuleLine(m_ownID));
  } else {
    AdoptStoreObject(*this, L_PPGAddPRuleLine(parentId));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PRLClosePRuleLine, m_ownID);
  WriteAttributes();
}

void NupaPRuleLine::WriteAttributes() {
  NUPA_STORE_CALL(L_PRLSetLineAttr(m_ownID, m_LineAttr));
  NUPA_STORE_CALL(L_PRLSetOrigPosition(m_ownID, m_StartOrigPosition, m_EndOrigPosition));
  NUPA_STORE_CALL(L_PRLSetPosition(m_ownID, m_StartPosition, m_EndPosition));
  NUPA_STORE_CALL(L_PRLSetStatus(m_ownID, m_StatusBits));
}

void NupaPRuleLine::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPRuleLine> line = source.As<NupaPRuleLine>();
  if (!line) return;
  m_LineAttr = line->m_LineAttr;
  m_StartOrigPosition = line->m_StartOrigPosition;
  m_EndOrigPosition = line->m_EndOrigPosition;
  m_StartPosition = line->m_StartPosition;
  m_EndPosition = line->m_EndPosition;
  m_StatusBits = line->m_StatusBits;
}

void NupaPRuleLine::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  // The recognised points turn along with the adjusted ones, so that both pairs stay in the same
  // page coordinates.
  for (tagPOINT* point : {&m_StartOrigPosition, &m_EndOrigPosition, &m_StartPosition, &m_EndPosition}) {
    RotatePoint(*point, applied, pageSize);
  }
}

void NupaPRuleLine::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  writer.WriteBorderAttributes(m_LineAttr);
  writer.AddPointAttribute("start", m_StartPosition);
  writer.AddPointAttribute("end", m_EndPosition);
  writer.AddHexAttribute("statusBits", m_StatusBits);
  writer.AddPointAttribute("StartOrig", m_StartOrigPosition);
  writer.AddPointAttribute("EndOrig", m_EndOrigPosition);
}
