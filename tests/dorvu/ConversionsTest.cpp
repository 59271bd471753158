#include "StorePage.h"

namespace from_store {
namespace {

TEST(StoreConversions, TurningTextUprightMakesItRunFromLeftToRight) {
  const std::tuple<_LE_TEXTDIRECTION, _LS_DIRECTIONATTRIBUTE, _LE_ROTATION> cases[] = {
      {L_TD_NOSET, {true, false}, L_ROT_NONE},         {L_TD_RIGHT_TO_LEFT, {true, true}, L_ROT_MIRRORED},
      {L_TD_VERTICAL, {false, false}, L_ROT_LEFT},     {L_TD_ROTATED_RIGHT, {false, false}, L_ROT_LEFT},
      {L_TD_ROTATED_LEFT, {false, true}, L_ROT_RIGHT}, {L_TD_UPSIDE_DOWN, {true, true}, L_ROT_DOWN}};
  for (const auto& [direction, onThePage, upright] : cases) {
    EXPECT_EQ(L_GetTextDirectionAttribute(direction), onThePage) << direction;
    EXPECT_EQ(L_GetTextDirectionAttribute(direction, upright), (_LS_DIRECTIONATTRIBUTE{true, false})) << direction;
  }
}

TEST(StoreConversions, ZoneTypesMapBothWays) {
  const std::tuple<int32_t, bool, _LE_ZONETYPE, int32_t> cases[] = {{0, false, L_ZONE_TEXT, 0},
                                                                    {1, true, L_ZONE_NUMBERED_TABLE, 1},
                                                                    {4, false, L_ZONE_IGNORE, 4},
                                                                    {5, false, L_ZONE_FORM, 5},
                                                                    {7, false, L_ZONE_TEXT, 0}};
  for (const auto& [ocrType, numbered, expected, back] : cases) {
    _LE_ZONETYPE type{};
    EXPECT_OK(L_ConvertOCRZoneType2DorvuZoneType(ocrType, numbered, &type));
    EXPECT_EQ(type, expected);
    std::pair<bool, int32_t> result;
    EXPECT_OK(L_ConvertDorvuZoneType2OcrZoneType(type, &result.first, &result.second));
    EXPECT_EQ(result, std::pair(numbered, back));
  }
}

TEST(StoreConversions, MarkersAreSpeltOverTheirRectangle) {
  const std::tuple<_LE_BULLETTYPE, int32_t, std::u16string> cases[] = {
      {L_BULT_BULLET, 0, u"•\t"},        {L_BULT_NUMBER, 0, u"(3)\t"},     {L_BULT_CAPROMAN, 49, u"(XLIX)\t"},
      {L_BULT_SMALLLETTER, 0, u"(c)\t"}, {L_BULT_KATAKANA, 11, u"(ガ)\t"}, {L_BULT_ASIANNUMBER, 12, u"(12)\t"}};
  for (const auto& [type, restart, expected] : cases) {
    const _LS_BULLETS bullets{u'•', type, u"(", u")", u"", L_BULS_TAB, 0, restart, {100, 10, 400, 50}};
    std::vector<_LS_LETTER> letters;
    EXPECT_OK(L_Bullets2Letters(bullets, &letters, 3));
    ASSERT_TRUE(std::ranges::equal(letters, expected, {}, &_LS_LETTER::charCode)) << type;
    EXPECT_EQ(letters.front().l, 100);
    EXPECT_EQ(letters.back().r, 400);
  }
}

TEST(StoreLog, RecordsReachTheSinkAndItsFailuresDoNot) {
  std::vector<std::string> texts;
  const L_LOGSINK old = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    texts.push_back(std::string(record.text) + (record.isError ? L_GetErrorName(record.code) : ""));
    throw std::runtime_error("The log is full");
  });
  L_NewLog("PF", "Formatter", 1, "Begin");
  EXPECT_EQ(L_NewError("PF", "Formatter", 2, "Failed: ", RECERR::NoImage), RECERR::NoImage);
  L_SetLogSink(old);
  EXPECT_THAT(texts, ElementsAre("Begin", "Failed: NoImage"));
}

}  // namespace
}  // namespace from_store
