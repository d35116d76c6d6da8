// The two drawings of the control: the full editor in the control area and the preview bar in the
// title row. Each reads the stops again, renders into a new offscreen image and has the host draw
// its pixels; nothing is kept from one draw to the next.
#include "bridge/juce_gradient_parameter.h"

#include "bridge/drawbot_blit.h"
#include "bridge/host_colour.h"
#include "editor/gradient_designer.h"
#include "gradient/drawing_gradient.h"
#include "gradient/float_colour.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane {

namespace {

// The editor is rendered at twice its panel size and shown at half size.
constexpr int kEditorWidth = 400;
constexpr int kEditorHeight = 100;
constexpr float kEditorScale = 2.0f;

constexpr int kPreviewWidth = 200;
constexpr float kPreviewGap = 10.0f; // from the title row's middle to the bar
constexpr float kCheckSize = 4.0f;
const juce::Colour kCheckGrey(0xffdddddd);
const juce::Colour kCheckWhite(0xffffffff);

PF_Err blitBitmap(const PF_InData* inData, PF_OutData* outData, const PF_EventExtra& extra, float x, float y,
                  const juce::Image::BitmapData& bitmap, float scale)
{
    return blitImage(inData, outData, extra, x, y, bitmap.data, bitmap.width, bitmap.height, bitmap.lineStride, scale);
}

} // namespace

PF_Err JuceGradientParameter::draw()
{
    if (extra->effect_win.area == PF_EA_PARAM_TITLE)
        return drawCollapsed();

    const PF_Rect& frame = extra->effect_win.current_frame;
    const float x = static_cast<float>(frame.left);
    const float y = static_cast<float>(frame.top);
    const HostColour background = getHostColour(inData, outData, PF_App_Color_PANEL_BACKGROUND);

    // Declared in the reverse order of freeing: the bitmap data goes first, the image last.
    juce::Image image(juce::Image::RGB, static_cast<int>(kEditorWidth * kEditorScale),
                      static_cast<int>(kEditorHeight * kEditorScale), true);
    juce::Graphics graphics(image);
    // A transparent colour (no host colour) fills nothing, leaving the image black.
    graphics.fillAll(colourFromFloatRGBA(background.red, background.green, background.blue, background.alpha));
    const OrderedGradient gradient = drawingGradient(readStops());
    GradientDesigner designer(gradient, kEditorWidth, kEditorHeight, kEditorScale);
    designer.paintEntireComponent(graphics, false);

    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::readOnly);
    return blitBitmap(inData, outData, *extra, x, y, bitmap, kEditorScale);
}

PF_Err JuceGradientParameter::drawCollapsed()
{
    const PF_Rect& frame = extra->effect_win.current_frame;
    const float left = static_cast<float>(frame.left);
    const float right = static_cast<float>(frame.right);
    const float x = left + (right - left) * 0.5f + kPreviewGap;
    const float y = static_cast<float>(frame.top);
    const float h = static_cast<float>(frame.bottom) - static_cast<float>(frame.top) + 1.0f;
    if (h < 1.0f)
        return PF_Err_NONE; // a title row without height has no room for the bar

    juce::Image image(juce::Image::RGB, kPreviewWidth, static_cast<int>(h), true);
    juce::Graphics graphics(image);
    const GradientStopList stops = readStops();

    // The bar runs across the image's full width; its ends show the outermost stops flat.
    const juce::Rectangle<int> clip = graphics.getClipBounds();
    OrderedGradient bar = drawingGradient(stops);
    bar.addOutermostColoursAtEnds();

    // Translucent stops let the checks show through.
    graphics.fillCheckerBoard(clip.toFloat(), kCheckSize, kCheckSize, kCheckGrey, kCheckWhite);
    const juce::Point<float> start(static_cast<float>(clip.getX()), static_cast<float>(clip.getY()));
    const juce::Point<float> end(static_cast<float>(clip.getRight()), static_cast<float>(clip.getY()));
    graphics.setGradientFill(bar.toLinearColourGradient(start, end));
    graphics.fillAll();

    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::readOnly);
    return blitBitmap(inData, outData, *extra, x, y, bitmap, 1.0f);
}

} // namespace vorlane
