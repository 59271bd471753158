// Writes stored pages as a ground-truth document: a description of each page, then its layout and text. It reads the
// store directly and builds no element model.
//
// The `Begin` operations give the open element, which ends with the scope that holds it.
#pragma once

#include <span>
#include <string>

#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/geometry/NupaShape.h"
#include "zontak/Images.h"

// Adds the elements of the ground-truth schema to DorvuInfoXMLWriter and takes over its
// constructors. The image family is the only state it adds. Nesting follows the lifetime of the
// XmlElement objects, so keep each result of a `Begin` operation in a named variable: a discarded
// one ends at once, and what was meant as its content lands beside it.
class OCRGTPageXMLWriter : public DorvuInfoXMLWriter {
 public:
  // The values of these three enums serve as positions in the name tables of the methods that
  // write them. A new enumerator needs its name at the same position: an unnamed Genre or
  // PaperSize comes out as "undefined", an unnamed Pushed as no attribute.
  enum class Genre { Magazine, BusinessLetter };
  enum class PaperSize { A4, Letter, Legal };
  enum class Pushed { No, FromLeft, FromRight, FromBoth };

  // An empty `{}` means the default colours; the box methods pass it when the real colours are
  // written later or not at all.
  struct Colors {
    uint32_t foreground = L_C_DefForeground;
    uint32_t background = L_C_DefBackground;
  };

  // Kept together because WriteCharFormatAttributes needs both parts.
  struct TextStyle {
    _LS_CHARACTERFORMAT format;
    _LS_FONTATTR font;
  };

  // What a page has.
  struct Category {
    bool table = false;
    bool picture = false;
    bool irregularPicture = false;
    bool dropCap = false;
    bool ruleLine = false;
    bool moreColumns = false;
    bool pageBackgroundColor = false;
    bool border = false;
  };

  struct Source {
    // A string of its own, so a Source does not depend on how long the caller's path pointer
    // lives.
    std::string imagePath;
    // The bit depth starts at an explicit 0, so a Source that nobody fills in claims none; the
    // other fields take their defaults from IMG_INFO.
    IMG_INFO image{.bitsPerPixel = 0};
    bool hasPalette = false;
    _LS_SIZE pageSize;
    IMG_ROTATE rotation = IMG_ROTATE::None;
    int32_t slope = 0;
  };

  using DorvuInfoXMLWriter::DorvuInfoXMLWriter;

  void BeginGroundTruthDocument(std::u16string imageFamily);
  // Call it only when the elements of the last page have ended; the name must stay the one that
  // BeginGroundTruthDocument opened.
  void EndGroundTruthDocument() { EndNode("docu"); }
  // The logical layer when the page has one, else the physical layer. Without a path the stored image is described.
  void WriteGroundTruthPage(LS_OBJID page, const char* imagePath = nullptr);

  // --- The description of a page ---

  XmlElement WriteHistoryBegin(const XmlText& who, const XmlText& comment);
  void WriteCreatedXml(const XmlText& who, const XmlText& comment);
  void WriteGenreXml(Genre genre);
  void WriteKeywordXml(const XmlText& text) { WriteTextXml("keyword", text); }
  void WriteCategoryXml(const Category& category);
  void WriteSourceXml(const Source& source);
  void WriteTheoreticalPageXml(PaperSize size, const _LS_MARGIN& margin, tagPOINT offset);
  // Like the other methods named for attributes, this opens no element. It adds to the start tag
  // that is open, so it must run before any child or text is written.
  void WriteOrientationAttribute(IMG_ROTATE rotation);
  void WritePaperSizeAttribute(PaperSize size);

  // --- Layout ---

  XmlElement WriteBodyBegin(Colors colors);
  // Sections and frames have no attributes between box and colours, so BeginBox can write both in
  // one go.
  XmlElement WriteSectionBegin(const tagRECT& box, Colors colors) { return BeginBox("section", box, colors); }
  XmlElement WriteFrameBegin(const tagRECT& box, Colors colors) { return BeginBox("frame", box, colors); }
  XmlElement WriteColumnBegin(const tagRECT& box, bool hasBreak, Colors colors);
  XmlElement WriteBlockBegin(const tagRECT& box, const _LS_ANCHOR& anchor, Colors colors);
  XmlElement WriteTableBegin(const _LS_PARAGRAPHFORMAT& placement, Colors colors, const tagRECT& box);
  XmlElement WriteCellBegin(_LE_ALIGNMENT alignment, _LS_COUNTRANGE columns, _LS_COUNTRANGE rows, Colors colors);
  void WriteZoneXml(const NupaShape& shape, _LE_ZONETYPE type);
  void WriteRulerLineXml(const XmlText& name, const tagRECT& box, const _LS_LINEATTR& line);
  void WritePictureXml(const NupaShape& shape, uint32_t background, const _LS_PARAGRAPHFORMAT& placement) {
    WriteParaBoxXml("picture", shape, background, placement);
  }
  // The element name is the caller's choice; WritePictureXml is this method with the name fixed.
  void WriteParaBoxXml(const XmlText& name, const NupaShape& shape, uint32_t background,
                       const _LS_PARAGRAPHFORMAT& placement);
  void WriteBoundRcXml(const NupaShape& shape);
  // For callers that have loose rectangles and no NupaShape.
  void WriteRectArrayRcXml(std::span<const tagRECT> rects);
  // Only for two or more rectangles.
  void WriteShapeRects(const NupaShape& shape);
  void WriteAnchorAttributes(const _LS_ANCHOR& anchor);

  // --- Text ---

  XmlElement WriteStyleBegin(const _LS_PARAGRAPHFORMAT& format, const TextStyle& style);
  XmlElement WriteParaBegin(const _LS_PARAGRAPHFORMAT& format, const TextStyle& style, const XmlText& referenceId,
                            const tagRECT& box);
  XmlElement WriteLineBegin(const std::u16string& text, Pushed pushed, const tagRECT& box, const TextStyle& style);
  XmlElement WriteRunBegin(const TextStyle& style);
  void WriteDropCapXml(const _LS_PARAGRAPHFORMAT& format);
  void WriteBulletXml(const _LS_PARAGRAPHFORMAT& format);
  void WriteTabsXml(const _LS_PARAGRAPHFORMAT& format);
  // A character and an alternative to it have the same attributes and text; only the element name
  // tells them apart.
  void WriteChXml(const _LS_LETTER& letter, bool optional = false) { WriteCharElement("ch", letter, optional); }
  void WriteAlternativeXml(const _LS_LETTER& letter, bool optional = false) {
    WriteCharElement("alternative", letter, optional);
  }
  void WriteCharAttributes(const _LS_LETTER& letter, bool optional);
  void WritePushedAttribute(Pushed pushed);

  // "_page_local" of the id.
  static void AppendIdSuffix(std::u16string& text, LS_OBJID id);

 private:
  XmlElement BeginBox(const XmlText& name, const tagRECT& box, Colors colors);
  void WritePlacementAttributes(const _LS_PARAGRAPHFORMAT& placement);
  void WriteCharElement(const XmlText& name, const _LS_LETTER& letter, bool optional);

  // Set by BeginGroundTruthDocument and written into the description of every page after it; empty
  // until then.
  std::u16string m_imageFamily;
};
