// Renders the studio's SVG icon into PNG files of the sizes a desktop's icon theme wants:
// vorlane-icon-pictures ICON.svg FOLDER SIZE...  writes FOLDER/SIZExSIZE/apps/NAME.png for each SIZE,
// the layout of an icon theme's folders.
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace {

bool writeIcon(const juce::Drawable& icon, int size, const juce::File& file)
{
    // The image is cleared to transparent, and drawWithin keeps the icon's aspect ratio, centring
    // it in the square.
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    icon.drawWithin(g, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)),
                    juce::RectanglePlacement::centred, 1.0f);
    // Creates FOLDER/SIZExSIZE/apps as needed, and fails when it can't.
    if (!file.getParentDirectory().createDirectory())
        return false;
    // Deleted first, since FileOutputStream would otherwise append to an existing PNG.
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: vorlane-icon-pictures ICON.svg FOLDER SIZE...\n";
        return 2;
    }
    const juce::File svg = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    // The result is null when the file can't be read or isn't XML, and createFromSVG is null when
    // the XML isn't an SVG.
    const auto xml = juce::parseXML(svg);
    const auto icon = xml ? juce::Drawable::createFromSVG(*xml) : nullptr;
    if (icon == nullptr) {
        std::cerr << "vorlane-icon-pictures: " << argv[1] << " is not an SVG picture\n";
        return 1;
    }
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]);
    for (int i = 3; i < argc; ++i) {
        // A SIZE that isn't a number reads as 0, and is refused below.
        const int size = juce::String(argv[i]).getIntValue();
        const juce::String edge(size);
        // For a SIZE of 48 and an icon file app.svg, this gives FOLDER/48x48/apps/app.png.
        const juce::File file = folder.getChildFile(edge + "x" + edge)
                                    .getChildFile("apps")
                                    .getChildFile(svg.getFileNameWithoutExtension() + ".png");
        // The path is built even for a bad SIZE, so the message can name it. The first bad SIZE
        // ends the run, and icons already written stay in place.
        if (size <= 0 || !writeIcon(*icon, size, file)) {
            std::cerr << "vorlane-icon-pictures: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}
