// A paragraph as a heading candidate. One in which a forced line break is followed by a number is judged in parts, with
// an info for each.
//
// Font sizes are rounded to half points here, and so throughout heading detection.
#pragma once

#include <optional>
#include <span>

#include "DFormat/headings/CHDNumber.h"
#include "DFormat/headings/CHDObjInfo.h"

class CHDParaInfo final : public CHDObjInfo {
 public:
  static constexpr int32_t kNoNumber = -1;

  // The runs behind the one with index `after`, up to the one with index `last`.
  struct RunRange {
    int32_t after;
    int32_t last;
  };

  CHDParaInfo(LS_OBJID objId, L_OBJTYPE container, uint32_t pageNumber, uint32_t index)
      : CHDObjInfo(L_OT_LPARA, objId, index), m_pageNumber(pageNumber), m_container(container) {}

  std::unique_ptr<CHDObjInfo> Clone() const override { return std::make_unique<CHDParaInfo>(*this); }
  // Both throw when a font cannot be read.
  void Evaluate(HDBulletCounter& bullets) override { Evaluate(bullets, std::nullopt); }
  void Evaluate(HDBulletCounter& bullets, std::optional<RunRange> part);

  int32_t FontSize() const { return m_charFormat.fontSize; }
  bool IsInCell() const { return m_container == L_OT_LCELL; }
  bool IsDemoted() const { return m_demerit > 0; }
  // As a line of a table of contents does.
  bool EndsWithSingleNumber() const { return m_number.m_atEnd && m_number.m_values.size() == 1; }
  bool SameFormat(const CHDParaInfo& other, int32_t tolerancePercent) const;

  void Demote(const char* label, int32_t amount);
  void Promote(const char* label, int32_t amount);
  void ForgetNumber();

  void Dump(int level, const char* label) const;

  uint32_t m_formatMask = 0;
  uint32_t m_lineCount = 0;
  uint32_t m_runCount = 0;           // of the whole paragraph
  _LS_CHARACTERFORMAT m_charFormat;  // the dominant one
  uint32_t m_dominantLength = 0;     // of the run that it came from
  bool m_mixedStyle = false;
  std::u16string m_text;
  float m_avgFontSize = 0;
  uint32_t m_sentenceCount = 0;
  bool m_upperCase = false;
  CHDNumber m_number;
  int32_t m_numberLevel = kNoNumber;  // the count of its components, up to three
  uint32_t m_pageNumber;
  bool m_isTitle = false;
  _LS_BULLETS m_bullet;
  int32_t m_bulletNumber = kNoNumber;
  bool m_hasFarTab = false;
  int32_t m_demerit = 0;

  std::vector<int32_t> m_splitPoints;  // the last run of each part but the last; a first part has them too
  uint32_t m_splitIndex = 0;           // from 1 for the parts
  int32_t m_rangeStart = 0;            // of a part, without the line break that ends it
  int32_t m_rangeEnd = 0;
  int32_t m_paraStart = 0;
  int32_t m_paraEnd = 0;
  CHDParaInfo* m_firstPart = nullptr;
  L_OBJTYPE m_container;  // a group or a cell

 private:
  struct Run;

  void ReadParagraphFormat();
  std::vector<Run> ReadRuns(std::optional<RunRange> part);
  void FindSplitPoints(std::span<const Run> runs);
  void MeasureRuns(std::span<const Run> runs);
  void AdoptHeaviestFormat(std::span<const Run> runs);
  void JudgeText();
  // True when the text begins with "Chapter" or "Part".
  bool FindNumber();
  bool NumberFromBullet();
};

using HeadingList = std::vector<CHDParaInfo*>;

// Normal, italic, bold, bold italic.
constexpr int FontStyleRank(int32_t fontStyle) {
  return ((fontStyle & L_FS_BOLD) != 0 ? 2 : 0) + ((fontStyle & L_FS_ITALIC) != 0 ? 1 : 0);
}

// By how much a size may differ from this one and still count as the same.
constexpr int32_t FontSizeTolerance(int32_t fontSize, int32_t percent) { return (fontSize * percent + 50) / 100; }

void DumpHeadings(int level, const char* label, const HeadingList& headings);
