#include "Util/FormatterSettingImpl.h"

#include <utility>

#include "Util/GlobalFormatterSettingImpl.h"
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
