// Reads the start of a text line as a list marker, in every way that it can be read: "I." is both the Roman one and the
// ninth letter. The classifier later keeps at most one of these candidates.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Nupa/base/Ref.h"
#include "Nupa/logical/PDBullets.h"

// The bits of the tunable `PdBulletsSeparator`: what must follow a number.
inline constexpr int kNumberNeedsPunct = 1;
inline constexpr int kNumberNeedsSpace = 2;
inline constexpr int kNumberNeedsPunctOrSpace = 4;

inline constexpr int32_t kNoRomanNumber = -1;

// In either case; 0 for an empty text.
int32_t ParseRomanNumber(std::u16string_view text);

// Letters and Roman numbers are found in both cases, whichever is asked for.
std::optional<PDBullets> RecogniseMarker(const NupaLTextLine& line, _LE_BULLETTYPE type);

// Rebuilds the list-marker candidates of the line.
void FindBullets(NupaLTextLine& line);
// Groups the candidates of a page's new lines into lists by their format alone, and drops those that fit none.
void ClassifyLineBullets(const std::vector<Ref<NupaLTextLine>>& lines);

void RemoveBulletSuspect(NupaLTextLine& line, const PDBullets* suspect);
void InvalidateOtherSuspects(NupaLTextLine& line, const PDBullets* kept);
void RemoveInvalidSuspects(NupaLTextLine& line);
