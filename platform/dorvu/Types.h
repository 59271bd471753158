// The ids and plain records that cross the store's boundary. Lengths are in twips. A pointer in a record is never
// owned by it: a getter lends the store's memory, valid until the object next changes, and a setter copies.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "dibrel/Api.h"
#include "dibrel/Geometry.h"
#include "dibrel/Result.h"
#include "dorvu/Codes.h"

// Names an object: a storage is (n,0,1), a page (n,p,1), an object on that page (n,p,k).
struct LS_OBJID {
  uint16_t sectionId = 0;  // the storage
  uint16_t pageId = 0;     // stays the same when pages are reordered
  uint32_t localId = 0;    // rises in creation order

  constexpr bool IsNull() const { return sectionId == 0 && pageId == 0 && localId == 0; }
  constexpr explicit operator bool() const { return !IsNull(); }
  auto operator<=>(const LS_OBJID&) const = default;
};

inline constexpr LS_OBJID L_NULL_ID{};

template <>
struct std::hash<LS_OBJID> {
  size_t operator()(const LS_OBJID& id) const noexcept {
    return std::hash<uint64_t>()(uint64_t{id.sectionId} << 48 | uint64_t{id.pageId} << 32 | id.localId);
  }
};

// A cursor made by a Create...Iterator call. Null stands for the cursor that is built into each list.
using L_ITERATOR = const struct _LS_CURSOR*;

// A range of letters is half-open; a range of table rows or columns includes both ends.
struct _LS_COUNTRANGE {
  int32_t low = 0;
  int32_t high = 0;

  auto operator<=>(const _LS_COUNTRANGE&) const = default;
};

struct _LS_SIZE {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const _LS_SIZE&) const = default;
};

struct _LS_MARGIN {
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  int32_t left = 0;

  bool operator==(const _LS_MARGIN&) const = default;
};

struct _LS_SHAPE {
  tagRECT boundingRect{-1, -1, -1, -1};
  int32_t numberOfRects = 0;
  const tagRECT* rects = nullptr;
};

struct _LS_LETTER {
  int32_t l = 0;
  int32_t t = 0;
  int32_t r = 0;
  int32_t b = 0;
  char16_t charCode = 0;
  uint16_t reserved = 0;
  uint8_t suspectLevel = 0;
  uint8_t numOfChoices = 0;
  uint32_t firstChoiceIdx = 0;  // into the page's alternatives; on a space, the leader that it stands for
  uint32_t makeUp = 0;          // L_MU_ bits
  int16_t baseLine = 0;         // from the top of the box
  int32_t pFontLocalId = 0;     // the local id of the physical font; 0 for none

  constexpr tagRECT Rect() const { return {l, t, r, b}; }
  constexpr void SetRect(const tagRECT& rect) { l = rect.left, t = rect.top, r = rect.right, b = rect.bottom; }
  bool operator==(const _LS_LETTER&) const = default;
};

static_assert(sizeof(_LS_LETTER) == 40 && offsetof(_LS_LETTER, suspectLevel) == 20 &&
              offsetof(_LS_LETTER, firstChoiceIdx) == 24 && offsetof(_LS_LETTER, pFontLocalId) == 36);

// A rule line's pen, or one side of a border.
struct _LS_LINEATTR {
  _LE_LINETYPE type = L_LINE_NONE;
  int32_t width = 0;
  uint32_t color = L_C_DefForeground;

  bool operator==(const _LS_LINEATTR&) const = default;
};

struct _LS_BORDER {
  _LS_LINEATTR top;
  _LS_LINEATTR bottom;
  _LS_LINEATTR left;
  _LS_LINEATTR right;

  bool operator==(const _LS_BORDER&) const = default;
};

// The lines around and inside a range of table slots.
struct _LS_TABLELINES {
  _LS_BORDER outer;
  _LS_LINEATTR innerVertical;
  _LS_LINEATTR innerHorizontal;
};

struct _LS_SHADOW {
  uint32_t side = 0;  // one of four bits; 0 for no shadow
  int32_t size = 0;

  bool operator==(const _LS_SHADOW&) const = default;
};

struct _LS_PATTERN {
  static constexpr int32_t kPlain = 1;

  int32_t kind = kPlain;
  uint32_t color = L_C_DefForeground;

  bool operator==(const _LS_PATTERN&) const = default;
};

struct _LS_ROUNDCORNER {
  uint32_t corners = 0;  // a bit for each corner
  int32_t size = 0;

  bool operator==(const _LS_ROUNDCORNER&) const = default;
};

struct _LS_ANCHOR {
  _LE_FLOWTYPE flowType = L_FLOW_NONE;
  LS_OBJID id;

  bool operator==(const _LS_ANCHOR&) const = default;
};

