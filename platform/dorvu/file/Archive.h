// Writes and reads records in a byte order that is the same everywhere. Ids lose their storage number on the way out
// and take the reader's on the way in; ids of other storages become null.
#pragma once

#include <cereal/archives/portable_binary.hpp>
#include <map>
#include <sstream>
#include <type_traits>

#include "dorvu/Types.h"
#include "dorvu/file/Revision.h"

namespace dorvu {

// Each of these overloads serves both directions: `io` is a Writer or a Reader, and the members go
// in the order listed. That order is the layout of the file, which holds no member names, so
// swapping two of them would make existing files read back with the two values exchanged.
void Fields(auto& io, tagPOINT& v) { io(v.x, v.y); }
void Fields(auto& io, tagSIZE& v) { io(v.cx, v.cy); }
void Fields(auto& io, tagRECT& v) { io(v.left, v.top, v.right, v.bottom); }
void Fields(auto& io, _LS_COUNTRANGE& v) { io(v.low, v.high); }
void Fields(auto& io, _LS_SIZE& v) { io(v.width, v.height); }
// Right goes before left here, unlike in _LS_BORDER below.
void Fields(auto& io, _LS_MARGIN& v) { io(v.top, v.bottom, v.right, v.left); }
void Fields(auto& io, _LS_LINEATTR& v) { io(v.type, v.width, v.color); }
void Fields(auto& io, _LS_BORDER& v) { io(v.top, v.bottom, v.left, v.right); }
void Fields(auto& io, _LS_SHADOW& v) { io(v.side, v.size); }
void Fields(auto& io, _LS_PATTERN& v) { io(v.kind, v.color); }
void Fields(auto& io, _LS_ROUNDCORNER& v) { io(v.corners, v.size); }
void Fields(auto& io, _LS_ANCHOR& v) { io(v.flowType, v.id); }
void Fields(auto& io, _LS_LINESPACING& v) { io(v.type, v.exact, v.multiple); }
void Fields(auto& io, _LS_DROPCAP& v) { io(v.type, v.sizeInLine, v.distance, v.charNumber, v.dropCapSize); }
void Fields(auto& io, _LS_TAB& v) { io(v.position, v.alignment, v.leadingChar); }
void Fields(auto& io, _LS_IMGINFO& v) { io(v.size, v.dpi, v.isPalette, v.bitsPerPixel); }

void Fields(auto& io, _LS_LETTER& v) {
  io(v.l, v.t, v.r, v.b, v.charCode, v.reserved, v.suspectLevel, v.numOfChoices, v.firstChoiceIdx, v.makeUp, v.baseLine,
     v.pFontLocalId);
}

void Fields(auto& io, _LS_CHARACTERFORMAT& v) {
  io(v.set, v.fontSize, v.fontStyle, v.underline, v.strikeThrough, v.subSuperScript, v.foregroundColor,
     v.backgroundColor, v.language, v.charSpacing, v.scale, v.textdirection, v.reserved);
}

void Fields(auto& io, _LS_BULLETS& v) {
  io(v.charCode, v.type, v.beforeFormatStr, v.afterFormatStr, v.betweenFormatStr, v.space, v.bulletsLevel, v.restart,
     v.origRect, v.distance);
}

void Fields(auto& io, _LS_PARAGRAPHFORMAT& v) {
  io(v.set, v.alignment, v.firstLineIndent, v.leftIndent, v.rightIndent, v.spaceBefore, v.spaceAfter, v.lineSpacing,
     v.bullets, v.pagination, v.keepWithNext, v.keepTogether, v.dropCap);
}

void Fields(auto& io, _LS_PFONT& v) {
  io(v.smallCaps, v.style, v.highLetterNumber, v.highLetterSize, v.lowLetterNumber, v.lowLetterSize, v.ascenderSize,
     v.descenderSize, v.width, v.backgroundColor, v.foregroundColor, v.slant, v.boldness, v.underline, v.strikethrough,
     v.subSuperScript, v.invertedText, v.extraFlags, v.language, v.extraValue);
}

// What both directions do alike. `Self` supplies `Number`, `Id` and `Container`.
template <class Self>
class Archive {
 public:
  // The comma fold runs from left to right, so the values reach the bytes in the order of the
  // call.
  void operator()(auto&... values) { (Transfer(values), ...); }

