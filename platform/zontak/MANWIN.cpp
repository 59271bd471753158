/*
 * Each drawing call formats one SVG element from the window's current colours, font and point, and
 * Append writes it just before the end tag. create_window only prepares the view and background of
 * a local object; clone_window writes the file and adds the window to a process-wide list. A mutex
 * guards that list and the directory, but not the drawing state of a window. A deleted file is
 * noticed by update, not by the drawing calls.
 */
#include "zontak/MANWIN.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "dibrel/Format.h"
#include "zontak/Characters.h"
#include "zontak/Raster.h"

namespace {

// Append steps back by exactly the length of this, 7 bytes, so a window's file must end in these
// bytes, the newline included.
constexpr std::string_view kEndTag = "</svg>\n";
constexpr size_t kMaxNameLength = 100;

// In the order of MW_COLOR.
constexpr const char* kColorNames[] = {
    "black", "navy", "green", "red",     "teal",   "blue",  "magenta",     "orange", "purple",   "olive", "grey",
    "lime",  "cyan", "gold",  "hotpink", "silver", "brown", "deepskyblue", "maroon", "seagreen", "white", "none"};

// The windows are in a deque because adding at its end leaves the earlier ones where they are;
// callers hold plain pointers to them.
struct Desktop {
  std::mutex mutex;
  std::filesystem::path directory;
  std::deque<MANWIN> windows;
};

Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

// A value outside the table, a negative one included, gives black.
std::string ColorName(MW_COLOR color) {
  const auto index = static_cast<size_t>(color);
  return kColorNames[index < std::size(kColorNames) ? index : 0];
}

std::string ColorName(uint8_t red, uint8_t green, uint8_t blue) { return StrFormat("#%02x%02x%02x", red, green, blue); }

// The number keeps windows of one name apart, and in the order in which they were opened.
std::string FileName(size_t number, const XmlText& windowName) {
  // The cut counts bytes and may split a character, but bytes outside ASCII become underscores
  // next: "Zone 3/ä" gives "Zone_3___".
  std::string name = windowName.Utf8().substr(0, kMaxNameLength);
  std::ranges::replace_if(
      name, [](char c) { return !isascii(c) || !(ChrUIsAlNum(c) || c == '-'); }, '_');
  return StrFormat("%03d-%s.svg", static_cast<int>(number), name);
}

std::string Base64(std::string_view bytes) {
  int length = 0;
  const std::unique_ptr<char, decltype(&lept_free)> text(
      encodeBase64(reinterpret_cast<const l_uint8*>(bytes.data()), static_cast<int>(bytes.size()), &length), lept_free);
  return text ? std::string(text.get(), length) : std::string();
}

}  // namespace

void MANWIN::set_directory(const XmlText& directory) {
  const std::scoped_lock lock(TheDesktop().mutex);
  TheDesktop().directory = directory.Utf8();
}

MANWIN* MANWIN::create_window(const XmlText& name, int x, int y, int width, int height, float x0, float y0, float x1,
                              float y1, unsigned style) {
  // No lock is held here, since clone_window takes the mutex itself and one thread must not lock
  // it twice.
  MANWIN window;
  // Without a screen size the picture takes the size of whatever shows it: a width of 0 would hide it.
  const std::string size = width > 0 && height > 0 ? StrFormat(R"( width="%d" height="%d")", width, height) : "";
  // A viewBox takes a corner and a size, so the world (10, 20)-(110, 70) becomes "10 20 100 50".
  window.m_view = StrFormat(R"(x="%d" y="%d"%s viewBox="%g %g %g %g" preserveAspectRatio="%s")", x, y, size, x0, y0,
                            x1 - x0, y1 - y0, style & MW_KEEP_ASPECT ? "xMinYMin" : "none");
  window.m_background = StrFormat(R"(<rect x="%g" y="%g" width="%g" height="%g" fill="white" stroke="%s"/>)", x0, y0,
                                  x1 - x0, y1 - y0, style & MW_BORDER ? "black" : "none");
  return window.clone_window(name);
}

