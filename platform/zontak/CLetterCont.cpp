/*
 * Keeps the letters in one list and their font names, colours and links in tables beside it, to
 * which a letter refers by a small number, with 0 for none. The Add functions reuse an entry that
 * is already there and otherwise append, so the numbers held by earlier letters stay valid. Write
 * saves the list and tables in binary form, WriteText only the characters and, on request, their
 * boxes.
 */
#include "zontak/CLetterCont.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "dibrel/Format.h"
#include "dibrel/Strings.h"

namespace {

constexpr std::string_view kFileSignature = "LETTERS1";
constexpr size_t kMaxReference = std::numeric_limits<uint16_t>::max();
constexpr size_t kMaxColorIndex = std::numeric_limits<uint8_t>::max();

// The number of items, then their bytes.
template <typename Items>
void WriteBlock(std::ostream& file, const Items& items) {
  // The count is in items, not bytes. An empty container is fine: sizeof does not evaluate
  // items[0].
  const auto count = static_cast<uint32_t>(items.size());
  file.write(reinterpret_cast<const char*>(&count), sizeof count);
  file.write(reinterpret_cast<const char*>(items.data()), static_cast<std::streamsize>(count * sizeof items[0]));
}

}  // namespace

void CLetterCont::DeleteLetter(size_t index) {
  if (index < m_letters.size()) m_letters.erase(m_letters.begin() + static_cast<ptrdiff_t>(index));
}

void CLetterCont::AddLineEnd() {
  if (m_letters.empty() || (m_letters.back().layout & LETTER::kEndOfLine) != 0) return;
  if (m_letters.back().code != u' ') {
    // The copy keeps the zone, cell and the other fields not reset below, so the space stays
    // beside its letter when letters are grouped. After a letter at x 100 with width 12 it stands
    // at 112.
    LETTER space = m_letters.back();
    space.x += space.width;
    space.width = 1;
    space.code = u' ';
    // The alternatives belong to the copied letter, so the space must not claim them.
    space.attributes = space.suspectLevel = space.choiceCount = space.wordChoiceCount = 0;
    space.SetSpace(0, LETTER::SpaceKind::Space);
    m_letters.push_back(space);
  }
  m_letters.back().layout |= LETTER::kEndOfLine;
}

void CLetterCont::AddFontName(LETTER& letter, std::string_view name) {
  letter.fontNameOffset = 0;
  if (name.empty()) return;
  // The first place where the name stands between two NULs.
  const auto isWhole = [&](size_t at) {
    // A hit inside a longer name does not count: "Arial" must not match the start of "Arial
    // Narrow".
    return at > 0 && m_fontNames[at - 1] == '\0' && at + name.size() < m_fontNames.size() &&
           m_fontNames[at + name.size()] == '\0';
  };
  size_t found = m_fontNames.find(name);
  while (found != std::string::npos && !isWhole(found)) found = m_fontNames.find(name, found + 1);
  // The buffer ends with a NUL, so a name appended there is whole at once. In a new container
  // "Arial" gets offset 1 and the next name offset 7.
  const size_t offset = found != std::string::npos ? found : m_fontNames.size();
  // The letter holds 16 bits; a name that would start beyond them is not stored at all.
  if (offset > kMaxReference) return;
  if (found == std::string::npos) (m_fontNames += name) += '\0';
  letter.fontNameOffset = static_cast<uint16_t>(offset);
}

void CLetterCont::AddLink(LETTER& letter, std::string_view link) {
  letter.link = 0;
  const size_t index = std::ranges::find(m_links, link) - m_links.begin();
  // Index + 1 is what gets stored, so the last usable index is 65534.
  if (link.empty() || index >= kMaxReference) return;
  if (index == m_links.size()) m_links.emplace_back(link);
  letter.link = static_cast<uint16_t>(index + 1);
}

std::string_view CLetterCont::FontName(const LETTER& letter) const {
  return letter.fontNameOffset < m_fontNames.size() ? &m_fontNames[letter.fontNameOffset] : "";
}

std::string_view CLetterCont::GetLink(uint16_t index) const {
  // The view points into m_links and must not be kept across AddLink, which may move the strings.
  return index > 0 && index <= m_links.size() ? m_links[index - 1] : std::string_view();
}

bool CLetterCont::Write(std::ostream& file) const {
  file << kFileSignature;
  // Letters go out as they lie in memory, so the layout of LETTER is part of the format, as is the
  // order of the blocks.
  WriteBlock(file, m_letters);
  WriteBlock(file, m_fontNames);
  WriteBlock(file, m_colors);
  // This block counts bytes, not links; the NULs separate them.
  std::string links;
  for (const std::string& link : m_links) links += link + '\0';
  WriteBlock(file, links);
  return file.flush().good();
}

bool CLetterCont::WriteText(const std::string& path, bool lineBreaks, bool boxes) const {
  std::u16string text;
  for (const LETTER& letter : m_letters) {
    text += letter.code;
    const tagRECT box = letter.Box();
    if (boxes) text += Utf8toUtf16(StrFormat("(%d,%d,%d,%d)", box.left, box.top, box.right, box.bottom));
    if (lineBreaks && (letter.layout & LETTER::kEndOfLine) != 0) text += u'\n';
  }
  // Binary mode keeps the line ends as a single '\n' on Windows too. A file that fails to open
  // makes the result false.
  std::ofstream file(path, std::ios::binary);
  return (file << Utf8Str(text)).flush().good();
}

uint8_t CLetterCont::ColorIndex(uint32_t color) {
  const size_t index = std::ranges::find(m_colors, color) - m_colors.begin();
  // A full table still finds the colours it holds, as their indexes are at most 255; only new ones
  // get 0.
  if (!IsKernelColor(color) || index > kMaxColorIndex) return 0;
  if (index == m_colors.size()) m_colors.push_back(color);
  return static_cast<uint8_t>(index);
}
