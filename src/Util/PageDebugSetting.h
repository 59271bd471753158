// The debug settings of one page formatter ("Formatter.pf.debug"). Nupa/diag/Checkpoint.h acts on them.
#pragma once

#include <list>
#include <string>
#include <string_view>

#include "Util/DebugGroups.h"
#include "Util/NodeSettings.h"
#include "Util/NupaAssert.h"

// Passes full setting names to the shared drawing group, because the base takes every name from
// its caller and knows nothing of the page's branch. The designated initializers have to stay in
// the order in which the base declares its keys, or the code does not compile.
struct PageDrawGroup : DebugDrawGroup {
  PageDrawGroup()
      : DebugDrawGroup({.enabled = "Formatter.pf.debug.draw",
                        .drawImage = "Formatter.pf.debug.draw.drawImage",
                        .xPos = "Formatter.pf.debug.draw.xPos",
                        .yPos = "Formatter.pf.debug.draw.yPos",
                        .screenHeight = "Formatter.pf.debug.draw.screenHeight",
                        .screenWidth = "Formatter.pf.debug.draw.screenWidth"}) {}

  // One switch for each moment of the run, next to the inherited master switch. The same member
  // names come back in PageDumpGroup, where they hold text, so draw.beforePF is a yes or no while
  // dump.beforePF is the name of a dump.
  CBoolSetting beforePF{"Formatter.pf.debug.draw.beforePF", kSettingTuning};
  CBoolSetting beforeROD{"Formatter.pf.debug.draw.beforeROD", kSettingTuning};
  CBoolSetting afterROD{"Formatter.pf.debug.draw.afterROD", kSettingTuning};
};

// Each text is the name of one dump; an empty name turns that dump off.
struct PageDumpGroup : DebugDumpGroup {
  PageDumpGroup()
      : DebugDumpGroup({.enabled = "Formatter.pf.debug.dump",
                        .dumpDir = "Formatter.pf.debug.dump.dumpDir",
                        .keepLast = "Formatter.pf.debug.dump.keepLast"}) {}

  // The key is spelled out for each member and nothing derives it from the member's name. Renaming
  // a member leaves stored configurations valid; changing the string makes them miss the setting.
  CUStringSetting cpage{"Formatter.pf.debug.dump.cpage", kSettingTuning};
  CUStringSetting dorvuBeforePF{"Formatter.pf.debug.dump.dorvuBeforePF", kSettingTuning};
  CUStringSetting dorvuAfterPF{"Formatter.pf.debug.dump.dorvuAfterPF", kSettingTuning};
  CUStringSetting beforePF{"Formatter.pf.debug.dump.beforePF", kSettingTuning};
  CUStringSetting afterPF{"Formatter.pf.debug.dump.afterPF", kSettingTuning};
  CUStringSetting beforeFontMapper{"Formatter.pf.debug.dump.beforeFontMapper", kSettingTuning};
  CUStringSetting afterFM{"Formatter.pf.debug.dump.afterFM", kSettingTuning};
  CUStringSetting beforePFMain{"Formatter.pf.debug.dump.beforePFMain", kSettingTuning};
  CUStringSetting afterPFMain{"Formatter.pf.debug.dump.afterPFMain", kSettingTuning};
  CUStringSetting beforeSTYLE{"Formatter.pf.debug.dump.beforeSTYLE", kSettingTuning};
  CUStringSetting afterSTYLE{"Formatter.pf.debug.dump.afterSTYLE", kSettingTuning};
  CUStringSetting mainWorkFlowParameters{"Formatter.pf.debug.dump.mainWorkFlowParameters", kSettingTuning};
  CUStringSetting beforeROD{"Formatter.pf.debug.dump.beforeROD", kSettingTuning};
  CUStringSetting afterROD{"Formatter.pf.debug.dump.afterROD", kSettingTuning};
  CUStringSetting nupaLeak{"Formatter.pf.debug.dump.nupaLeak", kSettingTuning};
  // A plain switch among named dumps: it carries no text, so the rule that an empty name turns a
  // dump off does not apply to it.
  CBoolSetting settingBeforPF{"Formatter.pf.debug.dump.settingBeforPF", kSettingTuning};
};

