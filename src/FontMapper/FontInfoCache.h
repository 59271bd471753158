// Gives the formatter the installed fonts, and a FontInfo for each font that it asks for.
#pragma once

#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "FontMapper/FontInfo.h"
#include "FontMapper/LogFont.h"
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
  struct KeyOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.faceName, a.bold, a.italic, a.underline) < std::tie(b.faceName, b.bold, b.italic, b.underline);
    }
  };

  std::span<const SF_FONT> SystemFonts() const;

  FontCacheMode m_mode;
  bool m_hasTable = m_mode == FontCacheMode::Metrics;
  std::map<Key, FontInfo, KeyOrder> m_entries;
  mutable std::mutex m_mutex;
};
