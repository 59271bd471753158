#include "core/ListMarkers.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Conversions.h"

namespace {

bool IsShownLetter(const _LS_LETTER& letter) { return letter.charCode != 0 && !IsWhitespaceCode(letter.charCode); }

bool HasLetters(const NupaLPara& para) { return para.m_Range.low >= 0 && para.m_Range.high > para.m_Range.low; }

struct Insertion {
  int32_t position;
  LetterArray letters;
};

// Letters put in front of a range's first letter join what the range names, save for word information: a marker is
// no part of the word behind it.
class RangeShifter {
 public:
  explicit RangeShifter(const std::vector<Insertion>& insertions) : m_insertions(insertions) {}

  void Shift(NupaNode& node) const {
    _LS_COUNTRANGE& range = node.m_Range;
    // A cross-reference keeps its mark and its length there. A table cell moves with its letters like a zone: font
    // mapping makes the cell's lines and runs from its range, and the table's ranges are made afresh from their
    // paragraphs at the end of the run, so the moved range goes no further.
    if (!node.Is(NodeType::CrossRef) && range.low >= 0 && range.high >= range.low) {
      const bool takesMarkerIn = !node.Is(NodeType::PWordInfo) && range.high > range.low;
      const int32_t lowShift = InsertedBefore(range.low, takesMarkerIn ? Bound::Before : Bound::AtOrBefore);
      range.high += range.high > range.low ? InsertedBefore(range.high, Bound::Before) : lowShift;
      range.low += lowShift;
    }
    for (const NupaNodePtr& child : node.m_list) Shift(*child);
  }

 private:
  enum class Bound { Before, AtOrBefore };

  int32_t InsertedBefore(int32_t position, Bound bound) const {
    int32_t count = 0;
    for (const Insertion& insertion : m_insertions) {
      if (insertion.position < position || (bound == Bound::AtOrBefore && insertion.position == position)) {
        count += insertion.letters.Count();
      }
    }
    return count;
  }

  const std::vector<Insertion>& m_insertions;
};

// The marker's letters take the font of the paragraph's first letter.
void Dress(LetterArray& marker, const LetterArray& page, int32_t position) {
  if (!page.Holds(position)) return;
  for (_LS_LETTER& letter : marker) letter.pFontLocalId = page[position].pFontLocalId;
}

}  // namespace

std::optional<LetterArray> ListMarkerSpeller::Spell(const NupaLPara& para) {
  const _LS_BULLETS& bullets = para.m_Format.bullets;
  if (bullets.type == L_BULT_NONE) return LetterArray();
  const int32_t number = Count(bullets);
  std::vector<_LS_LETTER> spelled;
  if (Failed(L_Bullets2Letters(bullets, &spelled, number)) || std::ranges::none_of(spelled, IsShownLetter)) {
    return std::nullopt;
  }
  LetterArray letters(spelled.begin(), spelled.end());
  if (bullets.type == L_BULT_BULLET) letters.front().makeUp |= L_MU_BULLET;
  return letters;
}

int32_t ListMarkerSpeller::Count(const _LS_BULLETS& bullets) {
  int32_t& number = m_numbers[{bullets.bulletsLevel, bullets.type}];
  number = bullets.restart > 0 ? bullets.restart : number + 1;
  return number;
}

std::vector<Ref<NupaLPara>> ParagraphsInTextOrder(const NupaNode& logPage) {
  std::vector<Ref<NupaLPara>> paras = CollectNodes<NupaLPara>(logPage);
  std::ranges::stable_sort(paras, [](const Ref<NupaLPara>& a, const Ref<NupaLPara>& b) {
    if (HasLetters(*a) != HasLetters(*b)) return HasLetters(*a);
    return a->m_Range.low < b->m_Range.low;
  });
  return paras;
}

