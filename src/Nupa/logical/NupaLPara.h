// A paragraph of an area or a cell. While paragraphs are detected its children are text lines; afterwards, and after a
// load, they are text runs, text elements, field codes and cross-references.
#pragma once

#include <vector>

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/NupaNode.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/logical/StoredLine.h"

// One word of a paragraph with the blanks behind it, set without extra spacing.
struct FlowSegment {
  int32_t width = 0;
  int32_t lead = 0;        // leading bearing, when it starts its line
  int32_t bearing = 0;     // trailing bearing
  int32_t breakWidth = 0;  // of its trailing spaces; negative for a soft hyphen
  int32_t letterCount = 0;
  bool forcedBreak = false;  // a soft line break follows
};

// Where a paragraph's lines may run, with the indents taken off.
struct ParaExtent {
  int32_t start = 0;
  int32_t end = 0;
  int32_t firstLineStart = 0;

  bool operator==(const ParaExtent&) const = default;
};

class NupaLPara : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Para;

  NupaLPara();

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  // The formats and the style; neither the link nor what detection worked out.
  void CopyAttributes(const NupaNodePtr& source) override;

  void Load(const NupaLoadFilter& filter) override;
  void LoadLinks() override;
  // Replaces the runs by those that the store has now.
  void ReloadTextRuns();
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void SaveLinks() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  // The text stays in place: the indent or the space on that side grows by the same amount.
  void ExtendLeft(int32_t delta) override;
  void ExtendRight(int32_t delta) override;
  void ExtendTop(int32_t delta) override;
  void ExtendBottom(int32_t delta) override;
  // Rebuilds the shape from the lines.
  void RecalcShape();
  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;

  // Within the cell or else the area; all 0 without either.
  ParaExtent GetContainerExtent() const;
  // The middle of the box when there is no first line.
  int32_t GetFirstBaseline() const;
  bool HasBullet() const;
  // From the left indent to the text of the first line: the first-line indent and the room of the bullet.
  int32_t FirstLineOffset() const;
  bool FormatHasDropCap() const;
  // By the format, or as detection found it.
  bool HasDropCap() const { return m_hasDropped || FormatHasDropCap(); }

  void DumpFields(std::FILE* file) const override;
  void DumpText(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void DrawShapes(NupaWinMan& windows, NupaWinMan* rotatedWindows, int depth, int index) const override;

  // --- Stored ---

  NupaParaFormat m_Format;
  NupaParaFormat m_OrigFormat;  // as first found
  Ref<NupaLParaStyle> m_paraStyle;
  LS_OBJID m_dParaAttrId{};
  Ref<NupaLPara> m_para2Link;  // the paragraph that continues this one
  int32_t pixtop = 0;          // the band of the page that the paragraph takes
  int32_t pixbot = 0;

  // What the last load found in the store.
  std::vector<TypedObjId> m_textElementIds;
  std::vector<TypedObjId> m_fieldCodeIds;
  std::vector<TypedObjId> m_crossRefIds;

  // --- Paragraph detection ---

  int32_t m_tempID = 0;
  bool LinkedPara = false;  // it continues another one
  Ref<NupaLTextLine> m_firstLine;
  Ref<NupaLTextLine> m_lastLine;
  bool m_breakAfter = false;  // the next line must start a new paragraph
  // What the stored page that an earlier run formatted showed of the paragraph's first line; empty on a page read for
  // the first time.
  StoredLine m_storedLine;
  bool m_hasText = false;     // one of its lines has letters
  bool m_hasDropped = false;  // one of its lines has a drop capital
  int32_t m_numLines = 0;     // text-line children, as last counted
  int32_t lineNumber = 0;     // lines added while it was built
  int32_t mostFontSize = 0;
  NupaShape m_pdShape;           // around the bare letters
  int32_t m_pushedFromLeft = 0;  // the most that one of its lines is pushed in
  int32_t m_pushedFromRight = 0;

  // In table cells.
  _LE_CELLTYPE m_contentType{};
  int32_t m_decimalPos = 0;  // x of the decimal separator
  bool m_hasDecimalPos = false;

  // --- Line spacing. A float is -1 until it is set. ---

  _LS_LINESPACING lspLineSpacing{L_LST_ATLEAST, -1, -1};
  Ref<NupaLPara> nextLspPara;  // the next paragraph of the area to be placed
  int32_t snappedTop = 0;
  int32_t pitchSum = 0;
  int32_t m_physSpaceBefore = 0;
  float m_top = -1.0f;
  float m_height = -1.0f;
  float m_firstLineOutBaseLine = -1.0f;

  // --- Character spacing ---

  std::vector<FlowSegment> m_segments;
  Ref<NupaLTextLine> m_dropCapLine;
  // For the debug drawing: the spacing chosen, its bounds, and a width or the number of tries.
  int32_t m_csSpacing = 0;
  int32_t m_csLow = 0;
  int32_t m_csHigh = 0;
  int32_t m_csCount = 0;

 private:
  void LoadAttributes();
  void LoadChildIds();
  void LoadTextRuns();
  void WriteTextRun(const NupaTextRun* textRun);
  void DropReferences();
};
