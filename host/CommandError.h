/*
 * Carries a message and an exit status from wherever a command fails to main, which prints the one
 * and returns the other.
 */
#pragma once

#include <stdexcept>

#include "dibrel/Format.h"
#include "dorvu/Names.h"

// Ends the command with one line for the user.
class CommandError : public std::runtime_error {
 public:
  static constexpr int kFailed = 1;
  static constexpr int kBadUsage = 2;
  // As shells report SIGINT: 128 + 2.
  static constexpr int kInterrupted = 130;

  explicit CommandError(const std::string& text, int status = kFailed) : std::runtime_error(text), m_status(status) {}
  CommandError(const std::string& text, RECERR code)
      : CommandError(StrFormat("%s (%s, 0x%08x)", text, L_GetErrorName(code), ResultValue(code))) {}

  int ExitStatus() const { return m_status; }

 private:
  int m_status;
};
