// The keys and collections behind the setting objects. Private to this library.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "dibrel/Settings.h"

enum class SettingType {
  Undeclared,  // only a file or a host has named the key
  Group,       // a prefix of declared keys
  Bool,
  Int,
  Double,
  Text,
  Enum,
};

struct SettingDeclaration {
  SettingType type = SettingType::Undeclared;
  std::string defaultText;
  std::vector<std::pair<std::string, int32_t>> elements;
};

struct SettingKey {
  std::string name;
  SettingDeclaration declaration;     // of the first object with this key
  std::atomic<bool> everSet = false;  // spares most reads the lock
};

// Values are kept as text, in the plain form of their type once that is known (an enumeration as its number).
class SettingsTable {
 public:
  static SettingsTable& Instance();

  SettingKey* Declare(std::string_view key, SettingDeclaration declaration);
  const SettingKey* FindDeclared(std::string_view key) const;

  std::optional<std::string> Value(int sid, const SettingKey& key) const;
  std::string ValueOrDefault(int sid, const SettingKey& key) const;
  std::optional<std::string> OwnValue(int sid, std::string_view key) const;
  // Names and values, sorted by name.
  std::vector<std::pair<std::string, std::string>> ValuesBelow(int sid, const SettingKey* root) const;
  std::set<std::string> UndeclaredKeysWithValue(int sid) const;

  void Set(int sid, SettingKey& key, std::string text);
  bool SetFromText(int sid, std::string_view key, std::string_view text);
  void Unset(int sid, std::string_view key);

  int CreateCollection(int parentSid);
  void DeleteCollection(int sid);

 private:
  struct Collection {
    std::shared_ptr<Collection> parent;
    std::unordered_map<const SettingKey*, std::string> values;
  };

  SettingsTable();

  SettingKey& KeyNamed(std::string_view name);
  const SettingKey* FindKey(std::string_view name) const;
  const std::shared_ptr<Collection>& CollectionOf(int sid);
  const std::string* Lookup(int sid, const SettingKey& key) const;

  mutable std::shared_mutex m_lock;
  std::map<std::string, SettingKey> m_keys;  // by lower-case name
  std::map<int, std::shared_ptr<Collection>> m_collections;
  int m_lastSid = 0;
};
