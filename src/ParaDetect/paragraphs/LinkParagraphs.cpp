#include "ParaDetect/paragraphs/LinkParagraphs.h"

#include "Nupa/base/Letters.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/LineLetters.h"

namespace {

constexpr int32_t kMinOtherFontSize = 100;  // hundredths of a point
constexpr int32_t kSeamSpaces = 2;

bool RunsOn(const NupaLPara& previous, const NupaLPara& next) {
  const NupaParaFormat& before = previous.m_Format;
  const NupaParaFormat& after = next.m_Format;
  if (before.alignment == L_ALIGN_CENTERED || after.alignment == L_ALIGN_CENTERED) return false;
  if (after.firstLineIndent != 0 || after.bullets.type != L_BULT_NONE) return false;
  if (std::abs(previous.mostFontSize - next.mostFontSize) >= kMinOtherFontSize) return false;
  // Where paragraphs begin with an indent, one without it is no beginning.
  if (before.firstLineIndent != 0 && next.lineNumber > 1) return true;

  const bool endsFull = Width(previous.m_lastLine->Box()) > 2 * Width(previous.Box()) / 3;
  return endsFull && !(previous.m_lastLine->HasPunctEnd && next.m_firstLine->HasCapitalStart);
}

// Of no width, right behind the letter before the position.
_LS_LETTER SeamSpace(const NupaLTextLine& line, int32_t position) {
  _LS_LETTER space = position > 0 ? line.m_letters[position - 1] : _LS_LETTER{.r = line.Box().right};
  space.l = ++space.r;
  space.charCode = u' ';
  space.makeUp = L_MU_ENDOFLINE;
  space.firstChoiceIdx = 0;  // on a space it would be a leader
  space.numOfChoices = 0;
  return space;
}

// The paragraph mark will take the place of the last space or line break; another space must stay to part the words.
void PrepareSeam(NupaLTextLine& line) {
  const std::u16string text = line.m_letters.Text();
  const auto endBefore = [&text](const char16_t* codes) {
    return static_cast<int32_t>(text.find_last_not_of(codes) + 1);
  };
  const int32_t count = line.m_letters.Count();

  if (const int32_t end = endBefore(u"\r\n"); end < count) {
    if (end == 0 || text[end - 1] != u' ') line.m_letters.InsertAt(end, SeamSpace(line, end));
    return;
  }
  const int32_t end = endBefore(u" ");
  for (int32_t spaces = count - end; spaces < kSeamSpaces; ++spaces) line.m_letters.InsertAt(end, SeamSpace(line, end));
}

// A paragraph that another was joined to keeps the last line it counted before, while its text, and with it the place
// of its mark, now ends with the lines of the other: a seam there parts its last word from the next column's first.
NupaLTextLine& EndingLine(const NupaLPara& para) {
  const TextLines lines = LinesOf(para);
  return lines.empty() ? *para.m_lastLine : *lines.back();
}

void LinkColumns(const NupaLMultiColumn& multiColumn) {
  Ref<NupaLPara> carried;
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
    Ref<NupaLPara> last;
    for (const Ref<NupaLArea>& area : AreasIn(column->m_list)) {
      for (const NupaNodePtr& child : area->m_list) {
        if (child.Is<NupaLPara>()) {
          last = child.As<NupaLPara>();
          if (carried) LinkContinuedPara(*carried, *last);
        }
        carried.reset();
      }
    }
    carried = last;
  }
}

// The edit's letters are copies of the page's: a letter is known by its box and its code.
bool IsSameLetter(const _LS_LETTER& letter, const _LS_LETTER& other) {
  return letter.Rect() == other.Rect() && letter.charCode == other.charCode;
}

// -1 where the line shows none.
int32_t LastShownPosition(const NupaLTextLine& line) {
  int32_t position = line.m_letters.Count() - 1;
  while (position >= 0 && !IsShownCode(line.m_letters[position].charCode)) --position;
  return position;
}

bool StartsWithTab(const NupaLTextLine& line) {
  return !line.m_letters.empty() && line.m_letters.front().charCode == u'\t';
}

