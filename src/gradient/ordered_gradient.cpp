/*
 * Keeps colour entries in a vector sorted by position. addColour inserts each entry by binary
 * search, the getters and setColour check indices against the entry count, and getColourAtPosition
 * interpolates between neighbouring entries. toLinearColourGradient copies the entries into a
 * juce::ColourGradient only for painting.
 */
#include "gradient/ordered_gradient.h"

#include <algorithm>
#include <limits>

namespace vorlane {

int OrderedGradient::addColour(double position, juce::Colour colour)
{
    const double clamped = std::clamp(position, 0.0, 1.0);
    // upper_bound finds the first entry strictly above the position, so a new entry goes after any
    // of equal position: adding 0.5 to entries at 0, 0.5 and 1 inserts at index 2.
    const auto firstGreater = std::upper_bound(entries.begin(), entries.end(), clamped,
                                               [](double value, const Entry& entry) { return value < entry.position; });
    const auto inserted = entries.insert(firstGreater, Entry{clamped, colour});
    return static_cast<int>(inserted - entries.begin());
}

void OrderedGradient::clearColours()
{
    entries.clear();
}

int OrderedGradient::getNumColours() const
{
    return static_cast<int>(entries.size());
}

double OrderedGradient::getColourPosition(int index) const
{
    return juce::isPositiveAndBelow(index, getNumColours()) ? entries[static_cast<size_t>(index)].position : 0.0;
}

juce::Colour OrderedGradient::getColour(int index) const
{
    return juce::isPositiveAndBelow(index, getNumColours()) ? entries[static_cast<size_t>(index)].colour
                                                            : juce::Colour();
}

void OrderedGradient::setColour(int index, juce::Colour colour)
{
    if (juce::isPositiveAndBelow(index, getNumColours()))
        entries[static_cast<size_t>(index)].colour = colour;
}

juce::Colour OrderedGradient::getColourAtPosition(double position) const
{
    if (entries.empty())
        return {};
    // A single entry is shown everywhere, and at or below 0 entry 0's colour is shown even if
    // entry 0 sits above 0.
    if (position <= 0.0 || entries.size() == 1)
        return entries.front().colour;

    size_t i = entries.size() - 1;
    // Walks down from the last entry to the last one whose position is at or below the given one,
    // stopping at entry 0.
    while (i > 0 && position < entries[i].position)
        --i;

    const Entry& from = entries[i];
    if (i + 1 == entries.size())
        return from.colour;

    const Entry& to = entries[i + 1];
    // Example: entries at 0.2 and 0.6 and position 0.3 give proportion (0.3 − 0.2) / (0.6 − 0.2) =
    // 0.25 towards the second colour.
    const auto proportion = static_cast<float>((position - from.position) / (to.position - from.position));
    return from.colour.interpolatedWith(to.colour, proportion);
}

juce::ColourGradient OrderedGradient::toLinearColourGradient(juce::Point<float> start, juce::Point<float> end) const
{
    juce::ColourGradient painted;
    painted.point1 = start;
    painted.point2 = end;
    painted.isRadial = false;

    constexpr double kAfterZero = std::numeric_limits<double>::min();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entry 0 keeps its own position; later entries at 0 move to the smallest normal double,
        // so the painted gradient keeps them as separate entries.
        const double position = i == 0 ? entries[i].position : std::max(entries[i].position, kAfterZero);
        painted.addColour(position, entries[i].colour);
    }
    return painted;
}

void OrderedGradient::addOutermostColoursAtEnds()
{
    const int n = getNumColours();
    const juce::Colour first = getColour(0); // transparent black when there is none
    const juce::Colour last = n >= 2 ? getColour(n - 1) : first;
    // upper_bound places the new 0.0 entry after any entries already at 0 and the 1.0 entry after
    // everything, so existing entries at 0 keep their indices.
    addColour(0.0, first);
    addColour(1.0, last);
}

} // namespace vorlane
