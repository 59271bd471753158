/*
 * Clusters the headings by look, orders the clusters from the most to the least prominent, and
 * writes the position of each cluster into its members as their level. The elements point back to
 * their paragraphs, which is how the results reach them. The order is built by insertion, with a
 * comparison that weighs size first, then numbering, then finer traits.
 */
#include "DFormat/headings/ConsolidateHeadings.h"

#include "DFormat/cluster/DiffStatistics.h"
#include "DFormat/headings/HeadingTrace.h"

namespace {

// The members belong to the clusterer, so a level is valid only as long as that lives and its
// clusters stay unchanged.
struct Level {
  CHDParaInfoCons look;
  const CCluster<CHDParaInfoCons>* members = nullptr;
};

CHDParaInfoCons MakeElement(CHDParaInfo& info, int32_t toleranceSize) {
  CHDParaInfoCons element;
  element.info = &info;
  element.fontSize = info.FontSize();
  element.fontStyle = info.m_charFormat.fontStyle;
  element.underline = info.m_charFormat.underline;
  element.numLevel = info.m_numberLevel;
  element.numKind = info.m_number.m_kind;
  element.postChar = info.m_number.m_separator;
  element.numText = info.m_number.m_rest;
  element.upperCase = info.m_upperCase;
  element.mixedStyle = info.m_mixedStyle;
  element.alignment = info.m_alignment;
  element.textLength = info.m_charCount;
  element.headingFontSizeLimit = toleranceSize;
  return element;
}

// Text and number values stay the paragraph's own; just the shared look is overwritten. The number
// level can change here, so a member may gain or lose its standing as a numbered heading.
void ApplyRepresentative(CHDParaInfo& info, const CHDParaInfoCons& look) {
  info.m_charFormat.fontSize = look.fontSize;
  info.m_charFormat.fontStyle = look.fontStyle;
  info.m_charFormat.underline = look.underline;
  info.m_numberLevel = look.numLevel;
  info.m_number.m_kind = look.numKind;
  info.m_number.m_separator = look.postChar;
  info.m_upperCase = look.upperCase;
  info.m_mixedStyle = look.mixedStyle;
  info.m_alignment = look.alignment;
}

auto AlignmentRank(_LE_ALIGNMENT alignment) {
  constexpr _LE_ALIGNMENT kAscending[] = {L_ALIGN_NOSET, L_ALIGN_CENTERED,  L_ALIGN_RIGHT,
                                          L_ALIGN_LEFT,  L_ALIGN_JUSTIFIED, L_ALIGN_DECIMAL};
  // The position in the list is the rank, so justified beats left, and left beats centred. A value
  // that is not listed gets the end position, above all the others.
  return std::ranges::find(kAscending, alignment) - std::begin(kAscending);
}

// Not a strict order.
bool ClusterBefore(const Level& first, const Level& second) {
  const CHDParaInfoCons& a = first.look;
  const CHDParaInfoCons& b = second.look;
  if (a.fontSize != b.fontSize) return a.fontSize > b.fontSize;
  // At equal size numbered goes before unnumbered, and fewer components before more: "2" outranks
  // "2.1".
  if (a.numLevel > 0) return b.numLevel <= 0 || a.numLevel < b.numLevel;
  if (b.numLevel > 0) return false;
  if (a.upperCase != b.upperCase) return a.upperCase;
  if (const int lead = FontStyleRank(a.fontStyle) - FontStyleRank(b.fontStyle); lead != 0) return lead > 0;
  if (a.underline != b.underline) return b.underline == L_UL_NONE;
  // An unknown separator is passed over instead of being compared, which is one reason why the
  // order is not strict.
  const bool separatorsKnown = a.postChar != u'?' && b.postChar != u'?';
  if (separatorsKnown && (a.postChar == u'.') != (b.postChar == u'.')) return a.postChar == u'.';
  if (const auto lead = AlignmentRank(a.alignment) - AlignmentRank(b.alignment); lead != 0) return lead > 0;
  if (a.mixedStyle != b.mixedStyle) return b.mixedStyle;
  return first.members->size() > second.members->size();
}

// The standard sorts need a strict order.
void InsertByRank(std::vector<Level>& levels, Level level) {
  // Searches from the weak end for the first level that the new one does not outrank, and inserts
  // right behind it. With sizes 30, 22 and 20, a new 24 passes 20 and 22 and lands second. On a
  // tie the new level goes behind, and if it outranks them all it becomes the first.
  const auto stronger =
      std::find_if(levels.rbegin(), levels.rend(), [&](const Level& other) { return !ClusterBefore(level, other); });
  levels.insert(stronger.base(), std::move(level));
}

}  // namespace

void ConsolidateHeadings(const HeadingList& headings, int32_t toleranceSize, bool apply) {
  CHDParaInfoConsClusterer clusterer;
  for (CHDParaInfo* heading : headings) clusterer.AddElements(MakeElement(*heading, toleranceSize));
  kHeadingTrace.Line(1, "============ HEADING CLUSTERER COMPUTE ==============");
  clusterer.Compute();
  DumpDiffStatistics("HEADING");

  std::vector<Level> levels;
  for (const CCluster<CHDParaInfoCons>& cluster : clusterer.m_clusters) {
    Level level{{}, &cluster};
    cluster.CalcRepresentative(level.look);
    InsertByRank(levels, std::move(level));
  }

  int32_t rank = 0;
  for (const Level& level : levels) {
    ++rank;
    for (const CHDParaInfoCons* member : *level.members) {
      member->info->m_headingLevel = rank;
      // The looks were taken before any member is written, so changing the paragraphs here does
      // not disturb the ranking.
      if (apply) ApplyRepresentative(*member->info, level.look);
    }
  }
}
