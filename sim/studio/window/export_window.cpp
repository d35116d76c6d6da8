#include "export_window.h"

#include "files/output_target.h"
#include "media/video_encoder.h"

namespace vorlane::studio {

namespace {

// How long a cancelled export may take to stop before JUCE kills its thread. It stops within a
// frame, or as soon as ffmpeg is killed: this is a last resort that never comes into play.
constexpr int kStopTimeoutMs = 60000;

} // namespace

ExportWindow::ExportWindow(Document& document, Kind what, const juce::File& to,
                           std::function<void(bool, const juce::String&)> done)
    : juce::ThreadWithProgressWindow(what == Kind::Frames ? "Exporting frames" : "Exporting video", true, true,
                                     kStopTimeoutMs),
      kind(what),
      target(to),
      // A video's frames and its files while ffmpeg makes them go into a hidden folder beside it:
      // the finished files are moved into place, and nothing is left behind when it stops.
      framesFolder(kind == Kind::Frames ? target
                                        : target.getParentDirectory().getNonexistentChildFile(
                                              "." + target.getFileNameWithoutExtension() + "-export", "", false)),
      source(document),
      onDone(std::move(done))
{
    setStatusMessage("Rendering frames...");
    launchThread();
}

ExportWindow::~ExportWindow()
{
    // The thread uses this object's members: it ends before they go.
    stopThread(kStopTimeoutMs);
}

void ExportWindow::run()
{
    if (kind == Kind::Frames) {
        exportFrames();
        return;
    }
    exportVideo();
    framesFolder.deleteRecursively();
}

void ExportWindow::threadComplete(bool)
{
    // The outcome is what the thread made of it: a Cancel that came as its last step ended changed
    // nothing, and one that stopped it is in the outcome already.
    auto done = std::move(onDone);
    done(succeeded, outcome); // may delete this window
}

void ExportWindow::finish(bool ok, const juce::String& message)
{
    succeeded = ok;
    outcome = message;
}

FrameExportResult ExportWindow::writeFrames(FrameExport& frames)
{
    return frames.run(
        [this] { return threadShouldExit(); },
        [this, &frames](int written) { setProgress(static_cast<double>(written) / frames.frameCount()); });
}

void ExportWindow::exportFrames()
{
    FrameExport frames(source, target.getFullPathName().toStdString(), kFramesNumbering);
    const FrameExportResult result = writeFrames(frames);
    finish(result.ending == FrameExportResult::Ending::Finished,
           describeFrameExport(result, frames.range(), target.getFullPathName().toStdString()));
}

void ExportWindow::exportVideo()
{
    const std::string ffmpeg = sim::findFfmpeg();
    if (ffmpeg.empty()) {
        finish(false, "ffmpeg is not installed: the video needs it (apt-get install ffmpeg).");
        return;
    }
    // The videos go where the user chose: the target's path without its extension, with each video's.
    const std::string videoPath =
        target.getParentDirectory().getChildFile(target.getFileNameWithoutExtension()).getFullPathName().toStdString();
    try {
        for (const char* extension : sim::kVideoExtensions)
            sim::checkFileTarget(videoPath + extension, false);
    } catch (const sim::FileTargetError& error) {
        finish(false, "Export failed: " + juce::String(error.what()) + ". No video was written.");
        return;
    }
    const std::string folder = framesFolder.getFullPathName().toStdString();
    FrameExport frames(source, folder, FrameExport::Numbering::FromZero);
    const FrameExportResult result = writeFrames(frames);
    if (result.ending == FrameExportResult::Ending::Stopped) {
        finish(false, "Export cancelled after " + juce::String(result.written) + " of " +
                          juce::String(frames.frameCount()) + " frames: no video was written.");
        return;
    }
    if (result.ending == FrameExportResult::Ending::Failed) {
        finish(false, "Export failed: " + juce::String(result.error) + ". No video was written.");
        return;
    }

    setStatusMessage("Encoding the video with ffmpeg...");
    setProgress(0.0); // from here on, the share of ffmpeg's runs done
    const std::vector<sim::VideoFile> videos = sim::encodeVideos(
        ffmpeg, folder, source.composition().fps, source.layer().width(), source.layer().height(), videoPath,
        [this](int runs) { setProgress(static_cast<double>(runs) / sim::kVideoRuns); },
        [this] { return threadShouldExit(); }, source.composition().background);
    if (threadShouldExit()) {
        finish(false, "Export cancelled while ffmpeg encoded the video: no video was written.");
        return;
    }
    juce::StringArray written, problems;
    for (const sim::VideoFile& video : videos) {
        if (video.made)
            written.add(juce::String(video.path));
        else
            problems.add("the " + juce::String(video.kind) + " was not made (" + juce::String(video.problem) + ")");
    }
    finish(!written.isEmpty(), written.isEmpty() ? "Export failed: " + problems.joinIntoString("; ") + "."
                                                 : "Wrote " + written.joinIntoString(" and ") + ".");
}

} // namespace vorlane::studio
