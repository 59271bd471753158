/*
 * Makes a copy of a mixed paragraph, deletes one part's lines from each of the two, and then gives
 * both parts their own box, indents, place in the group and page records. CreateSplitPara runs
 * these steps in a fixed order, because each one reads what an earlier one left in the
 * HFSplitRecord: the copy's id, then the rectangles of the lines. A failure ends in GuardSplit,
 * after which UndoSplitPara puts the page's record of the whole paragraph back into the split.
 * ReplaceLineRecords files whichever record results. CleanupSplitParaList belongs after the layout
 * step, which needs the new paragraphs still marked as header or footer text.
 */
#include "DFormat/headerfooter/apply/SplitParas.h"

#include <algorithm>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/apply/CopyToPage.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/structure/Ancestors.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/store/ParaContents.h"
#include "dorvu/Store.h"

namespace {

constexpr DFFailureTexts kSplitFailures{"Dorvu Error - Unable to split a HF paragrapgh",
                                        "DocFormatter Internal Error - Unable to split a HF paragrapgh",
                                        "Internal Error - Unable to split a HF paragrapgh"};
constexpr DFFailureTexts kUndoFailures{"Dorvu Error - Unable to restore a HF paragrapgh",
                                       "DocFormatter Internal Error - Unable to restore a HF paragrapgh",
                                       "Internal Error - Unable to restore a HF paragrapgh"};
constexpr DFFailureTexts kMoveFailures{"Dorvu Error - Unable to move a crossref",
                                       "DocFormatter Internal Error - Unable to move a crossref",
                                       "Internal Error - Unable to move a crossref"};

// Reports a failure of the body, and traces its kind with the paragraph.
template <class Body>
void GuardSplit(const DFReporter& reporter, const DFFailureTexts& texts, const char* label, LS_OBJID paraId,
                Body body) {
  // Runs inside the handlers, while the exception is still the current one.
  const auto report = [&](const char* kind) {
    reporter.ReportCaught(texts);
    kDFFormatterLog.Line(1, "%s/ERROR: %s %s", label, kind, paraId);
  };
  // Nothing that the body throws gets past here. A caller that must know whether the body reached
  // its end has to set a flag in its last statement, as CreateSplitPara does with `done`.
  try {
    body();
  } catch (RECERR) {
    report("L_ERROR");
  } catch (const CDFError&) {
    report("CDFError");
  } catch (...) {
    report("other ERROR");
  }
}

// Makes the cross-references in `holderId` that point at `from` point at `to`. Those with another
// target are opened, read and closed unchanged.
void RedirectCrossRefs(const DFReporter& reporter, LS_OBJID holderId, LS_OBJID from, LS_OBJID to) {
  const auto redirect = [&](const RangedObjId& crossRef) {
    CheckedOpen opened(reporter, crossRef.id, L_LCROpenLCrossRef, L_LCRCloseLCrossRef,
                       "L_LCROpenLCrossRef( aLCrossRefId )");
    LS_OBJID target;
    reporter.Check(L_LCRGetObjectId(crossRef.id, &target), "L_LCRGetObjectId(aLCrossRefId, &objId )");
    if (target == from) {
      reporter.Check(L_LCRSetObjectId(crossRef.id, to), "L_LCRSetObjectId(aLCrossRefId, newPara.GetObjId() )");
    }
    opened.Close("L_LCRCloseLCrossRef( aLCrossRefId )");
  };
  ForEachCheckedCrossRef(reporter, holderId, "L_LPInitLCrossRefIterator(aLParaId, NULL, L_FALSE)",
                         "L_LPNextLCrossRefId(aLParaId, &lTextRegion, &aLCrossRefId, NULL)", redirect);
}

// A footnote that ran into the footer is now the new paragraph.
void MoveReference(const HFSplitRecord& split) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::MoveReference");
  const LS_OBJID paraId = split.hfPara.id;
  // A guard of its own keeps a failure here from ending the split: CreateSplitPara goes on to
  // ReshapeParts, and `done` can still become true.
  GuardSplit(trace, kMoveFailures, "MoveSplitCrossRef", paraId, [&] {
    int32_t references = 0;
    ThrowUnlessOk(L_LPGetCrossRefCounter(paraId, &references));
    // Without references there is no need to open the cross-references of the whole page.
    if (references == 0) return trace.OmitEnd();
    // The copy is not in `m_tempparas` yet, since RegisterNewPara runs later, so the search covers
    // only paragraphs that were there before the split.
    for (const DFParaInfo& holder : split.pageInfo->m_tempparas) {
      if (holder.id != paraId) RedirectCrossRefs(trace, holder.id, paraId, split.newPara.id);
    }
  });
}

