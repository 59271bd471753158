/*
 * Writes pages, paragraphs and page numbers to the log as pieces that callers can join on one
 * line. Small writers such as LogText leave the line open; the larger ones are built from them and
 * end it through EndLineIf or by themselves. The forms that take a possibly null pointer answer
 * null with a line that says so, and return. The open line of the log is all that links the calls,
 * so their order is the order of the output.
 */
#include "DFormat/headerfooter/detect/HFTrace.h"

#include "Nupa/geometry/NupaShape.h"

namespace {

constexpr char16_t kFirstEscapedCharacter = 296;
constexpr int kDetailLevel = 3;

void EndLineIf(bool wanted) {
  if (wanted) kHFTrace.Line(0, "");
}

void LogParaIds(const DFParaInfo& para) { kHFTrace.Piece(0, "{%s,%s} ", para.id, para.secondaryId); }

void LogMissingParas(std::string_view title) { kHFTrace.Line(0, "%s paraSet = NULL", title); }

}  // namespace

bool IsHFDumpOn(int level) { return kHFTrace.IsOn(0) && LogModuleLevel(TraceModule::HeaderFooterDump) >= level; }

std::u16string EscapeText(std::u16string_view text, std::size_t max) {
  // The limit counts units before escaping, so the result can be longer than max.
  const std::u16string_view taken = max == 0 ? text : text.substr(0, max);
  std::u16string escaped;
  for (const char16_t c : taken) {
    if (c == u'\r') {
      escaped += u"\\r";
    } else if (c == u'\n') {
      escaped += u"\\n";
    } else if (c < kFirstEscapedCharacter) {
      escaped += c;
    } else {
      // Works on single UTF-16 units: the euro sign becomes 0x20ac, and a character outside the
      // basic plane becomes two codes.
      escaped += WideFormat("0x%x", c);
    }
  }
  // Gives the full length, not what was cut: 40 units with a max of 32 end in ...(40).
  if (taken.size() < text.size()) escaped += WideFormat("...(%u)", text.size());
  return escaped;
}

std::string ShapeRectToString(const NupaShape& shape) { return RectToString(shape.boundingRect); }

std::string LsShapeRectToString(const _LS_SHAPE& shape) { return RectToString(shape.boundingRect); }

void LogText(std::string_view text) { kHFTrace.Piece(0, "%s", text); }

void LogQuotedText(std::string_view title, std::u16string_view text, std::size_t max) {
  kHFTrace.Piece(0, "%s\"%S\"", title, EscapeText(text, max));
}

void LogObjIdVector(std::span<const LS_OBJID> ids) {
  for (const LS_OBJID id : ids) kHFTrace.Piece(0, "%s", id);
}

void LogObjIdList(std::string_view title, std::span<const LS_OBJID> ids, bool endLine) {
  LogText(title);
  for (const LS_OBJID id : ids) kHFTrace.Piece(0, " %s", id);
  EndLineIf(endLine);
}

void LogPageIdListRanges(std::span<const LS_OBJID> pageIds, bool endLine) {
  // Looks back at i - 1, so i must be at least 1, as last + 1 is. Neighbours are compared in the
  // given order: pages 4, 3 make no run.
  const auto continuesRun = [&](std::size_t i) {
    return i < pageIds.size() && pageIds[i].sectionId == pageIds[i - 1].sectionId &&
           pageIds[i].pageId == pageIds[i - 1].pageId + 1;
  };
  // For pages 2, 3, 4, 7 of one section, last stops at index 2 and 2...4 is written; the next run
  // starts at index 3 and is 7 alone.
  for (std::size_t first = 0; first < pageIds.size();) {
    std::size_t last = first;
    while (continuesRun(last + 1)) ++last;
    kHFTrace.Piece(0, "%s", pageIds[first]);
    if (last != first) kHFTrace.Piece(0, "...%s", pageIds[last]);
    first = last + 1;
  }
  EndLineIf(endLine);
}

void LogPageIdRanges(std::span<CPageInfo* const> pages, bool endLine) {
  std::vector<LS_OBJID> ids;
  for (const CPageInfo* page : pages) ids.push_back(page->m_pageheaderId);
  LogPageIdListRanges(ids, endLine);
}

void LogHFPageIdRanges(const HFListEntry& entry, bool endLine) { LogPageIdListRanges(entry.PageIds(), endLine); }

void LogHeaderFooterPageLists(std::string_view title, const HFList& list) {
  kHFTrace.Piece(0, "%s: ", title);
  for (const HFListEntry& entry : list) {
    kHFTrace.Piece(0, "%s{", SideLabel(entry.isHeader));
    LogHFPageIdRanges(entry, false);
    LogText("} ");
  }
  kHFTrace.Line(0, "");
}

