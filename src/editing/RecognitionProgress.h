// Passes the kernel's progress on to the other clients while a command has zones recognised.
#pragma once

#include <cstdint>

class CRTPageFormatter;

class RecognitionProgress {
 public:
  // Becomes the progress monitor of the settings collection for as long as it lives.
  RecognitionProgress(const CRTPageFormatter& editor, int sid);
  RecognitionProgress(const RecognitionProgress&) = delete;
  ~RecognitionProgress();

  // Sends `MI_Progress` when the percentage has risen, or starts again at 0.
  void OnRecognitionProgress(int32_t percent);

 private:
  const CRTPageFormatter& m_editor;
  int m_sid;
  int32_t m_lastPercent = 0;
};
