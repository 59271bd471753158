/*
 * Works through each area in two passes: one marks the paragraphs that carry on from the one
 * before, the other folds them into the nearest unmarked paragraph above. Marking has to finish
 * first, because it compares boxes, line counts and formats that joining changes. The mark travels
 * in `m_tempID`.
 */
#include "ParaDetect/paragraphs/IrregularParas.h"

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "ParaDetect/TextTree.h"

namespace {

constexpr int32_t kJoinMark = -1;  // in `m_tempID`
constexpr double kMaxFontSizeDiff = 0.08;
// Twips.
constexpr int32_t kMinWidthChange = 50;
constexpr int32_t kTolerance = 100;
constexpr int32_t kMaxGap = 500;
constexpr int32_t kMinEdgeShift = 25;

int32_t FirstLineIndentOf(const NupaLPara& para) { return para.m_firstLine->Box().left - para.Box().left; }

// With the space behind it.
int32_t FirstWordWidth(const NupaLTextLine& line) {
  int32_t width = 0;
  // Without a space, the widths of all letters add up.
  for (const _LS_LETTER& letter : line.m_letters) {
    width += letter.r - letter.l;
    if (letter.charCode == u' ') break;
  }
  return width;
}

// In the same type, one line further down and without indent.
bool FollowsLikeALine(const NupaLPara& previous, const NupaLPara& para) {
  const int32_t expectedBaseline = previous.m_lastLine->m_BaseLine + previous.m_Format.lineSpacing.exact;
  const int32_t gap = para.Box().top - previous.Box().bottom;
  const int32_t largerSize = std::max(previous.mostFontSize, para.mostFontSize);
  return std::abs(expectedBaseline - para.m_firstLine->m_BaseLine) <= kTolerance &&
         FirstLineIndentOf(para) <= kTolerance && gap >= 0 && gap <= kMaxGap &&
         std::abs(previous.mostFontSize - para.mostFontSize) <= kMaxFontSizeDiff * largerSize;
}

// A paragraph of one line is no wider than that line, so the area's right edge is used instead.
int32_t RoomBehind(const NupaLPara& para, const NupaShape& area, int rectIndex) {
  if (para.lineNumber > 1) return para.Box().right - para.m_lastLine->Box().right;
  return (rectIndex == kNoAreaRect ? area.boundingRect : area.rects[rectIndex]).right - para.Box().right;
}

_LE_ALIGNMENT JoinedAlignment(const NupaLPara& head, const NupaLPara& tail) {
  const _LE_ALIGNMENT first = head.m_Format.alignment;
  const _LE_ALIGNMENT second = tail.m_Format.alignment;
  if (first == second) return first;
  // A single line shows little about its alignment, so above a justified paragraph the edges
  // decide below: a left-aligned head becomes justified when the left edges differ by 10, but
  // stays left at 25 or more.
  if (head.lineNumber != 1 || tail.lineNumber < 2 || second != L_ALIGN_JUSTIFIED) {
    return first == L_ALIGN_LEFT || second == L_ALIGN_LEFT ? L_ALIGN_LEFT : L_ALIGN_RIGHT;
  }
  const bool leftShifts = std::abs(tail.Box().left - head.Box().left) >= kMinEdgeShift;
  const bool rightShifts = std::abs(tail.Box().right - head.Box().right) >= kMinEdgeShift;
  if (first == L_ALIGN_LEFT && leftShifts) return L_ALIGN_LEFT;
  if (first == L_ALIGN_RIGHT && rightShifts) return L_ALIGN_RIGHT;
  return first == L_ALIGN_CENTERED && (leftShifts || rightShifts) ? L_ALIGN_RIGHT : L_ALIGN_JUSTIFIED;
}

void JoinFormats(NupaParaFormat& head, const NupaParaFormat& tail) {
  // An indent missing in the tail changes nothing and one missing in the head is taken over; 360
  // and 200 give 200.
  const auto keepSmaller = [&](uint32_t field, int32_t& own, int32_t other) {
    if (!tail.Has(field)) return;
    own = head.Has(field) ? std::min(own, other) : other;
    head.set |= field;
  };
  keepSmaller(L_PF_LEFTINDENT, head.leftIndent, tail.leftIndent);
  keepSmaller(L_PF_RIGHTINDENT, head.rightIndent, tail.rightIndent);

  // The tail's end is now the paragraph's end, so its space after wins, even when it has none.
  head.set = (head.set & ~L_PF_SPACEAFTER) | (tail.set & L_PF_SPACEAFTER);
  if (tail.Has(L_PF_SPACEAFTER)) head.spaceAfter = tail.spaceAfter;

  _LS_LINESPACING& spacing = head.lineSpacing;
  if (tail.Has(L_PF_LINESPACING)) {
    if (!head.Has(L_PF_LINESPACING)) {
      spacing.type = L_LST_EXACTLY;
    } else if (spacing.type <= L_LST_ONEANDHALF) {
      spacing.type = std::min(spacing.type, tail.lineSpacing.type);
    }
  }
  spacing.exact = std::max(spacing.exact, tail.lineSpacing.exact);
}

void Join(NupaLPara& head, NupaLPara& tail) {
  // Must run before line count and shape change, as it compares the two as they stood apart.
  head.m_Format.alignment = JoinedAlignment(head, tail);
  JoinFormats(head.m_Format, tail.m_Format);

  if (head.m_lastLine && !head.m_lastLine->m_letters.empty()) {
    // Only a blank or a break becomes the space between the two: a letter there would be lost.
    char16_t& end = head.m_lastLine->m_letters.back().charCode;
    if (IsWhitespaceCode(end)) end = u' ';
  }
  AppendChildNodes(head, tail.m_list);
  head.lineNumber += tail.lineNumber;

  // It also covers the gap between the two.
  head.m_shape.AddRect({tail.Box().left, head.Box().bottom, tail.Box().right, tail.Box().bottom});
  head.m_shape.UpdateBoundingRect();
  // Done last, since the steps above still read the tail.
  UnlinkNode(&tail);
  tail.ReleaseReferences();
}

}  // namespace

