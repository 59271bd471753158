/*
 * Decides how a paragraph is aligned by measuring the room beside its lines and the spread of
 * their centres, and by comparing it with a reference paragraph that may be null. ParaEdges first
 * gathers the measures; AlignmentChoice then runs a ladder of tests for one, two or more lines, in
 * which the first that holds wins, so their order is part of the result. DecideParaAlignment picks
 * the ladder, corrects the outcome for list items and stores it in the paragraph's format.
 */
#include "ParaDetect/paragraphs/ParaAlignment.h"

#include <optional>

#include "Nupa/geometry/IntStatistics.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/paragraphs/ParaLines.h"

namespace {

constexpr int32_t kMinLongLineLetters = 36;

// Twips.
constexpr int32_t kTightSpread = 15;
constexpr int32_t kSteadySpread = 32;
constexpr int32_t kLooseSpread = 65;
constexpr int32_t kNear = 132;          // two centres, or two edges
constexpr int32_t kNearCentre = 264;    // a centre and that of the area or the page
constexpr int32_t kNearEdge = 216;      // a line and the area's edge
constexpr int32_t kMaxRightRoom = 333;  // of a single line that is flush right

// Both shares are divisors of the page width, so a larger number means a shorter distance: a width
// of 12000 gives 1500 and 3000.
constexpr int32_t kMinCentredPageShare = 8;  // an eighth of the page is free on either side
constexpr int32_t kMaxMarginSkewShare = 4;

bool AreCentredAlike(const NupaNode& a, const NupaNode& b, int32_t tolerance) {
  return std::abs(CenterX(a.Box()) - CenterX(b.Box())) < tolerance;
}

// Holds references to the edges and to the lines that they keep, so it must not outlive them. The
// tests only read; the caller stores the result.
class AlignmentChoice {
 public:
  AlignmentChoice(const NupaLPara& para, const ParaEdges& edges, const NupaLArea& area, const NupaLPara* reference)
      : m_para(para),
        m_edges(edges),
        m_first(*edges.first),
        m_last(*edges.last),
        m_area(area),
        m_reference(reference) {}

  _LE_ALIGNMENT ForOneLine() const {
    const bool hasTabs = !m_first.m_tabs.empty();
    const bool standsFree = !hasTabs && StandsInBy(m_first, kNearCentre);
    const int32_t rightRoom = VectorMin(m_edges.rights);
    // The left room must be more than three times the right one: with 250 at the right, 800 at the
    // left is enough and 750 is not.
    const bool leansRight = !m_edges.hasAlignedTabs && 3 * rightRoom < VectorMin(m_edges.lefts);

    if (standsFree && SharesCentreWithReference()) return L_ALIGN_CENTERED;
    if (Follows(L_ALIGN_RIGHT) && leansRight) return L_ALIGN_RIGHT;
    // Follows has to come first: it proves that there is a reference before the shift functions
    // read from it.
    if (Follows(L_ALIGN_JUSTIFIED) && IsAtMost(FirstLineLeftShift(), kSteadySpread) &&
        IsAtMost(FirstLineRightShift(), kSteadySpread)) {
      return L_ALIGN_JUSTIFIED;
    }
    // The main left edge is asked before the area and page centring tests, because a line that
    // starts there may also have its centre near the middle. The second left edge settles the
    // matter only after them.
    if (m_last.m_leftSpace == m_area.m_mainLeftSpace) return L_ALIGN_LEFT;
    if (standsFree && IsCentredInArea(m_para) && !StartsInLowerCase(m_first) && !StartsLikeUncentredReference()) {
      return L_ALIGN_CENTERED;
    }
    if (!hasTabs && IsCentredOnPage()) return L_ALIGN_CENTERED;
    if (m_last.m_leftSpace == m_area.m_secondLeftSpace) return L_ALIGN_LEFT;
    // A line that leans right but leaves more than 333 free becomes left-aligned, unless its
    // original format was flush right.
    const bool isRight = (leansRight && rightRoom <= kMaxRightRoom) || m_para.m_OrigFormat.alignment == L_ALIGN_RIGHT;
    return isRight ? L_ALIGN_RIGHT : L_ALIGN_LEFT;
  }

  _LE_ALIGNMENT ForTwoLines() const {
    if (const _LE_ALIGNMENT inherited = ForTwoLinesByReference(); inherited != L_ALIGN_NOSET) return inherited;

    const bool onLeftEdge = IsUsualLeft(m_first) || IsUsualLeft(m_last);
    // Only the first line's right room is judged, as the last line may be short. For the left side
    // of a filled area the last line is used, as the first may be indented.
    const int32_t rightRoom = m_first.m_rightSpace;
    const bool onRightEdge = rightRoom == m_area.m_mainRightSpace || rightRoom == m_area.m_secondRightSpace;
    const bool fillsArea = m_last.m_leftSpace < kNearEdge && rightRoom < kNearEdge;
    if (m_edges.StartsWithLongLine() && ((onLeftEdge && onRightEdge) || fillsArea)) return L_ALIGN_JUSTIFIED;

    if (VectorStdDev(m_edges.centres) <= kLooseSpread && StandsInBy(m_para, kNear) && IsCentredInArea(m_first) &&
        IsCentredInArea(m_last)) {
      return L_ALIGN_CENTERED;
    }
    // Equal left edges decide for left only when the first line leaves some room at the right;
    // without any, the text may still be flush right.
    if (onLeftEdge || (m_last.m_leftSpace == m_first.m_leftSpace && rightRoom != 0)) return L_ALIGN_LEFT;
    const bool leansRight = std::min(m_first.m_leftSpace, m_last.m_leftSpace) > kNearEdge && rightRoom < kNearEdge;
    return leansRight && (EndsFlush(kLooseSpread) || m_last.m_rightSpace < kNearEdge) ? L_ALIGN_RIGHT : L_ALIGN_LEFT;
  }