void LogHFListPageIds(std::string_view title, const HFList& list) {
  kHFTrace.Line(0, "%s", title);
  for (const HFListEntry& entry : list) {
    kHFTrace.Piece(0, "%s - PageIDs: ", entry.isHeader ? "HEADER" : "FOOTER");
    LogHFPageIdRanges(entry);
  }
}

void LogParaRecordDetail(const DFParaInfo& para, std::size_t max) {
  LogParaIds(para);
  LogQuotedText("", para.text, max);
  kHFTrace.Piece(0, " (%d,%d)", para.range.low, para.range.high);
}

void LogParaRecord(std::string_view label, const DFParaInfo& para, bool endLine, std::size_t max) {
  LogText(label);
  LogParaRecordDetail(para, max);
  EndLineIf(endLine);
}

void LogParaList(std::string_view title, const DFParaInfoMap& paras, bool endLine, bool detailed) {
  LogText(title);
  for (const DFParaInfo& para : paras) {
    // The first paragraph is told by its address, so an equal one further on still gets its
    // separator; front() is not reached for an empty map.
    if (&para != &paras.front()) LogText(" | ");
    detailed ? LogParaRecordDetail(para) : LogParaIds(para);
  }
  EndLineIf(endLine);
}

void LogParaSet(std::string_view title, const DFParaInfoMap* paras, bool addEmptyLine) {
  if (!paras) return LogMissingParas(title);
  LogParaList(title, *paras);
  // LogParaList has already ended its line, so this adds an empty one.
  EndLineIf(addEmptyLine);
}

void LogSplitPara(std::string_view label, const HFSplitRecord& record) {
  // Needs record.pageInfo to be set. The page has at least three digits: 7 becomes 007.
  kHFTrace.Piece(0, "[%.3d] %s: ", record.pageInfo->m_pageheaderId.pageId, label);
  LogParaRecord("hfPara: ", record.hfPara, false);
  LogObjIdVector(record.hfIds);
  kHFTrace.Line(0, "");
  LogParaRecord(" newPara: ", record.newPara, false);
  LogObjIdVector(record.newIds);
  kHFTrace.Line(0, "");
}

void LogParaRefs(std::string_view title, const DFParaRefs& refs) {
  // Below that level the title is held back too.
  if (kHFTrace.IsOn(kDetailLevel)) LogParaRefs0(title, refs);
}

void LogParaRefs0(std::string_view title, const DFParaRefs& refs) {
  LogText(title);
  for (std::size_t i = 0; i < refs.size(); ++i) LogParaRecord(i == 0 ? "" : " | ", *refs[i], false);
}

void LogParaRefsOrNull(std::string_view title, const DFParaRefs* refs, bool endLine) {
  if (!refs) return LogMissingParas(title);
  LogParaRefs(title, *refs);
  // Does not depend on the detail level, so below it this ends the line though no paragraph was
  // written.
  EndLineIf(endLine);
}

void LogParaRefs0OrNull(std::string_view title, const DFParaRefs* refs, bool endLine) {
  if (!refs) return LogMissingParas(title);
  LogParaRefs0(title, *refs);
  EndLineIf(endLine);
}

void LogNumberCandidate(std::string_view title, const HFPageNumber& number) {
  kHFTrace.Piece(kDetailLevel, "%snum: %d, rng[%d, %d], H/F: %d, pos: (%d, %d), wit: { ", title, number.value,
                 number.start, number.end, number.fromHeader, number.position.x, number.position.y);
  for (const HFWitness& witness : number.witnesses) {
    if (&witness != &number.witnesses.front()) LogText(", ");
    kHFTrace.Piece(0, "p%d-n%d", witness.pageId.pageId, witness.number);
  }
  // Ends the line, so LogNumberSet gets a line for each number, the first of them shared with the
  // title.
  kHFTrace.Line(0, " }");
}

void LogNumberSet(std::string_view title, const HFNumberSet& numbers) {
  LogText(title);
  for (const HFPageNumber& number : numbers) LogNumberCandidate("", number);
}

void LogNumberSetOrNull(std::string_view title, const HFNumberSet* numbers, bool closeLine) {
  if (!numbers) return kHFTrace.Line(0, "%s numSet = NULL", title);
  LogNumberSet(title, *numbers);
  // After a set with numbers this adds an empty line; after an empty set it ends the title's line.
  EndLineIf(closeLine);
}