bool HasTabsOtherThanOneLeft(const NupaLTextLine& line) {
  const std::vector<_LS_TAB>& tabs = line.m_tabs;
  return tabs.size() > 1 || (tabs.size() == 1 && tabs.front().alignment != L_ALIGN_LEFT);
}

}  // namespace

void LinkParagraphs(NupaNode& container) {
  for (const NupaNodePtr& child : container.m_list) {
    if (const NupaLMultiColumn* multiColumn = child->As<NupaLMultiColumn>()) {
      LinkColumns(*multiColumn);
    } else if (child.Is(NodeType::Column) || child.Is(NodeType::Frame)) {
      LinkParagraphs(*child);
    }
  }
}

void LinkContinuedPara(NupaLPara& previous, NupaLPara& next) {
  if (!previous.m_lastLine || !next.m_firstLine) return;
  // On a stored page formatted again, two paragraphs that the page showed apart stay so, whatever this run makes of
  // the columns: one that began on its own, not going on from the column before, and one that ended on its own or went
  // on in another paragraph. The page may be cut into other columns than the run that stored it found: a heading that a
  // document pass parted off from the running header above it may end one column and the text under it begin the next;
  // an area that the pass cut a running footer off may now stand under another column, its last paragraph at that
  // column's foot where a caption stood before. Linked, the heading would end in one more blank with a line end, which
  // reads as a line of its own, and the document pass would give the text of its section the heading's style; the
  // paragraph would end in a blank that the page did not show.
  if (StoredPage::ShowedApart(*previous.m_lastLine, *next.m_firstLine)) return;
  if (!RunsOn(previous, next)) return;
  previous.m_para2Link = &next;
  next.LinkedPara = true;
  PrepareSeam(EndingLine(previous));
}

void LinkOnAsBefore(const NodeList& areas, const NupaLArea::GoesOn& goesOn) {
  const Ref<NupaLPara> next = goesOn.next.As<NupaLPara>();
  if (!next) return;
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    // Only a column's last paragraph goes on in the next column.
    const std::vector<Ref<NupaLPara>> paras = ParasOf(*area);
    if (paras.empty()) continue;
    NupaLPara& last = *paras.back();
    const TextLines lines = LinesOf(last);
    if (lines.empty()) continue;
    NupaLTextLine& line = *lines.back();
    const int32_t end = LastShownPosition(line);
    if (end < 0 || !IsSameLetter(line.m_letters[end], goesOn.end)) continue;
    // The edit carried the seam and the paragraph's end that the page showed behind the letter over as blanks, and
    // cutting the seam away ended the line at a plain hyphen, as where a word was cut off behind it. The line ends
    // with the letter as the page showed it, a hyphen soft, and gets the seam that linking gives it.
    RemoveLetterRange(line, end + 1, line.m_letters.Count());
    line.m_letters[end].makeUp = goesOn.end.makeUp;
    last.m_para2Link = next;
    PrepareSeam(line);
  }
}

void MarkTabLineBreaks(NupaLArea& area) {
  for (const Ref<NupaLPara>& para : ParasOf(area)) {
    const TextLines lines = LinesOf(*para);
    for (size_t index = 0; index < lines.size(); ++index) {
      NupaLTextLine& line = *lines[index];
      const NupaLTextLine* next = index + 1 < lines.size() ? lines[index + 1].get() : nullptr;
      // On a stored page formatted again, a line end that the page showed within one of its paragraphs stays as the
      // page showed it, with a line break where it had one (the stored line keeps that) and without one where it had
      // none. The stops that this run finds need not be those of the run that stored the page: measured in the zone
      // that the page stored, which may be narrower than the area that the first run measured in, a line that the
      // first run read with a left tab may read with a right one.
      if (next && StoredPage::GoesOn(*next, line)) continue;
      if (next && StartsWithTab(*next)) line.SoftNewLine = true;
      if (HasTabsOtherThanOneLeft(line)) line.SoftNewLine = true;
    }
  }
}
