// A font as one page uses it, with the candidates that font mapping weighs for it. Only the attributes are stored.
#pragma once

#include <array>
#include <list>
#include <map>

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/NupaNode.h"
#include "Nupa/logical/FontChoice.h"

class NupaLFont : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Font;
  static constexpr int kMaxChoices = 16;

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  void CopyAttributes(const NupaNodePtr& source) override;

  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;

  // Takes name, family and pitch from the physical font. Null changes nothing.
  void SetPFont(Ref<NupaPFont> physicalFont);

  // Whether `a` ranks before `b`. This is no strict order, so it must not be given to a sort.
  static bool ChoiceLess(const FontChoice& a, const FontChoice& b);
  // Rebuilds `m_choiceOrder`: each choice goes before the first one that it ranks before.
  void RankChoices();
  // The indices in `m_choiceOrder`, then plain indices for the places that it does not fill.
  std::vector<int> RankedChoiceIndices() const;

  void DumpFields(std::FILE* file) const override;
  void DumpObj(IObjDump* dump) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;
  void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const override;
  void Check(NodeCheckSetting& setting, CheckList& findings) override;

  NupaFontAttr m_fontAttr;
  Ref<NupaPFont> m_pFont;
  NodeList m_textRuns;  // the runs set in this font

  int32_t m_numOfChoice = 0;
  std::array<FontChoice, kMaxChoices> m_choices;
  std::list<int32_t> m_choiceOrder;  // indices into `m_choices`, best first

  int32_t measuredLineDistance = 0;  // the typical distance of its baselines; 0 when there is none
  int32_t m_horizontalRuns = 0;
  int32_t m_numOfUses = 0;  // runs
  int32_t m_numOfChars = 0;
};

// By the local id of a physical font, or by that of the font it was derived from.
using LFontsByPFont = std::map<int32_t, Ref<NupaLFont>>;

Ref<NupaLFont> GetOrCreateLFontForPFont(LFontsByPFont& fonts, const Ref<NupaPFont>& physicalFont);
void RemoveLFontForPFont(LFontsByPFont& fonts, const NupaLFont& font);
// More runs first, then more letters.
bool CompareLFontsByUse(const NupaLFont& a, const NupaLFont& b);
