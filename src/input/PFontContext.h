// Gives the letters of one conversion their physical fonts, making each distinct font once.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Nupa/base/Ref.h"
#include "dorvu/Types.h"
#include "input/PixelScale.h"

class CLetterCont;
struct LETTER;

// Letters of the two kinds never share a font.
enum class FontOrigin { Recognised = 0, Form = 1 };

struct LetterFontAttr {
  _LS_PFONT record;
  std::u16string name;
  bool sizeGiven = false;
};

LetterFontAttr BuildFontAttr(const CLetterCont& letters, const LETTER& letter, PixelScale resolution);

class PFontContext {
 public:
  PFontContext() = default;
  PFontContext(Ref<NupaPhysPage> page, PixelScale resolution) : m_page(std::move(page)), m_resolution(resolution) {}

  // The local id of the letter's font, which is added to the page when this context has not made it yet.
  int32_t FindOrAddPFont(const CLetterCont& letters, const LETTER& letter, FontOrigin origin);

 private:
  // What a letter's font is made of. Most letters have the font of the letter before them, which is then not looked
  // up again.
  struct LetterFontKey {
    const CLetterCont* letters = nullptr;
    float pointSize = 0;
    uint16_t letterHeight = 0;
    uint16_t fontFlags = 0;
    uint16_t fontNameOffset = 0;
    uint16_t rightToLeft = 0;
    uint8_t foregroundIndex = 0;
    uint8_t backgroundIndex = 0;
    int16_t language = 0;
    FontOrigin origin = FontOrigin::Recognised;

    bool operator==(const LetterFontKey&) const = default;
  };
  struct LastFont {
    LetterFontKey key;
    int32_t id = 0;
  };

  static LetterFontKey KeyOf(const CLetterCont& letters, const LETTER& letter, FontOrigin origin);
  int32_t FindOrAddPFont(const LetterFontAttr& attr, FontOrigin origin);

  // All that tells fonts apart, but for colours and origin.
  using Face = std::tuple<std::array<int32_t, 10>, std::u16string>;
  using Colors = std::pair<uint32_t, uint32_t>;

  // The fonts of one face.
  struct Family {
    std::map<std::pair<Colors, FontOrigin>, int32_t> fontIds;
    // The colours of each font in creation order, and the base id that it hands on.
    std::vector<std::pair<Colors, int32_t>> bases;
  };

  Ref<NupaPhysPage> m_page;
  PixelScale m_resolution;
  std::map<Face, Family> m_families;
  std::optional<LastFont> m_last;
};
