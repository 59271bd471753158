// Scores a multi-column as a table and as running text.
#pragma once

#include <cstdint>

#include "Nupa/base/Ref.h"

class CROD;

struct TableEvidence {
  bool SpeaksForTable() const;

  int32_t table = 0;
  int32_t text = 0;
  NodeList content;  // its objects, then the content of its columns from the narrowest to the widest
};

TableEvidence WeighTableEvidence(const CROD& rod, const NupaLFramed& frame, const NupaLMultiColumn& multiColumn);