  _LE_ALIGNMENT ForManyLines() const {
    // The first line may be indented, and the last may be short.
    const IntSpan lefts = IntSpan(m_edges.lefts).subspan(1);
    const IntSpan rights = IntSpan(m_edges.rights).first(lefts.size());
    const int32_t spread = std::max(VectorStdDev(lefts), VectorStdDev(rights));
    // The braces choose the overload of minmax that returns values; the one with two arguments
    // would return references to temporaries that end with this statement.
    const auto [leastRoom, mostRoom] = std::minmax({VectorMean(lefts), VectorMean(rights)});

    // Without a justified reference, a long first line is needed, and either little room on both
    // sides or edges without any spread, as in an even block that stands well inside the area.
    const bool runsFull = m_edges.StartsWithLongLine() && (mostRoom < kNearEdge || spread == 0);
    if (spread <= kSteadySpread && (Follows(L_ALIGN_JUSTIFIED) || runsFull)) return L_ALIGN_JUSTIFIED;

    const int32_t centreSpread = VectorStdDev(m_edges.centres);
    // With a reference the test is stricter: the centres may spread by 15 instead of 32, and both
    // sides must have more than 264 free on average.
    const bool keepsCentre =
        (centreSpread <= kSteadySpread && !m_reference) || (centreSpread <= kTightSpread && leastRoom > kNearCentre);
    if (SharesCentreWithReference() || (keepsCentre && IsCentredInArea(m_para) && IsCentredInArea(m_last))) {
      return L_ALIGN_CENTERED;
    }
    return VectorStdDev(lefts) > kSteadySpread && EndsFlush(kSteadySpread) ? L_ALIGN_RIGHT : L_ALIGN_LEFT;
  }

 private:
  // L_ALIGN_NOSET means that the reference settles nothing, and ForTwoLines goes on with its own
  // tests.
  _LE_ALIGNMENT ForTwoLinesByReference() const {
    if (!m_reference) return L_ALIGN_NOSET;
    std::optional<int32_t> leftShift = FirstLineLeftShift();
    std::optional<int32_t> rightShift = 0;
    // Against a reference of one line the right shift stays 0, so only the left is compared.
    // Against a longer one, the left shifts of the first and last lines are added: 20 and 10 stay
    // within the limit of 32, 20 and 15 do not.
    if (m_reference->lineNumber >= 2) {
      const NupaLTextLine* referenceLast = m_reference->m_lastLine.get();
      leftShift = leftShift && referenceLast
                      ? std::optional(*leftShift + std::abs(referenceLast->m_leftSpace - m_last.m_leftSpace))
                      : std::nullopt;
      rightShift = FirstLineRightShift();
    }
    if (Follows(L_ALIGN_JUSTIFIED) && IsAtMost(leftShift, kSteadySpread) && IsAtMost(rightShift, kSteadySpread)) {
      return L_ALIGN_JUSTIFIED;
    }
    if (SharesCentreWithReference() && VectorStdDev(m_edges.centres) <= kSteadySpread &&
        m_first.Box().left - m_area.Box().left > kNear) {
      return L_ALIGN_CENTERED;
    }
    const bool isRight = Follows(L_ALIGN_RIGHT) && IsAtMost(rightShift, kLooseSpread) && EndsFlush(kLooseSpread);
    return isRight ? L_ALIGN_RIGHT : L_ALIGN_NOSET;
  }

  bool Follows(_LE_ALIGNMENT alignment) const { return m_reference && m_reference->m_Format.alignment == alignment; }
  // The reference may be a paragraph without lines: then nothing is measured against them, and a test that would
  // measure them does not hold.
  std::optional<int32_t> FirstLineLeftShift() const {
    const NupaLTextLine* first = m_reference->m_firstLine.get();
    return first ? std::optional(std::abs(first->m_leftSpace - m_first.m_leftSpace)) : std::nullopt;
  }
  std::optional<int32_t> FirstLineRightShift() const {
    const NupaLTextLine* first = m_reference->m_firstLine.get();
    return first ? std::optional(std::abs(first->m_rightSpace - m_first.m_rightSpace)) : std::nullopt;
  }
  static bool IsAtMost(std::optional<int32_t> shift, int32_t limit) { return shift && *shift <= limit; }
  bool SharesCentreWithReference() const {
    return Follows(L_ALIGN_CENTERED) && AreCentredAlike(m_para, *m_reference, kNear);
  }
  bool StartsLikeUncentredReference() const {
    return m_reference && !Follows(L_ALIGN_CENTERED) && m_reference->m_firstLine &&
           std::abs(m_reference->m_firstLine->Box().left - m_first.Box().left) <= kNear;
  }

