/*
 * Repairs the format of each paragraph in an area through two independent checks, on exact line
 * spacing and on absent basic fields, and leaves a trace of each repair.
 */
#include "ParaDetect/paragraphs/CheckTheParas.h"

#include "ParaDetect/TextTree.h"
#include "ParaDetect/paragraphs/ParaLines.h"

void CheckTheParas(NupaLArea& area) {
  for (const Ref<NupaLPara>& para : ParasOf(area)) {
    NupaParaFormat& format = para->m_Format;
    // Only the basic fields count here.
    const uint32_t missing = kBasicParaFields & ~format.set;
    if (format.lineSpacing.type == L_LST_EXACTLY && format.lineSpacing.exact <= 0) {
      TraceParagraph(*para, "CheckTheParas(): lineSpacing.type == L_LST_EXACTLY && lineSpacing.exact <= 0 - Corrected");
      SetPlainFormat(format, L_PF_LINESPACING);
    }
    if (missing != 0) {
      TraceParagraph(*para, "CheckTheParas(): missing set bit(s)! - Corrected");
      SetPlainFormat(format, missing);
    }
  }
}
