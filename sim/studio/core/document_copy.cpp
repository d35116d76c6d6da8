#include "document_copy.h"

#include "project_file.h"

namespace vorlane::studio {

DocumentCopy::DocumentCopy(Document& document)
    : host(std::make_unique<sim::Host>(document.host().module().path())),
      copy(&sim::openProjectText(*host, sim::projectJson(document.instance()))),
      input(document.layer()),
      timing(document.composition())
{
    // The frame rate is the host's, not the project's: the document's instance has the composition's.
    copy->setFrameRate(timing.fps);
}

} // namespace vorlane::studio
