// Where the panel puts each parameter's row, as the host lays the panel out: the header, the
// visible parameters before the custom control from under the header down to its title row, the
// control, and the visible parameters after it. The studio finds what the pointer is over with it.
#pragma once

#include "streams/param_streams.h"

#include <optional>
#include <vector>

namespace vorlane::studio {

struct PanelRow {
    int index; // the parameter
    int top;   // in panel coordinates; each row is ControlPanel::kRowHeight tall
};

std::vector<PanelRow> panelRows(const sim::ParamStreams& streams);

// The parameter whose row holds y, if any.
std::optional<int> parameterAt(const std::vector<PanelRow>& rows, int y);

} // namespace vorlane::studio
