/*
 * Makes document styles from cluster records, mirrors them on the logical pages, and writes the
 * attributes that tie a paragraph to its style. CreateParaStyle comes first: it stores the new
 * style in the record and notes each page's own copy in `m_pageToLParaStyleId`. AssignParaAttr
 * then reads both. The record's format is adjusted while the style is written, and the paragraph
 * attributes are worked out against that adjusted format, so the two agree.
 */
#include "DFormat/styles/StyleCreator.h"

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/core/DFParaInfo.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/styles/LogicalStyles.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDFont.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Paragraph.h"

namespace {

constexpr DFReporter kReporter(kStyleCreatorSource);
constexpr const TraceLog& kTrace = kStyleCreatorTrace;

// Where the style sets one of these, a paragraph's difference does not count.
constexpr uint32_t kStyleBoundFields = L_PF_RIGHTINDENT | L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_LINESPACING;

// Clears the field's bit and leaves the value. As the style no longer sets the field, paragraphs
// can keep their own spacing as an addition.
void DropNegativeSpaces(NupaParaFormat& format) {
  if (format.Has(L_PF_SPACEBEFORE) && format.spaceBefore < 0) {
    kTrace.Line(kTraceErrors, "ERROR: paraRepr.m_repr.spaceBefore = 0x%x - trying to fix it", format.spaceBefore);
    format.set &= ~L_PF_SPACEBEFORE;
  }
  if (format.Has(L_PF_SPACEAFTER) && format.spaceAfter < 0) {
    kTrace.Line(kTraceErrors, "ERROR: paraRepr.m_repr.spaceAfter = 0x%x - trying to fix it", format.spaceAfter);
    format.set &= ~L_PF_SPACEAFTER;
  }
}

// The first line indent is negative here, so subtracting it enlarges the left indent. Take a left
// indent of 400, a first line of -200 and a style indent of 100: with bullets the result is (400 +
// 200) / 2 + 100 = 400, and without them 100 + 200 = 300, or 400 + 200 = 600 if the style sets no
// left indent.
void RestoreHangingIndent(NupaParaFormat& format, const NupaParaFormat& para, const NupaParaFormat& style) {
  if (format.Has(L_PF_BULLETS)) {
    format.leftIndent = (para.leftIndent - para.firstLineIndent) / 2 + style.leftIndent;
    return;
  }
  format.leftIndent = (style.Has(L_PF_LEFTINDENT) ? style : para).leftIndent - para.firstLineIndent;
  format.set |= L_PF_LEFTINDENT;
}

void RestoreFirstLineIndent(NupaParaFormat& format, const NupaParaFormat& para, const NupaParaFormat& style) {
  format.firstLineIndent = para.firstLineIndent;
  if (para.firstLineIndent < 0) return RestoreHangingIndent(format, para, style);
  if (static_cast<float>(para.firstLineIndent) >= DFStyleParams::Current().metricIndent) return;
  // So small an indent is none.
  if (style.Has(L_PF_FIRSTLINEINDENT) && style.firstLineIndent != 0) {
    // An explicit zero is needed to override the style's indent; where the style has none,
    // dropping the field is enough.
    format.firstLineIndent = 0;
  } else {
    format.set &= ~L_PF_FIRSTLINEINDENT;
  }
}

}  // namespace

NupaParaFormat ParaAttributeFormat(const DFStyleFinderParFormat2& para, const NupaParaFormat& style,
                                   AttributeForm form) {
  NupaParaFormat format;
  // Differences holds what departs from the style, less the fields bound to it: a space before of
  // 120 against the style's 100 is dropped. Additions holds the fields the style leaves open: if
  // the paragraph sets alignment and left indent and the style sets alignment, the left indent
  // remains.
  if (form == AttributeForm::Differences) {
    format = DiffParaFormat(para, style);
    format.set &= ~(style.set & kStyleBoundFields);
  } else {
    format = MergeParaFormat(para, style);
    format.set = para.set & ~style.set;
  }

  // Fields in the ignore mask come from the paragraph even where the style sets them. This has to
  // follow the masking above, which could clear them again.
  format.set |= para.ignoreMask;
  if (para.ignoreMask & L_PF_SPACEBEFORE) format.spaceBefore = para.spaceBefore;
  if (para.ignoreMask & L_PF_SPACEAFTER) format.spaceAfter = para.spaceAfter;
  if (para.ignoreMask & L_PF_LEFTINDENT) format.leftIndent = para.leftIndent;
  if (para.ignoreMask & L_PF_RIGHTINDENT) format.rightIndent = para.rightIndent;
  if (para.ignoreMask & L_PF_ALIGNMENT) format.alignment = para.alignment;
  // Comes after the left indent is copied, because a hanging indent replaces that value.
  if (para.ignoreMask & L_PF_FIRSTLINEINDENT) RestoreFirstLineIndent(format, para, style);
  return format;
}

