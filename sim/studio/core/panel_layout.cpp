/*
 * Lays out panel rows from the parameter streams. Visible parameters before the custom control
 * stack down from under the header until the next would pass the title row. Those after the
 * control continue below it.
 */
#include "panel_layout.h"

#include "panel/control_panel.h"
#include "panel/panel_rows.h"

namespace vorlane::studio {

using sim::ControlPanel;

std::vector<PanelRow> panelRows(const sim::ParamStreams& streams)
{
    std::vector<PanelRow> rows;
    const int control = streams.customControlIndex();
    // Without a custom control, no rows are laid out at all.
    if (control < 0)
        return rows;
    int top = ControlPanel::kRowHeight;
    // A parameter that would not fit above the title row gets no row, so the pointer finds nothing
    // over it.
    for (int i = 1; i < control && top + ControlPanel::kRowHeight <= ControlPanel::kTitleTop; ++i)
        if (sim::shownInPanel(streams.at(i))) {
            rows.push_back({i, top});
            top += ControlPanel::kRowHeight;
        }
    // Rows after the control start below its title row and its own height, however many rows came
    // before.
    top = ControlPanel::kTitleTop + ControlPanel::kRowHeight + ControlPanel::kControlHeight;
    for (int i = control + 1; i < streams.count(); ++i)
        if (sim::shownInPanel(streams.at(i))) {
            rows.push_back({i, top});
            top += ControlPanel::kRowHeight;
        }
    return rows;
}

std::optional<int> parameterAt(const std::vector<PanelRow>& rows, int y)
{
    for (const PanelRow& row : rows)
        if (y >= row.top && y < row.top + ControlPanel::kRowHeight)
            return row.index;
    return std::nullopt;
}

} // namespace vorlane::studio
