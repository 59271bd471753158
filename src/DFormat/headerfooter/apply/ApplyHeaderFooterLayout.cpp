#include "DFormat/headerfooter/apply/ApplyHeaderFooterLayout.h"

#include <map>
#include <vector>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/apply/PageNumberFields.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/MemberGroups.h"
#include "DFormat/structure/MoveObject.h"
#include "DFormat/structure/ReplaceToAreaGroups.h"
#include "DFormat/structure/ShrinkContainer.h"
#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"

namespace {

constexpr char kOperation[] = "ApplyHeaderFooterLayout";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);

// One of the three groups that a page's record keeps, with the texts of the calls on it.
struct PageGroup {
  LS_OBJID CPageInfo::*id;
  _LE_GROUPTYPE type;
  const char* insertText;
  const char* addText;
  const char* setTypeText;
  const char* setLevelText;
  const char* openText;
  const char* closeText;
};

constexpr PageGroup kBodyGroup{&CPageInfo::m_bodygroup,
                               L_GT_BODY,
                               "pPageInfo->m_bodygroup = L_LARTInsertLGroup( tempId , L_NULL_ID)",
                               "pPageInfo->m_bodygroup = L_LARTAddLGroup( tempId )",
                               "L_LGSetType( pPageInfo->m_bodygroup , L_GT_BODY )",
                               "L_LGSetLevel( pPageInfo->m_bodygroup , 0 )",
                               "L_LGOpenLGroup(pPageInfo->m_bodygroup)",
                               "L_LGCloseLGroup(pPageInfo->m_bodygroup)"};
constexpr PageGroup kHeaderGroup{&CPageInfo::m_headergroup,
                                 L_GT_DOC_HEADER,
                                 "pPageInfo->m_headergroup = L_LARTInsertLGroup( tempId , L_NULL_ID)",
                                 nullptr,
                                 "L_LGSetType( pPageInfo->m_headergroup , L_GT_DOC_HEADER )",
                                 "L_LGSetLevel( pPageInfo->m_headergroup , 0 )",
                                 "L_LGOpenLGroup(pPageInfo->m_headergroup)",
                                 "L_LGCloseLGroup(pPageInfo->m_headergroup)"};
constexpr PageGroup kFooterGroup{&CPageInfo::m_footergroup,
                                 L_GT_DOC_FOOTER,
                                 nullptr,
                                 "pPageInfo->m_footergroup = L_LARTAddLGroup( tempId )",
                                 "L_LGSetType( pPageInfo->m_footergroup , L_GT_DOC_FOOTER )",
                                 "L_LGSetLevel( pPageInfo->m_footergroup , 0 )",
                                 "L_LGOpenLGroup(pPageInfo->m_footergroup)",
                                 "L_LGCloseLGroup(pPageInfo->m_footergroup)"};

// Above the other, or on its line and not to its right.
bool ComesBefore(const tagRECT& box, const tagRECT& other) {
  return other.bottom >= 1 && (other.top >= box.bottom || (other.bottom >= box.top && other.left >= box.left));
}

class PageLayout {
 public:
  PageLayout(CDocFormatter& formatter, CPageInfo& page, bool isHeader)
      : m_formatter(formatter), m_page(page), m_isHeader(isHeader) {}

  bool HoldsOwnGroup() const { return IsGroupOfType(m_page.*OwnGroup().id, OwnGroup().type); }

  // Everything that stands in the page's group of a document header or footer, at any depth: each reading of a page
  // that showed one wraps what stood there once more, so that after two readings with no pass between the paragraphs
  // stand three groups down.
  void ReturnAll() {
    const LS_OBJID group = m_page.*OwnGroup().id;
    if (!HoldsOwnGroup()) return;
    for (const auto& listed : m_page.m_parasToGroup) {
      if (LiesWithin(listed.second, group)) m_removeables.PushBack(listed);
    }
    if (!m_removeables.empty()) ReturnToBody();
    ShrinkTouchedContainers();
  }

  void Apply(const HFPageEntry& entry) {
    SortCandidates(entry);
    if (!m_removeables.empty()) ReturnToBody();
    if (!m_members.empty()) FillOwnGroup();
    ShrinkTouchedContainers();
  }

 private:
  enum class Place { First, Last };

  static bool IsGroupOfType(LS_OBJID id, _LE_GROUPTYPE wanted) {
    _LE_GROUPTYPE type = L_GT_NONE;
    if (id && L_GetObjType(id) == L_OT_LGROUP) L_LGGetType(id, &type);
    return type == wanted;
  }

  // The group itself or any group around it, up to the article.
  static bool LiesWithin(LS_OBJID group, LS_OBJID container) {
    if (!container) return false;
    for (LS_OBJID at = group; at && L_GetObjType(at) == L_OT_LGROUP;) {
      if (at == container) return true;
      if (L_LOGetParentId(at, &at) != RECERR::Ok) return false;
    }
    return false;
  }

  void ShrinkTouchedContainers() {
    for (const LS_OBJID container : m_touchedContainers) {
      QPRZ_Shape shape;
      ShrinkContainer(container, shape);
    }
  }

