// A multi-column's neighbour above or below, weighed as a partner for a join.
#pragma once

#include "Nupa/layout/NupaLMultiColumn.h"

struct BandCandidate {
  int32_t EdgeAgreements() const { return match.leftAligned + match.rightAligned; }
  int32_t OneSidedGroups() const { return match.thisOnly + match.otherOnly; }
  // Somewhere a column stands against several.
  bool HasUnevenGroups() const { return match.oneToMany + match.manyToOne + match.manyToMany != 0; }
  bool PairsOff() const { return match.oneToOne > 0 && !HasUnevenGroups(); }
  bool IsClean() const { return holds && PairsOff(); }

  Ref<NupaLMultiColumn> neighbour;
  NupaColumnMatch match;  // of the multi-column against the neighbour; zeroed when either is a header or footer
  int32_t gap = 0;
  bool holds = false;  // nothing rules the join out
};

enum class JoinChoice { None, Up, Down };
