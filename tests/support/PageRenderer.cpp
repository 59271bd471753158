/*
 * Turns a recognised page into grey pixels: picture zones are filled first, then rule lines, and
 * then each letter is rendered with FreeType and merged in. Letters can only darken what is
 * already there, so ink under them stays. A glyph is placed in a frame where its line is
 * horizontal, and each of its pixels goes back through page coordinates to the image.
 */
#include "support/PageRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

#include "zontak/Typesetting.h"

namespace {

constexpr ImageRgb kInk = {0, 0, 0};
constexpr ImageRgb kPictureGrey = {90, 90, 90};
// FreeType takes character sizes in 64ths of a point, so 11 points become 704.
constexpr double kFixedPointOne = 64;

class GlyphPainter {
 public:
  explicit GlyphPainter(CImage& image) : m_image(image) { FT_Init_FreeType(&m_library); }
  GlyphPainter(const GlyphPainter&) = delete;
  ~GlyphPainter() { FT_Done_FreeType(m_library); }

  void Paint(const LETTER& letter, std::string_view family) {
    const auto has = [&](uint16_t flags) { return (letter.fontFlags & flags) != 0; };
    const font::TrueTypeFont* font = font::FindFont(family, has(LETTER::kBold), has(LETTER::kItalic));
    if (font == nullptr) return;
    // A face is opened at the first letter of its font and kept for later ones; FT_Done_FreeType
    // closes them all.
    FT_Face& face = m_faces[font];
    if (face == nullptr) FT_New_Face(m_library, font->getSource().path.c_str(), font->getSource().faceIndex, &face);
    const double size = letter.pointSize * (has(ocr::kScriptFlags) ? ocr::kScriptScale : 1);
    FT_Set_Char_Size(face, 0, std::lround(size * kFixedPointOne), m_image.dpiX, m_image.dpiY);
    if (FT_Load_Char(face, letter.code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != FT_Err_Ok) return;

    const uint16_t turn = letter.layout & LETTER::kVerticalMask;
    const ocr::LineFrame frame(turn == LETTER::kTurnedLeft    ? ZONETYPE::LeftText
                               : turn == LETTER::kTurnedRight ? ZONETYPE::RightText
                                                              : ZONETYPE::Text);
    Copy(face->glyph->bitmap, frame, frame.FromPage(letter.Box()));
  }

 private:
  void Copy(const FT_Bitmap& bitmap, const ocr::LineFrame& frame, const tagRECT& box) {
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    // The bitmap is centred on the letter's box: 80 wide in a box of 100, it starts 10 in.
    const int left = box.left + (Width(box) - width) / 2, top = box.top + (Height(box) - height) / 2;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const tagRECT pixel = m_image.OnImage(frame.ToPage({left + x, top + y, left + x + 1, top + y + 1}));
        if (Width(pixel) == 0 || Height(pixel) == 0) continue;
        uint8_t& grey = m_image.Row(pixel.top)[pixel.left];
        // Coverage 255 is full ink and becomes grey 0. Keeping the darker value stops a glyph's
        // blank margin from erasing its neighbour.
        grey = std::min<uint8_t>(grey, UINT8_MAX - bitmap.buffer[y * bitmap.pitch + x]);
      }
    }
  }

  CImage& m_image;
  FT_Library m_library = nullptr;
  std::map<const font::TrueTypeFont*, FT_Face> m_faces;
};

tagRECT InkOf(const CRuleLine& rule) {
  // An odd width puts the extra unit after the line: 15 gives 7 before and 8 after.
  const int before = rule.width / 2, after = rule.width - before;
  return rule.start.y == rule.end.y ? tagRECT{rule.start.x, rule.start.y - before, rule.end.x, rule.end.y + after}
                                    : tagRECT{rule.start.x - before, rule.start.y, rule.end.x + after, rule.end.y};
}

}  // namespace

CImage RenderPage(const CPage& page) {
  // Only the image's description is taken over; the depth is set to grey before the pixels are
  // allocated.
  CImage image(static_cast<const IMG_INFO&>(*page.GetImage(IMAGEINDEX::Current)));
  image.bitsPerPixel = CImage::kGrey;
  image.AllocatePixels();
  for (const CZone& zone : page.OCRZones()) {
    if (zone.type == ZONETYPE::Picture) image.Fill(zone.rect, kPictureGrey);
  }
  for (const CRuleLine& rule : page.Lines()) image.Fill(InkOf(rule), kInk);
  GlyphPainter painter(image);
  for (const LETTER& letter : page.Letters().GetText()) painter.Paint(letter, page.Letters().FontName(letter));
  return image;
}
