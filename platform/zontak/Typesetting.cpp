/*
 * Predicts where the glyphs of a word fall, in ems, with the baseline at 0 and y growing upward.
 * Typeset, TypesetInk and TypesetStandInInks all run LayOut, which walks the word from left to
 * right and hands each box to a callback. Right-to-left words are mirrored afterwards, once the
 * full advance is known. Glyph extents come from a cache that each thread has to itself, so it
 * needs no lock.
 */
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
// Box as left, top, right, bottom, then the advance. It stands in for a rotatable character the
// font lacks; the square one serves the others.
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
  // A glyph without ink, such as a blank, gets a box as wide as its advance: 500 of 1000 units
  // gives 0 to 0.5, with kBlankHeight as its top.
  if (box.right <= box.left) return {{0, kBlankHeight, advance * scale, 0}, advance * scale};
  return {Placed(box, scale, 0, 0), advance * scale};
}

// The extents of one face's glyphs, each asked of the face once.
class FaceExtents {
 public:
  explicit FaceExtents(const font::TrueTypeFont* face) : m_face(face) {}

  const font::GlyphExtents& Of(char16_t code) {
    if (code < kFirstCodes) {
      std::optional<font::GlyphExtents>& extents = m_first[code];
      // An empty optional means not asked yet, which differs from a glyph whose extents are zero.
      if (!extents) extents = ExtentsInEms(m_face, code);
      return *extents;
    }
    const auto [entry, isNew] = m_rest.try_emplace(code);
    if (isNew) entry->second = ExtentsInEms(m_face, code);
    return entry->second;
  }

 private:
  static constexpr char16_t kFirstCodes = 0x250;  // Latin, at hand without a lookup

  const font::TrueTypeFont* m_face;
  std::array<std::optional<font::GlyphExtents>, kFirstCodes> m_first;
  std::unordered_map<char16_t, font::GlyphExtents> m_rest;
};

// The same letters are typeset over and over, in several families, so each thread asks the font of each only once.
// Faces live as long as the process.
class ExtentsCache {
 public:
  FaceExtents& Of(const font::TrueTypeFont* face) {
    // A null face is a valid key and equals the initial m_face, so m_last has to tell whether
    // anything was asked for yet.
    if (m_last == nullptr || face != m_face) {
      m_face = face;
      // Elements of an unordered_map keep their address when it grows, so m_last and the pointers
      // held by LayOut survive the adding of further faces.
      m_last = &m_faces.try_emplace(face, face).first->second;
    }
    return *m_last;
  }

 private:
  std::unordered_map<const font::TrueTypeFont*, FaceExtents> m_faces;
  const font::TrueTypeFont* m_face = nullptr;  // the last one asked for, and its extents
  FaceExtents* m_last = nullptr;
};

double Rise(uint16_t flags) {
  if ((flags & LETTER::kSuperscript) != 0) return kSuperscriptRise;
  return (flags & LETTER::kSubscript) != 0 ? kSubscriptRise : 0;
}

font::GlyphBoundingBox Union(const font::GlyphBoundingBox& a, const font::GlyphBoundingBox& b) {
  // With y growing upward, the larger top and the smaller bottom are the outer edges.
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

ExtentsCache& ThreadExtents() {
  thread_local ExtentsCache extents;
  return extents;
}

// Lays a word out in `N` families at once, the face of family k in a style being `faceOf(k, flags)`. Hands
// `place(k, box)` the box of each code unit in family k from left to right, and returns each family's advance of the
// whole word.
template <size_t N, class FaceOf, class Place>
std::array<double, N> LayOut(const Word& word, FaceOf faceOf, Place place) {
  ExtentsCache& extents = ThreadExtents();
  std::array<double, N> advances{};
  std::array<font::GlyphBoundingBox, N> last;
  std::array<FaceExtents*, N> glyphs{};
  uint16_t flags = 0;
  for (size_t i = 0; i < word.text.size(); ++i) {
    const char16_t code = word.text[i];
    const uint16_t previousFlags = flags;
    flags = word.FlagsAt(i);
    // Faces are looked up again only where the style changes. The first unit needs its own test,
    // because its flags may equal the initial 0.
    if (i == 0 || flags != previousFlags) {
      for (size_t k = 0; k < N; ++k) glyphs[k] = &extents.Of(faceOf(k, flags));
    }
    // The second half of a surrogate pair, or a combining mark, repeats the box before it and adds
    // no advance, so there is still one box per code unit. At the start of a word nothing precedes
    // it, and it is laid out like any other glyph.
    if (i > 0 && (U16_IS_TRAIL(code) || ChrUIsCombining(code))) {
      for (size_t k = 0; k < N; ++k) place(k, last[k]);
      continue;
    }
    const double scale = (flags & kScriptFlags) != 0 ? kScriptScale : 1;
    const double rise = Rise(flags);
    for (size_t k = 0; k < N; ++k) {
      const font::GlyphExtents& glyph = glyphs[k]->Of(code);
      // The scale shrinks the glyph and its advance, but the rise is in ems of the full size and
      // is not scaled.
      last[k] = Placed(glyph.box, scale, advances[k], rise);
      place(k, last[k]);
      advances[k] += glyph.advance * scale;
    }
  }
  return advances;
}

auto FacesOf(std::string_view family) {
  // The lambda keeps a view of the family name, so that text must outlive it.
  return [family](size_t, uint16_t flags) {
    return font::FindFont(family, (flags & LETTER::kBold) != 0, (flags & LETTER::kItalic) != 0);
  };
}

}  // namespace

