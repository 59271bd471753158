// The debug drawings of a text line: what paragraph detection knows of it, and where its fonts would put its words.
#include "Nupa/logical/LineInParagraph.h"
#include "Nupa/logical/LineSetter.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/TextDrawing.h"
#include "dibrel/Format.h"

namespace {

// Where labels stand and how large marks are, in twips.
constexpr int32_t kLabelWidth = 300;
constexpr int32_t kArrowSize = 50;
constexpr int32_t kKeepMarkSize = 100;
constexpr int32_t kTickReach = 20;
constexpr int32_t kAdvanceLabelDrop = 120;

// --- What detection knows ---

void DrawBaseLine(const NupaLTextLine& line, bool vertical, MANWIN& window) {
  const tagRECT& box = line.Box();
  const int32_t baseLine = line.m_BaseLine;
  window.pen_color(MW_COLOR::Orange);
  // In vertical text the baseline is an x coordinate, so it is drawn as an upright over the box's
  // height.
  if (vertical) {
    DrawUpright(window, baseLine, box);
  } else {
    DrawSegment(window, box.left, baseLine, box.right, baseLine);
  }
  window.text_size(kLabelTextSize);
  // The limit keeps the label from going below 0: a box at 1000 puts it at 700, one at 200 puts it
  // at 0.
  window.text(std::max(box.left, kLabelWidth) - kLabelWidth, baseLine, StrFormat("%d", baseLine));
  window.text(box.left + kLabelWidth, vertical && line.m_orientation != L_ROT_LEFT ? box.bottom : baseLine,
              StrFormat("%d", line.m_CellHeight));
}

void DrawFirstWord(const NupaLTextLine& line, bool vertical, MANWIN& window) {
  const tagRECT& box = line.Box();
  if (vertical) {
    // Two boxes that share the centre line, so the word's length shows along with the middle of
    // the line. The length runs down from the top here and to the right in horizontal text.
    DrawBox(window, {box.left, box.top, CenterX(box), box.top + line.FirstWord});
    DrawBox(window, {CenterX(box), box.top, box.right, box.top + line.FirstWord});
  } else {
    DrawBox(window, {box.left, box.top, box.left + line.FirstWord, CenterY(box)});
    DrawBox(window, {box.left, CenterY(box), box.left + line.FirstWord, box.bottom});
  }
}

// `inwards` is 1 from the left edge and -1 from the right.
void DrawSideSpace(const tagRECT& box, int32_t edge, int32_t space, int32_t inwards, MANWIN& window) {
  // From a left edge at 1000 a space of 300 puts the tip at 1300; from a right edge at 5000 the
  // sign turns it to 4700.
  const tagPOINT tip{edge + inwards * space, CenterY(box)};
  // Half the space limits the head on short arrows: a space of 60 gives 30 instead of 50. A
  // negative space gives a negative head, which turns the arrow to point out of the parent.
  const int32_t head = std::min(space / 2, kArrowSize);
  const int32_t back = tip.x - inwards * head;
  window.pen_color(MW_COLOR::Red);
  DrawSegment(window, edge, tip.y, tip.x, tip.y);
  DrawPath(window, {{back, tip.y - head}, tip, {back, tip.y + head}});
  window.pen_color(MW_COLOR::Magenta);
  DrawUpright(window, tip.x, box);
}

void DrawSideSpaces(const NupaLTextLine& line, const tagRECT& parent, MANWIN& window) {
  const tagRECT& box = line.Box();
  DrawSideSpace(box, parent.left, line.m_leftSpace, 1, window);
  DrawSideSpace(box, parent.right, line.m_rightSpace, -1, window);
  window.pen_color(MW_COLOR::Cyan);
  // MinSpace is measured back from the parent's right edge. Its box ends at the centre line, where
  // the arrow of the right space runs, so both can be read together.
  DrawCrossedBox(window, {parent.right - line.m_MinSpace, CenterY(box) - kArrowSize, parent.right, CenterY(box)});
}

// `outwards` is -1 on the left edge and 1 on the right.
void DrawBreakMarks(const tagRECT& box, int32_t edge, int32_t outwards, bool cut, bool keep, MANWIN& window) {
  const int32_t height = Height(box);
  const int32_t middle = box.top + height / 2;
  if (cut) {
    // A triangle on the edge, its tip half the height outside. The first point is repeated to
    // close it.
    DrawPath(window, {{edge, box.top}, {edge, box.bottom}, {edge + outwards * (height / 2), middle}, {edge, box.top}});
  }
  if (keep) {
    // The bar stands twice as far out as the triangle's tip, so both marks can be told apart on
    // one edge. For a height of 200 the tip is 100 out, and the bar 200 out, from 50 to 150 below
    // the top.
    const int32_t bar = edge + outwards * height;
    DrawSegment(window, edge, middle, bar, middle);
    DrawSegment(window, bar, box.top + height / 4, bar, box.top + 3 * height / 4);
  }
}

void DrawDetails(const NupaLTextLine& line, const tagRECT& area, MANWIN& window) {
  const tagRECT& box = line.Box();
  window.pen_color(NodeDrawColor(NodeType::TextLine));
  // The left edge shows what ties or parts the line and the one before, the right edge the same
  // towards the one behind.
  DrawBreakMarks(box, box.left, -1, line.MustCut, line.KWP, window);
  DrawBreakMarks(box, box.right, 1, line.MustCutAfter, line.KWN, window);

  SetInk(window, MW_COLOR::Red);
  window.text(box.left, box.bottom, StrFormat("L %d", line.m_leftSpace));
  // The upright is measured from the area's edge, while its label stands at the box; the two meet
  // only when the box starts where the space says.
  DrawUpright(window, area.left + line.m_leftSpace, box);
  DrawRightDistance(window, box, area, line.m_rightSpace);

  SetInk(window, MW_COLOR::Orange);
  DrawTabStops(window, box, area, line.m_tabs);
  for (const PDBullets& marker : line.m_bullets) {
    // Unlike the tab stops, a marker's distance counts from the line's own box.
    window.text(box.left + marker.distance, box.bottom, StrFormat("B %d", marker.distance));
    DrawUpright(window, box.left + marker.distance, box);
  }
}

// --- Where the words would go ---

// Draws by coordinates along and across a line, whichever way it runs.
struct LineCanvas {
  tagPOINT At(int32_t along, int32_t across) const {
    // The one place where the axes are swapped; the other drawing here thinks in along and across.
    return flow.horizontal ? tagPOINT{along, across} : tagPOINT{across, along};
  }
  void Stroke(int32_t along, LineExtent across) const {
    DrawPath(window, {At(along, across.start), At(along, across.end)});
  }
  void StrokeAcross(int32_t along) const { Stroke(along, thickness); }
  // Its tip is at `along`; a negative depth makes it point backwards.
  void Chevron(int32_t along, int32_t depth) const {
    const int32_t middle = (thickness.start + thickness.end) / 2;
    // In a forward line a tip at 1000 with a depth of 50 has its open end at 950, with -50 at
    // 1050.
    const int32_t back = along - flow.Forward(depth);
    DrawPath(window, {At(back, middle - kArrowSize), At(along, middle), At(back, middle + kArrowSize)});
  }
  void Number(int32_t along, int32_t across, int32_t value) const {
    const tagPOINT point = At(along, across);
    window.text(point.x, point.y, StrFormat("%d", value));
  }

