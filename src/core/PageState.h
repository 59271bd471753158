// The bits of a page's state that page formatting sets and clears.
#pragma once

#include <cstdint>

namespace page_state {

inline constexpr uint32_t kPageFormatted = 0x20;
inline constexpr uint32_t kStylesReached = 0x8000;  // the workflow ran to its last step
inline constexpr uint32_t kHasText = 0x100000;      // a text or a table area
inline constexpr uint32_t kHasVerticalText = 0x800000;
// What the document formatter's passes have noted; formatting the page anew undoes their work.
inline constexpr uint32_t kDocumentPasses = 0x0404001E;

}  // namespace page_state
