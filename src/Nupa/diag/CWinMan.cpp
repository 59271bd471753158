#include "Nupa/diag/CWinMan.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "Nupa/base/StoreCall.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "dorvu/Image.h"
#include "dorvu/Page.h"
#include "dorvu/PhysicalPage.h"
#include "zontak/Images.h"

namespace {

std::map<const MANWIN*, CWinMan*>& Registry() {
  static std::map<const MANWIN*, CWinMan*> managers;
  return managers;
}

bool IsDrawPointEnabled(const std::string& name) {
  const DFDebugSetting& debug = GlobalSettings().m_debug.df;
  return !name.empty() && debug.enabled && debug.draw && debug.drawPoints.IsEnabled(name);
}

void SetColor(MANWIN& window, void (MANWIN::*set)(uint8_t, uint8_t, uint8_t), uint32_t color) {
  if (color == L_C_DefForeground) return;
  (window.*set)(static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16));
}

// The kill list is read this many characters at a time: a longer line names its pieces.
constexpr size_t kKillListChunk = 254;

// Reads the names and deletes the file. Windows open also while dumping is off, so only the directory counts.
std::set<std::string> TakeKillList() {
  // The list's usual place is the root of a drive letter, which this platform lacks: it lies in the dump directory.
  const std::filesystem::path directory = Utf8Str(GlobalSettings().m_debug.dump.dumpDir.Get());
  if (directory.empty()) return {};
  const std::filesystem::path path = directory / "winmankill.txt";
  std::ifstream file(path);
  if (!file) return {};
  std::set<std::string> names;
  for (std::string line; std::getline(file, line);) {
    if (line.ends_with('\r')) line.pop_back();
    for (size_t start = 0; start == 0 || start < line.size(); start += kKillListChunk) {
      const std::string name = line.substr(start, kKillListChunk);
      names.insert(EqualsIgnoreCase(name, "all") ? "all" : name);
    }
  }
  file.close();
  std::error_code readAgainNextTime;
  std::filesystem::remove(path, readAgainNextTime);
  return names;
}

}  // namespace

CWinMan::CWinMan(const std::string& name, _LS_SIZE pageSize, float scale) {
  if (!IsDrawPointEnabled(name)) return;
  Adopt(name, MANWIN::create_window(name, 0, 0, static_cast<int>(pageSize.width * scale),
                                    static_cast<int>(pageSize.height * scale), 0.0F, 0.0F,
                                    static_cast<float>(pageSize.width), static_cast<float>(pageSize.height)));
  if (!m_current) return;
  SetPageWindowStyle(*m_current);
  m_current->update();
}

void CWinMan::Adopt(const std::string& name, MANWIN* window) {
  if (!window) return;
  m_current = m_windows[name] = window;
  Registry().emplace(window, this);
  window->set_destroy_handler(OnWindowDestroyed);
}

void CWinMan::CloseWindows() {
  m_current = nullptr;
  for (const auto& [name, window] : std::exchange(m_windows, {})) Registry().erase(window);
}

bool CWinMan::IsOpen() {
  try {
    ProcessKillList();
    if (m_current && !m_current->update()) CloseWindows();
  } catch (...) {
    CloseWindows();
  }
  return m_current != nullptr;
}

void CWinMan::SelectWindow(const std::string& name) {
  if (!IsOpen()) return;
  if (const auto known = m_windows.find(name); known != m_windows.end()) {
    m_current = known->second;
  } else {
    Adopt(name, m_current->clone_window(name));
  }
}

void CWinMan::WaitWhileOpen() {
  if (!GlobalSettings().m_debug.df.waitAtDraw) return;
  do {
    std::this_thread::sleep_for(std::chrono::seconds(1));
  } while (IsOpen());
}

template <class Drawing>
void CWinMan::DrawIfOpen(Drawing drawing) {
  if (!IsOpen()) return;
  MANWIN& window = *m_current;
  try {
    drawing(window);
    window.update();
  } catch (...) {
    // A debug drawing never disturbs the run.
  }
}

void CWinMan::DrawRect(const tagRECT& rect, uint32_t color) {
  DrawIfOpen([&](MANWIN& window) {
    SetColor(window, &MANWIN::pen_color, color);
    window.rectangle(rect.left, rect.top, rect.right, rect.bottom);
  });
}

void CWinMan::DrawLine(tagPOINT from, tagPOINT to, uint32_t color) {
  DrawIfOpen([&](MANWIN& window) {
    SetColor(window, &MANWIN::pen_color, color);
    DrawSegment(window, from.x, from.y, to.x, to.y);
  });
}

void CWinMan::DrawText(tagPOINT position, const std::string& text, uint32_t color, int32_t size) {
  DrawIfOpen([&](MANWIN& window) {
    SetColor(window, &MANWIN::text_color, color);
    if (size != 0) window.text_size(size);
    window.text(position.x, position.y, text);
  });
}

void CWinMan::DrawStorePageImage(LS_OBJID page, std::optional<tagRECT> place) {
  DrawIfOpen([&](MANWIN&) {
    LS_OBJID physicalPage;
    L_PGGetPhysicalPage(page, &physicalPage);
    const OpenedObject opened(physicalPage, L_PPGOpenLPhysicalPage, L_PPGCloseLPhysicalPage);
    const auto images = StoreChildren(physicalPage, L_PPGInitPImageIterator, L_PPGNextPImageId);
    if (images.empty()) return;
    _LS_SIZE size;
    L_PPGGetPageSize(physicalPage, &size);
    const tagRECT box = place.value_or(PageRect(size));
    DrawImage(images.front().id, {box.left, box.top}, {box.right, box.bottom});
  });
}

void CWinMan::DrawImage(LS_OBJID image, tagPOINT topLeft, tagPOINT bottomRight) {
  DrawIfOpen([&](MANWIN& window) {
    CPage* page = nullptr;
    if (Failed(L_PIGetOCRHImg(image, &page))) return;
    const OpenedObject lent(image, L_PIReleaseOCRHImg);
    CImage pixels;
    if (Failed(kRecGetImgArea(kGetSID(), page, IMAGEINDEX::Current, nullptr, &pixels)) || pixels.width < 1) return;
    window.image(topLeft.x, topLeft.y, pixels, static_cast<float>(bottomRight.x - topLeft.x) / pixels.width);
  });
}

void CWinMan::OnEvent(const MW_EVENT& event) {
  if (event.kind == MW_EVENT::Kind::Destroy) CloseWindows();
}

void CWinMan::OnWindowDestroyed(const MW_EVENT& event) {
  if (const auto entry = Registry().find(event.window); entry != Registry().end()) entry->second->OnEvent(event);
}

void CWinMan::ProcessKillList() {
  static int calls = 0;
  calls = (calls + 1) % kKillListPeriod;
  if (calls != 0) return;

  const std::set<std::string> names = TakeKillList();
  std::set<CWinMan*> named;
  for (const auto& [window, manager] : Registry()) {
    const auto isNamed = [&names](const auto& entry) { return names.contains(entry.first); };
    if (names.contains("all") || std::ranges::any_of(manager->m_windows, isNamed)) named.insert(manager);
  }
  for (CWinMan* manager : named) manager->CloseWindows();
}
