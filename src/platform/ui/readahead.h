#pragma once
// What the start needs from outside the toolkit, read ahead on a thread of its own while the
// start itself makes its checks (single instance, data folder): the font configuration (its
// files and the cache of every font folder, some 5 ms before the first text can be drawn)
// and the plugins the first windows load (the SQLite driver, and the picture formats, every
// one of which the toolkit loads at the first picture it reads: the toolbar's), some 2 ms
// more. The toolkit later asks the same libraries for the same things and finds them read
// and loaded, so nothing the program does or draws changes; a plugin read ahead that the
// toolkit does not choose stays unused. The first text waits for the reading (wait), so that
// the font configuration is not read twice at once.
#include <string>
#include <thread>

namespace platform {

class ReadAhead {
public:
    // Begins the reading; pluginFolder is the toolkit's plugin folder ("" for no plugins).
    explicit ReadAhead(const std::string& pluginFolder);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Returns once the reading begun by a live ReadAhead is done; at once when there is none.
    static void wait();

private:
    std::thread reader_;
};

}  // namespace platform
