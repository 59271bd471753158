/*
 * Evens out indents and tab stops column by column. Neighbouring areas with equal edges form a
 * column, and one anchor for the item texts is sought over all columns before anything changes.
 * For each column, ColumnPolish counts the original positions, snaps tabs, starts and right
 * indents to them and the grid, and finally gives hanging indents to items that lack one. The
 * counting has to come before the snapping, because the counts decide where positions go.
 */
#include "ParaDetect/lists/PolishBulletedParaIndents.h"

#include <map>

#include "Nupa/geometry/IntStatistics.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/paragraphs/RoundToStep.h"
#include "zontak/KernelSettings.h"

namespace {

using Paras = std::vector<Ref<NupaLPara>>;

// Fewer list items than this give no anchor, and the anchor also needs kMinBulletsAtAnchor of them
// at about the same place.
constexpr size_t kMinBulletsOnPage = 4;
constexpr int32_t kMinBulletsAtAnchor = 3;

int32_t FirstLineStart(const _LS_PARAGRAPHFORMAT& format) { return format.leftIndent + format.firstLineIndent; }
// With a left indent of 720, a first-line indent of -360 and a distance of 360, the marker stands
// at 360 and the text at 720.
int32_t TextStart(const _LS_PARAGRAPHFORMAT& format) { return FirstLineStart(format) + format.bullets.distance; }
bool HangsBehindMarker(const _LS_PARAGRAPHFORMAT& format) {
  return format.bullets.distance != 0 && format.firstLineIndent != 0;
}

// The paragraphs of each run of areas with the same left and right edge.
std::vector<Paras> GroupByColumn(const NodeList& areas) {
  std::vector<Paras> columns;
  const tagRECT* previous = nullptr;
  for (const NupaNodePtr& area : areas) {
    const tagRECT& box = area->Box();
    // Just the area before is compared, so a column that resumes after a different one is a new
    // group. The first area opens a group, which makes columns.back() valid.
    if (!previous || previous->left != box.left || previous->right != box.right) columns.emplace_back();
    std::ranges::copy(ParasOf(*area), std::back_inserter(columns.back()));
    previous = &box;
  }
  return columns;
}

// Where the text of most of the page's list items starts.
int32_t FindBulletAnchor(const std::vector<Paras>& columns) {
  std::vector<int32_t> starts;
  for (const Paras& paras : columns) {
    for (const Ref<NupaLPara>& para : paras) {
      if (para->m_Format.Has(L_PF_BULLETS)) starts.push_back(TextStart(para->m_Format));
    }
  }
  if (starts.size() < kMinBulletsOnPage) return kNoAnchorValue;
  const WindowMode mode = VectorModeWindow(starts, kCoarseGrid);
  return mode.count < kMinBulletsAtAnchor ? kNoAnchorValue : mode.value;
}

void SnapTabStops(NupaParaFormat& format) {
  if (!format.Has(L_PF_TABS)) return;
  for (_LS_TAB& stop : format.EditTabs()) stop.position = NearestOnGrid(stop.position, kCoarseGrid);
}

class ColumnPolish {
 public:
  // The paragraphs are held by reference and must outlive the object.
  ColumnPolish(const Paras& paras, int32_t bulletAnchor) : m_paras(paras), m_bulletAnchor(bulletAnchor) {
    for (const Ref<NupaLPara>& para : paras) Collect(*para);
    if (m_rightIndents.size() > 1) m_rightMode = VectorModeWindow(m_rightIndents, kCoarseGrid);
  }

  // `markersHang`: some paragraph of this or an earlier column came with a marker and a first-line indent.
  void Run(bool markersHang) {
    for (const Ref<NupaLPara>& para : m_paras) SnapTabStops(para->m_Format);
    // A lone start and a lone right indent have nothing to line up with. The tab stops are snapped
    // by then all the same.
    if (m_startCount < 2 && m_rightIndents.size() < 2) return;

    for (const Ref<NupaLPara>& para : m_paras) {
      SnapStarts(*para);
      if (markersHang) NoteHangingIndent(para->m_Format);
      SnapRightIndent(para->m_Format);
    }
    // This needs a pass of its own, because a later item can still supply the shared indent or
    // spoil it by disagreeing.
    for (const Ref<NupaLPara>& para : m_paras) TakeHangingIndent(para->m_Format);
  }

 private:
  using MarkerPlace = std::pair<int32_t, int32_t>;

  static MarkerPlace PlaceOf(const NupaParaFormat& format) { return {FirstLineStart(format), format.bullets.distance}; }

  void CountStart(int32_t position) {
    // The key is the number of the grid line, not the position itself.
    ++m_starts[NearestOnGrid(position, kCoarseGrid) / kCoarseGrid];
    ++m_startCount;
  }

