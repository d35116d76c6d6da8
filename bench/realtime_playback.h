// Ten seconds played as the studio's timer plays: woken when the next frame is due, the frame the
// clock gives shown, the frames that could not be shown in time counted.
#pragma once

#include "document.h"

#include <functional>

namespace vorlane::bench {

// show makes the frame ready (and draws it, where the benchmark draws); the frames dropped are
// returned.
long playTenSeconds(studio::Document& doc, const std::function<void(int frame)>& show);

} // namespace vorlane::bench
