/*
 * Starts the font library's reading on a thread at construction; the first live object registers
 * itself, so that wait() joins its thread, and unregisters before its own join.
 */
#include "platform/ui/readahead.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace platform {

namespace {
std::mutex g_mutex;
// Only the first object made while none is live.
ReadAhead* g_live = nullptr;
}  // namespace

ReadAhead::ReadAhead() : reader_([] { FcInit(); }) {
    const std::lock_guard lock(g_mutex);
    if (!g_live) g_live = this;
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard lock(g_mutex);
        if (g_live == this) g_live = nullptr;
    }
    if (reader_.joinable()) reader_.join();
}

void ReadAhead::wait() {
    const std::lock_guard lock(g_mutex);
    // Joins while holding the lock, so a destructor running meanwhile waits; afterwards joinable()
    // is false and the destructor skips its join.
    if (g_live && g_live->reader_.joinable()) g_live->reader_.join();
}

}  // namespace platform
