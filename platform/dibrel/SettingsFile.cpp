// Reads and writes ".sts" files.
#include <fstream>
#include <mutex>

#include "dibrel/Files.h"
#include "dibrel/Settings.h"
#include "dibrel/SettingsTable.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Inside quotes, a backslash and kEscapeLetters[i] stand for kEscaped[i].
constexpr std::string_view kEscaped = "\n\r\"\\";
// The two strings must match index by index: a newline, at index 0, is written as a backslash and
// n, also at index 0.
constexpr std::string_view kEscapeLetters = "nr\"\\";

std::mutex g_handlerLock;
std::function<void(const std::string&)> g_errorHandler;

void ReportBadLine(const std::string& report) {
  std::unique_lock lock(g_handlerLock);
  // The handler is copied and called after the lock is released, so it may itself call
  // SetSettingsErrorHandler without a deadlock.
  const auto handler = g_errorHandler;
  lock.unlock();
  if (handler) {
    handler(report);
  } else {
    FilePrint(stderr, "%s\n", report);
  }
}

std::string Quoted(std::string_view value) {
  // A value goes bare only if loading gives it back: trimming would strip outer blanks, a leading
  // quote would start a quoted value, and a newline would end the line. A backslash alone needs no
  // quotes, because bare text is not unescaped.
  const bool readsBack = value == Trimmed(value) && !value.starts_with('"') && value.find('\n') == value.npos;
  if (readsBack) return std::string(value);
  std::string quoted = "\"";
  for (const char c : value) {
    const size_t escape = kEscaped.find(c);
    if (escape != kEscaped.npos) quoted += '\\';
    quoted += escape == kEscaped.npos ? c : kEscapeLetters[escape];
  }
  return quoted + '"';
}

std::optional<std::string> Unquoted(std::string_view text) {
  if (!text.starts_with('"')) return std::string(text);
  std::string value;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') return i + 1 == text.size() ? std::optional(value) : std::nullopt;
    // An unknown escape keeps its backslash: inside quotes C:\temp reads as written, while C:\new
    // gets a newline.
    const size_t escape = text[i] == '\\' && i + 1 < text.size() ? kEscapeLetters.find(text[i + 1]) : text.npos;
    value += escape == text.npos ? text[i] : kEscaped[escape];
    if (escape != text.npos) ++i;
  }
  return std::nullopt;
}

// Returns what is wrong with the line; empty when nothing is.
std::string LoadLine(int sid, std::string_view line) {
  if (line.empty() || line.front() == '#' || line.front() == ';') return {};
  const size_t equals = line.find('=');
  const std::string_view key = Trimmed(line.substr(0, equals));
  // A missing equals sign must be caught here: npos + 1 is 0, so the whole line would pass for the
  // value below.
  if (equals == line.npos || key.empty() || key.find_first_of(" \t") != key.npos) return "expected \"key = value\"";

  const std::optional<std::string> value = Unquoted(Trimmed(line.substr(equals + 1)));
  if (!value) return "the quotes do not enclose the value";
  if (Failed(kRecSetSettingU8(sid, key, *value))) return StrFormat("\"%s\" is not a value of %s", *value, key);
  return {};
}

}  // namespace

RECERR kRecSettingLoadW(int sid, std::u16string_view path) {
  std::ifstream file(Utf8Str(path));
  RECERR result = RECERR::Ok;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    // The mark is not a blank, so Trimmed would leave it at the front of the first key.
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    const std::string problem = LoadLine(sid, Trimmed(line));
    if (problem.empty()) continue;
    ReportBadLine(StrFormat("%S:%d: %s", path, number, problem));
    result = RECERR::SyntaxError;
  }
  // Reading to the end sets eof. A file that did not open, or a read that failed midway, ends the
  // loop without it.
  return file.eof() ? result : RECERR::OpenFailed;
}

RECERR kRecSettingSaveW(int sid, const SettingKey* root, std::u16string_view path) {
  std::ofstream file(Utf8Str(path));
  if (!file) return RECERR::OpenFailed;
  for (const auto& [name, value] : SettingsTable::Instance().ValuesBelow(sid, root)) {
    file << name << (value.empty() ? " =" : " = ") << Quoted(value) << '\n';
  }
  // Closing flushes the buffer, so a failed last write shows in the test below.
  file.close();
  return file ? RECERR::Ok : RECERR::WriteFailed;
}

void SetSettingsErrorHandler(std::function<void(const std::string& report)> handler) {
  const std::lock_guard lock(g_handlerLock);
  g_errorHandler = std::move(handler);
}
