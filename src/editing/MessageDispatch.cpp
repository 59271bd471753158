/*
 * Turns a message into a call on the page formatter. Messages about the undo history, page
 * unloading and the color setting are handled directly by DispatchMessage; the others go to
 * RunPageCommand, which asks FindPageCommand for a closure and runs it. Attributes reads the
 * message's values by position, and Bind joins them to a command, giving an empty function when
 * one is absent. Finding the command changes nothing on the page, so an incomplete message is
 * dropped before any work starts. Undo, redo and the end of an undo group finish by recounting the
 * page's statistics.
 */
#include "editing/MessageDispatch.h"

#include <functional>

#include "Nupa/physical/NupaPageHeader.h"
#include "editing/commands/LayoutCommands.h"
#include "editing/zones/ZoneCommands.h"

namespace {

// Empty when a required attribute is missing.
using PageCommand = std::function<void(CRTPageFormatter&)>;

// Where the zone-creating messages carry their recognition values.
constexpr unsigned kNewZoneRecognition = 3;

// Keeps a reference to the message's list, so it must not outlive the message. The values it hands
// out are copies and may.
class Attributes {
 public:
  explicit Attributes(const QMVMessage& message) : m_attrs(message.m_attrs) {}

  bool HasFirst() const { return m_attrs.GetAttr(0u) != nullptr; }

  template <class Value = int32_t>
  std::optional<Value> Int(unsigned id) const {
    // A zero that was sent is a value: only a null pointer from the lookup gives an empty
    // optional.
    const int32_t* value = m_attrs.Find<QMVIntMsgAttr>(id);
    return value ? std::optional(static_cast<Value>(*value)) : std::nullopt;
  }

  std::optional<ObjIdList> Ids() const {
    const ObjIdList* ids = m_attrs.Find<QMVObjIdListMsgAttr>(0);
    return ids ? std::optional(*ids) : std::nullopt;
  }

  std::optional<NupaShape> Shape() const {
    const QMVShape* given = m_attrs.Find<QMVShapeMsgAttr>(0);
    if (!given) return std::nullopt;
    NupaShape shape;
    shape.boundingRect = given->boundingRect;
    shape.rects = given->rects;
    // A shape sent as a bare box gets that box as its one rectangle. With neither box nor
    // rectangles the optional is still filled, so the command is called with a shape that has no
    // rectangle.
    if (shape.rects.empty() && !IsVoidRect(shape.boundingRect)) shape.rects = {shape.boundingRect};
    return shape;
  }

  std::optional<NupaShape> Rect() const {
    const tagRECT* rect = m_attrs.Find<QMVRectMsgAttr>(0);
    return rect ? std::optional(NupaShape(*rect)) : std::nullopt;
  }

  std::optional<_LS_COUNTRANGE> Range() const {
    return Int(0) && Int(1) ? std::optional(_LS_COUNTRANGE{*Int(0), *Int(1)}) : std::nullopt;
  }

  // Reads three attributes in a row: with `first` at 3 it takes 3, 4 and 5. Each falls back on its
  // own, to `kFilterAll`, 0 and 0, so missing recognition values never stop a command.
  RecognitionValues Recognition(unsigned first) const {
    return {Int<uint32_t>(first).value_or(RecognitionValues::kFilterAll), Int(first + 1).value_or(0),
            Int(first + 2).value_or(0)};
  }

