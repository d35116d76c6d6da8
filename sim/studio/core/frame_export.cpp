#include "frame_export.h"

#include "export_folder.h"
#include "files/frame_names.h"
#include "panel/png_file.h"

#include <optional>
#include <stdexcept>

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

FrameExport::FrameExport(DocumentCopy& copy, std::string folder)
    : source(copy), total(copy.composition().frameCount()), where(std::move(folder))
{
}

FrameExportResult FrameExport::run(const std::function<bool()>& shouldStop,
                                   const std::function<void(int written)>& onFrame)
{
    FrameExportResult result;
    std::optional<ExportFolder> folder;
    try {
        folder.emplace(where);
        sim::Layer& input = source.layer();
        sim::Layer output(input.width(), input.height());
        const double fps = source.composition().fps;
        for (int frame = 0; frame < total; ++frame) {
            if (shouldStop()) {
                result.ending = FrameExportResult::Ending::Stopped;
                break;
            }
            const sim::CommandOutcome outcome = source.instance().render(frame / fps, input, output);
            if (outcome.code != PF_Err_NONE)
                throw std::runtime_error("the effect failed to render frame " + std::to_string(frame) + " (code " +
                                         std::to_string(outcome.code) + ")");
            sim::writeLayerPng(folder->claim(sim::frameFileName(frame)), output);
            result.written = frame + 1;
            onFrame(result.written);
        }
    } catch (const std::exception& error) {
        result.ending = FrameExportResult::Ending::Failed;
        result.error = error.what();
    }
    if (!folder)
        return result;
    if (result.ending == FrameExportResult::Ending::Finished)
        folder->keep();
    else
        result.putBack = folder->undo();
    return result;
}

std::string describeFrameExport(const FrameExportResult& result, int frameCount, const std::string& folder)
{
    if (result.ending == FrameExportResult::Ending::Finished)
        return "Wrote " + counted(frameCount, "frame") + " into " + folder + ".";
    const std::string removed = fate(result.written, "frame", "it had written", "removed");
    std::string message;
    if (result.ending == FrameExportResult::Ending::Failed)
        message = "Export failed: " + result.error + "." + (result.written > 0 ? " The " + removed + "." : "");
    else
        message = result.written > 0 ? "Export cancelled: the " + removed + "."
                                     : "Export cancelled before any frame was written.";
    if (result.putBack > 0)
        message += " The " + fate(result.putBack, "file", "they had replaced", "put back") + ".";
    return message;
}

} // namespace vorlane::studio