// Why the paragraph cannot be split; null when it can.
const char* FindRefusal(const HFSplitRecord& split) {
  if (!split.hfPara.id) return "no HF identified for";
  if (split.newIds.empty()) return "new para new text Ids zero len";
  if (split.newPara.text.empty()) return "new para text is zero len";
  // CreateSplitPara reads the group with `at`, which would throw for a paragraph that the map does
  // not hold, so the entry is checked first.
  const auto group = split.pageInfo->m_parasToGroup.find(split.hfPara.id);
  if (group == split.pageInfo->m_parasToGroup.end()) return "no parent GROUP identified for";
  return group->second ? nullptr : "parentGroupId is NULL";
}

// The last of the area's paragraphs before this one; tables and pictures do not count. Null for the area's first
// paragraph, and the area's last paragraph when this one does not lie directly in the area.
LS_OBJID ParagraphBefore(LS_OBJID areaId, LS_OBJID paraId) {
  LS_OBJID previous;
  const auto fail = [](RECERR code, bool) { throw code; };
  for (const TypedObjId& child : StoreChildren(areaId, L_LAInitLParlikeIterator, L_LANextLParlikeId, fail)) {
    if (child.type != L_OT_LPARA) continue;
    if (child.id == paraId) break;
    previous = child.id;
  }
  return previous;
}

// `newPara.id` is set only when the copy succeeded. From then on both paragraphs hold the whole
// text, until CutText runs.
bool CopyParagraph(CDocFormatter& formatter, HFSplitRecord& split, LS_OBJID groupId) {
  const LS_OBJID paraId = split.hfPara.id;
  const LS_OBJID areaId = FindAncestorOfType(paraId, L_OT_LAREA);
  const PageLayerIds page{split.pageInfo->m_physicalPage, split.pageInfo->m_logicalPage};
  // A header part comes before its body part, so the copy follows the paragraph. A footer part
  // comes last, so the copy goes behind the paragraph before it and thus ahead of the footer.
  const LS_OBJID after = split.isHeader ? paraId : ParagraphBefore(areaId, paraId);
  const LS_OBJID copyId = CopyParaToThisPage(formatter, paraId, areaId, page, {.paraAttr = true, .after = after}).id;
  if (copyId) {
    split.newPara.id = copyId;
    kDFFormatterLog.Piece(2, "CreateSplitPara/CopyParaToThisArea(gr=%s,ar=%s) succeeded for %s: newParaId = %s / cs = ",
                          groupId, areaId, paraId, copyId);
  } else {
    kDFFormatterLog.Piece(1, "CreateSplitPara/CopyParaToThisArea(gr=%s,ar=%s) failed: %s / cs = ", groupId, areaId,
                          paraId);
  }
  if (kDFFormatterLog.IsOn(1)) LogSplitPara("", split);
  return !copyId.IsNull();
}

