#include "zontak/Typesetting.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "zontak/Characters.h"

namespace ocr {

namespace {

// In ems.
constexpr font::GlyphExtents kSquareGlyph = {{0.06, 0.82, 0.94, -0.08}, 1};
constexpr font::GlyphExtents kTypicalGlyph = {{0.04, 0.66, 0.48, 0}, 0.52};
constexpr double kBlankHeight = 0.45;
constexpr double kSuperscriptRise = 0.33;
constexpr double kSubscriptRise = -0.14;

font::GlyphBoundingBox Placed(const font::GlyphBoundingBox& box, double scale, double x, double y) {
  return {x + box.left * scale, y + box.top * scale, x + box.right * scale, y + box.bottom * scale};
}

font::GlyphExtents ExtentsInEms(const font::TrueTypeFont* face, char16_t code) {
  const uint32_t glyph = face != nullptr ? face->getGlyphIndexByUnicode(code) : 0;
  if (glyph == 0) return ChrUIsRotatable(code) ? kTypicalGlyph : kSquareGlyph;
  const double scale = 1.0 / face->getFontUnit();
  const auto [box, advance] = face->getGlyphExtents(glyph);
  if (box.right <= box.left) return {{0, kBlankHeight, advance * scale, 0}, advance * scale};
  return {Placed(box, scale, 0, 0), advance * scale};
}

// The same letters are typeset over and over, in several families, so each thread asks the font of each only once.
// Faces live as long as the process.
class ExtentsCache {
 public:
  const font::GlyphExtents& Of(const font::TrueTypeFont* face, char16_t code) {
    if (m_codes == nullptr || face != m_face) {
      m_face = face;
      m_codes = &m_faces[face];
    }
    if (code < kFirstCodes) {
      std::optional<font::GlyphExtents>& extents = m_codes->first[code];
      if (!extents) extents = ExtentsInEms(face, code);
      return *extents;
    }
    const auto [entry, isNew] = m_codes->rest.try_emplace(code);
    if (isNew) entry->second = ExtentsInEms(face, code);
    return entry->second;
  }

 private:
  static constexpr char16_t kFirstCodes = 0x250;  // Latin, at hand without a lookup

  struct Codes {
    std::array<std::optional<font::GlyphExtents>, kFirstCodes> first;
    std::unordered_map<char16_t, font::GlyphExtents> rest;
  };

  std::unordered_map<const font::TrueTypeFont*, Codes> m_faces;
  const font::TrueTypeFont* m_face = nullptr;  // the last one asked for, and its codes
  Codes* m_codes = nullptr;
};

double Rise(uint16_t flags) {
  if ((flags & LETTER::kSuperscript) != 0) return kSuperscriptRise;
  return (flags & LETTER::kSubscript) != 0 ? kSubscriptRise : 0;
}

font::GlyphBoundingBox Union(const font::GlyphBoundingBox& a, const font::GlyphBoundingBox& b) {
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

ExtentsCache& ThreadExtents() {
  thread_local ExtentsCache extents;
  return extents;
}

// Hands `place` the box of each code unit from left to right, and returns the advance of the whole word.
template <class Place>
double LayOut(const Word& word, std::string_view family, Place place) {
  ExtentsCache& extents = ThreadExtents();
  double advance = 0;
  font::GlyphBoundingBox last;
  const font::TrueTypeFont* face = nullptr;
  for (size_t i = 0; i < word.text.size(); ++i) {
    const char16_t code = word.text[i];
    const uint16_t flags = word.FlagsAt(i);
    if (i == 0 || flags != word.FlagsAt(i - 1)) {
      face = font::FindFont(family, (flags & LETTER::kBold) != 0, (flags & LETTER::kItalic) != 0);
    }
    if (i > 0 && (U16_IS_TRAIL(code) || ChrUIsCombining(code))) {
      place(last);
      continue;
    }
    const font::GlyphExtents& glyph = extents.Of(face, code);
    const double scale = (flags & kScriptFlags) != 0 ? kScriptScale : 1;
    last = Placed(glyph.box, scale, advance, Rise(flags));
    place(last);
    advance += glyph.advance * scale;
  }
  return advance;
}

}  // namespace

TypesetWord Typeset(const Word& word, std::string_view family) {
  TypesetWord result;
  result.glyphs.reserve(word.text.size());
  result.advance = LayOut(word, family, [&](const font::GlyphBoundingBox& box) { result.glyphs.push_back(box); });

  if (IsRightToLeft(word.text)) {
    for (auto& box : result.glyphs) box = {result.advance - box.right, box.top, result.advance - box.left, box.bottom};
  }
  if (!result.glyphs.empty()) result.ink = result.glyphs.front();
  for (const auto& box : result.glyphs) result.ink = Union(result.ink, box);
  return result;
}

font::GlyphBoundingBox TypesetInk(const Word& word, std::string_view family) {
  std::optional<font::GlyphBoundingBox> ink;
  const double advance =
      LayOut(word, family, [&](const font::GlyphBoundingBox& box) { ink = ink ? Union(*ink, box) : box; });
  if (!ink) return {};
  // Mirroring every box and then joining them gives the same edges.
  if (IsRightToLeft(word.text)) return {advance - ink->right, ink->top, advance - ink->left, ink->bottom};
  return *ink;
}

bool IsRightToLeft(std::u16string_view text) {
  const auto letter = std::ranges::find_if(text, ChrUIsAlpha);
  return letter != text.end() && ChrUIsRightToLeft(*letter);
}

}  // namespace ocr
