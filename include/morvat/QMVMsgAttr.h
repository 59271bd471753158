// The typed attributes of a message: a command's parameters, a result's codes, a notification's values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "dibrel/Api.h"
#include "dibrel/Geometry.h"
#include "dibrel/Result.h"
#include "dorvu/Types.h"

class IObjDump;

enum QMVMsgAttrType : int32_t {
  MAT_Unknown = 0,
  MAT_ErrorCode = 1,
  MAT_ObjId = 2,
  MAT_ObjIdList = 3,
  MAT_Bool = 4,
  MAT_Color = 5,
  MAT_Border = 6,
  MAT_Shape = 7,
  MAT_LineAttr = 8,
  MAT_Rect = 9,
  MAT_UInt = 10,
  MAT_Int = 11,
  MAT_List = 12,
  MAT_UIntList = 13,
};

class MORVAT_API QMVMsgAttr {
 public:
  virtual ~QMVMsgAttr() = default;

  virtual QMVMsgAttrType GetType() const = 0;
  virtual void Dump(IObjDump* dump) const = 0;
  // The caller owns the copy.
  virtual QMVMsgAttr* clone() const = 0;
};

// The base of an attribute class `Attr` that holds one value.
template <class Attr, QMVMsgAttrType kType, class Value>
class QMVValueMsgAttr : public QMVMsgAttr {
 public:
  using ValueType = Value;

  explicit QMVValueMsgAttr(Value value) : m_value(std::move(value)) {}

  QMVMsgAttrType GetType() const override { return kType; }
  QMVMsgAttr* clone() const override { return new Attr(m_value); }

  Value m_value;
};

class MORVAT_API QMVErrorCodeMsgAttr final : public QMVValueMsgAttr<QMVErrorCodeMsgAttr, MAT_ErrorCode, RECERR> {
 public:
  using QMVValueMsgAttr::QMVValueMsgAttr;
  void Dump(IObjDump* dump) const override;
};

class MORVAT_API QMVBoolMsgAttr final : public QMVValueMsgAttr<QMVBoolMsgAttr, MAT_Bool, bool> {
 public:
  using QMVValueMsgAttr::QMVValueMsgAttr;
  void Dump(IObjDump* dump) const override;
};

class MORVAT_API QMVIntMsgAttr final : public QMVValueMsgAttr<QMVIntMsgAttr, MAT_Int, int32_t> {
 public:
  using QMVValueMsgAttr::QMVValueMsgAttr;
  void Dump(IObjDump* dump) const override;
};

class MORVAT_API QMVRectMsgAttr final : public QMVValueMsgAttr<QMVRectMsgAttr, MAT_Rect, tagRECT> {
 public:
  using QMVValueMsgAttr::QMVValueMsgAttr;
  void Dump(IObjDump* dump) const override;
};

// Without rectangles, the shape is its bounding rectangle.
struct QMVShape {
  tagRECT boundingRect;
  std::vector<tagRECT> rects;
};

class MORVAT_API QMVShapeMsgAttr final : public QMVValueMsgAttr<QMVShapeMsgAttr, MAT_Shape, QMVShape> {
 public:
  using QMVValueMsgAttr::QMVValueMsgAttr;
  void Dump(IObjDump* dump) const override;
};

class MORVAT_API QMVObjIdListMsgAttr final
    : public QMVValueMsgAttr<QMVObjIdListMsgAttr, MAT_ObjIdList, std::vector<LS_OBJID>> {
 public:
  using QMVValueMsgAttr::QMVValueMsgAttr;
  void Dump(IObjDump* dump) const override;
};

// Owns its attributes, at most one under each id. Copies hold clones.
class MORVAT_API QMVMsgAttrList {
 public:
  QMVMsgAttrList() = default;
  QMVMsgAttrList(const QMVMsgAttrList& other);
  QMVMsgAttrList& operator=(const QMVMsgAttrList& other);

  size_t size() const { return m_attrs.size(); }
  void Clear() { m_attrs.clear(); }

  // The list takes the attribute only when the id is free; otherwise it stays the caller's. Without an id, the number
  // of entries serves as one. Both return `attr`.
  QMVMsgAttr* AddAttr(unsigned id, QMVMsgAttr* attr);
  QMVMsgAttr* AddAttr(QMVMsgAttr* attr);

  // The first of a type, or the one under an id; null when there is none.
  QMVMsgAttr* GetAttr(QMVMsgAttrType type) const;
  QMVMsgAttr* GetAttr(unsigned id) const;

  // The same by value: `Add<QMVIntMsgAttr>(50)`. Nothing happens when the id is taken.
  template <class Attr>
  void Add(unsigned id, typename Attr::ValueType value) {
    m_attrs.try_emplace(id, std::make_unique<Attr>(std::move(value)));
  }
  template <class Attr>
  void Add(typename Attr::ValueType value) {
    Add<Attr>(static_cast<unsigned>(size()), std::move(value));
  }
  // Null unless an attribute of that class is under the id.
  template <class Attr>
  const typename Attr::ValueType* Find(unsigned id) const {
    const auto* attr = dynamic_cast<const Attr*>(GetAttr(id));
    return attr ? &attr->m_value : nullptr;
  }

  void Dump(IObjDump* dump) const;

 private:
  std::map<unsigned, std::unique_ptr<QMVMsgAttr>> m_attrs;
};
