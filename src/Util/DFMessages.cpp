/*
 * Passes the document formatter's messages to two replaceable hooks shared by all threads.
 * Warnings and errors both go through DFReportMessage, which adds the prefix; trace lines go
 * straight to the log hook. The hooks are atomic, so one may be exchanged while another thread
 * reports.
 */
#include "Util/DFMessages.h"

#include <atomic>

#include "Util/LogSource.h"
#include "dibrel/Format.h"
#include "dorvu/Log.h"

namespace {

std::atomic<DFErrorHook> g_errorHook = DFDefaultErrorHook;
std::atomic<DFLogHook> g_logHook = DFDefaultLogHook;
std::atomic<std::u16string (*)()> g_documentNameSource = nullptr;
// Per thread: documents may be formatted side by side, and an export asks for the code of its own run's failure.
thread_local RECERR t_lastError = RECERR::Ok;

}  // namespace

void DFDefaultErrorHook(const char* file, int line, const char* message, RECERR code) {
  LogSource{kDFModuleTag, file}.Error(TextOrEmpty(message), code, line);
}

void DFDefaultLogHook(const char* file, int line, const char* message) {
  LogSource{kDFModuleTag, file}.Log(TextOrEmpty(message), line);
}

void SetDFMessageHooks(DFErrorHook errorHook, DFLogHook logHook) {
  // Ignoring null keeps both hooks callable, which is why the callers load and call them without a
  // test.
  if (errorHook) g_errorHook = errorHook;
  if (logHook) g_logHook = logHook;
}

void DFReportMessage(const char* prefix, RECERR code, const char* text, const char* file, int line) {
  // The message is a temporary: a hook that wants to keep it must copy it.
  g_errorHook.load()(file, line, StrFormat("%s%s", prefix, text).c_str(), code);
}

void DFWarning(RECERR code, const char* text, const char* file, int line) {
  DFReportMessage("WARNING: ", code, text, file, line);
}

void DFError(RECERR code, const char* text, const char* file, int line) {
  DFReportMessage("ERROR : ", code, text, file, line);
  // Stored before the throw, so whoever catches the code can also ask LastDFError. Warnings leave
  // it unchanged, and no success resets it.
  t_lastError = code;
  throw code;
}

void DFLog(const char* file, int line, const char* text) { g_logHook.load()(file, line, text); }

// A replaced hook counts as a reader.
bool IsDFLogRead() { return g_logHook != DFDefaultLogHook || L_HasLogSink(); }

RECERR LastDFError() { return t_lastError; }

std::u16string GetCurrentDocumentName() {
  // Loaded once, so a reset by another thread cannot fall between test and call.
  const auto source = g_documentNameSource.load();
  return source ? source() : std::u16string();
}

void SetDocumentNameSource(std::u16string (*source)()) { g_documentNameSource = source; }

std::string ObjIdToString(const LS_OBJID& id) {
  return id.IsNull() ? "L_NULL_ID" : StrFormat("(%u,%u,%u)", id.sectionId, id.pageId, id.localId);
}

std::string RectToString(const tagRECT& rect) {
  return StrFormat("[%d,%d,%d,%d]", rect.left, rect.top, rect.right, rect.bottom);
}
