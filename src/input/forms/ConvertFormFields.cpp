// Converts the objects of a form that are there to be filled in.
#include "Nupa/form/NupaLCheckBox.h"
#include "Nupa/form/NupaLCircleText.h"
#include "Nupa/form/NupaLFillGraphics.h"
#include "Nupa/form/NupaLFormGroup.h"
#include "Nupa/form/NupaLInputLine.h"
#include "Nupa/layout/NupaLArea.h"
#include "input/forms/Lfr2Nupa.h"

namespace {

// A line with room for more characters is held open by one tab instead of a space for each.
constexpr int32_t kMaxSpacesPerLine = 119;
// For a whole form, so that a damaged one cannot exhaust the memory. After that a field gets one line.
constexpr int32_t kMaxWritingLines = 10000;

const CWZFormObject* OwnerKey(const CWZBooleanObject& object) {
  return object.m_parent ? object.m_parent : object.m_owner;
}

std::string QualifiedName(const CWZBooleanObject& object) {
  return object.m_owner ? object.m_owner->m_name + "::" + object.m_name : object.m_name;
}

std::string CheckBoxName(const CWZCheckboxObject& object) {
  std::string name = QualifiedName(object);
  if (name.empty() && object.m_parent) name = object.m_parent->m_name;
  return object.m_appearance.Has(APPPARM_CHKBOX_RB) ? name + "_RB" : name;
}

// The first of `count` equal letters that fill the box.
LETTER FillingLetter(LETTER letter, char16_t code, const tagRECT& box, int32_t count) {
  letter.code = code;
  letter.x = static_cast<uint16_t>(box.left);
  letter.y = static_cast<uint16_t>(box.top);
  letter.width = static_cast<uint16_t>(Width(box) / std::max(count, 1));
  letter.height = static_cast<uint16_t>(Height(box));
  return letter;
}

std::vector<tagRECT> WritingLineBoxes(const CWZFillTextObject& object, const tagRECT& room, int32_t maxLines) {
  const FormTextRecord& text = object.m_textRecord;
  const int32_t pitch = text.linePitch;
  const auto hasRoomBelow = [&](int32_t top) { return top + 2 * int64_t{pitch} < room.bottom; };
  int32_t top = text.vertJustification & VERTJUST_TOP ? room.top : room.top + text.baselineOffset - pitch;

  std::vector<tagRECT> boxes{room};
  if (pitch > 0 && maxLines > 1 && !(text.flags & TEXTPARM_SINGLELINE) && hasRoomBelow(top)) {
    boxes.front().bottom = top + pitch;
    while (hasRoomBelow(top) && std::ssize(boxes) < maxLines) {
      top += pitch;
      boxes.push_back({room.left, top, room.right, top + pitch});
    }
  }
  if (object.m_appearance.Has(APPPARM_FILLINDENTED)) boxes.front().left += text.firstLineIndent;
  return boxes;
}

void Cover(_LS_COUNTRANGE& range, _LS_COUNTRANGE part) {
  range = range.low < 0 ? part : _LS_COUNTRANGE{std::min(range.low, part.low), std::max(range.high, part.high)};
}

}  // namespace

NupaNodePtr Lfr2Nupa::ConvertComb(const CWZCombObject& object) {
  const auto group = MakeFramed<NupaLFormGroup>(*CellOrFieldArea(object, L_AREA_TEXT), object);
  group->m_formType = L_FORM_COMB;
  group->m_fieldName = ConvertFormName(object.m_name);
  m_tabNodes[&object] = group;
  return group;
}

NupaNodePtr Lfr2Nupa::ConvertCheckbox(const CWZCheckboxObject& object) {
  const NupaNodePtr container = object.m_parent ? m_currentParent : NupaNodePtr(MakeFieldArea(object, L_AREA_TEXT));
  const auto box = MakeFramed<NupaLCheckBox>(*container, object);
  box->m_fieldName = ConvertFormName(CheckBoxName(object));
  box->m_Range = m_letterWriter.AppendSyntheticLetters(FillingLetter({}, u' ', object.m_rect, 1), 1);
  m_memberNodes[&object] = box;
  m_tabNodes.emplace(OwnerKey(object), box);
  return box;
}

NupaNodePtr Lfr2Nupa::ConvertCircleText(const CWZCircleTextObject& object) {
  const auto* line = dynamic_cast<const CWZTextLineObject*>(object.m_firstChild);
  if (!line) return nullptr;
  if (!line->HasLetters()) {
    m_tabNodes.emplace(OwnerKey(object), nullptr);
    return nullptr;
  }
  const NupaNodePtr area =
      m_currentParent.Is<NupaLArea>() ? m_currentParent : NupaNodePtr(MakeFieldArea(object, L_AREA_TEXT));
  const auto text = MakeFramed<NupaLCircleText>(*area, object);
  text->m_shape = ShapeOf(*line);
  text->m_fieldName = ConvertFormName(QualifiedName(object));
  text->m_Range = PlaceLetters(*line);
  m_memberNodes[&object] = text;
  m_tabNodes.emplace(OwnerKey(object), text);
  return text;
}

NupaNodePtr Lfr2Nupa::ConvertFillGraphic(const CWZFillGraphicObject& object) {
  const auto field = MakeFramed<NupaLFillGraphics>(*CellOrFieldArea(object, L_AREA_PICTURE), object);
  field->m_fieldName = ConvertFormName(object.m_name);
  m_tabNodes.emplace(object.m_parent, field);
  return field;
}

NupaNodePtr Lfr2Nupa::ConvertFillText(const CWZFillTextObject& object) {
  const auto* room = dynamic_cast<const CWZTextLineObject*>(object.m_firstChild);
  if (!room) return nullptr;
  const bool inGroup = m_currentParent.Is<NupaLFormGroup>();
  const auto group =
      inGroup ? m_currentParent.As<NupaLFormGroup>() : MakeFramed<NupaLFormGroup>(*m_currentParent, object);
  if (!inGroup) {
    group->m_formType = L_FORM_MULTILINE;
    if (object.m_parent) group->m_fieldName = ConvertFormName(object.m_parent->m_name);
    m_tabNodes.emplace(object.m_parent, group);
  }
  for (const tagRECT& box : WritingLineBoxes(object, room->m_rect, kMaxWritingLines - m_writingLines)) {
    const Ref<NupaLInputLine> line = MakeInputLine(*group, object, box);
    if (!inGroup) continue;
    // It is one box of a comb, and shows that box's frame.
    line->m_shape = ShapeOf(object);
    ApplyAppearance(*line, object.m_appearance, m_input.resolution);
    Cover(group->m_Range, line->m_Range);
  }
  return group;
}

Ref<NupaLInputLine> Lfr2Nupa::MakeInputLine(NupaLFormGroup& group, const CWZFillTextObject& object,
                                            const tagRECT& box) {
  ++m_writingLines;
  const auto line = CreateChildNode<NupaLInputLine>(group);
  line->m_shape = FormRectToShape(box, m_input.resolution);
  const FormFillRecord& fill = object.m_fillRecord;
  if (!object.m_appearance.Has(APPPARM_FILLCLEAR)) {
    line->m_border.bottom = {FormLineStyle(fill.lineStyle), FormLineWidth(fill.lineWidth), fill.lineColor};
  }
  const bool asTab = fill.cellCount > kMaxSpacesPerLine;
  const int32_t count = asTab ? 1 : fill.cellCount;
  line->m_Range = m_letterWriter.AppendSyntheticLetters(
      FillingLetter(object.m_letterTemplate, asTab ? u'\t' : u' ', box, count), count);
  return line;
}
