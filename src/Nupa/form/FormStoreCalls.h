// The store calls of one class of form element. The classes differ in little else, so each fills in a table.
#pragma once

#include "Nupa/base/StoreCall.h"
#include "dorvu/FormFields.h"
#include "dorvu/FormGroup.h"
#include "dorvu/Paragraph.h"

// A store call whose failure is logged.
template <class... Args>
struct LoggedFormCall {
  RECERR operator()(LS_OBJID id, Args... args) const { return LogStoreResult(call(id, args...), site); }

  RECERR (*call)(LS_OBJID, Args...);
  StoreCallSite site;
};

// The calls that make an element under one kind of parent.
struct FormCreationCalls {
  LS_OBJID (*add)(LS_OBJID parent);
  LS_OBJID (*insert)(LS_OBJID parent, LS_OBJID after);
  StoreCallSite addSite;
};

struct FormElementCalls {
  FormCreationCalls inParagraph;
  FormCreationCalls inGroup;
  LoggedFormCall<> open;
  LoggedFormCall<> close;
  LoggedFormCall<> remove;
  LoggedFormCall<tagRECT*> getBoundingRect;
  LoggedFormCall<const tagRECT&> setBoundingRect;
  LoggedFormCall<const char16_t**> getFieldName;
  LoggedFormCall<const char16_t*> setFieldName;
  LoggedFormCall<LS_OBJID*> getNextTab;
};

struct LetterFieldCalls {
  FormElementCalls element;
  LoggedFormCall<_LS_COUNTRANGE*> getRange;
  LoggedFormCall<_LS_COUNTRANGE> setRange;
  LoggedFormCall<LS_OBJID*> getNext;
  LoggedFormCall<LS_OBJID> setNext;
  LoggedFormCall<LS_OBJID> setPrev;
};

// `prefix` and `word` are the two parts of the calls' names that tell the class, such as L_LCB and LCheckBox.
// clang-format off
#define LOGGED_FORM_CALL(call, arguments) {call, NUPA_CALL_SITE(#call #arguments)}

#define FORM_CREATION_CALLS(parent, word) \
  {parent##Add##word, parent##Insert##word, NUPA_CALL_SITE("m_ownID = " #parent "Add" #word "(parentObjId)")}

#define FORM_ELEMENT_CALLS(prefix, word) {                                     \
  FORM_CREATION_CALLS(L_LP, word),                                             \
  FORM_CREATION_CALLS(L_LFG, word),                                            \
  LOGGED_FORM_CALL(prefix##Open##word, (m_ownID)),                             \
  LOGGED_FORM_CALL(prefix##Close##word, (m_ownID)),                            \
  LOGGED_FORM_CALL(prefix##Delete##word, (m_ownID)),                           \
  LOGGED_FORM_CALL(prefix##GetBoundingRect, (m_ownID, &m_shape.boundingRect)), \
  LOGGED_FORM_CALL(prefix##SetBoundingRect, (m_ownID, m_shape.boundingRect)),  \
  LOGGED_FORM_CALL(prefix##GetFieldName, (m_ownID, &fieldName)),               \
  LOGGED_FORM_CALL(prefix##SetFieldName, (m_ownID, m_fieldName.c_str())),      \
  LOGGED_FORM_CALL(prefix##GetNextTab, (m_ownID, &objId))}

#define LETTER_FIELD_CALLS(prefix, word) {                       \
  FORM_ELEMENT_CALLS(prefix, word),                              \
  LOGGED_FORM_CALL(prefix##GetRange, (m_ownID, &m_Range)),       \
  LOGGED_FORM_CALL(prefix##SetRange, (m_ownID, m_Range)),        \
  LOGGED_FORM_CALL(prefix##GetNext, (m_ownID, &objId)),          \
  LOGGED_FORM_CALL(prefix##SetNext, (m_ownID, m_next->m_ownID)), \
  LOGGED_FORM_CALL(prefix##SetPrev, (m_next->m_ownID, m_ownID))}
// clang-format on
