#include "editor/gradient_designer_param.h"

#include "editor/colour_point_param.h"
#include "gradient/gradient_stop.h"
#include "host/host_services.h"

namespace vorlane {

GradientDesignerParam::GradientDesignerParam(const PF_InData* hostInData, PF_ParamDef* hostParams[], int countIndex)
{
    rebind(hostInData, hostParams);
    setSize(GradientLayout::kEditorWidth, GradientLayout::kEditorHeight);
    loadPoints(countIndex);
}

GradientDesignerParam::~GradientDesignerParam() = default;

void GradientDesignerParam::rebind(const PF_InData* hostInData, PF_ParamDef* hostParams[])
{
    // Colour picks reach the host through the basic suite: a record without one fails here, as
    // binding a suite cache to it does, rather than in the middle of a gesture.
    const SuiteCache check(hostInData->pica_basicP);
    inData = hostInData;
    params = hostParams;
}

const PF_ParamDef& GradientDesignerParam::paramToRead(int index) const
{
    return *params[index];
}

PF_ParamDef& GradientDesignerParam::paramToWrite(int index)
{
    PF_ParamDef& def = *params[index];
    def.uu.change_flags |= PF_ChangeFlag_CHANGED_VALUE;
    return def;
}

int GradientDesignerParam::getNumPoints() const
{
    return points.size();
}

void GradientDesignerParam::adoptPoint(ColourPointParam* point)
{
    addAndMakeVisible(point); // in front of the handles before it
    point->addComponentListener(this);
    points.add(point);
}

void GradientDesignerParam::loadPoints(int countIndex)
{
    countParamIndex = countIndex;
    const A_long count = paramToRead(countParamIndex).u.sd.value;
    for (int t = 0; t < count && t < kMaxGradientStops; ++t)
        adoptPoint(new ColourPointParam(*this, t));

    writePointParams();
    resized();
}

OrderedGradient GradientDesignerParam::gradientOfPoints() const
{
    OrderedGradient gradient;
    for (const auto* point : points)
        gradient.addColour(point->getPosition(), point->getPointColour());
    return gradient;
}

void GradientDesignerParam::writePointParams()
{
    if (points.isEmpty())
        return;

    // Every value is read before any is written.
    const OrderedGradient sorted = gradientOfPoints();
    for (int i = 0; i < points.size(); ++i) {
        points[i]->bindToTriplet(i);
        points[i]->setPosition(sorted.getColourPosition(i));
        points[i]->setPointColour(sorted.getColour(i), true);
    }
    paramToWrite(countParamIndex).u.sd.value = points.size();
}

void GradientDesignerParam::removePoint(ColourPointParam* point)
{
    points.removeObject(point);
    writePointParams();
    resized();
}

OrderedGradient GradientDesignerParam::buildGradient() const
{
    OrderedGradient gradient = gradientOfPoints();
    gradient.addOutermostColoursAtEnds();
    return gradient;
}

void GradientDesignerParam::mouseDown(const juce::MouseEvent& e)
{
    if (!layout.pointArea().contains(e.getMouseDownPosition()))
        return; // a press on the bar adds nothing

    const double position = layout.positionAt(e.getMouseDownX());
    addPoint(position, buildGradient().getColourAtPosition(position));
}

void GradientDesignerParam::addPoint(double position, juce::Colour colour)
{
    // The new handle takes the first triplet past the stops in use. With all 32 in use, or a count
    // below 0, there is no such triplet and the press adds nothing.
    const A_long count = paramToRead(countParamIndex).u.sd.value;
    if (count < 0 || count >= kMaxGradientStops || points.size() >= kMaxGradientStops)
        return;

    auto* point = new ColourPointParam(*this, count);
    point->setPosition(position);
    point->setPointColour(colour, true);
    adoptPoint(point);

    writePointParams();
    resized();
}

void GradientDesignerParam::resized()
{
    const bool wasLayingOut = layingOut;
    layingOut = true;

    layout = GradientLayout(getLocalBounds(), 1.0f);
    for (auto* point : points)
        point->setBounds(layout.handleBounds(point->getPosition()));

    layingOut = wasLayingOut;
}

void GradientDesignerParam::componentMovedOrResized(juce::Component& component, bool wasMoved, bool /*wasResized*/)
{
    if (!wasMoved || layingOut)
        return;

    for (auto* point : points) {
        if (point != &component)
            continue;
        // A handle put back in place has had its position written by the move that put it there.
        if (!constrainPoint(*point)) {
            const int centre = point->getX() + point->getWidth() / 2;
            point->setPosition(layout.positionAt(centre));
        }
        return;
    }
}

bool GradientDesignerParam::constrainPoint(ColourPointParam& point)
{
    const juce::Rectangle<int> gradientArea = layout.gradientArea();
    const int row = gradientArea.getBottom();
    const int w = point.getWidth();
    const int h = point.getHeight();
    bool moved = false;

    // Each setBounds notifies this editor again at once; that nested call finds the handle in place.
    if (point.getX() + w / 2 < gradientArea.getX()) {
        point.setBounds(gradientArea.getX() - w / 2, row, w, h);
        moved = true;
    }
    if (point.getX() + w / 2 > gradientArea.getRight()) {
        point.setBounds(gradientArea.getRight() - w / 2, row, w, h);
        moved = true;
    }
    if (point.getY() != row) {
        point.setBounds(point.getX(), row, w, h);
        moved = true;
    }
    return moved;
}

} // namespace vorlane
