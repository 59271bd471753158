/*
 * Links footnote marks in the text to the notes they belong to. The runs of text and table cells
 * are shown to a FootnoteMap first, and only if it holds references are the paragraphs scanned for
 * lines that start like a note. The map then decides on the pairs, and each accepted one becomes a
 * cross-reference in the paragraph of the mark. A ruled line above the first note, if found, is
 * marked as the separator and bounds the notes from above.
 */
#include "ParaDetect/spacing/DetectFootnotes.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/spacing/FinishedText.h"
#include "ParaDetect/spacing/FootnoteMap.h"
#include "ParaDetect/spacing/FootnoteText.h"
#include "dorvu/PhysicalRuleLine.h"
#include "zontak/Statistics.h"

namespace {

using Paras = std::vector<Ref<NupaLPara>>;

constexpr int32_t kFontSizeStep = 50;  // half a point
constexpr int32_t kMaxContinuityPercent = 70;
constexpr double kMinSeparatorShare = 0.1;  // of the page's width
constexpr int32_t kSeparatorReachInNotes = 5;

template <class Nodes>
Paras ParasOfAll(const Nodes& containers) {
  Paras paras;
  for (const auto& container : containers) std::ranges::copy(ParasOf(*container), std::back_inserter(paras));
  return paras;
}

// Counts runs, not letters, in steps of half a point: sizes 1000 to 1049 all fall into step 20 and
// come back as 1000.
int32_t FindBodyFontSize(const Paras& textParas, const Paras& cellParas) {
  CHist sizes;
  for (const Paras* paras : {&textParas, &cellParas}) {
    for (const Ref<NupaLPara>& para : *paras) {
      for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(para->m_list)) {
        if (run->m_charFormat.Has(L_CF_FONTSIZE)) sizes.Add(run->m_charFormat.fontSize / kFontSizeStep);
      }
    }
  }
  return sizes.GetMax() * kFontSizeStep;
}

void FindFootnoteReferences(FootnoteMap& map, const Paras& paras, bool inTable) {
  for (const Ref<NupaLPara>& para : paras) {
    Ref<NupaTextRun> previous;
    for (const NupaNodePtr& child : para->m_list) {
      const Ref<NupaTextRun> run = child.As<NupaTextRun>();
      // A child that is not a text run resets the chain, so the run after it has no word in front.
      previous = run ? map.ProcessRun(run, previous, para, inTable) : nullptr;
    }
  }
}

// Offers the map every line that starts like a note.
struct NoteScan {
  // The paragraphs above the barrier are passed over until a note has been found.
  void Run(const Paras& paras, int32_t barrier) {
    // The value of lowest is kept from run to run; only the counts start again.
    successes = failures = 0;
    for (const Ref<NupaLPara>& para : paras) {
      if (para->m_Range.high < para->m_Range.low) continue;
      lowest = std::max(lowest, para->Box().bottom);
      if (successes > 0 || para->Box().top >= barrier) ScanPara(para);
    }
    if (successes == 0) return;
    kFootnoteTrace.Line(kFootnoteFindings, "FN# FindFootnotes: contiPct = %d (%d+%d)", ContinuityPercent(), successes,
                        failures);
  }

  void ScanPara(const Ref<NupaLPara>& para) {
    const int32_t low = std::max(para->m_Range.low, 0);
    const int32_t high = std::min(para->m_Range.high, letters.Count());
    for (int32_t index = low; index < high;) {
      int32_t length = 0;
      // The test for the first letter comes first, so no letter before the range is read.
      const bool startsLine = index == low || EndsFinishedLine(letters[index - 1]);
      if (startsLine && footnote_text::IsNoteStartChar(letters[index].charCode)) {
        length = map.CheckNoteCandidate(page, index, para);
        ++(length > 0 ? successes : failures);
      }
      // Jumps over an accepted number; the minimum of 1 keeps the loop moving when nothing was
      // found.
      index += std::max(length, 1);
    }
  }

  // Needs at least one success or failure, which the callers make sure of. Three successes and one
  // failure give 75.
  int32_t ContinuityPercent() const {
    const float share = static_cast<float>(successes) / static_cast<float>(successes + failures);
    return static_cast<int32_t>(share * 100.0);
  }

