// Looks for an anchor paragraph on each page that opens alike, and completes both to groups with similar texts. A
// paragraph that is not header or footer text already is omissible: the groups are tried with and without it.
#include "DFormat/headerfooter/detect/PSimilar.h"

#include <cstdlib>

#include "DFormat/headerfooter/detect/CTextSimilarity.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"
#include "DFormat/headerfooter/detect/ParaGroups.h"

namespace {

constexpr int kManyOmissible = 11;
constexpr int kTooManyOmissible = 21;
constexpr std::size_t kMaxOthers = 3;
constexpr std::size_t kMinOpeningLength = 3;
constexpr std::size_t kMaxOpeningLength = 10;

bool IsOmissible(const DFParaInfo& para) { return !IsHeaderFooterGroupType(para.original); }

std::string TracePrefix(const DF_HeaderFooter& page1, const DF_HeaderFooter& page2, bool isHeader) {
  const int distance = page2.TraceNumber() - page1.TraceNumber();
  const char* sign = distance == 0 ? " " : distance < 0 ? "-" : "+";
  return StrFormat("%s[%.2d %s%d] # ", SideLabel(isHeader), page1.TraceNumber(), sign, std::abs(distance));
}

void DumpRefs(const char* title, const DFParaRefs& refs) {
  if (IsHFDumpOn(3)) LogParaRefs(title, refs);
}

struct ComparedPage {
  DF_HeaderFooter& record;
  int number;  // 1 or 2, for traces
  const DFParaInfoMap* paras = nullptr;
  std::size_t shortStoreSize = 0;  // of chosen paragraphs that a larger match may replace; else 0
  HFParaGroup group = {};
  DFParaRefs matched = {};
};

class PageComparison {
 public:
  PageComparison(DF_HeaderFooter& page1, DF_HeaderFooter& page2, bool isHeader)
      : m_isHeader(isHeader), m_prefix(TracePrefix(page1, page2, isHeader)), m_one{page1, 1}, m_two{page2, 2} {}

  const std::string& Prefix() const { return m_prefix; }

  bool FindMatch() {
    ChooseLists();
    const int omissible = static_cast<int>(std::ranges::count_if(*m_one.paras, IsOmissible) +
                                           std::ranges::count_if(*m_two.paras, IsOmissible));
    const int32_t subsets = omissible < kTooManyOmissible ? 1 << omissible : 0;
    kHFTrace.Line(2, "%s Max: %d, numOfMissible: %d, store1: %d, store2: %d", m_prefix, subsets, omissible,
                  m_one.paras->size(), m_two.paras->size());
    if (omissible >= kTooManyOmissible) {
      kHFTrace.Line(2, "%sEND - numOfMissible: %d ####################", m_prefix, omissible);
      return false;
    }
    if (omissible >= kManyOmissible) {
      kHFTrace.Line(2, "%sWARNING: numOfMissible: %d ####################", m_prefix, omissible);
    }
    for (const DFParaInfo& anchor1 : *m_one.paras) {
      for (const DFParaInfo& anchor2 : *m_two.paras) {
        if (MatchAround(anchor1, anchor2, subsets >> (IsOmissible(anchor1) + IsOmissible(anchor2)))) return true;
      }
    }
    return false;
  }

  void RecordMatch(HFRelationMap& relations) {
    DropOutgrownStore(m_one, relations);
    DropOutgrownStore(m_two, relations);
    AddRelation(relations, {m_one.record, m_two.record}, CoversStore(m_one) && CoversStore(m_two));
    ChooseMatched(m_one);
    ChooseMatched(m_two);
  }

 private:
  // A page's chosen paragraphs stand for its candidates, unless there may be more to find.
  void ChooseLists() {
    const std::size_t candidates =
        std::min(m_one.record.GetCandidateStore(m_isHeader).size(), m_two.record.GetCandidateStore(m_isHeader).size());
    for (ComparedPage* page : {&m_one, &m_two}) {
      const DFParaInfoMap* store = page->record.FindHeaderFooterStore(m_isHeader);
      if (store && store->size() < candidates) page->shortStoreSize = store->size();
    }
    const bool anyShort = m_one.shortStoreSize != 0 || m_two.shortStoreSize != 0;
    for (ComparedPage* page : {&m_one, &m_two}) {
      const DFParaInfoMap* store = anyShort ? nullptr : page->record.FindHeaderFooterStore(m_isHeader);
      page->paras = store ? store : &page->record.GetCandidateStore(m_isHeader);
      page->group.keepOrder = store != nullptr;
    }
  }

  bool OpenAlike(std::u16string_view text1, std::u16string_view text2) const {
    const std::size_t length = std::min({text1.size(), text2.size(), kMaxOpeningLength});
    if (length < kMinOpeningLength) return true;
    const CTextSimilarity similarity(text1.substr(0, length), text2.substr(0, length), MapCharForSimilarity);
    const bool alike = similarity.Compute();
    kHFTrace.Line(3, alike ? "%s similarity.Compute() = TRUE (%S, %S)" : "%s similarity.Compute() = FALSE (%S, %S)",
                  m_prefix, similarity.TextA(), similarity.TextB());
    return alike;
  }