void StyleCreator::CreateCharStyle(CharRepr& charRepr, DFStyleType type, const std::u16string& name) {
  // Several paragraph styles may share the record, and the first of them creates the character
  // style.
  if (charRepr.m_addCharStylePtr) return;
  const Ref<NupaDFont> font = m_logdoc.FindOrAddDFontByAttr(charRepr.m_repr);
  font->WriteTree(m_logdoc.m_ownID, NupaDFont::kType);
  // Cleared after the font has been looked up and before the format is copied, so the style has a
  // font but sets no character fields.
  if (type == DST_Uncategorized) charRepr.m_repr.set = 0;

  charRepr.m_addCharStylePtr =
      m_logdoc.CreateDCharStyle(type == DST_BodyText ? GlobalSettings().m_normalStyleName : name, true);
  NupaDCharStyle& style = *charRepr.m_addCharStylePtr;
  style.m_Font = font;
  style.m_charFormat = charRepr.m_repr;
  style.m_state = StyleState(type, false);
  style.WriteTree(m_logdoc.m_ownID, NupaDCharStyle::kType);
  kReporter.CheckId(style.m_ownID, "charRepr.m_addCharStylePtr->m_ownID");
}

void StyleCreator::WriteDParaStyle(ParaRepr& paraRepr, CharRepr& charRepr, DFStyleType type) {
  // Ranks start at 0 and the numbers handed to StyleName at 1, so rank 2 gives 3.
  const std::u16string name = StyleName(type, paraRepr.m_rank + 1);
  // Has to run before the paragraph style is filled, which takes its character style from this
  // record.
  CreateCharStyle(charRepr, type, name);
  DropNegativeSpaces(paraRepr.m_repr);
  if (type == DST_Uncategorized) paraRepr.m_repr.set = 0;

  paraRepr.m_addParaStylePtr = m_logdoc.CreateDParaStyle(name, true);
  NupaDParaStyle& style = *paraRepr.m_addParaStylePtr;
  style.m_paraFormat = paraRepr.m_repr;
  style.m_charStyle = charRepr.m_addCharStylePtr;
  style.m_state = StyleState(type, true);
  style.WriteTree(m_logdoc.m_ownID, NupaDParaStyle::kType);
  kReporter.CheckId(style.m_ownID, "paraRepr.m_addParaStylePtr->m_ownID");
}

// A failure is traced and goes no further, so the caller can carry on with the next cluster. The
// cluster number serves the trace alone.
void StyleCreator::CreateParaStyle(ParaRepr& paraRepr, CharRepr& charRepr, DFStyleType type, int32_t clusterNumber) {
  if (paraRepr.m_addParaStylePtr) return;
  try {
    WriteDParaStyle(paraRepr, charRepr, type);
    FindOrCreateLStyles(paraRepr, charRepr);
    kTrace.Piece(kTraceDistances, "CreateParaStyle: \"%S\" ", paraRepr.m_addParaStylePtr->m_styleName);
    TraceObjId(kTraceDistances, nullptr, paraRepr.m_addParaStylePtr->m_ownID);
    kTrace.Line(kTraceDistances, " => cluster#%d", clusterNumber);
  } catch (RECERR code) {
    kTrace.Line(kTraceErrors, "CreateParaStyle/L_ERROR: %d (i: %d)", code, clusterNumber);
  } catch (...) {
    kTrace.Line(kTraceErrors, "CreateParaStyle/unknown error (i: %d)", clusterNumber);
  }
}

