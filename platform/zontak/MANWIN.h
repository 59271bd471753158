// Debug windows. A window is an SVG file that is complete after every drawing call; deleting the file closes it.
#pragma once

#include <cstdint>
#include <string>

#include "dibrel/Api.h"
#include "zontak/XmlText.h"

class CImage;
class MANWIN;

enum class MW_COLOR {
  Black = 0,
  Navy = 1,
  Green = 2,
  Red = 3,
  Teal = 4,
  Blue = 5,
  Magenta = 6,
  Orange = 7,
  Purple = 8,
  Olive = 9,
  Grey = 10,
  Lime = 11,
  Cyan = 12,
  Yellow = 13,
  Pink = 14,
  Silver = 15,
  Brown = 16,
  SkyBlue = 17,
  Maroon = 18,
  SeaGreen = 19,
  White = 20,
  Transparent = 21,
};

enum MW_STYLE : unsigned {
  MW_BORDER = 0x01,       // an outline around the world rectangle
  MW_KEEP_ASPECT = 0x10,  // one scale for both axes
};

struct MW_EVENT {
  enum class Kind { Destroy = 16 };

  MANWIN* window = nullptr;
  Kind kind = Kind::Destroy;
};

// The library owns every window until the process ends. Coordinates and text sizes are in world units.
class ZONTAK_API MANWIN {
 public:
  using DestroyHandler = void (*)(const MW_EVENT& event);

  // Where the files of new windows go; the working directory at first.
  static void set_directory(const XmlText& directory);

  // A window of `width` by `height` pixels at (x, y) that shows the world rectangle (x0, y0)-(x1, y1). Null when its
  // file cannot be created.
  static MANWIN* create_window(const XmlText& name, int x, int y, int width, int height, float x0, float y0, float x1,
                               float y1, unsigned style = MW_BORDER | MW_KEEP_ASPECT);

  // A new window with the same view, drawing state and background image, but none of the drawing.
  MANWIN* clone_window(const XmlText& name) const;

  void pen_color(MW_COLOR color);
  void pen_color(uint8_t red, uint8_t green, uint8_t blue);
  void brush_color(MW_COLOR color);
  void text_color(MW_COLOR color);
  void text_color(uint8_t red, uint8_t green, uint8_t blue);
  void text_size(float size);
  void text_font(const XmlText& name, bool bold, bool italic, bool underline);

  void move(float x, float y);
  void draw(float x, float y);  // a line from the current point
  void rectangle(float x0, float y0, float x1, float y1);
  void ellipse(float x0, float y0, float x1, float y1);
  void text(float x, float y, const XmlText& text);
  void image(float x, float y, const CImage& image, float scale);  // `scale` is world units per pixel

  // False once the window is closed. The call that finds it closed runs the destroy handler.
  bool update();
  void set_destroy_handler(DestroyHandler handler) { m_onDestroy = handler; }

  const std::string& path() const { return m_path; }

 private:
  MANWIN() = default;

  void Append(const std::string& element) const;
  std::string Paint() const;

  std::string m_path;
  std::string m_view;        // the attributes of the root element
  std::string m_background;  // the elements that clones start with
  std::string m_pen = "black";
  std::string m_brush = "none";
  std::string m_textColor = "black";
  std::string m_font;
  float m_textSize = 120;
  float m_x = 0;
  float m_y = 0;
  bool m_closed = false;
  DestroyHandler m_onDestroy = nullptr;
};
