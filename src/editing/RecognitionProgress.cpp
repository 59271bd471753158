/*
 * Turns the kernel's progress callbacks into notifications to the editor's manager, dropping
 * values that bring nothing new.
 */
#include "editing/RecognitionProgress.h"

#include "editing/CRTPageFormatter.h"
#include "morvat/QMVFormatterMgr.h"
#include "zontak/Recognition.h"

RecognitionProgress::RecognitionProgress(const CRTPageFormatter& editor, int sid) : m_editor(editor), m_sid(sid) {
  kRecSetCBProgMon(sid, [this](int32_t percent) { OnRecognitionProgress(percent); });
}

// The callback holds this object's address, so it must not outlive the object.
RecognitionProgress::~RecognitionProgress() { kRecSetCBProgMon(m_sid, nullptr); }

void RecognitionProgress::OnRecognitionProgress(int32_t percent) {
  // Reports of 0, 10, 10, 40, 0, 5 send 10, 40, 0 and 5.
  const bool startsAgain = percent == 0 && m_lastPercent > 0;
  if (!m_editor.m_mgr || (percent <= m_lastPercent && !startsAgain)) return;
  m_lastPercent = percent;
  QMVMessage message(MT_Notification, MI_Progress);
  message.m_attrs.Add<QMVIntMsgAttr>(percent);
  m_editor.m_mgr->SendNotification(m_editor.m_clientId, message);
}