  // A reference, so the canvas must not outlive the window it was made for.
  MANWIN& window;
  TextFlow flow;
  LineExtent thickness;
};

// Sets the line as its measurement does and draws each step.
class LineReplay : public LineSetter {
 public:
  // The line and the canvas are kept by reference and must live until Run is done. The origin is
  // the page coordinate of position 0, while the position is where setting begins, counted from
  // there.
  LineReplay(const LineInParagraph& place, const LineCanvas& canvas, int32_t origin, int32_t position)
      : LineSetter(place.line, position),
        m_line(place.line),
        m_canvas(canvas),
        m_origin(origin),
        m_areaLeft(place.area->Box().left + place.area->GetBorders().left.width) {}

  void Run() {
    // The dropped letters are not set; the replay begins behind them.
    int32_t from = m_line.m_NumDropped;
    for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(m_line.m_list)) {
      const int32_t to = std::min(run->m_Range.high, m_line.m_letters.Count());
      // Passes over runs that end within letters already done, and empty ones. It also makes sure
      // that the run's first letter exists before it is read below.
      if (to <= std::max(from, run->m_Range.low)) continue;
      if (run->m_Range.low > from) {
        SkipPast(m_line.m_letters[run->m_Range.low]);
        // The run's first letter is taken from the page, not set. Starting at 0 with a run from 5
        // to 9, letter 5 gets its box, the position moves to its end, and letters 6 to 8 are set.
        from = run->m_Range.low + 1;
      }
      SetLetters(*run, {from, to});
      from = to;
    }
  }

