// Turns the objects of a form page into page elements, in reading order, within one form frame.
#pragma once

#include <map>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "input/forms/CWZFormPage.h"
#include "input/forms/FormLetters.h"
#include "input/forms/FormStyles.h"

struct FormConversionInput {
  const CWZFormPage& form;
  FormSource source;
  const CLetterCont& letters;  // what the text lines' ranges index
  PFontContext& fonts;
  PixelScale resolution;
  int32_t letterBase = 0;  // how far a zone's letters have moved in the physical page
};

// Makes the form frame the zone's last child. What a failure has left half made stays there.
RECERR ConvertFormPage(NupaNode& zone, const FormConversionInput& input);

class Lfr2Nupa final : private FormObjectVisitor {
 public:
  // The page must have its physical layer.
  Lfr2Nupa(NupaPageHeader& page, const FormConversionInput& input);

  void Run(NupaNode& zone);

 private:
  void VisitBox(const CWZBoxObject& object) override { VisitChildren(object, ConvertBox(object)); }
  void VisitCell(const CWZCellObject& object) override { VisitChildren(object, ConvertFormCell(object)); }
  void VisitLine(const CWZLineObject& object) override { VisitChildren(object, ConvertLine(object)); }
  void VisitRegGraphic(const CWZRegGraphicObject& object) override { VisitChildren(object, ConvertRegGraphic(object)); }
  void VisitComb(const CWZCombObject& object) override { VisitChildren(object, ConvertComb(object)); }
  void VisitGroup(const CWZGroupObject& object) override { VisitChildren(object, m_currentParent); }
  void VisitSingleFill(const CWZSingleFillObject& object) override { VisitChildren(object, ConvertSingleFill(object)); }
  void VisitTable(const CWZTableObject& object) override;
  void VisitTextLine(const CWZTextLineObject& /*object*/) override {}
  void VisitCheckbox(const CWZCheckboxObject& object) override { VisitChildren(object, ConvertCheckbox(object)); }
  void VisitCircleText(const CWZCircleTextObject& object) override { VisitChildren(object, ConvertCircleText(object)); }
  void VisitFillGraphic(const CWZFillGraphicObject& object) override {
    VisitChildren(object, ConvertFillGraphic(object));
  }
  void VisitFillText(const CWZFillTextObject& object) override { VisitChildren(object, ConvertFillText(object)); }
  void VisitRegText(const CWZRegTextObject& object) override { VisitChildren(object, ConvertRegText(object)); }

  // Converts the object's contents into the node; without one they are dropped.
  void VisitChildren(const CWZFormObject& object, NupaNodePtr node);

  // Each works under the current parent, and returns the node for the object's contents.
  NupaNodePtr ConvertBox(const CWZBoxObject& object);
  NupaNodePtr ConvertLine(const CWZLineObject& object);
  NupaNodePtr ConvertRegGraphic(const CWZRegGraphicObject& object);
  NupaNodePtr ConvertSingleFill(const CWZSingleFillObject& object);
  NupaNodePtr ConvertFormTable(const CWZTableObject& object);
  NupaNodePtr ConvertFormCell(const CWZCellObject& object);
  NupaNodePtr ConvertComb(const CWZCombObject& object);
  NupaNodePtr ConvertCheckbox(const CWZCheckboxObject& object);
  NupaNodePtr ConvertCircleText(const CWZCircleTextObject& object);
  NupaNodePtr ConvertFillGraphic(const CWZFillGraphicObject& object);
  NupaNodePtr ConvertFillText(const CWZFillTextObject& object);
  NupaNodePtr ConvertRegText(const CWZRegTextObject& object);

  NupaShape ShapeOf(const CWZFormObject& object) const { return FormRectToShape(object.m_rect, m_input.resolution); }
  // A new child with the object's shape and frame.
  template <class Element>
  Ref<Element> MakeFramed(NupaNode& parent, const CWZFormObject& object) const {
    const Ref<Element> element = CreateChildNode<Element>(parent);
    element->m_shape = ShapeOf(object);
    ApplyAppearance(*element, object.m_appearance, m_input.resolution);
    return element;
  }
  Ref<NupaLArea> MakeFieldArea(const CWZFormObject& object, _LE_AREATYPE type);
  // The current parent when that is a table cell, or else a new area.
  NupaNodePtr CellOrFieldArea(const CWZFormObject& object, _LE_AREATYPE type);
  Ref<NupaLInputLine> MakeInputLine(NupaLFormGroup& group, const CWZFillTextObject& object, const tagRECT& box);
  // Where the line's letters are in the physical page; those of a form file are put there first.
  _LS_COUNTRANGE PlaceLetters(const CWZTextLineObject& line);
  void MoveLettersIntoGroup(_LS_COUNTRANGE block, NupaLFormGroup& group);

  // The nodes of a group's members, up to the first that has none.
  std::vector<NupaNodePtr> MemberNodes(const CWZGroupObject& group) const;
  void LinkGroupMembers(const CWZGroupObject& group);
  void LinkTabChain(const CWZTabObject& first);

  NupaPageHeader& m_page;
  FormConversionInput m_input;
  Ref<NupaPImage> m_image;
  FormLetterWriter m_letterWriter;
  std::map<const CWZFormObject*, std::vector<const CWZFormObject*>> m_contents;  // by parent, in reading order
  NupaNodePtr m_currentParent;
  int32_t m_placedCells = 0;  // of the innermost table
  int32_t m_writingLines = 0;
  std::map<const CWZFormObject*, NupaNodePtr> m_memberNodes;  // of check boxes and circle texts
  std::map<const CWZFormObject*, NupaNodePtr> m_tabNodes;     // the first node made for an object or its contents
};
