/*
 * Starts the studio as a JUCE application. run stores the command-line options where JUCE's
 * factory function can reach them, then hands control to JUCE's main, which builds a
 * StudioApplication and calls initialise. initialise checks for a display, reads the layer image,
 * builds the document, opens the project and shows the window; a failure at any step is printed
 * and ends the program with a status. Quitting ends in shutdown, which drops the window before the
 * document.
 */
#include "studio_application.h"

#include "loading/effect_description.h"
#include "media/png_file.h"
#include "project_file.h"

#include <iostream>

namespace vorlane::studio {

namespace {

// JUCE makes the application through a plain function: the options reach it from here.
StudioOptions optionsToStart;

juce::JUCEApplicationBase* createApplication()
{
    // Reads the options that run stored; JUCE calls this only from inside main, after run has set
    // them.
    return new StudioApplication(optionsToStart);
}

} // namespace

StudioApplication::StudioApplication(StudioOptions startWith) : options(std::move(startWith))
{
}

void StudioApplication::initialise(const juce::String&)
{
    // Checked before anything is built, so a missing display ends the program with status 1 and no
    // window.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr) {
        failed(std::runtime_error("no X display to open the window on (DISPLAY is \"" +
                                  juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).toStdString() + "\")"),
               1);
        return;
    }
    sim::Layer layer;
    try {
        if (!options.layerPath.empty())
            layer = sim::readLayerPng(options.layerPath);
    } catch (const std::exception& error) {
        failed(error, 2); // the user's image, not the host, is at fault
        return;
    }
    try {
        document = std::make_unique<Document>(options.modulePath, std::move(layer));
        if (!options.project.empty())
            document->open(options.project);
    } catch (const sim::ProjectError& error) {
        failed(error, 2);
        return;
    } catch (const sim::ModuleFileError& error) {
        failed(error, 2);
        return;
    } catch (const std::exception& error) {
        failed(error, 1);
        return;
    }
    window = std::make_unique<StudioWindow>(*document);
    window->onClosed = [] { quit(); };
}

void StudioApplication::failed(const std::exception& error, int status)
{
    std::cerr << "vorlane-studio: " << error.what() << "\n";
    // The status is set before quit, so JUCE's main returns it once the message loop ends.
    setApplicationReturnValue(status);
    quit();
}

void StudioApplication::shutdown()
{
    // The window was built on the document, so it is destroyed first.
    window.reset();
    document.reset();
}

void StudioApplication::systemRequestedQuit()
{
    // Once a window exists, the system's request goes through its close button so that unsaved
    // changes are asked about; before then, nothing needs asking.
    if (window)
        window->closeButtonPressed();
    else
        quit();
}

int StudioApplication::run(StudioOptions options, int argc, char** argv)
{
    optionsToStart = std::move(options);
    juce::JUCEApplicationBase::createInstance = &createApplication;
    // JUCE's main takes const char* arguments, so argv's pointers are copied into a vector of that
    // type.
    std::vector<const char*> arguments(argv, argv + argc);
    return juce::JUCEApplicationBase::main(argc, arguments.data());
}

} // namespace vorlane::studio