  const PageGroup& OwnGroup() const { return m_isHeader ? kHeaderGroup : kFooterGroup; }
  const PageGroup& OtherGroup() const { return m_isHeader ? kFooterGroup : kHeaderGroup; }

  void SortCandidates(const HFPageEntry& entry) {
    kDFFormatterLog.Piece(1, "[%.3d]ApplyHFLayout/removeables: ", entry.pageId.pageId);
    for (DFParaInfo& para : GetCandidateStore(m_page, m_isHeader)) {
      if (entry.paraIds.Contains(para.id)) {
        AddMember(para);
      } else if (IsHeaderFooterGroupType(para.original)) {
        AddRemoveable(para);
      } else {
        const bool isKnown = SetGroupType(para, L_GT_NONE);
        kDFFormatterLog.Piece(1, "%s%s%s ", isKnown ? "" : "U", SideLabel(m_isHeader), para.id);
      }
    }
    kDFFormatterLog.Line(1, "");
  }

  // Also of the page's own record of the paragraph; false when it has none.
  bool SetGroupType(DFParaInfo& candidate, _LE_GROUPTYPE type) {
    candidate.original = type;
    const auto own = m_page.m_tempparas.Find(candidate.Key());
    if (own != m_page.m_tempparas.end()) own->original = type;
    return own != m_page.m_tempparas.end();
  }

  void AddMember(DFParaInfo& para) {
    const auto listed = m_page.m_parasToGroup.find(para.id);
    if (listed == m_page.m_parasToGroup.end()) return;
    // The candidates for a footer were found from the bottom up.
    const bool toFront = !m_isHeader && ComesBefore(para.logicalRect, m_previousMemberBox);
    m_members.Insert(toFront ? m_members.begin() : m_members.end(), *listed);
    m_previousMemberBox = para.logicalRect;
    if (!IsHeaderFooterGroupType(para.original)) SetGroupType(para, OwnGroup().type);
  }

  void AddRemoveable(const DFParaInfo& para) {
    kDFFormatterLog.Piece(1, "R%s[%s, ", SideLabel(m_isHeader), para.id);
    const auto listed = m_page.m_parasToGroup.find(para.id);
    if (listed == m_page.m_parasToGroup.end()) return kDFFormatterLog.Piece(1, "* NOT FOUND *] ");
    kDFFormatterLog.Piece(1, "{%s, %s}] ", listed->first, listed->second);
    // Both stores may hold one paragraph. Where the other side has laid it out, it is that side's to keep or give back:
    // taken to the body from here, it would leave that side's group empty and deleted, on a page that its document
    // header or footer still lists.
    if (LiesWithin(listed->second, m_page.*OtherGroup().id)) return;
    m_removeables.PushBack(*listed);
  }

  // In the article that holds the neighbour; it is left open.
  LS_OBJID CreateGroup(const PageGroup& group, LS_OBJID neighbour, Place place) {
    const LS_OBJID article = FindAncestorOfType(neighbour, L_OT_LARTICLE);
    return m_page.*group.id = place == Place::First
                                  ? kReporter.CheckId(L_LARTInsertLGroup(article, L_NULL_ID), group.insertText)
                                  : kReporter.CheckId(L_LARTAddLGroup(article), group.addText);
  }

  void OpenOrCreateGroup(const PageGroup& group, LS_OBJID neighbour, Place place) {
    if (m_page.*group.id) return kReporter.Check(L_LGOpenLGroup(m_page.*group.id), group.openText);
    const LS_OBJID id = CreateGroup(group, neighbour, place);
    kReporter.Check(L_LGSetType(id, group.type), group.setTypeText);
    kReporter.Check(L_LGSetLevel(id, 0), group.setLevelText);
  }

  void MoveAndClose(const IndexedObjIdPairList& areaGroups, const PageGroup& group, LS_OBJID after) {
    const LS_OBJID target = m_page.*group.id;
    CheckedOpen opened(kReporter, target, L_LGCloseLGroup, CheckedOpen::kLeaveOpen);
    for (const auto& [areaGroup, parent] : areaGroups) {
      MoveObject(parent, target, std::exchange(after, areaGroup), areaGroup);
      ForgetDeletedGroups();
    }
    opened.Close(group.closeText);
  }

  // A move deletes the group that it empties.
  void ForgetDeletedGroups() {
    for (LS_OBJID* group : {&m_page.m_headergroup, &m_page.m_bodygroup, &m_page.m_footergroup}) {
      if (!L_IsValidObj(*group)) *group = L_NULL_ID;
    }
  }

  LS_OBJID LastBodyMember() const {
    kReporter.Check(L_LGInitLGrouplikeIterator(m_page.m_bodygroup, nullptr, L_TRUE),
                    "L_LGInitLGrouplikeIterator( pPageInfo->m_bodygroup , NULL , L_TRUE )");
    TypedObjId last;
    L_LGNextLGrouplikeId(m_page.m_bodygroup, &last.id, &last.type);
    return last.id;
  }

