// A recognised letter. Coordinates are pixels of the page image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dibrel/Geometry.h"

// Colours are 0x00BBGGRR; every larger value means "no colour".
inline constexpr uint32_t kNoKernelColor = 0x80000000;
constexpr bool IsKernelColor(uint32_t color) { return color < 0x1000000; }

struct LETTER {
  enum FontFlag : uint16_t {
    kUpright = 0x0001,
    kItalic = 0x0002,
    kNormalWeight = 0x0004,
    kBold = 0x0008,
    kSansSerif = 0x0010,
    kSerif = 0x0020,
    kProportional = 0x0040,
    kFixedPitch = 0x0080,
    kSmallCaps = 0x0100,
    kUnderline = 0x0200,
    kStrikethrough = 0x0400,
    kSubscript = 0x0800,
    kSuperscript = 0x1000,
    kDropCap = 0x2000,
    kInverted = 0x8000,
  };

  enum Attribute : uint32_t {
    kBullet = 0x0001,
    kSoftHyphen = 0x0004,  // splits a word at the end of a line
    kKindMask = 0x7C00,    // see Kind()
  };

  enum Layout : uint16_t {
    kEndOfLine = 0x0001,
    kEndOfParagraph = 0x0002,
    kEndOfWord = 0x0004,
    kEndOfZone = 0x0008,
    kEndOfCell = 0x0020,
    kUprightInColumn = 0x0100,  // the two vertical bits together give the three kinds of vertical text
    kTurnedLeft = 0x0200,
    kTurnedRight = 0x0300,
    kVerticalMask = 0x0300,
    kRightToLeft = 0x0400,
  };

  enum class SpaceKind : uint8_t { Space = 0, Tab = 1, DotLeader = 2, LineLeader = 3, HyphenLeader = 4 };

  static constexpr uint8_t kWorstSuspectLevel = 63;  // 0 is sure; bits 6 and 7 are flags

  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  float pointSize = 0;        // 0 when unknown
  uint16_t letterHeight = 0;  // of the font's capitals; in vertical text also how far the baseline may be from x
  uint16_t baseLine = 0;      // a y coordinate, in vertical text an x coordinate; 0 when unknown
  uint16_t zone = 0;          // index of the OCR zone
  char16_t code = 0;
  uint8_t suspectLevel = 0;
  uint8_t reserved = 0;
  uint8_t choiceCount = 0;       // alternative characters
  uint8_t wordChoiceCount = 0;   // alternative words
  uint32_t firstChoice = 0;      // index into CPage::Alternatives
  uint32_t firstWordChoice = 0;  // index into CPage::AlternativeWords; a space keeps its count and kind here
  uint16_t fontFlags = 0;
  uint16_t fontNameOffset = 0;  // see CLetterCont::FontName
  uint32_t attributes = 0;
  uint16_t layout = 0;
  uint16_t link = 0;            // see CLetterCont::GetLink
  uint16_t cell = 0;            // index of the table cell; in a form zone the id of the text line
  uint8_t foregroundIndex = 0;  // see CLetterCont::Color
  uint8_t backgroundIndex = 0;
  int16_t language = 0;
  int16_t secondLanguage = 0;
  uint32_t spare = 0;

  tagRECT Box() const { return {x, y, x + width, y + height}; }

  // The kind of print, as the filling methods of zones number it; 0 when unknown.
  int Kind() const { return static_cast<int>((attributes & kKindMask) >> 10); }

  uint8_t SpaceCount() const { return static_cast<uint8_t>(firstWordChoice); }
  SpaceKind GetSpaceKind() const { return static_cast<SpaceKind>(firstWordChoice >> 16); }
  void SetSpace(uint8_t count, SpaceKind kind) { firstWordChoice = count | static_cast<uint32_t>(kind) << 16; }
};

// Form files and letter dumps hold the record as it is.
static_assert(sizeof(LETTER) == 56);
static_assert(offsetof(LETTER, code) == 18 && offsetof(LETTER, fontFlags) == 32 && offsetof(LETTER, cell) == 44);
