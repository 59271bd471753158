/*
 * Reads a zone again in a kernel session of its own and carries the outcome back to the loaded
 * page's side. Each of the three entry points opens a `KernelSession`, inserts one zone, runs
 * recognition or the table engine, and looks at the result through a `TemporaryPage`. Both of
 * these are locals, so what is to outlive the call is unlinked or copied and its letters get their
 * fonts imported. The entry points differ in how they take failure: `RecognizeZone` throws,
 * `RecognizeZoneLetters` goes on with what there is, and `ParseTableZone` leaves the zone without
 * a table.
 */
#include "editing/zones/ZoneRecognition.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/Quietly.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "editing/AreaLetters.h"
#include "editing/AreaText.h"
#include "editing/zones/KernelLetters.h"
#include "editing/zones/KernelSession.h"
#include "zontak/Recognition.h"
#include "zontak/TableEngine.h"

namespace {

// The letters are known, so nothing is filtered and no module chosen.
constexpr RecognitionValues kKnownPrint{.filter = 0, .fillingMethod = 1, .recognitionModule = 0};

// Takes only words that lie wholly inside the range. Their positions are shifted to count from the
// start of the area's own letters: with a range of 40 to 60, a word at 45 to 50 ends up at 5 to
// 10.
void TakeWordInfos(const NupaPhysPage& page, _LS_COUNTRANGE range, NupaLArea& area) {
  for (const NupaNodePtr& word : CollectNodesOfType(page, NodeType::PWordInfo)) {
    if (word->m_Range.low < range.low || word->m_Range.high > range.high) continue;
    ShiftNodeRanges(*word, -range.low);
    word->ClearStoreIds();
    AppendChildNode(area, word);
  }
}

ZoneAreaPair TakeZone(CRTPageFormatter& editor, const NupaPhysPage& page, const Ref<NupaPZone>& zone) {
  // The zone leaves the temporary page's tree and drops its store ids and storage, so that it can
  // join another page as a new node.
  UnlinkNode(zone);
  zone->ClearStoreIds();
  zone->SetStorage(nullptr);

  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->SetAttachedZone(zone);
  area->m_shape = zone->m_shape;
  // A copy, because `m_Range` is overwritten below while the words still have to be picked by the
  // old positions.
  const _LS_COUNTRANGE range = zone->m_Range;
  // A zone whose range does not fit the page's letters gets an area with no letters.
  if (IsLetterRangeOf(page.m_letterArray, range)) {
    area->m_letterArray.Append(page.m_letterArray.Slice(range.low, range.high));
  }
  // A graphic zone keeps its range and gets neither word information nor fonts.
  if (zone->m_zoneType != L_ZONE_GRAPHIC) {
    TakeWordInfos(page, range, *area);
    // The letters now live in the area, so positions in the temporary page mean nothing any more.
    zone->m_Range = {-1, -1};
    ImportLetterFonts(editor, area->m_letterArray, page);
  }
  return {zone, area};
}

// A module that does not load, or lacks the entry, ends the call without an error. The caller
// learns of it only by finding no table in the page.
void RunTableEngine(CPage& page, int zoneIndex) {
  KernelModule* loaded = nullptr;
  if (kRecLoadInternalModule(kTableEngineModule, &loaded) != RECERR::Ok) return;
  const std::unique_ptr<KernelModule, decltype(&kRecFreeModule)> module(loaded, kRecFreeModule);
  if (auto* parse = GetModuleEntry<ParseTableFunction>(module.get(), kParseTableEntry)) parse(&page, zoneIndex);
}

}  // namespace

RecognitionValues RecognitionValuesOf(const NupaPZone& zone) {
  return {zone.m_filter, zone.m_fillingMethod, zone.m_recognitionModule};
}

NupaShape KernelShapeOf(const NupaPZone& zone) {
  NupaShape shape = zone.m_shape;
  if (shape.rects.size() > 1) shape.NormalizeRects();
  return shape;
}

std::vector<ZoneAreaPair> RecognizeZone(CRTPageFormatter& editor, NupaPZone& zone, _LE_ZONETYPE type) {
  // This changes the caller's zone itself, whereas `KernelShapeOf` normalises a copy.
  zone.m_shape.NormalizeRects();
  KernelSession kernel(editor, zone.m_pImage);
  kernel.Page().SetUserZoneId(kernel.InsertZone(zone.m_shape, type, RecognitionValuesOf(zone)), zone.m_appZoneID);
  // Here a failed reading fails the edit: taken over, the empty zone that the kernel page holds would replace the old
  // zone's text, and the command would report it done.
  if (const RECERR code = kernel.Recognize(editor.m_retainColor | KernelSession::kPageDescription);
      code != RECERR::Ok) {
    throw code;
  }
  const TemporaryPage page(kernel.Page());

  std::vector<ZoneAreaPair> found;
  for (const Ref<NupaPZone>& recognised : CollectNodes<NupaPZone>(page.Physical())) {
    if (recognised->m_zoneType == L_ZONE_IGNORE) continue;
    // The found zones share the image node of the zone that was read, not one from the temporary
    // page.
    recognised->m_pImage = zone.m_pImage;
    found.push_back(TakeZone(editor, page.Physical(), recognised));
  }
  return found;
}

LetterArray RecognizeZoneLetters(CRTPageFormatter& editor, const NupaPZone& zone, const RecognitionValues& values) {
  KernelSession kernel(editor, FindPageImageNode(*editor.m_physPage));
  kernel.InsertZone(KernelShapeOf(zone), zone.m_zoneType, values);
  kRecSetRetainColor(kernel.Sid(), editor.m_retainColor);
  // A failed reading is no failure of the command: the page is left without letters, and the zone keeps its text.
  kernel.Recognize(KernelSession::kPageDescription);
  const TemporaryPage page(kernel.Page());

  // A copy, since the temporary page ends with this function.
  LetterArray letters = page.Physical().m_letterArray;
  ImportLetterFonts(editor, letters, page.Physical());
  return letters;
}

void ParseTableZone(CRTPageFormatter& editor, NupaPZone& zone, LetterArray& letters) {
  // Set before any early return, so a zone without letters or without a table is a table zone all
  // the same.
  zone.m_zoneType = L_ZONE_TABLE;
  CleanLetters(letters, BlankLines::Remove);
  if (letters.empty()) return;

  KernelSession kernel(editor, FindPageImageNode(*editor.m_physPage));
  // The letters must be in the kernel page before the engine runs, because nothing is recognised
  // here: the engine works on the print it is given.
  AttachKernelLetters(letters, editor.m_physPage->m_fontMap, kernel.Resolution(), kernel.Page().Letters());
  zone.m_shape = KernelShapeOf(zone);
  const int zoneIndex = kernel.InsertZone(zone.m_shape, L_ZONE_TABLE, kKnownPrint);
  Quietly([&] { RunTableEngine(kernel.Page(), zoneIndex); });
  const TemporaryPage page(kernel.Page());
  NupaPhysPage* const parsed = page.Find();
  if (!parsed) return;

  const NupaNodePtr parsedZone = FindChildOfType(*parsed, NodeType::PZone);
  const NupaNodePtr table = parsedZone ? FindChildOfType(*parsedZone, NodeType::PTable) : nullptr;
  if (!table) return;
  table->ClearStoreIds();
  AppendChildNode(zone, table);
  // Letters and table are taken over together, as the cells refer to positions in the parsed
  // order. On the earlier returns the caller keeps its own letters, though already cleaned.
  letters = parsed->m_letterArray;
  ImportLetterFonts(editor, letters, *parsed);
}
