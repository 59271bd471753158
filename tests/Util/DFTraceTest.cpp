#include "Util/DFTrace.h"
#include "Util/TraceLog.h"
#include "dibrel/Log.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

template <class Body>
RECERR ThrownCode(Body body) {
  try {
    body();
  } catch (RECERR code) {
    return code;
  }
  return RECERR::Ok;
}

TEST(DFTrace, AFailedStoreCallIsReportedAndThrownWithoutAnEndLine) {
  const LogCapture log;
  const RECERR thrown = ThrownCode([] {
    const DFTrace trace(kDFFormatterSource, "Move");
    trace.Check(RECERR::Ok, "L_First()");
    trace.Check(RECERR::NotSupported, "L_Second( id )");
  });

  EXPECT_EQ(thrown, RECERR::NotSupported);
  EXPECT_EQ(LastDFError(), RECERR::NotSupported);
  EXPECT_EQ(LastStoreResult(), RECERR::NotSupported);
  EXPECT_THAT(log.texts, ElementsAre("Move : Start", StartsWith("Move calling : L_Second( id ) ("),
                                     "ERROR : Move calling : L_Second( id )"));
}

TEST(DFTrace, OnlyTheNullIdFailsACreatingCall) {
  const LogCapture log;
  constexpr DFReporter kReporter("DFormat/DFReader");
  kReporter.Check(RECERR::Ok, "L_First()");
  EXPECT_EQ(kReporter.CheckId({0, 0, 7}, "id = L_Add()").localId, 7u);
  EXPECT_EQ(ThrownCode([&] { kReporter.CheckId(L_NULL_ID, "id = L_Add()"); }), RECERR::InvalidObject);
  EXPECT_THAT(log.errors, ElementsAre("8004da08 ERROR : id = L_Add()"));
  EXPECT_EQ(LastStoreResult(), RECERR::Ok);
}

TEST(DFTrace, AGuardTellsThreeKindsOfFailureApart) {
  const auto run = [](auto failure, RECERR result, const std::string& text) {
    const LogCapture log;
    {
      const DFTrace trace(kExportSource, "Run");
      EXPECT_EQ(trace.Guard(kDocFormatterFailures, [&] { throw failure; }), result);
    }
    EXPECT_THAT(log.texts, ElementsAre("Run : Start", StartsWith("Run : " + text), "WARNING: " + text, "Run : End"));
    EXPECT_THAT(log.errors, ElementsAre(StartsWith("8004da23")));
  };
  run(RECERR::Stopped, RECERR::StoreError, "DocFormatter Dorvu Error !!!");
  run(CDFError(), RECERR::FormatterFailed, "DocFormatter Internal Error !!!");
  run(5, RECERR::FormatterFailed, "DocFormatter Generic Error !!!");
}

TEST(DFTrace, APassLetsThroughWhatAbortsTheRun) {
  const LogCapture log;
  const auto escaping = [](RECERR code) {
    return ThrownCode([&] { DFReporter(kDFFormatterSource).GuardPass({"store", "other"}, [&] { throw code; }); });
  };
  EXPECT_EQ(escaping(RECERR::Stopped), RECERR::Stopped);
  EXPECT_EQ(escaping(RECERR::OutOfMemory), RECERR::OutOfMemory);
  EXPECT_THAT(log.texts, IsEmpty());
  EXPECT_EQ(escaping(RECERR::InvalidObject), RECERR::Ok);
  EXPECT_THAT(log.errors, ElementsAre("8004da23 WARNING: store"));
}

TEST(DFMessages, AHookReplacesOnlyItsOwnChannel) {
  static std::vector<std::string> hooked;
  hooked.clear();
  const LogCapture log;
  SetDFMessageHooks(nullptr, [](const char*, int, const char* text) { hooked.emplace_back(text); });
  DFLog("File", 1, "trace");
  DFWarning(RECERR::Warning, nullptr, "File", 2);
  SetDFMessageHooks(nullptr, DFDefaultLogHook);

  EXPECT_THAT(hooked, ElementsAre("trace"));
  EXPECT_THAT(log.texts, ElementsAre("WARNING: "));
}

class TraceLogTest : public testing::Test {
 protected:
  TraceLogTest() {
    SetTraceSink([this](const TraceLine& line) { lines.push_back(StrFormat("%d %s", line.module, line.text)); });
  }
  ~TraceLogTest() override {
    SetTraceSink(nullptr);
    SetLogModuleLevels();
  }

  std::vector<std::string> lines;
};

TEST_F(TraceLogTest, PiecesBecomeOneLineOnceTheModuleIsAskedFor) {
  constexpr TraceLog kTrace(TraceModule::DocFormatter, "File");
  kTrace.Line(0, "nobody has asked");
  DibrelCreateModule(12);
  kTrace.Piece(3, "%s %s", LS_OBJID{65535, 12, 4294967295}, L_NULL_ID);
  kTrace.Piece(3, " at %s", tagRECT{-5, 0, 100, 20});
  kTrace.Line(3, "");
  kTrace.Line(10, "whole");

  EXPECT_THAT(lines, ElementsAre("12 (65535,12,4294967295) L_NULL_ID at [-5,0,100,20]", "12 whole"));
}

TEST_F(TraceLogTest, ADumpModuleTakesItsLevelFromTheSettings) {
  constexpr TraceLog kTrace(TraceModule::StyleDump, "File");
  const ScopedSetting level("Formatter.df.style.dumpLevel", 4);
  InitLogModuleLevels();
  kTrace.Line(4, "in");
  kTrace.Line(5, "out");

  EXPECT_THAT(lines, ElementsAre("89 in"));
  EXPECT_EQ(LogModuleLevel(TraceModule::HeadingDump), 5);
}

}  // namespace
