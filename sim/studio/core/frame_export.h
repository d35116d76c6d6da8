// Export of the frames a copy of the document renders (its work area, or the whole composition) as
// PNG files named as media/frame_names.h names them, on whichever thread runs it, asking before
// each frame whether to stop. An export that does not finish leaves the folder as it was: the
// frames it wrote are removed, the folder's own files they replaced (only ever with the user's
// consent) are put back, and a folder made for it goes when left empty.
#pragma once

#include "document_copy.h"
#include "media/frame_sequence.h"

#include <functional>
#include <string>

namespace vorlane::studio {

struct FrameExportResult {
    enum class Ending { Finished, Stopped, Failed };
    Ending ending = Ending::Finished;
    int written = 0;   // frames written; removed again unless it finished
    int putBack = 0;   // the folder's own files those frames had replaced, put back
    std::string error; // why it failed
};

class FrameExport {
public:
    // How the files are numbered: by the frames' places in the composition, so that frame 45 is
    // frame_0045.png whatever the work area, or from 0 (a video's frames, which ffmpeg reads so).
    enum class Numbering { InComposition, FromZero };

    FrameExport(DocumentCopy& source, std::string folder, Numbering numbering);

    int frameCount() const { return range_.frames; }
    const sim::FrameRange& range() const { return range_; }

    // Makes the folder when missing and writes every frame, rendered at frame / fps through the
    // frame loop the command line renders with. shouldStop is asked before each frame; onFrame gets
    // the number written after each.
    FrameExportResult run(const std::function<bool()>& shouldStop, const std::function<void(int written)>& onFrame);

private:
    DocumentCopy& source;
    sim::FrameRange range_;
    std::string where;
};

// The frames an export of these frames of the composition writes, at their times, under their
// numbers.
sim::FrameRange exportedRange(const Composition& composition, const FrameSpan& frames,
                              FrameExport::Numbering numbering);

// How many of the files an export of range writes into folder are there already: those it would
// replace.
int framesReplacedIn(const std::string& folder, const sim::FrameRange& range);

// What the user is told of a frames export of range into folder that ended so.
std::string describeFrameExport(const FrameExportResult& result, const sim::FrameRange& range,
                                const std::string& folder);

} // namespace vorlane::studio