void CutText(const DFReporter& reporter, const HFSplitRecord& split) {
  // The line ranges do not count from the start of the paragraph, but the offsets for
  // L_LPDeleteText do. Original and copy both still begin with the first letter of the uncut text,
  // so the lower start serves for both: with parts at 100 and 140, a line at 140 to 179 is deleted
  // as 40 to 79.
  const int32_t base = std::min(split.hfPara.range.low, split.newPara.range.low);
  // From the last, so that the others keep their positions.
  const auto deleteLines = [&](LS_OBJID paraId, std::span<const _LS_COUNTRANGE> ranges, std::span<const LS_OBJID> lines,
                               const char* callText) {
    // `lines` needs an entry for each range, at the same index. With lines at 0 to 39 and 40 to
    // 79, deleting the first one first would move the second to 0 to 39, and its own offsets would
    // miss it.
    for (size_t i = ranges.size(); i-- > 0;) {
      ThrowUnlessOk(L_LPDeleteText(paraId, {ranges[i].low - base, ranges[i].high - base}));
      reporter.Check(L_LTLDeleteLTextLine(lines[i]), callText);
    }
  };
  // Crosswise: the copy loses the header or footer lines, and the original loses the others.
  deleteLines(split.newPara.id, split.hfRanges, split.hfIds, "L_LTLDeleteLTextLine(cs.txtIdsOrig[i])");
  deleteLines(split.hfPara.id, split.newRanges, split.newIds, "L_LTLDeleteLTextLine(cs.txtIdsNew[i])");
}

struct PartBoxes {
  tagRECT hfPart;
  tagRECT newPart;
};

// Parts that are not apart both keep the whole box.
PartBoxes DivideBox(const HFSplitRecord& split) {
  _LS_SHAPE shape;
  ThrowUnlessOk(L_LPGetShape(split.hfPara.id, &shape));
  // `logicalRect` still describes the lines of each part here. ShapePart overwrites it with the
  // part's box, so the boxes must be worked out before ReshapeParts runs.
  const int32_t upperBottom = (split.isHeader ? split.hfPara : split.newPara).logicalRect.bottom;
  const int32_t lowerTop = (split.isHeader ? split.newPara : split.hfPara).logicalRect.top;
  const int32_t gap = lowerTop - upperBottom;
  const char* side = SideLabel(split.isHeader);
  kDFFormatterLog.Line(
      1, "%s#CreateSplitPara/BEFORE adjust: %s (upperParaLineBottom = %ld, lowerParaLineTop = %ld, d = %ld)", side,
      shape.boundingRect, upperBottom, lowerTop, gap);

  PartBoxes boxes{shape.boundingRect, shape.boundingRect};
  if (gap <= 0) {
    kDFFormatterLog.Line(1, "%s#CreateSplitPara/WARNING: para not shaped to %s!", side,
                         split.isHeader ? "header" : "footer");
  } else if (split.isHeader) {
    // The body gets the whole gap: with the header's lines ending at 200 and the body's beginning
    // at 260, the header part ends at 200 and the new part begins at 201.
    boxes.hfPart.bottom = upperBottom;
    boxes.newPart.top = upperBottom + 1;
  } else {
    // With the body's lines ending at 1000 and the footer's beginning at 1060, the gap is 60. The
    // body part ends at 1029, the footer part begins at 1030, and its bottom is 1180 or the old
    // bottom, whichever is lower on the page.
    boxes.newPart.bottom = upperBottom + gap / 2 - 1;
    // The footer part begins where the body part ends, halfway in the gap. Begun a gap below its own top, its box would
    // leave its first line out, or lie below all of its letters, and the footer's paragraphs, laid out by their boxes,
    // would read the page number on its right before it.
    boxes.hfPart.top = boxes.newPart.bottom + 1;
    // Its bottom stays as deep below its letters as ever: at least two gaps below the top of its first line.
    boxes.hfPart.bottom = std::max(boxes.hfPart.bottom, lowerTop + 2 * gap);
  }
  return boxes;
}

// The box goes into the store and into the record alike, so that the record filed later agrees
// with the stored shape.
void ShapePart(DFParaInfo& part, const tagRECT& box, bool isUpper) {
  NupaShape shape;
  shape.AddRect(box);
  ThrowUnlessOk(L_LPSetShape(part.id, shape.ToStore()));
  part.logicalRect = part.physicalRect = shape.boundingRect;

  int32_t top = 0;
  int32_t bottom = 0;
  ThrowUnlessOk(L_LPGetPixelRange(part.id, &top, &bottom));
  // Only the edge at the cut moves: the upper part keeps its stored top, the lower part its stored
  // bottom.
  ThrowUnlessOk(isUpper ? L_LPSetPixelRange(part.id, top, box.bottom) : L_LPSetPixelRange(part.id, box.top, bottom));
}