int FindAreaRectIndex(const NupaShape& shape, int32_t top, int32_t bottom) {
  const auto found =
      std::ranges::find_if(shape.rects, [=](const tagRECT& rect) { return rect.top <= top || rect.bottom >= bottom; });
  return found == shape.rects.end() ? kNoAreaRect : static_cast<int>(found - shape.rects.begin());
}

bool MarkIrregularContinuation(const NupaLArea& area, const NupaLPara& previous, NupaLPara& para) {
  if (!previous.m_firstLine || !previous.m_lastLine || !para.m_firstLine) return false;
  if (previous.lineNumber < 2 && para.lineNumber < 2) return false;
  if (!previous.m_Format.Tabs().empty() || !para.m_Format.Tabs().empty() || para.FormatHasDropCap()) return false;
  if (!FollowsLikeALine(previous, para)) return false;

  const int previousRect = FindAreaRectIndex(area.m_shape, previous.Box().top, previous.Box().bottom);
  // `kNoAreaRect` is -1, so after a paragraph that matches no rectangle, the first rectangle
  // counts as the next step.
  const bool followsStepOfArea = std::abs(Width(previous.Box()) - Width(para.Box())) >= kMinWidthChange &&
                                 FindAreaRectIndex(area.m_shape, para.Box().top, para.Box().bottom) == previousRect + 1;
  if (!followsStepOfArea && !previous.m_Format.Has(L_PF_DROPCAP)) return false;

  // Had the next word fitted behind the previous line, the break would mark a real end. A word of
  // 600 without indent against 450 of room lacks 150 and is joined; against 550 it lacks 50, under
  // the tolerance, and stays apart.
  const int32_t needed = FirstLineIndentOf(para) + FirstWordWidth(*para.m_firstLine);
  if (needed - RoomBehind(previous, area.m_shape, previousRect) < kTolerance) return false;
  para.m_tempID = kJoinMark;
  return true;
}

void IrrergularParas(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    // A copy, because `Join` takes paragraphs out of the area during the second loop.
    const std::vector<Ref<NupaLPara>> paras = ParasOf(*area);
    for (size_t index = 1; index < paras.size(); ++index) {
      const NupaLPara& previous = *paras[index - 1];
      if (previous.m_hasText && paras[index]->m_hasText) MarkIrregularContinuation(*area, previous, *paras[index]);
    }

    Ref<NupaLPara> head;
    for (const Ref<NupaLPara>& para : paras) {
      // The head stays the same over a run of marks: with the second and third paragraph marked,
      // the first takes in both, in order.
      if (head && para->m_tempID == kJoinMark) {
        Join(*head, *para);
      } else {
        head = para;
      }
    }
  }
}
