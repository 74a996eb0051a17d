#pragma once
// A file or folder made read-only for the life of the object. Permission bits alone do
// not stop a process running as root (as in some containers), so when the path is still
// writable after chmod the file system's immutable flag is set as well; effective() says
// whether the path really refuses writes now, so a test can skip what it cannot show.
#include <QString>

class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;
    bool effective() const { return effective_; }

private:
    QString path_;
    unsigned permissions_ = 0;
    bool immutable_ = false;
    bool effective_ = false;
};
