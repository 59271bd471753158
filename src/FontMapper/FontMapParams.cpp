/*
 * Declares the font mapper's settings with their defaults and fills a FontMapParams from them. The
 * constructor takes the font list only as one string. ParseFontList must then run to split it and
 * hand each name to AddFont, which admits a name to `fonts` only when the font cache finds an
 * installed face of that family.
 */
#include "Util/FontMapParams.h"

#include <algorithm>

#include "FontMetrics/FontInfoCache.h"
#include "dibrel/Settings.h"
#include "dibrel/Strings.h"

namespace {

CBoolSetting sts_useNewFM("Formatter.pf.fm.useNewFM", kSettingTuning, true);
CUStringSetting sts_defaultFontName("Formatter.pf.fm.defaultFontName", kSettingTuning, u"Times New Roman");
CIntSetting sts_defaultFontSize("Formatter.pf.fm.defaultFontSize", kSettingTuning, 12);
CIntSetting sts_forcedFontSize("Formatter.pf.fm.forcedFontSize", kSettingTuning, 0);
CBoolSetting sts_calcCharSpace("Formatter.pf.fm.calcCharSpace", kSettingTuning, true);
CBoolSetting sts_calcScale("Formatter.pf.fm.calcScale", kSettingTuning, true);
CBoolSetting sts_modifyCharSpace("Formatter.pf.fm.modifyCharSpace", kSettingTuning, true);
CBoolSetting sts_keepOrigTextRuns("Formatter.pf.fm.keepOrigTextRuns", kSettingTuning, true);
CBoolSetting sts_consolidateParaCharSpace("Formatter.pf.fm.consolidateParaCharSpace", kSettingTuning, false);
CUStringSetting sts_fontList("Formatter.pf.fm.fontList", kSettingPublic,
                             u"Arial,Arial Narrow,Bookman Old Style,Comic Sans MS,Courier New,Garamond,Lucida Console,"
                             u"Tahoma,Times New Roman,Verdana;");

// The font mapper looks these up by key.
CUStringSetting sts_languageFontLists[] = {
    {"Formatter.pf.fm.fontList.JPN", kSettingPublic, u"MS Gothic,MS PGothic,MS Mincho,MS PMincho"},
    {"Formatter.pf.fm.fontList.CHS", kSettingPublic, u"SimSun,NSimSun,SimHei"},
    {"Formatter.pf.fm.fontList.CHT", kSettingPublic, u"MingLiU,PMingLiU"},
    {"Formatter.pf.fm.fontList.KRN", kSettingPublic, u"Gulim,GulimChe,Batang,BatangChe"},
    {"Formatter.pf.fm.fontList.ARA", kSettingPublic, u"Simplified Arabic,Calibri"},
    {"Formatter.pf.fm.fontList.HEB", kSettingPublic, u"David,Calibri"},
};

}  // namespace

FontMapParams::FontMapParams()
    : useNewFM(sts_useNewFM),
      defaultFontName(sts_defaultFontName),
      defaultFontSize(sts_defaultFontSize),
      fontList(sts_fontList),
      forcedFontSize(sts_forcedFontSize),
      calcCharSpace(sts_calcCharSpace),
      calcScale(sts_calcScale),
      modifyCharSpace(sts_modifyCharSpace),
      keepOrigTextRuns(sts_keepOrigTextRuns),
      consolidateParaCharSpace(sts_consolidateParaCharSpace),
      fontCache(std::make_unique<FontInfoCache>()) {}

// Defaulted here, where FontInfoCache is a complete type, because the unique_ptr needs that to
// delete the cache.
FontMapParams::~FontMapParams() = default;

// Compares exactly, case included, while FindFontIndex ignores case: "arial" is not found here
// when the list holds "Arial".
bool FontMapParams::IsInFontNameList(std::u16string_view name) const {
  return std::ranges::any_of(fonts, [name](const FontListEntry& font) { return font.name == name; });
}

// Appends to `fonts` without clearing it. A second run adds nothing new, since AddFont recognises
// the names already there. Its result is ignored, so a name that is not installed is skipped
// silently.
void FontMapParams::ParseFontList() {
  for (const std::u16string_view name : SplitAtAny(fontList, u",;|")) AddFont({std::u16string(name)});
}

// Returns whether the name is in the list afterwards, not whether it was added now. A duplicate
// keeps the earlier entry, and false means that no such family is installed.
bool FontMapParams::AddFont(const FontListEntry& entry) {
  if (IsInFontNameList(entry.name)) return true;
  if (fontCache->FindFontIndex(entry.name) < 0) return false;
  fonts.push_back(entry);
  return true;
}
