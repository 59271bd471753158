/*
 * Splits the byte text of a form object into characters and control codes, and turns the items
 * into plain text or a readable dump. Parse does the splitting for all three public functions,
 * which differ in how far they let it skip after a hyperlink mark. Typesetting and the dump work
 * from the same items, while the plain text is parsed separately and can hold characters that
 * typesetting leaves out. Nothing is kept between calls.
 */
#include "input/forms/FormRichText.h"

#include "dibrel/Format.h"
#include "input/forms/FormCodes.h"
#include "input/forms/FormEnumTable.h"

namespace {

constexpr size_t kColorOperandSize = 3;
constexpr size_t kLinkLengthSize = 2;
// What a hyperlink mark takes beyond its stated length: typesetting skips these bytes, the plain text does not.
constexpr size_t kTypesetLinkPadding = 6;

constexpr uint8_t kNoBreakSpace = 160;

// The first byte lands in the lowest bits: a colour stored as the hex bytes 10 20 30 gives
// 0x302010. More than four bytes would not fit the result.
uint32_t LittleEndian(std::span<const uint8_t> bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t{bytes[i]} << (8 * i);
  return value;
}

// Byte 0 comes out as Character too, with the value 0; StripRichText relies on this to find its
// end.
RichTextCode CodeOf(uint8_t byte) {
  return byte <= static_cast<uint8_t>(RichTextCode::EndMark) ? RichTextCode{byte} : RichTextCode::Character;
}

std::vector<RichTextItem> Parse(std::span<const uint8_t> text, size_t linkPadding) {
  std::vector<RichTextItem> items;
  size_t position = 0;
  while (position < text.size()) {
    const uint8_t byte = text[position++];
    const RichTextCode code = CodeOf(byte);
    if (code == RichTextCode::Character) {
      items.push_back({code, byte});
      continue;
    }
    const size_t operandSize = code == RichTextCode::Color ? kColorOperandSize : 1;
    if (position + operandSize > text.size()) break;
    items.push_back({code, LittleEndian(text.subspan(position, operandSize))});
    position += operandSize;
    if (code == RichTextCode::BeginMark && items.back().value == TM_HYPERLINK) {
      if (position + kLinkLengthSize > text.size()) break;
      // With a stated length of 4, typesetting moves on by 2 + 4 + 6 = 12 bytes and the plain text
      // by 6. A length that leads past the end of the text simply ends the loop, and the mark's
      // own item is kept.
      position += kLinkLengthSize + LittleEndian(text.subspan(position, kLinkLengthSize)) + linkPadding;
    }
  }
  return items;
}

std::string DumpCharacter(uint32_t character) {
  switch (character) {
    case '\t':
      return "<TAB>";
    case '\n':
      return "<SOFTRET>";
    case '\r':
      return "<HARDRET>";
    case ' ':
      return "<SPC>";
    case kNoBreakSpace:
      return "<NOBREAKSPC>";
    default:
      return std::string(1, static_cast<char>(character));
  }
}

std::string DumpItem(const RichTextItem& item) {
  switch (item.code) {
    case RichTextCode::Character:
      return DumpCharacter(item.value);
    case RichTextCode::Style:
      return StrFormat("[ATTR:%s]", FlagsToString(kFormFontStyleNames, item.value));
    case RichTextCode::Font:
      return StrFormat("[FONT:%d]", item.value);
    case RichTextCode::Size:
      return StrFormat("[SIZE:%d]", item.value);
    case RichTextCode::Color:
      return StrFormat("[COLOR:0x%x]", item.value);
    case RichTextCode::BeginMark:
      return StrFormat("[BEGINM:%s]", FormEnumName(kFormTextMarkNames, item.value));
    case RichTextCode::EndMark:
      return StrFormat("[ENDM:%s]", FormEnumName(kFormTextMarkNames, item.value));
    case RichTextCode::Ignored:
      break;
  }
  return {};
}

}  // namespace

std::vector<RichTextItem> ParseRichText(std::span<const uint8_t> text) { return Parse(text, kTypesetLinkPadding); }

std::string StripRichText(std::span<const uint8_t> text) {
  std::string plain;
  for (const RichTextItem& item : Parse(text, 0)) {
    if (item.code != RichTextCode::Character) continue;
    if (item.value == 0) break;
    plain += static_cast<char>(item.value);
  }
  return plain;
}

std::string DumpRichText(std::span<const uint8_t> text) {
  std::string dump;
  // Unlike the plain text, the dump does not stop at a zero byte.
  for (const RichTextItem& item : ParseRichText(text)) dump += DumpItem(item);
  return dump;
}
