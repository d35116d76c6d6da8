// The time ruler and the timeline strip under the viewer: seconds marked along the composition (and
// every frame, where frames are wide enough), the work area as a bar on the ruler with the frames
// outside it dimmed, the colour of every frame under them, and the current frame; a click or a drag
// anywhere on it seeks.
#pragma once

#include "pf_effect.h"
#include "work_area.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace vorlane::studio {

class TimelineStrip : public juce::Component {
public:
    // The ruler's height at the top; the work area's bar and the frames' ticks stand on its foot.
    static constexpr int kRulerHeight = 18;

    std::function<void(int frame)> onSeek;

    // The colours of a composition of this many frames, taken at the frames timeline_colours.h
    // samples.
    void setColours(std::vector<PF_Pixel> colours, int frameCount, double fps);
    void setCurrentFrame(int frame);
    void setWorkArea(std::optional<FrameSpan> area);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override { seek(e.x); }
    void mouseDrag(const juce::MouseEvent& e) override { seek(e.x); }

private:
    void seek(int x);
    juce::Rectangle<int> track() const;
    float xOfFrame(int frame) const;
    // Where a frame's share of the strip begins: the end of the one before.
    int leftOfFrame(int frame) const;
    void paintRuler(juce::Graphics& g) const;

    std::vector<PF_Pixel> samples;
    int frames = 0;
    double rate = 30.0;
    int current = 0;
    std::optional<FrameSpan> workArea;
};

} // namespace vorlane::studio
