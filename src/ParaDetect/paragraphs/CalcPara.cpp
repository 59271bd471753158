#include "ParaDetect/paragraphs/CalcPara.h"

#include <optional>

#include "Nupa/geometry/IntStatistics.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/paragraphs/ParaAlignment.h"
#include "ParaDetect/paragraphs/ParaLines.h"

namespace {

constexpr uint32_t kIndentFields = L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_RIGHTINDENT;
constexpr int32_t kMinLinesForRightIndent = 4;

// Twips.
constexpr int32_t kMaxCentredSkew = 150;
constexpr int32_t kMaxOrdinaryRag = 333;
constexpr int32_t kMinObjectIndent = 51;
constexpr int32_t kObjectCentreTolerance = 75;
constexpr int32_t kMaxNarrowArea = 750;  // in a wider one a picture has twice that tolerance

// Each indent is set only where the format has none yet.
class IndentSetter {
 public:
  IndentSetter(NupaLPara& para, const ParaEdges& edges, const NupaLArea& area)
      : m_para(para),
        m_format(para.m_Format),
        m_edges(edges),
        m_area(area),
        m_grid(area.FindAncestorOfType(NodeType::Table) ? kFineGrid : kCoarseGrid) {}

  void Apply() {
    if (m_para.lineNumber == 1) {
      IndentOneLine();
    } else if (m_format.alignment == L_ALIGN_CENTERED) {
      IndentCentred();
    } else if (m_format.alignment == L_ALIGN_RIGHT) {
      IndentFlushRight();
    } else {
      IndentFlushLeft();
    }
    m_format.set |= kIndentFields;
  }

 private:
  void IndentOneLine() {
    const NupaLTextLine& line = *m_edges.first;
    const bool isRight = m_format.alignment == L_ALIGN_RIGHT;
    const bool placesItself = (isRight || m_format.alignment == L_ALIGN_CENTERED) && line.m_tabs.empty();
    SetLeft(placesItself ? 0 : OnGrid(line.m_leftSpace));
    SetFirstLine(0);
    SetRight(isRight ? std::max(line.m_rightSpace - kCoarseGrid, 0) : 0);
  }

  void IndentCentred() {
    const int32_t skew = VectorMin(m_edges.lefts) - VectorMin(m_edges.rights);
    if (skew > kMaxCentredSkew) m_format.leftIndent = OnGrid(skew);
  }

  // Only lines that wrap by themselves need a left edge.
  void IndentFlushRight() {
    int32_t left = m_para.Box().right;
    bool wraps = false;
    for (const Ref<NupaLTextLine>& line : m_edges.lines) {
      if (line->SoftNewLine) continue;
      if (!line->m_letters.empty()) left = std::min(left, line->Box().left);
      wraps |= line != m_edges.lines.back();
    }
    SetLeft(wraps ? OnGrid(left - m_area.Box().left) : 0);
    SetFirstLine(0);
    SetRight(0);
  }

  void IndentFlushLeft() {
    SetLeft(OnGrid(VectorMean(IntSpan(m_edges.lefts).subspan(1))));
    IndentRightOfFlushLeft();
    const int32_t firstRoom = m_edges.first->m_leftSpace;
    const int32_t overhang = m_format.leftIndent - firstRoom;
    SetFirstLine(overhang > 0 && overhang < kCoarseGrid ? 0 : OnGrid(firstRoom) - m_format.leftIndent);
  }

  void IndentRightOfFlushLeft() {
    const int32_t room = VectorMin(m_edges.rights);
    if (!m_edges.StartsWithLongLine() && !m_edges.hasNeedlessBreak) {
      const bool showsEdge = m_format.alignment == L_ALIGN_JUSTIFIED && m_para.lineNumber >= kMinLinesForRightIndent;
      if (showsEdge) SetRight(OnGrid(room));
    } else if (m_format.alignment == L_ALIGN_LEFT && room > std::max(Width(m_area.Box()) / 4, kMaxOrdinaryRag)) {
      // Lines this short were broken by hand.
      MarkParaLines(m_para);
    } else {
      SetRight(OnGrid(room));
    }
  }

