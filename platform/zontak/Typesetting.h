// Where the glyphs of a word lie by the metrics of a font, and the coordinates that make every line horizontal.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "dibrel/Api.h"
#include "zontak/Fonts.h"
#include "zontak/PageContent.h"

namespace ocr {

inline constexpr std::string_view kSerifFamily = "Times New Roman";
// Of words whose family is not installed, or not known.
inline constexpr std::array<std::string_view, 3> kStandInFamilies = {kSerifFamily, "Arial", "Courier New"};
inline constexpr double kPointsPerInch = 72;
inline constexpr double kScriptScale = 2.0 / 3;  // of subscripts and superscripts
inline constexpr uint16_t kScriptFlags = LETTER::kSubscript | LETTER::kSuperscript;

// In ems from the start of the word's baseline, with the y axis pointing up.
struct TypesetWord {
  std::vector<font::GlyphBoundingBox> glyphs;  // one for each code unit, from left to right or mirrored
  font::GlyphBoundingBox ink;
  double advance = 0;
};

// Characters that the family lacks get a typical box. A combining mark and the second half of a surrogate pair share
// the box before them.
ZONTAK_API TypesetWord Typeset(const Word& word, std::string_view family);
// Its ink alone, which is cheaper.
ZONTAK_API font::GlyphBoundingBox TypesetInk(const Word& word, std::string_view family);

// The faces of the stand-in families in each style, found once for the many words typeset in them.
class ZONTAK_API StandInFaces {
 public:
  StandInFaces();
  const font::TrueTypeFont* In(size_t family, uint16_t flags) const;  // family: an index into kStandInFamilies

 private:
  static constexpr size_t Slot(bool bold, bool italic) { return (bold ? 2 : 0) + (italic ? 1 : 0); }

  std::array<std::array<const font::TrueTypeFont*, 4>, kStandInFamilies.size()> m_faces;
};

using StandInInks = std::array<font::GlyphBoundingBox, kStandInFamilies.size()>;
// The ink of a word in each stand-in family, the same as TypesetInk gives, from one pass over its letters.
ZONTAK_API StandInInks TypesetStandInInks(const Word& word, const StandInFaces& faces);

// Whether the word's first letter with a direction is a right-to-left one.
ZONTAK_API bool IsRightToLeft(std::u16string_view text);

// Turns the page so that the lines of a zone run from left to right and follow each other downwards.
class LineFrame {
 public:
  explicit LineFrame(ZONETYPE type) : m_type(type) {}

  bool IsVertical() const { return IsVerticalZoneType(m_type); }

  tagRECT FromPage(const tagRECT& r) const {
    return !IsVertical() ? r : ReadsUpwards() ? Clockwise(r) : Anticlockwise(r);
  }
  tagRECT ToPage(const tagRECT& r) const {
    return !IsVertical() ? r : ReadsUpwards() ? Anticlockwise(r) : Clockwise(r);
  }
  // A position across the lines, either way: y on a horizontal page, else x.
  int Across(int position) const { return IsVertical() && !ReadsUpwards() ? -position : position; }

 private:
  bool ReadsUpwards() const { return m_type == ZONETYPE::LeftText; }
  static tagRECT Clockwise(const tagRECT& r) { return {-r.bottom, r.left, -r.top, r.right}; }
  static tagRECT Anticlockwise(const tagRECT& r) { return {r.top, -r.right, r.bottom, -r.left}; }

  ZONETYPE m_type;
};

}  // namespace ocr
