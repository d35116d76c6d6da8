// A host with the effect applied and the panel of its "Color Gradient" control, for the tests of
// the custom control: the stops as the host holds them, draw events with frames of a test's
// choosing, and the host calls made since a point.
#pragma once

#include "control_panel.h"
#include "sim_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorlane::sim::test {

// One stop triplet as the host's streams hold it.
struct StopParams {
    double position = 0.0;
    PF_Pixel colour{};
    double opacity = 100.0; // percent
};

constexpr PF_Pixel kOpaqueBlue{255, 0, 0, 255};
constexpr PF_Pixel kOpaqueRed{255, 255, 0, 0};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Ends any gesture left open and checks that the host saw no breach: every suite and every
    // Drawbot image given back.
    void TearDown() override;

    int stopCount() const;
    StopParams stop(int triplet) const;
    // Sets the count and the first triplets, as a user would.
    void setStops(const std::vector<StopParams>& stops);

    size_t logMark() const { return host->log().size(); }
    std::vector<HostCall> callsSince(size_t mark) const { return host->log().since(mark); }

    // A draw event for the area with the frame given; the effect draws onto canvas, whose
    // coordinates are the panel's.
    CommandOutcome drawWithFrame(PF_EffectArea area, PF_Rect frame, RgbPicture& canvas, A_long* evtOutFlags = nullptr);

    std::unique_ptr<Host> host;
    Instance* instance = nullptr;
    std::unique_ptr<ControlPanel> panel;
};

// The first call of that name, or null.
const HostCall* findCall(const std::vector<HostCall>& calls, const std::string& name);

RgbPicture filledPicture(int width, int height, uint8_t red, uint8_t green, uint8_t blue);

// Where a handle of the parameter-bound editor lies for a stop position: its left edge, in
// control-area coordinates (12 wide, top at row 82, 18 high).
int handleLeft(double position);
constexpr int kHandleRowY = 90; // inside every handle

} // namespace vorlane::sim::test
