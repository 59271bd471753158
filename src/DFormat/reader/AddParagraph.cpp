/*
 * Measures one stored paragraph, files the result in its page's record and adds its length to the
 * paragraph attribute or style it uses. The text is read first because the letter boxes depend on
 * its length; the row figures then correct the rectangles, and neighbours and sheet trim them
 * before the paragraph is classified. One rectangle is carried from each paragraph to the next, so
 * the reading order affects the boxes of paragraphs that have no usable one. The header and footer
 * variants make sure that the plain record exists and then file a copy of it.
 */
#include "DFormat/reader/AddParagraph.h"

#include <algorithm>
#include <span>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedChildren.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "Util/FeatureSettings.h"
#include "dorvu/Area.h"
#include "dorvu/Object.h"
#include "dorvu/Paragraph.h"
#include "zontak/Characters.h"

namespace {

constexpr int32_t kDefaultLineHeight = 250;    // twips
constexpr int32_t kFontSizePerTwip = 4;        // of line height
constexpr int32_t kScriptOverhangDivisor = 4;  // a raised or lowered letter sticks out by this part of the line height
constexpr uint32_t kRowEnd = L_MU_ENDOFLINE | L_MU_SOFTBREAK;

// Several flags can be set at once. Only a mix of plain text with raised or lowered text moves an
// edge of the box in `MeasureRows`.
struct RowScripts {
  bool plain = false;
  bool subscript = false;
  bool superscript = false;
};

struct Rows {
  uint16_t count = 0;  // of those that are ended
  int32_t meanLineHeight = 0;
  RowScripts first;  // of the first row that is ended
  RowScripts last;   // of what follows the last end
};

// Flags are added and never cleared here, so a row gathers the scripts of its runs. A run without
// a set script leaves the row unchanged and does not count as plain.
void NoteRunScript(LS_OBJID paraId, RowScripts& row) {
  _LE_SUBSUPERSCRIPT script = L_SU_NOSET;
  bool isSet = false;
  L_LPGetTextRunSubSuperScript(paraId, &script, &isSet, L_TRUE);
  if (!isSet) return;
  row.subscript |= script == L_SU_SUBSCRIPT;
  row.superscript |= script == L_SU_SUPERSCRIPT;
  row.plain |= script != L_SU_SUBSCRIPT && script != L_SU_SUPERSCRIPT;
}

// `last` collects the row in progress. A run that carries a row end closes it, so text that
// finishes with a break leaves `last` empty, and text without a break leaves `first` empty and
// `count` at 0.
Rows ReadRows(LS_OBJID paraId) {
  Rows rows;
  int64_t sizeSum = 0;
  int64_t sizeCount = 0;
  L_LPSetEndOfTextRun(paraId, kRowEnd, L_FALSE);
  L_LPInitTextRunIterator(paraId);
  _LS_COUNTRANGE run;
  // A failing call ends the walk just as the end of the runs does, and what was gathered up to
  // then is used.
  for (bool isRun = false; L_LPNextTextRun(paraId, &run, &isRun) == RECERR::Ok && isRun;) {
    int32_t size = 0;
    bool hasSize = false;
    L_LPGetTextRunFontSize(paraId, &size, &hasSize, L_TRUE);
    if (hasSize) {
      sizeSum += size;
      ++sizeCount;
    }
    NoteRunScript(paraId, rows.last);

    uint32_t makeUp = 0;
    L_LPGetTextRunMakeUpBits(paraId, &makeUp);
    if (!(makeUp & kRowEnd)) continue;
    // At the first end `last` still holds exactly the first row, so it has to be copied before the
    // reset that follows.
    if (rows.count++ == 0) rows.first = rows.last;
    rows.last = {};
  }
  // The mean is taken over runs, whatever their length: sizes of 1000 and 1200 give 2200 / (4 * 2)
  // = 275. Without a sized run it stays 0, which makes `MeasureRows` use the default.
  if (sizeCount > 0) rows.meanLineHeight = static_cast<int32_t>(sizeSum / (kFontSizePerTwip * sizeCount));
  return rows;
}

tagRECT LetterBox(const DFParaInfo& para) {
  tagRECT box = kAbsentBox;
  const _LS_LETTER* letters = nullptr;
  L_LPGetLetters(para.id, &letters, {0, static_cast<int32_t>(para.text.size())});
  if (!letters) return box;
  // The span takes its length from the text, so `ReadText` must have run before. Letters with an
  // unset left edge or no width are left out; if none remains, the box stays `kAbsentBox`.
  for (const _LS_LETTER& letter : std::span(letters, para.text.size())) {
    if (letter.l != kUnsetRect.left && letter.l != letter.r) box = Union(box, letter.Rect());
  }
  return box;
}

void ReadRectangles(const DFTrace& trace, DFParaInfo& para) {
  para.physicalRect = LetterBox(para);
  _LS_SHAPE shape;
  trace.Check(L_LPGetShape(para.id, &shape), "L_LPGetShape( paraId, &aShape )");
  para.logicalRect = shape.boundingRect;
  // The first fallback is the shape as stored. If that has no surface either, the second one below
  // tries again after the pixel range has stretched the shape vertically.
  if (!HasSurface(para.physicalRect)) para.physicalRect = para.logicalRect;

  int32_t top = 0;
  int32_t bottom = 0;
  trace.Check(L_LPGetPixelRange(para.id, &top, &bottom), "L_LPGetPixelRange( paraId, &atop, &abottom )");
  para.logicalRect.top = std::min(para.logicalRect.top, top);
  para.logicalRect.bottom = std::max(para.logicalRect.bottom, bottom);
  if (!HasSurface(para.physicalRect)) para.physicalRect = para.logicalRect;
}

void ReadText(const DFTrace& trace, DFParaInfo& para) {
  const char16_t* text = nullptr;
  trace.Check(L_LPGetText(para.id, &text), "L_LPGetText( paraId, &text)");
  if (text) para.text = text;
  const auto numeric = std::ranges::count_if(para.text, [](char16_t c) { return ChrUIsDigit(c) || ChrUIsPunct(c); });
  // At least two thirds must be digits or punctuation: of 9 characters 6 are enough (18 >= 18), 5
  // are not (15 < 18). Empty text counts as numeric, since 0 >= 0.
  para.isNumericData = 3 * numeric >= 2 * std::ssize(para.text);
}

void ReadAlignmentAndTabs(DFParaInfo& para) {
  bool isSet = false;
  L_LPGetAlignment(para.id, &para.alignment, &isSet, L_TRUE);
  if (!isSet) para.alignment = L_ALIGN_NOSET;

  const _LS_TAB* tabs = nullptr;
  int32_t count = 0;
  L_LPGetTabs(para.id, &tabs, &count);
  for (int32_t i = 0; i < count; ++i) para.tabs.push_back({tabs[i].position, tabs[i].alignment});
}

// A paragraph without a usable box becomes a thin strip under the one that was read before it.
void MeasureRows(DFParaInfo& para, const tagRECT& previous) {
  const Rows rows = ReadRows(para.id);
  // The minimum of 1 also keeps the division below from dividing by zero.
  para.rowNumber = std::max<uint16_t>(rows.count, 1);
  para.lineHeight = rows.meanLineHeight != 0 ? rows.meanLineHeight : kDefaultLineHeight;

  tagRECT& box = para.physicalRect;
  if (HasSurface(box) && box.left >= 0 && box.top >= 0) {
    // The height per row cannot exceed the room there is: a logical height of 600 with 3 rows
    // brings the default of 250 down to 200.
    para.lineHeight = std::min(para.lineHeight, Height(para.logicalRect) / para.rowNumber);
  } else {
    // With a previous bottom of 400 the strip runs from 400 to 401. It then becomes the previous
    // box itself, so strips that follow one another stack downwards instead of coinciding.
    box = {previous.left, previous.bottom, previous.right, previous.bottom + 1};
  }

  // At a line height of 200 the edge moves inwards by 50, so that the box fits the plain letters.
  // A row wholly in superscript or subscript has no plain letters to stick out from, and its edge
  // stays.
  const int32_t overhang = para.lineHeight / kScriptOverhangDivisor;
  if (rows.first.plain && rows.first.superscript) box.top += overhang;
  if (rows.last.plain && rows.last.subscript) box.bottom -= overhang;
}

// Within its area, and between the paragraphs above and below it. Tables and pictures set no bound.
void KeepBetweenNeighbours(const DFTrace& trace, DFParaInfo& para) {
  LS_OBJID areaId;
  trace.Check(L_LOGetParentId(para.id, &areaId), "L_LOGetParentId( paraId , &parentId )");
  if (L_GetObjType(areaId) != L_OT_LAREA) return;

  // Only the top and bottom of the logical rectangle are narrowed; its sides and the physical
  // rectangle stay as they are.
  tagRECT& room = para.logicalRect;
  _LS_SHAPE shape;
  trace.Check(L_LAGetShape(areaId, &shape), "L_LAGetShape( parentId, &parentShape )");
  room.top = std::max(room.top, shape.boundingRect.top);
  room.bottom = std::min(room.bottom, shape.boundingRect.bottom);

  // This overwrites `shape`, so the bounds of the area have to be applied before the first call.
  const auto boxOf = [&](LS_OBJID neighbour) {
    trace.Check(L_LPGetShape(neighbour, &shape), "L_LPGetShape(paraLikeId, &paralikeShape)");
    return shape.boundingRect;
  };
  bool isBelow = false;
  for (const auto& [type, id] :
       CheckedChildren(trace, areaId, L_LAInitLParlikeIterator, "L_LAInitLParlikeIterator(parentId, NULL, L_FALSE)",
                       L_LANextLParlikeId, "L_LANextLParlikeId(parentId, &paraLikeId, &objType, NULL)")) {
    // The child right after the paragraph alone decides the lower bound, and the walk ends there
    // whatever its type.
    if (isBelow) {
      if (type == L_OT_LPARA) room.bottom = std::min(room.bottom, boxOf(id).top);
      return;
    }
    isBelow = id == para.id;
    // Each paragraph that comes earlier can push the top down, not just the nearest: bottoms of
    // 300 and 100 leave it at 300 or lower on the page.
    if (!isBelow && type == L_OT_LPARA) room.top = std::max(room.top, boxOf(id).bottom);
  }
}

// The first form or user-drawn zone that contains the centre of the box decides; later ones are
// not looked at.
void ClassifyByZone(const CPageInfo& page, DFParaInfo& para) {
  const tagPOINT centre{CenterX(para.physicalRect), CenterY(para.physicalRect)};
  for (const auto& [zoneId, zone] : page.m_zoneInfos) {
    const bool isForm = zone.zoneType == L_ZONE_FORM;
    const bool isUserDrawn = zone.origin == L_ZO_USER;
    if (!(isForm || isUserDrawn) || !Contains(zone.rect, centre)) continue;
    // This can also write false, for a user-drawn zone that is no form. `ClassifyByArea` only ever
    // turns the flag on, so it has to run after this.
    para.nonHeaderFooter = isForm;
    para.userDrawn = isUserDrawn;
    return;
  }
}

void ClassifyByArea(const DFTrace& trace, DFParaInfo& para) {
  LS_OBJID areaId;
  trace.Check(L_LOGetParentId(para.id, &areaId), "L_LOGetParentId( paraId , &parentAreaId )");
  // Climbs through whatever lies between the paragraph and its nearest area. A null id ends the
  // climb, and the flags then stay as they were.
  while (areaId && L_GetObjType(areaId) != L_OT_LAREA) {
    trace.Check(L_LOGetParentId(areaId, &areaId), "L_LOGetParentId( parentAreaId , &parentAreaId )");
  }
  if (!areaId) return;

  uint32_t flags = 0;
  trace.Check(L_LAGetFlags(areaId, &flags), "L_LAGetFlags(parentAreaId, &lAreaaFlags)");
  if (flags & (L_AF_ON_IMAGE | L_AF_LINE_NUMBERS)) para.nonHeaderFooter = true;
  para.inLineNumbers = (flags & L_AF_LINE_NUMBERS) != 0;
  // Line numbers take precedence: an area with both flags sets only `inLineNumbers`.
  para.outOfCell = !para.inLineNumbers && (flags & L_AF_OUT_OF_CELL) != 0;
}

// One for the process, carried from formatter to formatter, while page reading is serialised by the global lock;
// without it each formatter keeps its own.
tagRECT& LastPhysicalRect(CDocFormatter& formatter) {
  static tagRECT lastOfProcess;
  return sts_singleThreaded ? lastOfProcess : formatter.m_lastPhysicalRect;
}

DFParaInfo ReadParagraph(const DFTrace& trace, CDocFormatter& formatter, const CPageInfo& page, LS_OBJID paraId,
                         _LE_GROUPTYPE original) {
  DFParaInfo para;
  para.id = paraId;
  para.original = original;
  trace.Check(L_LPGetDParaAttrId(paraId, &para.dParaAttrId), "L_LPGetDParaAttrId( paraId, &paraInfo.dParaAttrId)");
  trace.Check(L_LPGetLParaStyle(paraId, &para.lParaStyleId), "L_LPGetLParaStyle( paraId, &paraInfo.lParaStyleId)");
  trace.Check(L_LPGetTextRegion(paraId, &para.range), "L_LPGetTextRegion( paraId , &textRange )");
  ReadText(trace, para);
  ReadRectangles(trace, para);
  ReadAlignmentAndTabs(para);

  // Held by reference, so that the assignment below replaces the stored rectangle for the next
  // paragraph.
  tagRECT& lastPhysicalRect = LastPhysicalRect(formatter);
  MeasureRows(para, lastPhysicalRect);
  // Stored before the cut to the sheet, so a following strip hangs under the uncut box.
  lastPhysicalRect = para.physicalRect;
  if (para.physicalRect.left != kUnsetRect.left) para.logicalRect = Union(para.logicalRect, para.physicalRect);
  KeepBetweenNeighbours(trace, para);
  const tagRECT sheet{0, 0, page.m_pagesize.width, page.m_pagesize.height};
  para.physicalRect = Intersection(para.physicalRect, sheet);
  para.logicalRect = Intersection(para.logicalRect, sheet);

  if (!IsHeaderFooterGroupType(original)) ClassifyByZone(page, para);
  ClassifyByArea(trace, para);
  return para;
}

void WeighAttribute(const DFTrace& trace, CDocFormatter& formatter, CPageInfo& page, const DFParaInfo& para) {
  const bool isAttribute = L_GetObjType(para.dParaAttrId) == L_OT_DPARAATTR;
  // An id that leads to something other than an attribute is taken off the stored paragraph before
  // the warning below.
  if (!isAttribute) trace.Check(L_LPSetDParaAttrId(para.id, L_NULL_ID), "L_LPSetDParaAttrId( paraId, L_NULL_ID )");
  const Ref<NupaDParaAttr> attribute = formatter.m_nodeStorage.FindNode(para.dParaAttrId).As<NupaDParaAttr>();
  if (!isAttribute || !attribute) return trace.Warn("Can't found dparaAttr ptr!");

  page.m_paraattrmap.try_emplace(attribute, para.TextLength());
  if (!attribute->m_paraStyle) return;
  // The attribute's former share is replaced, not added to: a total of 500 with a share that goes
  // from 40 to 60 becomes 520. The old length is needed here, so it is updated afterwards.
  attribute->m_paraStyle->m_totalTextLength += para.TextLength() - attribute->m_textLength;
  attribute->m_textLength = para.TextLength();
}

void CopyParagraphInto(DFParaInfoMap CPageInfo::*store, _LE_GROUPTYPE fallbackType, CDocFormatter& formatter,
                       LS_OBJID pageId, LS_OBJID paraId, LS_OBJID groupId) {
  CPageInfo* page = formatter.FindPage(pageId);
  if (!page) return;
  // `AddParagraph` fills the gap if the plain record is not there yet; the lookup below relies on
  // it.
  if (!FindWholePara(page->m_tempparas, paraId)) AddParagraph(formatter, pageId, paraId, groupId, fallbackType);
  DFParaInfo copy = *FindWholePara(page->m_tempparas, paraId);
  // Only the copy gets the fallback type; the record in `m_tempparas` keeps the type it was filed
  // with.
  if (!HoldsHeaderText(copy.original) && !HoldsFooterText(copy.original)) copy.original = fallbackType;
  (page->*store).InsertUnique(copy);
}

}  // namespace

void AddParagraph(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID paraId, LS_OBJID groupId,
                  _LE_GROUPTYPE original) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddParagraph");
  CPageInfo* page = formatter.FindPage(pageId);
  if (!page) return;

  const DFParaInfo para = ReadParagraph(trace, formatter, *page, paraId, original);
  page->m_tempparas.InsertUnique(para);
  page->m_parasToGroup.try_emplace(paraId, groupId);
  // An attribute takes precedence: a paragraph that has both counts nothing towards its style,
  // even if the attribute cannot be found.
  if (para.dParaAttrId) {
    WeighAttribute(trace, formatter, *page, para);
  } else if (para.lParaStyleId) {
    page->m_parastylemap[para.lParaStyleId] += para.TextLength();
  }
}

void AddHeaderParagraph(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID paraId, LS_OBJID groupId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddHeaderParagraph");
  CopyParagraphInto(&CPageInfo::m_headerstore, L_GT_DOC_HEADER, formatter, pageId, paraId, groupId);
}

void AddFooterParagraph(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID paraId, LS_OBJID groupId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::AddFooterParagraph");
  CopyParagraphInto(&CPageInfo::m_footerstore, L_GT_DOC_FOOTER, formatter, pageId, paraId, groupId);
}
