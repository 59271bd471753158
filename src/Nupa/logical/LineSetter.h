// Sets the letters of a line one after the other in their fonts, to find how far they reach. Letters are measured in
// pieces: from one blank, tab, soft hyphen or run boundary to the next.
#pragma once

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLTextLine.h"

class LineSetter {
 public:
  // `position` is where the first letter goes, measured like the tab stops.
  LineSetter(const NupaLTextLine& line, int32_t position) : m_line(line), m_origin(position) {}
  virtual ~LineSetter() = default;

  // The range must lie within the run and within the line's letters.
  void SetLetters(const NupaTextRun& run, _LS_COUNTRANGE range);
  void MoveTo(int32_t position) { m_result.width = position - m_origin; }

  int32_t Position() const { return m_origin + m_result.width; }
  const LetterRangeMeasure& Result() const { return m_result; }

 protected:
  // For those who watch: each is called before the position moves.
  virtual void OnPiece(const TextMeasure& /*piece*/, bool /*endsRun*/) {}
  virtual void OnSpace(int32_t /*advance*/) {}
  virtual void OnTab(const _LS_TAB& /*stop*/) {}

 private:
  TextMeasure Measure(const NupaTextRun& run, _LS_COUNTRANGE range);
  bool EndsPiece(const _LS_LETTER& letter) const;
  void SetPiece(const NupaTextRun& run, _LS_COUNTRANGE piece, bool endsRun);
  void SetBreak(const NupaTextRun& run, int32_t index);
  void SetTab();
  void SetScriptSeam(const NupaTextRun& run, int32_t index);

  const NupaLTextLine& m_line;
  int32_t m_origin;
  LetterRangeMeasure m_result;
  _LS_TAB m_stop;          // of the last tab
  int32_t m_tabStart = 0;  // where that tab began
  // Of the run being set, looked up once for all its pieces.
  MeasuringGlyphs m_runGlyphs;
  const LetterArray* m_runLetters = nullptr;
};
