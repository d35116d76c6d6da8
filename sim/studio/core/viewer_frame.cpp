/*
 * Renders the effect into a kept output layer. Below full resolution the input is reduced first,
 * and that copy is reused while the same input object and divisor come back.
 */
#include "viewer_frame.h"

#include <stdexcept>
#include <string>

namespace vorlane::studio {

void ViewerFrame::render(sim::Instance& instance, sim::Layer& input, double seconds, int divisor)
{
    // The input is recognised by its address only, so changes made in place go unseen here.
    if (divisor > 1 && (reducedFrom != &input || reducedBy != divisor)) {
        reduced = sim::reducedLayer(input, divisor);
        reducedFrom = &input;
        reducedBy = divisor;
    }
    sim::Layer& source = divisor > 1 ? reduced : input;
    // The output is replaced only when the size changes; otherwise it is rendered over.
    if (output.width() != source.width() || output.height() != source.height())
        output = sim::Layer(source.width(), source.height());
    const sim::CommandOutcome outcome = instance.render(seconds, source, output, divisor);
    if (outcome.code != PF_Err_NONE)
        throw std::runtime_error("Render failed with code " + std::to_string(outcome.code));
}

} // namespace vorlane::studio
