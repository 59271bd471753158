#include "zontak/XmlText.h"

#include <unicode/unistr.h>

namespace {

constexpr std::string_view kReplacement = "\uFFFD";
constexpr std::string_view kNonCharacters[] = {"\xEF\xBF\xBE", "\xEF\xBF\xBF"};  // U+FFFE, U+FFFF

// What must be written in place of a byte; empty when it can stand as it is.
std::string_view Escape(char byte) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\t':
      return "&#9;";
    case '\n':
      return "&#10;";
    case '\r':
      return "&#13;";
    default:
      return static_cast<unsigned char>(byte) < ' ' ? kReplacement : std::string_view();
  }
}

}  // namespace

XmlText::XmlText(std::string_view text) {
  icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())}).toUTF8String(m_utf8);
}

XmlText::XmlText(std::u16string_view text) {
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(m_utf8);
}

std::string XmlText::Escaped() const {
  std::string escaped;
  for (const char byte : m_utf8) {
    const std::string_view escape = Escape(byte);
    escaped += escape.empty() ? std::string_view(&byte, 1) : escape;
  }
  for (const std::string_view forbidden : kNonCharacters) {
    for (size_t at = escaped.find(forbidden); at != std::string::npos; at = escaped.find(forbidden, at)) {
      escaped.replace(at, forbidden.size(), kReplacement);
    }
  }
  return escaped;
}
