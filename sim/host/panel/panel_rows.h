// The host's own parts of the effect-controls panel picture: the background, the effect's header
// row and the parameter rows, each with the name on the left and the value from the value column on.
#pragma once

#include "panel/drawbot_surface.h"
#include "panel/rgb_picture.h"
#include "pf_suites.h"
#include "streams/param_streams.h"

#include <string>

namespace vorlane::sim {

// Where values start, from a row's left edge: the middle of the control's title row, where the
// effect's preview bar begins too.
constexpr int kPanelValueColumn = 220;

// Whether the panel shows a parameter: declared visible and not hidden as a stream.
bool shownInPanel(const ParamStream& stream);

// Each paints a rectangle given in panel points on a canvas drawn at scale times the panel's size.
void paintPanelBackground(RgbPicture& canvas, CanvasRect area, int scale, const PF_App_Color& colour);
// The effect's name, as the header above its parameters.
void paintHeaderRow(RgbPicture& canvas, CanvasRect row, int scale, const std::string& effectName);
// The name alone: the title row of a custom control, whose value side the effect draws.
void paintParameterName(RgbPicture& canvas, CanvasRect row, int scale, const std::string& name);
// Name and value: sliders as numbers (float sliders with their precision, percent with "%"), a
// checkbox as a box, ticked when on, a colour as a swatch.
void paintParameterRow(RgbPicture& canvas, CanvasRect row, int scale, const PF_ParamDef& def);

} // namespace vorlane::sim
