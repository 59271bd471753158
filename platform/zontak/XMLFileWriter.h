// Writes an indented XML file, tag by tag. The file is well-formed whatever the caller does: text is escaped, names are
// made legal, a repeated attribute is dropped, and what is left open is closed.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "dibrel/Api.h"
#include "zontak/Characters.h"
#include "zontak/XmlText.h"

// Integers and enumerations are written as decimal numbers.
template <typename T>
concept XmlInteger = std::integral<T> || std::is_enum_v<T>;

class ZONTAK_API XMLFileWriter {
 public:
  // With a file that cannot be created, nothing is written and IsGood is false. In any code page but the default one
  // (UTF-8), characters beyond ASCII are written as references.
  explicit XMLFileWriter(const XmlText& path, CODEPAGE codePage = CODEPAGE::Default);
  XMLFileWriter(const XMLFileWriter&) = delete;
  XMLFileWriter& operator=(const XMLFileWriter&) = delete;
  virtual ~XMLFileWriter();

  bool IsGood() const;

  // Opens a start tag for attributes; one of the two Stop calls closes it.
  void StartBeginNode(const XmlText& name);
  // With `lineBreak`, child elements go on lines of their own. Text is never padded.
  void StopBeginNode(const XmlText& name, bool lineBreak = true);
  void StopEmptyNode(const XmlText& name);

  void BeginNode(const XmlText& name, bool lineBreak = true);
  void EmptyNode(const XmlText& name);
  // Also ends the elements still open inside it; does nothing when no such element is open.
  void EndNode(const XmlText& name);

  void AddAttribute(const XmlText& name, const XmlText& value);
  void AddAttribute(const XmlText& name, double value);
  template <XmlInteger T>
  void AddAttribute(const XmlText& name, T value) {
    AddAttribute(name, std::to_string(static_cast<int64_t>(value)));
  }

  template <typename T>
  void AddAttributeIfNotZero(const XmlText& name, T value) {
    if (value != T{}) AddAttribute(name, value);
  }

  void AddAttributeInHex(const XmlText& name, uint32_t value);  // "1F"
  void AddAttributeInHexIfNotZero(const XmlText& name, uint32_t value);
  void AddBoolAttribute(const XmlText& name, bool value);  // "true" or "false"
  void AddBoolIfTrueAttribute(const XmlText& name, bool value);
  void AddCharAttribute(const XmlText& name, char16_t value);
  void AddPtrAttribute(const XmlText& name, const void* value);                             // "0x7F00A0"
  void AddDateAttribute(const XmlText& name, std::chrono::system_clock::time_point value);  // ISO 8601, in UTC
  void AddStringAttributeIfNoEmpty(const XmlText& name, const XmlText& value);

  void WriteXmlText(const XmlText& text);
  // Recognised text: control characters show as their pictures (U+2400 and on), so that they can be told apart.
  void WriteOcrText(std::u16string_view text);

 private:
  struct OpenElement {
    std::string name;
    bool breaksLines = true;
    bool hasChildren = false;
  };

  void CloseStartTag();
  void EndInnermost();
  void BreakLine();
  void Write(const std::string& text);

  std::unique_ptr<std::ofstream> m_file;
  CODEPAGE m_codePage;
  std::vector<OpenElement> m_open;
  bool m_inStartTag = false;
  std::vector<std::string> m_attributeNames;  // of the open start tag
};
