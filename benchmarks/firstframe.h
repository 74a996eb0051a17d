#pragma once
// For the start-up benchmark's children: notes the moment the first frame of a main window
// has been painted. A window is painted when it is first exposed, inside the handling of
// that expose event, so the filter lets the window handle it first and then stamps the
// monotonic clock on standard output ("step painted <ns>", "size <w> <h>") and calls done.
#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <functional>

inline long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline void stampStep(const char* step) {
    std::printf("step %s %lld\n", step, monotonicNs());
    std::fflush(stdout);
}

class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<void()> done) : done_(std::move(done)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (done_ && e->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(o);
            const QMainWindow* main = window ? mainWindowOf(window) : nullptr;
            if (main) {
                stampStep("expose");
                o->event(e);  // the window paints its frame now
                if (window->isExposed()) {
                    std::printf("size %d %d\n", main->width(), main->height());
                    stampStep("painted");
                    const auto done = std::move(done_);
                    done_ = nullptr;
                    done();
                }
                return true;
            }
        }
        return false;
    }

private:
    static const QMainWindow* mainWindowOf(const QWindow* window) {
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window) return qobject_cast<const QMainWindow*>(w);
        return nullptr;
    }
    std::function<void()> done_;
};
