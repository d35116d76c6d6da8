/*
 * Turns a stop list into an OrderedGradient with one entry per stop, added in list order, so stops
 * that share a position keep their list order.
 */
#include "gradient/drawing_gradient.h"

#include "gradient/float_colour.h"

namespace vorlane {

OrderedGradient drawingGradient(const GradientStopList& stops)
{
    OrderedGradient gradient;
    for (const GradientStop& stop : stops)
        gradient.addColour(stop.position, colourFromFloatRGBA(stop.red, stop.green, stop.blue, stop.opacity));
    return gradient;
}

} // namespace vorlane
