/*
 * Gives the paragraphs of one page their styles by clustering the formats found on it.
 * FindCharStyles takes the paragraphs one by one and gathers each one's weight and the character
 * format that dominates its runs. FindStyles then retries the paragraphs without such a format,
 * clusters the character formats, clusters the paragraph formats along with them, and rewrites the
 * paragraphs against the new styles. The steps are joined by `m_tempID`, so the numbers must be
 * set and distinct before the first call. Pointers into `m_clusterer` pass between the steps, so
 * nothing may be added to it after ClusterCharFormats.
 */
#include "DFormat/styles/OriPageStyleFinder.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLParaStyle.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Util/FeatureSettings.h"
#include "Util/GlobalFormatterSettingImpl.h"

namespace {

constexpr DFReporter kReporter(kDFStyleSource);

constexpr int32_t kDominantShare = 3;  // one in so many

constexpr char16_t kDefaultFontName[] = u"Times New Roman";
constexpr int32_t kDefaultFontSize = 1000;
constexpr _LS_LINESPACING kDefaultLineSpacing{L_LST_SINGLE, 250, 1};
constexpr char16_t kDefaultBullet = u'\u2022';

// With kWeighByLength the weight is the length of the node's range: a run from 5 to 12 weighs 7.
// Other values are the weight itself.
uint32_t WeightOf(const NupaNode& text, uint32_t weight) {
  return weight == OriPageStyleFinder::kWeighByLength ? text.m_Range.high - text.m_Range.low : weight;
}

Ref<NupaLCharStyle> AddCharStyle(NupaLogPage& page, const NupaCharFormat& format, const NupaFontAttr& font) {
  const Ref<NupaLCharStyle> style = CreateChildNode<NupaLCharStyle>(page);
  style->m_charFormat = format;
  style->m_Font = page.FindOrAddLFont(font);
  return style;
}

// The paragraph style does not refer to the character style.
Ref<NupaLParaStyle> AddDefaultStyles(NupaLogPage& page) {
  NupaCharFormat charFormat;
  // Language and text direction stay unset, so the default style says nothing about them.
  charFormat.set = L_CF_ALL & ~(L_CF_LANGUAGE | L_CF_TEXTDIRECTION);
  charFormat.fontSize = kDefaultFontSize;
  AddCharStyle(page, charFormat, {kDefaultFontName})->m_styleName = GlobalSettings().m_normalStyleName;

  const Ref<NupaLParaStyle> style = CreateChildNode<NupaLParaStyle>(page);
  style->m_styleName = GlobalSettings().m_normalStyleName;
  style->m_paraFormat.set = L_PF_ALL;
  style->m_paraFormat.alignment = L_ALIGN_LEFT;
  style->m_paraFormat.lineSpacing = kDefaultLineSpacing;
  style->m_paraFormat.bullets.charCode = kDefaultBullet;
  return style;
}

}  // namespace

// The last cluster with a third of the paragraph's weight, which need not be the heaviest.
bool OriPageStyleFinder::AddDominantCharFormat(const NupaLPara& para, uint32_t weight) {
  DFCharFindClusterer runs;
  uint32_t total = 0;
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(para.m_list)) {
    DFStyleFinderCharFormat element(run->m_charFormat, run->m_font.As<NupaLFont>().get());
    element.weight = WeightOf(*run, weight);
    runs.AddElements(element);
    total += element.weight;
  }
  runs.Compute();

  for (auto cluster = runs.m_clusters.rbegin(); cluster != runs.m_clusters.rend(); ++cluster) {
    if (!cluster->UpdateRepresentative() || cluster->m_repr.set == 0) continue;
    // Four runs of weight 10 in four formats hold a quarter each, so none dominates; two of them
    // in one format hold 20 of 40, which is enough.
    if (!ReachesShare(cluster->m_repr.weight, total, kDominantShare)) continue;
    // The number leads from a member of the page's clusters back to its paragraph in
    // ClusterCharFormats.
    cluster->m_repr.paraNumber = para.m_tempID;
    m_clusterer.AddElements(cluster->m_repr);
    return true;
  }
  return false;
}

void OriPageStyleFinder::FindCharStyles(NupaLPara& para, uint32_t weight) {
  const bool hasDominantFormat = AddDominantCharFormat(para, weight);
  // A paragraph listed here is being retried by FindStyles. It has been weighed already, and
  // returning now also leaves the map unchanged while FindStyles iterates over it.
  if (m_unstyledParas.contains(para.m_tempID)) return;
  m_paraWeights.try_emplace(&para, WeightOf(para, weight));
  m_totalWeight += WeightOf(para, weight);
  if (!hasDominantFormat) m_unstyledParas.emplace(para.m_tempID, &para);
}

