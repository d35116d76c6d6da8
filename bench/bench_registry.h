// The benchmarks of each area, registered in the order of the table.
#pragma once

namespace vorlane::bench {

void registerRenderBenchmarks();
void registerDrawBenchmarks();
void registerGestureBenchmarks();
void registerExpressionBenchmarks();
void registerInputBenchmarks();
void registerMemoryBenchmarks();
void registerStudioBenchmarks();
void registerViewerBenchmarks();
// Only where the frei0r module is built (VORLANE_FREI0R_MODULE_PATH defined).
void registerFrei0rBenchmarks();

} // namespace vorlane::bench
