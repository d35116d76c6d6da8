// The benchmarks of each area, registered in the order of the table.
#pragma once

namespace vorlane::bench {

void registerRenderBenchmarks();
void registerDrawBenchmarks();
void registerGestureBenchmarks();
void registerExpressionBenchmarks();
void registerMemoryBenchmarks();
void registerStudioBenchmarks();

} // namespace vorlane::bench
