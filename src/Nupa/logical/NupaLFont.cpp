/*
 * Saves and loads the attributes of a logical font and ranks the replacement candidates held for
 * it. RankChoices builds m_choiceOrder by asking ChoiceLess about pairs of candidates, and
 * RankedChoiceIndices reads that order back, so the ranking has to be run again after the
 * candidates change. The functions at the end share one logical font among physical fonts with a
 * common base and order fonts by use.
 */
#include "Nupa/logical/NupaLFont.h"

#include <algorithm>
#include <cstdlib>

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/physical/NupaPFont.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Styles.h"

namespace {

// Differences beyond these decide the rank on their own.
constexpr int32_t kDecisiveScaleError = 50;  // per mille
constexpr int32_t kDecisiveDeviationFactor = 5;
constexpr int32_t kDecisiveDeviationGap = 10000;
constexpr int32_t kDecisiveLineDistanceDivisor = 20;
// When scale and deviation disagree, the better scale error is weighed by this.
constexpr int32_t kScaleErrorWeight = 100;

int32_t ScaleError(const FontChoice& choice) { return std::abs(choice.m_avgScaleFactor - FontChoice::kUnscaled); }

// The smaller of the two limits counts. Against a deviation of 1000 the limit is 5000, five times
// as much; against 4000 it is 14000, because the fixed gap of 10000 is reached before the factor.
bool DeviatesFarMore(const FontChoice& a, const FontChoice& b) {
  return a.m_scaleDeviation >
         std::min(kDecisiveDeviationFactor * b.m_scaleDeviation, b.m_scaleDeviation + kDecisiveDeviationGap);
}

// Lines that need more room than they had count double.
int32_t LineDistanceError(const FontChoice& choice) {
  // With an original distance of 1200, a candidate at 1150 gives an error of 50, and one at 1250
  // gives 100.
  const int32_t spare = choice.m_origBl2Bl - choice.m_choiceBl2Bl;
  return spare >= 0 ? spare : -2 * spare;
}

}  // namespace

// Font and runs refer to each other, the run through its m_font. This drops the font's side only.
void NupaLFont::ReleaseReferences() {
  m_pFont.reset();
  m_textRuns.clear();
  NupaNode::ReleaseReferences();
}

void NupaLFont::ClearLinks() {
  m_pFont.reset();
  m_textRuns.clear();
  NupaNode::ClearLinks();
}

void NupaLFont::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaLFont> font = source.As<NupaLFont>();
  // A source of another type has given its base attributes by now and has nothing more to offer.
  if (!font || font == this) return;
  m_fontAttr = font->m_fontAttr;
  m_pFont = font->m_pFont;
  m_numOfChoice = font->m_numOfChoice;
  std::copy_n(font->m_choices.begin(), m_numOfChoice, m_choices.begin());
  m_choiceOrder.insert(m_choiceOrder.begin(), font->m_choiceOrder.begin(), font->m_choiceOrder.end());
}

void NupaLFont::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_LFOpenLFont(m_ownID));
  if (!IsInStore()) return;
  // Set up only after the check above, so that a font that did not open is not closed either.
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LFCloseLFont, m_ownID);
  RegisterInStorage();
  NUPA_LOAD_TEXT(L_LFGetFontName, m_ownID, m_fontAttr.name);
  NUPA_STORE_CALL(L_LFGetFamily(m_ownID, &m_fontAttr.family));
  NUPA_STORE_CALL(L_LFGetPitch(m_ownID, &m_fontAttr.pitch));
}

void NupaLFont::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LFOpenLFont(m_ownID));
  } else if (!AdoptStoreObject(*this, L_LPGAddLFont(parentId))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LFCloseLFont, m_ownID);
  WriteAttributes();
}

void NupaLFont::WriteAttributes() {
  NUPA_STORE_CALL(L_LFSetFontName(m_ownID, m_fontAttr.name.c_str()));
  NUPA_STORE_CALL(L_LFSetFamily(m_ownID, m_fontAttr.family));
  NUPA_STORE_CALL(L_LFSetPitch(m_ownID, m_fontAttr.pitch));
}

void NupaLFont::SetPFont(Ref<NupaPFont> physicalFont) {
  if (!physicalFont) return;
  m_pFont = std::move(physicalFont);
  m_fontAttr.name = m_pFont->m_FontName;

  // Serif and pitch together choose the family. A fixed-pitch font without serifs keeps the family
  // it had.
  const bool serif = (m_pFont->m_pFont.style & NupaPFont::kSerif) != 0;
  if ((m_pFont->m_pFont.style & NupaPFont::kProportional) != 0) {
    m_fontAttr.pitch = L_FP_VARIABLE;
    m_fontAttr.family = serif ? L_FF_ROMAN : L_FF_SWISS;
  } else {
    m_fontAttr.pitch = L_FP_FIXED;
    if (serif) m_fontAttr.family = L_FF_MODERN;
  }
}

