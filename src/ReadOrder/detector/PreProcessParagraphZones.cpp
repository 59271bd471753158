/*
 * Turns the numbered sections of the page's zones into columns, then merges neighbouring plain
 * text inside each column. The areas wait in a queue from top to bottom; the foremost one draws
 * out all those with its section number and direction. Put in the order of their zones, these
 * become one column, two, or none. Runs are joined only after the last section, when the columns
 * are complete.
 */
#include "ReadOrder/detector/PreProcessParagraphZones.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/MergeAreas.h"

namespace {

using Areas = std::vector<Ref<NupaLArea>>;
using Columns = std::vector<Ref<NupaLColumn>>;

constexpr int32_t kNoSection = 0;
constexpr int32_t kMaxJoinedGap = 499;  // twips

// Takes the areas of the first one's section out of the list, and drops those that have no zone.
Areas TakeSection(Areas& pending) {
  // The foremost area must have a zone. It matches its own section, so the result is not empty and
  // the list gets shorter with each call.
  const int32_t number = pending.front()->m_pZone->m_sectionNumber;
  const _LE_TEXTDIRECTION direction = EffectiveDirection(*pending.front());
  Areas section, rest;
  for (const Ref<NupaLArea>& area : pending) {
    if (!area->m_pZone) continue;
    const bool belongs = area->m_pZone->m_sectionNumber == number && EffectiveDirection(*area) == direction;
    (belongs ? section : rest).push_back(area);
  }
  pending = std::move(rest);
  return section;
}

Ref<NupaLColumn> MakeColumn(NupaLFramed& mainFrame, const Areas& areas) {
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  for (const Ref<NupaLArea>& area : areas) {
    // The area leaves the frame before the column takes it, and comes back under it with the
    // column.
    mainFrame.RemoveFrame(area);
    column->AddAreaGrowShape(area);
  }
  column->m_Type |= LCT_ParagraphZones;
  mainFrame.AddFrameGrowShape(column);
  return column;
}

// A section whose areas run down the page is a column. Only its last area may start anew further up, in a second column
// to the right.
void MakeSectionColumns(NupaLFramed& mainFrame, const Areas& section, Columns& columns) {
  // The stack holds the areas of the column being built, and `bottom` is the lower edge of the
  // latest one. The right edge stays 0 until a first column is finished.
  Areas stack;
  Ref<NupaLArea> examined;
  int32_t rightEdge = 0;
  int32_t bottom = 0;
  for (const Ref<NupaLArea>& area : section) {
    examined = area;
    if (area->Box().left < rightEdge) {
      area->m_pZone->m_sectionNumber = kNoSection;
      break;
    }
    if (area->Box().top <= bottom) {
      // A fresh start before the last area means that the section does not run down the page. No
      // column has been made by then, so its areas stay where they are.
      if (area != section.back()) return;
      // The exchange empties the stack, so the last area begins the second column alone.
      if (!stack.empty())
        rightEdge = columns.emplace_back(MakeColumn(mainFrame, std::exchange(stack, {})))->Box().right;
    }
    stack.push_back(area);
    bottom = area->Box().bottom;
  }

  // After a first column that ends at 4000, a last area from 3800 is not clear of it: it loses its
  // section number and stays in the frame. From 4200 it becomes the second column.
  if (stack.size() == 1 && examined->Box().left < rightEdge) {
    examined->m_pZone->m_sectionNumber = kNoSection;
  } else if (!stack.empty()) {
    columns.push_back(MakeColumn(mainFrame, stack));
  }
}

bool IsPlainText(const NupaLArea& area) { return area.IsText() && IsTransparent(area); }

// The end of the run of areas that starts at `first`.
size_t RunEnd(const Areas& areas, size_t first) {
  // An area that is not plain text is a run of one. After an area that ends at 1000, the next is
  // taken in if it starts at 1499, but not at 1500.
  size_t end = first + 1;
  if (!IsPlainText(*areas[first])) return end;
  while (end < areas.size() && IsPlainText(*areas[end]) &&
         areas[end]->Box().top - areas[end - 1]->Box().bottom <= kMaxJoinedGap) {
    ++end;
  }
  return end;
}

bool JoinRun(CROD& rod, NupaLColumn& column, const NodeList& run, const NupaNodePtr& follower) {
  const Ref<NupaLArea> merged = MergeAreas(rod, run, CollectLinesOfAreas(run));
  // The column is left as it is, and the caller goes on with the area after the run.
  if (!merged) return false;
  column.AddAreaGrowShape(merged);
  // The merged area was added at the end of the column and has to move up to the place of its run,
  // before the area that follows. Without a follower the end is the right place.
  if (follower) column.m_list.splice(FindNodeInParent(*follower), column.m_list, FindNodeInParent(*merged));
  AppendChildNode(*rod.m_physPage, merged->m_pZone);
  return true;
}

void JoinRuns(CROD& rod, NupaLColumn& column) {
  // A snapshot, so that the indices hold while merging changes the column's list.
  const Areas areas = NodesOf<NupaLArea>(column.m_list);
  for (size_t first = 0; first < areas.size();) {
    const size_t end = RunEnd(areas, first);
    const NodeList run(areas.begin() + first, areas.begin() + end);
    const bool joined = run.size() > 1 && JoinRun(rod, column, run, end < areas.size() ? areas[end] : nullptr);
    // With five areas and a wide gap after the second, the first two are joined, the third is
    // passed over, and the next run starts at the fourth.
    first = joined ? end + 1 : end;  // the area that ended a joined run starts none
  }
}

}  // namespace

void PreProcessParagraphZones(CROD& rod, NupaLFramed& mainFrame) {
  if (mainFrame.HasFlag(LFT_FormZone)) return;

  Areas pending = NodesOf<NupaLArea>(CollectContent(mainFrame, {NodeType::Area, NodeType::Frame}));
  SortNodesByKey(pending, NodeKey::Top);
  Columns columns;
  while (!pending.empty()) {
    // `TakeSection` reads the zone of the foremost area, so it cannot go on without one.
    if (!pending.front()->m_pZone) return;
    // Areas that run in another direction than the page are dropped from the queue and stay out of
    // the columns.
    if (EffectiveDirection(*pending.front()) != rod.m_pageHeader->m_txtDirection) {
      pending.erase(pending.begin());
      continue;
    }
    Areas section = TakeSection(pending);
    // The call has already taken out all the unnumbered areas of this direction, so they are
    // passed over together.
    if (section.front()->m_pZone->m_sectionNumber == kNoSection) continue;
    rod.m_hasParagraphZones = true;
    // The order is that of the zone numbers, not of the positions; whether it also runs down the
    // page is what `MakeSectionColumns` tests.
    SortNodeListByKey(section, &NupaLArea::GetZoneRODNumber);
    MakeSectionColumns(mainFrame, section, columns);
  }
  for (const Ref<NupaLColumn>& column : columns) JoinRuns(rod, *column);
}
