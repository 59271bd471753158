/*
 * Cuts a run's letters into pieces and adds up their advances in m_result. SetLetters gives each
 * stretch of text to SetPiece and each letter that ends one to SetBreak, which leaves tabs to
 * SetTab. The position, the last tab stop and the break width carry over from call to call, so the
 * runs of a line must be set in their order on the same setter.
 */
#include "Nupa/logical/LineSetter.h"

#include "Nupa/base/Letters.h"
#include "zontak/Characters.h"

namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr int32_t kSeamsPerIdeographicSpace = 4;

int32_t AdvanceOf(const TextMeasure& piece) { return piece.leadingBearing + piece.width + piece.trailingBearing; }

}  // namespace

MeasuringRun::MeasuringRun(const NupaTextRun& run)
    : run(run), letters(run.GetLetterArray()), glyphs{.font = run.MeasuringFont()} {}

void LineSetter::SetLetters(const NupaTextRun& run, _LS_COUNTRANGE range) {
  MeasuringRun measuring(run);
  SetLetters(measuring, range);
}

void LineSetter::SetLetters(MeasuringRun& run, _LS_COUNTRANGE range) {
  int32_t pieceStart = range.low;
  for (int32_t index = range.low; index < range.high; ++index) {
    if (!EndsPiece(m_line.m_letters[index])) continue;
    if (pieceStart < index) SetPiece(run, {pieceStart, index}, /*endsRun=*/false);
    SetBreak(run, index);
    pieceStart = index + 1;
  }
  if (pieceStart < range.high) {
    SetPiece(run, {pieceStart, range.high}, /*endsRun=*/true);
    SetScriptSeam(run.run, range.high);
  }
}

TextMeasure LineSetter::Measure(MeasuringRun& run, _LS_COUNTRANGE range) {
  if (!run.letters) return {};
  return run.run.MeasureInFont(run.letters->Slice(range.low, range.high), run.glyphs);
}

bool LineSetter::EndsPiece(const _LS_LETTER& letter) const {
  // An ordinary hyphen stays within its piece; a full stop ends one only while the last tab stop
  // is a decimal one.
  if (letter.charCode == u'-') return (letter.makeUp & L_MU_SOFTHYPHEN) != 0;
  if (letter.charCode == u'.') return m_stop.alignment == L_ALIGN_DECIMAL;
  return IsWhitespaceCode(letter.charCode);
}

void LineSetter::SetPiece(MeasuringRun& run, _LS_COUNTRANGE piece, bool endsRun) {
  const TextMeasure measure = Measure(run, piece);
  OnPiece(measure, endsRun);
  if (piece.low == 0) m_result.leadingBearing = measure.leadingBearing;
  m_result.width += AdvanceOf(measure);
  m_result.trailingBearing = measure.trailingBearing;
  // Blanks followed by text are no longer at the end, so they stop counting as break width.
  m_result.breakWidth = 0;
}

void LineSetter::SetBreak(MeasuringRun& run, int32_t index) {
  const _LS_COUNTRANGE letter{index, index + 1};
  switch (m_line.m_letters[index].charCode) {
    case u'\t':
      SetTab();
      break;
    case u' ': {
      const int32_t advance = AdvanceOf(Measure(run, letter));
      OnSpace(advance);
      m_result.width += advance;
      m_result.breakWidth += advance;
      break;
    }
    case u'-':
      // A soft hyphen does not move the position. With a width of 100 and a hyphen of 6, the break
      // width becomes -6, and width minus break width gives 106, the reach with the hyphen shown.
      m_result.breakWidth = -AdvanceOf(Measure(run, letter));
      break;
    case u'.':
      // The full stop lands on the decimal stop unless the text is already past it: for a stop at
      // 200, position 180 moves to 200 and 210 stays.
      MoveTo(std::max(Position(), m_stop.position));
      SetPiece(run, letter, /*endsRun=*/false);
      break;
    default:
      break;
  }
}

// Only a left stop moves the position: for the others the text that follows is measured as if it stood right here.
void LineSetter::SetTab() {
  const int32_t x = Position();
  _LS_TAB stop = m_line.GetNextTab(x);
  if (m_stop.alignment == L_ALIGN_CENTERED && m_stop.position != 0) {
    // Text too wide to be centred on its stop ends further right than it was measured.
    const float halfText = static_cast<float>(x - m_tabStart) * 0.5f;
    // With a tab begun at 100, a centred stop at 200 and text reaching 340, half the text is 120.
    // That exceeds the 100 available, so the next stop is sought from 320 instead of 340.
    if (halfText > static_cast<float>(m_stop.position - m_tabStart)) {
      stop = m_line.GetNextTab(static_cast<int32_t>(static_cast<float>(m_stop.position) + halfText));
    }
  }
  // Without a usable stop the tab adds no width, and the previous stop stays in force.
  if (stop.position <= 0) return;

  OnTab(stop);
  m_tabStart = x;
  m_stop = stop;
  if (stop.alignment == L_ALIGN_LEFT) MoveTo(stop.position);
}

// Word processors leave a small gap where Asian and other words meet without a space.
void LineSetter::SetScriptSeam(const NupaTextRun& run, int32_t index) {
  if (m_line.m_lineDirection > L_TD_RIGHT_TO_LEFT || !m_line.m_letters.Holds(index)) return;
  const char16_t before = m_line.m_letters[index - 1].charCode;
  const char16_t after = m_line.m_letters[index].charCode;
  if (ChrUIsRotatable(before) == ChrUIsRotatable(after) || !ChrUIsAlNum(before) || !ChrUIsAlNum(after)) return;

  const LetterArray space{_LS_LETTER{.charCode = kIdeographicSpace}};
  const int32_t seam = AdvanceOf(run.MeasureLetters(space, {0, 1})) / kSeamsPerIdeographicSpace;
  // The seam counts as break width too, like a blank. It must follow SetPiece, which resets that
  // width to zero.
  m_result.width += seam;
  m_result.breakWidth += seam;
}
