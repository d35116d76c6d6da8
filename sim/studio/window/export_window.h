// Exporting with progress: the work area's frames (the whole composition's without one) as PNG
// files, or a video of them (MP4 and GIF made by ffmpeg from the frames). The work runs on a thread of its own from a
// copy of the document, under JUCE's progress window, whose Cancel (or Escape) stops it between frames, or kills
// ffmpeg's run under way.
#pragma once

#include "document.h"
#include "document_copy.h"
#include "frame_export.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorlane::studio {

class ExportWindow : private juce::ThreadWithProgressWindow {
public:
    enum class Kind { Frames, Video };
    // How a frames export numbers its files.
    static constexpr FrameExport::Numbering kFramesNumbering = FrameExport::Numbering::InComposition;

    // Starts at once. Frames go into target (a folder); a video's files are target with .mp4 and
    // .gif. done gets the outcome's message on the message thread once the export finished, failed
    // or was cancelled, with the window closed; from then on the window may be deleted.
    ExportWindow(Document& document, Kind kind, const juce::File& target,
                 std::function<void(bool ok, const juce::String& message)> done);
    ~ExportWindow() override;

private:
    void run() override;
    void threadComplete(bool userPressedCancel) override;

    // On the export's thread, each ending with finish.
    void exportFrames();
    void exportVideo();
    // The frames written, with the progress shown, until they are done or Cancel is pressed.
    FrameExportResult writeFrames(FrameExport& frames);
    // The outcome that threadComplete reports.
    void finish(bool ok, const juce::String& message);

    Kind kind;
    juce::File target;
    juce::File framesFolder;
    DocumentCopy source;
    std::function<void(bool, const juce::String&)> onDone;
    bool succeeded = false;
    juce::String outcome;
};

} // namespace vorlane::studio