// `cleared` names the indents that become 0.
void FormatPart(LS_OBJID paraId, uint32_t cleared, std::optional<tagRECT> box) {
  // The format is read, changed and written back, so indents that `cleared` does not name keep
  // their values, and so does the bullet rectangle when there is no box.
  _LS_PARAGRAPHFORMAT format;
  ThrowUnlessOk(L_LPGetParFormat(paraId, &format, L_TRUE));
  format.set |= cleared;
  if (cleared & L_PF_FIRSTLINEINDENT) format.firstLineIndent = 0;
  if (cleared & L_PF_RIGHTINDENT) format.rightIndent = 0;
  if (box) format.bullets.origRect = *box;
  ThrowUnlessOk(L_LPSetParFormat(paraId, format));
}

void ReshapeParts(HFSplitRecord& split, const PartBoxes& boxes) {
  kDFFormatterLog.Line(1, "%s#CreateSplitPara/AFTER adjust: orig = %s, new = %s", SideLabel(split.isHeader),
                       boxes.hfPart, boxes.newPart);
  ShapePart(split.hfPara, boxes.hfPart, split.isHeader);
  ShapePart(split.newPara, boxes.newPart, !split.isHeader);
  // In both cases the lower part loses its first line indent, because its first line was not the
  // first of the old paragraph. In a footer split the upper part is the body text, which loses its
  // right indent instead.
  if (split.isHeader) {
    FormatPart(split.newPara.id, L_PF_FIRSTLINEINDENT, boxes.newPart);
    FormatPart(split.hfPara.id, 0, boxes.hfPart);
  } else {
    FormatPart(split.newPara.id, L_PF_RIGHTINDENT, std::nullopt);
    FormatPart(split.hfPara.id, L_PF_FIRSTLINEINDENT, boxes.hfPart);
  }
}

void RegisterNewPara(HFSplitRecord& split, LS_OBJID groupId) {
  CPageInfo& page = *split.pageInfo;
  // Set before the record is stored twice below. It also stays in the split, where
  // CleanupSplitParaList reads it.
  split.newPara.original = split.isHeader ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER;
  GetCandidateStore(page, split.isHeader).PushBack(split.newPara);

  ThrowUnlessOk(L_LGInsertLParaId(groupId, split.hfPara.id, split.newPara.id));
  // The call above puts the new part behind the kept one, which is the order for a header. A
  // footer needs the reverse. The new part goes in first, while the kept one still marks the place
  // in the group; then the kept one is taken out and put back behind it.
  if (!split.isHeader) {
    ThrowUnlessOk(L_LGDeleteLParaId(groupId, split.hfPara.id));
    ThrowUnlessOk(L_LGInsertLParaId(groupId, split.newPara.id, split.hfPara.id));
  }
  page.m_parasToGroup.try_emplace(split.newPara.id, groupId);
  page.m_tempparas.PushBack(split.newPara);
}

bool CreateSplitPara(CDocFormatter& formatter, HFSplitRecord& split) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::CreateSplitPara");
  if (const char* refusal = FindRefusal(split)) {
    kDFFormatterLog.Line(1, "CreateSplitPara/%s: [%s, %s]", refusal, split.hfPara.id, split.hfPara.secondaryId);
    trace.OmitEnd();
    return false;
  }

  // Only the last step sets this, so a copy that came back null and a thrown failure both return
  // false and lead to UndoSplitPara.
  bool done = false;
  GuardSplit(trace, kSplitFailures, "CreateSplitPara", split.hfPara.id, [&] {
    const LS_OBJID groupId = split.pageInfo->m_parasToGroup.at(split.hfPara.id);
    if (!CopyParagraph(formatter, split, groupId)) return trace.OmitEnd();
    CutText(trace, split);
    const PartBoxes boxes = DivideBox(split);
    if (!split.isHeader && formatter.HasFormatFlag(DFM_CrossrefFind)) MoveReference(split);
    ReshapeParts(split, boxes);
    RegisterNewPara(split, groupId);
    done = true;
  });
  return done;
}

