// The frame around a text line, a form field or a form group: its lines, shadow, fill and corners.
#pragma once

#include <cstdint>

#include "Nupa/base/StoreCall.h"
#include "dorvu/Types.h"

struct FrameDecoration {
  void CopyDecoration(const FrameDecoration& source) { *this = source; }
  void RotateDecoration(_LE_ROTATION turn);

  _LS_BORDER m_border;
  _LS_SHADOW m_shadow;
  _LS_PATTERN m_pattern;
  _LS_ROUNDCORNER m_roundCorner;
  uint32_t m_backgroundColor = L_C_DefBackground;
};

// For the members of a node class that derives from `FrameDecoration`; `kind` is the prefix of its store calls, such as
// `L_LTL`. Macros, because a failure is logged with the text of the call.
#define LOAD_FRAME_DECORATION(kind)                                         \
  do {                                                                      \
    NUPA_STORE_CALL(kind##GetBorder(m_ownID, &m_border));                   \
    NUPA_STORE_CALL(kind##GetShadow(m_ownID, &m_shadow));                   \
    NUPA_STORE_CALL(kind##GetPattern(m_ownID, &m_pattern));                 \
    NUPA_STORE_CALL(kind##GetRoundCorner(m_ownID, &m_roundCorner));         \
    NUPA_STORE_CALL(kind##GetBackgroundColor(m_ownID, &m_backgroundColor)); \
  } while (false)

#define WRITE_FRAME_DECORATION(kind)                                       \
  do {                                                                     \
    NUPA_STORE_CALL(kind##SetBorder(m_ownID, m_border));                   \
    NUPA_STORE_CALL(kind##SetShadow(m_ownID, m_shadow));                   \
    NUPA_STORE_CALL(kind##SetPattern(m_ownID, m_pattern));                 \
    NUPA_STORE_CALL(kind##SetRoundCorner(m_ownID, m_roundCorner));         \
    NUPA_STORE_CALL(kind##SetBackgroundColor(m_ownID, m_backgroundColor)); \
  } while (false)
