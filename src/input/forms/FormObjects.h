// The objects of a form page. They name each other by their index in the page (0 for none); ResolveLinks turns the
// indexes into pointers.
//
//   CWZFormObject          box, cell, line, fixed graphic, text line
//     CWZTabObject         table
//       CWZFieldObject     comb, group, single fill
//     CWZTextObject        fixed text
//       CWZFillableObject  fill graphic, fill text
//         CWZBooleanObject check box, circle text
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/forms/FormObjectVisitor.h"
#include "input/forms/FormRecords.h"
#include "zontak/Letter.h"

class CWZArchive;
class CWZBooleanObject;
class CWZFormObject;
class CWZFormPage;
struct FormUnitConversion;

// Entry 0 is null, and so is every entry whose type we do not know.
using FormObjectList = std::vector<std::unique_ptr<CWZFormObject>>;

// Where a form comes from, and so where the letters of its printed text are.
enum class FormSource {
  Zone,  // a recognised zone: they are among the recognised letters
  File,  // a form file: they have to be made from the objects' texts
};

class CWZFormObject {
 public:
  virtual ~CWZFormObject() = default;

  // The copy's pointers still lead into the source page until its links are resolved.
  virtual std::unique_ptr<CWZFormObject> Clone() const = 0;
  virtual void Accept(FormObjectVisitor& visitor) const = 0;
  virtual void GenerateLetters(CWZFormPage& /*page*/, FormSource /*source*/) {}
  // True when letters were made.
  virtual bool FillMissingLetters(CWZFormPage& /*page*/) { return false; }
  // Reads or writes the object's record, without its type byte.
  virtual void Serialize(CWZArchive& archive);
  // False when an index lies outside the list or names an object of the wrong class; that pointer is then null.
  virtual bool ResolveLinks(const FormObjectList& objects);
  virtual void ConvertUnits(const FormUnitConversion& conversion);

  // Clips the object to `clip`, and its contents to their innermost table or cell; other parents grow instead.
  void FitExtent(const tagRECT& clip);

  bool HasAppearance() const { return m_type != OT_GROUP && m_type != OT_SINGLEFILL && m_type != OT_TEXTLINE; }
  // Sets the name, cut to what a file can hold, and its stored length.
  void SetName(std::string name);
  std::vector<CWZFormObject*> Children() const;
  // The children that are text lines.
  std::vector<CWZTextLineObject*> TextLines() const;

  int16_t m_parentIdx = 0;
  int16_t m_firstChildIdx = 0;
  int16_t m_nextSiblingIdx = 0;
  int16_t m_linkIdx = 0;
  tagRECT m_rect;
  std::array<uint8_t, 2> m_reserved{};
  uint8_t m_nameLength = 0;
  FormAppearance m_appearance;
  const FormObjectType m_type;
  std::string m_name;
  int16_t m_id = -1;
  CWZFormObject* m_parent = nullptr;
  CWZFormObject* m_firstChild = nullptr;
  CWZFormObject* m_nextSibling = nullptr;
  CWZFormObject* m_link = nullptr;

 protected:
  explicit CWZFormObject(FormObjectType type) : m_type(type) {}
  CWZFormObject(const CWZFormObject&) = default;
};

class CWZBoxObject final : public CWZFormObject {
 public:
  static constexpr FormObjectType kType = OT_BOX;

  CWZBoxObject() : CWZFormObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZBoxObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitBox(*this); }
};

class CWZCellObject final : public CWZFormObject {
 public:
  static constexpr FormObjectType kType = OT_CELL;

  CWZCellObject() : CWZFormObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZCellObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitCell(*this); }
};

class CWZLineObject final : public CWZFormObject {
 public:
  static constexpr FormObjectType kType = OT_LINE;

  CWZLineObject() : CWZFormObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZLineObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitLine(*this); }
};

// A printed picture.
class CWZRegGraphicObject final : public CWZFormObject {
 public:
  static constexpr FormObjectType kType = OT_REGGRAPHIC;

  CWZRegGraphicObject() : CWZFormObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZRegGraphicObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitRegGraphic(*this); }
  void Serialize(CWZArchive& archive) override;

  uint32_t m_regGraphicParms = REGGRAPHICPARM_UNKNOWN;
};

// One line of its parent's text.
class CWZTextLineObject final : public CWZFormObject {
 public:
  static constexpr FormObjectType kType = OT_TEXTLINE;
  static constexpr int32_t kNoLetter = -1;

  CWZTextLineObject() : CWZFormObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZTextLineObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitTextLine(*this); }
  void Serialize(CWZArchive& archive) override;
  bool ResolveLinks(const FormObjectList& objects) override;
  void ConvertUnits(const FormUnitConversion& conversion) override;

  bool HasLetterRange() const { return m_firstLetter != kNoLetter && m_letterEnd != kNoLetter; }
  bool HasLetters() const { return m_firstLetter >= 0 && m_letterEnd > m_firstLetter; }
  // The part of the text that lies within the line.
  tagRECT VisibleTextRect() const;

  uint8_t m_trailingSpace = 0;
  int16_t m_charCount = 0;
  tagRECT m_textRect;
  int32_t m_firstLetter = kNoLetter;  // a half-open range of the page's letter container
  int32_t m_letterEnd = kNoLetter;
  int16_t m_containerId = 0;
  CWZFormObject* m_container = nullptr;  // the innermost opaque object behind the line
};

// An object that takes part in the tab order.
class CWZTabObject : public CWZFormObject {
 public:
  void Serialize(CWZArchive& archive) override;
  bool ResolveLinks(const FormObjectList& objects) override;

  bool StartsTabChain() const { return !m_prevTab && m_nextTab; }

