#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dibrel/Format.h"
#include "dibrel/Log.h"

namespace {

using testing::ElementsAre;

class TraceModules : public testing::Test {
 protected:
  ~TraceModules() override { SetTraceSink(nullptr); }

  void Listen() {
    SetTraceSink([this](const TraceLine& line) {
      lines.push_back(StrFormat("%d %d %s:%d %s", line.module, line.severity, std::string(line.file).c_str(), line.line,
                                std::string(line.text).c_str()));
    });
  }

  std::vector<std::string> lines;
};

TEST_F(TraceModules, AModuleIsAbsentUntilSomebodyListensAndAsks) {
  EXPECT_EQ(DibrelCreateModule(12), nullptr);
  Listen();
  EXPECT_EQ(FindLogModule(12), nullptr);
  EXPECT_EQ(DibrelCreateModule(12), FindLogModule(12));
  EXPECT_NE(FindLogModule(12), nullptr);
  EXPECT_EQ(FindLogModule(11), nullptr);
  EXPECT_EQ(DibrelCreateModule(kLogModuleCount), nullptr);
  EXPECT_EQ(DibrelCreateModule(-1), nullptr);

  SetTraceSink(nullptr);
  EXPECT_EQ(FindLogModule(12), nullptr);
}

TEST_F(TraceModules, ALineInPiecesArrivesWhole) {
  Listen();
  RecLogModule* module = DibrelCreateModule(12);
  ASSERT_NE(module, nullptr);
  module->WriteLine(6, "Styles", 10, "whole");
  module->BeginLine("one ");
  module->Append("two");
  module->EndLine(6, "Styles", 12);
  module->EndLine(6, "Styles", 13);
  EXPECT_THAT(lines, ElementsAre("12 6 Styles:10 whole", "12 6 Styles:12 one two", "12 6 Styles:13 "));
}

// A new listener starts from no modules and no half-written line.
TEST_F(TraceModules, RemovingTheListenerForgetsModulesAndOpenLines) {
  Listen();
  DibrelCreateModule(12)->BeginLine("lost");
  SetTraceSink(nullptr);
  Listen();
  RecLogModule* module = DibrelCreateModule(12);
  ASSERT_NE(module, nullptr);
  module->EndLine(6, "Styles", 1);
  EXPECT_THAT(lines, ElementsAre("12 6 Styles:1 "));
}

}  // namespace
