/*
 * Joins the track count, the dimension labels, the staggers and the hints into one German line;
 * without an outline the message alone is returned.
 */
#include "drawing/HeadspanDescription.h"

#include <cstddef>

#include "drawing/HeadspanPlacement.h"
#include "drawing/MetreText.h"

namespace drahtolin {

std::string DescribeDrawing(const THeadspanDrawing& drawing) {
  if (!drawing.HasOutline) {
    return drawing.Message;
  }
  const THeadspanOutline& outline = drawing.Outline;
  const THeadspanLabels labels = LabelsOf(outline);
  // The outer positions are masts, so four segments read "3 Gleise".
  std::string text = TrackCountText(outline.SegmentCount - 1) + ", " + labels.Span + ", ";
  text += labels.Gaps.size() == 1 ? "Abstand " : "Abst\u00E4nde ";
  for (std::size_t k = 0; k < labels.Gaps.size(); ++k) {
    text += (k == 0 ? "" : ", ") + labels.Gaps[k];
  }
  text += ", " + labels.ContactWire + ", " + labels.UpperWire + ", " + labels.Sag;
  // Indices count from 0, tracks from 1; only the first entry names the quantity.
  for (std::size_t k = 0; k < outline.Staggers.size(); ++k) {
    text += (k == 0 ? ", Seitenverschiebung Gleis " : ", Gleis ") + std::to_string(k + 1) + " " +
            StaggerText(outline.Staggers[k]);
  }
  for (const std::string& hint : drawing.Hints) {
    text += ". Hinweis: " + hint;
  }
  return text;
}

}  // namespace drahtolin
