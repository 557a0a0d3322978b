#include "drawing/HeadspanDrawing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "drawing/HeadspanDimensions.h"
#include "drawing/HeadspanHints.h"
#include "drawing/HeadspanLabelPlan.h"
#include "drawing/HeadspanPlacement.h"
#include "drawing/MetreText.h"
#include "drawing/TextRoom.h"
#include "text/Utf8.h"

namespace drahtolin {
namespace {

constexpr TColor Background{255, 255, 255};
constexpr TColor Frame{160, 160, 160};
constexpr TColor Ink{0, 0, 0};
// Dark red on white, far above the contrast that small text needs (8:1).
constexpr TColor MessageInk{160, 0, 0};
constexpr TColor Rail{140, 110, 80};
constexpr TColor Mast{90, 90, 90};
constexpr TColor CrossWire{60, 110, 170};
constexpr TColor Dropper{200, 120, 40};
constexpr TColor SpanWire{30, 30, 30};
constexpr TColor Arm{0, 140, 110};
// Dark violet on white (9.5:1), a colour no wire and not the error's red has.
constexpr TColor HintInk{100, 40, 140};

const TFont LabelFont{};
const TFont MessageFont{"MS Sans Serif", 10};

void DrawBackground(TCanvas& canvas, double width, double height) {
  canvas.SetBrush(Background);
  canvas.FillRect({0, 0}, {width, height});
  canvas.SetPen(Frame, 1);
  const std::array<TCanvasPoint, 5> frame{{{0.5, 0.5},
                                           {width - 0.5, 0.5},
                                           {width - 0.5, height - 0.5},
                                           {0.5, height - 0.5},
                                           {0.5, 0.5}}};
  canvas.Polyline(frame);
}

// The bytes of the character that begins at text[i]: a broken sequence counts byte by byte.
std::size_t CharacterLength(const std::string& text, std::size_t i) {
  std::size_t length;
  DecodeUtf8At(text, i, length);
  return length == 0 ? 1 : length;
}

// The longest start of text, up to a blank where there is one, that fits into width; at least
// one character, so that every call moves on.
std::size_t FittingPrefix(TCanvas& canvas, const std::string& text, double width) {
  if (canvas.TextExtent(text).Width <= width) {
    return text.size();
  }
  std::size_t fits = 0;
  std::size_t lastBlank = 0;
  for (std::size_t end = CharacterLength(text, 0); end <= text.size();
       end += end < text.size() ? CharacterLength(text, end) : 1) {
    if (canvas.TextExtent(text.substr(0, end)).Width > width) {
      break;
    }
    fits = end;
    if (text[end - 1] == ' ') {
      lastBlank = end;
    }
  }
  if (lastBlank > 0) {
    return lastBlank;
  }
  return fits > 0 ? fits : CharacterLength(text, 0);
}

// The caption on one line when it fits, else wrapped at blanks (anywhere in a word longer than
// a line) over the room below it, so that a long message can be read to its end. Returns
// the box its lines take.
TTextBox DrawCaption(TCanvas& canvas, const std::string& caption, double width, double height) {
  const double lineWidth = width - 2 * DrawingMargin;
  const TTextSize size = canvas.TextExtent(caption);
  const double first = 2 + (CaptionHeight - size.Height) / 2;
  TTextBox box{DrawingMargin, first, DrawingMargin, first};
  double top = first;
  std::string rest = caption;
  while (!rest.empty() && top + size.Height <= height) {
    const std::size_t length = FittingPrefix(canvas, rest, lineWidth);
    const std::string line = rest.substr(0, length);
    canvas.TextOut({DrawingMargin, top}, line);
    box.Right = std::max(box.Right, DrawingMargin + canvas.TextExtent(line).Width);
    rest.erase(0, length);
    top += size.Height;
  }
  box.Bottom = top;
  return box;
}

double PositionX(const THeadspanOutline& outline, int k) {
  return static_cast<double>(outline.Points[2 * k].X);
}

// Rail level under the whole drawing, each track marked and numbered above it with its contact
// wire, seen end-on, at contact-wire height, and the masts from rail level to the span wire's
// upper edge at each end. The numbers go where the plan puts them.
void DrawRailAndMasts(TCanvas& canvas, const THeadspanOutline& outline,
                      const THeadspanPlacement& placement, const THeadspanLabelPlan& plan) {
  const int n = outline.SegmentCount;
  const double rail = placement.RailY;
  canvas.SetPen(Rail, 2);
  canvas.Line({placement.StructureLeft - 2 * DimensionStep - 4, rail},
              {placement.StructureRight + DimensionStep + 4, rail});
  canvas.SetFont(LabelFont, Ink);
  const double contactWire = placement.ToPixel(0, static_cast<double>(outline.ContactWireHeight)).Y;
  for (int k = 1; k < n; ++k) {
    const double x = placement.ToPixel(PositionX(outline, k), 0).X;
    canvas.SetPen(Rail, 2);
    canvas.Line({x, rail - 3}, {x, rail + 3});
    if (plan.TrackNumbers[k - 1]) {
      canvas.TextOut(*plan.TrackNumbers[k - 1], TrackNumberText(k));
    }
    canvas.SetPen(Ink, 4);
    const double contact = ContactPixelX(outline, placement, k);
    canvas.Line({contact, contactWire - 0.5}, {contact, contactWire + 0.5});
  }
  canvas.SetPen(Mast, 3);
  for (const int k : {0, n}) {
    const double x = PositionX(outline, k);
    canvas.Line(placement.ToPixel(x, 0),
                placement.ToPixel(x, static_cast<double>(outline.Points[2 * k].Y)));
  }
}

// The file's faces, each a filled four-cornered polygon with the corners in the file's order.
void DrawFaces(TCanvas& canvas, const std::vector<THeadspanOutline::TFace>& faces, TColor colour,
               const THeadspanPlacement& placement) {
  canvas.SetPen(colour, 1);
  canvas.SetBrush(colour);
  for (const THeadspanOutline::TFace& face : faces) {
    canvas.Polygon(FaceCorners(placement, face));
  }
}

// The hints in the caption's row, right of the caption, so that the headspan keeps all its
// room: as many as fit, then how many more the drawing's description names.
void DrawHints(TCanvas& canvas, const std::vector<std::string>& hints, const TTextBox& caption,
               double width, TTextRoom& room) {
  if (hints.empty()) {
    return;
  }
  canvas.SetFont(LabelFont, HintInk);
  const double left = caption.Right + 3 * DimensionStep;
  const double right = width - DrawingMargin;
  const auto more = [&hints](std::size_t shown) {
    return shown == hints.size() ? std::string()
                                 : "; und " + std::to_string(hints.size() - shown) + " weitere";
  };
  std::string line = (hints.size() == 1 ? "Hinweis: " : "Hinweise: ") + hints.front();
  std::size_t shown = 1;
  while (shown < hints.size() &&
         left + canvas.TextExtent(line + "; " + hints[shown] + more(shown + 1)).Width <= right) {
    line += "; " + hints[shown++];
  }
  line += more(shown);
  if (left + canvas.TextExtent(line).Width > right) {
    line = hints.size() == 1 ? "1 Hinweis" : std::to_string(hints.size()) + " Hinweise";
  }
  const TTextSize size = canvas.TextExtent(line);
  canvas.TextOut({right - size.Width, caption.Top}, line);
  room.Take(TextBoxAt({right - size.Width, caption.Top}, size));
  canvas.SetFont(LabelFont, Ink);
}

}  // namespace

std::string TrackCountText(int tracks) {
  if (tracks == 0) {
    return "kein Gleis";
  }
  return tracks == 1 ? "1 Gleis" : std::to_string(tracks) + " Gleise";
}

THeadspanDrawing DrawingOfInput(const THeadspanInput& input) {
  THeadspanDrawing drawing;
  drawing.HasOutline = OutlineHeadspan(input, drawing.Outline, drawing.Message);
  if (drawing.HasOutline) {
    drawing.Hints = HeadspanHints(drawing.Outline);
  }
  drawing.Caption =
      "Vorschau: " +
      (drawing.HasOutline ? TrackCountText(drawing.Outline.SegmentCount - 1) : drawing.Message);
  return drawing;
}

void DrawHeadspan(TCanvas& canvas, const THeadspanDrawing& drawing, double width, double height) {
  DrawBackground(canvas, width, height);
  if (!drawing.HasOutline) {
    canvas.SetFont(MessageFont, MessageInk);
    DrawCaption(canvas, drawing.Caption, width, height);
    return;
  }
  canvas.SetFont(LabelFont, Ink);
  // Labels keep a blank's width off each other, so that neighbouring numbers read apart.
  TTextRoom room(canvas.TextExtent(" ").Width);
  const TTextBox caption = DrawCaption(canvas, drawing.Caption, width, height);
  room.Take(caption);
  DrawHints(canvas, drawing.Hints, caption, width, room);
  const THeadspanOutline& outline = drawing.Outline;
  const THeadspanLabels labels = LabelsOf(outline);
  // The hints take lines of their own at the bottom, so nothing of the headspan covers them.
  const THeadspanPlacement placement = PlaceHeadspan(canvas, outline, labels, width, height);
  if (!placement.Drawable) {
    canvas.TextOut({DrawingMargin, CaptionHeight + 8},
                   "Zu groß oder zu klein, um es maßstäblich zu zeichnen");
    return;
  }
  const THeadspanLabelPlan plan = PlanLabels(canvas, outline, labels, placement, room);
  DrawRailAndMasts(canvas, outline, placement, plan);
  DrawFaces(canvas, outline.CrossWireFaces, CrossWire, placement);
  DrawFaces(canvas, outline.DropperFaces, Dropper, placement);
  DrawFaces(canvas, outline.SpanWireFaces, SpanWire, placement);
  DrawFaces(canvas, outline.ArmFaces, Arm, placement);
  canvas.SetFont(LabelFont, Ink);
  DrawDimensions(canvas, outline, labels, placement, plan);
  for (std::size_t k = 0; k < plan.Staggers.size(); ++k) {
    if (plan.Staggers[k]) {
      canvas.TextOut(*plan.Staggers[k], StaggerText(outline.Staggers[k]));
    }
  }
}

}  // namespace drahtolin
