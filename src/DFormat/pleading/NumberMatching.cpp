/*
 * Walks down two columns of line numbers together, a page's and that of its cluster's best page,
 * to collect their offsets and the places where their texts disagree. The walk goes forward only,
 * so both columns must have been through SortNumberParas. CollectOffsets pairs numbers by text
 * alone, whereas CollectTextVariants also looks at heights with the displacement added, and so
 * depends on the displacements being set first.
 */
#include "DFormat/pleading/NumberMatching.h"

#include "Nupa/geometry/Rect.h"

namespace {

// Walks down a column, past the paragraphs that have no text.
class Cursor {
 public:
  // The cursor stands on a paragraph with text or at the end, from here on and after every move.
  // It holds iterators, so the column must not change meanwhile.
  explicit Cursor(const NumberColumn& column) : m_position(column.paras.begin()), m_end(column.paras.end()) {
    SkipEmpty();
  }

  explicit operator bool() const { return m_position != m_end; }
  const DFParaInfo* operator->() const { return *m_position; }

  void Advance() {
    ++m_position;
    SkipEmpty();
  }

  bool HasLater(const std::u16string& text) const { return FindLater(text) != m_end; }
  // Stays where it is when no later number has the text.
  bool AdvanceTo(const std::u16string& text) {
    const auto found = FindLater(text);
    if (found != m_end) m_position = found;
    return found != m_end;
  }

 private:
  void SkipEmpty() {
    while (m_position != m_end && (*m_position)->text.empty()) ++m_position;
  }

  NumberParas::const_iterator FindLater(const std::u16string& text) const {
    // Starts behind the current paragraph, so the cursor must not be at the end.
    return std::ranges::find(std::next(m_position), m_end, text, &DFParaInfo::text);
  }

  NumberParas::const_iterator m_position;
  NumberParas::const_iterator m_end;
};

}  // namespace

NumberParas SortNumberParas(NumberParas paras) {
  std::erase_if(paras, [](const DFParaInfo* para) { return !para->inLineNumbers; });
  std::ranges::stable_sort(paras, RectLess, &DFParaInfo::logicalRect);
  return paras;
}

NumberOffsets CollectOffsets(const NumberColumn& page, const NumberColumn& best) {
  NumberOffsets offsets;
  for (Cursor own(page), model(best); own && model; own.Advance()) {
    // A number that the best page lacks is passed over while `model` waits: 1, 2, 4 against 1, 3,
    // 4 pairs the 1s and the 4s.
    if (own->text != model->text && !model.AdvanceTo(own->text)) continue;
    offsets.dx.push_back(page.delta.x + model->physicalRect.left - own->physicalRect.left - best.delta.x);
    offsets.dy.push_back(page.delta.y + model->physicalRect.top - own->physicalRect.top - best.delta.y);
    model.Advance();
  }
  return offsets;
}

void CollectTextVariants(const NumberColumn& page, const NumberColumn& best, int32_t tolerance,
                         TextVariantCounts& variants) {
  for (Cursor own(page), model(best); own && model;) {
    const int32_t drop = (page.delta.y + own->physicalRect.top) - (best.delta.y + model->physicalRect.top);
    // With a tolerance of 240, a number 300 above its counterpart has no partner, and the higher
    // of the two columns moves on.
    if (tolerance != 0 && drop < -tolerance) {
      own.Advance();
    } else if (tolerance != 0 && drop > tolerance) {
      model.Advance();
    } else if (own->text == model->text) {
      own.Advance();
      model.Advance();
    } else if (!model.AdvanceTo(own->text)) {
      // If the page has the best page's text further down, its current number is an extra one and
      // not another reading.
      if (own->id && !own.HasLater(model->text)) {
        // The increment applies to `count`. The first paragraph seen with a text remains the one
        // that represents it.
        ++variants[model->id.localId].try_emplace(own->text, TextVariant{0, own->id}).first->second.count;
      }
      // `model` stays and catches up in a later round, through the height test or AdvanceTo.
      own.Advance();
    }
  }
}
