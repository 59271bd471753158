// Reads a message's attributes and calls its command.
#pragma once

#include "morvat/QMVMessage.h"

class CRTPageFormatter;

// The message gets a level in the undo history, also when it changes nothing.
bool IsUndoLevel(QMVMessageId id);

// A message that lacks a required attribute does nothing. A command that fails adds `RECERR::GeneralError`; only the
// store errors of `MI_BreakTLO` are thrown, and end the whole command.
void DispatchMessage(CRTPageFormatter& editor, const QMVMessage& message);
