// The change of the process's live heap while a measurement runs. The program replaces the
// malloc family (glibc allows it, and the effect module's and the libraries' calls come here too):
// while a watch runs, every block given out adds its usable size and every block given back
// subtracts it; otherwise the calls go straight to glibc.
#pragma once

namespace vorlane::bench {

class HeapWatch {
public:
    HeapWatch();  // starts counting from zero
    ~HeapWatch(); // stops counting

    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;

    // Bytes given out minus bytes given back since the watch started.
    long long change() const;
};

} // namespace vorlane::bench
