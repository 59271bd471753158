#include "Util/PageDebugSetting.h"

#include "dibrel/Format.h"

namespace {

template <class... Settings>
void ResetAll(Settings&... settings) {
  (settings.Reset(), ...);
}

void ParsePointLists(StageDebugSetting& stage) {
  stage.dumpPoints.Parse();
  stage.checkPoints.Parse();
}

}  // namespace

StageDebugSetting::StageDebugSetting(const Keys& keys)
    : draw(keys.draw, kSettingTuning),
      dump(keys.dump, kSettingTuning),
      dumpPoints(keys.dumpPoints),
      checkPoints(keys.checkPoints) {}

CheckedStageDebugSetting::CheckedStageDebugSetting(const Keys& keys, const char* checkKey)
    : StageDebugSetting(keys), check(checkKey, kSettingTuning) {}

void PageDebugSetting::Derive() {
  if (!enabled) ResetAll(draw.enabled, dump.enabled, showAssert);
  if (!draw.enabled) TurnOffDrawing();
  if (!dump.enabled) TurnOffDumps();
  if (!enabled) return;

  statistics.Derive(enabled);
  ParsePointLists(fm);
  ParsePointLists(rod);
  ParsePointLists(pd);
}

void PageDebugSetting::TurnOffDrawing() {
  ResetAll(draw.drawImage, draw.beforePF, draw.beforeROD, draw.afterROD, fm.draw, rod.draw);
}

void PageDebugSetting::TurnOffDumps() {
  ResetAll(dump.dumpDir, dump.keepLast, dump.cpage, dump.dorvuBeforePF, dump.dorvuAfterPF, dump.beforePF, dump.afterPF,
           dump.beforeFontMapper, dump.beforePFMain, dump.afterPFMain, dump.afterSTYLE, dump.mainWorkFlowParameters,
           dump.beforeROD, dump.afterROD, dump.settingBeforPF, dump.nupaLeak, fm.dump, rod.dump);
}

void PageDebugSetting::CopyImagePath(NodeDumpSetting& options) const {
  options.imagePath = imagePath;
  options.letterArrays = dump.enabled;
}

std::u16string PageDebugSetting::PageName() const {
  switch (statistics.filePathType) {
    case DebugStatisticsGroup::kNameByImage:
      return imagePath;
    case DebugStatisticsGroup::kNameByStorage:
      return storagePath;
    default:
      return {};
  }
}

void PageDebugSetting::WritePageDebugLogLine(std::string_view category, std::u16string_view name, std::string_view text,
                                             const char* file, int line, int number) const {
  if (statistics.source) {
    statistics.Append(category, StrFormat("%s(%d) : %S\t%s\t\"%s\"\n", file, line, name, category, text));
  } else if (number == kNoNumber) {
    statistics.Append(category, StrFormat("%S\t%s\t\"%s\"\n", name, category, text));
  } else {
    statistics.Append(category, StrFormat("%S\t%d\t%s\t\"%s\"\n", name, number, category, text));
  }
}

void PageDebugSetting::InternalAssert(std::string_view text, std::u16string_view documentName, const char* file,
                                      int line, const char* /*module*/) {
  WritePageDebugLogLine("Assert", documentName.empty() ? PageName() : documentName, text, file, line);
}

void PageDebugSetting::ExternalAssert(std::string_view text, std::u16string_view documentName, const char* file,
                                      int line, const char* module) {
  InternalAssert(text, documentName, file, line, module);
}
