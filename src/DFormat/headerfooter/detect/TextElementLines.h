// The visual lines of a stored paragraph. Its text elements are text lines and the parts of forms.
#pragma once

#include <optional>
#include <vector>

#include "Nupa/base/StoreCall.h"
#include "Nupa/geometry/Rect.h"

inline constexpr _LS_COUNTRANGE kUnknownTextRange{-1, -1};

// A copy of a paragraph's letters, addressed by their positions in the page.
class ParaLetters {
 public:
  explicit ParaLetters(LS_OBJID paraId);

  const _LS_COUNTRANGE& Region() const { return m_region; }
  // The part of the range that the paragraph covers.
  _LS_COUNTRANGE Clip(const _LS_COUNTRANGE& range) const;
  const _LS_LETTER& At(int32_t position) const { return m_letters[position - m_region.low]; }
  // False outside the paragraph.
  bool EndsLine(int32_t position) const;

 private:
  _LS_COUNTRANGE m_region = kUnknownTextRange;
  std::vector<_LS_LETTER> m_letters;
};

struct TextElementExtent {
  tagRECT rect = kEmptyUnion;
  _LS_COUNTRANGE range = kUnknownTextRange;
};

struct TextElementLine {
  tagRECT rect = kEmptyUnion;
  std::vector<TypedObjId> elements;
};

// The type `L_OT_NONE` is looked up. A text line has a rectangle only with `letters`. Throws the store's failures.
TextElementExtent GetTextElementRectAndRange(TypedObjId element, const ParaLetters* letters = nullptr);

// These two log a failure and keep what they have done until then; they throw only a stop.

// Cuts and joins the stored text lines so that each is one visual line, or the part of one before a form element.
void RegenerateTextLines(LS_OBJID paraId);
std::vector<TextElementLine> CollectTextElementsToLines(LS_OBJID paraId);
