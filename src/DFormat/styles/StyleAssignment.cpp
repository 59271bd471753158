/*
 * Turns the ranked clusters of each style type into document styles and gives every member
 * paragraph its attributes. SetPS picks a record for each cluster, finds the character record to
 * go with it, has StyleCreator make the style, and then goes through the members. Linked
 * paragraphs are merely noted on that pass, and SetLinkedParaStyles serves them afterwards chain
 * by chain. The notes are pointers to records in the selector's clusterers, so these must stay in
 * place until then.
 */
#include "DFormat/styles/StyleAssignment.h"

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "dorvu/Document.h"

namespace {

constexpr DFReporter kReporter(kSimpleFormatterSource);
constexpr const TraceLog& kTrace = kSimpleFormatterTrace;

// The last test relies on the order of the enumeration: every type from DST_Heading1 upwards gets
// a single style.
bool HasOneParaStyle(DFStyleType type) {
  return type == DST_FootnoteText || type == DST_Title || type == DST_Header || type == DST_Footer ||
         type >= DST_Heading1;
}

AttributeForm AttributeFormOf(DFStyleType type) {
  const bool isHeading = type == DST_Heading || type == DST_Title || type >= DST_Heading1;
  return isHeading ? AttributeForm::Differences : AttributeForm::Additions;
}

// For each cluster, the record whose style of this type its paragraphs get; null when they get none of this type.
std::vector<ParaRepr*> ChooseRecords(DFStyleType type, RankedParaClusterer& clusterer) {
  // All clusters share the heaviest record, so the lighter ones are drawn into its style. With
  // nothing ranked, every entry is null.
  if (HasOneParaStyle(type)) return std::vector(clusterer.m_clusters.size(), clusterer.GetTopRepresentative());

  // With a limit of 3, rank 0 becomes body text, ranks 1 and 2 numbered body text, and ranks 3 and
  // up uncategorized. Unranked records, at -1, fall through all three and get no style.
  const int32_t styleLimit = DFStyleParams::Current().maxParaStyles;
  std::vector<ParaRepr*> chosen;
  ParaRepr* uncategorized = nullptr;
  for (ParaRepr& record : clusterer.m_representatives) {
    if (type == DST_BodyText) {
      chosen.push_back(record.m_rank == 0 ? &record : nullptr);
    } else if (type == DST_NumberedBodyText) {
      chosen.push_back(record.m_rank > 0 && record.m_rank < styleLimit ? &record : nullptr);
    } else if (record.m_rank < styleLimit) {
      chosen.push_back(nullptr);
    } else {
      // The style's number is the rank plus one, so the shared style is numbered 1 whatever rank
      // the record had. With no field set in it, its paragraphs keep all their own fields as
      // additions.
      record.m_rank = 0;
      record.m_repr.set = 0;
      if (uncategorized == nullptr) uncategorized = &record;
      chosen.push_back(uncategorized);
    }
  }
  return chosen;
}

void TraceAssignment(const DFStyleFinderParFormat2& member, const ParaRepr& record, const CharRepr& charRecord) {
  if (!kTrace.IsOn(kTraceSummary)) return;
  kTrace.Piece(kTraceSummary, "SetPS (tr: wt: %d, gt: %d, set: 0x%x): ", member.weight, member.groupType,
               record.m_repr.set);
  TraceObjId(kTraceSummary, nullptr, member.paraId);
  // The style is null when its creation failed, and the trace then leaves this part out.
  if (const Ref<NupaDParaStyle>& style = record.m_addParaStylePtr) {
    kTrace.Piece(kTraceSummary, " \"%S\" (wt: %d) ", style->m_styleName, record.m_repr.weight);
    TraceObjId(kTraceSummary, nullptr, style->m_ownID);
  }
  if (const Ref<NupaDCharStyle>& style = charRecord.m_addCharStylePtr) {
    kTrace.Piece(kTraceSummary, " \"%S\" (wt: %d)", style->m_styleName, charRecord.m_repr.runLength);
    TraceObjId(kTraceSummary, nullptr, style->m_ownID);
  }
  kTrace.Line(kTraceSummary, "");
}

void TraceLinkedAssignment(const LinkedParaInfo& member) {
  kTrace.Piece(kTraceSummary, "Linked ParaStyle (tr: wt: %d, gt: %d, set: 0x%x): ", member.element->weight,
               member.element->groupType, member.style->m_repr.set);
  TraceObjId(kTraceSummary, "paraId", member.element->paraId);
  kTrace.Line(kTraceSummary, "");
}

}  // namespace

StyleAssignment::StyleAssignment(CLogDoc& document, StyleSelector& selector, std::vector<LS_OBJID> logicalPages)
    : m_logdoc(document), m_selector(selector), m_styleCreator(document, std::move(logicalPages)) {
  FindDefaultFormats();
}

