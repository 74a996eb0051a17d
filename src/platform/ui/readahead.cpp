#include "platform/ui/readahead.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace platform {

namespace {
std::mutex g_mutex;
ReadAhead* g_live = nullptr;

// Loads a plugin as the toolkit loads it (resolved lazily, its symbols its own), so that the
// toolkit's own load finds it in place. The handle is kept: the toolkit never unloads one.
void load(const std::filesystem::path& file) {
    dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

// In the order the start needs them: the SQLite driver for the data folder's check, the font
// configuration for the start-up window's text, the picture formats for the main window's
// toolbar.
void read(const std::string& pluginFolder) {
    const std::filesystem::path plugins(pluginFolder);
    if (!pluginFolder.empty()) load(plugins / "sqldrivers" / "libqsqlite.so");
    FcInit();
    if (pluginFolder.empty()) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(plugins / "imageformats", ec))
        if (entry.path().extension() == ".so") load(entry.path());
}
}  // namespace

ReadAhead::ReadAhead(const std::string& pluginFolder) : reader_([pluginFolder] { read(pluginFolder); }) {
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
    if (g_live && g_live->reader_.joinable()) g_live->reader_.join();
}

}  // namespace platform