  int32_t OnGrid(int32_t value) const { return FloorToGrid(value, m_grid); }
  void SetLeft(int32_t indent) {
    if (!m_format.Has(L_PF_LEFTINDENT)) m_format.leftIndent = indent;
  }
  void SetRight(int32_t indent) {
    if (!m_format.Has(L_PF_RIGHTINDENT)) m_format.rightIndent = indent;
  }
  void SetFirstLine(int32_t indent) {
    if (!m_format.Has(L_PF_FIRSTLINEINDENT)) m_format.firstLineIndent = indent;
  }

  NupaLPara& m_para;
  NupaParaFormat& m_format;
  const ParaEdges& m_edges;
  const NupaLArea& m_area;
  const int32_t m_grid;
};

// A table or a picture.
template <class Object>
void PlaceObject(Object& object, const NupaLArea& area, int32_t tolerance) {
  const int32_t leftRoom = object.Box().left - area.Box().left;
  const int32_t rightRoom = area.Box().right - object.Box().right;
  if (std::abs(leftRoom - rightRoom) < tolerance) {
    object.m_alignment = L_ALIGN_CENTERED;
  } else if (leftRoom >= kMinObjectIndent) {
    object.m_leftIndent = FloorToGrid(leftRoom, kCoarseGrid);
  }
}

void PlaceTableOrPicture(NupaNode& object, const NupaLArea& area) {
  if (NupaLTable* table = object.As<NupaLTable>()) PlaceObject(*table, area, kObjectCentreTolerance);
  if (NupaLPicture* picture = object.As<NupaLPicture>()) {
    PlaceObject(*picture, area, (Width(area.Box()) > kMaxNarrowArea ? 2 : 1) * kObjectCentreTolerance);
  }
}

const NupaLPara* FirstAlignedPara(const NupaLArea& area) {
  for (const Ref<NupaLPara>& para : ParasOf(area)) {
    if (para->m_Format.alignment != L_ALIGN_NOSET) return para.get();
  }
  return nullptr;
}

void MeasurePara(NupaLPara& para, const ParaEdges& edges, const NupaNodePtr& defaultRun) {
  CalcExpansions(para, defaultRun);
  para.m_shape.UpdateBoundingRect();
  ClipToParent(para);
  para.m_firstLine = edges.first;
  para.m_lastLine = edges.last;
  for (const Ref<NupaLTextLine>& line : edges.lines) {
    para.m_pushedFromLeft = std::max(para.m_pushedFromLeft, line->PushedFromLeft);
    para.m_pushedFromRight = std::max(para.m_pushedFromRight, line->PushedFromRight);
  }
}

// A paragraph of a stored page that this run makes again of the same letters keeps the alignment it was stored with,
// as in the steps before (SetAlignment says why). The lines of a centred paragraph are marked as the decision marks
// them.
void KeepStoredAlignment(NupaLPara& para, _LE_ALIGNMENT alignment) {
  if (alignment == L_ALIGN_CENTERED && para.lineNumber > 1) MarkParaLines(para);
  SetParaAlignment(para, alignment);
}

void CalcParasOfArea(NupaLArea& area, const NupaNodePtr& defaultRun, const CalcParaOptions& options) {
  const NupaLPara* reference = nullptr;
  for (const NupaNodePtr& child : area.m_list) {
    if (child.Is<NupaLTable>() || child.Is<NupaLPicture>()) {
      if (options.calcIndents) PlaceTableOrPicture(*child, area);
      reference = nullptr;
    }
    NupaLPara* para = child->As<NupaLPara>();
    if (!para) continue;
    if (!para->m_hasText || para->lineNumber < 1 || LinesOf(*para).empty()) {
      SetPlainFormat(para->m_Format);
      continue;
    }

    const ParaEdges edges(*para);
    MeasurePara(*para, edges, defaultRun);
    if (para->m_Format.alignment == L_ALIGN_NOSET) {
      const std::optional<_LE_ALIGNMENT> stored = options.stored ? options.stored->AlignmentOf(*para) : std::nullopt;
      if (stored) {
        KeepStoredAlignment(*para, *stored);
      } else {
        DecideParaAlignment(*para, edges, area, reference ? reference : FirstAlignedPara(area));
      }
    }
    if (options.calcIndents && (~para->m_Format.set & kIndentFields) != 0) IndentSetter(*para, edges, area).Apply();
    reference = para;
  }
}

// The first tab of the first line that stands left of where a later line starts.
std::optional<int32_t> FindTabInOverhang(const TextLines& lines) {
  for (size_t later = 1; later < lines.size(); ++later) {
    const LetterArray& letters = lines.front()->m_letters;
    for (int32_t position = 1; position < letters.Count(); ++position) {
      if (letters[position].charCode == u'\t' && letters[position - 1].r < lines[later]->Box().left) return position;
    }
  }
  return std::nullopt;
}

// The tab that this step put in front of another, as the line analysis of a stored page reads it again: a blank, since
// the analysis makes a blank of every tab, and without a box, since the step gave it none.
bool IsHangingTabReadAgain(const _LS_LETTER& letter) { return IsPlainSpace(letter) && !HasLetterBox(letter); }

// Puts a tab in front of the one at the position; false where the line takes none. A stored page formatted again keeps
// the text it showed: the tab that an earlier run put in the line becomes a tab again, and a line that showed none gets
// none, however the first stop measures now. The stops that this run finds need not be those of the run that stored
// the page: measured in the zone that the page stored, which may be narrower than the area that the first run measured
// in, a tab that the first run read as a left one may read as a right one, and an edit measures the area that it
// makes in its zone, narrower than the column that this run lays the area out in. Put in anew, the tab would go in
// between the blank and the tab, one more blank with every run; left a blank, it would part the line's words by a
// blank that the page never showed.
bool PutHangingTab(NupaLTextLine& line, int32_t position, bool stopBeyondHang) {
  if (!StoredPage::HoldsLine(line)) {
    if (!stopBeyondHang) return false;
    InsertLetter(line, BareLetter(u'\t'), position);
    return true;
  }
  _LS_LETTER& before = line.m_letters[position - 1];
  if (!IsHangingTabReadAgain(before)) return false;
  before.charCode = u'\t';
  return true;
}

void AddHangingIndentTab(NupaLPara& para) {
  NupaParaFormat& format = para.m_Format;
  if (!format.Has(L_PF_FIRSTLINEINDENT) || !format.Has(L_PF_TABS) || format.firstLineIndent >= 0) return;
  std::vector<_LS_TAB> stops(format.Tabs().begin(), format.Tabs().end());
  if (stops.empty()) return;
  const bool stopBeyondHang = stops.front().position > para.Box().left - format.firstLineIndent;

  const TextLines lines = LinesOf(para);
  const std::optional<int32_t> position = FindTabInOverhang(lines);
  if (!position || !PutHangingTab(*lines.front(), *position, stopBeyondHang)) return;
  stops.push_back({format.leftIndent, L_ALIGN_LEFT, stops.front().leadingChar});
  format.SetTabs(stops);
}

}  // namespace

void CalcPara(const NodeList& areas, const NupaNodePtr& defaultRun, CalcParaOptions options) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    if (options.calcAreaValues) CalcParaValues(*area);
    CalcParasOfArea(*area, defaultRun, options);
  }
}

void AddHangingIndentTabs(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    for (const Ref<NupaLPara>& para : ParasOf(*area)) AddHangingIndentTab(*para);
  }
}
