#include "ParaDetect/paragraphs/SetAlignment.h"

#include "Nupa/geometry/IntStatistics.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/paragraphs/LineStatistics.h"
#include "ParaDetect/paragraphs/ParaLines.h"
#include "ParaDetect/paragraphs/Pieces.h"

namespace {

constexpr size_t kMinParas = 3;
constexpr int32_t kMinLines = 4;
constexpr int32_t kMinLinesOnRightEdge = 7;
// Twips.
constexpr int32_t kAreaWindow = 144;
constexpr int32_t kParaWindow = 72;
constexpr int32_t kSteadySpread = 36;

// The alignment that a step which decided one for the paragraph gives it: on a stored page formatted again, the one
// that the stored paragraph of the same letters was stored with. What the run measures to decide anew need not be what
// the first run measured: a document pass may have cut a running title into an area of its own, and within an
// incremental section the page's size and margins are the section's estimate. The paragraph's style and whether it is
// a heading follow its alignment, so a pass after this run would find others than the pass after the first. Each step
// marks the lines of the paragraph by the alignment it gives.
_LE_ALIGNMENT StoredOrDecided(const StoredPage* stored, const NupaLPara& para, _LE_ALIGNMENT decided) {
  return stored ? stored->AlignmentOf(para).value_or(decided) : decided;
}

// True when the piece has become a paragraph. A first line that stands apart is no alignment of a whole piece.
bool MakeAlignedPara(NupaLArea& area, NupaLArea& piece, const StoredPage* stored) {
  piece.m_language = area.m_language;
  const TextLines lines = FlattenPiece(piece);
  // A piece that holds more than one paragraph of a stored page formatted again is left for the paragraphs to be
  // found line by line, where the page keeps those it showed. Lines that no stored paragraph holds are none of them.
  const auto storedBefore = std::find_if(lines.begin(), lines.end(),
                                         [](const Ref<NupaLTextLine>& line) { return StoredPage::HoldsLine(*line); });
  const auto startsStored = [](const Ref<NupaLTextLine>& line) { return StoredPage::BeginsParagraph(*line); };
  if (storedBefore != lines.end() && std::any_of(std::next(storedBefore), lines.end(), startsStored)) return false;
  const _LE_ALIGNMENT found = CalcLineAlignment(piece, lines, true);
  if (found == L_ALIGN_NOSET || found == kFirstLineApart) return false;
  const Ref<NupaLPara> para = WrapLinesInPara(area, lines);
  const _LE_ALIGNMENT alignment = StoredOrDecided(stored, *para, found);
  SetParaAlignment(*para, alignment);
  if (alignment == L_ALIGN_CENTERED) MarkParaLines(*para);
  return true;
}

// Where on the page the visible lines of some paragraphs start and end.
struct PageEdges {
  void Add(const NupaLPara& para) {
    for (const Ref<NupaLTextLine>& line : LinesOf(para)) {
      if (line->m_letterCount <= 0) continue;
      lefts.push_back(line->Box().left);
      (line == para.m_list.back() ? lastRights : innerRights).push_back(line->Box().right);
      centres.push_back(CenterX(line->Box()));
      hasTabsOrBullets |= !line->m_tabs.empty() || HasValidBullet(*line);
    }
  }

  int32_t Count() const { return static_cast<int32_t>(lefts.size()); }

  std::vector<int32_t> lefts;
  std::vector<int32_t> lastRights;  // of the paragraphs' last lines
  std::vector<int32_t> innerRights;
  std::vector<int32_t> centres;
  bool hasTabsOrBullets = false;
};

// What the lines of an area have in common.
class AreaEdges {
 public:
  explicit AreaEdges(PageEdges edges)
      : m_edges(std::move(edges)),
        m_left(VectorModeWindow(m_edges.lefts, kAreaWindow)),
        m_right(VectorModeWindow(m_edges.innerRights, kAreaWindow)) {
    if (m_left.count < m_edges.Count()) m_secondLeft = VectorModeWindow(m_edges.lefts, kAreaWindow, m_left.value);
  }

  _LE_ALIGNMENT CommonAlignment() const {
    const bool steadyRights = VectorStdDev(m_edges.lastRights) < kSteadySpread &&
                              (m_edges.innerRights.empty() || VectorStdDev(m_edges.innerRights) < kSteadySpread);
    if (m_edges.Count() > m_left.count + m_secondLeft.count) {
      if (VectorStdDev(m_edges.centres) < kSteadySpread) return L_ALIGN_CENTERED;
      return steadyRights && !m_edges.hasTabsOrBullets ? L_ALIGN_RIGHT : L_ALIGN_NOSET;
    }
    const bool mostlyFlushRight =
        m_right.count >= kMinLinesOnRightEdge && m_right.count > 3 * std::ssize(m_edges.innerRights) / 4;
    if (steadyRights || mostlyFlushRight) return L_ALIGN_JUSTIFIED;
    const bool hasOneEdge = m_secondLeft.count == 0 || std::abs(m_left.value - m_secondLeft.value) < kAreaWindow;
    return hasOneEdge ? L_ALIGN_LEFT : L_ALIGN_NOSET;
  }

