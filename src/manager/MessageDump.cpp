// The object dumps of attributes, messages and commands.
#include "Util/DFMessages.h"
#include "manager/MessageNames.h"
#include "morvat/IObjDump.h"
#include "morvat/QMVCommand.h"

namespace {

// Brackets the members between BeginObject and EndObject. The null test covers the lambdas too,
// which use the dump without testing it. Flush runs for nested objects as well, so an inner object
// is flushed before the outer one has ended.
template <class WriteMembers>
void DumpObject(IObjDump* dump, const char* className, WriteMembers writeMembers) {
  if (!dump) return;
  dump->BeginObject(className);
  writeMembers();
  dump->EndObject();
  dump->Flush();
}

// Writes the type ahead of the value, so a reader of the dump knows how to take the "Value"
// entries that follow.
template <class WriteValue>
void DumpAttr(IObjDump* dump, const char* className, const QMVMsgAttr& attr, WriteValue writeValue) {
  DumpObject(dump, className, [&] {
    dump->AddString("QMVMsgAttrType", MsgAttrTypeName(attr.GetType()));
    writeValue();
  });
}

// Writes the list's name as a label with the text "OBJ", followed by the list as a nested object.
// It uses the dump before any null test, so it may only be called from within DumpObject.
void DumpMemberList(IObjDump* dump, const char* name, const QMVMessageList& messages) {
  dump->AddString(name, "OBJ");
  messages.Dump(dump);
}

}  // namespace

void QMVErrorCodeMsgAttr::Dump(IObjDump* dump) const {
  DumpAttr(dump, "QMVErrorCodeMsgAttr", *this, [&] { dump->AddUInt("Value", ResultValue(m_value)); });
}

void QMVBoolMsgAttr::Dump(IObjDump* dump) const {
  DumpAttr(dump, "QMVBoolMsgAttr", *this, [&] { dump->AddBool("Value", m_value); });
}

void QMVIntMsgAttr::Dump(IObjDump* dump) const {
  DumpAttr(dump, "QMVIntMsgAttr", *this, [&] { dump->AddUInt("Value", m_value); });
}

void QMVRectMsgAttr::Dump(IObjDump* dump) const {
  DumpAttr(dump, "QMVRectMsgAttr", *this, [&] { dump->AddString("Value", RectToString(m_value).c_str()); });
}

void QMVShapeMsgAttr::Dump(IObjDump* dump) const {
  DumpAttr(dump, "QMVShapeMsgAttr", *this, [&] {
    dump->AddString("BoundingRect", RectToString(m_value.boundingRect).c_str());
    // Each rectangle gets its own entry under the same key. A shape without rectangles shows only
    // its BoundingRect.
    for (const tagRECT& rect : m_value.rects) dump->AddString("Value", RectToString(rect).c_str());
  });
}

void QMVObjIdListMsgAttr::Dump(IObjDump* dump) const {
  DumpAttr(dump, "QMVObjIdListMsgAttr", *this, [&] {
    // An empty list leaves just the attribute's type in the dump.
    for (const LS_OBJID& id : m_value) dump->AddString("Value", ObjIdToString(id).c_str());
  });
}

void QMVMsgAttrList::Dump(IObjDump* dump) const {
  DumpObject(dump, "QMVMsgAttrList", [&] {
    for (const auto& [id, attr] : m_attrs) {
      dump->AddUInt("AttrId", id);
      // The id is written even when its attribute is null, so an AttrId with no object after it
      // stands for an empty entry.
      if (attr) attr->Dump(dump);
    }
  });
}

void QMVMessage::Dump(IObjDump* dump) const {
  DumpObject(dump, "QMVMessage", [&] {
    // A type or id that is not in the name tables appears as "Unknown", without its number.
    dump->AddString("QMVMessageType", MessageTypeName(m_type));
    dump->AddString("QMVMessageId", MessageIdName(m_id));
    dump->AddUInt("Obj Type", m_objType);
    m_attrs.Dump(dump);
  });
}

void QMVMessageList::Dump(IObjDump* dump) const {
  DumpObject(dump, "QMVMessageList", [&] {
    // The size comes first, so an empty list shows as Size 0 and not as a bare object.
    dump->AddUInt("Size", size());
    for (const QMVMessage& message : m_messages) message.Dump(dump);
  });
}

// The three lists are all dumped as QMVMessageList, so only the label written before each tells
// them apart.
void QMVCommand::Dump(IObjDump* dump) const {
  DumpObject(dump, "QMVCommand", [&] {
    dump->AddUInt("ThreadId", 0);  // a command has no thread of its own
    DumpMemberList(dump, "CommandList", m_commands);
    DumpMemberList(dump, "ModificationList", m_modifications);
    dump->AddUInt("QMVClientId", m_clientId);
    DumpMemberList(dump, "Result", m_results);
  });
}
