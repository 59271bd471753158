// A list in insertion order with an ordered index over its elements' keys. Positions and addresses stay valid until
// their own element is erased. The list may hold a key several times; the index then names the copy that came first.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <type_traits>
#include <utility>

template <class T, class KeyOf = std::identity, class KeyOrder = std::less<>>
class IndexedList {
 public:
  using value_type = T;
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf, const T&>>;
  using iterator = typename std::list<T>::iterator;
  using const_iterator = typename std::list<T>::const_iterator;

  IndexedList() = default;
  IndexedList(std::initializer_list<T> values) { Assign(values); }
  IndexedList(const IndexedList& other) { Assign(other); }
  IndexedList(IndexedList&&) noexcept = default;
  IndexedList& operator=(IndexedList other) noexcept {
    m_list.swap(other.m_list);
    m_index.swap(other.m_index);
    return *this;
  }

  iterator begin() { return m_list.begin(); }
  iterator end() { return m_list.end(); }
  const_iterator begin() const { return m_list.begin(); }
  const_iterator end() const { return m_list.end(); }
  auto rbegin() { return m_list.rbegin(); }
  auto rend() { return m_list.rend(); }
  auto rbegin() const { return m_list.rbegin(); }
  auto rend() const { return m_list.rend(); }
  T& front() { return m_list.front(); }
  T& back() { return m_list.back(); }
  const T& front() const { return m_list.front(); }
  const T& back() const { return m_list.back(); }
  bool empty() const { return m_list.empty(); }
  std::size_t size() const { return m_list.size(); }

  void clear() {
    m_index.clear();
    m_list.clear();
  }

  template <class Values>
  void Assign(const Values& values) {
    clear();
    for (const T& value : values) PushBack(value);
  }

  bool Contains(const Key& key) const { return m_index.contains(key); }

  iterator Find(const Key& key) {
    const auto entry = m_index.find(key);
    return entry == m_index.end() ? end() : entry->second;
  }
  const_iterator Find(const Key& key) const {
    const auto entry = m_index.find(key);
    return entry == m_index.end() ? end() : const_iterator(entry->second);
  }

  iterator Insert(const_iterator before, T value) {
    const iterator position = m_list.insert(before, std::move(value));
    m_index.try_emplace(KeyOf()(*position), position);
    return position;
  }
  iterator PushBack(T value) { return Insert(end(), std::move(value)); }
  iterator PushFront(T value) { return Insert(begin(), std::move(value)); }

  // The element with the value's key; the value is appended when there is none.
  iterator InsertUnique(const T& value) {
    const iterator position = Find(KeyOf()(value));
    return position == end() ? PushBack(value) : position;
  }

  // Makes the element with the value's key the first; the value is inserted when there is none.
  void MoveToFront(const T& value) {
    const iterator position = Find(KeyOf()(value));
    if (position == end()) {
      PushFront(value);
    } else {
      m_list.splice(begin(), m_list, position);
    }
  }

  // Returns the position that followed. The element's key loses its index entry, also when that entry names another
  // copy; an element whose key has no entry stays, and the end is returned. A loop that erases the list's front
  // must therefore hold each key once, with its entry.
  iterator Erase(const_iterator position) {
    const auto entry = m_index.find(KeyOf()(*position));
    if (entry == m_index.end()) return end();
    m_index.erase(entry);
    return m_list.erase(position);
  }

  // Returns the position that followed, or the end when the key is not indexed.
  iterator EraseKey(const Key& key) {
    const iterator position = Find(key);
    return position == end() ? end() : Erase(position);
  }

  // To be called after an element's key was changed in place. It loses its entry when the new key is taken.
  void Reindex(iterator position) {
    if (Unindex(position)) m_index.try_emplace(KeyOf()(*position), position);
  }

 private:
  bool Unindex(const_iterator position) {
    auto entry = m_index.find(KeyOf()(*position));
    if (entry == m_index.end() || entry->second != position) {
      // The element is a second copy, or is still indexed under the key that it had before.
      for (entry = m_index.begin(); entry != m_index.end() && entry->second != position;) ++entry;
      if (entry == m_index.end()) return false;
    }
    m_index.erase(entry);
    return true;
  }

  std::list<T> m_list;
  std::map<Key, iterator, KeyOrder> m_index;
};
