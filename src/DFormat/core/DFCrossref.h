// Cross-references at the level of the document. The format run uses neither function: the page formatter finds them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "dorvu/Types.h"

class CDocFormatter;

struct FoundCrossRef {
  _LS_COUNTRANGE range;
  std::u16string url;
  LS_OBJID link;  // no object is linked yet
};

// Appends the URLs and mail addresses among the letters from `start` on, but for those whose range is known.
RECERR FindCrossRefs(std::span<const _LS_LETTER> letters, std::span<const _LS_COUNTRANGE> known,
                     std::vector<FoundCrossRef>& found, int32_t start = 0);

// Only leaves its trace.
void FormatCrossref(CDocFormatter& formatter);
