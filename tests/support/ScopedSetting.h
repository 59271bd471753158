#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dibrel/Format.h"
#include "dibrel/Settings.h"

// Gives a setting a value in the current collection until the end of the scope:
//
//   const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
//   const ScopedSetting join("Formatter.pf.rod.joinArea", false);
//
// A page formatter copies its switches when it is made, so set them first. To undo also what the library writes back
// (the debug settings), put a ScopedSettingsCollection in front.
class ScopedSetting {
 public:
  template <class Value>
  ScopedSetting(std::string key, const Value& value)
      : m_sid(kGetSID()), m_key(std::move(key)), m_previous(kRecGetOwnSettingU8(m_sid, m_key)) {
    EXPECT_EQ(kRecSetSettingU8(m_sid, m_key, StrFormat("%s", value)), RECERR::Ok) << m_key;
  }
  ScopedSetting(const ScopedSetting&) = delete;

  ~ScopedSetting() {
    if (m_previous) {
      kRecSetSettingU8(m_sid, m_key, *m_previous);
    } else {
      kRecUnsetSettingU8(m_sid, m_key);
    }
  }

 private:
  int m_sid;
  std::string m_key;
  std::optional<std::string> m_previous;
};
