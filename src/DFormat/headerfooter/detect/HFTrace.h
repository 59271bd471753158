// How the header/footer code writes its records to the document formatter's log. The functions write at every level
// unless they say otherwise, so callers ask first: `if (kHFTrace.IsOn(2)) LogSplitPara("", record);`
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "DFormat/headerfooter/detect/HFList.h"
#include "DFormat/headerfooter/detect/HFSplitRecord.h"
#include "Util/TraceLog.h"

class NupaShape;

inline constexpr char kHFSource[] = "DFormat/DFHeaderFooter";
inline constexpr TraceLog kHFTrace(TraceModule::DocFormatter, kHFSource);
inline constexpr std::size_t kLoggedTextLength = 32;

// Whether a dump of that level is wanted, and would be read.
bool IsHFDumpOn(int level);
constexpr const char* SideLabel(bool isHeader) { return isHeader ? "H" : "F"; }

// Line breaks become \r and \n, and far characters their codes. A `max` of 0 takes the whole text.
std::u16string EscapeText(std::u16string_view text, std::size_t max);
std::string ShapeRectToString(const NupaShape& shape);
std::string LsShapeRectToString(const _LS_SHAPE& shape);

void LogText(std::string_view text);
void LogQuotedText(std::string_view title, std::u16string_view text, std::size_t max = kLoggedTextLength);
void LogObjIdVector(std::span<const LS_OBJID> ids);
void LogObjIdList(std::string_view title, std::span<const LS_OBJID> ids, bool endLine = true);

// Consecutive pages are written as a range: (1,2,1)...(1,4,1)(1,7,1)
void LogPageIdListRanges(std::span<const LS_OBJID> pageIds, bool endLine = true);
void LogPageIdRanges(std::span<CPageInfo* const> pages, bool endLine = true);
void LogHFPageIdRanges(const HFListEntry& entry, bool endLine = true);
// All entries on one line, and a line for each.
void LogHeaderFooterPageLists(std::string_view title, const HFList& list);
void LogHFListPageIds(std::string_view title, const HFList& list);

void LogParaRecordDetail(const DFParaInfo& para, std::size_t max = kLoggedTextLength);
void LogParaRecord(std::string_view label, const DFParaInfo& para, bool endLine = true,
                   std::size_t max = kLoggedTextLength);
// Only the ids, unless `detailed`.
void LogParaList(std::string_view title, const DFParaInfoMap& paras, bool endLine = true, bool detailed = true);
// `paras` may be null.
void LogParaSet(std::string_view title, const DFParaInfoMap* paras, bool addEmptyLine = false);
void LogSplitPara(std::string_view label, const HFSplitRecord& record);

using DFParaRefs = std::vector<const DFParaInfo*>;

// The paragraphs are written from level 3 on, and at every level by the forms with a 0.
void LogParaRefs(std::string_view title, const DFParaRefs& refs);
void LogParaRefs0(std::string_view title, const DFParaRefs& refs);
void LogParaRefsOrNull(std::string_view title, const DFParaRefs* refs, bool endLine);
void LogParaRefs0OrNull(std::string_view title, const DFParaRefs* refs, bool endLine);

// Only the witnesses are written below level 3.
void LogNumberCandidate(std::string_view title, const HFPageNumber& number);
void LogNumberSet(std::string_view title, const HFNumberSet& numbers);
void LogNumberSetOrNull(std::string_view title, const HFNumberSet* numbers, bool closeLine);
