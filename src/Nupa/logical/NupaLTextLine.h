// One line of a paragraph or a form group. While a page is formatted it holds its own letters, and its range and those
// of its runs count in them. The store keeps only range, box and decoration, and only under a form group.
#pragma once

#include <list>
#include <vector>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/NupaNode.h"
#include "Nupa/logical/FrameDecoration.h"
#include "Nupa/logical/LineExtent.h"
#include "Nupa/logical/PDBullets.h"
#include "Nupa/logical/StoredLine.h"

// The vertical measures of a font, or the largest among the fonts of a line; -1 until measured.
struct LineMetrics {
  bool IsValid() const { return ascent > 0 && boxExtent > 0; }

  float ascent = -1.0f;
  float descent = -1.0f;
  float lineGap = -1.0f;
  float boxExtent = -1.0f;    // the natural distance of two baselines
  float tightAscent = -1.0f;  // of the letters themselves
};

// Some letters of a line as their fonts would set them.
struct LetterRangeMeasure {
  int32_t width = 0;
  int32_t leadingBearing = 0;  // only when the range starts the line
  int32_t trailingBearing = 0;
  int32_t breakWidth = 0;  // of the spaces that end the range; negative for a soft hyphen

  bool operator==(const LetterRangeMeasure&) const = default;
};

constexpr bool EndsTextLine(const _LS_LETTER& letter) {
  return (letter.makeUp & (L_MU_ENDOFLINE | L_MU_ENDOFZONE)) != 0;
}

class NupaLTextLine : public NupaNode, public FrameDecoration {
 public:
  static constexpr NodeType kType = NodeType::TextLine;

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  // The source's letters are appended to the line's own.
  void CopyAttributes(const NupaNodePtr& source) override;

  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  // Children that stick out afterwards are cut back.
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ExtendTop(int32_t delta) override;
  void ExtendBottom(int32_t delta) override;
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_lineDirection; }
  TextFlow Flow() const { return TextFlowOf(m_lineDirection, m_orientation); }
  // Of the cell, or else the area, beside the line. No borders or indents are taken off.
  LineExtent GetContainerExtent() const;

  uint32_t GetBackgroundColor() const override { return m_backgroundColor; }
  void SetBackgroundColor(uint32_t color) override { m_backgroundColor = color; }

  const std::vector<_LS_TAB>& GetTabs() const { return m_tabs; }
  // The first stop beyond x; all zero when there is none.
  _LS_TAB GetNextTab(int32_t x) const;
  bool IsAboveByBaseLine(const NupaLTextLine& other) const { return m_BaseLine < other.m_BaseLine; }
  bool IsBelowByBaseLine(const NupaLTextLine& other) const { return m_BaseLine > other.m_BaseLine; }

  // --- Letters ---

  // Counts `remaining` down by one for each line end, not for each letter.
  void AppendText(std::u16string& text, int32_t& remaining) const override;
  // From the line's own letters, or else from the page's.
  std::u16string GetRangeText(_LS_COUNTRANGE range) const;
  int32_t CountTabLetters() const;
  // Turns the tab letters into spaces if the line has tab stops, and forgets the stops and a soft line break.
  void ReplaceTabLetters();

  // A segment runs up to and including the first letter behind which a line may break. Without letters it is (-1, -1);
  // behind the last one it is empty, at the letter count.
  _LS_COUNTRANGE FirstRotatableSegment() const;
  _LS_COUNTRANGE NextRotatableSegment(_LS_COUNTRANGE segment) const;

  // `position` is where the range starts, measured like the tab stops. The runs must cover the range without gaps.
  LetterRangeMeasure MeasureLetterRange(_LS_COUNTRANGE range, int32_t position) const;
  LetterRangeMeasure MeasureLine(int32_t position) const;
  LetterRangeMeasure MeasureFirstSegment(int32_t position) const;
  // Sets `m_firstWordWidth` and the widths of the runs.
  void MeasureFirstWord();

  // --- Runs ---

  // Sorts the runs and moves their ends so that they cover the line.
  void MakeRunRangesContiguous();
  // The letters from `letter` on become a new run behind it. The end of `m_list` when the run does not hold the letter.
  NodeList::iterator SplitRunAt(NodeList::iterator position, int32_t letter);
  void SplitRunAtLetter(int32_t letter);
  // Behind every tab and line break.
  void SplitRunsAtBreaks();
  // Takes the tabs at their ends out of the runs' shapes.
  void ExcludeTabsFromRuns();

  // --- Diagnostics ---

  void CalcStatistics(const StatisticsParams& params) override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;
  void DumpFields(std::FILE* file) const override;
  void DumpText(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void DrawShapes(NupaWinMan& windows, NupaWinMan* rotatedWindows, int depth, int index) const override;

  LetterArray m_letters;
  _LE_TEXTDIRECTION m_lineDirection = L_TD_LEFT_TO_RIGHT;

  // --- What its letters show ---

  NupaShape m_pdShape;        // around the bare letters
  int32_t m_letterCount = 0;  // letters that have a box and are no spaces; see `m_letters` for all
  int32_t m_alphaCount = 0;
  int32_t m_NumDropped = 0;  // letters of a drop capital at its start
  int32_t m_BaseLine = 0;
  int32_t m_MinSpace = 0;  // between words; at most `m_AveChar`
  int32_t MaxSpace = 0;
  int32_t m_AveChar = 0;  // mean letter width
  int32_t FirstWord = 0;  // its width on the page
  int32_t m_firstWordLetters = 0;
  int32_t m_firstWordWidth = 0;  // as its fonts would set it
  int32_t m_CellHeight = 0;
  int32_t m_MaxCellHeight = 0;
  bool HasPunctEnd = false;
  bool HasCapitalStart = false;
  std::vector<_LS_TAB> m_tabs;  // by position
  bool Leaded = false;          // one of the tabs has a leader

  // --- Its place in the area ---

  int32_t m_leftSpace = 0;
  int32_t m_rightSpace = 0;
  int32_t m_rightVirtual = 0;  // free room at its right end
  int32_t DistFromPrev = 0;
  int32_t DistToNext = 0;
  int32_t PushedFromLeft = 0;  // by something beside it
  int32_t PushedFromRight = 0;

  // --- Paragraph breaks and lists ---

  bool MustCut = false;  // a paragraph starts here
  bool MustCutAfter = false;
  bool SoftNewLine = false;  // it ends with a line break within its paragraph
  bool KWP = false;          // keep with the previous line
  bool KWN = false;          // keep with the next line
  // What the stored page that an earlier run formatted showed of the line; empty on a page read for the first time.
  StoredLine stored;
  // The kind of list whose marker an edit spelled back in front of the line's letters, from the paragraphs that it
  // took the letters from; none on a line that no edit made.
  _LE_BULLETTYPE m_spelledMarker = L_BULT_NONE;
  // Its place among the lines that line analysis made of the page's letters, from 1, in the order of the letters; 0
  // for a line that it did not make so. The line behind one that ends in a soft hyphen is the one its word goes on in.
  int32_t m_madeNumber = 0;
  std::list<PDBullets> m_bullets;
  int32_t HasBullet = 0;  // x of the text behind its marker; 0 without one
  bool WasBulletOrNumbering = false;

  // --- Line spacing ---

  LineMetrics m_metrics;
  float m_placedBaseLine = -1.0f;
  int32_t fontLineDistance = 0;  // these three are the largest among its fonts
  int32_t ascenderSize = 0;
  int32_t descenderSize = 0;

 private:
  void CopyLineData(const NupaLTextLine& source);
};
