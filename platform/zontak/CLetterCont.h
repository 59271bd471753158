// The letters of a page, with the font names, colours and hyperlinks that they refer to.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dibrel/Api.h"
#include "zontak/Letter.h"

class ZONTAK_API CLetterCont {
 public:
  std::span<const LETTER> GetText() const { return m_letters; }
  std::span<LETTER> GetText() { return m_letters; }

  void AddLetter(const LETTER& letter) { m_letters.push_back(letter); }
  // Makes room for that many more letters.
  void Reserve(size_t count) { m_letters.reserve(m_letters.size() + count); }
  void DeleteLetter(size_t index);
  // Ends the open line with a space; does nothing when the last letter already ends one.
  void AddLineEnd();
  // Replaces the letters. Names, colours and links stay, so they can be added first.
  void Attach(std::vector<LETTER> letters) { m_letters = std::move(letters); }

  // Each records a value and makes the letter refer to it. When the table is full the letter gets none.
  void AddFGColour(LETTER& letter, uint32_t color) { letter.foregroundIndex = ColorIndex(color); }
  void AddBGColour(LETTER& letter, uint32_t color) { letter.backgroundIndex = ColorIndex(color); }
  void AddFontName(LETTER& letter, std::string_view name);
  void AddLink(LETTER& letter, std::string_view link);

  // kNoKernelColor for index 0 and for an index outside the table.
  uint32_t Color(uint8_t index) const { return index < m_colors.size() ? m_colors[index] : kNoKernelColor; }
  // Empty when the letter has none.
  std::string_view FontName(const LETTER& letter) const;

  // 0 when the letter is no part of a hyperlink.
  uint16_t GetLink_ndx(const LETTER& letter) const { return letter.link <= m_links.size() ? letter.link : 0; }
  // "kind:target" in UTF-8, e.g. "url:https://example.org".
  std::string_view GetLink(uint16_t index) const;

  // The whole container in binary form.
  bool Write(std::ostream& file) const;
  // The text in UTF-8; with `lineBreaks` a row for each line, with `boxes` each letter followed by its box.
  bool WriteText(const std::string& path, bool lineBreaks, bool boxes) const;

 private:
  uint8_t ColorIndex(uint32_t color);

  std::vector<LETTER> m_letters;
  std::string m_fontNames = std::string(1, '\0');  // each ends with a NUL; offset 0 is the empty name
  std::vector<uint32_t> m_colors = {kNoKernelColor};
  std::vector<std::string> m_links;  // link n is element n - 1
};
