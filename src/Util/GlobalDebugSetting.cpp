#include "Util/GlobalDebugSetting.h"

#include "Util/DumpPath.h"
#include "Util/LogSource.h"
#include "dorvu/Names.h"

void GlobalDebugSetting::Derive() {
  if (!enabled) {
    for (CBoolSetting* dependent : {&draw.enabled, &dump.enabled, &assertInternal, &assertExternal, &df.enabled}) {
      dependent->Reset();
    }
  }
  statistics.Derive(enabled);
  DeriveDocFormatterGroup();
}

void GlobalDebugSetting::DeriveDocFormatterGroup() {
  df.textFile.reset();
  if (!df.enabled) {
    for (CBoolSetting* dependent : {&df.dump, &df.check, &df.draw}) dependent->Reset();
  }
  if (df.check) df.checkPoints.Parse();
  if (df.draw) df.drawPoints.Parse();
  if (df.dump) {
    df.dumpPoints.Parse();
    df.textFile = OpenFile(MakeDumpPath(u"DocFormatter", u"txt"), "wt");
  }
}

void GlobalDebugSetting::WriteDebugLogLine(std::string_view category, std::u16string_view documentName,
                                           std::string_view text, const char* file, int line,
                                           const char* module) const {
  statistics.Append(category,
                    statistics.source
                        ? StrFormat("%s(%d) : %S\t%s\t%s\t\"%s\"\n", file, line, documentName, category, module, text)
                        : StrFormat("%S\t%s\t%s\t\"%s\"\n", documentName, category, module, text));
}

void GlobalDebugSetting::ReportFault(RECERR code, std::string_view text, std::u16string_view documentName,
                                     const char* file, int line, const char* module) const {
  Report("Fault", StrFormat("%s (%s)", text, L_GetErrorName(code)), documentName, file, line, module);
}

void GlobalDebugSetting::Fault(RECERR code, std::string_view text, std::u16string_view documentName, const char* file,
                               int line, const char* module) const {
  ReportFault(code, text, documentName, file, line, module);
}

void GlobalDebugSetting::FaultAndThrow(RECERR code, std::string_view text, std::u16string_view documentName,
                                       const char* file, int line, const char* module) const {
  Fault(code, text, documentName, file, line, module);
  throw code;
}

void GlobalDebugSetting::ReportException(std::string_view text, std::u16string_view documentName, const char* file,
                                         int line, const char* module) const {
  Report("Exception", text, documentName, file, line, module);
  if (rethrowExceptions) throw;
}

void GlobalDebugSetting::ReportExceptionAndRethrow(std::string_view text, std::u16string_view documentName,
                                                   const char* file, int line, const char* module) const {
  ReportException(text, documentName, file, line, module);
  throw;
}

void GlobalDebugSetting::InternalAssert(std::string_view text, std::u16string_view documentName, const char* file,
                                        int line, const char* module) {
  WriteDebugLogLine("Assert", documentName, text, file, line, module);
}

void GlobalDebugSetting::ExternalAssert(std::string_view text, std::u16string_view documentName, const char* file,
                                        int line, const char* module) {
  InternalAssert(text, documentName, file, line, module);
}

void GlobalDebugSetting::Report(std::string_view category, std::string_view text, std::u16string_view documentName,
                                const char* file, int line, const char* module) const {
  LogSource{module, file}.Log(text, line);
  WriteDebugLogLine(category, documentName, text, file, line, module);
  WriteDebugLogLine("Assert", documentName, text, file, line, module);
}