void StyleCreator::FindOrCreateLStyles(const ParaRepr& paraRepr, const CharRepr& charRepr) {
  const DFTrace trace(kStyleCreatorSource, "StyleCreator::FindOrCreateLStyles");
  for (const LS_OBJID page : m_logicalPages) {
    CheckedOpen opened(trace, page, L_LPGOpenLLogicalPage, L_LPGCloseLLogicalPage, "L_LPGOpenLLogicalPage(idLogPage)");
    // Caught inside the loop, so that the page is still closed and the remaining pages get their
    // copies.
    try {
      MirrorOnPage(trace, page, paraRepr, charRepr);
    } catch (RECERR code) {
      kTrace.Line(kTraceErrors, "StyleCreator::FindOrCreateLStyles error: %d", code);
    } catch (...) {
      kTrace.Line(kTraceErrors, "StyleCreator::FindOrCreateLStyles unknown error");
    }
    opened.Close("L_LPGCloseLLogicalPage(idLogPage)");
  }
}

void StyleCreator::MirrorOnPage(const DFReporter& caller, LS_OBJID page, const ParaRepr& paraRepr,
                                const CharRepr& charRepr) {
  const LS_OBJID lCharStyleId = MirrorCharStyle(caller, page, charRepr);
  // The page then gets no entry in the map, and SetLStyle later reports the style as not found
  // there.
  if (!lCharStyleId) return kTrace.Line(kTraceErrors, "FindOrCreateLStyles error occured on page %d", page.pageId);
  const LS_OBJID lParaStyleId = MirrorParaStyle(caller, page, paraRepr, lCharStyleId);
  // A null id is stored as well. SetLStyle tells the two cases apart: a missing entry is an error,
  // a null one a warning.
  m_pageToLParaStyleId.try_emplace({page, paraRepr.m_addParaStylePtr->m_ownID}, lParaStyleId);
}

// Expects the paragraph to be open, as AssignParaAttr leaves it. The null id means that the
// paragraph was given no page style.
LS_OBJID StyleCreator::SetLStyle(LS_OBJID paraId, LS_OBJID page, LS_OBJID dParaStyleId) {
  const DFTrace trace(kStyleCreatorSource, "StyleCreator::SetLStyle");
  const auto entry = m_pageToLParaStyleId.find({page, dParaStyleId});
  if (entry == m_pageToLParaStyleId.end()) {
    kTrace.Line(kTraceErrors, "StyleCreator::SetLStyle find error on page %d", page.pageId);
    return L_NULL_ID;
  }
  if (entry->second) {
    trace.Check(L_LPSetLParaStyle(paraId, entry->second), "L_LPSetLParaStyle(idPara, idLParaStyle)");
  } else {
    kTrace.Line(kTraceWarnings, "Warning: m_pageToLParaStyleId resulting NULL_ID");
  }
  return entry->second;
}

void StyleCreator::AssignParaAttr(const ParaRepr& paraRepr, const DFStyleFinderParFormat2& para, AttributeForm form) {
  const Ref<NupaDParaStyle>& style = paraRepr.m_addParaStylePtr;
  // Without a style, because its creation failed, the paragraph is left as it is.
  if (!style) return;
  const Ref<NupaDParaAttr> attribute =
      m_logdoc.AddDParaAttr(ParaAttributeFormat(para, paraRepr.m_repr, form), style, static_cast<int32_t>(para.weight));
  // Noted in the formatter's own paragraph data as well as in the document paragraph below.
  para.paraInfo->dParaAttrId = attribute->m_ownID;

  CheckedOpen opened(kReporter, para.paraId, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(dfPara.paraId)");
  kReporter.Check(L_LPSetDParaAttrId(para.paraId, attribute->m_ownID),
                  "L_LPSetDParaAttrId(dfPara.paraId, pDParaAttr->m_ownID)");
  // The document style keeps the ids of the page styles in use for it; a null id is not entered.
  if (const LS_OBJID id = SetLStyle(para.paraId, para.pageId, style->m_ownID)) style->m_lParaStyles.insert(id);
  opened.Close("L_LPCloseLPara(dfPara.paraId)");
}
