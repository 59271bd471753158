#include "ReadOrder/grow/GrowthCheckpoints.h"

#include "ReadOrder/detector/CROD.h"
#include "Util/FormatterSettingImpl.h"

NodeCheckSetting& GrowthCheckOptions(const CROD& rod) { return rod.m_setting->m_debug.rod.checkOptions; }

void CheckpointShowing(const CROD& rod, std::string_view name, ShapeKind kind) {
  NodeDrawSetting& draw = rod.m_setting->m_debug.rod.drawOptions;
  draw.shapeKinds = static_cast<uint32_t>(kind);
  rod.ShowCheckpoint(name);
  draw.shapeKinds = static_cast<uint32_t>(ShapeKind::Main);
  rod.CheckCheckpoint(name);
}

void ColumnCheckpoint(const CROD& rod, std::string_view name) {
  NodeDrawSetting& draw = rod.m_setting->m_debug.rod.drawOptions;
  draw.pageMargins = true;
  rod.ShowCheckpoint(name);
  draw.pageMargins = false;
  rod.CheckCheckpoint(name);
}

void LooseColumnCheckpoint(const CROD& rod, std::string_view name) {
  GrowthCheckOptions(rod).containmentCheck = false;
  ColumnCheckpoint(rod, name);
  GrowthCheckOptions(rod).containmentCheck = true;
}