namespace {

// The paragraphs of an article, a group or a table, in the order the store reads them: an article through its groups
// and articles, a group through its members, a table cell by cell.
void CollectReadParagraphs(const NupaNodePtr& node, std::vector<Ref<NupaLPara>>& read) {
  if (!node) return;
  if (const Ref<NupaLPara> para = node.As<NupaLPara>()) {
    read.push_back(para);
  } else if (const Ref<NupaLGroup> group = node.As<NupaLGroup>()) {
    for (const NupaNodePtr& member : group->m_groupLikeList) CollectReadParagraphs(member, read);
  } else if (node->Is(NodeType::Article)) {
    for (const NupaNodePtr& child : node->m_list) {
      if (child.Is(NodeType::Article) || child.Is(NodeType::Group)) CollectReadParagraphs(child, read);
    }
  } else if (node->Is(NodeType::Table)) {
    std::ranges::move(CollectNodes<NupaLPara>(*node), std::back_inserter(read));
  }
}

}  // namespace

std::vector<Ref<NupaLPara>> ParagraphsInCountOrder(const NupaNode& logPage) {
  std::vector<Ref<NupaLPara>> read;
  for (const NupaNodePtr& child : logPage.m_list) {
    if (child && child->Is(NodeType::Article)) CollectReadParagraphs(child, read);
  }
  std::set<const NupaLPara*> inArticles;
  for (const Ref<NupaLPara>& para : read) inArticles.insert(para.get());
  for (const Ref<NupaLPara>& para : ParagraphsInTextOrder(logPage)) {
    if (!inArticles.contains(para.get())) read.push_back(para);
  }
  return read;
}

ListMarkers SpellListMarkers(const NupaNode& logPage) {
  ListMarkerSpeller speller;
  ListMarkers markers;
  // A paragraph that the store reads twice keeps its first marker.
  for (const Ref<NupaLPara>& para : ParagraphsInCountOrder(logPage))
    markers.try_emplace(para.get(), speller.Spell(*para));
  return markers;
}

ListNumbers CountListNumbers(const NupaNode& logPage) {
  ListMarkerSpeller speller;
  ListNumbers numbers;
  for (const Ref<NupaLPara>& para : ParagraphsInCountOrder(logPage)) {
    const _LS_BULLETS& bullets = para->m_Format.bullets;
    if (bullets.type == L_BULT_NONE) continue;
    const int32_t number = speller.Count(bullets);
    if (bullets.type != L_BULT_BULLET) numbers.try_emplace(para.get(), number);
  }
  return numbers;
}

std::optional<StoredMarkers> RestoreListMarkers(NupaPageHeader& header) {
  StoredMarkers stored;
  LetterArray& letters = header.m_physPage->m_letterArray;
  const ListMarkers markers = SpellListMarkers(*header.m_logPage);
  std::vector<Insertion> insertions;
  std::vector<_LE_BULLETTYPE> types;
  for (const Ref<NupaLPara>& para : ParagraphsInTextOrder(*header.m_logPage)) {
    std::optional<LetterArray> marker = markers.at(para.get());
    if (!marker) return std::nullopt;
    if (marker->empty()) continue;
    if (!HasLetters(*para) || para->m_Range.low >= letters.Count()) return std::nullopt;
    Dress(*marker, letters, para->m_Range.low);
    insertions.push_back({para->m_Range.low, std::move(*marker)});
    types.push_back(para->m_Format.bullets.type);
  }
  if (insertions.empty()) return stored;

  LetterArray restored;
  restored.reserve(letters.size());
  int32_t copied = 0;
  for (size_t index = 0; index < insertions.size(); ++index) {
    const Insertion& insertion = insertions[index];
    restored.Append(letters.Slice(std::exchange(copied, insertion.position), insertion.position));
    stored.try_emplace(restored.Count(), types[index]);
    restored.Append(insertion.letters);
  }
  restored.Append(letters.Slice(copied, letters.Count()));
  letters = std::move(restored);
  RangeShifter(insertions).Shift(header);
  return stored;
}