void StyleAssignment::FindDefaultFormats() {
  for (const Ref<NupaDCharStyle>& style : m_logdoc.m_charStyles) {
    if (style->m_state != DSS_Default) continue;
    // The cast copies the format fields alone and leaves the rest of the record as it was
    // constructed.
    static_cast<NupaCharFormat&>(m_defaultCharRepr.m_repr) = style->m_charFormat;
    return;
  }
}

template <class Work>
void StyleAssignment::WithOpenDocument(Work work) {
  CheckedOpen opened(kReporter, m_logdoc.m_ownID, L_DDOpenDLogicalDocument, L_DDCloseDLogicalDocument,
                     "L_DDOpenDLogicalDocument(m_logdoc->m_ownID)");
  work();
  opened.Close("L_DDCloseDLogicalDocument(m_logdoc->m_ownID)");
}

void StyleAssignment::AssignCharStyles(DFStyleType type) {
  if (type != DST_FootnoteReference && type != DST_Hyperlink) return;
  WithOpenDocument([&] {
    CharRepr* top = m_selector.m_charClusterers[type].GetTopRepresentative();
    if (top != nullptr) m_styleCreator.CreateCharStyle(*top, type, StyleName(type, 0));
  });
}

void StyleAssignment::AssignParaStyles(DFStyleType type) {
  RankedParaClusterer& clusterer = m_selector.m_paraClusterers[type];
  if (type == DST_NumberedBodyText) {
    // One clusterer serves all three types. Uncategorized must come last, since it resets ranks to
    // 0, which the body text pass would take for the heaviest cluster.
    for (const DFStyleType bodyType : {DST_BodyText, DST_NumberedBodyText, DST_Uncategorized}) {
      WithOpenDocument([&] { SetPS(bodyType, clusterer); });
    }
  } else if (HasOneParaStyle(type)) {
    WithOpenDocument([&] { SetPS(type, clusterer); });
  }
}

void StyleAssignment::SetPS(DFStyleType type, RankedParaClusterer& clusterer) {
  const std::vector<ParaRepr*> records = ChooseRecords(type, clusterer);
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i] == nullptr) continue;
    ParaRepr& record = *records[i];
    CharRepr& charRecord = ChooseCharRecord(record, type);
    // Returns at once for a record that already has its style, so clusters that share a record
    // lead to one style.
    m_styleCreator.CreateParaStyle(record, charRecord, type, clusterer.m_clusters[i].m_index);
    for (const DFStyleFinderParFormat2* member : clusterer.m_clusters[i]) {
      SetMemberParaStyle(record, *member, charRecord, AttributeFormOf(type));
      TraceAssignment(*member, record, charRecord);
    }
  }
}

// Prefers the cluster of the paragraphs' dominant character format, then the heaviest one of the
// type, then the default. The default record is shared too: once it has a style, later paragraph
// styles that fall back on it reuse that style.
CharRepr& StyleAssignment::ChooseCharRecord(const ParaRepr& record, DFStyleType type) {
  const DFStyleFinderCharFormat2* dominant = record.m_repr.charFormat;
  if (dominant != nullptr && dominant->m_clusterRepr != nullptr) return *dominant->m_clusterRepr;
  CharRepr* top = m_selector.m_charClusterers[type].GetTopRepresentative();
  return top != nullptr ? *top : m_defaultCharRepr;
}

void StyleAssignment::SetMemberParaStyle(ParaRepr& record, const DFStyleFinderParFormat2& member, CharRepr& charRecord,
                                         AttributeForm form) {
  // A linked paragraph waits for SetLinkedParaStyles, which needs the records of the whole chain
  // to be known.
  if (!member.linked) return m_styleCreator.AssignParaAttr(record, member, form);
  if (LinkedParaInfo* linked = FindLinked(member.paraId)) {
    linked->style = &record;
    linked->styleData = &charRecord;
  }
}

LinkedParaInfo* StyleAssignment::FindLinked(LS_OBJID paraId) {
  const auto entry = m_selector.m_linkedParas.find(paraId);
  return entry == m_selector.m_linkedParas.end() ? nullptr : &entry->second;
}

void StyleAssignment::SetLinkedParaStyles() {
  // Cleared first, so that marks from an earlier walk do not stop this one.
  for (auto& [id, member] : m_selector.m_linkedParas) member.visited = false;
  // Whichever member comes up first, the walk starts at the head of its chain and follows nextId.
  // It ends at an id that is not in the map or at a member that was given no style.
  for (auto& [id, member] : m_selector.m_linkedParas) {
    if (member.visited) continue;
    // A paragraph met twice stops the walk: a chain that runs back into itself would never end.
    for (LinkedParaInfo* current = FindLinked(member.headId); current && current->style && !current->visited;
         current = FindLinked(current->nextId)) {
      current->visited = true;
      m_styleCreator.AssignParaAttr(*current->style, *current->element, AttributeForm::Additions);
      TraceLinkedAssignment(*current);
    }
  }
}
