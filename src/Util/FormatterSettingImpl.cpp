#include "Util/FormatterSettingImpl.h"

#include <utility>

#include "Util/FeatureSettings.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "dorvu/LogicalPage.h"
#include "morvat/Formatter.h"

namespace {

CBoolSetting sts_simplePF("Formatter.pf.simplePF", kSettingTuning, false);
CUStringSetting sts_readLFR("Formatter.pf.readLFR", kSettingHidden);
CBoolSetting sts_characterStyle("Formatter.pf.charaterStyle", kSettingPublic, true);  // settings files spell it so
CBoolSetting sts_paragraphStyle("Formatter.pf.paragraphStyle", kSettingPublic, true);
CBoolSetting sts_findBullets("Formatter.pf.findBullets", kSettingPublic, true);

template <size_t... Index>
std::array<CBoolSetting, sizeof...(Index)> MakeDrawPoints(std::index_sequence<Index...>) {
  return {CBoolSetting(StrFormat("Formatter.pf.pd.drp%d", Index + 1), kSettingTuning)...};
}

}  // namespace

PdParameters::PdParameters() : drp(MakeDrawPoints(std::make_index_sequence<kDrawPointCount>())) {}

FormatterSettingImpl::FormatterSettingImpl(int sid)
    : m_sid(sid < 0 ? kGetSID() : sid),
      m_simplePF(sts_simplePF),
      m_readLFR(sts_readLFR),
      m_characterStyle(sts_characterStyle),
      m_paragraphStyle(sts_paragraphStyle),
      m_findBullets(sts_findBullets) {
  DeriveDebugState();
}

void FormatterSettingImpl::Load(std::u16string_view path) {
  if (path.empty()) return;
  kRecSettingLoadW(m_sid, path);
  DeriveDebugState();
}

void FormatterSettingImpl::SaveToFile(std::u16string_view path) const { SaveFormatterSettings(m_sid, path); }

void FormatterSettingImpl::DeriveDebugState() {
  const ScopedSID context(m_sid);
  m_debug.Derive();
}

namespace {

// FNV-1a over the values, each with its size, in the order given.
class SettingsHash {
 public:
  template <class Value>
  SettingsHash& Add(const Value& value) {
    if constexpr (requires { value.data(); }) {
      Bytes(static_cast<uint64_t>(value.size()));  // the same width on every platform
      for (const auto code : value) Bytes(code);
    } else {
      Bytes(value);
    }
    return *this;
  }

  uint64_t Value() const { return m_hash == L_NO_PAGE_SETTINGS ? m_hash + 1 : m_hash; }

 private:
  template <class Number>
  void Bytes(Number number) {
    const auto bits = static_cast<uint64_t>(number);
    for (size_t i = 0; i < sizeof number; ++i) m_hash = (m_hash ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001b3;
  }

  uint64_t m_hash = 0xcbf29ce484222325;
};

}  // namespace

uint64_t FormatterSettingImpl::PageSettings(bool newFontMapperForPage) const {
  bool crossrefFind = true;
  GetCrossrefFind(crossrefFind);
  const FontMapParams& fm = m_fontMap;
  const RodParameters& rod = m_rod;
  SettingsHash hash;
  hash.Add(m_simplePF).Add(m_readLFR).Add(m_characterStyle).Add(m_paragraphStyle).Add(m_findBullets).Add(crossrefFind);
  hash.Add(fm.useNewFM || newFontMapperForPage)
      .Add(fm.defaultFontName)
      .Add(fm.defaultFontSize)
      .Add(fm.fontList)
      .Add(fm.forcedFontSize);
  hash.Add(fm.calcCharSpace).Add(fm.calcScale).Add(fm.modifyCharSpace).Add(fm.keepOrigTextRuns);
  hash.Add(fm.consolidateParaCharSpace);
  // As layout detection reads them in this run: it keeps the zone order on the page in hand wherever it keeps it on
  // every page, and it turns joinArea off on entry only where the zone order was kept on the page in hand already, so
  // the first page a formatter keeps the zone order on still joins areas; it writes both into the switches for the
  // runs after it.
  const bool keepsZoneOrder = rod.keepZoneOrder || rod.keepZoneOrderActPage_Hidden;
  const bool joinsAreas = rod.joinArea && !rod.keepZoneOrderActPage_Hidden;
  hash.Add(keepsZoneOrder).Add(rod.detectLayoutTable).Add(rod.graphicsInTable).Add(rod.textOnImage);
  hash.Add(rod.growingHorizontalyWithCharExpand).Add(joinsAreas).Add(rod.joinAreaOnFontSizeDiff);
  hash.Add(rod.columnWideRuleLineBreaksColumn).Add(rod.singleFrameAsArea).Add(rod.joinAreaStrict);
  hash.Add(rod.minColumnObjectArea).Add(static_cast<int64_t>(rod.tallObjectPageShare * 1e6));
  // The reading-order pass reads this one from the page formatter's collection each time it runs, not from a copy.
  const ScopedSID context(m_sid);
  hash.Add(sts_convertRFCToTruePage.Get());
  return hash.Value();
}

void FormatterSettingImpl::SetProgressCallback(ProgressCallback callback, void* context) {
  m_progress.callback = callback ? callback : DontDoAnything;
  m_progress.context = context;
}

void FormatterSettingImpl::SetKeepZoneOrder(bool keep) {
  m_rod.keepZoneOrderActPage_Hidden = m_rod.keepZoneOrder || keep;
  if (!m_rod.keepZoneOrderActPage_Hidden) return;
  m_rod.detectLayoutTable = false;
  m_rod.graphicsInTable = false;
  m_rod.textOnImage = false;
  m_rod.joinArea = false;
}

void FormatterSettingImpl::GetCrossrefFind(bool& find) const {
  const ScopedSID context(m_sid);
  find = sts_formatterCrossrefFind;
}

void FormatterSettingImpl::GetStyleSwitches(bool& characterStyles, bool& paragraphStyles) const {
  characterStyles = m_characterStyle;
  paragraphStyles = m_paragraphStyle;
}

void FormatterSettingImpl::SetDebugImage(const char16_t* path, int pageNumber) {
  const ScopedSID context(m_sid);
  Assign(m_debug.imagePath, path);
  m_debug.pageNumber = pageNumber;
}

void FormatterSettingImpl::GetDebugImage(std::u16string& path, int& pageNumber) const {
  const ScopedSID context(m_sid);
  path = m_debug.imagePath;
  pageNumber = m_debug.pageNumber;
}

void FormatterSettingImpl::SetDebugStorage(const char16_t* path, int pageNumber) {
  const ScopedSID context(m_sid);
  Assign(m_debug.storagePath, path);
  m_debug.pageNumber = pageNumber;
}

void FormatterSettingImpl::GetDebugStorage(std::u16string& path, int& pageNumber) const {
  const ScopedSID context(m_sid);
  path = m_debug.storagePath;
  pageNumber = m_debug.pageNumber;
}

void FormatterSettingImpl::SetReadLFR(const char16_t* path) { m_readLFR = TextOrEmpty(path); }

void FormatterSettingImpl::Assign(CUStringSetting& setting, const char16_t* text) const {
  const ScopedSID context(m_sid);
  setting = std::u16string(TextOrEmpty(text));
}
