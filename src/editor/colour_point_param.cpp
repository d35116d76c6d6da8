#include "editor/colour_point_param.h"

#include "gradient/float_colour.h"
#include "gradient/stop_values.h"
#include "host/host_services.h"
#include "params/parameter_indices.h"
#include "pf_suites.h"

#include <cstdlib>

namespace vorlane {

namespace {
// A drag that takes the pointer more than this far above or below the handle row removes the stop.
constexpr int kRemovalDistance = 50;
} // namespace

GradientDesignerParam::ColourPointParam::ColourPointParam(GradientDesignerParam& editor, int triplet) : owner(editor)
{
    bindToTriplet(triplet);
}

void GradientDesignerParam::ColourPointParam::bindToTriplet(int triplet)
{
    colourParam = param::stopColour(triplet, owner.countParamIndex);
    opacityParam = param::stopOpacity(triplet, owner.countParamIndex);
    positionParam = param::stopPosition(triplet, owner.countParamIndex);
}

double GradientDesignerParam::ColourPointParam::getPosition() const
{
    return owner.paramToRead(positionParam).u.fs_d.value;
}

void GradientDesignerParam::ColourPointParam::setPosition(double position)
{
    owner.paramToWrite(positionParam).u.fs_d.value = position;
}

juce::Colour GradientDesignerParam::ColourPointParam::getPointColour() const
{
    const PF_Pixel& pixel = owner.paramToRead(colourParam).u.cd.value;
    const uint8_t alpha = alphaFromOpacityPercent(owner.paramToRead(opacityParam).u.fs_d.value);
    return juce::Colour(pixel.red, pixel.green, pixel.blue, alpha);
}

void GradientDesignerParam::ColourPointParam::setPointColour(juce::Colour colour, bool withOpacity)
{
    owner.paramToWrite(colourParam).u.cd.value =
        PF_Pixel{colour.getAlpha(), colour.getRed(), colour.getGreen(), colour.getBlue()};
    if (withOpacity)
        owner.paramToWrite(opacityParam).u.fs_d.value = opacityPercentFromAlpha(colour.getAlpha());
}

void GradientDesignerParam::ColourPointParam::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        pickColour();
    else
        dragger.startDraggingComponent(this, e);
}

void GradientDesignerParam::ColourPointParam::pickColour()
{
    const juce::Colour current = getPointColour();
    const PF_PixelFloat start{current.getFloatAlpha(), current.getFloatRed(), current.getFloatGreen(),
                              current.getFloatBlue()};

    SuiteCache suites(owner.inData->pica_basicP);
    const auto& app = suites.get<PFAppSuite6>(kPFAppSuite, kPFAppSuiteVersion);
    PF_PixelFloat picked{};
    if (app.PF_AppColorPickerDialog("Pick Color", &start, true, &picked) == PF_Err_NONE)
        setPointColour(colourFromFloatRGBA(picked.red, picked.green, picked.blue, picked.alpha), false);
}

void GradientDesignerParam::ColourPointParam::mouseDrag(const juce::MouseEvent& e)
{
    // Moving notifies the owner at once, which keeps the handle in its row and writes its position.
    dragger.dragComponent(this, e, nullptr);

    // The press lay on the handle, so this is the pointer's distance above the handle's top edge,
    // or below it; horizontal movement never counts.
    const int dy = e.getDistanceFromDragStartY();
    const int downY = e.getMouseDownY();
    if (std::abs(dy) + (dy < 0 ? -downY : downY) > kRemovalDistance)
        owner.removePoint(this); // deletes this handle
}

} // namespace vorlane