TypesetWord Typeset(const Word& word, std::string_view family) {
  TypesetWord result;
  result.glyphs.reserve(word.text.size());
  result.advance = LayOut<1>(word, FacesOf(family), [&](size_t, const font::GlyphBoundingBox& box) {
                     result.glyphs.push_back(box);
                   }).front();

  if (IsRightToLeft(word.text)) {
    // In a word 2 ems wide a box from 0 to 0.5 moves to 1.5 to 2. The boxes stay in text order, so
    // the first letter is now the rightmost.
    for (auto& box : result.glyphs) box = {result.advance - box.right, box.top, result.advance - box.left, box.bottom};
  }
  // Starting from the first box rather than a zero one keeps the origin from being counted as ink.
  if (!result.glyphs.empty()) result.ink = result.glyphs.front();
  for (const auto& box : result.glyphs) result.ink = Union(result.ink, box);
  return result;
}

font::GlyphBoundingBox TypesetInk(const Word& word, std::string_view family) {
  std::optional<font::GlyphBoundingBox> ink;
  const double advance = LayOut<1>(word, FacesOf(family), [&](size_t, const font::GlyphBoundingBox& box) {
                           ink = ink ? Union(*ink, box) : box;
                         }).front();
  // An empty word places no box and has zero ink.
  if (!ink) return {};
  // Mirroring every box and then joining them gives the same edges.
  if (IsRightToLeft(word.text)) return {advance - ink->right, ink->top, advance - ink->left, ink->bottom};
  return *ink;
}

StandInFaces::StandInFaces() {
  // All four styles of each family are looked up once here, so typesetting many words needs no
  // further font search by name.
  for (size_t k = 0; k < kStandInFamilies.size(); ++k) {
    for (const bool bold : {false, true}) {
      for (const bool italic : {false, true})
        m_faces[k][Slot(bold, italic)] = font::FindFont(kStandInFamilies[k], bold, italic);
    }
  }
}

const font::TrueTypeFont* StandInFaces::In(size_t family, uint16_t flags) const {
  return m_faces[family][Slot((flags & LETTER::kBold) != 0, (flags & LETTER::kItalic) != 0)];
}

StandInInks TypesetStandInInks(const Word& word, const StandInFaces& faces) {
  constexpr size_t kFamilies = kStandInFamilies.size();
  std::array<std::optional<font::GlyphBoundingBox>, kFamilies> inks;
  const std::array<double, kFamilies> advances = LayOut<kFamilies>(
      word, [&faces](size_t k, uint16_t flags) { return faces.In(k, flags); },
      [&inks](size_t k, const font::GlyphBoundingBox& box) { inks[k] = inks[k] ? Union(*inks[k], box) : box; });
  StandInInks result{};
  // LayOut places a box in every family for each code unit, so if the first family has no ink the
  // word is empty and none has.
  if (!inks.front()) return result;
  const bool mirrored = IsRightToLeft(word.text);
  for (size_t k = 0; k < kFamilies; ++k) {
    const font::GlyphBoundingBox& ink = *inks[k];
    // Each family mirrors about its own advance, since the same word differs in width from one to
    // another.
    result[k] =
        mirrored ? font::GlyphBoundingBox{advances[k] - ink.right, ink.top, advances[k] - ink.left, ink.bottom} : ink;
  }
  return result;
}

bool IsRightToLeft(std::u16string_view text) {
  // The first alphabetic unit decides for the whole text; whatever precedes it is skipped, and
  // text without one counts as left to right.
  const auto letter = std::ranges::find_if(text, ChrUIsAlpha);
  return letter != text.end() && ChrUIsRightToLeft(*letter);
}

}  // namespace ocr
