/*
 * Builds the drawn gradient designer. setGradient turns the stops into a gradient framed by end
 * entries at 0.0 and 1.0, with one ColourPoint per entry. resized places each handle through a
 * GradientLayout, and paint fills the bar. updateEndColours then copies the lowest and highest
 * stop colours onto the end entries.
 */
#include "editor/gradient_designer.h"

#include "editor/colour_point.h"

namespace vorlane {

namespace {
// The end entries keep this colour only when there are no stops; with any stop, updateEndColours
// overwrites it.
const juce::Colour kEndEntryColour(0xFF000000);
const juce::Colour kCheckerGrey(0xFFDDDDDD);
} // namespace

GradientDesigner::GradientDesigner(const OrderedGradient& stops, int width, int height, float designScale)
    : scale(designScale), layout({}, designScale)
{
    setGradient(stops);
    setSize(static_cast<int>(static_cast<float>(width) * scale), static_cast<int>(static_cast<float>(height) * scale));
}

GradientDesigner::~GradientDesigner() = default;

void GradientDesigner::setGradient(const OrderedGradient& stops)
{
    points.clear();
    gradient.clearColours();

    addPoint(0.0, kEndEntryColour, true);
    for (int i = 0; i < stops.getNumColours(); ++i)
        addPoint(stops.getColourPosition(i), stops.getColour(i), false);
    addPoint(1.0, kEndEntryColour, true);

    updateEndColours();
    resized();
    repaint();
}

void GradientDesigner::addPoint(double position, juce::Colour colour, bool isEndEntry)
{
    auto* point = new ColourPoint(position, colour);
    if (!isEndEntry)
        addAndMakeVisible(point); // in front of the stops added before it
    // addColour returns the index where the entry landed, and inserting the handle there keeps
    // points[i] marking entry i.
    points.insert(gradient.addColour(position, colour), point);
    resized();
    repaint();
}

void GradientDesigner::updateEndColours()
{
    // Flat first-stop colour up to the first stop, flat last-stop colour after the last one.
    const int n = gradient.getNumColours();
    // With at least one stop there are three or more entries; entry 1 is then the lowest stop and
    // entry n - 2 the highest.
    if (n >= 3) {
        gradient.setColour(0, points[1]->getColour());
        gradient.setColour(n - 1, points[n - 2]->getColour());
    }
}

void GradientDesigner::resized()
{
    // setSize in the constructor calls this again, so handles placed against the empty bounds
    // during setGradient are moved to their final places.
    layout = GradientLayout(getLocalBounds(), scale);
    for (auto* point : points)
        point->setBounds(layout.handleBounds(point->getPosition()));
}

void GradientDesigner::paint(juce::Graphics& g)
{
    const juce::Rectangle<int> gradientArea = layout.gradientArea();
    const auto bar = gradientArea.toFloat();
    // Each checker cell is 10 pixels times the scale, truncated to whole pixels: scale 1.5 gives
    // 15 and scale 1.25 gives 12.
    const auto cell = static_cast<float>(static_cast<int>(10.0f * scale));
    g.fillCheckerBoard(bar, cell, cell, kCheckerGrey, juce::Colours::white);

    // The fill runs along the bar's top edge, so every row is the same; translucent stretches show
    // the checkerboard through them.
    g.setGradientFill(gradient.toLinearColourGradient(bar.getTopLeft(), bar.getTopRight()));
    g.fillRect(gradientArea);

    g.setColour(juce::Colours::grey);
    g.drawRect(gradientArea, 1);
}

} // namespace vorlane
