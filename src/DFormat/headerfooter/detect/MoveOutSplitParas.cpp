#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/SplitParas.h"

namespace {

void MergeRect(tagRECT& target, const tagRECT& source) {
  target = target == tagRECT{} ? source : Union(target, source);
}

void AddLine(HFSplitRecord& record, const DFParaInfo& line, bool chosen) {
  (chosen ? record.hfIds : record.newIds).push_back(line.secondaryId);
  (chosen ? record.hfRanges : record.newRanges).push_back(line.range);
  (chosen ? record.hfRects : record.newRects).push_back(line.logicalRect);
  DFParaInfo& merged = chosen ? record.hfPara : record.newPara;
  if (merged.id) return MergeParaInfo(merged, line);
  merged = line;
  merged.secondaryId = L_NULL_ID;
}

class SplitCollector {
 public:
  SplitCollector(const CHeaderFooterConsolidation& consolidation, HFSplitList& splitList)
      : m_consolidation(consolidation), m_splitList(splitList) {}

  void MoveOutSplitParas(DFParaInfoMap& store, CPageInfo& page, bool chosen, bool isHeader) {
    if (m_consolidation.m_splitParas.empty()) {
      return kHFTrace.Line(2, "[%.3d]MoveOutSplitParas: empty mapSplitParas", page.m_pageNumber);
    }
    std::vector<DFParaInfo> lines;
    std::set<LS_OBJID> keptWhole;
    for (auto para = store.begin(); para != store.end();) {
      if (!IsSplitOff(*para)) {
        ++para;
        continue;
      }
      const HFSplitRecord& record = RecordFor(para->id, page, isHeader);
      if (HoldsAsChosen(record, *para)) {
        ++para;
        continue;
      }
      lines.push_back(*para);
      // A candidate of which no line was chosen stays one, whole, where its first line stood: the page's stores
      // outlive the pass, and a page that the next pass of a section does not read again is compared with them as
      // they stand. Without it, that page would no longer find the footer that the paragraph is on the pages beside.
      if (!chosen && record.hfIds.empty() && keptWhole.insert(para->id).second) {
        *para = m_consolidation.m_splitParas.at(para->id);
        store.Reindex(para);
        ++para;
      } else {
        para = store.Erase(para);
      }
    }
    // Merged in the order of their text: a footer's lines were chosen from the bottom up, and the split cuts the
    // lines' ranges from the last back, which needs them in text order. Each line gets its digits back first, as
    // all were chosen while their page numbers were masked, and the parts are to carry the real text.
    std::ranges::stable_sort(lines, {}, [](const DFParaInfo& line) { return line.range.low; });
    for (DFParaInfo& line : lines) {
      m_consolidation.Unmask(line);
      AddLine(*m_index.at(line.id), line, chosen);
    }
  }

 private:
  static bool HoldsAsChosen(const HFSplitRecord& record, const DFParaInfo& line) {
    return std::ranges::find(record.hfIds, line.secondaryId) != record.hfIds.end();
  }

  bool IsSplitOff(const DFParaInfo& para) const {
    if (!para.secondaryId) return false;
    if (m_consolidation.m_splitParas.contains(para.id)) return true;
    kHFTrace.Line(2, "MoveOutSplitParas: no orig found for %s", para.id);
    return false;
  }

  HFSplitRecord& RecordFor(LS_OBJID paraId, CPageInfo& page, bool isHeader) {
    HFSplitRecord*& record = m_index[paraId];
    if (!record) {
      record = &m_splitList.emplace_back();
      record->pageInfo = &page;
      record->isHeader = isHeader;
    }
    return *record;
  }

  const CHeaderFooterConsolidation& m_consolidation;
  HFSplitList& m_splitList;
  std::map<LS_OBJID, HFSplitRecord*> m_index;
};

}  // namespace

void MoveOutAllSplitParas(CHeaderFooterConsolidation& consolidation, HFSplitList& splitList) {
  SplitCollector collector(consolidation, splitList);
  for (DF_HeaderFooter& record : consolidation.m_records) {
    for (const bool isHeader : kHeaderThenFooter) {
      if (!record.FindHeaderFooterStore(isHeader)) continue;
      collector.MoveOutSplitParas(record.GetHeaderFooterStore(isHeader), *record.pageInfo, true, isHeader);
    }
    for (const bool isHeader : kHeaderThenFooter) {
      collector.MoveOutSplitParas(record.GetCandidateStore(isHeader), *record.pageInfo, false, isHeader);
    }
  }
}

void MergeParaInfo(DFParaInfo& target, const DFParaInfo& source) {
  MergeRect(target.logicalRect, source.logicalRect);
  MergeRect(target.physicalRect, source.physicalRect);
  target.text += source.text.substr(0, source.text.find(u'\0'));
  target.range = {std::min(target.range.low, source.range.low), std::max(target.range.high, source.range.high)};
}
