#include "dibrel/Settings.h"

#include <array>
#include <charconv>
#include <list>
#include <mutex>
#include <utility>

#include "dibrel/SettingsTable.h"
#include "dibrel/Strings.h"
#include "dibrel/UnknownSettings.h"

namespace {

thread_local int t_currentSid = 0;

SettingsTable& Table() { return SettingsTable::Instance(); }

// How the values of one type are kept as text.
template <class T>
struct Codec;

template <>
struct Codec<bool> {
  static constexpr SettingType kType = SettingType::Bool;
  static std::string Write(bool value) { return value ? "true" : "false"; }
  static std::optional<bool> Read(const std::string& text) { return TextToBool(text); }
};

template <>
struct Codec<int32_t> {
  static constexpr SettingType kType = SettingType::Int;
  static std::string Write(int32_t value) { return std::to_string(value); }
  static std::optional<int32_t> Read(const std::string& text) { return TextToInt(text); }
};

template <>
struct Codec<double> {
  static constexpr SettingType kType = SettingType::Double;
  static std::string Write(double value) {
    std::array<char, 32> digits{};
    return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr};
  }
  static std::optional<double> Read(const std::string& text) { return TextToDouble(text); }
};

template <>
struct Codec<std::string> {
  static constexpr SettingType kType = SettingType::Text;
  static std::string Write(const std::string& value) { return value; }
  static std::optional<std::string> Read(const std::string& text) { return text; }
};

template <>
struct Codec<std::u16string> {
  static constexpr SettingType kType = SettingType::Text;
  static std::string Write(const std::u16string& value) { return Utf8Str(value); }
  static std::optional<std::u16string> Read(const std::string& text) { return Utf8toUtf16(text); }
};

SettingKey* DeclareEnum(std::string_view key, std::span<const SEnumTypeElement> elements, int32_t defaultValue) {
  SettingDeclaration declaration{SettingType::Enum, std::to_string(defaultValue), {}};
  for (const SEnumTypeElement& element : elements) {
    if (element.name) declaration.elements.emplace_back(element.name, element.value);
  }
  return Table().Declare(key, std::move(declaration));
}

}  // namespace

template <class T>
CSetting<T>::CSetting(std::string_view key, uint32_t /*flags*/, T defaultValue)
    : m_key(Table().Declare(key, {Codec<T>::kType, Codec<T>::Write(defaultValue), {}})),
      m_default(std::move(defaultValue)) {}

template <class T>
T CSetting<T>::Get() const {
  const std::optional<std::string> text = Table().Value(t_currentSid, *m_key);
  return text ? Codec<T>::Read(*text).value_or(m_default) : m_default;
}

template <class T>
CSetting<T>& CSetting<T>::operator=(const T& value) {
  Table().Set(t_currentSid, *m_key, Codec<T>::Write(value));
  return *this;
}

template <class T>
void CSetting<T>::Reset() {
  if (Get() != m_default) *this = m_default;
}

template class CSetting<bool>;
template class CSetting<int32_t>;
template class CSetting<double>;
template class CSetting<std::string>;
template class CSetting<std::u16string>;

CEnumSetting::CEnumSetting(std::string_view key, uint32_t /*flags*/, std::span<const SEnumTypeElement> elements,
                           int32_t defaultValue)
    : CIntSetting(DeclareEnum(key, elements, defaultValue), defaultValue) {}

CEnumSetting* CreateEnumSetting(std::string_view key, uint32_t flags, std::span<const SEnumTypeElement> elements,
                                int32_t defaultValue) {
  static std::mutex mutex;
  static auto* const settings = new std::list<CEnumSetting>;  // never destroyed, like the table
  const std::lock_guard lock(mutex);
  return &settings->emplace_back(key, flags, elements, defaultValue);
}

int kGetSID() { return t_currentSid; }

int RmSetSID(int sid) { return sid < 0 ? t_currentSid : std::exchange(t_currentSid, sid); }

int kRecCreateSettingsCollection(int parentSid) { return Table().CreateCollection(parentSid); }

void kRecDeleteSettingsCollection(int sid) { Table().DeleteCollection(sid); }

const SettingKey* kRecSettingGetHandle(std::string_view key) { return Table().FindDeclared(key); }

std::set<std::string> kRecListUnknownSettingsU8(int sid) { return Table().UndeclaredKeysWithValue(sid); }

std::u16string kRecSettingGetUString(int sid, const SettingKey* handle) {
  return handle ? Utf8toUtf16(Table().ValueOrDefault(sid, *handle)) : std::u16string();
}

RECERR kRecSetSettingU8(int sid, std::string_view key, std::string_view text) {
  return Table().SetFromText(sid, key, text) ? RECERR::Ok : RECERR::SyntaxError;
}

RECERR kRecSetIntSettingU8(int sid, std::string_view key, int32_t value) {
  return kRecSetSettingU8(sid, key, std::to_string(value));
}

std::optional<std::string> kRecGetOwnSettingU8(int sid, std::string_view key) { return Table().OwnValue(sid, key); }

void kRecUnsetSettingU8(int sid, std::string_view key) { Table().Unset(sid, key); }
