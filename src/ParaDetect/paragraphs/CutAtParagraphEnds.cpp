// Cuts a piece at the lines that look like the first or the last of a paragraph.
#include "Nupa/geometry/IntStatistics.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/paragraphs/CutRules.h"
#include "ParaDetect/paragraphs/LineStatistics.h"

namespace {

constexpr int32_t kMinLinesForLeftEdge = 4;
constexpr int32_t kMinLinesForRightEdge = 3;
constexpr int32_t kShortWordLetters = 4;
constexpr int32_t kMaxNumberLetters = 6;

// Twips.
constexpr int32_t kJustifiedWindow = 144;
constexpr int32_t kRaggedWindow = 288;
constexpr int32_t kMinWordGap = 99;
constexpr int32_t kMaxOrdinaryRag = 700;
constexpr int32_t kMaxCentredSkew = 431;
// How far a justified line may be from the right edge: a little, clearly, and beyond doubt.
constexpr int32_t kSlightShortfall = 144;
constexpr int32_t kClearShortfall = 288;
constexpr int32_t kCertainShortfall = 576;

// A first line that stands apart is cut off, and leaves the piece unaligned.
void ClassifyPiece(NupaLArea& piece, const NupaLArea& area) {
  piece.m_language = area.m_language;
  piece.m_alignment = CalcLineAlignment(piece, LinesOf(piece), false);
  if (piece.m_alignment != kFirstLineApart) return;
  // The marker for a first line apart is no real alignment and must not stay in the piece.
  // Unaligned, the piece ends CutAtFirstLines early, while CutAtLastLines still tests it as ragged
  // text.
  piece.m_alignment = L_ALIGN_NOSET;
  if (const auto second = std::next(piece.m_list.begin())->As<NupaLTextLine>()) second->MustCut = true;
}

// At least one counted letter must be no alphabetic one, so a short word alone does not pass.
// Rooms of 4000 and 4400 twips are even enough, 4000 and 4500 are not.
bool LooksLikeCentredNumber(const NupaLTextLine& line) {
  return line.m_letters.Count() <= kMaxNumberLetters && line.m_alphaCount < line.m_letterCount &&
         std::abs(line.m_leftSpace - line.m_rightSpace) <= kMaxCentredSkew;
}

// The usual right edge comes from the counted lines alone, but the marks are set by walking all
// lines of the piece.
class LastLineRule {
 public:
  LastLineRule(const NupaLArea& piece, const NupaLArea& area)
      : m_piece(piece),
        m_area(area),
        m_lines(LinesOf(piece)),
        m_rights(LineEdges(m_lines).rights),
        m_count(static_cast<int32_t>(m_rights.size())),
        m_justified(piece.m_alignment == L_ALIGN_JUSTIFIED),
        m_edge(VectorModeWindow(m_rights, m_justified ? kJustifiedWindow : kRaggedWindow)) {}

  void Apply() const {
    if (m_count < kMinLinesForRightEdge) return;
    if (!m_justified && BreaksEveryLine()) {
      // Every line becomes its own piece, so the tests between neighbours have nothing left to
      // decide.
      for (const Ref<NupaLTextLine>& line : m_lines) line->MustCut = true;
      return;
    }
    for (size_t index = 1; index < m_lines.size(); ++index) {
      const NupaLTextLine& previous = *m_lines[index - 1];
      NupaLTextLine& line = *m_lines[index];
      if (m_justified ? EndsJustifiedText(previous, line) : EndsRaggedText(previous, line)) line.MustCut = true;
    }
    if (!m_justified && LooksLikeCentredNumber(*m_lines.back())) m_lines.back()->MustCut = true;
  }

