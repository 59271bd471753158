// The errors, warnings and trace lines of the document formatter. All of them leave through two hooks, which by
// default write to the store's log. Operations report through DFReporter and DFTrace (Util/DFTrace.h).
#pragma once

#include <string>

#include "dibrel/Geometry.h"
#include "dibrel/Result.h"
#include "dorvu/Types.h"

inline constexpr char kDFModuleTag[] = "DF";

// A failure of the document formatter's own making, as opposed to a RECERR from the store.
class CDFError {};

using DFErrorHook = void (*)(const char* file, int line, const char* message, RECERR code);
using DFLogHook = void (*)(const char* file, int line, const char* message);

void DFDefaultErrorHook(const char* file, int line, const char* message, RECERR code);
void DFDefaultLogHook(const char* file, int line, const char* message);
// A null argument keeps that hook.
void SetDFMessageHooks(DFErrorHook errorHook, DFLogHook logHook);

// The texts may be null.
void DFReportMessage(const char* prefix, RECERR code, const char* text, const char* file, int line);
void DFWarning(RECERR code, const char* text, const char* file, int line);
// Throws the code.
[[noreturn]] void DFError(RECERR code, const char* text, const char* file, int line);
void DFLog(const char* file, int line, const char* text);

// Whether anybody would read a DFLog line.
bool IsDFLogRead();
// The code of this thread's most recent DFError.
RECERR LastDFError();

// The document that fault reports name; empty when there is none. The registry of document formatters supplies it for
// as long as it exists.
std::u16string GetCurrentDocumentName();
void SetDocumentNameSource(std::u16string (*source)());

// "(3,12,1)" or "L_NULL_ID"
std::string ObjIdToString(const LS_OBJID& id);
// "[left,top,right,bottom]"
std::string RectToString(const tagRECT& rect);
