// A stretch of one line's letters that share a character format. A run is no store object of its own: its paragraph
// saves it. What it does itself is measure how wide its letters are when set in its font.
#pragma once

#include <array>
#include <span>

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/NupaNode.h"

class FontInfo;
class LetterArray;
struct GlyphRecord;
struct LOGFONTW;

// A font as it measures the pieces of one run one after the other: it keeps the glyph page that it found last, which
// the next piece most likely needs too. It stays valid as long as the font.
struct MeasuringGlyphs {
  FontInfo* font = nullptr;
  int32_t size = 0;  // in twips, of the page
  int32_t pageIndex = -1;
  const std::array<GlyphRecord, 256>* page = nullptr;
};

// In twips. The width runs from the ink of the first letter to the ink of the last; the bearings lie outside it.
struct TextMeasure {
  int32_t width = 0;
  int32_t leadingBearing = 0;
  int32_t trailingBearing = 0;

  bool operator==(const TextMeasure&) const = default;
};

class NupaTextRun : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::TextRun;
  // As a choice index: the font's own name, not one of its candidates.
  static constexpr int kOwnFontName = -1;

  NodeType GetType() const override { return kType; }

  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  void WriteAttributes() override {}
  void DeleteChildrenInStore() override {}
  RECERR DeleteInStore() override { return RECERR::Ok; }
  void AddToStore(const NupaNodePtr&) override {}
  void InsertInStore(const NupaNodePtr&, const NupaNodePtr&) override {}
  void UnsupportedStoreOp() override {}
  RECERR SaveAndInsertThis(const NupaNodePtr&, const NupaNodePtr&) override { return RECERR::Ok; }

  uint32_t GetBackgroundColor() const override { return m_charFormat.backgroundColor; }
  void SetBackgroundColor(uint32_t color) override;
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_charFormat.textdirection; }

  void DumpFields(std::FILE* file) const override;
  void DumpObj(IObjDump* dump) const override;
  void DumpXmlData(DorvuInfoXMLWriter&, const NodeDumpSetting&) const override {}

  // The font and the style are looked up in the run's storage.
  void Assign(_LS_COUNTRANGE range, const _LS_CHARACTERFORMAT& format, LS_OBJID fontId, LS_OBJID charStyleId);
  void SetFromPhysicalFont(const NupaPFont& physicalFont, const NupaNodePtr& logicalFont);
  // Takes the other run's children, links and whatever format fields this one does not set.
  void MergeRun(NupaTextRun& other);

  // The letters that `m_Range` indexes; null when there are none.
  LetterArray* GetLetterArray() const;
  // The first child of a line has no previous run; otherwise both reach into the neighbouring line.
  Ref<NupaTextRun> GetPrevTextRun() const;
  Ref<NupaTextRun> GetNextTextRun() const;

  // All 0 for no letters, and without a font cache in the storage.
  TextMeasure MeasureText(std::span<const _LS_LETTER> letters) const;
  // The font that measures the run's letters, for measuring many pieces of it: null without a font cache. It stays
  // valid while the cache is not cleared and the run's font is not changed.
  FontInfo* MeasuringFont() const;
  // As MeasureText, in that font: all 0 without one.
  TextMeasure MeasureInFont(std::span<const _LS_LETTER> letters, MeasuringGlyphs& glyphs) const;
  TextMeasure MeasureLetters(const LetterArray& letters, _LS_COUNTRANGE range) const;
  // Over the run's own letter array; without `includeTabs` the leading and trailing tabs are left out.
  TextMeasure MeasureRange(_LS_COUNTRANGE range, bool includeTabs) const;
  TextMeasure MeasureWhole() const { return MeasureRange(m_Range, true); }
  TextMeasure MeasureWithoutTabs() const { return MeasureRange(m_Range, false); }
  // Keeps `MeasureWithoutTabs` in the members below.
  void CalcWidth();

  // The fallback lends its font to a run that has none.
  LOGFONTW GetFontRequest(const NupaTextRun* fallback = nullptr, int choiceIndex = kOwnFontName) const;
  FontInfo* GetFontMetrics(int choiceIndex = kOwnFontName) const;

  // Appends this run and rebuilds the line's runs.
  void AppendToLine(const NupaNodePtr& line);
  // Replaces runs that overlap by runs that do not, each merged from those that covered it.
  static void RebuildLineRuns(NupaNode& line);

  NupaCharFormat m_charFormat;
  NupaNodePtr m_font;
  NupaNodePtr m_charStyle;
  bool m_fontFlag = false;  // the size comes from recognition
  int32_t m_cellHeight = 0;
  int32_t m_meanBaseLine = 0;
  int32_t m_meanDescent = 0;
  int32_t m_charSpace = 0;  // the spacing found for its paragraph, until it goes into the format

  int32_t m_width = 0;
  int32_t m_leadingBearing = 0;
  int32_t m_trailingBearing = 0;

 private:
  TextMeasure MeasureText(std::span<const _LS_LETTER> letters, MeasuringGlyphs& glyphs) const;
  std::span<const _LS_LETTER> LettersOf(_LS_COUNTRANGE range, bool includeTabs) const;
};