  int16_t m_nextTabIdx = 0;
  int16_t m_prevTabIdx = 0;
  CWZTabObject* m_nextTab = nullptr;
  CWZTabObject* m_prevTab = nullptr;

 protected:
  using CWZFormObject::CWZFormObject;
};

class CWZTableObject final : public CWZTabObject {
 public:
  static constexpr FormObjectType kType = OT_TABLE;

  CWZTableObject() : CWZTabObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZTableObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitTable(*this); }
  void Serialize(CWZArchive& archive) override;

  int16_t m_gridRows = 0;
  int16_t m_gridColumns = 0;
};

class CWZFieldObject : public CWZTabObject {
 public:
  void Serialize(CWZArchive& archive) override;

  FormFieldRecord m_fieldRecord{};

 protected:
  using CWZTabObject::CWZTabObject;
};

// A row of character boxes.
class CWZCombObject final : public CWZFieldObject {
 public:
  static constexpr FormObjectType kType = OT_COMB;

  CWZCombObject() : CWZFieldObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZCombObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitComb(*this); }
  void Serialize(CWZArchive& archive) override;

  uint16_t m_combValue = 0;
};

// Check boxes and circle texts that answer one question.
class CWZGroupObject final : public CWZFieldObject {
 public:
  static constexpr FormObjectType kType = OT_GROUP;

  CWZGroupObject() : CWZFieldObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZGroupObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitGroup(*this); }
  void Serialize(CWZArchive& archive) override;
  bool ResolveLinks(const FormObjectList& objects) override;

  // Grows the rectangle over the members.
  void ComputeExtent();

  int16_t m_firstMemberIdx = 0;
  CWZBooleanObject* m_firstMember = nullptr;
};

class CWZSingleFillObject final : public CWZFieldObject {
 public:
  static constexpr FormObjectType kType = OT_SINGLEFILL;

  CWZSingleFillObject() : CWZFieldObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZSingleFillObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitSingleFill(*this); }
};

// An object with a text, which is set on the text lines among its children.
class CWZTextObject : public CWZFormObject {
 public:
  void ConvertUnits(const FormUnitConversion& conversion) override;

  // Sets the text, cut to what a file can hold, with its stored length and its plain form.
  void SetRichText(std::vector<uint8_t> text);

  FormTextRecord m_textRecord;
  std::vector<uint8_t> m_richText;
  std::string m_plainText;

 protected:
  using CWZFormObject::CWZFormObject;
  void SerializeText(CWZArchive& archive);
};

// Printed text.
class CWZRegTextObject final : public CWZTextObject {
 public:
  static constexpr FormObjectType kType = OT_REGTEXT;

  CWZRegTextObject() : CWZTextObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZRegTextObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitRegText(*this); }
  void GenerateLetters(CWZFormPage& page, FormSource source) override;
  bool FillMissingLetters(CWZFormPage& page) override;
  void Serialize(CWZArchive& archive) override;
};

class CWZFillableObject : public CWZTextObject {
 protected:
  using CWZTextObject::CWZTextObject;
};

class CWZFillGraphicObject final : public CWZFillableObject {
 public:
  static constexpr FormObjectType kType = OT_FILLGRAPHIC;

  CWZFillGraphicObject() : CWZFillableObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZFillGraphicObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitFillGraphic(*this); }
  void Serialize(CWZArchive& archive) override;

  uint16_t m_graphicValue = 0;
};

// Room for a written answer.
class CWZFillTextObject final : public CWZFillableObject {
 public:
  static constexpr FormObjectType kType = OT_FILLTEXT;

  CWZFillTextObject() : CWZFillableObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZFillTextObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitFillText(*this); }
  void GenerateLetters(CWZFormPage& page, FormSource source) override;
  void Serialize(CWZArchive& archive) override;

  FormFillRecord m_fillRecord;
  LETTER m_letterTemplate{.language = -1, .secondLanguage = -1};  // how the answer's letters would look; not stored
};

class CWZBooleanObject : public CWZFillableObject {
 public:
  void Serialize(CWZArchive& archive) override;
  bool ResolveLinks(const FormObjectList& objects) override;

  int16_t m_ownerIdx = 0;
  int16_t m_nextInGroupIdx = 0;
  int16_t m_firstStringLength = 0;
  int16_t m_secondStringLength = 0;
  std::string m_firstString;
  std::string m_secondString;
  CWZFormObject* m_owner = nullptr;
  CWZBooleanObject* m_nextInGroup = nullptr;

 protected:
  using CWZFillableObject::CWZFillableObject;
};

class CWZCheckboxObject final : public CWZBooleanObject {
 public:
  static constexpr FormObjectType kType = OT_CHECKBOX;

  CWZCheckboxObject() : CWZBooleanObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZCheckboxObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitCheckbox(*this); }
  void Serialize(CWZArchive& archive) override;

  uint8_t m_markStyle = MARK_UNKNOWN;
};

// A printed answer that is chosen by circling it.
class CWZCircleTextObject final : public CWZBooleanObject {
 public:
  static constexpr FormObjectType kType = OT_CIRTEXT;

  CWZCircleTextObject() : CWZBooleanObject(kType) {}
  std::unique_ptr<CWZFormObject> Clone() const override { return std::make_unique<CWZCircleTextObject>(*this); }
  void Accept(FormObjectVisitor& visitor) const override { visitor.VisitCircleText(*this); }
  void GenerateLetters(CWZFormPage& page, FormSource source) override;
  bool FillMissingLetters(CWZFormPage& page) override;
  void Serialize(CWZArchive& archive) override;
};

// A new object of the class that a type code names; null for a code without a class.
std::unique_ptr<CWZFormObject> CreateFormObject(uint8_t type);

// Orders by top, then by left.
bool CompareTopLeft(const CWZFormObject* a, const CWZFormObject* b);