MANWIN* MANWIN::clone_window(const XmlText& name) const {
  Desktop& desktop = TheDesktop();
  const std::scoped_lock lock(desktop.mutex);
  MANWIN copy = *this;
  // Windows are never removed from the list, so its size is a fresh number; a file that failed
  // leaves its number to the next.
  copy.m_path = desktop.directory / FileName(desktop.windows.size(), name);
  copy.m_closed = false;
  std::ofstream file(copy.m_path, std::ios::binary);
  file << R"(<svg xmlns="http://www.w3.org/2000/svg" )" << m_view << ">\n<title>" << name.Escaped() << "</title>\n"
       << "<style>line, rect, ellipse { vector-effect: non-scaling-stroke }</style>\n"
       << m_background << '\n'
       << kEndTag;
  // A failed open or write shows up here at the latest, and then no window is listed.
  return file.flush() ? &desktop.windows.emplace_back(std::move(copy)) : nullptr;
}

void MANWIN::pen_color(MW_COLOR color) { m_pen = ColorName(color); }

void MANWIN::pen_color(uint8_t red, uint8_t green, uint8_t blue) { m_pen = ColorName(red, green, blue); }

void MANWIN::brush_color(MW_COLOR color) { m_brush = ColorName(color); }

void MANWIN::text_color(MW_COLOR color) { m_textColor = ColorName(color); }

void MANWIN::text_color(uint8_t red, uint8_t green, uint8_t blue) { m_textColor = ColorName(red, green, blue); }

void MANWIN::text_size(float size) { m_textSize = size; }

void MANWIN::text_font(const XmlText& name, bool bold, bool italic, bool underline) {
  m_font = " font-family=\"" + name.Escaped() + '"';
  if (bold) m_font += R"( font-weight="bold")";
  if (italic) m_font += R"( font-style="italic")";
  if (underline) m_font += R"( text-decoration="underline")";
}

void MANWIN::move(float x, float y) {
  m_x = x;
  m_y = y;
}

void MANWIN::draw(float x, float y) {
  Append(StrFormat(R"(<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s"/>)", m_x, m_y, x, y, m_pen));
  move(x, y);
}

// The corners may come in any order, as SVG allows no negative size: (30, 40)-(10, 25) gives x 10,
// y 25, width 20, height 15.
void MANWIN::rectangle(float x0, float y0, float x1, float y1) {
  Append(StrFormat(R"(<rect x="%g" y="%g" width="%g" height="%g" %s/>)", std::min(x0, x1), std::min(y0, y1),
                   std::abs(x1 - x0), std::abs(y1 - y0), Paint()));
}

void MANWIN::ellipse(float x0, float y0, float x1, float y1) {
  Append(StrFormat(R"(<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>)", (x0 + x1) / 2, (y0 + y1) / 2,
                   std::abs(x1 - x0) / 2, std::abs(y1 - y0) / 2, Paint()));
}

void MANWIN::text(float x, float y, const XmlText& text) {
  Append(StrFormat(R"(<text x="%g" y="%g" font-size="%g" fill="%s"%s>%s</text>)", x, y, m_textSize, m_textColor, m_font,
                   text.Escaped()));
}

void MANWIN::image(float x, float y, const CImage& image, float scale) {
  if (!image.HasPixels()) return;
  const std::string element =
      StrFormat(R"(<image x="%g" y="%g" width="%g" height="%g" href="data:image/png;base64,%s"/>)", x, y,
                static_cast<float>(image.width) * scale, static_cast<float>(image.height) * scale,
                Base64(raster::Encode(image, IFF_PNG)));
  Append(element);
  // Images join the background, so a clone repeats them but not lines, shapes or text.
  m_background += '\n' + element;
}

bool MANWIN::update() {
  std::error_code ignored;
  if (!m_closed && !std::filesystem::exists(m_path, ignored)) {
    // Set before the handler runs, so a handler that calls update on this window gets false and is
    // not run again.
    m_closed = true;
    if (m_onDestroy != nullptr) m_onDestroy({this, MW_EVENT::Kind::Destroy});
  }
  return !m_closed;
}

// Writes over the end tag and puts it back. A deleted file stays deleted.
void MANWIN::Append(const std::string& element) const {
  // Opening for reading as well keeps the contents and does not create a missing file; the writes
  // then fail silently.
  std::fstream file(m_path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(-std::ssize(kEndTag), std::ios::end);
  file << element << '\n' << kEndTag;
}

std::string MANWIN::Paint() const { return StrFormat(R"(stroke="%s" fill="%s")", m_pen, m_brush); }
