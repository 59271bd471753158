/*
 * Makes sure that a logical page has its own counterpart of a document's character or paragraph
 * style. The counterpart is looked up by name among the page's styles; if there is none, one is
 * created and tied to the document style. Its name and format are then written from the record,
 * whether it was found or new. Search, creation and tying are shared by both kinds of style
 * through a table of store calls, while each kind has its own writer.
 */
#include "DFormat/styles/LogicalStyles.h"

#include "DFormat/core/CheckedChildren.h"
#include "DFormat/core/CheckedOpen.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "dorvu/DocumentStyles.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Styles.h"

namespace {

// Reports failures in creating and writing page styles. Failures in the search go to the caller's
// reporter instead.
constexpr DFReporter kReporter(kStyleCreatorSource);

// A store call, with the text by which its failure is reported.
template <class... Args>
struct Call {
  RECERR (*function)(LS_OBJID, Args...);
  const char* text;
};

struct Walk {
  std::vector<TypedObjId> Children(const DFReporter& reporter, LS_OBJID id) const {
    return CheckedChildren(reporter, id, init.function, init.text, next.function, next.text);
  }

  Call<L_ITERATOR, bool> init;
  Call<LS_OBJID*, L_ITERATOR> next;
};

// How the store handles one of the two kinds of style.
struct StyleCalls {
  Walk pageStyles;
  // Returns an id instead of an error code, so a failure shows as a null id and needs a text of
  // its own, which takes the page id.
  LS_OBJID (*add)(LS_OBJID page);
  const char* addFailure;
  Call<> open;
  Call<const char16_t**> getName;
  Call<> close;

