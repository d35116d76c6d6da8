/*
 * Draws a fixed 1280x560 summary image of a run with JUCE. It has a title, a strip of frame
 * colours, the gradient bar labelled -100, 0 and 100, and a plot of "Intermediate" over time. The
 * plot has grid lines every 50 and labelled time marks, and each segment takes its later frame's
 * colour. The constants stack these bands vertically and leave kLeft pixels on the left for
 * right-aligned labels. The finished image is copied pixel by pixel into an RgbPicture.
 */
#include "timeline_picture.h"

#include "panel/juce_singletons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>

namespace vorlane::sim::cli {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 560;
constexpr int kLeft = 100; // room for the labels
constexpr int kRight = 30;
constexpr int kStripTop = 50;
constexpr int kStripHeight = 90;
constexpr int kGradientTop = 160;
constexpr int kGradientHeight = 24;
constexpr int kPlotTop = 230;
constexpr int kPlotHeight = 270;

const juce::Colour kBackground(0xff202020);
const juce::Colour kText(0xffe0e0e0);
const juce::Colour kGrid(0xff404040);

juce::Colour toColour(const std::array<uint8_t, 3>& rgb)
{
    return juce::Colour(rgb[0], rgb[1], rgb[2]);
}

// Reads each pixel through BitmapData into three bytes per pixel, sizing the buffer in size_t so
// width * height * 3 is not computed in int.
RgbPicture toPicture(const juce::Image& image)
{
    RgbPicture picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const juce::Colour c = data.getPixelColour(x, y);
            uint8_t* p = picture.pixel(x, y);
            p[0] = c.getRed();
            p[1] = c.getGreen();
            p[2] = c.getBlue();
        }
    return picture;
}

} // namespace

RgbPicture drawTimeline(const std::vector<TimelineFrame>& frames, const GradientScale& gradient,
                        const std::string& title)
{
    deleteJuceSingletonsAtExit();
    juce::Image image(juce::Image::RGB, kWidth, kHeight, true);
    juce::Graphics g(image);
    g.fillAll(kBackground);
    g.setColour(kText);
    g.setFont(18.0f);
    g.drawText(title, kLeft, 10, kWidth - kLeft - kRight, 28, juce::Justification::centredLeft);

    const int plotWidth = kWidth - kLeft - kRight;
    // The span has a floor of 1e-9 so that a single frame does not divide by zero, and no frames
    // gives a 1 s span from 0. xOf maps the first frame's time to kLeft and the last to kLeft +
    // plotWidth.
    const double duration = frames.empty() ? 1.0 : std::max(frames.back().seconds - frames.front().seconds, 1e-9);
    const double start = frames.empty() ? 0.0 : frames.front().seconds;
    const auto xOf = [&](double seconds) {
        return kLeft + static_cast<float>((seconds - start) / duration) * plotWidth;
    };

    // Each frame's colour as a column of the strip.
    g.setFont(13.0f);
    g.drawText("frame colour", 0, kStripTop, kLeft - 6, 16, juce::Justification::centredRight);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Columns split the 1150-pixel plot width by frame index, not by time: with 150 frames,
        // frame 0 covers x 100 to 107. Each column is at least 1 pixel wide, so frames still show
        // when they outnumber the pixels.
        const int x0 = kLeft + static_cast<int>(i * plotWidth / frames.size());
        const int x1 = kLeft + static_cast<int>((i + 1) * plotWidth / frames.size());
        g.setColour(toColour(frames[i].colour));
        g.fillRect(x0, kStripTop, std::max(1, x1 - x0), kStripHeight);
    }

    // The gradient on the "Intermediate" scale.
    g.setColour(kText);
    g.drawText("gradient", 0, kGradientTop, kLeft - 6, kGradientHeight, juce::Justification::centredRight);
    for (int x = 0; x < plotWidth && !gradient.colours.empty(); ++x) {
        // Maps x from 0 to plotWidth - 1 onto the colour list's ends: with 201 colours, x = 575
        // picks 575 * 200 / 1149 = 100, the middle entry. An empty list draws nothing.
        const size_t at = static_cast<size_t>(x) * (gradient.colours.size() - 1) / std::max(1, plotWidth - 1);
        g.setColour(toColour(gradient.colours[at]));
        g.fillRect(kLeft + x, kGradientTop, 1, kGradientHeight);
    }
    g.setColour(kText);
    g.drawText("-100", kLeft, kGradientTop + kGradientHeight + 2, 60, 16, juce::Justification::centredLeft);
    g.drawText("0", kLeft + plotWidth / 2 - 30, kGradientTop + kGradientHeight + 2, 60, 16,
               juce::Justification::centred);
    g.drawText("100", kLeft + plotWidth - 60, kGradientTop + kGradientHeight + 2, 60, 16,
               juce::Justification::centredRight);

    // "Intermediate" over time on its scale, with the frame times labelled.
    const auto yOf = [&](double value) {
        // Clamped to the scale, then flipped so 100 sits at the top: 100 gives 230, 0 gives 365
        // and -100 gives 500.
        return kPlotTop + static_cast<float>((100.0 - std::clamp(value, -100.0, 100.0)) / 200.0) * kPlotHeight;
    };
    for (int mark = -100; mark <= 100; mark += 50) {
        g.setColour(kGrid);
        g.drawHorizontalLine(static_cast<int>(yOf(mark)), static_cast<float>(kLeft),
                             static_cast<float>(kLeft + plotWidth));
        g.setColour(kText);
        g.drawText(juce::String(mark), 0, static_cast<int>(yOf(mark)) - 8, kLeft - 6, 16,
                   juce::Justification::centredRight);
    }
    // Whole seconds in the span, with 1e-9 keeping a span like 4.9999999999 from flooring to 4.
    // Marks step so there are about ten or fewer: 25 s steps by 2, giving 0, 2, ... 24.
    const int seconds = static_cast<int>(std::floor(duration + 1e-9));
    const int every = std::max(1, seconds / 10);
    for (int s = 0; s <= seconds; s += every) {
        const float x = xOf(start + s);
        g.setColour(kGrid);
        g.drawVerticalLine(static_cast<int>(x), static_cast<float>(kPlotTop),
                           static_cast<float>(kPlotTop + kPlotHeight));
        g.setColour(kText);
        g.drawText(juce::String(start + s, 1) + " s", static_cast<int>(x) - 30, kPlotTop + kPlotHeight + 4, 60, 16,
                   juce::Justification::centred);
    }
    g.drawText("Intermediate", 0, kPlotTop - 22, kLeft + 100, 16, juce::Justification::centredLeft);
    g.drawText("time", kLeft + plotWidth - 60, kPlotTop + kPlotHeight + 22, 60, 16, juce::Justification::centredRight);
    // Starts at 1 because each segment joins frame i - 1 to frame i; fewer than two frames draw no
    // line.
    for (size_t i = 1; i < frames.size(); ++i) {
        g.setColour(toColour(frames[i].colour));
        g.drawLine(xOf(frames[i - 1].seconds), yOf(frames[i - 1].intermediate), xOf(frames[i].seconds),
                   yOf(frames[i].intermediate), 3.0f);
    }
    return toPicture(image);
}

} // namespace vorlane::sim::cli