 private:
  int32_t PlaceOf(int32_t position) const { return m_origin + m_canvas.flow.Forward(position); }

  // Behind letters without a run, the page itself shows where the text goes on.
  void SkipPast(const _LS_LETTER& letter) {
    DrawBox(m_canvas.window, letter.Rect());
    // The reverse of PlaceOf: a page coordinate becomes a position counted from the origin.
    MoveTo(m_canvas.flow.Forward(m_canvas.flow.Along(letter.Rect()).end - m_origin));
  }

  void Underline(int32_t from, int32_t to) const {
    DrawPath(m_canvas.window,
             {m_canvas.At(PlaceOf(from), m_line.m_BaseLine), m_canvas.At(PlaceOf(to), m_line.m_BaseLine)});
  }

  void WriteAdvance(int32_t advance) const {
    // Centred under the advance, which takes for granted that the position still stands at its
    // beginning when this is called.
    m_canvas.Number(PlaceOf(Position() + advance / 2), m_line.m_BaseLine + kAdvanceLabelDrop, advance);
  }

  void OnPiece(const TextMeasure& piece, bool endsRun) override {
    // The position is still that of the piece's beginning. From 1000, with bearings of 10 and 20
    // around a width of 300, the ink runs from 1010 to 1310 and the piece ends at 1330, an advance
    // of 330.
    const int32_t inkStart = Position() + piece.leadingBearing;
    const int32_t inkEnd = inkStart + piece.width;
    // The last piece of a run gets its ink underlined and no ticks or numbers.
    if (endsRun) {
      Underline(inkStart, inkEnd);
      return;
    }
    const int32_t end = inkEnd + piece.trailingBearing;
    Underline(Position(), end);
    for (const int32_t tick : {inkStart, inkEnd}) {
      m_canvas.Stroke(PlaceOf(tick), {m_line.m_BaseLine - kTickReach, m_line.m_BaseLine + kTickReach});
    }
    WriteAdvance(end - Position());
    // The number is the distance from the inside of the area's left border, not the position in
    // the line, so it can be compared with page coordinates.
    m_canvas.Number(PlaceOf(end), m_line.m_BaseLine, PlaceOf(end) - m_areaLeft);
  }

  void OnSpace(int32_t advance) override { WriteAdvance(advance); }

  // The chevrons open towards the text that the stop aligns.
  void OnTab(const _LS_TAB& stop) override {
    // The stop's position counts from the origin like the others, so the indent must not be added.
    // Stops that are neither left nor right get both chevrons.
    const int32_t place = PlaceOf(stop.position);
    m_canvas.Number(place, m_canvas.thickness.start, stop.position);
    m_canvas.StrokeAcross(place);
    if (stop.alignment != L_ALIGN_LEFT) m_canvas.Chevron(place, kArrowSize);
    if (stop.alignment != L_ALIGN_RIGHT) m_canvas.Chevron(place, -kArrowSize);
  }

  const NupaLTextLine& m_line;
  const LineCanvas& m_canvas;
  int32_t m_origin;
  int32_t m_areaLeft;
};

