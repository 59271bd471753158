// What passes through a formatter manager: commands, notifications and modifications.
#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "dibrel/Api.h"
#include "dorvu/Types.h"
#include "morvat/QMVMsgAttr.h"

enum QMVMessageType : int32_t {
  MT_Unknown = 0,
  MT_Command = 1,
  MT_Notification = 2,
  MT_Modification = 3,
};

// The comments give the attributes by id. "Recognition" is three optional integers: character filter, filling method
// and recognition module. A TLO is a top-level object of a page, a PTLO one that holds others, an MTLO a multi-column.
enum QMVMessageId : int32_t {
  MI_Unknown = 0,

  // Commands.
  MI_ChangeRODOfTLO = 0,         // 0: id list, in the new reading order
  MI_ChangeRODInPTLO = 1,        // 0: id list, in the new reading order
  MI_DeleteTLO = 2,              // 0: id list
  MI_BreakTLO = 3,               // 0: id list
  MI_CreatePTLO = 4,             // 0: id list
  MI_CreateMTLO = 5,             // 0: id list
  MI_CreateTableArea = 6,        // 0: id list
  MI_CreatePictureArea = 7,      // 0: id list
  MI_CreateTextArea = 8,         // 0: id list
  MI_ResizingPTLO = 9,           // 0: shape
  MI_ChangeAreaType = 10,        // 0: id list, 1: the area type
  MI_CreateNewZone = 11,         // 0: shape, 1: the zone kind, 3 to 5: recognition
  MI_CreateNewTextZones = 12,    // 0: shape, 3 to 5: recognition
  MI_CreateNewGraphicZone = 13,  // 0: shape
  MI_CreateNewTableZone = 14,    // 0: shape, 3 to 5: recognition
  MI_CreateNewKind6Zone = 15,    // 0: shape, 3 to 5: recognition
  MI_CreateNewKind5Zone = 16,    // 0: shape
  MI_ChangeZoneType = 17,        // 0: the zone kind
  MI_ChangeZoneShape = 18,       // 0: shape
  MI_ChangeTableGrids = 19,      // 0: any attribute
  MI_ChangeZoneContent = 20,     // 0 to 2: recognition
  MI_AddRect = 21,               // 0: rectangle, 1: the zone kind
  MI_SubRect = 22,               // 0: rectangle
  MI_DeleteZone = 23,
  MI_SaveObject = 24,
  MI_RedactTextRegion = 25,  // 0 and 1: the range of letters
  MI_Undo = 26,
  MI_Redo = 27,
  MI_SetRetainColor = 28,  // 0: integer
  MI_LoadPage = 29,
  MI_UnloadPage = 30,
  MI_BeginUndoGroup = 31,
  MI_EndUndoGroup = 32,
  MI_QueryUndoState = 33,
  MI_ClearUndo = 34,

  // Notifications.
  MI_StartCommand = 0x1000000,
  MI_EndCommand = 0x1000001,  // as a command's result, it holds the result codes
  MI_UndoGroupBegun = 0x1000002,
  MI_UndoGroupEnded = 0x1000003,
  MI_OpenObject = 0x1000004,  // 0: Boolean
  MI_ClosePage = 0x1000005,
  MI_Progress = 0x1000006,  // 0: the percentage
  MI_UndoCount = 0x1000007,
  MI_RedoCount = 0x1000008,

  // Modifications.
  MI_NewObject = 0x2000000,
  MI_DeleteObject = 0x2000001,
  MI_ModifyObject = 0x2000002,
};

// The command client id does not travel with copies: a copy has none, and assigning leaves the target's.
class MORVAT_API QMVMessage {
 public:
  QMVMessage() = default;
  explicit QMVMessage(QMVMessageType type, QMVMessageId id = MI_Unknown, LS_OBJID objId = L_NULL_ID,
                      L_OBJTYPE objType = {})
      : m_type(type), m_id(id), m_objId(objId), m_objType(objType) {}
  QMVMessage(const QMVMessage& other);
  QMVMessage& operator=(const QMVMessage& other);

  // Compares type, id and object type only: messages about different objects can be equal.
  bool operator==(const QMVMessage& other) const;
  // By type, id, object id and object type.
  bool operator<(const QMVMessage& other) const;

  void SetType(QMVMessageType type) { m_type = type; }
  QMVMessageType GetType() const { return m_type; }
  void SetId(QMVMessageId id) { m_id = id; }
  QMVMessageId GetId() const { return m_id; }
  void SetObjId(LS_OBJID objId) { m_objId = objId; }
  LS_OBJID GetObjId() const { return m_objId; }
  void SetObjType(L_OBJTYPE objType) { m_objType = objType; }
  L_OBJTYPE GetObjType() const { return m_objType; }
  void GetObjType(L_OBJTYPE& objType) const { objType = m_objType; }
  // The client whose command produced the message; 0 for none.
  void SetCommandClientId(unsigned clientId) { m_commandClientId = clientId; }
  void GetCommandClientId(unsigned& clientId) const { clientId = m_commandClientId; }

  void Dump(IObjDump* dump) const;

  QMVMsgAttrList m_attrs;

 private:
  QMVMessageType m_type = MT_Unknown;
  QMVMessageId m_id = MI_Unknown;
  LS_OBJID m_objId;
  L_OBJTYPE m_objType = {};
  unsigned m_commandClientId = 0;
};

// Holds copies of the messages that it is given.
class MORVAT_API QMVMessageList {
 public:
  using value_type = QMVMessage;
  using const_iterator = std::list<QMVMessage>::const_iterator;
  using IterMap = std::multimap<LS_OBJID, const_iterator>;

  QMVMessageList() = default;
  QMVMessageList(std::initializer_list<QMVMessage> messages) : m_messages(messages) {}

  void push_back(const QMVMessage& message) { m_messages.push_back(message); }
  void push_front(const QMVMessage& message) { m_messages.push_front(message); }
  void AddMessage(const QMVMessage& message) { push_back(message); }
  void AddMessages(const QMVMessageList& other);
  void clear() { m_messages.clear(); }

  size_t size() const { return m_messages.size(); }
  bool empty() const { return m_messages.empty(); }
  const_iterator begin() const { return m_messages.begin(); }
  const_iterator end() const { return m_messages.end(); }
  // An index beyond the end gives the first message; an empty list throws std::out_of_range.
  const QMVMessage& operator[](size_t index) const;

  // Of an object that has a message with this id, only such messages stay.
  void KeepThisTypeFromSameId(QMVMessageId id);
  // Of an object's messages with this id, only the last stays.
  void KeepLastFromSameId(QMVMessageId id);
  // Replaces the map's content with the position of every message by its object, in list order.
  void CreateIterMap(IterMap& positions) const;

  void Dump(IObjDump* dump) const;

 private:
  std::list<QMVMessage> m_messages;
};
