// A heading candidate as it is clustered: those that look alike become one level of headings.
#pragma once

#include <string>

#include "DFormat/cluster/Clusterer.h"
#include "dorvu/Codes.h"

class CHDParaInfo;

enum class HeadingNumberKind { None, Arabic, LowerRoman, UpperRoman, Other };

struct CHDParaInfoCons : CClusterElement {
  float GetDiff(const CHDParaInfoCons& other) const;
  static void MakeRepresentative(const CCluster<CHDParaInfoCons>& cluster, CHDParaInfoCons& representative);

  CHDParaInfo* info = nullptr;
  int32_t fontSize = 0;
  int32_t fontStyle = L_FS_NORMAL;
  _LE_UNDERLINE underline = L_UL_NONE;
  int32_t numLevel = -3;  // positive for a numbered heading, negative without a number
  HeadingNumberKind numKind = HeadingNumberKind::None;
  char16_t postChar = u' ';  // behind the number
  std::u16string numText;
  bool upperCase = false;
  bool mixedStyle = false;
  _LE_ALIGNMENT alignment = L_ALIGN_LEFT;
  uint32_t textLength = 0;           // its weight
  float meanFontSize = -1;           // of a representative
  int32_t headingFontSizeLimit = 0;  // up to this size a heading hardly stands out, and its differences count double
};

class CHDParaInfoConsClusterer : public CClusterer<CHDParaInfoCons> {
 private:
  double CalcMaxDist(std::optional<float> largestDiff) const override;
};
