#include "timeline_strip.h"

#include <algorithm>
#include <cmath>

namespace vorlane::studio {

namespace {

constexpr int kRulerHeight = 18;
constexpr int kSideMargin = 8;
// Wide enough that the playhead resting on the first frame leaves "0s" clear.
constexpr int kLabelGap = 6;

} // namespace

void TimelineStrip::setColours(std::vector<PF_Pixel> colours, double fps)
{
    frames = std::move(colours);
    rate = fps;
    repaint();
}

void TimelineStrip::setCurrentFrame(int frame)
{
    if (frame == current)
        return;
    current = frame;
    repaint();
}

juce::Rectangle<int> TimelineStrip::track() const
{
    return getLocalBounds().reduced(kSideMargin, 0);
}

float TimelineStrip::xOfFrame(int frame) const
{
    const auto t = track();
    const int count = std::max<int>(1, static_cast<int>(frames.size()));
    return t.getX() + t.getWidth() * (frame + 0.5f) / count;
}

void TimelineStrip::seek(int x)
{
    if (frames.empty() || !onSeek)
        return;
    const auto t = track();
    const int count = static_cast<int>(frames.size());
    const int frame = std::clamp(
        static_cast<int>(std::floor((x - t.getX()) * count / std::max(1.0, t.getWidth() * 1.0))), 0, count - 1);
    onSeek(frame);
}

void TimelineStrip::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff262626));
    const auto t = track();
    const int count = static_cast<int>(frames.size());
    if (count == 0)
        return;

    // The ruler: a labelled tick every second. A label sits right of its tick, or left of it where
    // the strip ends first (the last second's, at the right edge).
    const juce::Font font(11.0f);
    g.setFont(font);
    g.setColour(juce::Colour(0xffa0a0a0));
    const int seconds = static_cast<int>(std::floor(count / rate));
    for (int s = 0; s <= seconds; ++s) {
        const int x = t.getX() + static_cast<int>(t.getWidth() * s * rate / count);
        g.drawVerticalLine(x, 2.0f, static_cast<float>(kRulerHeight));
        const juce::String label = juce::String(s) + "s";
        const int width = font.getStringWidth(label) + 1;
        const bool fitsRight = x + kLabelGap + width <= getWidth();
        g.drawText(label, fitsRight ? x + kLabelGap : x - kLabelGap - width, 2, width, kRulerHeight - 4,
                   juce::Justification::centredLeft, false);
    }

    // The strip: each frame's colour over its share of the width.
    const auto strip = t.withTrimmedTop(kRulerHeight).reduced(0, 2);
    for (int i = 0; i < count; ++i) {
        const int left = strip.getX() + strip.getWidth() * i / count;
        const int right = strip.getX() + strip.getWidth() * (i + 1) / count;
        const PF_Pixel& p = frames[static_cast<size_t>(i)];
        g.setColour(juce::Colour(p.red, p.green, p.blue));
        g.fillRect(left, strip.getY(), std::max(1, right - left), strip.getHeight());
    }

    const float x = xOfFrame(current);
    g.setColour(juce::Colours::white);
    g.fillRect(x - 1.0f, 0.0f, 2.0f, static_cast<float>(getHeight()));
    juce::Path head;
    head.addTriangle(x - 5.0f, 0.0f, x + 5.0f, 0.0f, x, 7.0f);
    g.fillPath(head);
}

} // namespace vorlane::studio
