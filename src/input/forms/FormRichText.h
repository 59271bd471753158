// The text of a form object: bytes of the form's code page, mixed with control codes and their operands.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class RichTextCode : uint8_t {
  Character = 0,  // any byte that is none of the codes below
  Style = 1,
  Ignored = 2,
  Font = 3,
  Size = 4,
  Color = 5,
  BeginMark = 6,
  EndMark = 7,
};

struct RichTextItem {
  RichTextCode code = RichTextCode::Character;
  uint32_t value = 0;  // the character, or the code's operand
};

// The characters and codes as they are typeset. A code whose operands are cut off ends the text.
std::vector<RichTextItem> ParseRichText(std::span<const uint8_t> text);

// The characters alone, up to the first zero byte.
std::string StripRichText(std::span<const uint8_t> text);

// The text with its codes and blanks spelt out: "[FONT:2]A<TAB>B".
std::string DumpRichText(std::span<const uint8_t> text);
