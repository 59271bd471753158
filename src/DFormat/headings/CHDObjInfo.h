// What heading detection knows of one paragraph, picture or table.
#pragma once

#include <memory>

#include "dorvu/Types.h"

// The values of `m_headingLevel` below the first real level. Lower ones than these are rejected more strongly still.
inline constexpr int32_t kHeadingCandidate = 0;
inline constexpr int32_t kChapterCandidate = -1;  // it begins with "Chapter" or "Part"
inline constexpr int32_t kRejectedHeading = -2;   // its size can still save it
inline constexpr int32_t kRejectedAsTrash = -3;

enum class HDRejection {
  None = 0,
  OpenEnd = 1,  // ",", "-" or ";"
  LoneFullStop = 2,
  RunningText = 3,  // several sentences on several lines, or a cell without a number
  TooManyLines = 4,
  NoLetterOrDigit = 5,
  LoneLowerCase = 6,
  ContentsLine = 7,
  SameFormatFollows = 9,
  SameFormatPrecedes = 10,
};

// The numbers of automatically numbered paragraphs are not stored. A pass counts them in reading order.
struct HDBulletCounter {
  int32_t Next(int32_t restart) {
    if (restart != 0) next = restart;
    return next++;
  }

  int32_t next = 0;
};

class CHDObjInfo {
 public:
  virtual ~CHDObjInfo() = default;
  virtual std::unique_ptr<CHDObjInfo> Clone() const = 0;
  // Reads the object from the store.
  virtual void Evaluate(HDBulletCounter& bullets) = 0;

  bool IsRejected() const { return m_headingLevel <= kRejectedHeading; }
  void Reject(HDRejection reason, int32_t level = kRejectedHeading) {
    m_headingLevel = level;
    m_reason = reason;
  }

  int32_t m_headingLevel = kRejectedHeading;
  HDRejection m_reason = HDRejection::None;
  uint32_t m_charCount = 0;
  uint32_t m_index;  // among the candidates of its page
  L_OBJTYPE m_objType;
  LS_OBJID m_objId;
  tagRECT m_rect;
  _LE_ALIGNMENT m_alignment = L_ALIGN_NOSET;
  int32_t m_firstIndent = 0;
  int32_t m_spaceBefore = 0;
  int32_t m_spaceAfter = 0;

 protected:
  CHDObjInfo(L_OBJTYPE objType, LS_OBJID objId, uint32_t index) : m_index(index), m_objType(objType), m_objId(objId) {}
  CHDObjInfo(const CHDObjInfo&) = default;
};

class CHDPicInfo final : public CHDObjInfo {
 public:
  CHDPicInfo(LS_OBJID objId, uint32_t index) : CHDObjInfo(L_OT_LPICTURE, objId, index) {}

  std::unique_ptr<CHDObjInfo> Clone() const override { return std::make_unique<CHDPicInfo>(*this); }
  void Evaluate(HDBulletCounter&) override;
};

class CHDTableInfo final : public CHDObjInfo {
 public:
  CHDTableInfo(LS_OBJID objId, uint32_t index) : CHDObjInfo(L_OT_LTABLE, objId, index) {}

  std::unique_ptr<CHDObjInfo> Clone() const override { return std::make_unique<CHDTableInfo>(*this); }
  void Evaluate(HDBulletCounter&) override;
};
