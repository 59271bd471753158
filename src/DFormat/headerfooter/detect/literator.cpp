#include "DFormat/headerfooter/detect/literator.h"

#include "dorvu/FormGroup.h"
#include "dorvu/Paragraph.h"

LObjectOpener::LObjectOpener(LS_OBJID id, Call open, Call close) : id(id), m_close(close) {
  if (!id) return;
  lastResult = open(id);
  if (Failed(lastResult)) throw lastResult;
  opened = true;
}

LObjectOpener::~LObjectOpener() {
  if (!opened || !id) return;
  try {
    lastResult = m_close(id);
    if (!Failed(lastResult)) opened = false;
  } catch (...) {
    // Nothing may leave a destructor; the object stays counted as open.
  }
}

void literator::Advance() {
  if (owner && !handle && !atEnd) CreateIterator();
  if (!handle) return;
  // A failing step ends the walk as the last element does.
  if (Failed(NextElement())) current = L_NULL_ID;
  if (current) return;
  DeleteIterator();
  currentType = L_OT_NONE;
  current = L_NULL_ID;
  handle = nullptr;
  atEnd = true;
}

void literator::EndWalk() {
  if (!owner || !handle || atEnd) return;
  DeleteIterator();
  handle = nullptr;
  atEnd = true;
}

LParaTextElementIterator::LParaTextElementIterator(LS_OBJID paragraph)
    : literator(paragraph), m_opener(paragraph, L_LPOpenLPara, L_LPCloseLPara) {
  Advance();
}

LParaTextElementIterator::~LParaTextElementIterator() { EndWalk(); }

RECERR LParaTextElementIterator::CreateIterator() {
  L_LPCreateTextElementIterator(owner, &handle);
  return L_LPInitTextElementIterator(owner, handle, false);
}

RECERR LParaTextElementIterator::DeleteIterator() { return L_LPDeleteTextElementIterator(owner, handle); }

RECERR LParaTextElementIterator::NextElement() { return L_LPNextTextElement(owner, &current, &currentType, handle); }

LFormGroupTextElementIterator::LFormGroupTextElementIterator(LS_OBJID formGroup)
    : literator(formGroup), m_opener(formGroup, L_LFGOpenLFormGroup, L_LFGCloseLFormGroup) {
  Advance();
}

LFormGroupTextElementIterator::~LFormGroupTextElementIterator() { EndWalk(); }

RECERR LFormGroupTextElementIterator::CreateIterator() {
  L_LFGCreateTextElementIterator(owner, &handle);
  return L_LFGInitTextElementIterator(owner, handle, false);
}

RECERR LFormGroupTextElementIterator::DeleteIterator() { return L_LFGDeleteTextElementIterator(owner, handle); }

RECERR LFormGroupTextElementIterator::NextElement() {
  return L_LFGNextTextElement(owner, &current, &currentType, handle);
}
