// Exporting with progress: the frames as PNG files, or a video (MP4 and GIF made by ffmpeg from the
// frames), in a window with a progress bar and Cancel. Frames are made between the window's events,
// so it stays responsive; ffmpeg runs on a thread of its own.
#pragma once

#include "document.h"
#include "frame_export.h"
#include "video_encoder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace vorlane::studio {

class ExportWindow : public juce::DialogWindow, private juce::Timer {
public:
    enum class Kind { Frames, Video };

    // Frames go into target (a folder); a video's files are target with .mp4 and .gif. done gets the
    // outcome's message when it finishes, fails or is cancelled; the window then closes.
    ExportWindow(Document& document, Kind kind, const juce::File& target,
                 std::function<void(bool ok, const juce::String& message)> done);
    ~ExportWindow() override;

    void closeButtonPressed() override;

private:
    void timerCallback() override;
    void finish(bool ok, const juce::String& message);
    void startEncoding();

    Kind kind;
    juce::File target;
    juce::File framesFolder;
    double fps;
    int width;
    int height;
    std::unique_ptr<FrameExport> frames;
    std::function<void(bool, const juce::String&)> onDone;
    double progress = 0.0;
    juce::ProgressBar bar{progress};
    juce::TextButton cancel{"Cancel"};
    juce::Label status;
    juce::Component content;
    std::thread encoder;
    std::atomic<bool> encoded{false};
    std::vector<sim::cli::VideoFile> videos;
    std::atomic<int> runsDone{0};
    std::atomic<bool> cancelled{false};
    bool finished = false;
};

} // namespace vorlane::studio
