#include "Util/DebugGroups.h"

#include "dibrel/Files.h"
#include "dibrel/Strings.h"

namespace {

constexpr std::string_view kCategoryDelimiters = ", ;|";

}  // namespace

void ParseCategoryList(CategorySet& categories, std::string_view list) {
  for (const std::string_view name : SplitAtAny(list, kCategoryDelimiters)) categories.insert(LowerCased(name));
}

bool IsCategoryEnabled(const CategorySet& categories, std::string_view name) {
  if (categories.empty()) return false;
  return categories.contains("*") ||
         categories.contains(LowerCased(name.substr(0, name.find_first_of(kCategoryDelimiters))));
}

DebugDrawGroup::DebugDrawGroup(const std::string& key)
    : enabled(key, kSettingTuning),
      drawImage(key + ".drawImage", kSettingTuning),
      xPos(key + ".xPos", kSettingTuning),
      yPos(key + ".yPos", kSettingTuning),
      screenHeight(key + ".screenHeight", kSettingTuning, 1150),
      screenWidth(key + ".screenWidth", kSettingTuning, 1600) {}

DebugDumpGroup::DebugDumpGroup(const std::string& key)
    : enabled(key, kSettingTuning),
      dumpDir(key + ".dumpDir", kSettingTuning),
      keepLast(key + ".keepLast", kSettingTuning) {}

DebugCheckGroup::DebugCheckGroup(const std::string& key)
    : enabled(key, kSettingTuning),
      doAssert(key + ".doAssert", kSettingTuning),
      list(key + ".list", kSettingTuning),
      draw(key + ".draw", kSettingTuning),
      dump(key + ".dump", kSettingTuning),
      breakImmediately(key + ".breakImmediately", kSettingTuning),
      numOfError(key + ".numOfError", kSettingTuning) {}

DebugStatisticsGroup::DebugStatisticsGroup(const std::string& key)
    : enabled(key, kSettingTuning),
      statisticsFilePath(key + ".statisticsFilePath", kSettingTuning),
      enabledCategories(key + ".enabledCategories"),
      filePathType(key + ".filePathType", kSettingTuning, kNameByImage),
      source(key + ".source", kSettingTuning),
      debugWnd(key + ".debugWnd", kSettingTuning) {}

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
