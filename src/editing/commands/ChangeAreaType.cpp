// Moves the text of areas into the body, the document header or the document footer.
#include <map>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLogPage.h"
#include "editing/Edits.h"
#include "editing/NodeLookup.h"
#include "editing/commands/LayoutCommands.h"

namespace {

struct Destination {
  _LE_GROUPTYPE kind;         // as the client names it
  _LE_GROUPTYPE section;      // of the group that takes the area groups
  _LE_GROUPTYPE contentType;  // for the groups inside them
};

constexpr Destination kDestinations[] = {
    {L_GT_BODY, L_GT_BODY, L_GT_NONE},
    {L_GT_HEADER, L_GT_DOC_HEADER, L_GT_HEADER},
    {L_GT_FOOTER, L_GT_DOC_FOOTER, L_GT_FOOTER},
};

// The other types say what the content is, not where it stands.
constexpr _LE_GROUPTYPE kPlacingTypes[] = {L_GT_NONE,       L_GT_HEADER,      L_GT_FOOTER,     L_GT_DOC_HEADER,
                                           L_GT_DOC_FOOTER, L_GT_PAGE_HEADER, L_GT_PAGE_FOOTER};

// Null for a group that stands in none of the three sections.
Ref<NupaLGroup> SectionOf(Ref<NupaLGroup> group) {
  while (group && std::ranges::count(kDestinations, group->m_groupType, &Destination::section) == 0) {
    group = group->m_Parent.As<NupaLGroup>();
  }
  return group;
}

void AddFirstArticle(CRTPageFormatter& editor) {
  const Ref<NupaLArticle> article = MakeNode<NupaLArticle>();
  CreateChildNode<NupaLGroup>(*article)->m_groupType = L_GT_BODY;
  editor.ReportModified(editor.m_logPage);
  InsertNodeWithUndo(editor, article, PlaceAtEnd(*editor.m_logPage));
}

class SectionMover {
 public:
  SectionMover(CRTPageFormatter& editor, const Destination& destination)
      : m_editor(editor), m_destination(destination) {
    for (const Destination& each : kDestinations) {
      m_sections[each.section] = editor.m_logPage->FindGroupInArticles(each.section);
    }
  }

  // False, with nothing moved, for an area group that is there already.
  bool Move(const Ref<NupaLGroup>& areaGroup) {
    const Ref<NupaLGroup> section = SectionOf(areaGroup);
    const _LE_GROUPTYPE from = section ? section->m_groupType : L_GT_BODY;
    if (from == m_destination.section) return false;
    if (section) m_sections[from] = section;

    RetypeContent(*areaGroup);
    const Ref<NupaLGroup> target = FindOrAddDestination(*areaGroup);
    const bool intoBody = m_destination.section == L_GT_BODY;
    // The text keeps its side of the border that it crosses.
    const bool goesLast = intoBody ? from == L_GT_DOC_FOOTER : m_destination.section == L_GT_DOC_HEADER;
    const NupaNodePtr formerParent = areaGroup->m_Parent;
    m_editor.ReportModified(areaGroup);
    if (intoBody) m_editor.ReportModified(target);
    MoveNodeWithUndo(m_editor, areaGroup, goesLast ? PlaceAtEnd(*target) : NodePlace{target, m_lastPutFirst});
    if (!goesLast) m_lastPutFirst = areaGroup;
    m_editor.ReportModified(formerParent);
    if (!intoBody) m_editor.ReportModified(target);
    return true;
  }

 private:
  enum class End { Front, Back };

  void RetypeContent(const NupaLGroup& areaGroup) {
    NodeList pending = areaGroup.m_list;
    // The walk also reaches what it appends.
    for (const NupaNodePtr& node : pending) {
      pending.insert(pending.end(), node->m_list.begin(), node->m_list.end());
      const Ref<NupaLGroup> group = node.As<NupaLGroup>();
      if (!group || std::ranges::count(kPlacingTypes, group->m_groupType) == 0) continue;
      RecordAttributes(m_editor, group);
      group->m_groupType = m_destination.contentType;
      WriteAndReport(m_editor, group);
    }
  }

  Ref<NupaLGroup> FindOrAddDestination(const NupaLGroup& areaGroup) {
    const _LE_GROUPTYPE wanted = m_destination.section;
    if (m_sections[wanted]) return m_sections[wanted];
    if (!m_sections[L_GT_BODY]) {
      const Ref<NupaLGroup> footer = m_sections[L_GT_DOC_FOOTER];
      const Ref<NupaLGroup> header = m_sections[L_GT_DOC_HEADER];
      AddSection(L_GT_BODY, footer ? *footer : header ? *header : areaGroup, footer ? End::Front : End::Back);
    }
    if (wanted != L_GT_BODY)
      AddSection(wanted, *m_sections[L_GT_BODY], wanted == L_GT_DOC_HEADER ? End::Front : End::Back);
    m_editor.ReportModified(m_sections[wanted]->m_Parent);
    return m_sections[wanted];
  }

  void AddSection(_LE_GROUPTYPE type, const NupaLGroup& neighbour, End end) {
    const NupaNodePtr article = neighbour.FindAncestorOfType(NodeType::Article);
    const Ref<NupaLGroup> section = MakeNode<NupaLGroup>();
    section->m_groupType = type;
    InsertNodeWithUndo(m_editor, section, end == End::Front ? NodePlace{article, nullptr} : PlaceAtEnd(*article));
    m_sections[type] = section;
  }

  CRTPageFormatter& m_editor;
  Destination m_destination;
  std::map<_LE_GROUPTYPE, Ref<NupaLGroup>> m_sections;
  NupaNodePtr m_lastPutFirst;  // so that several areas keep their order
};

}  // namespace

void ChangeAreaType(CRTPageFormatter& editor, const ObjIdList& ids, _LE_GROUPTYPE kind) {
  if (ids.empty()) return editor.AddResult(RECERR::Ok);
  const Destination* destination = std::ranges::find(kDestinations, kind, &Destination::kind);
  if (destination == std::end(kDestinations)) return editor.AddResult(RECERR::NotSupported);

  const NupaLogPage& page = *editor.m_logPage;
  if (!HasChildOfType(page, NodeType::Article)) AddFirstArticle(editor);
  NodeSet areas;
  CollectNodesOfTLOs(page, ids, areas, NodeType::Area);
  SectionMover mover(editor, *destination);
  // The first area that is there already ends the moves: it and the areas after it stay where they are.
  for (const NupaNodePtr& area : areas) {
    const Ref<NupaLGroup> group = page.FindGroupOfNode(*area).group;
    if (group && !mover.Move(group)) break;
  }
  BreakTLO(editor, ids);
  editor.AddResult(RECERR::Ok);
}
