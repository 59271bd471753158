// What makes two document styles equal, and how a style came about.
#pragma once

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/Ref.h"

// The values of a document style's `m_state`. They are kept in files.
enum DocStyleState : int32_t {
  DSS_Automatic = 1,  // made for the pages' styles: numbered, folded into its equal, dropped with its last use
  DSS_Heading = 2,    // found by its name
  DSS_Default = 3,
  DSS_Title = 5,  // found by its name
};

constexpr bool IsFoundByName(int32_t state) { return state == DSS_Heading || state == DSS_Title; }

struct CharacterStyle {
  bool operator<(const CharacterStyle& other) const;

  Ref<NupaDFont> font;
  NupaCharFormat charFormat;
};

struct ParagraphStyle {
  bool operator<(const ParagraphStyle& other) const;

  NupaParaFormat paraFormat;
  Ref<NupaDCharStyle> charStyle;
  int32_t TextLength = 0;  // never compared
};
