/*
 * Shows progress on one rewritten terminal line and turns Ctrl-C into a flag that the work polls
 * between steps and at the formatter's reports.
 */
#include "Progress.h"

#include <unistd.h>

#include <csignal>

#include "CommandError.h"
#include "dibrel/Files.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

}  // namespace

Progress::Progress() : m_onTerminal(isatty(STDERR_FILENO) != 0) {
  struct sigaction action {};
  action.sa_handler = [](int) { g_interrupted = 1; };
  // SA_RESETHAND puts the default action back after the first signal, so a second one kills the
  // process. SA_RESTART resumes interrupted system calls instead of failing them with EINTR.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, &m_previousAction);
}

Progress::~Progress() {
  sigaction(SIGINT, &m_previousAction, nullptr);
  ShowLine("");
}

void Progress::Begin(std::string subject) {
  ThrowIfInterrupted();
  m_subject = std::move(subject);
  ShowLine(m_subject);
}

void Progress::Warn(std::string_view text) {
  ShowLine("");
  FilePrint(stderr, "morvat: warning: %s: %s\n", m_subject, text);
}

int Progress::Callback(int percent, void* context) {
  const auto& progress = *static_cast<const Progress*>(context);
  // The formatter reports often: the line is made only where it is shown.
  if (progress.m_onTerminal) progress.ShowLine(StrFormat("%s: %d%%", progress.m_subject, percent));
  // Nonzero asks the formatter to stop.
  return g_interrupted;
}

void Progress::ThrowIfInterrupted() {
  if (g_interrupted) throw CommandError("stopped", CommandError::kInterrupted);
}

void Progress::ShowLine(const std::string& text) const {
  // Back to the first column, then erase to the line's end. Without a newline the next text
  // overwrites this one.
  constexpr char kClearLine[] = "\r\033[K";
  if (m_onTerminal) FilePrint(stderr, "%s%s", kClearLine, text);
}
