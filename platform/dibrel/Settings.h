// Typed settings with dotted keys.
//
// Values live in collections, each named by a settings id (SID); a collection inherits what it does not set from the
// one it was made from. Every thread has a current SID, at first 0, and a setting object reads and writes the value
// there. Objects with the same key (case is ignored) share the value, and each falls back on its own default. Wherever
// a SID is taken, a negative one means the current one. Everything here is safe to call from several threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dibrel/Api.h"
#include "dibrel/Result.h"

// A key, or a dotted prefix of keys. It lives as long as the process.
struct SettingKey;

// Says what a setting is meant for; it has no effect on its value.
enum SettingFlags : uint32_t {
  kSettingPublic = 0,
  kSettingHidden = 1,
  kSettingExpert = 4,
  kSettingTransient = 8,
  kSettingFlagSet = 64,  // an enumeration whose elements add up

  kSettingTuning = kSettingHidden | kSettingExpert,  // 5: tuning and debugging
};

// Reads as a T and takes a T.
template <class T>
class DIBREL_API CSetting {
 public:
  CSetting(std::string_view key, uint32_t flags, T defaultValue = T());
  CSetting(const CSetting&) = delete;

  T Get() const;
  operator T() const { return Get(); }
  CSetting& operator=(const T& value);

  // Makes the value the default. Nothing is written when it is that already.
  void Reset();

 protected:
  CSetting(SettingKey* key, T defaultValue) : m_key(key), m_default(std::move(defaultValue)) {}

 private:
  SettingKey* m_key;
  T m_default;
};

extern template class CSetting<bool>;
extern template class CSetting<int32_t>;
extern template class CSetting<double>;
extern template class CSetting<std::string>;
extern template class CSetting<std::u16string>;

using CBoolSetting = CSetting<bool>;
using CIntSetting = CSetting<int32_t>;
using CDoubleSetting = CSetting<double>;
using CStringSetting = CSetting<std::string>;
using CUStringSetting = CSetting<std::u16string>;

struct SEnumTypeElement {
  const char* name;
  int32_t value;
};

// Holds any number. As text it is also a name, or names and numbers joined by "|" or "+".
class DIBREL_API CEnumSetting : public CIntSetting {
 public:
  CEnumSetting(std::string_view key, uint32_t flags, std::span<const SEnumTypeElement> elements, int32_t defaultValue);
  using CIntSetting::operator=;
};

// An enumeration setting that lives as long as the process.
DIBREL_API CEnumSetting* CreateEnumSetting(std::string_view key, uint32_t flags,
                                           std::span<const SEnumTypeElement> elements, int32_t defaultValue);
inline int32_t EnumGetVal(const CEnumSetting* setting) { return setting->Get(); }

// The current SID. RmSetSID returns the previous one.
DIBREL_API int kGetSID();
DIBREL_API int RmSetSID(int sid);

// A SID that was never made behaves as a collection made from 0. Collection 0 cannot be deleted.
DIBREL_API int kRecCreateSettingsCollection(int parentSid);
DIBREL_API void kRecDeleteSettingsCollection(int sid);

// Makes a SID current for a scope.
class ScopedSID {
 public:
  explicit ScopedSID(int sid) : m_previous(RmSetSID(sid)) {}
  ScopedSID(const ScopedSID&) = delete;
  ~ScopedSID() { RmSetSID(m_previous); }

 private:
  int m_previous;
};

// A temporary collection, made from the current one and current itself for a scope.
class ScopedSettingsCollection {
 public:
  ScopedSettingsCollection() : m_sid(kRecCreateSettingsCollection(kGetSID())), m_current(m_sid) {}
  ~ScopedSettingsCollection() { kRecDeleteSettingsCollection(m_sid); }

  int Sid() const { return m_sid; }

 private:
  int m_sid;
  ScopedSID m_current;
};

// Null unless a setting object was made with that key, or with a key below it.
DIBREL_API const SettingKey* kRecSettingGetHandle(std::string_view key);
// The value as text, whatever its type.
DIBREL_API std::u16string kRecSettingGetUString(int sid, const SettingKey* handle);

// Set a value by key, also before an object with that key exists. SyntaxError when the setting cannot hold it.
DIBREL_API RECERR kRecSetSettingU8(int sid, std::string_view key, std::string_view text);
DIBREL_API RECERR kRecSetIntSettingU8(int sid, std::string_view key, int32_t value);

// The text that the collection itself holds for a key, and how to make it inherit the value again.
DIBREL_API std::optional<std::string> kRecGetOwnSettingU8(int sid, std::string_view key);
DIBREL_API void kRecUnsetSettingU8(int sid, std::string_view key);

// Settings files (".sts") are UTF-8 lines of `key = value`; a line that begins with "#" or ";" is a comment. A value
// in double quotes keeps its outer blanks and may hold \n, \r, \" and \\.
//
// Loading skips and reports every bad line, and then gives SyntaxError. Saving writes the settings at and below
// `root`, or all of them without one.
DIBREL_API RECERR kRecSettingLoadW(int sid, std::u16string_view path);
DIBREL_API RECERR kRecSettingSaveW(int sid, const SettingKey* root, std::u16string_view path);

// Receives "file:line: what is wrong". Without a handler the reports go to the standard error stream.
DIBREL_API void SetSettingsErrorHandler(std::function<void(const std::string& report)> handler);
