// An operation on form objects that depends on their class.
#pragma once

// Declarations are enough here because the methods take references; visitors that look inside an
// object need its full class.
class CWZBoxObject;
class CWZCellObject;
class CWZLineObject;
class CWZRegGraphicObject;
class CWZCombObject;
class CWZGroupObject;
class CWZSingleFillObject;
class CWZTableObject;
class CWZTextLineObject;
class CWZCheckboxObject;
class CWZCircleTextObject;
class CWZFillGraphicObject;
class CWZFillTextObject;
class CWZRegTextObject;

// There is one method for each class that CreateFormObject can make. All are pure virtual, so
// adding one for a new class makes every concrete visitor handle it before it compiles. Objects
// are passed as const and cannot be changed through the reference.
class FormObjectVisitor {
 public:
  virtual void VisitBox(const CWZBoxObject& object) = 0;
  virtual void VisitCell(const CWZCellObject& object) = 0;
  virtual void VisitLine(const CWZLineObject& object) = 0;
  virtual void VisitRegGraphic(const CWZRegGraphicObject& object) = 0;
  virtual void VisitComb(const CWZCombObject& object) = 0;
  virtual void VisitGroup(const CWZGroupObject& object) = 0;
  virtual void VisitSingleFill(const CWZSingleFillObject& object) = 0;
  virtual void VisitTable(const CWZTableObject& object) = 0;
  virtual void VisitTextLine(const CWZTextLineObject& object) = 0;
  virtual void VisitCheckbox(const CWZCheckboxObject& object) = 0;
  virtual void VisitCircleText(const CWZCircleTextObject& object) = 0;
  virtual void VisitFillGraphic(const CWZFillGraphicObject& object) = 0;
  virtual void VisitFillText(const CWZFillTextObject& object) = 0;
  virtual void VisitRegText(const CWZRegTextObject& object) = 0;

 protected:
  // Protected and not virtual: a visitor cannot be deleted through this interface.
  ~FormObjectVisitor() = default;
};
