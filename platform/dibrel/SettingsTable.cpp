/*
 * Keeps setting values as text in collections and finds a value by walking from a collection
 * through its parents to the root. Names lead to keys without regard to case, and collections
 * store values under the address of the key, which stays valid because keys are never removed from
 * their map. Text may arrive before its key is declared; Declare then checks and converts it. The
 * public methods take m_lock, shared to read and exclusive to change, while KeyNamed, FindKey,
 * CollectionOf and Lookup expect it to be held already.
 */
#include "dibrel/SettingsTable.h"

#include <algorithm>
#include <mutex>

#include "dibrel/Strings.h"

namespace {

constexpr int kRootSid = 0;

int ResolveSid(int sid) { return sid < 0 ? kGetSID() : sid; }

// Relies on the order of SettingType: Undeclared and Group come before the types that hold a
// value.
bool HoldsValue(const SettingKey& key) { return key.declaration.type > SettingType::Group; }

std::optional<int32_t> ElementValue(const SettingDeclaration& declaration, std::string_view word) {
  for (const auto& [name, value] : declaration.elements) {
    if (EqualsIgnoreCase(name, word)) return value;
  }
  // A number is accepted as well as a name, so text already in plain form passes again.
  return TextToInt(word);
}

std::optional<std::string> PlainEnum(const SettingDeclaration& declaration, std::string_view text) {
  const std::vector<std::string_view> words = SplitAtAny(text, "|+, \t");
  if (words.empty()) return std::nullopt;
  int32_t sum = 0;
  for (const std::string_view word : words) {
    const std::optional<int32_t> value = ElementValue(declaration, word);
    if (!value) return std::nullopt;
    // Bits are joined, not added: "1|2" gives 3, but "1+1" gives 1.
    sum |= *value;
  }
  return std::to_string(sum);
}

// None when a setting so declared cannot hold the text.
std::optional<std::string> PlainText(const SettingDeclaration& declaration, std::string_view text) {
  bool valid = true;
  switch (declaration.type) {
    case SettingType::Enum:
      return PlainEnum(declaration, text);
    case SettingType::Bool:
      valid = TextToBool(text).has_value();
      break;
    case SettingType::Int:
      valid = TextToInt(text).has_value();
      break;
    case SettingType::Double:
      valid = TextToDouble(text).has_value();
      break;
    // Text takes anything, and so does a key not yet declared, whose text Declare checks later.
    default:
      break;
  }
  return valid ? std::optional<std::string>(text) : std::nullopt;
}

bool IsAtOrBelow(std::string_view name, std::string_view root) {
  // The dot keeps siblings apart: the root "a.b" covers "a.b" and "a.b.c" but not "a.bc".
  return StartsWithIgnoreCase(name, root) && (name.size() == root.size() || name[root.size()] == '.');
}

}  // namespace

SettingsTable& SettingsTable::Instance() {
  // Never destroyed: the exit handlers of other libraries still read settings.
  static auto* const table = new SettingsTable;
  return *table;
}

SettingsTable::SettingsTable() { m_collections[kRootSid] = std::make_shared<Collection>(); }

SettingKey* SettingsTable::Declare(std::string_view name, SettingDeclaration declaration) {
  const std::unique_lock lock(m_lock);
  SettingKey& key = KeyNamed(name);
  // The first declaration of a value type wins. A later one gets the same key back, and its own
  // default and elements are dropped.
  if (HoldsValue(key)) return &key;

  key.name = name;
  key.declaration = std::move(declaration);
  // Declaring "a.b.c" makes "a" and "a.b" groups, unless they hold values themselves.
  for (size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
    SettingKey& prefix = KeyNamed(name.substr(0, dot));
    if (!HoldsValue(prefix)) prefix.declaration.type = SettingType::Group;
  }
  // Values set before the type was known are checked now, since reads do not check them again. An
  // element name becomes its number, and text that does not fit is erased, so that the parent's
  // value or the default shows instead.
  for (const auto& [sid, collection] : m_collections) {
    const auto early = collection->values.find(&key);
    if (early == collection->values.end()) continue;
    if (const auto plain = PlainText(key.declaration, early->second)) {
      early->second = *plain;
    } else {
      collection->values.erase(early);
    }
  }
  return &key;
}

const SettingKey* SettingsTable::FindDeclared(std::string_view name) const {
  const std::shared_lock lock(m_lock);
  const SettingKey* key = FindKey(name);
  return key && key->declaration.type != SettingType::Undeclared ? key : nullptr;
}

std::set<std::string> SettingsTable::UndeclaredKeysWithValue(int sid) const {
  const std::shared_lock lock(m_lock);
  std::set<std::string> names;
  for (const auto& [lowerName, key] : m_keys) {
    const SettingType type = key.declaration.type;
    if ((type == SettingType::Undeclared || type == SettingType::Group) && Lookup(sid, key)) names.insert(key.name);
  }
  return names;
}

