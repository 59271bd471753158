/*
 * Moves letters and nodes of a rebuilt area into the loaded page, and keeps the page's array, the
 * store and the undo list in step. The area is first formatted with positions counted from 0. Then
 * its fonts are copied, its letters appended to the page and to the store, its ranges shifted by
 * the page's former letter count, and its word nodes handed over. The font copies come before the
 * append, because both the page and the store take the letters with the font ids they hold then.
 */
#include "editing/AreaText.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "core/AreaFormatter.h"
#include "core/PageFormatterImpl.h"
#include "dibrel/Settings.h"
#include "dorvu/LogicalPage.h"
#include "editing/AreaFonts.h"
#include "editing/Edits.h"
#include "editing/undo/TextUndoElements.h"

namespace {

constexpr int32_t kNoFont = 0;
constexpr int32_t kUnsetPosition = -1;

// The new local id is read only after the node is attached to the page; the map and `m_lastFontId`
// are then brought up to date with it.
int32_t ImportFont(CRTPageFormatter& editor, const NupaPFont& source) {
  NupaPhysPage& page = *editor.m_physPage;
  const Ref<NupaPFont> font = MakeNode<NupaPFont>();
  font->m_pFont = source.m_pFont;
  font->m_Scale = source.m_Scale;
  font->m_FontName = source.m_FontName;
  AttachNode(font, PlaceAtEnd(page));
  editor.ReportNew(font);
  page.m_fontMap.emplace(font->localID, font);
  page.m_lastFontId = std::max(page.m_lastFontId, font->localID);
  return font->localID;
}

void StoreLetters(LS_OBJID logicalPage, const LetterArray& letters, int32_t first, const Ref<NupaTextRun>& textRun) {
  const _LS_COUNTRANGE textRegion{first, first + letters.Count()};
  NUPA_STORE_CALL(L_LPGAddLetters(logicalPage, letters.data(), letters.Count()));
  // Letters that an undo has cut off may have stood here.
  NUPA_STORE_CALL(L_LPGClearFormats(logicalPage, textRegion));
  if (!textRun) return;
  NUPA_STORE_CALL(L_LPGSetCharFormat(logicalPage, textRegion, textRun->m_charFormat));
  if (textRun->m_font) NUPA_STORE_CALL(L_LPGSetLFontId(logicalPage, textRegion, textRun->m_font->m_ownID));
}

}  // namespace

void RunAreaFormatter(const Ref<NupaLArea>& area, const Ref<NupaTextRun>& defaultRun, const PFontMap& fonts) {
  PageFormatterImpl* formatter = CreatePageFormatter(kGetSID());
  const UniquePageFormatter owner(formatter);
  const NodeList logicalFonts = MapAreaFonts(*formatter->m_settings, *area, *defaultRun, fonts);
  // The work is done by constructing this temporary. The mapped fonts become children of the area
  // only after it has run.
  AreaFormatter(*formatter, area, defaultRun, fonts);
  AppendChildNodes(*area, logicalFonts);
}

void ImportLetterFonts(CRTPageFormatter& editor, std::span<_LS_LETTER> letters, const NupaPhysPage& sourcePage) {
  // One copy is made for each distinct source id. With ids 7, 7, 9 and no font 9 in the source,
  // the first 7 imports a font, the second reuses its new id, and 9 becomes 0.
  std::map<int32_t, int32_t> newIds;
  for (_LS_LETTER& letter : letters) {
    const auto [entry, isNew] = newIds.try_emplace(letter.pFontLocalId, kNoFont);
    if (const Ref<NupaPFont> font = isNew ? sourcePage.FindPFont(letter.pFontLocalId) : nullptr) {
      entry->second = ImportFont(editor, *font);
    }
    letter.pFontLocalId = entry->second;
  }
}

void AddAreaLettersToPage(CRTPageFormatter& editor, const Ref<NupaLArea>& area, const Ref<NupaTextRun>& textRun,
                          const NupaPhysPage* sourcePage) {
  LetterArray& letters = area->m_letterArray;
  if (sourcePage) ImportLetterFonts(editor, letters.Slice(area->m_Range.low, area->m_Range.high), *sourcePage);

  const Ref<NupaPhysPage>& page = editor.m_physPage;
  // Must be read before the append: it is the position of the first new letter and the amount by
  // which the area's ranges move.
  const int32_t first = page->m_letterArray.Count();
  page->m_letterArray.Append(letters);
  editor.m_undoList.NewModifyLetterArrayElement(page, _LS_COUNTRANGE{first, CModifyLetterArrayUndoElement::kToPageEnd});
  StoreLetters(editor.m_logPage->m_ownID, letters, first, textRun);

  // The words must still be in the area here, since the shift walks its subtree. With 200 letters
  // on the page before, a word at 0 to 5 becomes 200 to 205; moved out first, it would keep 0 to
  // 5.
  ShiftNodeRanges(*area, first);
  for (const NupaNodePtr& word : CollectNodesOfType(*area, NodeType::PWordInfo)) {
    InsertNodeWithUndo(editor, word, PlaceAtEnd(*page));
  }
  WriteAndReport(editor, page);
}

void ShiftNodeRanges(NupaNode& node, int32_t delta) {
  _LS_COUNTRANGE& range = node.m_Range;
  if (range.low != kUnsetPosition && range.high != kUnsetPosition) range = {range.low + delta, range.high + delta};
  for (const NupaNodePtr& child : node.m_list) ShiftNodeRanges(*child, delta);
}
