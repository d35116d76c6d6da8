// vorlane-sim: a simulated compositing host that loads the Vorlane effect module and plays the
// host's part, so that the effect can be seen, scripted, tested and validated on this platform.
// The program is its library's entry point, so that CLI11's code is compiled once, in the library.
#include "program.h"

int main(int argc, char** argv)
{
    return vorlane::sim::cli::runProgram(argc, argv);
}
