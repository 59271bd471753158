#include "dorvu/core/Formats.h"

namespace dorvu {
namespace {

template <class Format>
void Inherit(Format& format, const Format& base, uint32_t bit, auto... fields) {
  if ((format.set & bit) != 0 || (base.set & bit) == 0) return;
  ((format.*fields = base.*fields), ...);
  format.set |= bit;
}

}  // namespace

_LS_CHARACTERFORMAT Merged(_LS_CHARACTERFORMAT format, const _LS_CHARACTERFORMAT& base) {
  using Format = _LS_CHARACTERFORMAT;
  Inherit(format, base, L_CF_FONTSIZE, &Format::fontSize);
  Inherit(format, base, L_CF_FONTSTYLE, &Format::fontStyle);
  Inherit(format, base, L_CF_UNDERLINE, &Format::underline);
  Inherit(format, base, L_CF_STRIKETHROUGH, &Format::strikeThrough);
  Inherit(format, base, L_CF_SUBSUPERSCRIPT, &Format::subSuperScript);
  Inherit(format, base, L_CF_FOREGROUNDCOLOR, &Format::foregroundColor);
  Inherit(format, base, L_CF_BACKGROUNDCOLOR, &Format::backgroundColor);
  Inherit(format, base, L_CF_LANGUAGE, &Format::language);
  Inherit(format, base, L_CF_CHARSPACING, &Format::charSpacing);
  Inherit(format, base, L_CF_SCALE, &Format::scale);
  Inherit(format, base, L_CF_TEXTDIRECTION, &Format::textdirection);
  return format;
}

_LS_PARAGRAPHFORMAT Merged(_LS_PARAGRAPHFORMAT format, const _LS_PARAGRAPHFORMAT& base) {
  using Format = _LS_PARAGRAPHFORMAT;
  Inherit(format, base, L_PF_ALIGNMENT, &Format::alignment);
  Inherit(format, base, L_PF_FIRSTLINEINDENT, &Format::firstLineIndent);
  Inherit(format, base, L_PF_LEFTINDENT, &Format::leftIndent);
  Inherit(format, base, L_PF_RIGHTINDENT, &Format::rightIndent);
  Inherit(format, base, L_PF_SPACEBEFORE, &Format::spaceBefore);
  Inherit(format, base, L_PF_SPACEAFTER, &Format::spaceAfter);
  Inherit(format, base, L_PF_LINESPACING, &Format::lineSpacing);
  Inherit(format, base, L_PF_BULLETS, &Format::bullets);
  Inherit(format, base, L_PF_PAGINATION, &Format::pagination, &Format::keepWithNext, &Format::keepTogether);
  Inherit(format, base, L_PF_DROPCAP, &Format::dropCap);
  Inherit(format, base, L_PF_TABS, &Format::tabs, &Format::numberOfTab);
  return format;
}

}  // namespace dorvu
