/*
 * Judges an area by how widely the left edges, right edges and centres of its lines scatter, and
 * stores the verdict in `m_alignment`. A failed test leaves the stored alignment as it was. Leader
 * tabs are touched only after an area has passed as justified.
 */
#include "ParaDetect/paragraphs/AreaAlignment.h"

#include "Nupa/geometry/IntStatistics.h"
#include "ParaDetect/paragraphs/LineStatistics.h"

namespace {

constexpr int32_t kMinLines = 4;
// Twips.
constexpr int32_t kSteadySpread = 30;
constexpr int32_t kRaggedSpread = 100;
constexpr int32_t kRaggedSpreadInCell = 25;
constexpr int32_t kMaxRightRange = 50;

// The first line may be indented, and the last may be short.
IntSpan InnerLefts(const LineEdges& edges) { return IntSpan(edges.lefts).subspan(1); }
// Needs at least one line, since `size() - 1` would wrap round on none; both callers return below
// `kMinLines` first.
IntSpan InnerRights(const LineEdges& edges) { return IntSpan(edges.rights).first(edges.rights.size() - 1); }

bool HasTabs(const Ref<NupaLTextLine>& line) { return !line->m_tabs.empty(); }

bool HasLeader(const Ref<NupaLTextLine>& line) {
  return std::ranges::any_of(line->m_tabs, [](const _LS_TAB& tab) { return tab.leadingChar != L_LEADER_NOT; });
}

// Few lines have tabs, and most of those wrap like running text.
bool HasOnlyAccidentalTabs(const TextLines& lines) {
  int32_t wrapped = 0;
  for (size_t index = 1; index < lines.size(); ++index) {
    const Ref<NupaLTextLine>& previous = lines[index - 1];
    // Full means that the next line's first word would not have fitted: 60 + 500 > 400 counts, an
    // exact fit does not. The last line has no successor and is never tested.
    const bool isFull = previous->m_MinSpace + lines[index]->FirstWord > previous->m_rightVirtual;
    if (isFull && HasTabs(previous) && !HasLeader(previous)) ++wrapped;
  }
  const auto tabLines = std::ranges::count_if(lines, HasTabs);
  return wrapped > tabLines / 2 && tabLines < std::ssize(lines) / 2 &&
         tabLines / 2 <= std::ranges::count_if(lines, HasLeader);
}

}  // namespace

bool DetectRightOrCentred(NupaLArea& area) {
  if (area.m_alignment == L_ALIGN_CENTERED || area.m_alignment == L_ALIGN_RIGHT) return true;
  const LineEdges edges(LinesOf(area));
  const auto hasBullet = [](const Ref<NupaLTextLine>& line) { return HasValidBullet(*line); };
  if (edges.Count() < kMinLines || std::ranges::any_of(edges.lines, hasBullet)) return false;

  const int32_t leftSpread = VectorStdDev(InnerLefts(edges));
  const int32_t rightSpread = VectorStdDev(InnerRights(edges));
  // Centres count every line, the first and last included. Centres spread by 12 and left edges by
  // 140 give centred; with both edges at 80 the lines are too even to tell.
  if (VectorStdDev(edges.centres) < kSteadySpread && std::max(leftSpread, rightSpread) > kRaggedSpread) {
    area.m_alignment = L_ALIGN_CENTERED;
    return true;
  }
  if (rightSpread < kSteadySpread && leftSpread > kRaggedSpread && std::ranges::none_of(edges.lines, HasTabs)) {
    area.m_alignment = L_ALIGN_RIGHT;
    return true;
  }
  return false;
}

// Only `L_ALIGN_JUSTIFIED` is checked on entry, so an area already centred or flush right can be
// overwritten here.
void DetectJustified(NupaLArea& area, const NupaNodePtr& container, bool force) {
  if (area.m_alignment == L_ALIGN_JUSTIFIED && !force) return;
  const TextLines lines = LinesOf(area);
  const LineEdges edges(lines);
  if (edges.Count() < kMinLines) return;

  // A spread of 40 passes in running text but fails in a cell.
  const int32_t limit = container.Is<NupaLCell>() ? kRaggedSpreadInCell : kRaggedSpread;
  if (VectorStdDev(InnerLefts(edges)) >= limit || VectorStdDev(InnerRights(edges)) >= limit) return;
  // The last line enters the minimum only. Inner values 10, 20, 15 pass with a last one of 400 (20
  // - 10), but fail with -40 (20 + 40 = 60).
  if (VectorMax(InnerRights(edges)) - VectorMin(edges.rights) > kMaxRightRange) return;
  area.m_alignment = L_ALIGN_JUSTIFIED;

  if (!HasOnlyAccidentalTabs(lines)) return;
  for (const Ref<NupaLTextLine>& line : lines) {
    if (HasLeader(line)) line->ReplaceTabLetters();
  }
}
