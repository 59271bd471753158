// A possible list marker at the start of a text line: a bullet, or a number with the punctuation around it.
//
//    (      12      )      <tab>    Text
//  before  number  after  separator
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "Nupa/base/LetterArray.h"
#include "Nupa/geometry/NupaShape.h"
#include "Util/NodeType.h"

class MANWIN;

struct PDBulletPart {
  bool valid = false;
  tagRECT rect;  // all zero when empty
  std::u16string text;
  int32_t first = 0;  // letters of the line, half-open
  int32_t last = 0;
};

// What `PDBullets::markerPosition` is measured from.
enum class MarkerPositionBase { Page = 1, Line = 2 };

// The base is what a paragraph's format takes over when the marker is accepted.
struct PDBullets : _LS_BULLETS {
  static constexpr int32_t kNoTextStart = kMaxCoordinate;

  // All but `m_lineShape`.
  void Reset();
  static void ResetPart(PDBulletPart& part) { part = {}; }
  // Fills the part from the letters [first, last). Returns `first`, or the letter count when `last` lies beyond it.
  static int32_t FillPart(PDBulletPart& part, const LetterArray& letters, int32_t first, int32_t last);
  // Returns the index behind the part's old end.
  static int32_t AddLetterToPart(PDBulletPart& part, const tagRECT& box, char16_t code, int32_t index);
  // Sets `origRect` and `distance` from the parts.
  void CalcOrigRect();
  void CopyLineShape(const NupaLTextLine& line);

  // The marker's letters with its separator; empty for a rejected marker.
  _LS_COUNTRANGE GetMarkerExtent() const;
  // Both are numbers of one type with the same text around them.
  static bool SameFormat(const PDBullets& a, const PDBullets& b);
  // A shared edge is enough.
  static bool OverlapsHorizontally(const PDBullets& a, const PDBullets& b);

  void Dump(std::FILE* file) const;
  void Draw(MANWIN* window) const;

  PDBulletPart m_before;
  PDBulletPart m_number;  // or the bullet
  PDBulletPart m_after;
  PDBulletPart m_separator;

  // How and where the markers of its list line up.
  _LE_ALIGNMENT markerAlignment = L_ALIGN_LEFT;
  int32_t markerPosition = 0;
  MarkerPositionBase positionBase = MarkerPositionBase::Page;

  // The line when the marker was found.
  int32_t lineLeftSpace = 0;
  NupaShape m_lineShape;

  int32_t textStart = kNoTextStart;  // x of the text behind the marker
  bool isInvalid = false;            // rejected
};

// The characters that are no small letters.
int32_t CountUpperCase(std::u16string_view text);
