/*
 * Runs a node tree with one planted fault past two named checkpoints and looks at the error count
 * and the findings file. The settings are derived anew before each pass, so that changes made
 * between passes take effect.
 */
#include "Nupa/base/NupaNode.h"
#include "Nupa/diag/Checkpoint.h"
#include "support/TempDirectory.h"

namespace {

struct FaultyNode : NupaNode {
  void Check(NodeCheckSetting&, CheckList& findings) override { ReportCheckError(findings, "Planted", this); }
};

class Checkpoints : public testing::Test {
 protected:
  Checkpoints() { debug.enabled = true; }

  void PassPoints() {
    debug.Derive();
    for (const char* point : {"First", "Second"}) Checkpoint(debug, debug.rod, point, root, nullptr);
  }

  ScopedSettingsCollection collection;
  TempDirectory directory;
  PageDebugSetting debug;
  NupaNodePtr root = MakeNode<FaultyNode>();
};

TEST_F(Checkpoints, FindingsAreCountedAndListedAtTheEnabledPoints) {
  debug.imagePath = u"scan.tif";
  debug.statistics.enabled = true;
  debug.statistics.statisticsFilePath = directory.WidePath("findings.txt");
  debug.check.list = true;
  debug.rod.check = true;
  // The list matches without regard to case and leaves "First" out, so the node, which reports at
  // each check, is counted once in the second pass. The first pass counts nothing because checking
  // is still off.
  debug.rod.checkPoints.list = "second";
  PassPoints();
  EXPECT_EQ(debug.check.numOfError.Get(), 0);

  debug.check.enabled = true;
  PassPoints();
  EXPECT_EQ(debug.check.numOfError.Get(), 1);
  EXPECT_EQ(directory.Read("findings.txt"), "scan.tif\tCheck\t\" - Second - Planted\"\n");
}

}  // namespace