  const char* tieOperation;
  Call<> openDocStyle;
  Call<LS_OBJID> tie;
  Call<> closeDocStyle;
};

// The entries are matched to the members of StyleCalls by position alone. Several have the same
// type, such as open and close, so swapping them would still compile.
constexpr StyleCalls kCharStyleCalls{
    {{L_LPGInitLCharStyleIterator, "L_LPGInitLCharStyleIterator( idLogPage, NULL, L_FALSE )"},
     {L_LPGNextLCharStyleId, "L_LPGNextLCharStyleId( idLogPage, &lCharStyleId, NULL )"}},
    L_LPGAddLCharStyle,
    "CreateLCharStyle error: %d",
    {L_LCSOpenLCharStyle, "L_LCSOpenLCharStyle(lCharStyleId)"},
    {L_LCSGetStyleName, "L_LCSGetStyleName(lCharStyleId, &lStyleName)"},
    {L_LCSCloseLCharStyle, "L_LCSCloseLCharStyle(lCharStyleId)"},
    "StyleCreator::FindOrAddLCharStyleId",
    {L_DCSOpenDCharStyle, "L_DCSOpenDCharStyle(idDCharStyle)"},
    {L_DCSAddLCharStyle, "L_DCSAddLCharStyle(idDCharStyle, lCharStyleId)"},
    {L_DCSCloseDCharStyle, "L_DCSCloseDCharStyle(idDCharStyle)"},
};

// Has to keep the same order of entries as the table for character styles.
constexpr StyleCalls kParaStyleCalls{
    {{L_LPGInitLParaStyleIterator, "L_LPGInitLParaStyleIterator( idLogPage, NULL, L_FALSE )"},
     {L_LPGNextLParaStyleId, "L_LPGNextLParaStyleId( idLogPage, &lParaStyleId, NULL )"}},
    L_LPGAddLParaStyle,
    "CreateLParaStyle error: %d",
    {L_LPSOpenLParaStyle, "L_LPSOpenLParaStyle(lParaStyleId)"},
    {L_LPSGetStyleName, "L_LPSGetStyleName(lParaStyleId, &lStyleName)"},
    {L_LPSCloseLParaStyle, "L_LPSCloseLParaStyle(lParaStyleId)"},
    "StyleCreator::FindOrAddLParaStyleId",
    {L_DPSOpenDParaStyle, "L_DPSOpenDParaStyle(idDParaStyle)"},
    {L_DPSAddLParaStyle, "L_DPSAddLParaStyle(idDParaStyle, lParaStyleId)"},
    {L_DPSCloseDParaStyle, "L_DPSCloseDParaStyle(idDParaStyle)"},
};

LS_OBJID FindLStyle(const DFReporter& caller, const StyleCalls& calls, LS_OBJID page, const std::u16string& name) {
  // Opens the page's styles one after another until a name matches, so the cost grows with their
  // number and the first match wins.
  for (const auto& [type, id] : calls.pageStyles.Children(caller, page)) {
    CheckedOpen opened(caller, id, calls.open.function, calls.close.function, calls.open.text);
    const char16_t* styleName = nullptr;
    caller.Check(calls.getName.function(id, &styleName), calls.getName.text);
    // Compared while the style is still open, because the name is a pointer obtained from the
    // store. A style without a name matches nothing.
    const bool matches = styleName != nullptr && name == styleName;
    // Closed explicitly before returning, so that a failure to close is reported with its own
    // text.
    opened.Close(calls.close.text);
    if (matches) return id;
  }
  return L_NULL_ID;
}

LS_OBJID CreateLStyle(const StyleCalls& calls, LS_OBJID page) {
  const LS_OBJID id = calls.add(page);
  if (id) {
    // Closed right away, since TieNewLStyle does not need it open and the writers open it again
    // themselves.
    kReporter.Check(calls.close.function(id), calls.close.text);
  } else {
    // A failed creation is logged, not thrown; the callers see it as a null id and write nothing.
    kStyleCreatorTrace.Line(kTraceErrors, calls.addFailure, page.pageId);
  }
  return id;
}

// A page style that was just created is tied to no document style yet, since ids are never reused: it is tied without
// a walk over the styles tied so far, which would grow with the pages and make a document's styles cost its pages
// squared.
void TieNewLStyle(const StyleCalls& calls, LS_OBJID docStyle, LS_OBJID pageStyle) {
  const DFTrace trace(kStyleCreatorSource, calls.tieOperation);
  // It is the document style that has to be open here, as the tie is added to it.
  CheckedOpen opened(trace, docStyle, calls.openDocStyle.function, calls.closeDocStyle.function,
                     calls.openDocStyle.text);
  trace.Check(calls.tie.function(docStyle, pageStyle), calls.tie.text);
  opened.Close(calls.closeDocStyle.text);
}

template <class DocStyle>
LS_OBJID FindOrCreateLStyle(const DFReporter& caller, const StyleCalls& calls, LS_OBJID page, const DocStyle& style) {
  // A style found by name is returned as it is, without tying it again.
  if (const LS_OBJID found = FindLStyle(caller, calls, page, style.m_styleName)) return found;
  const LS_OBJID created = CreateLStyle(calls, page);
  // A document style that is not in the store cannot be opened for the tie, so the new page style
  // is returned untied.
  if (created && style.IsInStore()) TieNewLStyle(calls, style.m_ownID, created);
  return created;
}

void WriteLCharStyle(LS_OBJID id, const CharRepr& record) {
  CheckedOpen opened(kReporter, id, L_LCSOpenLCharStyle, L_LCSCloseLCharStyle, kCharStyleCalls.open.text);
  // Writes the same name that FindLStyle searches for. Without it, the next call for this page
  // would not find the style and would create another.
  kReporter.Check(L_LCSSetStyleName(id, record.m_addCharStylePtr->m_styleName.c_str()),
                  "L_LCSSetStyleName(lCharStyleId, charRepr.m_addCharStylePtr->m_styleName.c_str())");
  kReporter.Check(L_LCSSetCharFormat(id, record.m_repr), "L_LCSSetCharFormat(lCharStyleId, charRepr.m_repr)");
  opened.Close(kCharStyleCalls.close.text);
}

void WriteLParaStyle(LS_OBJID id, LS_OBJID lCharStyleId, const ParaRepr& record) {
  CheckedOpen opened(kReporter, id, L_LPSOpenLParaStyle, L_LPSCloseLParaStyle, "L_LPSOpenLParaStyle(idLParaStyle)");
  kReporter.Check(L_LPSSetStyleName(id, record.m_addParaStylePtr->m_styleName.c_str()),
                  "L_LPSSetStyleName(idLParaStyle, paraRepr.m_addParaStylePtr->m_styleName.c_str())");
  kReporter.Check(L_LPSSetParFormat(id, record.m_repr), "L_LPSSetParFormat(idLParaStyle, paraRepr.m_repr)");
  // The character style has to exist on the page before this, so its id comes in from the caller,
  // who can get it from MirrorCharStyle.
  kReporter.Check(L_LPSSetLCharStyle(id, lCharStyleId), "L_LPSSetLCharStyle(idLParaStyle, idLCharStyle)");
  opened.Close("L_LPSCloseLParaStyle(idLParaStyle)");
}

}  // namespace

LS_OBJID MirrorCharStyle(const DFReporter& caller, LS_OBJID logicalPage, const CharRepr& record) {
  const LS_OBJID id = FindOrCreateLStyle(caller, kCharStyleCalls, logicalPage, *record.m_addCharStylePtr);
  // Runs for found styles too, so the page's copy takes over the record's current format.
  if (id) WriteLCharStyle(id, record);
  return id;
}

LS_OBJID MirrorParaStyle(const DFReporter& caller, LS_OBJID logicalPage, const ParaRepr& record,
                         LS_OBJID lCharStyleId) {
  const LS_OBJID id = FindOrCreateLStyle(caller, kParaStyleCalls, logicalPage, *record.m_addParaStylePtr);
  // A null id means that the style could not be created; it is passed on to the caller.
  if (id) WriteLParaStyle(id, lCharStyleId, record);
  return id;
}
