/*
 * Gives the paragraphs of newly formatted pages document styles that are shared across pages.
 * StylePass feeds the page styles and the document's styles into one consolidation, computes the
 * clusters, moves the text of outdated automatic styles to their cluster's style, and then ties
 * each remaining paragraph to a style through a paragraph attribute. The map from cluster to
 * document style links these stages: the styles already in use fill it first, and the pages then
 * reuse or extend it.
 */
#include "DFormat/styles/FormatStyle.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "DFormat/styles/DFStyleConsolidation.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Styles.h"

namespace {

constexpr DFFailureTexts kFailures{"Dorvu Error - Style Consolidation error",
                                   "Internal Error - Style Consolidation error"};

// Two walks over the pages take one step per page each, and the replacements share the third.
constexpr uint32_t kStepsPerPage = 3;
constexpr uint32_t kClusteringSteps = 5;
// The 2 are the single steps after adding the document styles and after resolving the used ones.
constexpr uint32_t kFixedSteps = kClusteringSteps + 2;

// The styles of the marked pages are clustered together with those that the document has. Each cluster gets one
// document style, which takes the place of the automatic ones that it absorbed.
class StylePass {
 public:
  StylePass(CDocFormatter& formatter, const DFReporter& reporter)
      : m_formatter(formatter), m_document(*formatter.m_logDoc), m_reporter(reporter) {}

  void Run() {
    ForEachEligiblePage([&](const CPageInfo& page) { AddPageStyles(page); });
    AddDocumentStyles();
    Advance(1);
    m_consolidation.Compute();
    Advance(kClusteringSteps);
    // All replacements are decided before the first is carried out, because moving attributes
    // changes the text lengths by which this walk tells used styles from unused ones.
    const std::vector<Replacement> replacements = ResolveUsedStyles();
    Advance(1);

    // Without replacements the loop below reports nothing, so their share of the progress is
    // reported here.
    if (replacements.empty()) Advance(m_formatter.GetPageCount());
    for (const Replacement& replacement : replacements) {
      Replace(replacement);
      // Integer division: 10 pages and 3 replacements give 3 steps each, 9 in all.
      Advance(m_formatter.GetPageCount() / replacements.size());
    }
    // Comes last, so that new paragraphs are tied to the styles that remain after the
    // replacements.
    ForEachEligiblePage([&](CPageInfo& page) { AssignStyles(page); });
  }

 private:
  struct Replacement {
    Ref<NupaDParaStyle> outdated;
    Ref<NupaDParaStyle> successor;
  };

  void Advance(uint32_t steps) { ReportProgress(m_formatter.m_progress, steps); }

  template <class Visit>
  void ForEachEligiblePage(Visit visit) {
    for (const LS_OBJID pageId : m_document.m_pages) {
      CPageInfo* page = m_formatter.FindPage(pageId);
      if (page != nullptr && page->NeedsWork(DFM_StyleConsolidation) && !page->HasState(L_PS_STYLES)) visit(*page);
      // Skipped pages advance too, since the segment was opened for all pages.
      Advance(1);
    }
  }

  void AddPageStyles(const CPageInfo& page) {
    for (const auto& [styleId, weight] : page.m_parastylemap) {
      _LS_PARAGRAPHFORMAT fromStore;
      m_reporter.Check(L_LPSGetParFormat(styleId, &fromStore), "L_LPSGetParFormat( psIt->first , &lparformat)");
      const NupaParaFormat format = fromStore;
      LS_OBJID charStyleId;
      m_reporter.Check(L_LPSGetLCharStyle(styleId, &charStyleId), "L_LPSGetLCharStyle( psIt->first , &lcharStyleId)");
      // Clustering compares character styles by identity, so the page's one is first resolved to a
      // document style. A page style without one passes null.
      m_consolidation.AddParaFormat(styleId, format, weight,
                                    charStyleId ? m_document.FindOrAddDCharStyle(charStyleId) : nullptr);
    }
  }

  void AddDocumentStyles() {
    for (const Ref<NupaDParaStyle>& style : m_document.m_paraStyles) {
      // Unused automatic and heading styles stay out of the clusters. Other unused styles take
      // part with weight 0.
      if (style->m_totalTextLength == 0 && (style->m_state == DSS_Automatic || style->m_state == DSS_Heading)) continue;
      m_consolidation.AddParaFormat(style->m_ownID, style->m_paraFormat, style->m_totalTextLength, style->m_charStyle);
    }
  }

  std::vector<Replacement> ResolveUsedStyles() {
    std::vector<Replacement> replacements;
    // The styles that this adds are not used yet.
    for (const Ref<NupaDParaStyle>& style : m_document.m_paraStyles) {
      const std::optional<int32_t> cluster = m_consolidation.GetPageCluster(style->m_ownID);
      if (style->m_totalTextLength == 0 || !cluster) continue;
      // Creates an empty entry for a new cluster. The first used style of the cluster fills it
      // through the reference, and later ones find the same style.
      Ref<NupaDParaStyle>& consolidated = m_clusterStyles[*cluster];
      if (!consolidated) {
        consolidated =
            m_document.FindOrAddDParaStyleByFormat(m_consolidation.GetConsolidatedFormat(*cluster), DSS_Automatic);
      }
      // Only automatic styles are replaced, and only if their format differs. This also keeps a
      // style from becoming its own successor, on which MoveAttributes would loop forever.
      if (style->m_state == DSS_Automatic && !ParaFormatEquals(style->m_paraFormat, consolidated->m_paraFormat)) {
        replacements.push_back({style, consolidated});
      }
    }
    return replacements;
  }