// Only the fields whose L_CF_ bit is in `set` count.
struct _LS_CHARACTERFORMAT {
  uint32_t set = 0;
  int32_t fontSize = 0;
  int32_t fontStyle = L_FS_NORMAL;  // L_FS_ bits
  _LE_UNDERLINE underline = L_UL_NONE;
  _LE_STRIKETHROUGH strikeThrough = L_ST_NONE;
  _LE_SUBSUPERSCRIPT subSuperScript = L_SU_NONE;
  uint32_t foregroundColor = L_C_DefForeground;
  uint32_t backgroundColor = L_C_DefBackground;
  int32_t language = LANG_AUTO;
  int32_t charSpacing = 0;
  int32_t scale = 1000;  // per mille
  _LE_TEXTDIRECTION textdirection = L_TD_NOSET;
  uint32_t reserved = 0;

  bool operator==(const _LS_CHARACTERFORMAT&) const = default;
};

static_assert(sizeof(_LS_CHARACTERFORMAT) == 52);

struct _LS_LINESPACING {
  _LE_LINESPACINGTYPE type = L_LST_SINGLE;
  int32_t exact = 0;
  int32_t multiple = 0;  // per cent

  bool operator==(const _LS_LINESPACING&) const = default;
};

struct _LS_BULLETS {
  char16_t charCode = 0;  // of a bullet symbol
  _LE_BULLETTYPE type = L_BULT_NONE;
  char16_t beforeFormatStr[4] = {};  // the three texts end with a zero
  char16_t afterFormatStr[4] = {};
  char16_t betweenFormatStr[4] = {};
  _LE_BULLETSPACE space = L_BULS_NONE;
  int32_t bulletsLevel = 0;
  int32_t restart = 0;  // the number with which the list starts again; 0 to go on counting
  tagRECT origRect;     // of the whole marker with its separator
  int32_t distance = 0;

  bool operator==(const _LS_BULLETS&) const = default;
};

static_assert(sizeof(_LS_BULLETS) == 64);

struct _LS_DROPCAP {
  _LE_DROPCAPTYPE type = L_DROP_NONE;
  int32_t sizeInLine = 0;
  int32_t distance = 0;
  int32_t charNumber = 0;
  int32_t dropCapSize = 0;

  bool operator==(const _LS_DROPCAP&) const = default;
};

struct _LS_TAB {
  int32_t position = 0;
  _LE_ALIGNMENT alignment = L_ALIGN_NOSET;
  _LE_LEADER leadingChar = L_LEADER_NOT;

  auto operator<=>(const _LS_TAB&) const = default;
};

// Only the fields whose L_PF_ bit is in `set` count.
struct _LS_PARAGRAPHFORMAT {
  uint32_t set = 0;
  _LE_ALIGNMENT alignment = L_ALIGN_NOSET;
  int32_t firstLineIndent = 0;
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;
  _LS_LINESPACING lineSpacing;
  _LS_BULLETS bullets;
  _LE_PAGINATION pagination = L_SP_CONTINUE;
  int32_t keepWithNext = 0;
  int32_t keepTogether = 0;
  _LS_DROPCAP dropCap;
  const _LS_TAB* tabs = nullptr;
  int32_t numberOfTab = 0;
};

struct _LS_FONTATTR {
  const char16_t* name = nullptr;
  _LE_FONTFAMILY family = L_FFDONTCARE;
  _LE_FONTPITCH pitch = L_FP_DEFAULT;
};

// What recognition measured of a font.
struct _LS_PFONT {
  uint8_t smallCaps = 0;
  uint8_t style = 0;
  uint16_t highLetterNumber = 0;
  uint16_t highLetterSize = 0;
  uint16_t lowLetterNumber = 0;
  uint16_t lowLetterSize = 0;
  uint16_t ascenderSize = 0;  // how far the letters reach above and below the baseline
  uint16_t descenderSize = 0;
  int16_t width = 0;
  uint32_t backgroundColor = L_C_White;
  uint32_t foregroundColor = L_C_Black;
  uint8_t slant = 0;
  uint8_t boldness = 0;
  int32_t underline = 0;
  int32_t strikethrough = 0;
  _LE_SUBSUPERSCRIPT subSuperScript = L_SU_NONE;
  int32_t invertedText = 0;
  int32_t extraFlags = 0;
  int32_t language = 0;
  int32_t extraValue = 0;

  bool operator==(const _LS_PFONT&) const = default;
};

static_assert(sizeof(_LS_PFONT) == 56 && offsetof(_LS_PFONT, width) == 14 && offsetof(_LS_PFONT, language) == 48);

struct _LS_IMGINFO {
  tagSIZE size;  // pixels
  tagSIZE dpi;
  bool isPalette = false;
  uint16_t bitsPerPixel = 0;
};
