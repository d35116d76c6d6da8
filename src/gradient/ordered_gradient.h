// Colour entries along a gradient, kept in position order with equal positions in the order they
// were added. The gradient editor relies on that order: its handles are matched to entries by the
// index an entry is inserted at, and its two end entries sit at exactly 0.0 and 1.0 beside stops
// that may share those positions. juce::ColourGradient::addColour no longer keeps it (an entry at
// or below 0 replaces the first entry instead of being inserted), so the entries live here and a
// juce::ColourGradient is made from them only for painting.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace vorlane {

class OrderedGradient {
public:
    // Clamps the position into 0..1 and inserts the entry before the first one whose position is
    // strictly greater. Returns the index it was inserted at.
    int addColour(double position, juce::Colour colour);

    void clearColours();

    int getNumColours() const;

    // The entry's position, or 0 for an index out of range.
    double getColourPosition(int index) const;

    // The entry's colour, or transparent black for an index out of range.
    juce::Colour getColour(int index) const;

    // Sets the colour of an existing entry; an index out of range is ignored.
    void setColour(int index, juce::Colour colour);

    // The colour the gradient shows at a position: entry 0's colour at or below 0, the last
    // entry's at or beyond the last position, otherwise the last entry at or before the position
    // interpolated towards the next one. Transparent black when there are no entries.
    juce::Colour getColourAtPosition(double position) const;

    // Adds an entry at 0.0 and one at 1.0 in the colours of the lowest and the highest entry (the
    // same one when there is only one; transparent black when there is none), so that the gradient
    // shows its outermost stops flat out to its ends.
    void addOutermostColoursAtEnds();

    // A linear juce::ColourGradient from start to end that paints exactly what these entries paint.
    // The fill is made from a lookup table whose size depends on the number of entries and whose
    // segments end at round(position × (size − 1)); the copy therefore keeps every entry, and since
    // juce::ColourGradient keeps a single entry at 0, entries after the first that lie below the
    // smallest normal double are given that position instead, which lands on the same table index.
    juce::ColourGradient toLinearColourGradient(juce::Point<float> start, juce::Point<float> end) const;

private:
    struct Entry {
        double position;
        juce::Colour colour;
    };
    std::vector<Entry> entries;
};

} // namespace vorlane