  bool MatchAround(const DFParaInfo& anchor1, const DFParaInfo& anchor2, int32_t subsets) {
    if (kHFTrace.IsOn(3)) {
      LogParaRecord("it1: ", anchor1);
      LogParaRecord("it2: ", anchor2);
    }
    if (!OpenAlike(anchor1.text, anchor2.text)) return false;
    m_one.group.first = &anchor1;
    m_two.group.first = &anchor2;
    for (int32_t subset = 0; subset < subsets; ++subset) {
      uint32_t omitted = subset;
      kHFTrace.Piece(3, "%s ps1(i:%d, max:%d): ", m_prefix, subset, subsets);
      if (!FormOutermostGroup(m_one, omitted)) continue;
      kHFTrace.Piece(3, "%s ps2(i:%d, max:%d): ", m_prefix, subset, subsets);
      if (FormOutermostGroup(m_two, omitted) && GroupsMatch()) return true;
    }
    return false;
  }

  // Uses up one bit of `omitted` for each omissible paragraph.
  bool FormOutermostGroup(ComparedPage& page, uint32_t& omitted) const {
    DFParaRefs& others = page.group.others;
    others.clear();
    for (const DFParaInfo& para : *page.paras) {
      if (&para == page.group.first) continue;
      const bool isOmitted = IsOmissible(para) && (std::exchange(omitted, omitted >> 1) & 1) != 0;
      if (isOmitted || others.size() == kMaxOthers) continue;
      kHFTrace.Piece(3, "%d ", others.size());
      others.push_back(&para);
    }
    kHFTrace.Piece(3, "|");

    const bool isOutermost = IsOutermostGroup(page.group, *page.paras, m_isHeader);
    if (IsHFDumpOn(3)) LogParaRefs(StrFormat("conti=%s ps%d: ", isOutermost ? "TRUE" : "FALSE", page.number), others);
    if (kHFTrace.IsOn(3)) LogParaList(StrFormat(" s%d: ", page.number), *page.paras);
    return isOutermost;
  }

  bool GroupsMatch() {
    const bool match = MatchGroupTexts(m_one.group, m_two.group, m_one.matched, m_two.matched);
    kHFTrace.Piece(3, match ? "%sPSimilar#TRUE(fo1:%d,fo2:%d) " : "%sPSimilar#FALSE(fo1:%d,fo2:%d) ", m_prefix,
                   m_one.group.keepOrder, m_two.group.keepOrder);
    DumpRefs("ps1: ", m_one.group.others);
    DumpRefs(match ? "ps2: " : " ps2: ", m_two.group.others);
    DumpRefs(match ? "\tcl1: " : " cl1: ", m_one.matched);
    DumpRefs(match ? "\tcl2: " : " cl2: ", m_two.matched);
    kHFTrace.Line(3, "");
    return match;
  }

  void DropOutgrownStore(ComparedPage& page, HFRelationMap& relations) const {
    if (page.shortStoreSize == 0 || page.matched.size() <= page.shortStoreSize) return;
    for (auto& [pair, alike] : relations) {
      if (pair.first == &page.record || pair.second == &page.record) alike = false;
    }
    page.record.ReleaseHeaderFooterStore(m_isHeader);
  }

  bool CoversStore(const ComparedPage& page) const {
    const DFParaInfoMap* store = page.record.FindHeaderFooterStore(m_isHeader);
    return !store || store->size() <= page.matched.size();
  }

  void ChooseMatched(ComparedPage& page) const {
    if (page.record.FindHeaderFooterStore(m_isHeader)) return;
    DFParaInfoMap& store = page.record.GetHeaderFooterStore(m_isHeader);
    for (const DFParaInfo* para : page.matched) MarkAsHeaderFooter(*store.InsertUnique(*para), m_isHeader);
    RemoveNumbersOutsideParas(page.record, store, m_isHeader);
  }

  bool m_isHeader;
  std::string m_prefix;
  ComparedPage m_one;
  ComparedPage m_two;
};

}  // namespace

bool PSimilar(CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& page1, DF_HeaderFooter& page2,
              bool isHeader) {
  HFRelationMap& relations = consolidation.m_relations[isHeader];
  const auto known = relations.find({page1, page2});
  consolidation.m_alreadyChecked = known != relations.end();
  if (consolidation.m_alreadyChecked) {
    kHFTrace.Line(2, "- already checked");
    return known->second;
  }

  kHFTrace.Line(2, "########");
  PageComparison comparison(page1, page2, isHeader);
  if (comparison.FindMatch()) {
    comparison.RecordMatch(relations);
    return true;
  }
  AddRelation(relations, {page1, page2}, false);
  kHFTrace.Line(2, "%s \\=>", comparison.Prefix());
  return false;
}
