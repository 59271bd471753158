/*
 * Reads a page again into its existing record. Reload first undoes what the last reading
 * contributed, then empties the record and refills it from the store, from the element model if a
 * page formatter is at work on the page, and from the page's readers; the derived rectangles and
 * alignment come last. The order matters throughout: the withdrawal needs the old lists, and the
 * readers only add, so they need empty ones.
 */
#include "DFormat/reader/UpdatePageData.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CDocFormatters.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/CDFReaderPageHeader.h"
#include "DFormat/reader/DerivedPageData.h"
#include "DFormat/reader/PageWithdrawal.h"
#include "DFormat/reader/ReaderCallbacks.h"
#include "DFormat/structure/SetParentGroup.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Group.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Object.h"
#include "dorvu/Page.h"
#include "dorvu/PhysicalPage.h"

namespace {

// An object that is not a group counts as L_GT_NONE. The answer for it is thus false for any
// header or footer type, but true if L_GT_NONE is asked for.
bool IsGroupOfType(LS_OBJID id, _LE_GROUPTYPE wanted) {
  _LE_GROUPTYPE type = L_GT_NONE;
  if (L_GetObjType(id) == L_OT_LGROUP) L_LGGetType(id, &type);
  return type == wanted;
}

// What a document header or footer stood for becomes the page's own header or footer text again.
void RegroupAsOwnText(const DFTrace& trace, LS_OBJID group, _LE_GROUPTYPE documentType, _LE_GROUPTYPE ownType,
                      std::map<LS_OBJID, LS_OBJID>& newParents) {
  if (!IsGroupOfType(group, documentType)) return;
  // The members are collected first and given their new parent only when the iteration is over, so
  // the group does not change while it is being walked.
  IndexedObjIdPairList members;
  ForEachChild(trace, group, L_LGInitLGrouplikeIterator, "L_LGInitLGrouplikeIterator( objPair.second , NULL, L_FALSE )",
               L_LGNextLGrouplikeId, "L_LGNextLGrouplikeId( objPair.second , &groupLikeId, &objType , NULL )",
               [&](TypedObjId member) {
                 members.InsertUnique({member.id, group});
               });
  SetParentGroup(members, ownType, {L_GT_NONE, L_GT_PAGE_HEADER, L_GT_PAGE_FOOTER}, {L_GT_DOC_HEADER, L_GT_DOC_FOOTER},
                 newParents);
}

void UndoHdrFooters(const DFTrace& trace, CDocFormatter& formatter, LS_OBJID pageId, const CPageInfo& page) {
  // Only a formatted page has its groups turned back, and that before the detachment and with the
  // group ids of the old record. The detachment itself is done for every page.
  if (page.HasState(L_PS_FORMATTED)) {
    std::map<LS_OBJID, LS_OBJID> newParents;
    RegroupAsOwnText(trace, page.m_headergroup, L_GT_DOC_HEADER, L_GT_HEADER, newParents);
    RegroupAsOwnText(trace, page.m_footergroup, L_GT_DOC_FOOTER, L_GT_FOOTER, newParents);
  }
  DetachFromHdrFooters(trace, formatter, pageId);
}

// The paragraph attributes stay: one that no paragraph uses any more is still the page's to withdraw. The fonts,
// styles and group links go although their objects may still exist: the reading below lists them again, and kept they
// would count twice (a style's weight doubled at every reload, a paragraph left in a group that it has left).
void ClearContent(CPageInfo& page) {
  page.m_tempparas.clear();
  page.m_headerstore.clear();
  page.m_footerstore.clear();
  page.m_parasToGroup.clear();
  page.m_headergroup = page.m_footergroup = page.m_bodygroup = L_NULL_ID;
  page.m_pagearticles.clear();

  page.m_fontset.clear();
  page.m_charstyleset.clear();
  page.m_parastylemap.clear();

  page.m_zoneInfos.clear();
  page.m_areaZones.clear();
  page.m_mcolumns.clear();
  page.m_ruleLines.clear();
  // These boxes are only ever grown while zones are read, so an old one would keep the extent of
  // zones that have gone.
  page.m_zoneBox = page.m_textRect = kAbsentBox;

  // These two are read from the logical page only. Without the reset, a page that no longer has
  // one would keep its old values.
  page.m_startPageNumberValue = CPageInfo::kNoStartPageNumber;
  page.m_delta = {};
  page.m_hasMargin = false;
}

// The bit is set before the state is written, so that the page list receives it too.
void MarkLoaded(const CDocFormatter& formatter, CPageInfo& page) {
  page.m_pagestate |= L_PS_LOADED;
  page.WritePageState(formatter.PageList());
}

void ReadPhysicalGeometry(const DFTrace& trace, CPageInfo& page) {
  trace.Check(L_PPGGetPageSize(page.m_physicalPage, &page.m_pagesize),
              "L_PPGGetPageSize( pagePtr->m_physicalPage , &pagePtr->m_pagesize )");
  trace.Check(L_PPGGetMargin(page.m_physicalPage, &page.m_margin),
              "L_PPGGetMargin( pagePtr->m_physicalPage , &pagePtr->m_margin )");
  // A physical page states no ideal size, so its real size serves as both.
  page.m_idealpagesize = page.m_pagesize;
}

void ReadLogicalGeometry(const DFTrace& trace, CPageInfo& page) {
  const LS_OBJID id = page.m_logicalPage;
  trace.Check(L_LPGGetPageSize(id, &page.m_pagesize),
              "L_LPGGetPageSize( pagePtr->m_logicalPage , &pagePtr->m_pagesize )");
  trace.Check(L_LPGGetMargin(id, &page.m_margin), "L_LPGGetMargin( pagePtr->m_logicalPage , &pagePtr->m_margin )");
  trace.Check(L_LPGGetPageNumber(id, &page.m_startPageNumberValue),
              "L_LPGGetPageNumber( pagePtr->m_logicalPage , &pagePtr->m_startPageNumberValue )");
  trace.Check(L_LPGGetDisplacement(id, &page.m_delta.x, &page.m_delta.y),
              "L_LPGGetDisplacement( pagePtr->m_logicalPage , &pagePtr->m_delta.x , &pagePtr->m_delta.y )");
  trace.Check(L_LPGGetLogicalPageSize(id, &page.m_idealpagesize),
              "L_LPGGetLogicalPageSize( pagePtr->m_logicalPage , &pagePtr->m_idealpagesize )");
}

void ReadGeometryFromStore(const DFTrace& trace, const CDocFormatter& formatter, LS_OBJID pageId, CPageInfo& page) {
  trace.Check(L_PGGetPhysicalPage(pageId, &page.m_physicalPage),
              "L_PGGetPhysicalPage( pageId , &pagePtr->m_physicalPage )");
  trace.Check(L_PGGetLogicalPage(pageId, &page.m_logicalPage),
              "L_PGGetLogicalPage( pageId , &pagePtr->m_logicalPage )");
  if (!page.m_physicalPage) return;
  // The logical page takes precedence. A page that has only a physical one gets size and margins,
  // but is not marked as loaded here.
  if (!page.m_logicalPage) return ReadPhysicalGeometry(trace, page);

  ReadLogicalGeometry(trace, page);
  MarkLoaded(formatter, page);
  // This is set after the state has been written, so the write above does not carry it.
  if (!page.HasState(L_PS_FORMATTED)) page.m_pagestate |= L_PS_NEW_PAGE;
}

// An area takes precedence over a frame. Without an area, the frame's id stands in the area field,
// and the flags can only say line numbers. With neither, both fields keep their defaults.
ZoneInfo ZoneInfoOf(const NupaPZone& zone) {
  ZoneInfo info;
  info.rect = zone.Box();
  info.charCount = zone.m_Range.high - zone.m_Range.low;
  info.zoneType = zone.m_zoneType;
  info.origin = zone.m_Origin;
  if (zone.m_pArea) {
    info.areaId = zone.m_pArea->m_ownID;
    info.flags = zone.m_pArea->m_areaType;
    return info;
  }
  if (zone.m_pFrame) info.areaId = zone.m_pFrame->m_ownID;
  if (zone.m_marked) info.flags = LAT_LineNumbers;
  return info;
}

// A page formatter that is at work on the page knows more than the store.
void TakeGeometryOfPageNode(const CDocFormatter& formatter, CPageInfo& page) {
  const Ref<NupaPageHeader> header = page.m_pageNode.As<NupaPageHeader>();
  const Ref<NupaPhysPage> physPage = header ? header->m_physPage : nullptr;
  // Without a page node, or with one that has no physical page, the values from the store stand.
  if (!physPage) return;

  MarkLoaded(formatter, page);
  page.m_pagesize = page.m_idealpagesize = physPage->m_PageSize;
  page.m_margin = physPage->m_Margin;
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(*physPage)) {
    // A stored zone keeps the record it has. As this runs before the page's readers, the model's
    // zones are entered first, and AddInterestGroup then leaves them alone.
    if (zone->IsInStore() && page.m_zoneInfos.contains(zone->m_ownID)) continue;
    AddZoneInfo(page, zone->m_ownID, ZoneInfoOf(*zone));
  }
}

