/*
 * Pins down how InitFormatter and QuitFormatter count, and what calls answer while the library is
 * down. Settings and registry are process-wide, so the first test has to end with its inits
 * balanced: the second one asserts on entry that no registry is left.
 */
#include "DFormat/core/CDocFormatters.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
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
  // A surplus quit must leave no debt behind, or the next init would not count as the first and
  // the 1 would not be loaded.
  QuitFormatter();  // one too many
  InitFormatter();
  EXPECT_EQ(HorizontalMetric(), 1);

  const std::u16string changed = data.Write("formatter.sts", "Formatter.global.horizontalMetric = 2\n");
  InitFormatter();
  QuitFormatter();
  // The file says 2 by now, but a nested init does not read it again, and its quit only undoes
  // that init.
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

// Before the first InitFormatter, the document formatter formats nothing and answers Ok, the calls of a section fail,
// and no search starts.
TEST(LifeCycle, CallsBeforeInitAnswerAndFormatNothing) {
  ASSERT_EQ(DocFormatterRegistry(), nullptr);
  const LS_OBJID storage = L_NewDorvuStorage();
  L_SAddNewLogicalDocument(storage);
  EXPECT_EQ(DocFormatter(0, storage, nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(UpdatePage(0, storage, L_NULL_ID, nullptr, nullptr, nullptr, 0), RECERR::Stopped);
  EXPECT_EQ(StartIncrementalSection(0, storage, nullptr, nullptr), RECERR::FormatterFailed);
  EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::FormatterFailed);
  const char16_t* patterns[] = {u"word", nullptr};
  RECFT* search = nullptr;
  _FoundText hit;
  EXPECT_EQ(DFFindTextFirst(storage, 0, 0, patterns, 0, 5, &search, &hit, false), RECERR::ConversionFailed);
  // The failed start left search null, and closing that has to answer an error too.
  EXPECT_EQ(DFFindTextClose(search), RECERR::ConversionFailed);
  L_CloseDorvuStorage(storage);
}

}  // namespace