  LS_OBJID LastTopLevelObject() const {
    kReporter.Check(L_LPGInitArealikeIterator(m_page.m_logicalPage, nullptr, L_TRUE),
                    "L_LPGInitArealikeIterator( pPageInfo->m_logicalPage , NULL , L_TRUE )");
    TypedObjId last;
    kReporter.Check(L_LPGNextArealikeId(m_page.m_logicalPage, &last.id, &last.type),
                    "L_LPGNextArealikeId( pPageInfo->m_logicalPage , &tempId , &objType , NULL )");
    return last.id;
  }

  void ReturnToBody() {
    ReplaceToAreaGroups(m_formatter, m_page, m_removeables, m_touchedContainers, L_NULL_ID, L_NULL_ID);
    if (m_page.m_footergroup) {
      OpenOrCreateGroup(kBodyGroup, m_page.m_footergroup, Place::First);
    } else {
      OpenOrCreateGroup(kBodyGroup, m_page.m_headergroup, Place::Last);
    }
    MoveAndClose(m_removeables, kBodyGroup, m_isHeader ? L_NULL_ID : LastBodyMember());
  }

  // The footer's order can take an area group's members apart, with another group's between: a member that lies wholly
  // above the one before it, as the head of the next column does, or whose box touches it from below, goes to the
  // front. Cut around each part in turn, the area would keep the later part beside the first while its zone names
  // only the first, and a later cut would give both one zone that names the letters between. Each group's members go
  // together, in the place of its first.
  void GatherAreaGroups() {
    std::vector<LS_OBJID> order;
    std::map<LS_OBJID, std::vector<ObjIdPair>> byGroup;
    for (const ObjIdPair& member : m_members) {
      const LS_OBJID listing = FindListingGroup(m_page, FindAreaMember(member.first));
      const LS_OBJID areaGroup = listing ? FindAreaGroup(listing).id : L_NULL_ID;
      const auto [group, isNew] = byGroup.try_emplace(areaGroup);
      if (isNew) order.push_back(areaGroup);
      group->second.push_back(member);
    }
    m_members.clear();
    for (const LS_OBJID areaGroup : order) {
      for (const ObjIdPair& member : byGroup[areaGroup]) m_members.PushBack(member);
    }
  }

  void FillOwnGroup() {
    if (!m_isHeader) GatherAreaGroups();
    ReplaceToAreaGroups(m_formatter, m_page, m_members, m_touchedContainers, m_page.m_logicalPage,
                        m_isHeader ? L_NULL_ID : LastTopLevelObject());
    const Place place = m_isHeader ? Place::First : Place::Last;
    if (!(m_page.*OwnGroup().id) && !m_page.m_bodygroup) {
      const LS_OBJID opposite = m_isHeader ? m_page.m_footergroup : m_page.m_headergroup;
      kReporter.Check(L_LGCloseLGroup(CreateGroup(kBodyGroup, opposite, place)), kBodyGroup.closeText);
    }
    OpenOrCreateGroup(OwnGroup(), m_page.m_bodygroup, place);
    MoveAndClose(m_members, OwnGroup(), L_NULL_ID);
  }

  CDocFormatter& m_formatter;
  CPageInfo& m_page;
  const bool m_isHeader;
  // First paragraphs with their groups, then area groups with their parents.
  IndexedObjIdPairList m_members;
  IndexedObjIdPairList m_removeables;
  tagRECT m_previousMemberBox;
  std::set<LS_OBJID> m_touchedContainers;
};

}  // namespace

void ApplyHeaderFooterLayout(CDocFormatter& formatter, const HFListEntry& entry, std::set<LS_OBJID>& numberedPages) {
  DFTrace trace(kDFFormatterSource, kOperation);
  if (entry.pages.empty()) return trace.OmitEnd();
  // Each page on its own: a page whose record names objects that are gone (an edit the formatter has not been told
  // of yet) would otherwise leave the pages behind it listed by the header or footer without carrying it. A stop
  // still ends the entry.
  for (const HFPageEntry& pageEntry : entry.pages) {
    bool stopped = false;
    trace.Guard(kPutHeaderFooterFailures, [&] {
      try {
        CPageInfo* page = formatter.FindPage(pageEntry.pageId);
        if (!page || page->HasState(L_PS_READ_ONLY_PAGE)) return;
        PageLayout(formatter, *page, entry.isHeader).Apply(pageEntry);
        ApplyPageNumberFieldCodes(trace, pageEntry, *page, numberedPages);
      } catch (RECERR code) {
        stopped = code == RECERR::Stopped;
        throw;
      }
    });
    if (stopped) break;
  }
}

bool ReturnDocHeaderFooterToBody(CDocFormatter& formatter, CPageInfo& page, bool isHeader) {
  DFTrace trace(kDFFormatterSource, kOperation);
  if (page.HasState(L_PS_READ_ONLY_PAGE)) {
    trace.OmitEnd();
    return false;
  }
  PageLayout layout(formatter, page, isHeader);
  const bool held = layout.HoldsOwnGroup();
  trace.Guard(kPutHeaderFooterFailures, [&] { layout.ReturnAll(); });
  return held;
}
