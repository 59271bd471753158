/*
 * Adds the zones, tables, rule lines and frames of a recognised page to the physical page, with
 * coordinates in twips. `CreateZone` fills in what all zones share and `CreateOcrZone` adds what
 * depends on recognition; the table and plain converters then finish the zone. OCR zones are
 * handled by index, because that number also finds their letters, so the letters must already be
 * in place.
 */
#include "input/ConvertZones.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPFrame.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Conversions.h"
#include "input/CPage2NupaContext.h"
#include "input/ConvertTable.h"
#include "input/KernelStyles.h"
#include "input/forms/FormInput.h"
#include "zontak/CPage.h"
#include "zontak/Characters.h"

namespace {

constexpr size_t kMaxSectionNameLength = 64;

bool Has(const CZone& zone, CZone::Flag flag) { return (zone.flags & flag) != 0; }

// The store keeps two groups of the kernel's bits, side by side.
uint32_t ControlBits(uint32_t controlWord) {
  constexpr uint32_t kLowGroup = 0x000003FF;
  constexpr uint32_t kHighGroup = 0x000F0000;
  constexpr int kGapBetweenGroups = 6;
  // Bits 16 to 19 move down to 10 to 13, right above the low group. A control word of 0x00050003
  // gives 0x1400 | 0x0003 = 0x1403.
  return (controlWord & kLowGroup) | (controlWord & kHighGroup) >> kGapBetweenGroups;
}

// Zones of the other types keep their default language and direction, and have no say in the
// direction of the page.
bool HasLanguage(_LE_ZONETYPE type) {
  return !IsPictureZone(type) && type != L_ZONE_IGNORE && type != L_ZONE_AUTO && type != L_ZONE_UNKNOWN;
}

// A zone without a list of rectangles has only its box.
NupaShape ZoneShape(const CZone& source, PixelScale resolution) {
  NupaShape shape;
  shape.boundingRect = resolution.ToTwips(source.rect);
  for (const tagRECT& rect : source.rects) shape.rects.push_back(resolution.ToTwips(rect));
  // Where there are rectangles, the box is worked out from them and replaces the one taken from
  // the source.
  if (!shape.rects.empty()) shape.UpdateBoundingRect();
  return shape;
}

// With what every kind of zone takes over.
Ref<NupaPZone> CreateZone(CPage2NupaContext& context, const CZone& source, bool numbered) {
  const Ref<NupaPZone> zone = CreateChildNode<NupaPZone>(*context.physPage);
  // The type is set here first; `CreateOcrZone` relies on it to decide about letters and language.
  L_ConvertOCRZoneType2DorvuZoneType(static_cast<int32_t>(source.type), numbered, &zone->m_zoneType);
  zone->m_appZoneID = source.appZoneId;
  zone->m_pImage = context.imageNode;
  zone->m_shape = ZoneShape(source, context.resolution);
  zone->m_filter = source.filter;
  zone->m_fillingMethod = source.fillingMethod;
  zone->m_recognitionModule = source.recognitionModule;
  zone->m_UDSectionName = ChrConvCP2UnicodeString(CODEPAGE::Default, source.dictionarySection, kMaxSectionNameLength);
  zone->m_zoneName = source.name;
  zone->m_controlBits = ControlBits(source.controlWord);
  return zone;
}

// With what table zones and the other OCR zones have in common.
Ref<NupaPZone> CreateOcrZone(CPage2NupaContext& context, int index) {
  const CZone& source = *context.page.OCRZone(index);
  const Ref<NupaPZone> zone = CreateZone(context, source, Has(source, CZone::kNumbered));
  if (Has(source, CZone::kUserMade)) zone->m_Origin = L_ZO_USER;
  // Numbers start at 1 and follow the position among all OCR zones. If only zones 0 and 2 are
  // numbered, they get 1 and 3.
  if (Has(source, CZone::kNumbered)) zone->m_rodNumber = index + 1;
  zone->m_wholePara = Has(source, CZone::kWholeParagraph);
  zone->m_sectionNumber = source.section;
  zone->m_backgroundColor = KernelColorOr(source.backgroundColor, L_C_DefBackground);
  // A picture zone keeps its default range, even if letters were recognised in it.
  if (!IsPictureZone(zone->m_zoneType)) zone->m_Range = context.ZoneLetters(index);

  if (HasLanguage(zone->m_zoneType)) {
    const _LE_TEXTDIRECTION direction = DirectionOfLanguage(source.language);
    // One right-to-left language is enough to turn the whole page, and no later zone turns it
    // back. The language decides here, so a vertical zone in such a language counts too.
    if (direction == L_TD_RIGHT_TO_LEFT) context.pageHeader->m_txtDirection = direction;
    zone->m_language = source.language;
    zone->m_txtDirection = DirectionOfZoneType(source.type, direction);
  }
  return zone;
}

void ConvertTableZone(CPage2NupaContext& context, int index) {
  const CZone& source = *context.page.OCRZone(index);
  // A table zone without table data leaves nothing on the page, not even an empty zone.
  if (!source.table) return;
  const Ref<NupaPZone> zone = CreateOcrZone(context, index);
  // Replaces the shape from `CreateZone`, so a table zone has only its box, even if the source
  // lists rectangles.
  zone->m_shape = NupaShape(context.resolution.ToTwips(source.rect));

  const Ref<NupaPTable> table = CreateChildNode<NupaPTable>(*zone);
  // Must be set before `ConvertTable`, which fits the row heights to this box.
  table->m_shape = zone->m_shape;
  table->m_type = L_TT_RECOGNISED;
  ConvertTable(context, index, *table);
}

void ConvertPlainZone(CPage2NupaContext& context, int index) {
  const CZone& source = *context.page.OCRZone(index);
  const Ref<NupaPZone> zone = CreateOcrZone(context, index);
  zone->m_marked = Has(source, CZone::kMarked);
  // Only zones that have an entry in the map get a loaded filling method; the rest keep the
  // default.
  if (const auto kind = context.zoneLetterKind.find(index); kind != context.zoneLetterKind.end()) {
    zone->m_loadedFillingMethod = kind->second;
  }

  if (source.type != ZONETYPE::Form) return;
  if (source.formData) {
    ConvertFormZone(context, *source.formData, *zone);
  } else {
    // A form zone without form data is kept as ordinary text, with the letters it already has.
    zone->m_zoneType = L_ZONE_TEXT;
  }
}

void ConvertRuleLine(CPage2NupaContext& context, const CRuleLine& source) {
  const Ref<NupaPRuleLine> line = CreateChildNode<NupaPRuleLine>(*context.physPage);
  const int32_t width = context.resolution.X(source.width);
  // The style is chosen from the converted width, so a line that comes to 0 twips has the style
  // `L_LINE_NONE`.
  line->m_LineAttr = {BorderStyleFromKernel(width, source.style), width, KernelColorOr(source.color, L_C_Black)};
  line->m_StartPosition = context.resolution.ToTwips(source.start);
  line->m_EndPosition = context.resolution.ToTwips(source.end);
  // Comes last, when the width and both ends are known.
  line->UpdateShape();
}

void ConvertFrame(CPage2NupaContext& context, const CPageFrame& source) {
  const Ref<NupaPFrame> frame = CreateChildNode<NupaPFrame>(*context.physPage);
  frame->m_shape = NupaShape(context.resolution.ToTwips(source.rect));
  // The shading flag alone decides the type of the frame.
  frame->m_frameType = source.flags & CPageFrame::kShading ? L_FT_PREDOC : L_FT_NORMAL;
  frame->m_backgroundColor = KernelColorOr(source.backgroundColor, L_C_DefBackground);
  frame->m_border = BordersFromKernel(source.borders, context.resolution);
}

}  // namespace

void ConvertOcrZones(CPage2NupaContext& context) {
  for (int index = 0; index < context.page.OCRZoneCount(); ++index) {
    if (context.page.OCRZone(index)->type == ZONETYPE::Table) {
      ConvertTableZone(context, index);
    } else {
      ConvertPlainZone(context, index);
    }
  }
}

void ConvertUserZones(CPage2NupaContext& context) {
  for (const CZone& source : context.page.UserZones()) {
    // The user's zones of other types are passed over. An ignored one gets no number, letter range
    // or language.
    if (source.type == ZONETYPE::Ignore) CreateZone(context, source, /*numbered=*/false);
  }
}

void ConvertRuleLinesAndFrames(CPage2NupaContext& context) {
  for (const CRuleLine& line : context.page.Lines()) ConvertRuleLine(context, line);
  for (const CPageFrame& frame : context.page.Frames()) ConvertFrame(context, frame);
}
