// What the readers hand to the document formatter, apart from paragraphs. Each enters it in the page's record, and
// does nothing for a page without one.
#pragma once

#include <string>

#include "dorvu/Types.h"

class CDocFormatter;
class CPageInfo;
struct ZoneInfo;

// Also grows the page's box around all zones.
void AddZoneInfo(CPageInfo& page, LS_OBJID zoneId, const ZoneInfo& zone);

// A zone of the physical page. One that is known already keeps its record.
void AddInterestGroup(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID zoneId);
// The page's body, document header or document footer group.
void AddInterestGroup(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID groupId, _LE_GROUPTYPE type);
void AddLanguage(CDocFormatter& formatter, LS_OBJID pageId, int32_t language);
void AddPageArticle(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID articleId);

void AddFont(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID fontId);
void AddCharStyle(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID charStyleId);
void AddParaStyle(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID paraStyleId, int32_t weight);

// A column counts only inside a known multi-column, and an area only inside a known column.
void AddMColumn(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID multiColumnId);
void AddColumn(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID columnId, LS_OBJID containerId);
void AddArea(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID areaId, LS_OBJID containerId);
void AddRuleLine(CDocFormatter& formatter, LS_OBJID pageId, const tagRECT& rect);

struct DFCrossRefInfo {
  _LS_COUNTRANGE textRange;
  std::u16string url;
  LS_OBJID objId;  // what it points at
};

// The formatter keeps nothing of the cross-references that are read.
inline void AddCrossRef(CDocFormatter&, LS_OBJID /*pageId*/, LS_OBJID /*crossRefId*/, const DFCrossRefInfo&) {}
// Gives the stored paragraph a new one.
void AddNewCrossRef(LS_OBJID paraId, const DFCrossRefInfo& ref);