 private:
  const QMVMsgAttrList& m_attrs;
};

// The optional arguments are the required attributes.
template <class Command, class... Args>
PageCommand Bind(Command command, Args... args) {
  // `std::optional(args)` leaves an optional as it is and wraps a plain value such as `object` or
  // `L_ZONE_TEXT`, which therefore counts as present. The fold tests presence, not value, so an
  // attribute of 0 passes.
  return [command](auto... given) -> PageCommand {
    if (!(given && ...)) return nullptr;
    // Captured by copy, because the closure runs after FindPageCommand has returned and its locals
    // are gone.
    return [=](CRTPageFormatter& editor) { command(editor, *given...); };
  }(std::optional(args)...);
}

PageCommand FindPageCommand(const QMVMessage& message) {
  const Attributes attrs(message);
  const LS_OBJID object = message.GetObjId();
  // Read for every message, though only zone-creating cases use it. `MI_ChangeZoneContent` carries
  // its values from position 0 instead.
  const RecognitionValues recognition = attrs.Recognition(kNewZoneRecognition);
  switch (message.GetId()) {
    case MI_ChangeRODOfTLO:
      return Bind(ChangeRODOfTLO, attrs.Ids());
    case MI_ChangeRODInPTLO:
      return Bind(ChangeRODInPTLO, object, attrs.Ids());
    case MI_DeleteTLO:
      return Bind(DeleteTLO, attrs.Ids());
    case MI_BreakTLO:
      return Bind(BreakTLO, attrs.Ids());
    case MI_CreatePTLO:
      return Bind(CreatePTLO, attrs.Ids());
    case MI_CreateMTLO:
      return Bind(CreateMTLO, attrs.Ids());
    case MI_CreateTableArea:
      return Bind(CreateTableArea, attrs.Ids());
    case MI_CreatePictureArea:
      return Bind(CreatePictureArea, attrs.Ids());
    case MI_CreateTextArea:
      return Bind(CreateTextArea, attrs.Ids());
    case MI_ResizingPTLO:
      return Bind(ResizingPTLO, object, attrs.Shape());
    case MI_ChangeAreaType:
      return Bind(ChangeAreaType, attrs.Ids(), attrs.Int<_LE_GROUPTYPE>(1));
    case MI_CreateNewZone:
      return Bind(CreateZone, attrs.Shape(), attrs.Int<_LE_ZONETYPE>(1), recognition);
    case MI_CreateNewTextZones:
      return Bind(CreateZone, attrs.Shape(), L_ZONE_TEXT, recognition);
    case MI_CreateNewGraphicZone:
      return Bind(CreateZone, attrs.Shape(), L_ZONE_GRAPHIC, RecognitionValues());
    case MI_CreateNewTableZone:
      return Bind(CreateZone, attrs.Shape(), L_ZONE_TABLE, recognition);
    case MI_CreateNewKind6Zone:
      return Bind(CreateZone, attrs.Shape(), L_ZONE_AUTO, recognition);
    case MI_CreateNewKind5Zone:
      return Bind(CreateZone, attrs.Shape(), L_ZONE_IGNORE, RecognitionValues());
    case MI_ChangeZoneType:
      return Bind(ChangeZoneType, object, attrs.Int<_LE_ZONETYPE>(0));
    case MI_ChangeZoneShape:
      return Bind(ChangeZoneShape, object, attrs.Shape());
    case MI_ChangeTableGrids:
      // The attribute at 0 only has to exist: its value is not passed to the command.
      return attrs.HasFirst() ? Bind(ChangeTableGrids, object) : nullptr;
    case MI_ChangeZoneContent:
      return Bind(ChangeZoneContent, object, attrs.Recognition(0));
    case MI_AddRect:
      return Bind(AddRect, attrs.Rect(), attrs.Int<_LE_ZONETYPE>(1));
    case MI_SubRect:
      return Bind(SubRect, attrs.Rect());
    case MI_DeleteZone:
      return Bind(DeleteZone, object);
    case MI_SaveObject:
      return Bind(SaveObject, object);
    case MI_RedactTextRegion:
      return Bind(RedactTextRegion, object, attrs.Range());
    default:
      return nullptr;
  }
}

void RunPageCommand(CRTPageFormatter& editor, const QMVMessage& message) {
  const PageCommand command = FindPageCommand(message);
  // Tested before the page is: an unknown id or a missing attribute adds no result even with no
  // page loaded, while a complete message without a page adds `GeneralError`.
  if (!command) return;
  if (!editor.m_logPage || !editor.m_physPage) return editor.AddResult(RECERR::GeneralError);
  try {
    command(editor);
  } catch (RECERR) {
    // Only a RECERR leaves here. Anything else that `MI_BreakTLO` throws ends in the handler
    // below, as for other messages.
    if (message.GetId() == MI_BreakTLO) throw;
    editor.AddResult(RECERR::GeneralError);
  } catch (...) {
    editor.AddResult(RECERR::GeneralError);
  }
}

void RecountStatistics(CRTPageFormatter& editor) {
  if (editor.m_pageRoot) editor.m_pageRoot->CountStatistics();
}

void StepThroughHistory(CRTPageFormatter& editor, void (CUndoList::*step)()) {
  try {
    (editor.m_undoList.*step)();
    editor.AddResult(RECERR::Ok);
  } catch (...) {
    editor.AddResult(RECERR::GeneralError);
  }
  // Also after a failed step, which may have changed part of the page before it threw.
  RecountStatistics(editor);
}

void UndoCommand(CRTPageFormatter& editor) { StepThroughHistory(editor, &CUndoList::Undo); }
void RedoCommand(CRTPageFormatter& editor) { StepThroughHistory(editor, &CUndoList::Redo); }

void QueryUndoState(CRTPageFormatter& editor) {
  editor.NotifyAll(MI_UndoCount, editor.m_undoList.UndoCount());
  editor.NotifyAll(MI_RedoCount, editor.m_undoList.RedoCount());
  editor.AddResult(RECERR::Ok);
}

}  // namespace

// Compares ids by number: those from `MI_Undo` to `MI_UnloadPage`, both included, get no level, so
// the place of a new id in the enumeration decides whether it gets one.
bool IsUndoLevel(QMVMessageId id) {
  return (id < MI_Undo || id > MI_UnloadPage) && id != MI_QueryUndoState && id != MI_ClearUndo;
}

void DispatchMessage(CRTPageFormatter& editor, const QMVMessage& message) {
  switch (message.GetId()) {
    case MI_Undo:
      return UndoCommand(editor);
    case MI_Redo:
      return RedoCommand(editor);
    case MI_SetRetainColor:
      // Without the attribute the present setting stays.
      editor.m_retainColor = Attributes(message).Int(0).value_or(editor.m_retainColor);
      return;
    case MI_UnloadPage:
      return editor.UnloadPage();
    case MI_BeginUndoGroup:
      editor.NotifyAll(MI_UndoGroupBegun);
      return editor.m_undoList.AddGroupBegin();
    case MI_EndUndoGroup:
      editor.NotifyAll(MI_UndoGroupEnded);
      editor.m_undoList.AddGroupEnd();
      return RecountStatistics(editor);
    case MI_QueryUndoState:
      return QueryUndoState(editor);
    case MI_ClearUndo:
      return editor.m_undoList.Clear();
    default:
      return RunPageCommand(editor, message);
  }
}
