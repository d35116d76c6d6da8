#include "timeline_strip.h"

#include "timeline_colours.h"

#include <algorithm>
#include <cmath>

namespace vorlane::studio {

namespace {

constexpr int kSideMargin = 8;
// Wide enough that the playhead resting on the first frame leaves "0s" clear.
constexpr int kLabelGap = 6;
// Frames get a tick of their own on the ruler from this many pixels each.
constexpr int kLeastFrameTickSpacing = 4;
constexpr int kFrameTickHeight = 5;
// The work area's bar along the ruler's foot, and the veil over the frames outside it.
constexpr int kWorkAreaBarHeight = 4;
const juce::Colour kWorkAreaColour(0xff6f9fe0);
const juce::Colour kOutsideWorkArea(0x99000000);

} // namespace

void TimelineStrip::setColours(std::vector<PF_Pixel> colours, int frameCount, double fps)
{
    samples = std::move(colours);
    frames = frameCount;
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

void TimelineStrip::setWorkArea(std::optional<FrameSpan> area)
{
    if (area == workArea)
        return;
    workArea = area;
    repaint();
}

juce::Rectangle<int> TimelineStrip::track() const
{
    return getLocalBounds().reduced(kSideMargin, 0);
}

float TimelineStrip::xOfFrame(int frame) const
{
    const auto t = track();
    const int count = std::max(1, frames);
    return t.getX() + t.getWidth() * (frame + 0.5f) / count;
}

int TimelineStrip::leftOfFrame(int frame) const
{
    const auto t = track();
    const long long count = std::max(1, frames);
    return t.getX() + static_cast<int>(t.getWidth() * static_cast<long long>(frame) / count);
}

void TimelineStrip::seek(int x)
{
    if (frames == 0 || !onSeek)
        return;
    const auto t = track();
    const int count = frames;
    const int frame = std::clamp(
        static_cast<int>(std::floor((x - t.getX()) * count / std::max(1.0, t.getWidth() * 1.0))), 0, count - 1);
    onSeek(frame);
}

void TimelineStrip::paintRuler(juce::Graphics& g) const
{
    const auto t = track();
    const int count = frames;
    if (workArea) {
        const int left = leftOfFrame(workArea->first);
        const juce::Rectangle<int> area(left, 0, leftOfFrame(workArea->last + 1) - left, kRulerHeight);
        g.setColour(kWorkAreaColour.withAlpha(0.25f));
        g.fillRect(area);
        g.setColour(kWorkAreaColour);
        g.fillRect(area.withTop(kRulerHeight - kWorkAreaBarHeight));
    }

    // A short tick at the start of every frame, where they stand apart.
    g.setColour(juce::Colour(0xff707070));
    if (t.getWidth() >= kLeastFrameTickSpacing * count)
        for (int i = 1; i < count; ++i)
            g.drawVerticalLine(leftOfFrame(i), static_cast<float>(kRulerHeight - kFrameTickHeight),
                               static_cast<float>(kRulerHeight));

    // A labelled tick every second. A label sits right of its tick, or left of it where the strip
    // ends first (the last second's, at the right edge).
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
}

void TimelineStrip::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff262626));
    const auto t = track();
    if (frames == 0 || samples.empty())
        return;

    paintRuler(g);

    // The strip: each sample's colour over its frames' share of the width.
    const auto strip = t.withTrimmedTop(kRulerHeight).reduced(0, 2);
    const int count = static_cast<int>(samples.size());
    for (int i = 0; i < count; ++i) {
        const int left = leftOfFrame(sampledFrame(i, count, frames));
        const PF_Pixel& p = samples[static_cast<size_t>(i)];
        g.setColour(juce::Colour(p.red, p.green, p.blue));
        g.fillRect(left, strip.getY(), std::max(1, leftOfFrame(sampledFrame(i + 1, count, frames)) - left),
                   strip.getHeight());
    }
    if (workArea) {
        g.setColour(kOutsideWorkArea);
        g.fillRect(strip.withRight(leftOfFrame(workArea->first)));
        g.fillRect(strip.withLeft(leftOfFrame(workArea->last + 1)));
    }

    const float x = xOfFrame(current);
    g.setColour(juce::Colours::white);
    g.fillRect(x - 1.0f, 0.0f, 2.0f, static_cast<float>(getHeight()));
    juce::Path head;
    head.addTriangle(x - 5.0f, 0.0f, x + 5.0f, 0.0f, x, 7.0f);
    g.fillPath(head);
}

} // namespace vorlane::studio