std::optional<std::string> SettingsTable::Value(int sid, const SettingKey& key) const {
  // Nothing clears everSet, so false means that no collection has ever held a value for the key.
  // After Unset it stays true and the lookup decides.
  if (!key.everSet) return std::nullopt;
  const std::shared_lock lock(m_lock);
  const std::string* text = Lookup(sid, key);
  return text ? std::optional(*text) : std::nullopt;
}

std::string SettingsTable::ValueOrDefault(int sid, const SettingKey& key) const {
  const std::shared_lock lock(m_lock);
  const std::string* text = Lookup(sid, key);
  return text ? *text : key.declaration.defaultText;
}

std::optional<std::string> SettingsTable::OwnValue(int sid, std::string_view name) const {
  const std::shared_lock lock(m_lock);
  const auto collection = m_collections.find(ResolveSid(sid));
  if (collection == m_collections.end()) return std::nullopt;
  // An unknown name gives a null key, which is never stored, so nothing is found.
  const auto value = collection->second->values.find(FindKey(name));
  return value == collection->second->values.end() ? std::nullopt : std::optional(value->second);
}

std::vector<std::pair<std::string, std::string>> SettingsTable::ValuesBelow(int sid, const SettingKey* root) const {
  const std::shared_lock lock(m_lock);
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& [lowerName, key] : m_keys) {
    if (root && !IsAtOrBelow(lowerName, root->name)) continue;
    // Groups and undeclared keys are listed only if they have a value; a declared setting without
    // one is listed with its default.
    if (const std::string* text = Lookup(sid, key)) {
      values.emplace_back(key.name, *text);
    } else if (HoldsValue(key)) {
      values.emplace_back(key.name, key.declaration.defaultText);
    }
  }
  return values;
}

void SettingsTable::Set(int sid, SettingKey& key, std::string text) {
  const std::unique_lock lock(m_lock);
  CollectionOf(sid)->values[&key] = std::move(text);
  key.everSet = true;
}

bool SettingsTable::SetFromText(int sid, std::string_view name, std::string_view text) {
  const std::unique_lock lock(m_lock);
  SettingKey& key = KeyNamed(name);
  // Check and store share one hold of the lock, so Declare cannot change the type between them.
  const std::optional<std::string> plain = PlainText(key.declaration, text);
  if (!plain) return false;
  CollectionOf(sid)->values[&key] = *plain;
  key.everSet = true;
  return true;
}

void SettingsTable::Unset(int sid, std::string_view name) {
  const std::unique_lock lock(m_lock);
  const auto collection = m_collections.find(ResolveSid(sid));
  if (collection != m_collections.end()) collection->second->values.erase(FindKey(name));
}

int SettingsTable::CreateCollection(int parentSid) {
  const std::unique_lock lock(m_lock);
  // This comes before the search for a free sid because an unknown parent sid gets a collection
  // here, and that sid must then count as taken.
  const std::shared_ptr<Collection> parent = CollectionOf(parentSid);
  do {
    // After INT32_MAX the count goes back to 1, so a new sid is never negative and never the
    // root's.
    m_lastSid = m_lastSid == INT32_MAX ? kRootSid + 1 : m_lastSid + 1;
  } while (m_collections.contains(m_lastSid));
  CollectionOf(m_lastSid)->parent = parent;
  return m_lastSid;
}

void SettingsTable::DeleteCollection(int sid) {
  const std::unique_lock lock(m_lock);
  // The root must stay, as Lookup and CollectionOf fall back on it. Children of a deleted
  // collection keep it alive through their parent pointer and still read its values.
  if (ResolveSid(sid) != kRootSid) m_collections.erase(ResolveSid(sid));
}

SettingKey& SettingsTable::KeyNamed(std::string_view name) {
  const auto [entry, isNew] = m_keys.try_emplace(LowerCased(name));
  if (isNew) entry->second.name = name;
  return entry->second;
}

const SettingKey* SettingsTable::FindKey(std::string_view name) const {
  const auto entry = m_keys.find(LowerCased(name));
  return entry == m_keys.end() ? nullptr : &entry->second;
}

const std::shared_ptr<SettingsTable::Collection>& SettingsTable::CollectionOf(int sid) {
  std::shared_ptr<Collection>& collection = m_collections[ResolveSid(sid)];
  if (!collection) collection = std::make_shared<Collection>(Collection{m_collections.at(kRootSid), {}});
  return collection;
}

// The pointer leads into the collection, so callers copy the text before they release the lock. A
// sid without a collection reads from the root.
const std::string* SettingsTable::Lookup(int sid, const SettingKey& key) const {
  auto own = m_collections.find(ResolveSid(sid));
  if (own == m_collections.end()) own = m_collections.find(kRootSid);
  for (const Collection* collection = own->second.get(); collection; collection = collection->parent.get()) {
    const auto value = collection->values.find(&key);
    if (value != collection->values.end()) return &value->second;
  }
  return nullptr;
}
