/*
 * Turns the numeric codes of attribute types, message types and message ids into the texts used in
 * dumps. Each of the three public functions hands its own table to NameOf, which searches it from
 * the front and falls back to "Unknown". The results are string literals, so callers neither free
 * them nor need to copy them. No state is kept between calls.
 */
#include "manager/MessageNames.h"

#include <algorithm>
#include <span>

namespace {

// Holds the code as a plain int32_t, so that one search serves all three enumerations.
struct CodeName {
  int32_t code;
  const char* name;
};

// A new attribute type needs an entry here, or its dumps will read "Unknown". That text differs
// from "MAT_Unknown", which stands for the listed code of that name.
constexpr CodeName kAttrTypeNames[] = {
    {MAT_Unknown, "MAT_Unknown"},     {MAT_ErrorCode, "MAT_ErrorCode"}, {MAT_ObjId, "MAT_ObjId"},
    {MAT_ObjIdList, "MAT_ObjIdList"}, {MAT_Bool, "MAT_Bool"},           {MAT_Color, "MAT_Color"},
    {MAT_Border, "MAT_Border"},       {MAT_Shape, "MAT_Shape"},         {MAT_LineAttr, "MAT_LineAttr"},
    {MAT_Rect, "MAT_Rect"},           {MAT_UInt, "MAT_UInt"},           {MAT_Int, "MAT_Int"},
    {MAT_List, "MAT_List"},           {MAT_UIntList, "MAT_UIntList"},
};

constexpr CodeName kTypeNames[] = {
    {MT_Unknown, "MT_Unknown"},
    {MT_Command, "MT_Command"},
    {MT_Notification, "MT_Notification"},
    {MT_Modification, "MT_Modification"},
};

// The first name of a value wins.
constexpr CodeName kIdNames[] = {
    {MI_Unknown, "MI_Unknown"},
    {MI_ChangeRODOfTLO, "MI_ChangeRODOfTLO"},
    {MI_ChangeRODInPTLO, "MI_ChangeRODInPTLO"},
    {MI_DeleteTLO, "MI_DeleteTLO"},
    {MI_BreakTLO, "MI_BreakTLO"},
    {MI_CreatePTLO, "MI_CreatePTLO"},
    {MI_CreateMTLO, "MI_CreateMTLO"},
    {MI_CreateTableArea, "MI_CreateTableArea"},
    {MI_CreatePictureArea, "MI_CreatePictureArea"},
    {MI_CreateTextArea, "MI_CreateTextArea"},
    {MI_ResizingPTLO, "MI_ResizingPTLO"},
    {MI_ChangeAreaType, "MI_ChangeAreaType"},
    {MI_CreateNewZone, "MI_CreateNewZone"},
    {MI_CreateNewTextZones, "MI_CreateNewTextZones"},
    {MI_CreateNewGraphicZone, "MI_CreateNewGraphicZone"},
    {MI_CreateNewTableZone, "MI_CreateNewTableZone"},
    {MI_ChangeZoneType, "MI_ChangeZoneType"},
    {MI_ChangeZoneShape, "MI_ChangeZoneShape"},
    {MI_ChangeTableGrids, "MI_ChangeTableGrids"},
    {MI_ChangeZoneContent, "MI_ChangeZoneContent"},
    {MI_AddRect, "MI_AddRect"},
    {MI_SubRect, "MI_SubRect"},
    {MI_DeleteZone, "MI_DeleteZone"},
    {MI_Undo, "MI_Undo"},
    {MI_Redo, "MI_Redo"},
    {MI_StartCommand, "MI_StartCommand"},
    {MI_EndCommand, "MI_EndCommand"},
    {MI_OpenObject, "MI_OpenObject"},
    {MI_ClosePage, "MI_ClosePage"},
    {MI_Progress, "MI_Progress"},
    {MI_NewObject, "MI_NewObject"},
    {MI_DeleteObject, "MI_DeleteObject"},
    {MI_ModifyObject, "MI_ModifyObject"},
};

// Compares only the code member of each entry and returns the first match, so the order of a table
// matters where two names share a value. The result is never null.
const char* NameOf(std::span<const CodeName> names, int32_t code) {
  const auto entry = std::ranges::find(names, code, &CodeName::code);
  return entry == names.end() ? "Unknown" : entry->name;
}

}  // namespace

// The enumerations convert to int32_t without a cast, so the compiler would not notice a function
// paired with the wrong table.
const char* MsgAttrTypeName(QMVMsgAttrType type) { return NameOf(kAttrTypeNames, type); }
const char* MessageTypeName(QMVMessageType type) { return NameOf(kTypeNames, type); }
const char* MessageIdName(QMVMessageId id) { return NameOf(kIdNames, id); }
