/*
 * Emulates host memory handles: each block's data pointer is the first member of a heap Block, and
 * the handle given out is that pointer's address, so *handle reaches the bytes. Blocks are kept in
 * a map keyed by handle, and every operation looks the handle up before using it. Unknown handles
 * and unbalanced unlocks are recorded as handle breaches, not thrown. One mutex guards the blocks
 * and the misuse list.
 */
#include "accounting/handle_table.h"

#include <cstring>
#include <sstream>

namespace vorlane::sim {

namespace {
std::string describe(PF_Handle handle)
{
    std::ostringstream text;
    // Only the address is printed; the handle is never dereferenced.
    text << static_cast<const void*>(handle);
    return text.str();
}
} // namespace

PF_Handle HandleTable::allocate(size_t size)
{
    auto block = std::make_unique<Block>();
    // One byte at least, so that every live block has its own address.
    block->storage = std::make_unique<uint8_t[]>(size > 0 ? size : 1);
    std::memset(block->storage.get(), 0, size > 0 ? size : 1);
    block->data = block->storage.get();
    // size keeps the requested size, so a 0-byte block reports 0 and bytes() returns nothing even
    // though one byte exists.
    block->size = size;
    PF_Handle handle = &block->data;
    // The lock is taken only for insertion, because the new block is not reachable by other
    // threads before it.
    std::lock_guard<std::mutex> lock(mutex);
    blocks.emplace(handle, std::move(block));
    return handle;
}

PF_Handle HandleTable::allocateCopy(const std::vector<uint8_t>& bytes)
{
    PF_Handle handle = allocate(bytes.size());
    if (!bytes.empty())
        std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

HandleTable::Block* HandleTable::find(PF_Handle handle) const
{
    // Like reportMisuse, this expects the caller to already hold mutex.
    const auto it = blocks.find(handle);
    return it == blocks.end() ? nullptr : it->second.get();
}

void HandleTable::reportMisuse(std::string message)
{
    misuse.push_back(Breach{BreachKind::Handle, std::move(message)});
}

bool HandleTable::dispose(PF_Handle handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Disposing a null handle is accepted and reports nothing.
    if (handle == nullptr)
        return true;
    // A second dispose of the same handle finds nothing and is recorded as misuse; a block that is
    // still locked is disposed without a report.
    if (blocks.erase(handle) == 0) {
        reportMisuse("dispose of a handle that is not live: " + describe(handle));
        return false;
    }
    return true;
}

void* HandleTable::lock(PF_Handle handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    Block* block = find(handle);
    if (block == nullptr) {
        reportMisuse("lock of a handle that is not live: " + describe(handle));
        return nullptr;
    }
    // Locks nest: two lock calls need two unlocks before lockCount reads 0.
    ++block->locks;
    return block->data;
}

bool HandleTable::unlock(PF_Handle handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    Block* block = find(handle);
    if (block == nullptr) {
        reportMisuse("unlock of a handle that is not live: " + describe(handle));
        return false;
    }
    if (block->locks == 0) {
        reportMisuse("unlock of a handle that is not locked: " + describe(handle));
        return false;
    }
    --block->locks;
    return true;
}

bool HandleTable::isLive(PF_Handle handle) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return find(handle) != nullptr;
}

size_t HandleTable::size(PF_Handle handle) const
{
    std::lock_guard<std::mutex> lock(mutex);
    const Block* block = find(handle);
    return block == nullptr ? 0 : block->size;
}

int HandleTable::lockCount(PF_Handle handle) const
{
    std::lock_guard<std::mutex> lock(mutex);
    const Block* block = find(handle);
    return block == nullptr ? 0 : block->locks;
}

std::vector<uint8_t> HandleTable::bytes(PF_Handle handle) const
{
    std::lock_guard<std::mutex> lock(mutex);
    const Block* block = find(handle);
    if (block == nullptr)
        return {};
    return std::vector<uint8_t>(block->storage.get(), block->storage.get() + block->size);
}

size_t HandleTable::liveCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return blocks.size();
}

std::vector<PF_Handle> HandleTable::liveHandles() const
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<PF_Handle> handles;
    // Handles come out in the map's order of pointer values, not in allocation order.
    for (const auto& entry : blocks)
        handles.push_back(entry.first);
    return handles;
}

std::vector<Breach> HandleTable::breaches() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return misuse;
}

} // namespace vorlane::sim
