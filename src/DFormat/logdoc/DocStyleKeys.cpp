/*
 * Orders character and paragraph styles as map keys: the object referred to decides first, the
 * format only between equal references.
 */
#include "DFormat/logdoc/DocStyleKeys.h"

bool CharacterStyle::operator<(const CharacterStyle& other) const {
  return font == other.font ? CharFormatLess(charFormat, other.charFormat) : font < other.font;
}

bool ParagraphStyle::operator<(const ParagraphStyle& other) const {
  return charStyle == other.charStyle ? NupaParaFormatLess(paraFormat, other.paraFormat) : charStyle < other.charStyle;
}
