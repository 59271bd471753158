#include "Util/LogSource.h"

#include "dorvu/Log.h"

void LogSource::Log(std::string_view text, int line) const { L_NewLog(module, file, line, text); }

void LogSource::Error(std::string_view text, RECERR code, int line) const {
  L_NewError(module, file, line, text, code);
}
