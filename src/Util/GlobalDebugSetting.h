// The library's own debug settings ("Formatter.debug"), through which the document formatter reports its faults.
#pragma once

#include <list>
#include <string_view>

#include "Util/DebugGroups.h"
#include "Util/NupaAssert.h"
#include "dibrel/Files.h"
#include "dibrel/Result.h"

struct DFDebugSetting {
  CBoolSetting enabled{"Formatter.debug.df", kSettingTuning};
  CBoolSetting dump{"Formatter.debug.df.dump", kSettingTuning};
  CBoolSetting check{"Formatter.debug.df.check", kSettingTuning};
  CBoolSetting draw{"Formatter.debug.df.draw", kSettingTuning};
  CBoolSetting waitAtDraw{"Formatter.debug.df.waitAtDraw", kSettingTuning};
  UniqueFile textFile;  // "DocFormatter.txt" in the dump directory, while dumping is on
  CategoryListSetting dumpPoints{"Formatter.debug.df.enabledDumpPoints"};
  CategoryListSetting checkPoints{"Formatter.debug.df.enabledCheckPoints"};
  CategoryListSetting drawPoints{"Formatter.debug.df.enabledDrawPoints"};
};

struct NupaCheckError;
class MANWIN;

class GlobalDebugSetting final : public INupaAssert {
 public:
  // Turns off what hangs on a switch that is off, and readies the files and lists of what stays on.
  void Derive();

  // Counts a check that had findings, and lists, draws and dumps them as the check group says. Defined with the
  // checkpoints, in Nupa/diag.
  void Check(std::string_view point, std::u16string_view documentName, const std::list<NupaCheckError>& findings,
             MANWIN* window);

  // A line of the statistics file.
  void WriteDebugLogLine(std::string_view category, std::u16string_view documentName, std::string_view text,
                         const char* file, int line, const char* module) const;

  // Logs the text with the name of the code, and notes it in the statistics as a fault and as an assert.
  void ReportFault(RECERR code, std::string_view text, std::u16string_view documentName, const char* file, int line,
                   const char* module) const;
  // What every failure handler of the document formatter calls: `ReportFault`.
  void Fault(RECERR code, std::string_view text, std::u16string_view documentName, const char* file, int line,
             const char* module) const;
  [[noreturn]] void FaultAndThrow(RECERR code, std::string_view text, std::u16string_view documentName,
                                  const char* file, int line, const char* module) const;

  // For use inside a handler. The first passes the exception on only when rethrowExceptions is set.
  void ReportException(std::string_view text, std::u16string_view documentName, const char* file, int line,
                       const char* module) const;
  [[noreturn]] void ReportExceptionAndRethrow(std::string_view text, std::u16string_view documentName, const char* file,
                                              int line, const char* module) const;

  void InternalAssert(std::string_view text, std::u16string_view documentName, const char* file, int line,
                      const char* module) override;
  void ExternalAssert(std::string_view text, std::u16string_view documentName, const char* file, int line,
                      const char* module) override;

  CBoolSetting enabled{"Formatter.debug", kSettingTuning};
  CBoolSetting showSts{"Formatter.debug.showSts", kSettingTuning};
  DebugDrawGroup draw{{.enabled = "Formatter.debug.draw",
                       .drawImage = "Formatter.debug.draw.drawImage",
                       .xPos = "Formatter.debug.draw.xPos",
                       .yPos = "Formatter.debug.draw.yPos",
                       .screenHeight = "Formatter.debug.draw.screenHeight",
                       .screenWidth = "Formatter.debug.draw.screenWidth"}};
  DebugDumpGroup dump{{.enabled = "Formatter.debug.dump",
                       .dumpDir = "Formatter.debug.dump.dumpDir",
                       .keepLast = "Formatter.debug.dump.keepLast"}};
  CUStringSetting memLeak{"Formatter.debug.dump.memLeak", kSettingTuning};
  CBoolSetting assertInternal{"Formatter.debug.assert.internal", kSettingTuning};
  CBoolSetting assertExternal{"Formatter.debug.assert.external", kSettingTuning};
  CIntSetting numOfAssert{"Formatter.debug.assert.numOfAssert", kSettingTuning};
  DebugStatisticsGroup statistics{{.enabled = "Formatter.debug.statistics",
                                   .statisticsFilePath = "Formatter.debug.statistics.statisticsFilePath",
                                   .enabledCategories = "Formatter.debug.statistics.enabledCategories",
                                   .filePathType = "Formatter.debug.statistics.filePathType",
                                   .source = "Formatter.debug.statistics.source",
                                   .debugWnd = "Formatter.debug.statistics.debugWnd"}};
  DebugCheckGroup check{{.enabled = "Formatter.debug.check",
                         .doAssert = "Formatter.debug.check.doAssert",
                         .list = "Formatter.debug.check.list",
                         .draw = "Formatter.debug.check.draw",
                         .dump = "Formatter.debug.check.dump",
                         .breakImmediately = "Formatter.debug.check.breakImmediately",
                         .numOfError = "Formatter.debug.check.numOfError"}};
  DFDebugSetting df;
  bool rethrowExceptions = false;  // nothing in the library sets it: a debugging aid

 private:
  void DeriveDocFormatterGroup();
  void Report(std::string_view category, std::string_view text, std::u16string_view documentName, const char* file,
              int line, const char* module) const;
};