  bool IsMostlyFlushLeft() const { return m_left.count >= kMinLines && m_left.count > m_edges.Count() / 2; }

  // On the sides that the alignment keeps flush.
  bool AreSharedBy(const NupaLPara& para, _LE_ALIGNMENT alignment) const {
    PageEdges own;
    own.Add(para);
    return (alignment == L_ALIGN_RIGHT || SharesLeftEdge(own)) && (alignment == L_ALIGN_LEFT || SharesRightEdge(own));
  }

 private:
  bool SharesLeftEdge(const PageEdges& own) const {
    const WindowMode first = VectorModeWindow(own.lefts, kParaWindow);
    const int32_t second =
        first.count < own.Count() - 1 ? VectorModeWindow(own.lefts, kParaWindow, first.value).value : 0;
    const auto meets = [&](int32_t edge) {
      return std::abs(first.value - edge) <= kParaWindow || std::abs(second - edge) <= kParaWindow;
    };
    return meets(m_left.value) || (m_secondLeft.count >= 2 && meets(m_secondLeft.value));
  }

  bool SharesRightEdge(const PageEdges& own) const {
    if (m_edges.innerRights.size() < 2) return true;
    return !own.innerRights.empty() &&
           std::abs(VectorModeWindow(own.innerRights, kParaWindow).value - m_right.value) <= kParaWindow;
  }

  const PageEdges m_edges;
  const WindowMode m_left;
  const WindowMode m_right;
  WindowMode m_secondLeft;
};

void AdoptAreaAlignment(NupaLPara& para, _LE_ALIGNMENT common, const StoredPage* stored) {
  const _LE_ALIGNMENT alignment = StoredOrDecided(stored, para, common);
  SetParaAlignment(para, alignment);
  para.m_OrigFormat.alignment = alignment;
  if (alignment == L_ALIGN_CENTERED && para.m_list.size() > 1) MarkParaLines(para);
}

bool IsUnaligned(const Ref<NupaLPara>& para) { return para->m_Format.alignment == L_ALIGN_NOSET; }

void AlignByArea(const std::vector<Ref<NupaLPara>>& paras, const StoredPage* stored) {
  if (paras.size() < kMinParas || std::ranges::none_of(paras, IsUnaligned)) return;
  // The codes are combined bit by bit: a mix gives one that no paragraph has, or that of flush right text.
  _LE_ALIGNMENT known = L_ALIGN_NOSET;
  for (const Ref<NupaLPara>& para : paras) known = static_cast<_LE_ALIGNMENT>(known | para->m_Format.alignment);

  PageEdges lines;
  for (const Ref<NupaLPara>& para : paras) {
    if (para->m_Format.alignment == known) lines.Add(*para);
  }
  if (lines.Count() < kMinLines) return;
  const AreaEdges edges(std::move(lines));

  if (known == L_ALIGN_NOSET) {
    if (const _LE_ALIGNMENT common = edges.CommonAlignment(); common != L_ALIGN_NOSET) {
      for (const Ref<NupaLPara>& para : paras) AdoptAreaAlignment(*para, common, stored);
      return;
    }
    if (edges.IsMostlyFlushLeft()) known = L_ALIGN_LEFT;
  }
  if (known != L_ALIGN_LEFT && known != L_ALIGN_RIGHT && known != L_ALIGN_JUSTIFIED) return;
  for (const Ref<NupaLPara>& para : paras) {
    if (IsUnaligned(para) && edges.AreSharedBy(*para, known)) AdoptAreaAlignment(*para, known, stored);
  }
}

}  // namespace

void SetAlignmentParas(const NodeList& areas, const StoredPage* stored) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    for (const Ref<NupaLPara>& para : ParasOf(*area)) {
      // A first line that stands apart is kept as the paragraph's alignment.
      const _LE_ALIGNMENT found = CalcLineAlignment(*area, LinesOf(*para), true);
      if (found != L_ALIGN_NOSET) para->m_Format.alignment = StoredOrDecided(stored, *para, found);
      if (!IsUnaligned(para)) para->m_Format.set |= L_PF_ALIGNMENT;
    }
    // The lines of line numbers must each become a paragraph of their own, as the line numbers of pleading paper are
    // found by them: a piece of them made one paragraph here would keep them together.
    if (area->m_areaType == LAT_LineNumbers) continue;
    area->m_secondList.remove_if([&area, stored](const NupaNodePtr& piece) {
      return piece.Is<NupaLArea>() && MakeAlignedPara(*area, *piece.As<NupaLArea>(), stored);
    });
  }
}

void SetAlignmentForArea(const NodeList& areas, const StoredPage* stored) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) AlignByArea(ParasOf(*area), stored);
}
