// The settings object of one page formatter: the switches that it copied when it was made, its debug settings and the
// progress of its run.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Util/FontMapParams.h"
#include "Util/PageDebugSetting.h"
#include "Util/PageProgress.h"
#include "Util/RodParameters.h"
#include "morvat/FormatterSetting.h"

// The debugging aids of paragraph detection.
struct PdParameters {
  static constexpr int kDrawPointCount = 13;

  PdParameters();

  CUStringSetting dumpPath{"Formatter.pf.pd.dumpPath", kSettingTuning};
  std::array<CBoolSetting, kDrawPointCount> drp;  // "Formatter.pf.pd.drp1" to "Formatter.pf.pd.drp13"
  CBoolSetting rotatedWinMan{"Formatter.pf.pd.rotatedwinman", kSettingTuning};
};

class FormatterSettingImpl final : public PageFormatterSetting {
 public:
  static constexpr int kCurrentSid = -1;

  // The switches are copied from the current settings collection, whatever `sid` is.
  explicit FormatterSettingImpl(int sid = kCurrentSid);

  // Both do nothing for an empty path. Loading does not touch the copied switches.
  void Load(std::u16string_view path);
  void SaveToFile(std::u16string_view path) const;
  void DeriveDebugState();
  // The switches that steer what a run makes of a page, as one value, never L_NO_PAGE_SETTINGS: two runs under equal
  // values decide alike. The page keeps the value of the run that made it (`NupaLogPage::m_pageSettings`).
  // A page whose zones ask for the new font mapper is mapped with it whatever `useNewFM` says.
  uint64_t PageSettings(bool newFontMapperForPage = false) const;

  void SetProgressCallback(ProgressCallback callback, void* context) override;
  void SetKeepZoneOrder(bool keep) override;
  void GetCrossrefFind(bool& find) const override;
  void GetStyleSwitches(bool& characterStyles, bool& paragraphStyles) const override;
  void SetJoinAreaOnFontSizeDiff(bool join) override { m_rod.joinAreaOnFontSizeDiff = join; }
  void GetJoinAreaOnFontSizeDiff(bool& join) const override { join = m_rod.joinAreaOnFontSizeDiff; }
  void SetDetectLayoutTable(bool detect) override { m_rod.detectLayoutTable = detect; }
  void GetDetectLayoutTable(bool& detect) const override { detect = m_rod.detectLayoutTable; }
  void SetGraphicsInTable(bool allow) override { m_rod.graphicsInTable = allow; }
  void GetGraphicsInTable(bool& allow) const override { allow = m_rod.graphicsInTable; }
  void SetTextOnImage(bool allow) override { m_rod.textOnImage = allow; }
  void GetTextOnImage(bool& allow) const override { allow = m_rod.textOnImage; }
  void SetDebugImage(const char16_t* path, int pageNumber) override;
  void GetDebugImage(std::u16string& path, int& pageNumber) const override;
  void SetDebugStorage(const char16_t* path, int pageNumber) override;
  void GetDebugStorage(std::u16string& path, int& pageNumber) const override;
  void SetDumpBeforePF(const char16_t* name) override { Assign(m_debug.dump.beforePF, name); }
  void SetDumpAfterFM(const char16_t* name) override { Assign(m_debug.dump.afterFM, name); }
  void SetDumpAfterPF(const char16_t* name) override { Assign(m_debug.dump.afterPF, name); }
  void SetSimplePF(bool simple) override { m_simplePF = simple; }
  void SetReadLFR(const char16_t* path) override;
  void GetFindBullets(bool& find) const override { find = m_findBullets; }
  void SetRethrowOnError(bool rethrow) override { m_rethrowOnError = rethrow; }

  const int m_sid;
  bool m_simplePF;
  std::u16string m_readLFR;  // the form file
  bool m_characterStyle;
  bool m_paragraphStyle;
  bool m_findBullets;
  FontMapParams m_fontMap;
  PdParameters m_pd;
  RodParameters m_rod;
  PageDebugSetting m_debug;
  bool m_rethrowOnError = false;
  PageProgress m_progress;

 private:
  void Assign(CUStringSetting& setting, const char16_t* text) const;
};
