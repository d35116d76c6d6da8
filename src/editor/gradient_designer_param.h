// The gradient editor the user edits with. It keeps no gradient of its own: it is bound to the
// stop count parameter and the 32 stop triplets that follow it, and writes every edit straight into
// them. One is built for each mouse gesture; it is never painted (the drawn designer is rebuilt
// from the same parameters), and it lays out its handles exactly where the designer draws them at
// scale 1.0.
#pragma once

#include "editor/gradient_layout.h"
#include "gradient/ordered_gradient.h"
#include "pf_effect.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane {

class GradientDesignerParam : public juce::Component, public juce::ComponentListener {
public:
    class ColourPointParam;

    // Binds to the records, sizes itself to 400 × 100 and loads one handle per stop in use (at most
    // 32), which already rewrites the triplets in position order. An input record without the
    // host's basic suite fails with HostError{PF_Err_BAD_CALLBACK_PARAM}.
    GradientDesignerParam(const PF_InData* inData, PF_ParamDef* params[], int countParamIndex);
    ~GradientDesignerParam() override;

    // Reads and writes the parameters of this array, and reaches the host through this input
    // record, from now on: the host hands each event of a gesture its own records.
    void rebind(const PF_InData* inData, PF_ParamDef* params[]);

    int getNumPoints() const;

    // The commit: handle i is bound to triplet i, the triplets take the handles' stops in position
    // order (equal positions in handle order) and the count takes the number of handles. With no
    // handles nothing is written. Triplets beyond the handles keep their values.
    void writePointParams();

    // Deletes a handle and rewrites the remaining stops.
    void removePoint(ColourPointParam* point);

    // The gradient as shown: the handles' stops between an entry at 0.0 in the lowest stop's colour
    // and one at 1.0 in the highest stop's colour; transparent throughout with no handles.
    OrderedGradient buildGradient() const;

    // A press in the handle row adds a stop there, in the colour the bar shows at that place.
    void mouseDown(const juce::MouseEvent& e) override;
    void resized() override;
    // A dragged handle is kept in the handle row within the bar's span, and its position written.
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

private:
    void loadPoints(int countParamIndex);
    void addPoint(double position, juce::Colour colour);
    bool constrainPoint(ColourPointParam& point);
    // The handles' stops in position order, equal positions in handle order.
    OrderedGradient gradientOfPoints() const;
    void adoptPoint(ColourPointParam* point);
    const PF_ParamDef& paramToRead(int index) const;
    // The parameter at the index, marked as changed: every value the editor writes sets the flag.
    PF_ParamDef& paramToWrite(int index);

    const PF_InData* inData = nullptr;
    PF_ParamDef** params = nullptr;
    int countParamIndex = 0;
    bool layingOut = false;
    // The bar (gradientArea) and the handle row under it (pointArea), at scale 1.0.
    GradientLayout layout{{}, 1.0f};
    juce::OwnedArray<ColourPointParam> points;
};

} // namespace vorlane
