/*
 * Answers whether a container may be turned into a table, and where a run of vertically
 * overlapping nodes ends.
 */
#include "ReadOrder/frames/FrameContent.h"

#include "Nupa/layout/NupaLArea.h"
#include "ReadOrder/detector/CROD.h"
#include "Util/FormatterSettingImpl.h"

bool MayBecomeTable(const CROD& rod, const NupaNode& container) {
  if (!rod.m_detectLayoutTable) return false;
  if (rod.m_setting->m_rod.graphicsInTable) return true;
  const NodeList areas = CollectNodesOfType(container, NodeType::Area);
  return std::none_of(areas.begin(), areas.end(), IsPictureArea);
}

NodePosition EndOfBand(NodePosition first, NodePosition end) {
  int32_t lowest = (*first)->Box().bottom;
  // Boxes from 0 to 100, 80 to 150 and 150 to 200 end the run at the third, as 150 is not above
  // 150.
  for (; first != end && (*first)->Box().top < lowest; ++first) lowest = std::max(lowest, (*first)->Box().bottom);
  return first;
}
