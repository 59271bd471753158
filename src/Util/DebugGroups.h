// The groups of debug settings that the library and each page formatter both have. A group is made with the key of its
// own switch, and a member's key is that key, a dot and the member's name.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "dibrel/Settings.h"

using CategorySet = std::set<std::string>;

// Adds the names of a list such as "Fault, check" in lower case.
void ParseCategoryList(CategorySet& categories, std::string_view list);
// Whether the set holds "*" or the first word of the name.
bool IsCategoryEnabled(const CategorySet& categories, std::string_view name);

// A setting that lists names, "*" by default. No name is enabled until the list has been parsed.
struct CategoryListSetting {
  explicit CategoryListSetting(const std::string& key) : list(key, kSettingTuning, "*") {}

  void Parse() { ParseCategoryList(categories, list.Get()); }
  bool IsEnabled(std::string_view name) const { return IsCategoryEnabled(categories, name); }

  CStringSetting list;
  CategorySet categories;
};

struct DebugDrawGroup {
  explicit DebugDrawGroup(const std::string& key);

  CBoolSetting enabled;
  CBoolSetting drawImage;
  CIntSetting xPos;
  CIntSetting yPos;
  CIntSetting screenHeight;
  CIntSetting screenWidth;
};

struct DebugDumpGroup {
  explicit DebugDumpGroup(const std::string& key);

  CBoolSetting enabled;
  CUStringSetting dumpDir;
  CIntSetting keepLast;  // above 0: the files of the run before are kept beside the directory
};

struct DebugCheckGroup {
  explicit DebugCheckGroup(const std::string& key);

  CBoolSetting enabled;
  CBoolSetting doAssert;
  CBoolSetting list;
  CBoolSetting draw;
  CBoolSetting dump;
  CBoolSetting breakImmediately;
  CIntSetting numOfError;  // how many checks had findings
};

// A file of tab-separated report lines.
class DebugStatisticsGroup {
 public:
  // The values of filePathType: what a page's lines are named after.
  static constexpr int kNameByImage = 1;
  static constexpr int kNameByStorage = 2;

  explicit DebugStatisticsGroup(const std::string& key);

  // Turns the group off unless its master switch is on and its file can be written.
  void Derive(bool masterSwitch);
  // Appends the line when the category is enabled.
  void Append(std::string_view category, std::string_view line) const;

  CBoolSetting enabled;
  CUStringSetting statisticsFilePath;
  CategoryListSetting enabledCategories;
  CIntSetting filePathType;
  CBoolSetting source;  // lines begin with the source position
  CBoolSetting debugWnd;

 private:
  bool m_fileReady = false;
};
