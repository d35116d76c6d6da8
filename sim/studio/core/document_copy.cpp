#include "document_copy.h"

#include "project_file.h"

namespace vorlane::studio {

DocumentCopy::DocumentCopy(Document& document)
    : host(std::make_unique<sim::Host>(document.host().module().path())),
      instance_(&sim::openProjectText(*host, sim::projectJson(document.instance()))),
      layer_(document.layer()),
      composition_(document.composition()),
      frames_(document.framesToPlay())
{
    // The frame rate is the host's, not the project's: the document's instance has the composition's.
    instance_->setFrameRate(composition_.fps);
}

} // namespace vorlane::studio
