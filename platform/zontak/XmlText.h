// Text on its way into an XML file.
#pragma once

#include <string>
#include <string_view>

#include "dibrel/Api.h"

// An argument that takes UTF-8 and UTF-16 text alike. A null pointer is empty text.
class ZONTAK_API XmlText {
 public:
  XmlText(std::string_view text);
  XmlText(std::u16string_view text);
  XmlText(const char* text) : XmlText(std::string_view(text != nullptr ? text : "")) {}
  XmlText(const char16_t* text) : XmlText(std::u16string_view(text != nullptr ? text : u"")) {}
  XmlText(const std::string& text) : XmlText(std::string_view(text)) {}
  XmlText(const std::u16string& text) : XmlText(std::u16string_view(text)) {}

  // Always valid: what could not be decoded has become U+FFFD.
  const std::string& Utf8() const { return m_utf8; }

  // Fit for content and for attribute values. Characters that XML forbids become U+FFFD.
  std::string Escaped() const;

 private:
  std::string m_utf8;
};
