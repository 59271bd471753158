#include <thread>

#include "dibrel/Settings.h"
#include "support/TempDirectory.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

constexpr SEnumTypeElement kColours[] = {{"Red", 1}, {"Green", 2}, {"Blue", 4}};

class Settings : public testing::Test {
 protected:
  Settings() {
    SetSettingsErrorHandler([this](const std::string& report) { reports.push_back(report); });
  }
  ~Settings() override { SetSettingsErrorHandler(nullptr); }

  RECERR Load(const std::string& content) {
    return kRecSettingLoadW(collection.Sid(), directory.Write("a.sts", content));
  }

  ScopedSettingsCollection collection;
  TempDirectory directory;
  std::vector<std::string> reports;
};

TEST_F(Settings, ObjectsWithOneKeyShareTheValueButNotTheDefault) {
  CIntSetting first("test.shared", kSettingPublic, 1);
  const CIntSetting second("TEST.Shared", kSettingPublic, 2);
  EXPECT_EQ(second.Get(), 2);
  first = 7;
  EXPECT_EQ(second.Get(), 7);
}

TEST_F(Settings, ACollectionInheritsWhatItDoesNotSet) {
  CIntSetting inherited("test.inherited", kSettingPublic);
  CIntSetting own("test.own", kSettingPublic);
  inherited = 1;
  own = 1;
  {
    const ScopedSettingsCollection child;
    own = 2;
    EXPECT_EQ(inherited.Get(), 1);
    EXPECT_EQ(own.Get(), 2);
  }
  EXPECT_EQ(kGetSID(), collection.Sid());
  EXPECT_EQ(own.Get(), 1);
}

TEST_F(Settings, AChildOutlivesItsParent) {
  const CIntSetting setting("test.orphan", kSettingPublic);
  const int parent = kRecCreateSettingsCollection(0);
  kRecSetIntSettingU8(parent, "test.orphan", 5);
  const int child = kRecCreateSettingsCollection(parent);
  kRecDeleteSettingsCollection(parent);

  const ScopedSID current(child);
  EXPECT_EQ(setting.Get(), 5);
}

TEST_F(Settings, EveryThreadHasItsOwnCurrentCollection) {
  CIntSetting setting("test.threads", kSettingPublic, -1);
  setting = 99;
  std::vector<std::jthread> threads;
  for (int number = 0; number < 4; ++number) {
    threads.emplace_back([&setting, number] {
      EXPECT_EQ(setting.Get(), -1);
      for (int round = 0; round < 200; ++round) {
        const ScopedSettingsCollection own;
        setting = number;
        EXPECT_EQ(setting.Get(), number);
      }
    });
  }
}

TEST_F(Settings, AnEnumerationTakesNamesNumbersAndSums) {
  const CEnumSetting colour("test.colour", kSettingFlagSet, kColours, 0);
  for (const auto& [text, value] : {std::pair{"green", 2}, {"Red | Blue", 5}, {"251", 251}, {"Red+0x10", 17}}) {
    EXPECT_EQ(kRecSetSettingU8(collection.Sid(), "test.colour", text), RECERR::Ok);
    EXPECT_EQ(colour.Get(), value) << text;
  }
  EXPECT_EQ(kRecSetSettingU8(collection.Sid(), "test.colour", "Red | Mauve"), RECERR::SyntaxError);
  EXPECT_EQ(colour.Get(), 17);
}

TEST_F(Settings, AFileMaySetAKeyBeforeItsObjectExists) {
  // A key stays declared once an object has named it, so each run of this test takes keys that none has named.
  static int runs = 0;
  const std::string early = "early" + std::to_string(++runs);
  EXPECT_EQ(Load("\xef\xbb\xbf# comment\r\n" + early + ".ratio = 0.5\r\n\nEARLY" + std::to_string(runs) +
                 ".colour=Blue\n" + early + ".count = many"),
            RECERR::Ok);
  EXPECT_EQ(kRecSettingGetHandle(early + ".never"), nullptr);
  EXPECT_EQ(CDoubleSetting(early + ".ratio", kSettingPublic).Get(), 0.5);
  EXPECT_EQ(CEnumSetting(early + ".colour", kSettingPublic, kColours, 0).Get(), 4);
  EXPECT_EQ(CIntSetting(early + ".count", kSettingPublic, 3).Get(), 3);
}

TEST_F(Settings, BadLinesAreReportedWithTheirPlaceAndTheRestIsLoaded) {
  const CBoolSetting flag("test.flag", kSettingPublic);
  EXPECT_EQ(Load("no equals sign\ntest.flag = maybe\ntest.text = \"open\ntest.flag = on\n"), RECERR::SyntaxError);
  EXPECT_THAT(reports, ElementsAre(HasSubstr("a.sts:1: "), EndsWith("a.sts:2: \"maybe\" is not a value of test.flag"),
                                   HasSubstr("a.sts:3: ")));
  EXPECT_TRUE(flag);
  EXPECT_EQ(kRecSettingLoadW(collection.Sid(), directory.WidePath("missing.sts")), RECERR::OpenFailed);
}

TEST_F(Settings, SavesOneBranchSoThatItLoadsBack) {
  CUStringSetting text("saved.text", kSettingPublic);
  const CIntSetting untouched("saved.count", kSettingPublic, 4);
  const CIntSetting outside("savedNot.count", kSettingPublic);
  const std::u16string awkward = u" \"\u00e9\" \\n\nsaved.count = 9";
  text = awkward;
  ASSERT_EQ(kRecSettingSaveW(collection.Sid(), kRecSettingGetHandle("Saved"), directory.WidePath("b.sts")), RECERR::Ok);
  EXPECT_THAT(directory.Read("b.sts"), testing::AllOf(HasSubstr("saved.count = 4\n"), Not(HasSubstr("savedNot"))));

  text = u"";
  ASSERT_EQ(kRecSettingLoadW(collection.Sid(), directory.WidePath("b.sts")), RECERR::Ok);
  EXPECT_EQ(kRecSettingGetUString(collection.Sid(), kRecSettingGetHandle("saved.text")), awkward);
  EXPECT_EQ(untouched.Get(), 4);
}

}  // namespace