 private:
  // As in verse or an address: the ragged edge varies widely, and half of the breaks were not needed.
  bool BreaksEveryLine() const {
    std::vector<int32_t> steps;
    int32_t needlessBreaks = 0;
    for (size_t index = 1; index < m_lines.size(); ++index) {
      const NupaLTextLine& previous = *m_lines[index - 1];
      const NupaLTextLine& line = *m_lines[index];
      steps.push_back(std::abs(m_piece.m_alignment == L_ALIGN_RIGHT ? line.m_leftSpace - previous.m_leftSpace
                                                                    : line.m_rightSpace - previous.m_rightSpace));
      // The smaller room counts: with 900 in the area and 700 in the piece, 700 is used. Less a
      // gap of at least 99, that leaves 601, so a first word of 500 makes the break needless.
      const int32_t room = std::min(RoomBehind(previous), m_piece.Box().right - previous.Box().right);
      if (line.FirstWord < room - std::max(previous.m_MinSpace, kMinWordGap)) ++needlessBreaks;
    }
    const WindowMode step = VectorModeWindow(steps, kRaggedWindow);
    const bool keepsEdge = step.value == 0 && step.count > m_count / 2;
    // With 7 counted lines, 3 needless breaks are enough, unless a step of 0 is the usual one and
    // occurs at least 4 times.
    return !keepsEdge && needlessBreaks >= m_count / 2;
  }

  int32_t RoomBehind(const NupaLTextLine& line) const { return line.m_rightSpace - m_area.m_minRightSpace; }
  // Absolute, so a line that runs past the usual edge has a shortfall as well.
  int32_t Shortfall(const NupaLTextLine& line) const { return std::abs(line.m_rightSpace - kFineGrid - m_edge.value); }
  // The word needs a space before it: with 800 of room and a space of 60, a word of 739 would have
  // fitted and one of 740 would not.
  bool HadRoomFor(const NupaLTextLine& previous, const NupaLTextLine& line) const {
    return line.FirstWord < RoomBehind(previous) - previous.m_MinSpace;
  }

  bool EndsRaggedText(const NupaLTextLine& previous, const NupaLTextLine& line) const {
    const int32_t shortfall = Shortfall(previous);
    const int32_t width = Width(previous.Box());
    if (shortfall <= width / 2) {
      if (shortfall <= std::min(width / 5, kMaxOrdinaryRag)) return false;
      if (StartsInLowerCase(line) && line.m_firstWordLetters <= kShortWordLetters && !EndsWithFullStop(previous)) {
        return false;
      }
    }
    return HadRoomFor(previous, line);
  }

  // The smaller the shortfall, the more proof is needed. Above 576 it is enough alone. At 300 it
  // needs a sharp edge, which means 9 of 10 counted lines, or room for the next word. At 200 only
  // the room helps, and at 144 nothing does.
  bool EndsJustifiedText(const NupaLTextLine& previous, const NupaLTextLine& line) const {
    if (line.KWP) return false;
    const int32_t shortfall = Shortfall(previous);
    const bool edgeIsSharp = m_edge.count > 4 * m_count / 5;
    return shortfall > kCertainShortfall || (shortfall > kClearShortfall && edgeIsSharp) ||
           (shortfall > kSlightShortfall && HadRoomFor(previous, line));
  }

  const NupaLArea& m_piece;
  const NupaLArea& m_area;
  // Members are initialised in this order: the rights need the lines, the count needs the rights,
  // and the edge needs the rights and the justified flag.
  const TextLines m_lines;
  const std::vector<int32_t> m_rights;  // of the counted lines
  const int32_t m_count;
  const bool m_justified;
  const WindowMode m_edge;
};

}  // namespace

void CutAtFirstLines(NupaLArea& piece, const NupaLArea& area) {
  // May mark the second line itself, and that mark stands even when the function returns early
  // below.
  ClassifyPiece(piece, area);
  if (piece.m_alignment != L_ALIGN_LEFT && piece.m_alignment != L_ALIGN_JUSTIFIED) return;
  const TextLines lines = LinesOf(piece);
  const LineEdges edges(lines);
  if (edges.Count() < kMinLinesForLeftEdge) return;

  const int32_t window = 3 * EdgeWindow(piece) / 2;
  const int32_t edge = VectorModeWindow(edges.lefts, window).value;
  for (const Ref<NupaLTextLine>& line : lines) {
    // Lines that are indented and lines that stick out to the left are marked alike.
    if (std::abs(line->m_leftSpace - edge) > window && !line->KWP) line->MustCut = true;
  }
}

void CutAtLastLines(NupaLArea& piece, const NupaLArea& area) {
  // Has to come before the rule is built, as its constructor reads the alignment. Centred lines
  // end early by nature, so a short one says nothing about a paragraph's end.
  ClassifyPiece(piece, area);
  if (piece.m_alignment != L_ALIGN_CENTERED) LastLineRule(piece, area).Apply();
}