 private:
  // The order of the tests matters. A bool is also arithmetic, and a vector, string or map also
  // has begin(), so the narrower test comes first. What has begin() but no clear(), such as a
  // plain array, goes element by element without a count, so its length is part of the format.
  template <class Value>
  void Transfer(Value& value) {
    Self& self = static_cast<Self&>(*this);
    if constexpr (std::is_same_v<Value, bool>) {
      // Goes as one byte. On the way in, a byte that is not zero gives true, so 2 reads as true.
      uint8_t byte = value;
      self.Number(byte);
      value = byte != 0;
    } else if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value>) {
      self.Number(value);
    } else if constexpr (std::is_same_v<Value, LS_OBJID>) {
      self.Id(value);
    } else if constexpr (requires { value.clear(); }) {
      self.Container(value);
    } else if constexpr (requires { std::begin(value); }) {
      for (auto& element : value) Transfer(element);
    } else if constexpr (requires { value.Fields(self); }) {
      value.Fields(self);
    } else {
      Fields(self, value);
    }
  }
};

class Writer : public Archive<Writer> {
 public:
  explicit Writer(uint16_t section) : m_section(section) {}

  std::string Bytes() const { return m_stream.str(); }

  // It writes every field.
  static bool Holds(Revision) { return true; }

  void Number(auto value) { m_archive(value); }

  // Takes the id by value, so the object in memory keeps its link even where null is written for
  // it.
  void Id(LS_OBJID id) {
    if (id.sectionId != m_section) id = L_NULL_ID;
    m_archive(id.pageId, id.localId);
  }

  void Container(auto& elements) {
    // Example: a u16string of 2 code units takes 4 bytes for the count and 2 for each unit, 8 in
    // all.
    Number(static_cast<uint32_t>(elements.size()));
    for (auto& element : elements) {
      if constexpr (requires { element.second; }) {
        (*this)(element.first, element.second);
      } else {
        (*this)(element);
      }
    }
  }

 private:
  uint16_t m_section;
  std::ostringstream m_stream;
  // Must stay below `m_stream`: its constructor already writes a byte that tells the byte order
  // into that stream.
  cereal::PortableBinaryOutputArchive m_archive{m_stream, cereal::PortableBinaryOutputArchive::Options::LittleEndian()};
};

// Throws cereal::Exception when the bytes run out.
class Reader : public Archive<Reader> {
 public:
  Reader(const std::string& bytes, uint16_t section) : m_section(section), m_stream(bytes) {}

  // Looks at the next byte without taking it. ReadTree asks after the last list, so that bytes
  // left over make the file a damaged one.
  bool AtEnd() { return m_stream.peek() == std::char_traits<char>::eof(); }

  // Whether the body holds the fields that came with the revision.
  bool Holds(Revision revision) const { return m_revision >= revision; }
  // Has to come before the first record is read, since Holds answers from it.
  void SetRevision(Revision revision) { m_revision = revision; }

  void Number(auto& value) { m_archive(value); }

  void Id(LS_OBJID& id) {
    m_archive(id.pageId, id.localId);
    // Two zeros stand for null, which gets no section. Example: read into section 5, (3, 7)
    // becomes an id of section 5, and (0, 0) stays null.
    id.sectionId = id.pageId == 0 && id.localId == 0 ? 0 : m_section;
  }

  // Grows with what is really there, so a false count allocates nothing.
  template <class Elements>
  void Container(Elements& elements) {
    uint32_t count = 0;
    Number(count);
    elements.clear();
    for (; count > 0; --count) {
      if constexpr (requires { typename Elements::key_type; }) {
        // The key is read with Number, so it must be a number or an enum. A key that comes twice
        // fills the same entry again.
        typename Elements::key_type key{};
        Number(key);
        (*this)(elements[key]);
      } else {
        elements.push_back({});
        (*this)(elements.back());
      }
    }
  }

 private:
  uint16_t m_section;
  // Stays so for a body without the revision bit, for which ReadTree does not call SetRevision.
  Revision m_revision = Revision::First;
  std::istringstream m_stream;
  // Reads the byte-order byte as soon as it is constructed, so `m_stream` must stand above it,
  // already filled. Empty bytes throw here.
  cereal::PortableBinaryInputArchive m_archive{m_stream};
};

}  // namespace dorvu
