// A set of named debug windows that show one page, for debugging the document formatter. Windows open only when its
// drawing is switched on and the drawing point is enabled; otherwise every operation does nothing. None throws.
//
// A window can be closed from outside the process: write its name, or "all", on a line of "winmankill.txt" in the dump
// directory. Its manager then forgets all its windows, but stays its creator's to destroy.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "dorvu/Types.h"
#include "zontak/MANWIN.h"

class CWinMan {
 public:
  // The kill list is read at every so many calls of `ProcessKillList`.
  static constexpr int kKillListPeriod = 256;

  CWinMan(const std::string& name, _LS_SIZE pageSize, float scale);
  CWinMan(const CWinMan&) = delete;
  CWinMan& operator=(const CWinMan&) = delete;
  ~CWinMan() { CloseWindows(); }

  // The kernel's windows themselves stay.
  void CloseWindows();
  bool IsOpen();
  // Clones the current window when there is none of that name yet.
  void SelectWindow(const std::string& name);
  // Only with "Formatter.debug.df.waitAtDraw".
  void WaitWhileOpen();

  // `L_C_DefForeground` keeps the window's colour, and a size of 0 its text size.
  void DrawRect(const tagRECT& rect, uint32_t color);
  void DrawPageFrame(_LS_SIZE size, uint32_t color) { DrawRect({0, 0, size.width, size.height}, color); }
  void DrawLine(tagPOINT from, tagPOINT to, uint32_t color);
  void DrawText(tagPOINT position, const std::string& text, uint32_t color, int32_t size);
  // Over the whole page unless a place is given.
  void DrawStorePageImage(LS_OBJID page, std::optional<tagRECT> place = std::nullopt);
  void DrawImage(LS_OBJID image, tagPOINT topLeft, tagPOINT bottomRight);

  void OnEvent(const MW_EVENT& event);
  static void OnWindowDestroyed(const MW_EVENT& event);
  static void ProcessKillList();

 private:
  void Adopt(const std::string& name, MANWIN* window);
  template <class Drawing>
  void DrawIfOpen(Drawing drawing);

  MANWIN* m_current = nullptr;
  std::map<std::string, MANWIN*> m_windows;
};
