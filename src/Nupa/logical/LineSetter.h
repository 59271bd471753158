// Sets the letters of a line one after the other in their fonts, to find how far they reach. Letters are measured in
// pieces: from one blank, tab, soft hyphen or run boundary to the next.
#pragma once

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLTextLine.h"

// A run as its pieces are set: its letters and the font that measures them, looked up once for all of them. It
// stays valid while the run's letters and font stay as they are; a change of its size, spacing or scale is seen.
struct MeasuringRun {
  explicit MeasuringRun(const NupaTextRun& run);

  const NupaTextRun& run;
  const LetterArray* letters;
  MeasuringGlyphs glyphs;
};

class LineSetter {
 public:
  // `position` is where the first letter goes, measured like the tab stops.
  LineSetter(const NupaLTextLine& line, int32_t position) : m_line(line), m_origin(position) {}
  virtual ~LineSetter() = default;

  // The range must lie within the run and within the line's letters.
  void SetLetters(MeasuringRun& run, _LS_COUNTRANGE range);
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
  static TextMeasure Measure(MeasuringRun& run, _LS_COUNTRANGE range);
  bool EndsPiece(const _LS_LETTER& letter) const;
  void SetPiece(MeasuringRun& run, _LS_COUNTRANGE piece, bool endsRun);
  void SetBreak(MeasuringRun& run, int32_t index);
  void SetTab();
  void SetScriptSeam(const NupaTextRun& run, int32_t index);

  const NupaLTextLine& m_line;
  int32_t m_origin;
  LetterRangeMeasure m_result;
  _LS_TAB m_stop;          // of the last tab
  int32_t m_tabStart = 0;  // where that tab began
};
