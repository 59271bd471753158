// A line on stderr that tells how far the work is, when that is a terminal. While it lives, Ctrl-C stops the work at
// the next report; a second one ends the process at once.
#pragma once

#include <signal.h>

#include <string>
#include <string_view>

class Progress {
 public:
  Progress();
  Progress(const Progress&) = delete;
  ~Progress();

  // Throws when the user has interrupted.
  void Begin(std::string subject);
  void Warn(std::string_view text);

  // A `ProgressCallback`, with the object as its context.
  static int Callback(int percent, void* context);
  static void ThrowIfInterrupted();

 private:
  void ShowLine(const std::string& text) const;

  bool m_onTerminal;
  std::string m_subject;
  struct sigaction m_previousAction {};
};