// Besides its own switch, the group says what follows a finding: assert, list, draw, dump or
// break. PageDebugSetting::Check reads these choices, so they concern the reaction to findings and
// not which checks run.
struct PageCheckGroup : DebugCheckGroup {
  PageCheckGroup()
      : DebugCheckGroup({.enabled = "Formatter.pf.debug.check",
                         .doAssert = "Formatter.pf.debug.check.doAssert",
                         .list = "Formatter.pf.debug.check.list",
                         .draw = "Formatter.pf.debug.check.draw",
                         .dump = "Formatter.pf.debug.check.dump",
                         .breakImmediately = "Formatter.pf.debug.check.breakImmediately",
                         .numOfError = "Formatter.pf.debug.check.numOfError"}) {}

  CBoolSetting beforePF{"Formatter.pf.debug.check.beforePF", kSettingTuning};
  CBoolSetting afterPF{"Formatter.pf.debug.check.afterPF", kSettingTuning};
};

// The checkpoints of one stage of page formatting.
struct StageDebugSetting {
  // The setting names of one stage, handed over by the derived type. The fields are filled by
  // designated initializers in this order, so moving one here means moving it in every stage
  // below. Only pointers are kept; the stages pass string literals, which live as long as the
  // program.
  struct Keys {
    const char* draw;
    const char* dump;
    const char* dumpPoints;
    const char* checkPoints;
  };
  explicit StageDebugSetting(const Keys& keys);

  // Answers from the list of names alone. Neither the draw nor the dump switch is looked at, so a
  // caller has to test the switch of the action it is about to take as well.
  bool IsDumpPointEnabled(std::string_view name) const { return dumpPoints.IsEnabled(name); }
  bool IsCheckPointEnabled(std::string_view name) const { return checkPoints.IsEnabled(name); }

  // Drawing and dumping are switched separately but share dumpPoints. A point named there for the
  // sake of a dump is therefore also a place to draw while this switch is on.
  CBoolSetting draw;
  NodeDrawSetting drawOptions;
  CBoolSetting dump;
  NodeDumpSetting dumpOptions;
  CategoryListSetting dumpPoints;  // where to draw, too
  CategoryListSetting checkPoints;
};

// A stage whose checkpoints also check the tree.
struct CheckedStageDebugSetting : StageDebugSetting {
  // The check key comes as a separate argument because Keys belongs to the base, which is also
  // used by a stage that has no check switch.
  CheckedStageDebugSetting(const Keys& keys, const char* checkKey);

  CBoolSetting check;
  NodeCheckSetting checkOptions;
};

// The three switches lie in the page's common draw, dump and check branches, and only the two
// lists of points lie under "Formatter.pf.debug.fm". Both places need looking at to see what is
// set for this stage.
struct FmDebugSetting : CheckedStageDebugSetting {
  FmDebugSetting()
      : CheckedStageDebugSetting({.draw = "Formatter.pf.debug.draw.fm",
                                  .dump = "Formatter.pf.debug.dump.fm",
                                  .dumpPoints = "Formatter.pf.debug.fm.enabledDumpPoints",
                                  .checkPoints = "Formatter.pf.debug.fm.enabledCheckPoints"},
                                 "Formatter.pf.debug.check.fm") {}

  // The key is "draw.charSpace" in the page's common draw branch, not below "fm", although the
  // member belongs to this stage.
  CBoolSetting drawCharSpace{"Formatter.pf.debug.draw.charSpace", kSettingTuning};
  // Kept apart from the inherited drawOptions, so that the drawing of character spaces can be set
  // up without changing how the stage's tree is drawn.
  NodeDrawSetting charSpaceDrawOptions;
};

// Adds no members. The type exists to supply the keys, which lets PageDebugSetting hold the stage
// as a default-constructed member.
struct RodDebugSetting : CheckedStageDebugSetting {
  RodDebugSetting()
      : CheckedStageDebugSetting({.draw = "Formatter.pf.debug.draw.rod",
                                  .dump = "Formatter.pf.debug.dump.rod",
                                  .dumpPoints = "Formatter.pf.debug.rod.enabledDumpPoints",
                                  .checkPoints = "Formatter.pf.debug.rod.enabledCheckPoints"},
                                 "Formatter.pf.debug.check.rod") {}
};

// Derives from the unchecked stage: it has a list of check points but neither a check switch nor
// check options, so code written for CheckedStageDebugSetting does not accept it.
struct PdDebugSetting : StageDebugSetting {
  PdDebugSetting()
      : StageDebugSetting({.draw = "Formatter.pf.debug.draw.pd",
                           .dump = "Formatter.pf.debug.dump.pd",
                           .dumpPoints = "Formatter.pf.debug.pd.enabledDumpPoints",
                           .checkPoints = "Formatter.pf.debug.pd.enabledCheckPoints"}) {}

