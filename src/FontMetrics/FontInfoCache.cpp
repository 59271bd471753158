#include "FontMetrics/FontInfoCache.h"

#include "dibrel/Strings.h"

namespace {

using Style = font::WesternStyleFlags;

constexpr size_t kComparedNameBytes = 32;

// Families are compared on their first bytes, in any case: two are the same when their keys are.
std::string FamilyKey(std::string_view family) { return LowerCased(family.substr(0, kComparedNameBytes)); }

}  // namespace

FontInfo* FontInfoCache::GetFont(const LOGFONTW& request) {
  const KeyView key{request.FaceName(), request.lfWeight >= LOGFONTW::kBoldWeight, request.lfItalic != 0,
                    request.lfUnderline != 0};
  const std::scoped_lock lock(m_mutex);
  if (const auto found = m_entries.find(key); found != m_entries.end()) return &found->second;
  return &m_entries
              .try_emplace(Key{std::u16string(key.faceName), key.bold, key.italic, key.underline}, request, *this,
                           m_mode)
              .first->second;
}

int FontInfoCache::FindFontIndex(std::u16string_view family) const { return FindFontIndex(Utf8Str(family)); }

int FontInfoCache::FindFontIndex(std::string_view family) const {
  if (SystemFonts().empty()) return -1;
  const std::unordered_map<std::string, int>& firstFaces = FirstFaceOfFamilies();
  const auto found = firstFaces.find(FamilyKey(family));
  return found == firstFaces.end() ? -1 : found->second;
}

int FontInfoCache::FindFontClass(const LOGFONTW& request) const {
  const std::string family = Utf8Str(request.FaceName());
  const bool bold = request.lfWeight > LOGFONTW::kNormalWeight;
  const bool italic = request.lfItalic != 0;
  const std::span<const SF_FONT> fonts = SystemFonts();
  int firstOfFamily = -1;
  for (int index = 0; index < std::ssize(fonts); ++index) {
    const SF_FONT& record = fonts[index];
    if (record.fontClass == SF_FONT::kUnusable || !EqualsIgnoreCase(record.font->getFamily(), family)) continue;
    const Style style = record.font->getWesternStyle();
    if (style.has(Style::kBold) == bold && style.has(Style::kItalic) == italic) return index;
    if (firstOfFamily < 0) firstOfFamily = index;
  }
  return firstOfFamily;
}

LOGFONTW FontInfoCache::GetLogFont(int index) const {
  const std::span<const SF_FONT> fonts = SystemFonts();
  if (index < 0 || index >= std::ssize(fonts) || fonts[index].font == nullptr) return {};
  const Style style = fonts[index].font->getWesternStyle();
  LOGFONTW request;
  request.lfWeight = style.has(Style::kBold) ? LOGFONTW::kBoldWeight : LOGFONTW::kNormalWeight;
  request.lfItalic = style.has(Style::kItalic);
  request.lfPitchAndFamily = style.getPitchAndFamilyForDorvu();
  request.SetFaceName(Utf8toUtf16(fonts[index].font->getFamily()));
  return request;
}

size_t FontInfoCache::GetEntryCount() const {
  const std::scoped_lock lock(m_mutex);
  return m_entries.size();
}

void FontInfoCache::Clear() {
  const std::scoped_lock lock(m_mutex);
  m_entries.clear();
}

void FontInfoCache::SetMode(FontCacheMode mode) {
  if (mode != m_mode) Clear();
  if (mode == FontCacheMode::Metrics) m_hasTable = true;
  m_mode = mode;
}

void FontInfoCache::InitTable(FontCacheMode mode) {
  m_mode = mode;
  m_hasTable = mode == FontCacheMode::Metrics;
}

void FontInfoCache::WaitForOtherUsers() const { const std::scoped_lock lock(m_mutex); }

// The kernel reads its table when it is first asked, so a cache that is never used costs nothing.
std::span<const SF_FONT> FontInfoCache::SystemFonts() const {
  return m_hasTable ? GetSysFontInfoTable() : std::span<const SF_FONT>();
}

// The kernel's table never changes once it is read, so its families are indexed once, when a name is first looked up.
const std::unordered_map<std::string, int>& FontInfoCache::FirstFaceOfFamilies() const {
  std::call_once(m_familiesIndexed, [this] {
    const std::span<const SF_FONT> fonts = GetSysFontInfoTable();
    for (int index = 0; index < std::ssize(fonts); ++index) {
      if (fonts[index].font != nullptr)
        m_firstFaceOfFamily.try_emplace(FamilyKey(fonts[index].font->getFamily()), index);
    }
  });
  return m_firstFaceOfFamily;
}
