// Paints the designer for a few stop lists, as the control draws it (800 × 200 over the panel's
// background), into PNG files for a person to look at: vorlane-designer-pictures DIR.
#include "editor/gradient_designer.h"
#include "gradient/drawing_gradient.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace {

struct Picture {
    const char* name;
    vorlane::GradientStopList stops;
};

// The RGB image is cleared, then filled with the panel's grey, and the designer is painted over
// it. The false passed to paintEntireComponent means the component's own alpha level is honoured.
juce::Image paintDesigner(const vorlane::GradientStopList& stops)
{
    juce::Image image(juce::Image::RGB, 800, 200, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xFF2B2B2B));
    vorlane::GradientDesigner designer(vorlane::drawingGradient(stops), 400, 100, 2.0f);
    designer.paintEntireComponent(g, false);
    return image;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    // Deleting first matters because JUCE's FileOutputStream appends to a file that already
    // exists, which would leave old bytes behind.
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}

int writePictures(const juce::File& folder)
{
    // Edge cases of the stop list: empty, out of order, translucent or fully transparent, and two
    // stops at the same position.
    const Picture pictures[] = {
        {"default_blue_to_red", {{0.0, 0.0f, 0.0f, 1.0f, 1.0f}, {1.0, 1.0f, 0.0f, 0.0f, 1.0f}}},
        {"no_stops", {}},
        {"red_green_blue_unsorted",
         {{0.8, 0.0f, 0.0f, 1.0f, 1.0f}, {0.2, 1.0f, 0.0f, 0.0f, 1.0f}, {0.5, 0.0f, 1.0f, 0.0f, 1.0f}}},
        {"translucent_and_transparent",
         {{0.1, 1.0f, 0.5f, 0.0f, 1.0f},
          {0.45, 0.2f, 0.6f, 1.0f, 0.5f},
          {0.7, 0.0f, 0.0f, 0.0f, 0.0f},
          {0.95, 0.6f, 0.0f, 0.8f, 1.0f}}},
        {"equal_positions", {{0.5, 1.0f, 1.0f, 0.0f, 1.0f}, {0.5, 0.0f, 0.8f, 0.8f, 1.0f}}},
    };
    if (!folder.createDirectory()) {
        std::cerr << "vorlane-designer-pictures: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }
    // Stops at the first file that fails and returns 1. Files written before it stay in place.
    for (const Picture& picture : pictures) {
        const juce::File file = folder.getChildFile(juce::String(picture.name) + ".png");
        if (!writePng(paintDesigner(picture.stops), file)) {
            std::cerr << "vorlane-designer-pictures: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        // Each path written is printed, one per line, for the person to open.
        std::cout << file.getFullPathName() << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 for misuse, 1 for a failed write and 0 when every picture is written.
    if (argc != 2) {
        std::cerr << "usage: vorlane-designer-pictures DIR\n";
        return 2;
    }
    // A relative DIR is resolved against the working directory, and an absolute one is used as
    // given.
    const int status = writePictures(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    // Frees the JUCE singletons that painting created, such as fonts or the look and feel, before
    // the program exits.
    juce::DeletedAtShutdown::deleteAll();
    return status;
}