  FootnoteMap& map;
  const LetterArray& letters;
  const NupaPhysPage* page;
  int32_t lowest = 0;
  int32_t successes = 0;
  int32_t failures = 0;
};

Ref<NupaPRuleLine> FindSeparator(const NupaPhysPage& page, const tagRECT& note) {
  for (const Ref<NupaPRuleLine>& line : CollectNodes<NupaPRuleLine>(page)) {
    const tagPOINT start = line->m_StartPosition;
    const tagPOINT end = line->m_EndPosition;
    // Only a level line counts, at or above the note's top and less than five note heights away: a
    // note 200 high at 10000 accepts y from 9001 to 10000.
    if (start.y != end.y || start.y > note.top || start.y <= note.top - kSeparatorReachInNotes * Height(note)) continue;
    const float share = static_cast<float>(end.x - start.x) / static_cast<float>(page.m_PageSize.width);
    if (share > kMinSeparatorShare) return line;
  }
  return nullptr;
}

void MarkAsSeparator(NupaPRuleLine& line) {
  line.m_StatusBits |= X_RULELINE_FOOTNOTE_BARRIER;
  if (line.IsInStore()) {
    const OpenedObject opened(line.m_ownID, L_PRLOpenPRuleLine, L_PRLClosePRuleLine);
    line.WriteAttributes();
  }
  kFootnoteTrace.Line(kFootnoteFindings, "FN# Separator line found at y=%d", line.m_StartPosition.y);
}

void FindFootnotes(FootnoteMap& map, const LetterArray& letters, const NupaPhysPage* page, const Paras& paras) {
  // The scan starts in the lowest third: on a page 15000 high the barrier is 10000. Without a page
  // it is 0.
  int32_t barrier = page ? 2 * page->m_PageSize.height / 3 : 0;
  NoteScan scan{map, letters, page};
  scan.Run(paras, barrier);
  if (scan.successes == 0) return;
  // Where nearly every numbered line is a note, the notes may begin higher up.
  if (scan.ContinuityPercent() > kMaxContinuityPercent) {
    kFootnoteTrace.Line(kFootnoteFindings, "FN# FindFootnotes: repeating with relesaed barrier");
    barrier = 0;
    // The repeated scan meets the same lines again, so the notes of the first must go.
    map.ClearNotes();
    scan.Run(paras, kMinCoordinate);
  }

  const std::vector<FootnoteResult> footnotes = map.Decide(scan.lowest);
  if (footnotes.empty()) return;
  const Ref<NupaPRuleLine> separator = page ? FindSeparator(*page, footnotes.front().note.para->Box()) : nullptr;
  if (separator) {
    MarkAsSeparator(*separator);
    barrier = std::max(barrier, separator->m_StartPosition.y);
  }
  for (const FootnoteResult& footnote : footnotes) {
    if (separator && footnote.note.para->Box().bottom < barrier) {
      map.LogFootnotePair("REJECT by barrierY", footnote);
      // Ends the whole pairing, not just this pair; links made for the notes before it stay.
      return;
    }
    map.LogFootnotePair("FINAL_FN", footnote);
    const Ref<NupaLCrossRef> link = CreateChildNode<NupaLCrossRef>(*footnote.ref.para);
    link->m_Range = footnote.ref.range;
    link->m_paralink = footnote.note.para;
  }
}

}  // namespace

void DetectFootnotes(const NupaNodePtr& owner, const NodeList& textAreas, const NodeList& tableAreas) {
  const LetterArray* letters = owner ? OwnerLetters(*owner) : nullptr;
  if (!letters) return;
  const Paras textParas = ParasOfAll(AreasIn(textAreas));
  const Paras cellParas = ParasOfAll(TableCellsIn(tableAreas));
  FootnoteMap map(*letters, FindBodyFontSize(textParas, cellParas));
  FindFootnoteReferences(map, textParas, false);
  FindFootnoteReferences(map, cellParas, true);
  // The notes are sought in the text areas alone, though marks may also stand in table cells.
  if (map.HasRefs()) FindFootnotes(map, *letters, owner->FindAncestor<NupaPhysPage>().get(), AllParasIn(textAreas));
}
