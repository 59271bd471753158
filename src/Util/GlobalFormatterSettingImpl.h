// The one settings object of the whole library.
#pragma once

#include <string>
#include <string_view>

#include "Util/GlobalDebugSetting.h"
#include "morvat/FormatterSetting.h"

class GlobalFormatterSettingImpl final : public GlobalFormatterSetting {
 public:
  int GetHorizontalMetric(int& value) const override { return value = m_horizontalMetric; }
  int GetVerticalMetric(int& value) const override { return value = m_verticalMetric; }
  int GetLinespacingMetric(int& value) const override { return value = m_linespacingMetric; }
  int GetDropcapDistfromtextMetric(int& value) const override { return value = m_dropcapDistfromtextMetric; }
  int GetFontsizeMetric(int& value) const override { return value = m_fontsizeMetric; }
  int GetCharspacingMetric(int& value) const override { return value = m_charspacingMetric; }

  void SetCharacterStyleName(const char16_t* name) override { m_characterStyleName = TextOrEmpty(name); }
  const char16_t* GetCharacterStyleName() const override { return m_characterStyleName.c_str(); }
  void SetBodyTextStyleName(const char16_t* name) override { m_bodyTextStyleName = TextOrEmpty(name); }
  const char16_t* GetBodyTextStyleName() const override { return m_bodyTextStyleName.c_str(); }
  void SetNormalStyleName(const char16_t* name) override { m_normalStyleName = TextOrEmpty(name); }
  const char16_t* GetNormalStyleName() const override { return m_normalStyleName.c_str(); }

  // Adopts the current settings collection, loads "formatter.sts" into it and prepares the dump directory.
  void LoadFormatterSettings();
  // The path of the file in the data directory; empty when there is no such file.
  static std::u16string FindSettingsFile(std::u16string_view name);
  // Both do nothing for an empty path.
  void LoadSettingsFile(std::u16string_view path);
  void SaveToFile(std::u16string_view path) const;

  std::u16string m_characterStyleName = u"Character Style";
  std::u16string m_bodyTextStyleName = u"Body Text";
  std::u16string m_normalStyleName = u"Normal";
  const std::u16string m_uncategorizedStyleName = u"Uncategorized";
  const std::u16string m_headerStyleName = u"Header";
  const std::u16string m_footerStyleName = u"Footer";
  const std::u16string m_titleStyleName = u"Title";
  const std::u16string m_headingStyleName = u"Heading";
  const std::u16string m_footnoteReferenceStyleName = u"Footnote Reference";
  const std::u16string m_hyperlinkStyleName = u"Hyperlink";
  const std::u16string m_footnoteTextStyleName = u"Footnote Text";

  GlobalDebugSetting m_debug;

 private:
  CIntSetting m_horizontalMetric{"Formatter.global.horizontalMetric", kSettingTuning};
  CIntSetting m_verticalMetric{"Formatter.global.verticalMetric", kSettingTuning};
  CIntSetting m_linespacingMetric{"Formatter.global.linespacingMetric", kSettingTuning};
  CIntSetting m_dropcapDistfromtextMetric{"Formatter.global.dropcapDistfromtextMetric", kSettingTuning};
  CIntSetting m_fontsizeMetric{"Formatter.global.fontsizeMetric", kSettingTuning};
  CIntSetting m_charspacingMetric{"Formatter.global.charspacingMetric", kSettingTuning};
  int m_sid = 0;
};

GlobalFormatterSettingImpl& GlobalSettings();

// Writes the library's settings as one collection has them. Nothing happens for an empty path.
void SaveFormatterSettings(int sid, std::u16string_view path);
