// Export of the composition's frames as PNG files numbered from 0 (as media/frame_names.h names
// them) from a copy of the document, on whichever thread runs it, asking before each frame whether
// to stop. An export that does not finish leaves the folder as it was: the frames it wrote are
// removed, the folder's own files they replaced (only ever with the user's consent) are put back,
// and a folder made for it goes when left empty.
#pragma once

#include "document_copy.h"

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
    FrameExport(DocumentCopy& source, std::string folder);

    int frameCount() const { return frameCount_; }

    // Makes the folder when missing and writes every frame, rendered at frame / fps through the
    // frame loop the command line renders with. shouldStop is asked before each frame; onFrame gets the number
    // written after each.
    FrameExportResult run(const std::function<bool()>& shouldStop, const std::function<void(int written)>& onFrame);

private:
    DocumentCopy& source;
    int frameCount_;
    std::string where;
};

// What the user is told of a frames export into folder that ended so.
std::string describeFrameExport(const FrameExportResult& result, int frameCount, const std::string& folder);

} // namespace vorlane::studio
