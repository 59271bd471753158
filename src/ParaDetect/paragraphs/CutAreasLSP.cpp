// Groups the lines of a piece by their spacing. Each pass wraps the runs of lines that keep the piece's usual distance
// into pieces of their own; the next pass measures only the lines that are left.
#include <optional>

#include "Nupa/base/NodeTree.h"
#include "ParaDetect/paragraphs/CutAreas.h"
#include "ParaDetect/paragraphs/LineStatistics.h"
#include "ParaDetect/paragraphs/Pieces.h"
#include "zontak/KernelSettings.h"

namespace {

constexpr int kMaxPasses = 33;
constexpr int32_t kSpacingTolerance = 41;  // twips

bool IsLine(NodePosition child) { return child->Is<NupaLTextLine>(); }
int32_t BaselineOf(NodePosition line) { return line->As<NupaLTextLine>()->m_BaseLine; }

class GroupingPass {
 public:
  GroupingPass(NupaLArea& piece, bool setsLooseLinesApart)
      : m_children(piece.m_list),
        m_spacing(piece.m_LSP),
        m_setsLooseLinesApart(setsLooseLinesApart),
        m_candidate(m_children.begin()) {}

  // True when it wrapped anything.
  bool Run() {
    std::optional<NodePosition> previous;
    for (NodePosition child = m_children.begin(); child != m_children.end(); ++child) {
      if (!IsLine(child) && !m_group) continue;
      const bool isChained = IsLine(child) && JoinChain(child, previous);
      if (previous) isChained&& KeepsSpacing(*previous, child) ? Link(*previous) : Unlink(child);
      previous = child;
    }

    if (m_group && *m_group != m_children.begin() && IsLine(*m_group)) {
      Wrap(*m_group, m_children.end());
    } else if (std::next(m_candidate) == m_children.end() && IsLine(m_candidate)) {
      Wrap(m_candidate, m_children.end());
    }
    return m_wrapped;
  }

 private:
  // A line behind something that is no line breaks the chain, until a run has been dealt with.
  bool JoinChain(NodePosition child, std::optional<NodePosition> previous) {
    if (previous && !IsLine(*previous)) m_chained = false;
    if (!m_chained) return false;
    if (previous && !IsLine(m_candidate)) m_candidate = *previous;
    const Ref<NupaLTextLine> line = child->As<NupaLTextLine>();
    m_atKeeper = line->KWP || !IsCountedLine(*line);
    return true;
  }

  bool KeepsSpacing(NodePosition previous, NodePosition line) const {
    return std::abs(std::abs(BaselineOf(line) - BaselineOf(previous)) - m_spacing) <= kSpacingTolerance;
  }

  // Opens a group at the previous line. A keeper takes the loose lines before it along.
  void Link(NodePosition previous) {
    if (m_group) return;
    if (!m_atKeeper && std::next(m_candidate) == previous) Wrap(m_candidate, previous);
    m_group = m_atKeeper ? m_candidate : previous;
    m_candidate = previous;
  }

  // Closes the open group before the child, or gives it up when that would part a keeper from it.
  void Unlink(NodePosition child) {
    if (!m_group && !m_setsLooseLinesApart) return;
    if (m_group && m_atKeeper) {
      m_candidate = *m_group;
    } else {
      Wrap(m_group.value_or(m_candidate), child);
      m_candidate = child;
    }
    m_group.reset();
    m_chained = true;
  }

  void Wrap(NodePosition first, NodePosition end) {
    NodeList run;
    run.splice(run.end(), m_children, first, end);
    m_children.insert(end, MakePiece(std::move(run), L_ALIGN_NOSET));
    m_wrapped = true;
  }

  NodeList& m_children;
  const int32_t m_spacing;
  const bool m_setsLooseLinesApart;
  NodePosition m_candidate;             // the first child that is in no group yet
  std::optional<NodePosition> m_group;  // the start of the open one
  bool m_chained = true;
  bool m_atKeeper = false;  // the last chained line is tied to a neighbour
  bool m_wrapped = false;
};

// The groups and the loose lines; nothing when the piece stays whole.
NodeList GroupBySpacing(NupaLArea& piece) {
  const bool setsLooseLinesApart = IsWordProcessorMode();
  int passes = 0;
  while (passes < kMaxPasses && CalcLineDistances(piece) != 0 && GroupingPass(piece, setsLooseLinesApart).Run()) {
    ++passes;
  }
  return passes == 0 ? NodeList() : std::exchange(piece.m_list, {});
}

}  // namespace

void CutAreasLSP(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) ReplacePieces(*area, GroupBySpacing);
}
