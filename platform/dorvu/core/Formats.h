// Formats that inherit from each other by their masks, and the getters that page and document objects share.
#pragma once

#include "dorvu/core/Attributes.h"

namespace dorvu {

// `format`, with the fields that it does not set taken from `base`.
_LS_CHARACTERFORMAT Merged(_LS_CHARACTERFORMAT format, const _LS_CHARACTERFORMAT& base);
_LS_PARAGRAPHFORMAT Merged(_LS_PARAGRAPHFORMAT format, const _LS_PARAGRAPHFORMAT& base);

template <class Record, class StyleRecord>
RECERR GetParFormat(LS_OBJID id, _LS_PARAGRAPHFORMAT* format, bool inherited) {
  return With<Record>(id, [&](const Record& record) {
    const StyleRecord* style = inherited ? Find<StyleRecord>(record.style) : nullptr;
    return Give(style ? Merged(Lent(record.format), Lent(style->format)) : Lent(record.format), format);
  });
}

template <class Record>
RECERR GetFontAttributes(LS_OBJID id, _LS_FONTATTR* attributes) {
  return With<Record>(id, [&](const Record& font) {
    return Give(_LS_FONTATTR{font.name.c_str(), font.family, font.pitch}, attributes);
  });
}

}  // namespace dorvu
