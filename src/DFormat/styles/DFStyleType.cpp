/*
 * Turns a kind of style into its display name, mostly taken from the global settings, and into the
 * state that a document style stores.
 */
#include "DFormat/styles/DFStyleType.h"

#include "Util/GlobalFormatterSettingImpl.h"
#include "dibrel/Format.h"

std::u16string StyleName(DFStyleType type, int32_t number) {
  const GlobalFormatterSettingImpl& names = GlobalSettings();
  // Handles the heading levels before the switch and ignores the number: DST_Heading3 is 15, so it
  // gets 15 - 13 + 1 = 3.
  if (type >= DST_Heading1) return WideFormat("%S %d", names.m_headingStyleName, type - DST_Heading1 + 1);
  switch (type) {
    case DST_Manual:
      return u"Manually created";
    case DST_NumberedBodyText:
      return WideFormat("%S %d", names.m_bodyTextStyleName, number);
    case DST_Heading:
      return names.m_headingStyleName;
    case DST_BodyText:
      return names.m_bodyTextStyleName;
    case DST_FootnoteText:
      return names.m_footnoteTextStyleName;
    case DST_Title:
      return names.m_titleStyleName;
    case DST_Header:
      return names.m_headerStyleName;
    case DST_Footer:
      return names.m_footerStyleName;
    case DST_Uncategorized:
      return names.m_uncategorizedStyleName;
    case DST_FootnoteReference:
      return names.m_footnoteReferenceStyleName;
    case DST_Hyperlink:
      return names.m_hyperlinkStyleName;
    // DST_None ends up here, as does a value without an enumerator, such as 9.
    default:
      return WideFormat("Unknown Para Style %d", number);
  }
}

int32_t StyleState(DFStyleType type, bool paragraphStyle) {
  // The level is lost: headings 1 to 9 all become DST_Heading.
  if (type >= DST_Heading1) return DST_Heading;
  // Body text becomes the numbered kind for paragraph styles only.
  return type == DST_BodyText && paragraphStyle ? DST_NumberedBodyText : type;
}
