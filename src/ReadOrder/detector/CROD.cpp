/*
 * Runs layout detection for one page between two progress reports, and gives the steps their
 * checkpoint calls. The constructor takes the physical and the logical page from the page header.
 * `DetectLayout` then fits the shared settings to the page, opens the debug window and runs the
 * main workflow, showing and checking the page before and after it. The debug options are written
 * into the settings object itself, so they outlast the call.
 */
#include "ReadOrder/detector/CROD.h"

#include "Nupa/diag/Checkpoint.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Util/FormatterSettingImpl.h"

namespace {

// A page descriptor has a byte for the page's columns, one for its tables and one for its pictures.
constexpr uint32_t kNoDescriptor = 0;
constexpr uint32_t kDefaultDescriptor = 0x10101;
constexpr int kTableByte = 1;
constexpr int kPictureByte = 2;
constexpr uint8_t kAutomatic = 4;

// The two whole values leave every byte to detection; for others the byte asked for decides alone.
// With 0x40101, byte 2 is 4 and passes, while byte 1 is 1 and does not.
bool LeavesToDetection(uint32_t descriptor, int byte) {
  return descriptor == kNoDescriptor || descriptor == kDefaultDescriptor ||
         static_cast<uint8_t>(descriptor >> (8 * byte)) == kAutomatic;
}

void SetUpDebugOptions(RodDebugSetting& debug, bool keepsZoneOrder) {
  for (NodeWalkSetting* shown : std::initializer_list<NodeWalkSetting*>{&debug.drawOptions, &debug.dumpOptions}) {
    shown->noDescendTypes.Add(NodeType::Area);
    shown->excludeTypes.Add(NodeType::Font);
  }
  debug.dumpOptions.pagePart = true;

  NodeCheckSetting& check = debug.checkOptions;
  check.noDescendTypes.Add(NodeType::PhysPage);
  check.noDescendTypes.Add(NodeType::TextLine);
  check.excludeTypes.Add(NodeType::PhysPage);
  check.zoneOrderCheck = keepsZoneOrder;
  check.sideListCheck = true;
  check.pageLetterRanges = false;  // the lines own their letters by now
  check.flowOrderCheck = false;
  check.exactGridCheck = false;
  check.pictureAreasChecked = false;
  check.previousCoverage = 0.0;
}

}  // namespace

CROD::CROD(const NupaNodePtr& pageHeader, const NodeList& textAreas, const NodeList& ignoreZones,
           FormatterSettingImpl* setting, CFormatterHintMan* hintMan)
    : m_pageHeader(pageHeader.As<NupaPageHeader>()),
      m_textAreas(textAreas),
      m_ignoreZones(ignoreZones),
      m_setting(setting),
      m_hintMan(hintMan) {
  // Both pages then stay null. `DetectLayout` reads through the header and the settings, so it
  // needs both.
  if (!m_pageHeader) return;
  m_physPage = m_pageHeader->m_physPage;
  m_logPage = m_pageHeader->m_logPage;
}

void CROD::DetectLayout(uint32_t firstStep, uint32_t lastStep) {
  RodParameters& parameters = m_setting->m_rod;
  PageDebugSetting& debug = m_setting->m_debug;
  SetUpDebugOptions(debug.rod, parameters.keepZoneOrderActPage_Hidden);
  // Changed in the settings themselves, before the workflow starts, so that its steps find the
  // switch already off.
  if (parameters.keepZoneOrderActPage_Hidden) parameters.joinArea = false;
  m_detectLayoutTable = parameters.detectLayoutTable && LeavesToDetection(m_pageHeader->m_pageDescriptor, kTableByte);
  m_textOnImage = parameters.textOnImage && LeavesToDetection(m_pageHeader->m_pageDescriptor, kPictureByte);
  // A stop here leaves the settings above changed, but comes before the windows are reset and the
  // workflow runs.
  if (UpdateProgress(m_setting->m_progress, firstStep)) return;

  m_savedWindow = m_rotatedWindow = nullptr;
  m_window = OpenCheckpointWindowIf(debug.draw, m_pageHeader, debug.rod.draw.Get(), "ROD");
  ShowCheckpoint("Input_of_ROD");
  CheckCheckpoint("Input_of_ROD", m_pageHeader);
  // `SetUpDebugOptions` turned this off for the check of the input; the checks from here on
  // include the picture areas.
  debug.rod.checkOptions.pictureAreasChecked = true;
  RODMainWorkFlow();
  ShowCheckpoint("Output_of_ROD");
  CheckCheckpoint("Output_of_ROD", m_pageHeader);
  UpdateProgress(m_setting->m_progress, lastStep);
}

void CROD::ShowCheckpoint(std::string_view name, const NupaNodePtr& shown) const {
  // Without settings there is neither a debug setup nor a switch to consult, so the call does
  // nothing.
  if (!m_setting) return;
  ::ShowCheckpoint(m_setting->m_debug, m_setting->m_debug.rod, name, shown ? shown : NupaNodePtr(m_logPage), m_window);
}

void CROD::CheckCheckpoint(std::string_view name, const NupaNodePtr& checked) const {
  if (!m_setting) return;
  PageDebugSetting& debug = m_setting->m_debug;
  ::CheckCheckpoint(debug, debug.rod, name, checked ? checked : NupaNodePtr(m_logPage), m_window);
}

void CROD::Checkpoint(std::string_view name, const NupaNodePtr& shown) const {
  ShowCheckpoint(name, shown);
  CheckCheckpoint(name);
}
