#include "dorvu/core/Attributes.h"

namespace dorvu {

_LS_SHAPE Lent(const Shape& shape) { return {shape.boundingRect, CountOf(shape.rects), shape.rects.data()}; }

_LS_PARAGRAPHFORMAT Lent(const ParFormat& format) {
  _LS_PARAGRAPHFORMAT lent = format.values;
  lent.tabs = format.tabs.data();
  lent.numberOfTab = CountOf(format.tabs);
  return lent;
}

Shape Owned(const _LS_SHAPE& shape) {
  const auto rects = ArrayOf(shape.rects, std::max(shape.numberOfRects, 0));
  return {shape.boundingRect, {rects.begin(), rects.end()}};
}

ParFormat Owned(const _LS_PARAGRAPHFORMAT& format) {
  const auto tabs = ArrayOf(format.tabs, (format.set & L_PF_TABS) != 0 ? format.numberOfTab : 0);
  ParFormat owned{format, {tabs.begin(), tabs.end()}};
  owned.values.tabs = nullptr;
  owned.values.numberOfTab = 0;
  return owned;
}

RECERR GetNextTab(LS_OBJID id, L_OBJTYPE type, LS_OBJID* next) {
  return Guarded([&] { return Give(Require(id, type).TabOrder()->next, next); });
}

}  // namespace dorvu
