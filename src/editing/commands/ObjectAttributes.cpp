// Writes an object again, or sets one attribute of a top-level object.
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "editing/Edits.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "editing/commands/LayoutCommands.h"

namespace {

template <class Object, class Owner, class Value>
void SetAttribute(CRTPageFormatter& editor, LS_OBJID id, Value Owner::*attribute, const Value& value,
                  RECERR answer = RECERR::Ok) {
  const Ref<Object> object = FindTLO(*editor.m_logPage, id).As<Object>();
  if (!object) return editor.AddResult(RECERR::InvalidObject);
  try {
    editor.ReportModified(object);
    RecordAttributes(editor, object);
    object.get()->*attribute = value;
    WriteNode(*object);
    editor.AddResult(answer);
  } catch (...) {
    editor.AddResult(RECERR::GeneralError);
  }
}

}  // namespace

void SaveObject(CRTPageFormatter& editor, LS_OBJID id) {
  if (const NupaNodePtr object = FindNodeById(id, *editor.m_logPage)) {
    editor.ReportModified(object);
    RecordAttributes(editor, object);
    WriteSubTree(*object);
  }
  editor.AddResult(RECERR::Ok);
}

void SetTLOBackgroundColor(CRTPageFormatter& editor, LS_OBJID id, uint32_t color) {
  // The colour is set and written, and yet the answer is InvalidObject: the callers of this operation expect that code.
  SetAttribute<NupaLFramed>(editor, id, &NupaLFramed::m_backgroundColor, color, RECERR::InvalidObject);
}

void SetTLOBorders(CRTPageFormatter& editor, LS_OBJID id, const _LS_BORDER& borders) {
  SetAttribute<NupaLFramed>(editor, id, &NupaLFramed::m_border, borders);
}

void SetTLOLineAttr(CRTPageFormatter& editor, LS_OBJID id, const _LS_LINEATTR& lineAttr) {
  SetAttribute<NupaLRuleLine>(editor, id, &NupaLRuleLine::m_lineAttr, lineAttr);
}