  bool IsUsualLeft(const NupaLTextLine& line) const {
    return line.m_leftSpace == m_area.m_mainLeftSpace || line.m_leftSpace == m_area.m_secondLeftSpace;
  }
  bool EndsFlush(int32_t spread) const { return !m_edges.hasAlignedTabs && VectorStdDev(m_edges.rights) <= spread; }
  bool StandsInBy(const NupaNode& node, int32_t room) const {
    return node.Box().left - m_area.Box().left > room && m_area.Box().right - node.Box().right > room;
  }
  bool IsCentredInArea(const NupaNode& node) const { return AreCentredAlike(node, m_area, kNearCentre); }

  // On the paper, or between its margins.
  bool IsCentredOnPage() const {
    const Ref<NupaLogPage> page = m_area.FindAncestor<NupaLogPage>();
    if (!page) return false;
    const int32_t width = page->m_logicalPageSize.width;
    // The narrower side counts: on a page 12000 wide, a line with 1500 free on one side fails,
    // however much is free on the other.
    if (std::min(m_first.Box().left, width - m_first.Box().right) <= width / kMinCentredPageShare) return false;

    const int32_t centre = CenterX(m_para.Box());
    const _LS_MARGIN& margin = page->m_Margin;
    if (std::abs(centre - width / 2) < kNearCentre) return true;
    // With a width of 12000 and margins of 1800 and 1200, the middle between them is 1800 + 9000 /
    // 2 = 6300. A paragraph centred at 6500 passes here, though it is 500 away from the middle of
    // the paper.
    return std::abs(centre - margin.left - (width - margin.left - margin.right) / 2) < kNearCentre &&
           std::abs(margin.left - margin.right) < width / kMaxMarginSkewShare;
  }

  const NupaLPara& m_para;
  const ParaEdges& m_edges;
  const NupaLTextLine& m_first;
  const NupaLTextLine& m_last;
  const NupaLArea& m_area;
  const NupaLPara* m_reference;
};

// The marker of a list item stands at the left.
_LE_ALIGNMENT AlignmentOfListItem(const NupaLPara& para, _LE_ALIGNMENT found, const NupaLPara* reference) {
  // For a single line the alignment found is ignored: the item goes on with that of a bulleted
  // reference, or stands left.
  if (para.lineNumber == 1) {
    return reference && reference->m_Format.Has(L_PF_BULLETS) ? reference->m_Format.alignment : L_ALIGN_LEFT;
  }
  if (found == L_ALIGN_CENTERED) return L_ALIGN_LEFT;
  return found == L_ALIGN_RIGHT ? L_ALIGN_JUSTIFIED : found;
}

}  // namespace

// The paragraph must have a line, as the fallbacks read the front and back of `lines`. That member
// must also stay declared before the other two, since members are initialised in the order of
// their declaration.
ParaEdges::ParaEdges(const NupaLPara& para)
    : lines(LinesOf(para)),
      first(para.m_firstLine ? para.m_firstLine : lines.front()),
      last(para.m_lastLine ? para.m_lastLine : lines.back()) {
  for (const Ref<NupaLTextLine>& line : lines) {
    // Has to run before this line's room is added, while the last entry is still that of the line
    // before: with 600 free there, a first word of 450 would have fitted.
    hasNeedlessBreak |= !rights.empty() && rights.back() > line->FirstWord;
    lefts.push_back(line->m_leftSpace);
    rights.push_back(line->m_rightSpace);
    centres.push_back(CenterX(line->Box()));
    for (const _LS_TAB& tab : line->m_tabs) hasAlignedTabs |= tab.alignment != L_ALIGN_NOSET;
  }
}

bool ParaEdges::StartsWithLongLine() const { return first->m_letters.Count() >= kMinLongLineLetters; }

void DecideParaAlignment(NupaLPara& para, const ParaEdges& edges, const NupaLArea& area, const NupaLPara* reference) {
  const AlignmentChoice choice(para, edges, area, reference);
  _LE_ALIGNMENT alignment = para.lineNumber == 1   ? choice.ForOneLine()
                            : para.lineNumber == 2 ? choice.ForTwoLines()
                                                   : choice.ForManyLines();
  // The breaks follow the alignment found from the lines, so a list item found centred gets them
  // too, although the next step sets it left.
  if (alignment == L_ALIGN_CENTERED && para.lineNumber > 1) MarkParaLines(para);
  if (para.m_Format.Has(L_PF_BULLETS)) alignment = AlignmentOfListItem(para, alignment, reference);
  SetParaAlignment(para, alignment);
}