void DrawGeometry(const LineInParagraph& place, MANWIN& window) {
  const NupaLTextLine& line = place.line;
  const TextFlow flow = place.flow;
  // A flow with the other axis gives the extent across the line, which the strokes use as their
  // length.
  const LineCanvas canvas{window, flow, TextFlow{.horizontal = !flow.horizontal}.Along(line.Box())};

  // A cell's margins narrow the container, whereas an area's borders count as part of the offsets.
  const LineExtent insets = ContainerInsets(*place.container, flow);
  const bool inCell = place.container != place.area;
  const LineExtent margins = inCell ? insets : LineExtent{};
  const LineExtent borders = inCell ? LineExtent{} : insets;
  const LineExtent edges = flow.Along(place.container->Box());
  // In a forward line with an indent of 300, a cell at 1000 with a margin of 50 has its origin at
  // 1050 and an offset of 300. An area at 1000 with a border of 50 has its origin at 1000 and an
  // offset of 350. Both expect the text at 1350, but the number drawn and the tab positions
  // differ.
  const int32_t origin = edges.start + flow.Forward(margins.start);
  const int32_t dropCapRoom = place.IsBesideDropCap(/*linesGoLeft=*/!flow.horizontal) ? place.DropCapRoom() : 0;
  const int32_t startOffset = borders.start + place.StartIndent() + dropCapRoom;
  const int32_t expectedStart = origin + flow.Forward(startOffset);
  const int32_t expectedEnd = edges.end - flow.Forward(margins.end + borders.end + place.para->m_Format.rightIndent);

  window.pen_color(NodeDrawColor(NodeType::TextLine));
  canvas.StrokeAcross(flow.Along(line.Box()).start);
  canvas.StrokeAcross(flow.Along(line.Box()).end);
  SetInk(window, MW_COLOR::Red);
  canvas.StrokeAcross(expectedStart);
  canvas.StrokeAcross(expectedEnd);
  // Marks the paragraph's last line, whose text may end well before the expected end.
  if (!place.para->m_list.empty() && place.para->m_list.back() == &line) canvas.Chevron(expectedEnd, kArrowSize);
  window.text_size(kLabelTextSize);
  canvas.Number(expectedStart, canvas.thickness.start, startOffset);

  // A negative offset still has its stroke and number above, but the replay begins no earlier than
  // the origin.
  LineReplay(place, canvas, origin, std::max(startOffset, 0)).Run();
}

}  // namespace

void NupaLTextLine::DrawShapes(NupaWinMan& windows, NupaWinMan* rotatedWindows, int depth, int) const {
  MANWIN* window = WindowFor(*this, windows, rotatedWindows);
  // Without a window for the line its children aren't drawn either.
  if (!window) return;
  int childIndex = 0;
  // Children come first, so the line's marks lie on top of theirs.
  for (const NupaNodePtr& child : m_list) child->DrawShapes(windows, rotatedWindows, depth + 1, childIndex++);

  const NupaNodePtr area = FindAncestorOfType(NodeType::Area);
  // A line outside an area is drawn as horizontal.
  const bool vertical = area && area->GetTextDirection() == L_TD_VERTICAL;
  const tagRECT& box = Box();
  DrawBaseLine(*this, vertical, *window);

  window->pen_color(MW_COLOR::Red);
  if (MustCut) window->ellipse(box.left, box.top, box.left + Height(box), box.bottom);
  if (FirstWord != 0) DrawFirstWord(*this, vertical, *window);
  // The side spaces are measured from the parent's edges, so a line without a parent has none to
  // show.
  if (m_Parent) DrawSideSpaces(*this, m_Parent->Box(), *window);

  window->pen_color(MW_COLOR::Red);
  // Never larger than the line is high: 80 in a line of 80, 100 in one of 300.
  const int32_t keepMark = std::min(Height(box), kKeepMarkSize);
  if (KWP) window->ellipse(box.right - keepMark, m_BaseLine - keepMark, box.right, m_BaseLine);
  if (m_letters.empty()) DrawBox(*window, box);

  window->pen_color(MW_COLOR::Maroon);
  DrawPushedRoom(*window, box, PushedFromLeft, PushedFromRight);
  window->pen_color(MW_COLOR::Magenta);
  DrawBox(*window, m_pdShape.boundingRect);
  for (const PDBullets& marker : m_bullets) marker.Draw(window);
}

void NupaLTextLine::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  const LineInParagraph place(*this);
  // The geometry takes the place of the ordinary drawing. For a line whose place is incomplete
  // nothing is drawn instead, as the geometry reads the paragraph, container and area untested.
  if (!setting.lineGeometry) {
    NupaNode::Draw(window, depth, index, setting);
  } else if (place.IsComplete()) {
    DrawGeometry(place, *window);
  }
  // Independent of the choice above: the details need an area and no complete place.
  if (setting.lineDetails && place.area) DrawDetails(*this, place.area->Box(), *window);
}