  CStringSetting calcParaBreakStartWidth{"Formatter.pf.debug.pd.calcParaBreakStartWidth", kSettingTuning};
  // Both coordinates pass -1 as their default, which keeps an unset position distinct from
  // coordinate 0.
  CIntSetting calcParaBreakContainsX{"Formatter.pf.debug.pd.calcParaBreakContainsX", kSettingTuning, -1};
  CIntSetting calcParaBreakContainsY{"Formatter.pf.debug.pd.calcParaBreakContainsY", kSettingTuning, -1};
};

struct NupaCheckError;
class MANWIN;

// Gathers every debug setting of a page in one object and is also the receiver of its assertions
// through INupaAssert. Derive has to run after the settings have their values and before anything
// reads the switches, since a subordinate switch may still be on below a group that is off.
class PageDebugSetting final : public INupaAssert {
 public:
  // The default of WritePageDebugLogLine's number. Being negative, it leaves 0 free as a number
  // that a line can really carry.
  static constexpr int kNoNumber = -1;

  // Turns off what hangs on a switch that is off, and readies the files and lists of what stays on.
  void Derive();

  // Changes only the options passed in; the page's own settings are read and stay as they are.
  void CopyImagePath(NodeDumpSetting& options) const;

  // What statistics lines call the page: the image path, the storage path or nothing.
  std::u16string PageName() const;
  // A line of the statistics file.
  void WritePageDebugLogLine(std::string_view category, std::u16string_view name, std::string_view text,
                             const char* file, int line, int number = kNoNumber) const;

  // Counts a check that had findings, and lists, draws and dumps them as the check group says. Defined with the
  // checkpoints, in Nupa/diag.
  void Check(std::string_view point, const std::list<NupaCheckError>& findings, MANWIN* window);

  // An empty document name stands for PageName().
  void InternalAssert(std::string_view text, std::u16string_view documentName, const char* file, int line,
                      const char* module) override;
  void ExternalAssert(std::string_view text, std::u16string_view documentName, const char* file, int line,
                      const char* module) override;

  // This key is a value and a branch at once: the names of the draw, dump, check and statistics
  // groups and of the stages all begin with it.
  CBoolSetting enabled{"Formatter.pf.debug", kSettingTuning};
  CUStringSetting imagePath{"Formatter.pf.debug.imagePath", kSettingTuning};
  CUStringSetting storagePath{"Formatter.pf.debug.storagePath", kSettingTuning};
  CIntSetting pageNumber{"Formatter.pf.debug.pageNumber", kSettingTuning};
  CUStringSetting savePhysPage{"Formatter.pf.debug.savePhysPage", kSettingTuning};
  CBoolSetting showSts{"Formatter.pf.debug.showSts", kSettingTuning};
  CBoolSetting breakPointInCharSpace{"Formatter.pf.debug.breakPointInCharSpace", kSettingTuning};
  CBoolSetting breakPointInFM{"Formatter.pf.debug.breakPointInFM", kSettingTuning};
  CBoolSetting breakPointInPD{"Formatter.pf.debug.breakPointInPD", kSettingTuning};

  CBoolSetting showAssert{"Formatter.pf.debug.showAssert", kSettingTuning};
  CBoolSetting assertInternal{"Formatter.pf.debug.assert.internal", kSettingTuning};
  CBoolSetting assertExternal{"Formatter.pf.assert.external", kSettingTuning};
  CIntSetting numOfAssert{"Formatter.pf.debug.assert.numOfAssert", kSettingTuning};

  PageDrawGroup draw;
  PageDumpGroup dump;
  PageCheckGroup check;
  // Uses the shared group directly, since the page adds no members to it. The outer braces
  // initialize the member and the inner ones its set of keys.
  DebugStatisticsGroup statistics{{.enabled = "Formatter.pf.debug.statistics",
                                   .statisticsFilePath = "Formatter.pf.debug.statistics.statisticsFilePath",
                                   .enabledCategories = "Formatter.pf.debug.statistics.enabledCategories",
                                   .filePathType = "Formatter.pf.debug.statistics.filePathType",
                                   .source = "Formatter.pf.debug.statistics.source",
                                   .debugWnd = "Formatter.pf.debug.statistics.debugWnd"}};

  // The stages come after the groups, but their switches hang below the groups' keys:
  // "Formatter.pf.debug.draw.fm" is a child of the key that enables draw.
  FmDebugSetting fm;
  RodDebugSetting rod;
  PdDebugSetting pd;

 private:
  void TurnOffDrawing();
  void TurnOffDumps();
};
