/*
 * Reads and writes a page's state bits in the store, and prints the record as text. State access
 * goes through the page object, which is fetched from the page list on first use and kept until
 * ReleasePage, or through the page id when there is no such object. The dump helpers append to one
 * string in turn and print the record's own fields, so the state they show is the record's and may
 * differ from the store's.
 */
#include "DFormat/core/CPageInfo.h"

#include "Nupa/logical/NupaDParaAttr.h"
#include "Util/DFMessages.h"
#include "dibrel/Format.h"
#include "dorvu/Names.h"
#include "dorvu/Page.h"
#include "morvat/Formatter.h"

namespace {

constexpr char kSource[] = "Util/DFBaseTypes";

std::string IdLine(const char* label, LS_OBJID id) {
  return StrFormat("    %s: (%d, %d, %d)\n", label, id.sectionId, id.pageId, id.localId);
}

// NeedsWork asks for any of the bits, so a label that stands for several is printed as soon as one
// of them is pending. The DF_Full line does not mean that all the work is due.
void DumpPendingWork(const CPageInfo& page, std::string& out) {
  constexpr std::pair<uint32_t, const char*> kLabels[] = {
      {DFM_CharacterStyleConsolidation, "DF_CharacterStyleConsolidation"},
      {DFM_ParagraphStyleConsolidation, "DF_ParagraphStyleConsolidation"},
      {DFM_HeaderFooter, "DF_HeaderFooter"},
      {DFM_CrossrefFind, "DF_CrossrefFind"},
      {DFM_MarginConsolidation, "DF_MarginConsolidation"},
      {DFM_Full, "DF_Full"}};
  out += "  m_force_to_format = \n";
  for (const auto& [flags, label] : kLabels) {
    if (page.NeedsWork(flags)) out += StrFormat("    %s\n", label);
  }
}

void DumpState(const CPageInfo& page, std::string& out) {
  out += StrFormat("  m_pagestate = %08x\n", page.m_pagestate);
  if (page.HasState(L_PS_NEW_PAGE)) out += "    L_PS_NEW_PAGE\n";
  if (page.HasState(L_PS_READ_ONLY_PAGE)) out += "    L_PS_READ_ONLY_PAGE\n";
  // Covers the bits below L_PS_NEW_PAGE. The two states above are printed by hand, as they exist
  // only in the record.
  for (uint32_t bit = 1; bit < L_PS_NEW_PAGE; bit <<= 1) {
    if (page.HasState(bit)) out += StrFormat("    %s\n", L_GetPageStateName(bit));
  }
}

void DumpGeometry(const CPageInfo& page, std::string& out) {
  const _LS_MARGIN& margin = page.m_margin;
  out += StrFormat("  m_pagesize (width,height) = (%d,%d)\n", page.m_pagesize.width, page.m_pagesize.height);
  out += StrFormat("  m_margin (Left,Top,Right,Bottom) = (%d,%d,%d,%d)\n", margin.left, margin.top, margin.right,
                   margin.bottom);
  out += StrFormat("  m_idealpagesize (width,height) = (%d,%d)\n", page.m_idealpagesize.width,
                   page.m_idealpagesize.height);
  out += StrFormat("  m_delta (x,y) = (%d,%d) ", page.m_delta.x, page.m_delta.y);
}

void DumpStyles(const CPageInfo& page, std::string& out) {
  out += "  m_paraattrmap = \n";
  for (const auto& [attr, weight] : page.m_paraattrmap) {
    // A null attribute can be a key of the map. It is printed with the null id, because there is
    // no node to read an id from.
    const LS_OBJID id = attr ? attr->m_ownID : L_NULL_ID;
    out += StrFormat("    (DParaAttrPtr (Id) , weight) = (%p (%d,%d,%d) , %d)\n", attr.get(), id.sectionId, id.pageId,
                     id.localId, weight);
  }
  out += "  m_parastylemap = \n";
  for (const auto& [id, weight] : page.m_parastylemap) {
    out += StrFormat("    ( (L_OBJID) ,weight) = ( (%d,%d,%d) ,%d)\n", id.sectionId, id.pageId, id.localId, weight);
  }
  out += "  m_charstyleset = \n";
  for (const LS_OBJID id : page.m_charstyleset) out += IdLine("CharStyle Id ", id);
  out += "  m_fontset = \n";
  for (const LS_OBJID id : page.m_fontset) out += IdLine("Font Id ", id);
}

void DumpParas(const char* name, const DFParaInfoMap& paras, std::string& out) {
  out += StrFormat("  %s = \n", name);
  for (const DFParaInfo& para : paras) para.Dump(out);
}

}  // namespace

// Not const, because it may fetch the page object. Once fetched, the object also serves later
// calls that pass no list.
uint32_t CPageInfo::GetPageState(const DorvuPageList* pageList) {
  FetchPageObject(pageList);
  uint32_t state = 0;
  if (m_pageObject) {
    m_pageObject->GetState(&state);
  } else {
    L_PGGetPageState(m_pageheaderId, &state);
  }
  return state;
}

void CPageInfo::SetPageState(uint32_t bits, const DorvuPageList* pageList, uint32_t mask) {
  FetchPageObject(pageList);
  // A partial mask keeps what is stored: with 0x05 stored, bits 0x0A and mask 0x02, the result is
  // 0x07. With kWholeState the stored bits are not read, and the result is 0x0A. Only the whole
  // mask can therefore clear a bit.
  const uint32_t state = (bits & mask) | (mask == kWholeState ? 0 : GetPageState());
  if (m_pageObject) {
    m_pageObject->SetState(state);
  } else {
    L_PGSetPageState(m_pageheaderId, state);
  }
}

void CPageInfo::FetchPageObject(const DorvuPageList* pageList) {
  if (!pageList || m_pageObject) return;
  // Page numbers count from 1 and list positions from 0, so page 3 is asked for at position 2.
  m_pageObject = pageList->PageAt(m_pageNumber - 1);
  // A page moved since the numbers were set leaves another page at that position: the state then goes by the page id,
  // so that no page's state is read for, or written onto, another.
  if (m_pageObject && m_pageObject->Id() != m_pageheaderId) m_pageObject.reset();
}

void CPageInfo::Dump(std::string& out) const {
  DFLog(kSource, __LINE__, "Start");
  out += StrFormat("\nDump CPageInfo internal data's\n\n  Page Id : (%d, %d, %d)\n", m_pageheaderId.localId,
                   m_pageheaderId.pageId, m_pageheaderId.sectionId);
  out += StrFormat("  m_pageNumber: %d\n", m_pageNumber);
  out += StrFormat("  m_startPageNumberValue = %d\n", m_startPageNumberValue);
  DumpPendingWork(*this, out);
  DumpState(*this, out);
  DumpGeometry(*this, out);
  DumpStyles(*this, out);
  out += "  m_pagearticles = \n";
  for (const LS_OBJID id : m_pagearticles) out += IdLine("Article Id ", id);
  DumpParas("m_tempparas", m_tempparas, out);
  DumpParas("m_headerstore", m_headerstore, out);
  DumpParas("m_footerstore", m_footerstore, out);
  out += "  m_parasToGroup = \n";
  // Each pair takes two lines, the paragraph's id and then that of its group.
  for (const auto& [para, group] : m_parasToGroup) out += IdLine("paraId ", para) + IdLine("groupId", group);
  DFLog(kSource, __LINE__, "End");
}
