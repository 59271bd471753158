#include "Nupa/base/NupaFormats.h"

#include <algorithm>
#include <compare>
#include <tuple>

namespace {

using CharFormat = _LS_CHARACTERFORMAT;
using ParaFormat = _LS_PARAGRAPHFORMAT;

// Calls `visit(bit, member)` for every field, in the order of the bits.
template <class Visit>
void ForEachCharField(Visit visit) {
  visit(L_CF_FONTSIZE, &CharFormat::fontSize);
  visit(L_CF_FONTSTYLE, &CharFormat::fontStyle);
  visit(L_CF_UNDERLINE, &CharFormat::underline);
  visit(L_CF_STRIKETHROUGH, &CharFormat::strikeThrough);
  visit(L_CF_SUBSUPERSCRIPT, &CharFormat::subSuperScript);
  visit(L_CF_FOREGROUNDCOLOR, &CharFormat::foregroundColor);
  visit(L_CF_BACKGROUNDCOLOR, &CharFormat::backgroundColor);
  visit(L_CF_LANGUAGE, &CharFormat::language);
  visit(L_CF_CHARSPACING, &CharFormat::charSpacing);
  visit(L_CF_SCALE, &CharFormat::scale);
  visit(L_CF_TEXTDIRECTION, &CharFormat::textdirection);
}

// The same for a paragraph format, where a bit may stand for several members.
template <class Visit>
void ForEachParaField(Visit visit) {
  visit(L_PF_ALIGNMENT, &ParaFormat::alignment);
  visit(L_PF_FIRSTLINEINDENT, &ParaFormat::firstLineIndent);
  visit(L_PF_LEFTINDENT, &ParaFormat::leftIndent);
  visit(L_PF_RIGHTINDENT, &ParaFormat::rightIndent);
  visit(L_PF_SPACEBEFORE, &ParaFormat::spaceBefore);
  visit(L_PF_SPACEAFTER, &ParaFormat::spaceAfter);
  visit(L_PF_LINESPACING, &ParaFormat::lineSpacing);
  visit(L_PF_BULLETS, &ParaFormat::bullets);
  visit(L_PF_PAGINATION, &ParaFormat::pagination);
  visit(L_PF_PAGINATION, &ParaFormat::keepWithNext);
  visit(L_PF_PAGINATION, &ParaFormat::keepTogether);
  visit(L_PF_DROPCAP, &ParaFormat::dropCap);
  visit(L_PF_TABS, &ParaFormat::tabs);
  visit(L_PF_TABS, &ParaFormat::numberOfTab);
}

// The part of a member that comparisons look at.
int32_t Significant(int32_t value) { return value; }
auto Significant(const _LS_LINESPACING& spacing) { return std::tie(spacing.type, spacing.exact); }
auto Significant(const _LS_BULLETS& bullets) {
  return std::tie(bullets.type, bullets.space, bullets.bulletsLevel, bullets.restart);
}
auto Significant(const _LS_DROPCAP& cap) { return std::tie(cap.type, cap.sizeInLine, cap.distance, cap.charNumber); }

std::strong_ordering CompareTabs(std::span<const _LS_TAB> a, std::span<const _LS_TAB> b) {
  if (a.size() != b.size()) return a.size() <=> b.size();
  return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
}

std::strong_ordering CompareGroups(const ParaFormat& a, const ParaFormat& b, uint32_t groups) {
  std::strong_ordering order = std::strong_ordering::equal;
  ForEachParaField([&]<class Member>(uint32_t bit, Member ParaFormat::*member) {
    if (std::is_neq(order) || !(groups & bit)) return;
    if constexpr (std::is_pointer_v<Member>) {
      order = CompareTabs(TabsOf(a), TabsOf(b));
    } else {
      order = Significant(a.*member) <=> Significant(b.*member);
    }
  });
  return order;
}

std::strong_ordering Compare(const ParaFormat& a, const ParaFormat& b) {
  return a.set != b.set ? a.set <=> b.set : CompareGroups(a, b, a.set);
}

// A visitor that fills in what only the base sets.
template <class Format>
auto InheritFrom(const Format& base, Format& result) {
  const uint32_t inherited = base.set & ~result.set;
  result.set |= base.set;
  return [&base, &result, inherited](uint32_t bit, auto member) {
    if (inherited & bit) result.*member = base.*member;
  };
}

}  // namespace

bool CharFormatLess(const CharFormat& a, const CharFormat& b) {
  std::strong_ordering order = a.set <=> b.set;
  ForEachCharField([&](uint32_t bit, auto member) {
    if (std::is_eq(order) && (a.set & bit)) order = a.*member <=> b.*member;
  });
  return std::is_lt(order);
}

NupaCharFormat MergeCharFormat(const CharFormat& format, const CharFormat& base) {
  CharFormat result = format;
  ForEachCharField(InheritFrom(base, result));
  return result;
}

std::span<const _LS_TAB> TabsOf(const ParaFormat& format) {
  if (!format.tabs || format.numberOfTab < 1) return {};
  return {format.tabs, static_cast<size_t>(format.numberOfTab)};
}

NupaParaFormat& NupaParaFormat::operator=(const ParaFormat& source) {
  if (&source == this) return *this;
  ParaFormat::operator=(source);
  OwnTabs(Has(L_PF_TABS) ? Tabs() : std::span<const _LS_TAB>());
  return *this;
}

std::span<const _LS_TAB> NupaParaFormat::Tabs() const { return TabsOf(*this); }

std::span<_LS_TAB> NupaParaFormat::EditTabs() {
  // A store getter may have filled this record with a pointer of its own.
  if (tabs != m_ownedTabs.data()) OwnTabs(Tabs());
  return std::span(m_ownedTabs).first(std::min(Tabs().size(), m_ownedTabs.size()));
}

void NupaParaFormat::SetTabs(std::span<const _LS_TAB> stops) {
  set |= L_PF_TABS;
  OwnTabs(stops);
}

void NupaParaFormat::ClearTabs() {
  set &= ~L_PF_TABS;
  OwnTabs({});
}

void NupaParaFormat::OwnTabs(std::span<const _LS_TAB> stops) {
  m_ownedTabs = std::vector<_LS_TAB>(stops.begin(), stops.end());
  tabs = m_ownedTabs.empty() ? nullptr : m_ownedTabs.data();
  numberOfTab = static_cast<int32_t>(m_ownedTabs.size());
}

bool ParaFormatEquals(const ParaFormat& a, const ParaFormat& b) { return std::is_eq(Compare(a, b)); }

bool NupaParaFormatLess(const ParaFormat& a, const ParaFormat& b) { return std::is_lt(Compare(a, b)); }

NupaParaFormat MergeParaFormat(const ParaFormat& format, const ParaFormat& base) {
  ParaFormat result = format;
  ForEachParaField(InheritFrom(base, result));
  return result;
}

NupaParaFormat DiffParaFormat(const ParaFormat& format, const ParaFormat& base) {
  ParaFormat defaults;
  defaults.set = base.set;
  NupaParaFormat result = MergeParaFormat(format, defaults);
  for (uint32_t group = L_PF_ALIGNMENT; group < L_PF_TABS; group <<= 1) {
    if ((base.set & group) && std::is_eq(CompareGroups(format, base, group))) result.set &= ~group;
  }
  if ((base.set & L_PF_TABS) && std::is_eq(CompareGroups(result, base, L_PF_TABS))) result.ClearTabs();
  return result;
}