  void Collect(const NupaLPara& para) {
    const NupaParaFormat& format = para.m_Format;
    CountStart(format.leftIndent);
    if (format.Has(L_PF_BULLETS)) CountStart(TextStart(format));
    if (format.firstLineIndent != 0) {
      CountStart(FirstLineStart(format));
      m_indentedLefts.push_back(format.leftIndent);
    } else if (para.m_numLines > 1) {
      ++m_flushCount;
    }
    if (format.Has(L_PF_RIGHTINDENT)) m_rightIndents.push_back(format.rightIndent);
  }

  std::optional<int32_t> Snapped(int32_t position) const {
    return RoundToStep(m_starts, position, kCoarseGrid, m_bulletAnchor);
  }

  // Where most paragraphs indent their first line, a single line is taken for such a first line.
  void IndentLikeTheOthers(NupaLPara& para) const {
    if (para.m_numLines != 1 || m_flushCount >= std::ssize(m_indentedLefts) || !IsWordProcessorMode()) return;
    NupaParaFormat& format = para.m_Format;
    const int32_t common = VectorMode(m_indentedLefts, 1);
    format.firstLineIndent = format.leftIndent - common;
    format.leftIndent = common;
    format.set |= L_PF_FIRSTLINEINDENT;
  }

  void SnapStarts(NupaLPara& para) const {
    NupaParaFormat& format = para.m_Format;
    // Later steps read the old copy, because leftIndent changes first and would shift the places
    // derived from it. An old 723 with -363 starts at 360; if the two places snap to 720 and 360,
    // the first-line indent becomes 360 - 720 = -360.
    const _LS_PARAGRAPHFORMAT old = format;
    if (format.Has(L_PF_LEFTINDENT)) {
      format.leftIndent = Snapped(old.leftIndent).value_or(old.leftIndent);
      IndentLikeTheOthers(para);
    }
    if (old.firstLineIndent != 0 && format.Has(L_PF_FIRSTLINEINDENT)) {
      if (const auto start = Snapped(FirstLineStart(old))) format.firstLineIndent = *start - format.leftIndent;
    }
    // A first line that stood on the grid stays there when the other lines move.
    if (format.firstLineIndent != 0 && format.firstLineIndent == old.firstLineIndent) {
      const int32_t inPlace = FirstLineStart(old) - format.leftIndent;
      if (inPlace % kCoarseGrid == 0) format.firstLineIndent = inPlace;
    }
    if (format.Has(L_PF_BULLETS)) {
      // Measured from the new first-line start, so the text lands on its own snapped place however
      // far the marker moved.
      format.bullets.distance = Snapped(TextStart(old)).value_or(TextStart(old)) - FirstLineStart(format);
    }
  }

  void SnapRightIndent(NupaParaFormat& format) const {
    // One paragraph alone sets no pattern, and a common value of zero pulls no indent down to
    // nothing.
    if (m_rightMode.count < 2 || m_rightMode.value == 0 || !format.Has(L_PF_RIGHTINDENT)) return;
    if (std::abs(m_rightMode.value - format.rightIndent) <= kCoarseGrid) format.rightIndent = m_rightMode.value;
  }

  void NoteHangingIndent(const NupaParaFormat& format) {
    if (!HangsBehindMarker(format)) return;
    int32_t& indent = m_hangingIndents.try_emplace(PlaceOf(format), format.firstLineIndent).first->second;
    // Noted indents are never 0, so 0 can mark a conflict. It also stays, since no later item can
    // equal it.
    if (indent != format.firstLineIndent) indent = 0;
  }

  void TakeHangingIndent(NupaParaFormat& format) const {
    if (format.bullets.distance == 0 || format.firstLineIndent != 0) return;
    const auto found = m_hangingIndents.find(PlaceOf(format));
    if (found == m_hangingIndents.end() || found->second == 0) return;
    // The two changes cancel out for the marker: left 360 with a noted indent of -360 becomes left
    // 720, and the marker remains at 360.
    format.leftIndent -= found->second;
    format.firstLineIndent = found->second;
    format.set |= L_PF_FIRSTLINEINDENT;
  }

  const Paras& m_paras;
  const int32_t m_bulletAnchor;
  std::map<int32_t, int32_t> m_starts;  // how many lines, first lines and item texts start at each grid line
  int32_t m_startCount = 0;
  std::vector<int32_t> m_indentedLefts;  // the left indents of the paragraphs with a first-line indent
  int32_t m_flushCount = 0;              // paragraphs of several lines without one
  std::vector<int32_t> m_rightIndents;
  WindowMode m_rightMode;
  std::map<MarkerPlace, int32_t> m_hangingIndents;  // 0 where the items disagree
};

}  // namespace

void PolishBulletedParaIndents(const NodeList& areas) {
  const std::vector<Paras> columns = GroupByColumn(areas);
  const int32_t bulletAnchor = FindBulletAnchor(columns);
  bool markersHang = false;
  for (const Paras& paras : columns) {
    // The formats are checked before Run changes them. The flag carries over, so later columns
    // note hanging indents too.
    markersHang |= std::ranges::any_of(paras, [](const auto& para) { return HangsBehindMarker(para->m_Format); });
    ColumnPolish(paras, bulletAnchor).Run(markersHang);
  }
}
