// Cuts an area back around a region, and formats the text that it is left with.
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/Quietly.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLPicture.h"
#include "editing/AreaFonts.h"
#include "editing/AreaLetters.h"
#include "editing/AreaText.h"
#include "editing/AreaTrim.h"
#include "editing/Deletion.h"
#include "editing/Edits.h"
#include "editing/KeepParagraphLinks.h"
#include "editing/MakeRoom.h"
#include "editing/StoreSync.h"
#include "editing/undo/NodeUndoElements.h"
#include "editing/zones/NewAreaContent.h"
#include "editing/zones/NewZoneText.h"

namespace {

constexpr _LS_COUNTRANGE kNoLetters{-1, -1};

// The area has lost height; its content stays where it is on the page.
void TakeUpSpacing(CRTPageFormatter& editor, NupaLArea& area, int32_t topDelta, int32_t bottomDelta) {
  if (area.m_list.empty()) return;
  if (topDelta != 0) RecordAttributes(editor, area.m_list.front());
  if (bottomDelta != 0) RecordAttributes(editor, area.m_list.back());
  NodeList changed;
  area.AdjustFirstSpaceBefore(topDelta, changed);
  area.AdjustLastSpaceAfter(bottomDelta, changed);
  for (const NupaNodePtr& child : changed) WriteAndReport(editor, child);
}

void CutPicture(CRTPageFormatter& editor, const Ref<NupaLArea>& area, const NupaShape& region) {
  editor.ReportModified(area);
  if (const Ref<NupaLPicture> picture = FindFirstNode<NupaLPicture>(*area)) {
    RecordAttributes(editor, picture);
    picture->m_shape.SubtractAllRects(region);
    picture->m_imageShape.SubtractAllRects(region);
    picture->m_leftIndent = picture->m_rightIndent = picture->m_spaceBefore = picture->m_spaceAfter = 0;
    WriteAndReport(editor, picture);
    area->m_shape = picture->m_shape;
  }
  WriteNode(*area);
}

void TakeLettersOutside(NupaLArea& area, const LetterArray& pageLetters, const NupaShape& region) {
  area.RecalcRange();
  area.m_letterArray.Free();
  if (IsLetterRangeOf(pageLetters, area.m_Range)) {
    // The text of an area split off from between this one's paragraphs stays with that area; formatted here as well,
    // it would be stored twice.
    AppendOwnLetters(pageLetters.Slice(area.m_Range.low, area.m_Range.high), area, area.m_letterArray);
  }
  RemoveLettersInShape(area.m_letterArray, region);
  CleanLetters(area.m_letterArray, BlankLines::Remove);
  // A list item's marker is an attribute of its paragraph, not one of the page's letters: formatted again from its
  // letters alone, the area would show every item of a list without its marker, also where the region covers none of
  // their text. Each is spelled again in front of its item, as in a zone that an edit cuts or makes anew.
  if (!area.IsTable() && area.m_pZone) InsertBulletLettersByPlace(pageLetters, area, area);
}

void DeleteParagraphs(CRTPageFormatter& editor, const NupaLArea& area) {
  if (!area.IsTable()) return DeleteChildrenRecursively(editor, area);
  for (const NupaNodePtr& table : CollectNodesOfType(area, NodeType::Table)) {
    editor.ReportModified(table);
    RecordAttributes(editor, table);
  }
  for (const NupaNodePtr& cell : CollectNodesOfType(area, NodeType::Cell)) {
    DeleteChildrenRecursively(editor, *cell);
    cell->m_Range = kNoLetters;
  }
}

// Its range and those of its cells will follow the new text.
void RecordZone(CRTPageFormatter& editor, const Ref<NupaPZone>& zone) {
  RecordAttributes(editor, zone);
  for (const NupaNodePtr& cell : CollectNodesOfType(*zone, NodeType::PCell)) {
    editor.m_undoList.NewModifyElement(cell, UndoReport::Quiet);
  }
}

void FormatLetters(CRTPageFormatter& editor, const Ref<NupaLArea>& area) {
  // Before the formatter runs: it gives the zone the area's own range already.
  if (area->m_pZone) RecordZone(editor, area->m_pZone);
  const Ref<NupaTextRun> defaultRun = MakeNode<NupaTextRun>();
  area->m_Range = {0, area->m_letterArray.Count()};
  NoteWhereTextGoesOn(editor, *area);
  Quietly([&] { RunAreaFormatter(area, defaultRun, editor.m_physPage->m_fontMap); });
  // The formatter leaves the text's logical fonts in the area, where the store keeps none: written there, the text
  // would lose its font in the store. Merged, not moved: this is the page's own text again, and it takes back the
  // page's fonts; moved, every cut would leave the page one more font of each face.
  MergeAreaFonts(editor, *area, defaultRun);
  AddAreaLettersToPage(editor, area, defaultRun);
  // The text now stands at the end of the page's letters, and the zone and its cells name it there, in the store too:
  // left with the area's own range, they would name other letters of the page, and in the model only.
  if (area->m_pZone) FollowAreaText(*area);
  WriteSubTree(*area);
  editor.ReportModified(area);
  for (const NupaNodePtr& paragraph : CollectNodesOfType(*area, NodeType::Para)) {
    editor.m_undoList.NewNewElement(paragraph);
  }
}

void CutText(CRTPageFormatter& editor, const Ref<NupaLArea>& area, const NupaShape& region) {
  TakeLettersOutside(*area, editor.m_physPage->m_letterArray, region);
  const Ref<NupaLGroup> group = editor.m_logPage->FindGroupOfNode(*area).group;
  EmptyAreaGroup(editor, group);
  DeleteParagraphs(editor, *area);
  // With no text left the area keeps its shape and no content: the store has let the deleted paragraphs go from the
  // group by itself.
  if (area->m_letterArray.empty()) return;
  FormatLetters(editor, area);
  FillAreaGroup(editor, group, area);
  WriteAndReport(editor, editor.m_physPage);
}

}  // namespace

void CutAreaForRegion(CRTPageFormatter& editor, NupaNodePtr node, const NupaShape& region) {
  const Ref<NupaLArea> area = node.As<NupaLArea>();
  if (!area) return;

  const tagRECT content = area->CollectChildShapes().boundingRect;
  NupaShape shape = area->m_shape;
  const int32_t topDelta = TrimTopForRegion(shape, content, region.boundingRect);
  const int32_t bottomDelta = TrimBottomForRegion(shape, content, region.boundingRect);
  const bool overlaps = Overlaps(shape, region);
  if (!overlaps && topDelta == 0 && bottomDelta == 0) return;

  // The copies for undo are taken before the trims and the spacing change, here and for the children and the picture:
  // taken after them, undo would give the area back cut.
  RecordAttributes(editor, area);
  TakeUpSpacing(editor, *area, topDelta, bottomDelta);
  if (overlaps)
    SubtractRegion(shape, region, area->m_pZone ? area->m_pZone->m_shape : area->m_shape, BandEdges::Inside);
  area->m_shape = shape;
  WriteAndReport(editor, area);
  if (!overlaps) return;

  if (area->IsPicture()) {
    CutPicture(editor, area, region);
  } else {
    CutText(editor, area, region);
  }
}
