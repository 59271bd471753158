// The getter and the setter of a plain attribute, each in one line:
//   return Get(id, &AreaRecord::shape, shape);
//   return Set(id, &RuleLineRecord::start, start, &RuleLineRecord::end, end);
#pragma once

#include <span>

#include "dorvu/core/Objects.h"

namespace dorvu {

// The boundary's view of a stored value.
template <class Value>
const Value& Lent(const Value& value) {
  return value;
}
inline const char16_t* Lent(const std::u16string& text) { return text.c_str(); }
_LS_SHAPE Lent(const Shape& shape);
_LS_PARAGRAPHFORMAT Lent(const ParFormat& format);

// The store's own copy of a value from the boundary.
template <class Value>
Value Owned(const Value& value) {
  return value;
}
inline std::u16string Owned(const char16_t* text) { return text ? text : u""; }
Shape Owned(const _LS_SHAPE& shape);
ParFormat Owned(const _LS_PARAGRAPHFORMAT& format);

// A caller's array. Throws InvalidArgument if it cannot be one.
template <class Element>
std::span<const Element> ArrayOf(const Element* elements, int32_t count) {
  if (count < 0 || (count > 0 && !elements)) throw RECERR::InvalidArgument;
  return {elements, static_cast<size_t>(count)};
}

RECERR Give(const auto& value, auto* out) {
  if (!out) return RECERR::InvalidArgument;
  *out = Lent(value);
  return RECERR::Ok;
}

// Copies first: the value may point into the field.
RECERR Keep(auto& field, const auto& value) {
  field = Owned(value);
  return RECERR::Ok;
}

template <class Record, class Field, class... More>
RECERR Get(LS_OBJID id, Field Record::*field, auto* out, More... more) {
  return With<Record>(id, [&](const Record& record) {
    RECERR result = Give(record.*field, out);
    if constexpr (sizeof...(more) != 0) result = Failed(result) ? result : Get(id, more...);
    return result;
  });
}

template <class Record, class Field, class... More>
RECERR Set(LS_OBJID id, Field Record::*field, const auto& value, const More&... more) {
  return With<Record>(id, [&](Record& record) {
    Keep(record.*field, value);
    if constexpr (sizeof...(more) != 0) return Set(id, more...);
    return RECERR::Ok;
  });
}

template <class Record, class Array>
RECERR GetArray(LS_OBJID id, Array Record::*field, const typename Array::value_type** elements, int32_t* count) {
  return With<Record>(id, [&](const Record& record) {
    if (!elements) return RECERR::InvalidArgument;
    *elements = (record.*field).data();
    return Give(CountOf(record.*field), count);
  });
}

template <class Record, class Array>
RECERR SetArray(LS_OBJID id, Array Record::*field, const typename Array::value_type* elements, int32_t count) {
  return With<Record>(id, [&](Record& record) {
    const auto array = ArrayOf(elements, count);
    record.*field = Array(array.begin(), array.end());
    return RECERR::Ok;
  });
}

// Of any kind that has a tab order.
RECERR GetNextTab(LS_OBJID id, L_OBJTYPE type, LS_OBJID* next);

}  // namespace dorvu
