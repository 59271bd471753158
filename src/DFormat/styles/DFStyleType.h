// The kinds of style. Formats of different kinds are never clustered together.
#pragma once

#include <cstdint>
#include <string>

// A document style keeps its kind as its state, so the values are in files.
enum DFStyleType : int32_t {
  DST_Manual = 0,
  DST_NumberedBodyText = 1,
  DST_Heading = 2,  // without a level
  DST_BodyText = 3,
  DST_FootnoteText = 4,
  DST_Title = 5,
  DST_Header = 6,
  DST_Footer = 7,
  DST_Uncategorized = 8,
  DST_FootnoteReference = 10,
  DST_Hyperlink = 11,
  DST_None = 12,
  DST_Heading1 = 13,
  DST_Heading9 = 21,
};

inline constexpr int32_t kStyleTypeCount = DST_Heading9 + 1;

// The number tells the numbered and the unknown styles apart.
std::u16string StyleName(DFStyleType type, int32_t number);
int32_t StyleState(DFStyleType type, bool paragraphStyle);
