// The names of the message codes in dumps and traces; "Unknown" for a code without one.
#pragma once

#include "morvat/QMVMessage.h"

const char* MsgAttrTypeName(QMVMsgAttrType type);
const char* MessageTypeName(QMVMessageType type);
const char* MessageIdName(QMVMessageId id);