bool NupaLFont::ChoiceLess(const FontChoice& a, const FontChoice& b) {
  const int32_t errorA = ScaleError(a);
  const int32_t errorB = ScaleError(b);
  // A candidate 20 per mille off beats one that is 80 off, whatever their deviations and line
  // distances are.
  if (std::abs(errorA - errorB) > kDecisiveScaleError) return errorA < errorB;
  if (DeviatesFarMore(a, b)) return false;
  if (DeviatesFarMore(b, a)) return true;

  // Without an original line distance there is nothing to compare with. At 1200 the errors must
  // differ by more than 60, a twentieth, to decide here.
  if (b.m_origBl2Bl > 0) {
    const int32_t lead = LineDistanceError(b) - LineDistanceError(a);
    if (std::abs(lead) > b.m_origBl2Bl / kDecisiveLineDistanceDivisor) return lead > 0;
  }

  const int32_t deviationLead = b.m_scaleDeviation - a.m_scaleDeviation;
  // Here `a` has the worse scale and can only win by deviating less. With errors of 30 and 0 its
  // lead must be above 30; with 30 and 10 a lead of 0 is enough, since 30 - 1000 is below it.
  if (errorB < errorA) return deviationLead >= 0 && errorA - kScaleErrorWeight * errorB < deviationLead;
  // Two candidates with no scale error and equal deviation each rank before the other, since 0 >=
  // 0 holds both ways. This is why the relation is no strict order.
  return (errorA < errorB && deviationLead > 0) || errorB - kScaleErrorWeight * errorA >= -deviationLead;
}

void NupaLFont::RankChoices() {
  m_choiceOrder.clear();
  for (int32_t index = 0; index < m_numOfChoice; ++index) {
    // Being inserted one by one, a candidate that ranks before none of those already placed goes
    // to the end. The result can therefore depend on the order of m_choices.
    const auto ranksBehind = [&](int32_t other) { return ChoiceLess(m_choices[index], m_choices[other]); };
    m_choiceOrder.insert(std::ranges::find_if(m_choiceOrder, ranksBehind), index);
  }
}

std::vector<int> NupaLFont::RankedChoiceIndices() const {
  std::vector<int> indices;
  auto ranked = m_choiceOrder.begin();
  for (int place = 0; place < m_numOfChoice; ++place) {
    // With three candidates, an order of 1, 0 gives 1, 0, 2, and an empty order gives 0, 1, 2.
    // Entries beyond m_numOfChoice are left out.
    indices.push_back(ranked == m_choiceOrder.end() ? place : *ranked++);
  }
  return indices;
}

void NupaLFont::Check(NodeCheckSetting& setting, CheckList& findings) {
  NupaNode::Check(setting, findings);
  if (setting.fontNameCheck && m_fontAttr.name.empty()) ReportCheckError(findings, "Empty font name", this);
  for (const NupaNodePtr& entry : m_textRuns) {
    const Ref<NupaTextRun> run = entry.As<NupaTextRun>();
    if (!run) {
      ReportCheckError(findings, "Wrong objtype in m_textRuns", this);
      continue;
    }
    // The list and the run's own m_font have to agree, so a run moved to another font must leave
    // this list.
    if (run->m_font != this) ReportCheckError(findings, "Different LFont", run);
    if (setting.textRunCheck) CheckNodeTree(*run, setting, findings);
  }
}

Ref<NupaLFont> GetOrCreateLFontForPFont(LFontsByPFont& fonts, const Ref<NupaPFont>& physicalFont) {
  // The font's own id goes first, then that of its base. If 7 and 9 both derive from 3 and neither
  // has an entry of its own, the first creates entry 3 and the second finds it, with the name that
  // the first one gave.
  if (const auto own = fonts.find(physicalFont->localID); own != fonts.end()) return own->second;
  Ref<NupaLFont>& font = fonts[physicalFont->m_baseFontId != 0 ? physicalFont->m_baseFontId : physicalFont->localID];
  if (!font) {
    font = MakeNode<NupaLFont>();
    font->SetPFont(physicalFont);
  }
  return font;
}

void RemoveLFontForPFont(LFontsByPFont& fonts, const NupaLFont& font) {
  if (const int32_t localId = font.m_pFont ? font.m_pFont->localID : 0; localId != 0) fonts.erase(localId);
}

bool CompareLFontsByUse(const NupaLFont& a, const NupaLFont& b) {
  // A font with 3 runs and 10 letters comes before one with 2 runs and 500. Equal counts give
  // false both ways, as a sort needs.
  return std::tie(a.m_numOfUses, a.m_numOfChars) > std::tie(b.m_numOfUses, b.m_numOfChars);
}
