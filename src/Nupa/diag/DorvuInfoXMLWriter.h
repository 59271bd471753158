// The XML writer of all dumps: the kernel's writer with the value formats and records that the element classes share.
#pragma once

#include <span>
#include <utility>

#include "Nupa/base/Ref.h"
#include "dorvu/Types.h"
#include "zontak/XMLFileWriter.h"

class NupaShape;

// An element for the length of a scope: add its attributes first, then its content.
class [[nodiscard]] XmlElement {
 public:
  XmlElement(XMLFileWriter& writer, XmlText name) : m_writer(&writer), m_name(std::move(name)) {
    writer.StartBeginNode(m_name);
  }
  XmlElement(XmlElement&& other) noexcept
      : m_writer(std::exchange(other.m_writer, nullptr)), m_name(std::move(other.m_name)) {}
  ~XmlElement() {
    if (m_writer) m_writer->EndNode(m_name);
  }

 private:
  XMLFileWriter* m_writer;
  XmlText m_name;
};

class DorvuInfoXMLWriter : public XMLFileWriter {
 public:
  using XMLFileWriter::XMLFileWriter;

  // --- One attribute each ---

  void AddObjIdAttribute(const XmlText& name, LS_OBJID id);
  void AddPairAttribute(const XmlText& name, int32_t first, int32_t second);
  void AddPairAttribute(const XmlText& name, _LS_COUNTRANGE range) { AddPairAttribute(name, range.low, range.high); }
  void AddPointAttribute(const XmlText& name, tagPOINT point) { AddPairAttribute(name, point.x, point.y); }
  // Top, left, bottom, right.
  void AddRectAttribute(const XmlText& name, const _LS_MARGIN& margin);
  // The height first.
  void AddSizeAttribute(const XmlText& name, _LS_SIZE size) { AddPairAttribute(name, size.height, size.width); }
  void AddHexPairAttribute(const XmlText& name, uint32_t first, int32_t second);
  // The second value first, as eight hexadecimal digits.
  void AddHex8PairAttribute(const XmlText& name, int32_t first, uint32_t second);
  void AddHex4PairAttribute(const XmlText& name, uint32_t first, int32_t second);
  void AddHexAttribute(const XmlText& name, uint32_t value) { AddAttributeInHex(name, value); }

  // --- Attributes of the element that the caller has opened ---

  void WriteCharFormatAttributes(const _LS_CHARACTERFORMAT& format, const _LS_FONTATTR& font = {});
  void WriteUnderlineAttribute(_LE_UNDERLINE kind);
  void WriteSubSuperscriptAttribute(_LE_SUBSUPERSCRIPT kind);
  void WriteColorAttributes(uint32_t foreground, uint32_t background);
  void WriteLanguageAttribute(int32_t language);
  void WriteTextDirectionAttribute(_LE_TEXTDIRECTION direction);

  void WriteFontAttributes(const _LS_FONTATTR& font);
  void WriteFontFaceAttribute(const char16_t* name);
  void WriteFontFamilyAttribute(_LE_FONTFAMILY family);
  void WriteFontPitchAttribute(_LE_FONTPITCH pitch);

  void WriteParaFormatAttributes(const _LS_PARAGRAPHFORMAT& format);
  void WriteLeftIndentAttribute(int32_t indent) { AddAttributeIfNotZero("li", indent); }
  void WriteRightIndentAttribute(int32_t indent) { AddAttributeIfNotZero("ri", indent); }
  void WriteFirstLineIndentAttribute(int32_t indent) { AddAttributeIfNotZero("fli", indent); }
  void WriteSpaceBeforeAttribute(int32_t space) { AddAttributeIfNotZero("spaceBefore", space); }
  void WriteSpaceAfterAttribute(int32_t space) { AddAttributeIfNotZero("spaceAfter", space); }
  void WriteLineSpacingAttributes(const _LS_LINESPACING& spacing);
  void WriteAlignmentAttribute(_LE_ALIGNMENT alignment, const XmlText& name = "alignment");
  void WriteAlignmentOrNoAttribute(_LE_ALIGNMENT alignment, const XmlText& name);
  void WriteTabLeaderAttribute(_LE_LEADER leader, const XmlText& name);

  void WriteBorderAttributes(const _LS_LINEATTR& line);
  void WriteLtrbAttributes(const tagRECT& rect);

  // --- Whole elements ---

  void WriteBordersXml(const _LS_BORDER& borders);
  void WriteShapeXml(const NupaShape& shape);
  void WriteLetterArrayXml(std::span<const _LS_LETTER> letters);
  void WriteLetterXml(int32_t index, const _LS_LETTER& letter);
  void WriteFontXml(const std::u16string& name, _LE_FONTFAMILY family, _LE_FONTPITCH pitch);
  void WriteTabXml(const _LS_TAB& tab);
  void WritePFontXml(const _LS_PFONT& font);
  void WriteTextXml(const XmlText& name, const XmlText& text);

  // The addresses of a list of references, "{a; b; c}". Nothing for an empty list.
  template <class List>
  void WritePointerListXml(const XmlText& name, const List& nodes) {
    WritePointerListXml(name, NodeList(nodes.begin(), nodes.end()));
  }
  void WritePointerListXml(const XmlText& name, const NodeList& nodes);

 protected:
  // One "rect" for each rectangle.
  void WriteRectsXml(const NupaShape& shape);
};

const char* BorderStyleName(_LE_LINETYPE type);
// Null for a language without a name.
const char* LanguageName(int32_t language);
const char* FlowTypeName(_LE_ZONETYPE type);
