#include "input/forms/CWZArchive.h"

#include <algorithm>

namespace {

constexpr size_t kStringPiece = size_t{1} << 16;  // bytes

}  // namespace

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
  // Read piece by piece: the length comes from the file, which may claim far more than it holds.
  std::vector<uint8_t> bytes;
  for (size_t remaining = static_cast<size_t>(length); remaining > 0;) {
    const size_t piece = std::min(remaining, kStringPiece);
    const size_t start = bytes.size();
    bytes.resize(start + piece);
    if (!archive.MoveBytes(std::span(bytes).subspan(start))) return false;
    remaining -= piece;
  }
  text.assign(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
  return true;
}
