#pragma once
// The font configuration read ahead on a thread of its own while the start makes its checks
// (single instance, data folder): reading it (its files and the cache of every font folder)
// takes some 5 ms, all before the first text can be drawn. The toolkit reads it through the
// same library at its first text and takes the one already read, so nothing drawn changes.
// The first text waits for the reading (wait), so that it is not read twice at once.
// Only the font library's own reading is done here: the thread loads no library (a child
// process started meanwhile must not find the loader's lock taken) and touches nothing of
// the toolkit.
#include <thread>

namespace platform {

class ReadAhead {
public:
    ReadAhead();  // begins the reading
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Returns once the reading begun by a live ReadAhead is done; at once when there is none.
    static void wait();

private:
    std::thread reader_;
};

}  // namespace platform