// The representative must be updated before the other tests read it, and one without set fields
// would make an empty style. A cluster too light for the page still qualifies when it is near a
// known format.
template <class Cluster, class Known>
bool OriPageStyleFinder::DeservesStyle(Cluster& cluster, const Known& known) const {
  return cluster.UpdateRepresentative() && cluster.m_repr.set != 0 &&
         (IsLargeCluster(cluster.m_repr.weight, m_totalWeight) || IsNearKnownFormat(cluster.m_repr, known));
}

OriPageStyleFinder::CharFormatsOfParas OriPageStyleFinder::ClusterCharFormats(const KnownCharFormats& known) {
  m_clusterer.Compute();
  CharFormatsOfParas formats;
  for (auto cluster = m_clusterer.m_clusters.rbegin(); cluster != m_clusterer.m_clusters.rend(); ++cluster) {
    if (!DeservesStyle(*cluster, known)) continue;
    // The first entry stays, and the clusters are visited from the last to the first, so a
    // paragraph number found in two clusters goes with the later one.
    for (const DFStyleFinderCharFormat* member : *cluster) formats.try_emplace(member->paraNumber, &cluster->m_repr);
  }
  return formats;
}

OriPageStyleFinder::StylesOfParas OriPageStyleFinder::CreateParaStyles(NupaLogPage& page,
                                                                       const CharFormatsOfParas& charFormats,
                                                                       const KnownParaFormats& known) const {
  DFParaFindClusterer paras;
  for (const auto& [para, weight] : m_paraWeights) {
    DFStyleFinderParFormat element(para->m_Format, para->m_tempID, weight);
    if (const auto entry = charFormats.find(para->m_tempID); entry != charFormats.end())
      element.charStyle = entry->second;
    paras.AddElements(element);
  }
  paras.Compute();

  std::map<const DFStyleFinderCharFormat*, Ref<NupaLCharStyle>> charStyles;
  StylesOfParas styles;
  for (auto cluster = paras.m_clusters.rbegin(); cluster != paras.m_clusters.rend(); ++cluster) {
    if (!DeservesStyle(*cluster, known)) continue;
    const Ref<NupaLParaStyle> style = CreateChildNode<NupaLParaStyle>(page);
    style->m_paraFormat = cluster->m_repr;
    if (const DFStyleFinderCharFormat* charFormat = cluster->m_repr.charStyle) {
      // Keyed by the character cluster, so that paragraph clusters with the same dominant format
      // share one character style.
      Ref<NupaLCharStyle>& shared = charStyles[charFormat];
      if (!shared) shared = AddCharStyle(page, *charFormat, *charFormat);
      style->m_charStyle = shared;
    }
    for (const DFStyleFinderParFormat* member : *cluster) styles.try_emplace(member->paraNumber, style);
  }
  return styles;
}

void OriPageStyleFinder::ApplyStyles(NupaLogPage& page, const StylesOfParas& styles, bool createDefaultStyle) const {
  Ref<NupaLParaStyle> defaultStyle;
  for (const auto& [para, weight] : m_paraWeights) {
    if (const auto entry = styles.find(para->m_tempID); entry != styles.end()) {
      para->m_paraStyle = entry->second;
      // The style now carries the common part, so the paragraph keeps just its difference from it.
      para->m_Format = DiffParaFormat(para->m_Format, entry->second->m_paraFormat);
    } else if (createDefaultStyle) {
      // Made at the first need: a page whose paragraphs are all covered gets no default styles.
      if (!defaultStyle) defaultStyle = AddDefaultStyles(page);
      para->m_paraStyle = defaultStyle;
      // A list item's marker lives in its format alone: the default format would take that text off the page.
      const _LS_BULLETS marker = para->m_Format.bullets;
      para->m_Format = defaultStyle->m_paraFormat;
      if (marker.type != L_BULT_NONE) para->m_Format.bullets = marker;
    }
  }
}

RECERR OriPageStyleFinder::FindStyles(NupaLogPage& page, const PageStyleRequest& request) {
  return kReporter.Guard(kStyleFinderFailures, [&] {
    // Among many short runs in different formats, a long one may still stand out.
    for (const auto& [number, para] : m_unstyledParas) FindCharStyles(*para, kWeighByLength);
    CharFormatsOfParas charFormats;
    // When character styles are not wanted the map stays empty, and the paragraph styles are made
    // without a character style.
    if (request.characterStyles) charFormats = ClusterCharFormats(request.knownCharFormats);
    if (!request.paragraphStyles) return;
    ApplyStyles(page, CreateParaStyles(page, charFormats, request.knownParaFormats), request.createDefaultStyle);
  });
}

RECERR RunOriStyleFinder(OriPageStyleFinder& finder, NupaLogPage& page, const PageStyleRequest& request) {
  return sts_oriStyleFinderEnabled ? finder.FindStyles(page, request) : RECERR::Ok;
}
