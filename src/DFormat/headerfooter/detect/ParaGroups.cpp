#include "DFormat/headerfooter/detect/ParaGroups.h"

#include "DFormat/headerfooter/detect/CTextSimilarity.h"

namespace {

constexpr std::size_t kMinLoneTextLength = 2;
constexpr std::size_t kLoggedGroupTextLength = 128;

tagRECT BoxOf(const DFParaRefs& paras) {
  tagRECT box = kAbsentBox;
  for (const DFParaInfo* para : paras) box = Union(box, para->physicalRect);
  return box;
}

bool BreaksBlock(const tagRECT& box, const tagRECT& block, bool isHeader) {
  const bool liesWithin = box.top > block.top && box.bottom < block.bottom;
  return liesWithin || (isHeader ? box.top < block.top : box.bottom > block.bottom);
}

// A single paragraph can only stand for several that are at its height.
bool CanStandFor(const HFParaGroup& group, const HFParaGroup& other) {
  return !group.others.empty() || other.others.empty() ||
         TouchesVertically(group.first->physicalRect, BoxOf(other.others));
}

int32_t Factorial(std::size_t n) {
  int32_t product = 1;
  for (; n > 1; --n) product *= static_cast<int32_t>(n);
  return product;
}

int32_t OrderCount(const HFParaGroup& group, const HFParaGroup& other) {
  return group.keepOrder && group.others.size() == other.others.size() ? 1 : Factorial(group.others.size());
}

// The whole group; order 0 is the given one.
DFParaRefs InOrder(const HFParaGroup& group, int32_t order) {
  DFParaRefs paras = group.others;
  for (std::size_t i = 0; order > 0 && i + 1 < paras.size(); ++i) {
    const int32_t ordersOfRest = Factorial(paras.size() - 1 - i);
    std::swap(paras[i], paras[i + order / ordersOfRest]);
    order %= ordersOfRest;
  }
  paras.insert(paras.begin(), group.first);
  return paras;
}

std::u16string JoinedText(const DFParaRefs& paras) {
  std::u16string text;
  for (const DFParaInfo* para : paras) text += para->text.substr(0, para->text.find(u'\0'));
  return text;
}

void TraceOrder(const char* format, int32_t order, int32_t count, const char* title, std::u16string_view text) {
  if (!kHFTrace.IsOn(3)) return;
  kHFTrace.Piece(3, format, order, count);
  LogQuotedText(title, text, kLoggedGroupTextLength);
  kHFTrace.Line(3, "");
}

void AppendWithoutEmptyEnd(DFParaRefs paras, DFParaRefs& out) {
  while (paras.size() > 1 && std::ranges::none_of(paras.back()->text, MapCharForSimilarity)) paras.pop_back();
  out.insert(out.end(), paras.begin(), paras.end());
}

}  // namespace

bool IsOutermostGroup(const HFParaGroup& group, const DFParaInfoMap& paras, bool isHeader) {
  if (group.others.size() + 1 == paras.size()) return true;
  if (group.others.empty() && group.first->text.size() < kMinLoneTextLength) return false;
  const DFParaRefs members = InOrder(group, 0);
  const tagRECT block = BoxOf(members);
  return std::ranges::none_of(paras, [&](const DFParaInfo& para) {
    return std::ranges::find(members, &para) == members.end() && BreaksBlock(para.physicalRect, block, isHeader);
  });
}

bool MatchGroupTexts(const HFParaGroup& group1, const HFParaGroup& group2, DFParaRefs& out1, DFParaRefs& out2) {
  if (!CanStandFor(group1, group2) || !CanStandFor(group2, group1)) return false;
  const int32_t count1 = OrderCount(group1, group2);
  const int32_t count2 = OrderCount(group2, group1);
  for (int32_t order1 = 0; order1 < count1; ++order1) {
    const DFParaRefs paras1 = InOrder(group1, order1);
    const std::u16string text1 = JoinedText(paras1);
    for (int32_t order2 = 0; order2 < count2; ++order2) {
      const DFParaRefs paras2 = InOrder(group2, order2);
      const std::u16string text2 = JoinedText(paras2);
      TraceOrder("  # S1 \t\t%d/%d, ", order1, count1, "t1: ", text1);
      TraceOrder("  # S2 \t\t%d/%d, ", order2, count2, "t2: ", text2);
      if (HoldsBarsForLetters(text1, text2) || !CTextSimilarity(text1, text2, MapCharForSimilarity).Compute()) continue;
      AppendWithoutEmptyEnd(paras1, out1);
      AppendWithoutEmptyEnd(paras2, out2);
      return true;
    }
  }
  return false;
}
