// The host's memory handles: blocks the effect allocates, locks and disposes through the handle
// suite. Every handle is accounted for, so leaks and misuse show.
#pragma once

#include "accounting/breach.h"
#include "pf_basic.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vorlane::sim {

class HandleTable {
public:
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // A zero-filled block of size bytes; a PF_Handle is a pointer to the block's master pointer.
    PF_Handle allocate(size_t size);
    PF_Handle allocateCopy(const std::vector<uint8_t>& bytes);
    bool dispose(PF_Handle handle);
    void* lock(PF_Handle handle);
    bool unlock(PF_Handle handle);

    bool isLive(PF_Handle handle) const;
    size_t size(PF_Handle handle) const;
    int lockCount(PF_Handle handle) const;
    std::vector<uint8_t> bytes(PF_Handle handle) const;

    size_t liveCount() const;
    std::vector<PF_Handle> liveHandles() const;

    // Misuse seen so far (unknown handles, unbalanced unlocks), every one a handle breach.
    std::vector<Breach> breaches() const;

private:
    struct Block {
        void* data = nullptr; // first member: the handle points here
        std::unique_ptr<uint8_t[]> storage;
        size_t size = 0;
        int locks = 0;
    };
    Block* find(PF_Handle handle) const;
    void reportMisuse(std::string message);

    mutable std::mutex mutex;
    std::map<PF_Handle, std::unique_ptr<Block>> blocks;
    std::vector<Breach> misuse;
};

} // namespace vorlane::sim
