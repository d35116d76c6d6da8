/*
 * Paints the panel's background, header row and parameter rows onto the RGB canvas. The background
 * is written straight into the canvas bytes. Each row goes through paintOnCanvas with a lambda
 * that draws in the row's own points: the name runs from kNameColumn to kPanelValueColumn, and the
 * value runs from there to the row's right edge. paintParameterRow makes two paintOnCanvas calls,
 * one for the name and one for the value, and each takes the row out of the canvas and puts it
 * back.
 */
#include "panel/panel_rows.h"

#include "panel/panel_painting.h"

#include <algorithm>

namespace vorlane::sim {

namespace {

constexpr int kNameColumn = 24; // room for the disclosure triangle
constexpr float kTextHeight = 12.0f;
const juce::Colour kNameColour(0xffc8c8c8);
const juce::Colour kValueColour(0xff4aa3ff);
const juce::Colour kHeaderColour(0xffe8e8e8);
const juce::Colour kFrameColour(0xff909090);

juce::Font panelFont(bool bold = false)
{
    return juce::Font(kTextHeight, bold ? juce::Font::bold : juce::Font::plain);
}

int widthOf(CanvasRect r)
{
    return r.right - r.left;
}

int heightOf(CanvasRect r)
{
    return r.bottom - r.top;
}

// Draws from the row's top across its full height, left-aligned and centred vertically; the final
// true lets JUCE shorten text too wide for width with an ellipsis.
void drawText(juce::Graphics& g, const juce::String& text, int x, int width, int height, juce::Colour colour,
              bool bold = false)
{
    g.setColour(colour);
    g.setFont(panelFont(bold));
    g.drawText(text, x, 0, width, height, juce::Justification::centredLeft, true);
}

juce::String sliderText(const PF_ParamDef& def)
{
    if (def.param_type == PF_Param_SLIDER)
        return juce::String(def.u.sd.value);
    const PF_FloatSliderDef& f = def.u.fs_d;
    // Shows f.precision decimal places, so 0.5 at precision 2 shows as "0.50".
    const juce::String number(f.value, f.precision);
    return f.display_flags & PF_ValueDisplayFlag_PERCENT ? number + "%" : number;
}

void paintCheckbox(juce::Graphics& g, int x, int height, bool ticked)
{
    // Centres the 11-point box vertically: in a row 20 high its top sits at 4.5.
    const juce::Rectangle<float> box(static_cast<float>(x), (height - 11) * 0.5f, 11.0f, 11.0f);
    g.setColour(kFrameColour);
    g.drawRect(box, 1.0f);
    if (ticked) {
        juce::Path tick;
        // The tick runs down from the left middle to near the bottom, then up to the top-right
        // corner, inside the box.
        tick.startNewSubPath(box.getX() + 2.5f, box.getCentreY());
        tick.lineTo(box.getX() + 4.5f, box.getBottom() - 2.5f);
        tick.lineTo(box.getRight() - 2.0f, box.getY() + 2.0f);
        g.setColour(kValueColour);
        g.strokePath(tick, juce::PathStrokeType(1.6f));
    }
}

void paintSwatch(juce::Graphics& g, int x, int height, const PF_Pixel& colour)
{
    // Integer division centres the 12-point swatch: in a row 21 high its top is at 4.
    const juce::Rectangle<int> swatch(x, (height - 12) / 2, 36, 12);
    g.setColour(juce::Colour(colour.red, colour.green, colour.blue));
    g.fillRect(swatch);
    g.setColour(kFrameColour);
    g.drawRect(swatch, 1);
}

} // namespace

bool shownInPanel(const ParamStream& stream)
{
    return !stream.hidden && (stream.def.ui_flags & PF_PUI_INVISIBLE) == 0;
}

void paintPanelBackground(RgbPicture& canvas, CanvasRect points, int scale, const PF_App_Color& colour)
{
    const CanvasRect area = scaled(points, scale);
    // An opaque fill gives every pixel the colour itself, so the canvas takes it directly.
    const uint8_t rgb[3] = {static_cast<uint8_t>(colour.red >> 8), static_cast<uint8_t>(colour.green >> 8),
                            static_cast<uint8_t>(colour.blue >> 8)};
    // Clips to the canvas, so that rows and columns outside it are never touched.
    const int left = std::max(area.left, 0), right = std::min(area.right, canvas.width);
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, canvas.height); ++y) {
        // p is the row's start, and each pixel is offset from it by x * 3.
        uint8_t* p = canvas.pixel(0, y);
        for (int x = left; x < right; ++x)
            std::copy_n(rgb, 3, p + static_cast<size_t>(x) * 3);
    }
}

void paintHeaderRow(RgbPicture& canvas, CanvasRect row, int scale, const std::string& effectName)
{
    // Reset's label sits in the value column, in line with the parameters' values.
    paintOnCanvas(canvas, row, scale, [&](juce::Graphics& g) {
        drawText(g, "fx", 6, 20, heightOf(row), kNameColour);
        drawText(g, effectName, kNameColumn, kPanelValueColumn - kNameColumn, heightOf(row), kHeaderColour, true);
        drawText(g, "Reset", kPanelValueColumn, widthOf(row) - kPanelValueColumn, heightOf(row), kNameColour);
    });
}

void paintParameterName(RgbPicture& canvas, CanvasRect row, int scale, const std::string& name)
{
    paintOnCanvas(canvas, row, scale, [&](juce::Graphics& g) {
        drawText(g, name, kNameColumn, kPanelValueColumn - kNameColumn, heightOf(row), kNameColour);
    });
}

void paintParameterRow(RgbPicture& canvas, CanvasRect row, int scale, const PF_ParamDef& def)
{
    // The name goes on first; the value is then painted in its own pass over the same row.
    paintParameterName(canvas, row, scale, def.name);
    paintOnCanvas(canvas, row, scale, [&](juce::Graphics& g) {
        const int h = heightOf(row);
        const int width = widthOf(row) - kPanelValueColumn;
        switch (def.param_type) {
        case PF_Param_SLIDER:
        case PF_Param_FLOAT_SLIDER:
            drawText(g, sliderText(def), kPanelValueColumn, width, h, kValueColour);
            break;
        case PF_Param_CHECKBOX:
            paintCheckbox(g, kPanelValueColumn, h, def.u.bd.value != 0);
            break;
        case PF_Param_COLOR:
            paintSwatch(g, kPanelValueColumn, h, def.u.cd.value);
            break;
        default:
            break; // nothing the panel shows beside the name
        }
    });
}

} // namespace vorlane::sim