// Serves refused splits as well as failed ones. The guard ends before the record is restored, so a
// failure to delete a line does not prevent that.
void UndoSplitPara(HFSplitRecord& split) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::UndoSplitPara");
  DFParaInfo& para = split.hfPara;
  GuardSplit(trace, kUndoFailures, "UndoSplitPara", para.id, [&] {
    for (size_t i = split.hfRanges.size(); i-- > 0;) {
      kDFFormatterLog.Line(1, "UndoSplitPara/L_LTLDeleteLTextLine [%s, %s] %d / %d - %d", para.id, para.secondaryId, i,
                           split.hfRanges[i].low - para.range.low, split.hfRanges[i].high - para.range.low);
      trace.Check(L_LTLDeleteLTextLine(split.hfIds[i]), "L_LTLDeleteLTextLine(cs.txtIdsOrig[i])");
    }
  });
  trace.End();
  if (!para.id) return;

  // `para` refers into the split, so the assignment decides what CreateSplitParaList files next.
  // ShapePart changes only the split's record, so the one in `m_tempparas` still describes the
  // whole paragraph.
  const DFParaInfoMap& paras = split.pageInfo->m_tempparas;
  if (const auto whole = paras.Find(para.Key()); whole != paras.end()) {
    para = *whole;
  } else {
    kDFFormatterLog.Line(1, "UndoSplitPara/WARNING: failed to find %s in tempparas", para.id);
  }
}

void ReplaceLineRecords(DFParaInfoMap& store, const DFParaInfo& para) {
  // Only records with a `secondaryId` count as lines, so a paragraph filed without one outlives
  // the walk below. If there is no such line, `firstLine` is the end and the paragraph is
  // appended.
  const auto isLineOfPara = [&](const DFParaInfo& record) { return record.id == para.id && record.secondaryId; };
  // Where its first line stood: appended last, the paragraph would reach the layout out of the page's order, and an
  // area that the header or footer fills would be cut into pieces whose zones name one another's letters.
  const auto firstLine = std::ranges::find_if(store, isLineOfPara);
  store.Insert(firstLine, para);
  // A line record that the index does not name cannot be erased and ends the walk: it stays with those after it.
  for (auto record = store.begin(); record != store.end();) {
    record = isLineOfPara(*record) ? store.Erase(record) : std::next(record);
  }
}

void CleanupSplitPara(const HFSplitRecord& split) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::CleanupSplitPara");
  // Each of the two stores has its own copy of the record, and both must change. A store without
  // it is passed over.
  for (DFParaInfoMap* paras : {&split.pageInfo->m_tempparas, &GetCandidateStore(*split.pageInfo, split.isHeader)}) {
    if (const auto record = paras->Find(split.newPara.Key()); record != paras->end()) record->original = L_GT_BODY;
  }
}

}  // namespace

void CreateSplitParaList(CDocFormatter& formatter, HFSplitList& splits) {
  kDFFormatterLog.Line(1, "=== Split para list BEGIN ===");
  for (HFSplitRecord& split : splits) {
    // This leaves either the cut part or the restored whole paragraph in `hfPara`, so the next
    // line can file both outcomes alike.
    if (!CreateSplitPara(formatter, split)) UndoSplitPara(split);
    if (split.hfPara.id) ReplaceLineRecords(GetCandidateStore(*split.pageInfo, split.isHeader), split.hfPara);
  }
  kDFFormatterLog.Line(1, "=== Split para list END ===");
}

void CleanupSplitParaList(const HFSplitList& splits) {
  kDFFormatterLog.Line(1, "=== Cleanup split para list BEGIN ===");
  for (const HFSplitRecord& split : splits) {
    // The id alone does not tell that records exist: CopyParagraph sets it before steps that can
    // still fail, while RegisterNewPara sets the type.
    if (split.newPara.id && IsHeaderFooterGroupType(split.newPara.original)) CleanupSplitPara(split);
  }
  kDFFormatterLog.Line(1, "=== Cleanup split para list END ===");
}
