#include "DFormat/headings/CHDPageInfo.h"

#include <cmath>

#include "DFormat/headings/HeadingTrace.h"

namespace {

constexpr std::size_t kMinContentsLines = 3;
constexpr std::size_t kMinContentsPageObjects = 4;
constexpr std::size_t kObjectsPerContentsLine = 3;  // at most

template <class Info, class... Arguments>
Info& Append(CHDPageInfo& page, Arguments... arguments) {
  return static_cast<Info&>(*page.m_objects.emplace_back(std::make_unique<Info>(arguments...)));
}

void AddParts(CHDPageInfo& page, const CHDParaInfo& whole, HDBulletCounter& bullets) {
  std::vector<int32_t> lastRuns = whole.m_splitPoints;
  lastRuns.push_back(static_cast<int32_t>(whole.m_runCount));
  HeadingList parts;
  int32_t after = -1;
  for (const int32_t last : lastRuns) {
    CHDParaInfo& part = Append<CHDParaInfo>(page, whole.m_objId, whole.m_container, whole.m_pageNumber, whole.m_index);
    parts.push_back(&part);
    part.Evaluate(bullets, CHDParaInfo::RunRange{after, last});
    part.m_splitIndex = static_cast<uint32_t>(parts.size());
    part.m_firstPart = parts.front();
    after = last;
  }
  parts.front()->m_splitPoints = whole.m_splitPoints;
  parts.back()->m_rangeEnd = whole.m_paraEnd;
}

void AddParagraphInfo(CHDPageInfo& page, const CHDObjRef& object, uint32_t index, HDBulletCounter& bullets) {
  auto para = std::make_unique<CHDParaInfo>(object.m_objId, object.m_container, page.m_pageNumber, index);
  para->Evaluate(bullets);
  const std::size_t length = para->m_text.size();
  if (!para->IsInCell()) page.m_stats.AddSizes(para->m_avgFontSize * static_cast<double>(length), length);
  if (para->m_splitPoints.empty()) {
    page.m_objects.push_back(std::move(para));
  } else {
    AddParts(page, *para, bullets);
  }
}

bool StartsInLowerCase(std::u16string_view text) { return !text.empty() && text[0] >= u'a' && text[0] <= u'z'; }

}  // namespace

void CHDStats::AddSizes(double sizeSum, uint64_t length) {
  sum += sizeSum;
  num += length;
  if (num != 0) avg = sum / static_cast<double>(num);
}

void CHDStats::AddDeviation(const CHDParaInfo& para) {
  const double deviation = para.m_avgFontSize - avg;
  vsum += static_cast<double>(para.m_text.size()) * deviation * deviation;
  vnum += para.m_text.size();
  if (vnum != 0) var = vsum / static_cast<double>(vnum);
  stddev = std::sqrt(var);
}

void CHDStats::Dump(int pageNumber) const {
  kHeadingTrace.Line(3,
                     "HEADING stat: pgNum: %d, sum = %.2f, num = %llu, avg = %.2f, vsum = %.2f, vnum = %llu, var = "
                     "%.2f, stddev = %.2f",
                     pageNumber, sum, num, avg, vsum, vnum, var, stddev);
}

void CHDPageInfo::Clear() {
  m_objects.clear();
  m_stats = {};
}

void CHDPageInfo::AddObjectInfos(const HDObjRefList& list, HDBulletCounter& bullets) {
  Clear();
  m_objects.reserve(list.size());
  for (uint32_t index = 0; index < list.size(); ++index) {
    const CHDObjRef& object = list[index];
    if (object.m_objType == L_OT_LTABLE) Append<CHDTableInfo>(*this, object.m_objId, index).Evaluate(bullets);
    if (object.m_objType == L_OT_LPICTURE) Append<CHDPicInfo>(*this, object.m_objId, index).Evaluate(bullets);
    if (object.m_objType == L_OT_LPARA) AddParagraphInfo(*this, object, index, bullets);
  }
}

void CHDPageInfo::FilterTOC() {
  const HeadingList paras = Paragraphs();
  const std::size_t objects = m_objects.size();
  std::size_t lines = 0;
  for (CHDParaInfo* para : paras) {
    if (para->IsRejected()) continue;
    if (objects == 1 && StartsInLowerCase(para->m_text)) para->Reject(HDRejection::LoneLowerCase);
    if (para->EndsWithSingleNumber()) ++lines;
  }
  if (lines < kMinContentsLines || objects < kMinContentsPageObjects || lines <= objects / kObjectsPerContentsLine)
    return;

  for (CHDParaInfo* para : paras) {
    if (!para->EndsWithSingleNumber()) continue;
    para->Reject(HDRejection::ContentsLine);
    para->Dump(7, "TOC:");
  }
}

HeadingList CHDPageInfo::Paragraphs() const {
  HeadingList paras;
  for (const auto& object : m_objects) {
    if (object->m_objType == L_OT_LPARA) paras.push_back(static_cast<CHDParaInfo*>(object.get()));
  }
  return paras;
}

bool CHDPageInfo::AreNeighbours(const CHDObjInfo& first, const CHDObjInfo& second) const {
  const auto areThese = [&](const auto& a, const auto& b) { return a.get() == &first && b.get() == &second; };
  return std::ranges::adjacent_find(m_objects, areThese) != m_objects.end();
}
