#include "Util/DebugGroups.h"

#include "dibrel/Files.h"
#include "dibrel/Strings.h"

namespace {

constexpr std::string_view kCategoryDelimiters = ", ;|";
constexpr int kDefaultScreenHeight = 1150;  // pixels of the debug window
constexpr int kDefaultScreenWidth = 1600;

}  // namespace

void ParseCategoryList(CategorySet& categories, std::string_view list) {
  for (const std::string_view name : SplitAtAny(list, kCategoryDelimiters)) categories.insert(LowerCased(name));
}

bool IsCategoryEnabled(const CategorySet& categories, std::string_view name) {
  if (categories.empty()) return false;
  return categories.contains("*") ||
         categories.contains(LowerCased(name.substr(0, name.find_first_of(kCategoryDelimiters))));
}

DebugDrawGroup::DebugDrawGroup(const Keys& keys)
    : enabled(keys.enabled, kSettingTuning),
      drawImage(keys.drawImage, kSettingTuning),
      xPos(keys.xPos, kSettingTuning),
      yPos(keys.yPos, kSettingTuning),
      screenHeight(keys.screenHeight, kSettingTuning, kDefaultScreenHeight),
      screenWidth(keys.screenWidth, kSettingTuning, kDefaultScreenWidth) {}

DebugDumpGroup::DebugDumpGroup(const Keys& keys)
    : enabled(keys.enabled, kSettingTuning),
      dumpDir(keys.dumpDir, kSettingTuning),
      keepLast(keys.keepLast, kSettingTuning) {}

DebugCheckGroup::DebugCheckGroup(const Keys& keys)
    : enabled(keys.enabled, kSettingTuning),
      doAssert(keys.doAssert, kSettingTuning),
      list(keys.list, kSettingTuning),
      draw(keys.draw, kSettingTuning),
      dump(keys.dump, kSettingTuning),
      breakImmediately(keys.breakImmediately, kSettingTuning),
      numOfError(keys.numOfError, kSettingTuning) {}

DebugStatisticsGroup::DebugStatisticsGroup(const Keys& keys)
    : enabled(keys.enabled, kSettingTuning),
      statisticsFilePath(keys.statisticsFilePath, kSettingTuning),
      enabledCategories(keys.enabledCategories),
      filePathType(keys.filePathType, kSettingTuning, kNameByImage),
      source(keys.source, kSettingTuning),
      debugWnd(keys.debugWnd, kSettingTuning) {}

void DebugStatisticsGroup::Derive(bool masterSwitch) {
  if (!masterSwitch) enabled.Reset();
  if (!enabled) enabledCategories.list = "";
  debugWnd.Reset();

  const std::u16string path = statisticsFilePath;
  if (enabled && !path.empty()) {
    m_fileReady = OpenFile(path, "a+") || OpenFile(path, "w");
    if (!m_fileReady) statisticsFilePath.Reset();
  }
  if (!m_fileReady) enabled.Reset();
  if (enabled) enabledCategories.Parse();
}

void DebugStatisticsGroup::Append(std::string_view category, std::string_view line) const {
  if (!m_fileReady || !enabled || !enabledCategories.IsEnabled(category)) return;
  FilePrint(OpenFile(statisticsFilePath.Get(), "a+").get(), "%s", line);
}
