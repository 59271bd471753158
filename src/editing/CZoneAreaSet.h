// One change of a zone edit: the zones and areas that go, and those that take their place.
#pragma once

#include <cstdint>
#include <list>

#include "Nupa/base/Ref.h"

class CRTPageFormatter;

// The passes of a zone edit, as bits of `CZoneAreaSet::m_doneSteps`.
enum ZoneEditStep : uint32_t {
  ZES_OldZonesCut = 0x01,
  ZES_NewZonesFilled = 0x02,
  ZES_AreasClipped = 0x04,
  ZES_AreasCompleted = 0x08,
  ZES_StructureReplaced = 0x30,
};

struct ZoneAreaPair {
  Ref<NupaPZone> zone;
  Ref<NupaLArea> area;
};

class CZoneAreaSet {
 public:
  void AddSourceZone(NupaNodePtr zone) { m_oldZones.push_back(std::move(zone)); }
  void AddSourceArea(NupaNodePtr area) { m_oldAreas.push_back(std::move(area)); }
  // The zone loses the application's id for it.
  void AddNewZone(const Ref<NupaPZone>& zone);
  void AddNewArea(NupaNodePtr area) { m_newAreas.push_back(std::move(area)); }
  // Added as new; the pair is linked. They have no parent and are not stored.
  ZoneAreaPair CreateZoneAreaPair();
  Ref<NupaPZone> CreateZoneOnly();

  void RemoveNew(NupaNodePtr zone, NupaNodePtr area);
  void ClearNew();
  void Clear() { *this = {}; }

  // Null unless the list holds exactly one node, and of that type.
  Ref<NupaPZone> SoleOldZone() const;
  Ref<NupaPZone> SoleNewZone() const;
  Ref<NupaLArea> SoleOldArea() const;
  Ref<NupaLArea> SoleNewArea() const;

  bool IsDone(ZoneEditStep step) const { return (m_doneSteps & step) != 0; }

  NodeList m_oldZones;
  NodeList m_newZones;
  NodeList m_oldAreas;
  NodeList m_newAreas;
  uint32_t m_doneSteps = 0;
};

using ZoneAreaSets = std::list<CZoneAreaSet>;

// These append one set for each zone or area that has its partner. The first lists only the old ones.
void BuildZoneAreaSets(ZoneAreaSets& sets, const NodeList& nodes, uint32_t doneSteps);
// With a new pair like the old one. The new area gets the old one's shape and logical table, and given the editor, the
// letters that the page has for it.
void BuildDuplicateZoneAreaSets(ZoneAreaSets& sets, const NodeList& nodes, uint32_t doneSteps,
                                CRTPageFormatter* editor);
