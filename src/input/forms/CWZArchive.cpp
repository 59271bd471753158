#include "input/forms/CWZArchive.h"

#include <algorithm>

bool CWZArchive::MoveBytes(std::span<uint8_t> bytes) {
  if (bytes.empty()) return true;
  const size_t moved = m_storing ? std::fwrite(bytes.data(), 1, bytes.size(), m_file)
                                 : std::fread(bytes.data(), 1, bytes.size(), m_file);
  const bool whole = moved == bytes.size();
  if (!whole) SetError();
  return whole;
}

void CWZArchive::MoveString(std::string& text, int32_t length) {
  if (!m_storing) {
    ReadArchiveString(*this, text, length);
  } else if (length < 0) {
    SetError();
  } else {
    // A string that was read may have ended before its stored length.
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.resize(length);
    MoveBytes(bytes);
  }
}

bool ReadArchiveString(CWZArchive& archive, std::string& text, int32_t length) {
  text.clear();
  if (length < 0) {
    archive.SetError();
    return false;
  }
  std::vector<uint8_t> bytes(length);
  if (!archive.MoveBytes(bytes)) return false;
  text.assign(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
  return true;
}