  // Each attribute keeps its full format. It also takes its weight and its entry along: left behind, they would keep
  // the old style's total and make the attribute's later removal look for it under the wrong style.
  void MoveAttributes(const Ref<NupaDParaStyle>& from, const Ref<NupaDParaStyle>& to) {
    // Takes out one entry at a time until none is left under the old style. An extracted node is
    // needed because a key cannot be changed inside the map.
    while (auto entry = m_document.m_paraattrsbystyles.extract(from)) {
      NupaDParaAttr& attribute = *entry.mapped();
      // If the old style indents by 360 and the new one by 720, an attribute without an indent of
      // its own now gets 360 as its own.
      attribute.m_paraFormat =
          DiffParaFormat(MergeParaFormat(attribute.m_paraFormat, from->m_paraFormat), to->m_paraFormat);
      attribute.m_paraStyle = to;
      from->m_totalTextLength -= attribute.m_textLength;
      to->m_totalTextLength += attribute.m_textLength;
      entry.key() = to;
      m_document.m_paraattrsbystyles.insert(std::move(entry));
    }
  }

  void Replace(const Replacement& replacement) {
    const auto& [outdated, successor] = replacement;
    if (!m_document.m_paraattrsbystyles.contains(outdated)) return;
    // Has to be taken before MoveAttributes, which lowers the old style's text length.
    ParagraphStyle record{successor->m_paraFormat, successor->m_charStyle, outdated->m_totalTextLength};
    MoveAttributes(outdated, successor);
    for (const LS_OBJID pageStyle : TiedIds(outdated->m_lParaStyles)) {
      m_document.RemoveLParaStyle(pageStyle);
      m_document.FindOrAddDParaStyle(pageStyle, &record);
      // The length is handed over once: for a length of 500 and three page styles the records
      // carry 500, 0 and 0.
      record.TextLength = 0;
    }
  }

  // Null for a style that the page's record does not list.
  Ref<NupaDParaStyle> TieToDocumentStyle(LS_OBJID pageStyle) {
    const std::optional<int32_t> cluster = m_consolidation.GetPageCluster(pageStyle);
    if (!cluster) return nullptr;
    // A reference into the map, so that assigning the new style below also records it for the
    // cluster's next page style.
    Ref<NupaDParaStyle>& style = m_clusterStyles[*cluster];
    if (style) {
      // Mapped as well as tied, so that the page's style finds its document style the way every other tie does.
      doc_object::Tie(m_document.m_paraid, pageStyle, style);
    } else {
      const ParagraphStyle record = m_consolidation.GetConsolidatedFormat(*cluster);
      style = m_document.FindOrAddDParaStyle(pageStyle, &record);
    }
    return style;
  }

  NupaParaFormat EffectiveFormat(const DFParaInfo& para) const {
    _LS_PARAGRAPHFORMAT ofStyle, own;
    m_reporter.Check(L_LPSGetParFormat(para.lParaStyleId, &ofStyle),
                     "L_LPSGetParFormat( pit->lParaStyleId , &tparformat)");
    m_reporter.Check(L_LPGetParFormat(para.id, &own, false), "L_LPGetParFormat( pit->id , &tparformat , L_FALSE )");
    return MergeParaFormat(own, ofStyle);
  }

  void AssignStyles(CPageInfo& page) {
    // ForEachEligiblePage skips pages with this state, so a later run leaves the page alone.
    page.m_pagestate |= L_PS_STYLES;
    for (DFParaInfo& para : page.m_tempparas) {
      // A paragraph that already has an attribute is skipped, so its text is not counted a second
      // time.
      if (!para.lParaStyleId || para.dParaAttrId) continue;
      const Ref<NupaDParaStyle> style = TieToDocumentStyle(para.lParaStyleId);
      if (!style) continue;
      // The attribute holds only what the paragraph's full format has beyond or unlike its
      // document style.
      const Ref<NupaDParaAttr> attribute =
          m_document.AddDParaAttr(DiffParaFormat(EffectiveFormat(para), style->m_paraFormat), style, para.TextLength());
      m_reporter.Check(L_LPSetDParaAttrId(para.id, attribute->m_ownID),
                       "L_LPSetDParaAttrId( pit->id , pDParaAttr->m_ownID )");
      para.dParaAttrId = attribute->m_ownID;
      page.m_paraattrmap.try_emplace(attribute, para.TextLength());
    }
  }

  CDocFormatter& m_formatter;
  CLogDoc& m_document;
  const DFReporter& m_reporter;
  DFStyleConsolidation m_consolidation;
  std::map<int32_t, Ref<NupaDParaStyle>> m_clusterStyles;
};

}  // namespace

void FormatStyle(CDocFormatter& formatter) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::FormatStyle");
  try {
    trace.GuardPass(kFailures, [&] {
      // Has to match the steps that StylePass reports: 10 pages give 3 * 10 + 7 = 37.
      formatter.m_progress.OpenSegment(kStepsPerPage * formatter.GetPageCount() + kFixedSteps,
                                       formatter.m_progressShares.styles);
      StylePass(formatter, trace).Run();
    });
  } catch (RECERR) {
    // Closes the trace before the error goes on to the caller.
    trace.End();
    throw;
  }
}
