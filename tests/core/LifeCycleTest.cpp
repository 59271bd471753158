#include "DFormat/core/CDocFormatters.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "morvat/Formatter.h"
#include "support/TempDirectory.h"

namespace {

int HorizontalMetric() {
  int value = 0;
  return GetGlobalFormatterSetting()->GetHorizontalMetric(value);
}

TEST(LifeCycle, TheFirstInitLoadsAndTheLastQuitUnloads) {
  const ScopedSettingsCollection collection;
  const TempDataDirectory data;
  data.Write("formatter.sts", "Formatter.global.horizontalMetric = 1\n");
  QuitFormatter();  // one too many
  InitFormatter();
  EXPECT_EQ(HorizontalMetric(), 1);

  const std::u16string changed = data.Write("formatter.sts", "Formatter.global.horizontalMetric = 2\n");
  InitFormatter();
  QuitFormatter();
  EXPECT_EQ(HorizontalMetric(), 1);
  EXPECT_NE(DocFormatterRegistry(), nullptr);
  {
    const ScopedSID elsewhere(0);
    GlobalSettings().LoadSettingsFile(changed);
    EXPECT_EQ(HorizontalMetric(), 0);
  }
  EXPECT_EQ(HorizontalMetric(), 2);

  QuitFormatter();
  EXPECT_EQ(DocFormatterRegistry(), nullptr);
}

}  // namespace
