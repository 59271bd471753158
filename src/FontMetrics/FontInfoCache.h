// Gives the formatter the installed fonts, and a FontInfo for each font that it asks for.
#pragma once

#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "FontMetrics/FontInfo.h"
#include "FontMetrics/LogFont.h"
#include "zontak/Fonts.h"

class FontInfoCache {
 public:
  explicit FontInfoCache(FontCacheMode mode = FontCacheMode::Metrics) : m_mode(mode) {}

  // Never null, and valid until the cache is cleared. Requests with the same name, boldness, slant and underline share
  // an entry.
  FontInfo* GetFont(const LOGFONTW& request);
  FontInfo* GetFontByIndex(int index) { return GetFont(GetLogFont(index)); }

  // The first installed face of a family (ignoring case), or -1.
  int FindFontIndex(std::u16string_view family) const;
  int FindFontIndex(std::string_view family) const;
  // The installed face that serves a request: of its style when there is one, else the first of its family; or -1.
  int FindFontClass(const LOGFONTW& request) const;

  // The request for an installed face; all zero when there is no such face.
  LOGFONTW GetLogFont(int index) const;
  LOGFONTW GetLogFontByName(std::u16string_view family) const { return GetLogFont(FindFontIndex(family)); }
  LOGFONTW GetLogFontByName(std::string_view family) const { return GetLogFont(FindFontIndex(family)); }

  int GetFontCount() const { return static_cast<int>(SystemFonts().size()); }
  size_t GetEntryCount() const;
  void Clear();

  FontCacheMode GetMode() const { return m_mode; }
  void SetMode(FontCacheMode mode);    // a change clears the cache
  void InitTable(FontCacheMode mode);  // keeps the entries

  // Waits until no other thread is inside the cache.
  void WaitForOtherUsers() const;

 private:
  // The whole face name, not a sum over its letters: with a sum two faces could share an entry and its metrics.
  struct Key {
    std::u16string faceName;
    bool bold = false;
    bool italic = false;
    bool underline = false;
  };
  // A request is looked up without copying its name.
  struct KeyView {
    std::u16string_view faceName;
    bool bold = false;
    bool italic = false;
    bool underline = false;
  };
  // Entries are found by hash: nothing walks them in order.
  struct KeyHash {
    using is_transparent = void;
    template <class K>
    size_t operator()(const K& key) const {
      const unsigned style = unsigned{key.bold} | unsigned{key.italic} << 1 | unsigned{key.underline} << 2;
      return std::hash<std::u16string_view>{}(key.faceName) ^ style;
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.faceName == b.faceName && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline;
    }
  };

  std::span<const SF_FONT> SystemFonts() const;
  const std::unordered_map<std::string, int>& FirstFaceOfFamilies() const;

  FontCacheMode m_mode;
  bool m_hasTable = m_mode == FontCacheMode::Metrics;
  std::unordered_map<Key, FontInfo, KeyHash, KeyEqual> m_entries;
  mutable std::mutex m_mutex;
  mutable std::once_flag m_familiesIndexed;
  mutable std::unordered_map<std::string, int> m_firstFaceOfFamily;  // by the family's compared bytes, in lower case
};
