#include "export_window.h"

#include <chrono>

namespace vorlane::studio {

namespace {

// Frames are made for this long between the window's events.
constexpr auto kSliceOfWork = std::chrono::milliseconds(40);

// Thrown between ffmpeg's runs to stop the encoding.
struct EncodingCancelled {};

} // namespace

ExportWindow::ExportWindow(Document& document, Kind what, const juce::File& to,
                           std::function<void(bool, const juce::String&)> done)
    : juce::DialogWindow(what == Kind::Frames ? "Exporting frames" : "Exporting video", juce::Colour(0xff2c2c2c), true,
                         true),
      kind(what),
      target(to),
      onDone(std::move(done))
{
    // A video's frames and its files while ffmpeg makes them go into a hidden folder beside it: the
    // finished files are renamed into place, and nothing is left behind when it stops.
    framesFolder = kind == Kind::Frames ? target
                                        : target.getParentDirectory().getNonexistentChildFile(
                                              "." + target.getFileNameWithoutExtension() + "-export", "", false);
    fps = document.composition().fps;
    width = document.layer().width();
    height = document.layer().height();
    frames = std::make_unique<FrameExport>(document.instance(), document.layer(), document.composition(),
                                           framesFolder.getFullPathName().toStdString());

    status.setText("Rendering frames...", juce::dontSendNotification);
    status.setColour(juce::Label::textColourId, juce::Colour(0xffd0d0d0));
    content.addAndMakeVisible(status);
    content.addAndMakeVisible(bar);
    content.addAndMakeVisible(cancel);
    content.setSize(420, 120);
    status.setBounds(12, 10, 396, 24);
    bar.setBounds(12, 40, 396, 24);
    cancel.setBounds(318, 78, 90, 28);
    cancel.onClick = [this] { closeButtonPressed(); };

    setUsingNativeTitleBar(true);
    setContentNonOwned(&content, true);
    centreAroundComponent(nullptr, getWidth(), getHeight());
    setVisible(true);
    enterModalState(true);
    startTimer(1);
}

ExportWindow::~ExportWindow()
{
    stopTimer();
    if (encoder.joinable())
        encoder.join();
}

void ExportWindow::closeButtonPressed()
{
    if (encoder.joinable()) {
        // ffmpeg's run under way ends first; the encoding stops before the next.
        cancelled = true;
        status.setText("Cancelling: waiting for ffmpeg's current run to end...", juce::dontSendNotification);
        cancel.setEnabled(false);
        return;
    }
    finish(false, "Export cancelled after " + juce::String(frames->framesWritten()) + " of " +
                      juce::String(frames->frameCount()) + " frames.");
}

void ExportWindow::finish(bool ok, const juce::String& message)
{
    if (finished)
        return;
    finished = true;
    stopTimer();
    exitModalState(0);
    setVisible(false);
    if (kind == Kind::Video)
        framesFolder.deleteRecursively();
    auto done = std::move(onDone);
    done(ok, message); // may delete this window
}

void ExportWindow::startEncoding()
{
    const std::string ffmpeg = sim::cli::findFfmpeg();
    if (ffmpeg.empty()) {
        finish(false, "ffmpeg is not installed: the video needs it (apt-get install ffmpeg).");
        return;
    }
    status.setText("Encoding the video with ffmpeg...", juce::dontSendNotification);
    progress = 0.0; // from here on, the share of ffmpeg's runs done
    const std::string folder = framesFolder.getFullPathName().toStdString();
    encoder = std::thread([this, ffmpeg, folder] {
        try {
            videos = sim::cli::encodeVideos(ffmpeg, folder, fps, width, height, folder, [this](int runs) {
                runsDone = runs;
                if (cancelled)
                    throw EncodingCancelled();
            });
        } catch (const EncodingCancelled&) {
            videos.clear(); // whatever was made stays in the working folder, which goes
        }
        encoded = true;
    });
}

void ExportWindow::timerCallback()
{
    if (encoder.joinable()) {
        progress = static_cast<double>(runsDone) / sim::cli::kVideoRuns;
        if (!encoded)
            return;
        encoder.join();
        if (cancelled) {
            finish(false, "Export cancelled while ffmpeg encoded the video: no video was written.");
            return;
        }
        juce::StringArray written;
        for (const sim::cli::VideoFile& video : videos) {
            if (!video.made)
                continue;
            const juce::File made(video.path);
            const juce::File destination = target.withFileExtension(made.getFileExtension());
            if (made.moveFileTo(destination))
                written.add(destination.getFullPathName());
        }
        finish(!written.isEmpty(), written.isEmpty() ? juce::String("ffmpeg failed to make the video.")
                                                     : "Wrote " + written.joinIntoString(" and ") + ".");
        return;
    }
    try {
        const auto until = std::chrono::steady_clock::now() + kSliceOfWork;
        while (!frames->finished() && std::chrono::steady_clock::now() < until)
            frames->writeNext();
    } catch (const std::exception& error) {
        finish(false, error.what());
        return;
    }
    progress = static_cast<double>(frames->framesWritten()) / frames->frameCount();
    if (!frames->finished())
        return;
    if (kind == Kind::Frames)
        finish(true, "Wrote " + juce::String(frames->frameCount()) + " frames into " + target.getFullPathName() + ".");
    else
        startEncoding();
}

} // namespace vorlane::studio
