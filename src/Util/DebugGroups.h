// The groups of debug settings that the library and each page formatter both have. A group is made with the keys of
// its members, written out in full where the group is declared, so that a key found in a settings file can be found
// in the code.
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
  struct Keys {
    const char* enabled;
    const char* drawImage;
    const char* xPos;
    const char* yPos;
    const char* screenHeight;
    const char* screenWidth;
  };
  explicit DebugDrawGroup(const Keys& keys);

  CBoolSetting enabled;
  CBoolSetting drawImage;
  CIntSetting xPos;
  CIntSetting yPos;
  CIntSetting screenHeight;
  CIntSetting screenWidth;
};

struct DebugDumpGroup {
  struct Keys {
    const char* enabled;
    const char* dumpDir;
    const char* keepLast;
  };
  explicit DebugDumpGroup(const Keys& keys);

  CBoolSetting enabled;
  CUStringSetting dumpDir;
  CIntSetting keepLast;  // above 0: the files of the run before are kept beside the directory
};

struct DebugCheckGroup {
  struct Keys {
    const char* enabled;
    const char* doAssert;
    const char* list;
    const char* draw;
    const char* dump;
    const char* breakImmediately;
    const char* numOfError;
  };
  explicit DebugCheckGroup(const Keys& keys);

  CBoolSetting enabled;
  // Kept in the settings files for debugging aids: no check here asserts or stops on doAssert or breakImmediately.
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

  struct Keys {
    const char* enabled;
    const char* statisticsFilePath;
    const char* enabledCategories;
    const char* filePathType;
    const char* source;
    const char* debugWnd;
  };
  explicit DebugStatisticsGroup(const Keys& keys);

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
