/*
 * Turns a span of the composition into a numbered range of frame files, renders that range into a
 * folder and words the outcome for the user. run makes an ExportFolder and gives the frame loop a
 * path callback that claims each file name before the file is written. It counts frames as the
 * loop reports them, then either keeps the new files or undoes them. framesReplacedIn lets a
 * caller count, before starting, the files an export would write over.
 */
#include "frame_export.h"

#include "export_folder.h"
#include "media/frame_names.h"

#include <filesystem>
#include <optional>

namespace vorlane::studio {

namespace {

// "1 frame", "26 frames".
std::string counted(int count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// "1 frame it had written was removed", "26 frames it had written were removed".
std::string fate(int count, const std::string& noun, const std::string& clause, const std::string& what)
{
    return counted(count, noun) + " " + clause + (count == 1 ? " was " : " were ") + what;
}

} // namespace

sim::FrameRange exportedRange(const Composition& composition, const FrameSpan& frames, FrameExport::Numbering numbering)
{
    // InComposition numbers the files from the span's first frame, so a span starting at 45 writes
    // frame 45's number first; FromZero numbers from 0 whatever the span.
    return {frames.first / composition.fps, composition.fps, frames.count(),
            numbering == FrameExport::Numbering::InComposition ? frames.first : 0};
}

int framesReplacedIn(const std::string& folder, const sim::FrameRange& range)
{
    int count = 0;
    for (int frame = 0; frame < range.frames; ++frame) {
        std::error_code error; // a file that cannot be looked at counts as none
        // Each frame's own file name is checked, so the count is only of files this range would
        // write over, whatever else the folder holds.
        if (std::filesystem::exists(std::filesystem::path(folder) / sim::frameFileName(range.numberOf(frame)), error))
            ++count;
    }
    return count;
}

FrameExport::FrameExport(DocumentCopy& copy, std::string folder, Numbering numbering)
    : source(copy), range_(exportedRange(copy.composition(), copy.frames(), numbering)), where(std::move(folder))
{
}

FrameExportResult FrameExport::run(const std::function<bool()>& shouldStop,
                                   const std::function<void(int written)>& onFrame)
{
    FrameExportResult result;
    std::optional<ExportFolder> folder;
    try {
        // Made inside the try, so a folder that cannot be made or written ends the export as
        // Failed, and the optional stays empty.
        folder.emplace(where);
        sim::FrameSequenceCalls calls;
        // Claiming a name moves aside whatever was there, so that undo can put it back; claim
        // throws when it cannot.
        calls.pathOf = [&folder](const std::string& name) { return folder->claim(name); };
        calls.shouldStop = shouldStop;
        // frame counts from 0, so after frame 0 one frame has been written; the time argument is
        // not used.
        calls.onFrame = [&result, &onFrame](int frame, double) {
            result.written = frame + 1;
            onFrame(result.written);
        };
        // Fewer frames than the range holds, with no exception, is taken as stopped.
        if (sim::renderFrameSequence(source.instance(), source.layer(), range_, calls) < range_.frames)
            result.ending = FrameExportResult::Ending::Stopped;
    } catch (const std::exception& error) {
        result.ending = FrameExportResult::Ending::Failed;
        result.error = error.what();
    }
    // No ExportFolder means nothing was written or moved aside, so there is nothing to keep or
    // undo.
    if (!folder)
        return result;
    if (result.ending == FrameExportResult::Ending::Finished)
        folder->keep();
    else
        result.putBack = folder->undo();
    return result;
}

std::string describeFrameExport(const FrameExportResult& result, const sim::FrameRange& range,
                                const std::string& folder)
{
    if (result.ending == FrameExportResult::Ending::Finished) {
        const std::string first = sim::frameFileName(range.numberOf(0));
        // One frame is named alone; more are named by the first and last, joined by " to ".
        const std::string names =
            range.frames == 1 ? first : first + " to " + sim::frameFileName(range.numberOf(range.frames - 1));
        return "Wrote " + counted(range.frames, "frame") + " into " + folder + ": " + names + ".";
    }
    // Built in every case, but used only when at least one frame was written.
    const std::string removed = fate(result.written, "frame", "it had written", "removed");
    std::string message;
    if (result.ending == FrameExportResult::Ending::Failed)
        message = "Export failed: " + result.error + "." + (result.written > 0 ? " The " + removed + "." : "");
    else
        message = result.written > 0 ? "Export cancelled: the " + removed + "."
                                     : "Export cancelled before any frame was written.";
    // Put-back files are told after either ending, failed or cancelled.
    if (result.putBack > 0)
        message += " The " + fate(result.putBack, "file", "they had replaced", "put back") + ".";
    return message;
}

} // namespace vorlane::studio