void Reload(const DFTrace& trace, CDocFormatter& formatter, LS_OBJID pageId, CPageInfo& page) {
  // The node is looked up first, because both TakeGeometryOfPageNode and AddInterestGroup go by
  // it.
  if (const CDocFormatters* registry = DocFormatterRegistry()) page.m_pageNode = registry->FindNode(pageId);
  formatter.OpenPage(pageId);
  if (page.NeedsWork(DFM_HeaderFooter)) formatter.OpenPage(formatter.m_virtualPageId);
  // The page list decides all bits except those that only the record knows. With a mask of 0x30,
  // say, a list state of 0x11 and a record state of 0x22 give 0x01 and 0x20, together 0x21.
  page.m_pagestate =
      (page.GetPageState(formatter.PageList()) & ~kRecordOnlyPageStates) | (page.m_pagestate & kRecordOnlyPageStates);

  // The related pages are found through the header and footer page lists, from which the next step
  // removes this page.
  MarkRelativePagesOfAReadPage(formatter, pageId);
  UndoHdrFooters(trace, formatter, pageId, page);
  // Only objects that the store has dropped are withdrawn. Those still there stay tied to the
  // document, though ClearContent takes fonts and styles off the record until they are read again.
  WithdrawUses(*formatter.m_logDoc, page, Withdrawal::DeletedObjects);
  ClearContent(page);

  ReadGeometryFromStore(trace, formatter, pageId, page);
  TakeGeometryOfPageNode(formatter, page);
  CDFReaderPageHeader(&formatter, pageId).Read();
  // The text rectangle from the columns has to be there before FillDFData decides whether margins
  // or zones override it.
  BuildColumnInfo(page);
  FillDFData(formatter, page);
  // The font list is complete only after the reading, so the document fonts are looked up or added
  // here.
  for (const LS_OBJID fontId : page.m_fontset) formatter.m_logDoc->FindOrAddDFont(fontId);
}

}  // namespace

// An id with page number 0 and a page without a record are passed over. If a step of the reload
// fails, the later ones do not run, and the record keeps what had been read by then.
void UpdatePageData(CDocFormatter& formatter, LS_OBJID pageId) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::UpdatePageData");
  if (pageId.pageId == 0) return trace.OmitEnd();
  CPageInfo* page = formatter.FindPage(pageId);
  if (page) trace.Guard(kIgnoredPageFailures, [&] { Reload(trace, formatter, pageId, *page); });
}
