#pragma once

#include "drawing/HeadspanLabelPlan.h"
#include "drawing/HeadspanPlacement.h"
#include "generator/HeadspanOutline.h"
#include "paint/Canvas.h"

namespace drahtolin {

// The dimension lines of a placed outline with their extension lines and labels: the chain of
// gaps and the span under the rail, the contact-wire height and the upper cross wire's height
// left of the structure, the sag right of it; the labels where the plan puts them, in the
// canvas's present font.
void DrawDimensions(TCanvas& canvas, const THeadspanOutline& outline, const THeadspanLabels& labels,
                    const THeadspanPlacement& placement, const THeadspanLabelPlan& plan);

// A dimension line from one end to the other with an open arrowhead at each end; a line too
// short for two heads goes without them.
void DimensionLine(TCanvas& canvas, TCanvasPoint from, TCanvasPoint to);

}  // namespace drahtolin
