// Character formats, paragraph formats and font attributes as values. A format counts only for the fields whose bit is
// in its `set` mask and leaves the rest to the style beneath it.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "dorvu/Types.h"

class IObjDump;

struct NupaCharFormat : _LS_CHARACTERFORMAT {
  NupaCharFormat() = default;
  NupaCharFormat(const _LS_CHARACTERFORMAT& fromStore) : _LS_CHARACTERFORMAT(fromStore) {}

  bool Has(uint32_t field) const { return (set & field) != 0; }

  void Dump(std::FILE* file) const;
  void DumpObj(IObjDump* dump) const;
};

// By mask, then by the fields that are set.
bool CharFormatLess(const _LS_CHARACTERFORMAT& a, const _LS_CHARACTERFORMAT& b);
// The format, with what only the base sets taken from the base.
NupaCharFormat MergeCharFormat(const _LS_CHARACTERFORMAT& format, const _LS_CHARACTERFORMAT& base);

// Owns its tab stops. A copy has tab stops only when the mask has `L_PF_TABS`.
class NupaParaFormat : public _LS_PARAGRAPHFORMAT {
 public:
  NupaParaFormat() = default;
  NupaParaFormat(const _LS_PARAGRAPHFORMAT& source) { *this = source; }
  // The base starts empty, so that the assignment copies the tab stops instead of sharing the source's.
  NupaParaFormat(const NupaParaFormat& source) : _LS_PARAGRAPHFORMAT() {  // NOLINT(bugprone-copy-constructor-init)
    *this = source;
  }
  NupaParaFormat& operator=(const _LS_PARAGRAPHFORMAT& source);
  NupaParaFormat& operator=(const NupaParaFormat& source) {
    return *this = static_cast<const _LS_PARAGRAPHFORMAT&>(source);
  }

  bool Has(uint32_t group) const { return (set & group) != 0; }

  std::span<const _LS_TAB> Tabs() const;
  std::span<_LS_TAB> EditTabs();
  // These two also set and clear `L_PF_TABS`.
  void SetTabs(std::span<const _LS_TAB> stops);
  void ClearTabs();

  void Dump(std::FILE* file) const;

 private:
  void OwnTabs(std::span<const _LS_TAB> stops);

  std::vector<_LS_TAB> m_ownedTabs;
};

std::span<const _LS_TAB> TabsOf(const _LS_PARAGRAPHFORMAT& format);

// Both compare the masks and the groups that are set.
bool ParaFormatEquals(const _LS_PARAGRAPHFORMAT& a, const _LS_PARAGRAPHFORMAT& b);
bool NupaParaFormatLess(const _LS_PARAGRAPHFORMAT& a, const _LS_PARAGRAPHFORMAT& b);
// The format, with what only the base sets taken from the base.
NupaParaFormat MergeParaFormat(const _LS_PARAGRAPHFORMAT& format, const _LS_PARAGRAPHFORMAT& base);
// What must be laid over the base to get the format: also defaults, where the base sets what the format does not.
NupaParaFormat DiffParaFormat(const _LS_PARAGRAPHFORMAT& format, const _LS_PARAGRAPHFORMAT& base);

struct NupaFontAttr {
  std::u16string name;
  _LE_FONTFAMILY family = L_FFDONTCARE;
  _LE_FONTPITCH pitch = L_FP_DEFAULT;

  static NupaFontAttr FromStore(const _LS_FONTATTR& fromStore) {
    return {fromStore.name ? fromStore.name : u"", fromStore.family, fromStore.pitch};
  }
  // Points into this record.
  _LS_FONTATTR ToStore() const { return {name.c_str(), family, pitch}; }

  void Dump(std::FILE* file) const;
  void DumpObj(IObjDump* dump) const;

  bool operator==(const NupaFontAttr&) const = default;
  bool operator<(const NupaFontAttr& other) const {
    return std::tie(family, pitch, name) < std::tie(other.family, other.pitch, other.name);
  }
};

// Copies the text up to its first NUL.
inline void CopyWString(std::u16string& destination, const std::u16string& source) { destination = source.c_str(); }
