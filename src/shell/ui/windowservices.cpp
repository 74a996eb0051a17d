/*
 * Places, frames and keeps maximised the child windows of the main window, keeps chosen controls
 * at their distance from a window's edges, and loads tank drawings into a picture label. Positions
 * and sizes are turned from pixels into twips, worked out by centeredChildPosition or
 * fitDrawingSize, and turned back into pixels. FormResize records each control's edge distances as
 * a property at its first qualifying call and moves the control only on later calls.
 * CenterInMainWindow skips any step that fails, while a drawing that cannot be loaded is reported
 * in the error window.
 */
#include "shell/ui/windowservices.h"

#include "platform/cursor.h"
#include "platform/error.h"
#include "platform/prompter.h"
#include "platform/vbnumbers.h"
#include "shell/errorguard.h"
#include "shell/tankdrawingstore.h"
#include "shell/ui/errorwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/version.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
// The main window child windows are placed in: ours, or the window holding the MDI area.
QMainWindow* hostWindow() {
    // The program's own main window comes first; otherwise it is the window holding the MDI area,
    // and null when that is not a QMainWindow.
    if (BrontavikMain* m = BrontavikMain::instance()) return m;
    if (QMdiArea* a = platform::Forms::mdiArea()) return qobject_cast<QMainWindow*>(a->window());
    return nullptr;
}
}  // namespace

void CenterInMainWindow(platform::Form& form) {
    QMainWindow* host = hostWindow();
    if (!host) return;
    double mainWidth = 0;
    double statusTop = 0;
    // Each step has its own ignoreErrors, so a failed measurement leaves its value at 0 and the
    // later steps still run.
    ignoreErrors([&] { mainWidth = platform::pixelsToTwips(host->frameGeometry().width()); });
    ignoreErrors([&] {
        const QStatusBar* sb = host->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        // With a visible status bar the child is centred in the area above it; without one the
        // window's inner height is used.
        statusTop = platform::pixelsToTwips(sb && sb->isVisible() ? sb->geometry().top() : host->height());
    });
    ignoreErrors([&] {
        const platform::TwipsRect g = form.twipsGeometry();
        const QPointF p = centeredChildPosition(mainWidth, statusTop, g.width, g.height);
        form.setTwipsPosition(p.x(), p.y());
    });
}

void SetStatusBarText() {
    trapErrors(QStringLiteral("SetStatusBarText"), [] { BrontavikMain::load().setStatusText(1, VersionText()); });
}

namespace {
const char* kAnchorMargins = "__anchorMargins";

// The search starts at the parent, not at w itself, and gives the nearest Form above it.
platform::Form* formOf(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* f = qobject_cast<platform::Form*>(p)) return f;
    return nullptr;
}

// The first usable call only records the distances and later calls move the control. Example: the
// parent is 600x400 and the control sits at (500,350), so the margins are (100,50). Once the
// parent is 800x500, BottomRight moves the control to (700,450) and BottomLeft moves it to
// (500,450).
void anchor(QObject* object, bool right) {
    auto* w = qobject_cast<QWidget*>(object);
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent) return;
    QVariant margins = w->property(kAnchorMargins);
    if (!margins.isValid()) {
        // The distances are taken once, while the window has its own size: a window that
        // opens maximised takes them when it is first restored.
        const platform::Form* form = formOf(w);
        // Nothing is recorded while the window is minimised or maximised or the parent has no
        // size, so a later call tries again.
        if (!form || form->windowStateVb() != Qt::WindowNoState || parent->width() <= 0 || parent->height() <= 0)
            return;
        margins = QPoint(parent->width() - w->x(), parent->height() - w->y());
        w->setProperty(kAnchorMargins, margins);
        return;
    }
    const QPoint m = margins.toPoint();
    w->move(right ? parent->width() - m.x() : w->x(), parent->height() - m.y());
}
}  // namespace

void FormResize(QObject* first, QObject* second, const QString& text) {
    trapErrors(QStringLiteral("FormResize"), [&] {
        // The anchor text must match exactly, case included.
        const bool right = text == QLatin1String("BottomRight");
        if (!right && text != QLatin1String("BottomLeft")) return;
        // A null entry is skipped, so a single control may be passed.
        for (QObject* o : {first, second})
            if (o) anchor(o, right);
    });
}

void setFixedDialogFrame(platform::Form& form) {
    if (QMdiSubWindow* sw = form.subWindow()) {
        // The MDI frame draws its close box only with the system menu hint.
        sw->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
        // The sub-window is fixed at its present size, so the form's size must be set before this
        // call.
        sw->setFixedSize(sw->size());
    } else {
        // Only the minimise and maximise hints are cleared; the window's other flags stay.
        form.setWindowFlags((form.windowFlags() & ~(Qt::WindowMinMaxButtonsHint)) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        form.setFixedSize(form.size());
    }
}

namespace {
// Asks the desktop again for the maximised state a window had when its native window was
// made anew: the new one starts without it, in the place its widget's geometry names.
class KeepMaximised : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange)
            if (auto* w = qobject_cast<QWidget*>(watched))
                QTimer::singleShot(0, w, [w] {
                    QWindow* native = w->windowHandle();
                    if (native && w->isVisible() && (w->windowState() & Qt::WindowMaximized) &&
                        !(native->windowStates() & Qt::WindowMaximized))
                        native->setWindowStates(Qt::WindowMaximized);
                });
        // Returning false lets the event still reach the window.
        return false;
    }
};
}  // namespace

void showMaximisedOnScreen(QWidget& window) {
    const QString keeper = QStringLiteral("__keepMaximised");
    // The keeper is found by its object name among the window's direct children, so repeated calls
    // install one filter only.
    if (!window.findChild<QObject*>(keeper, Qt::FindDirectChildrenOnly)) {
        auto* keep = new KeepMaximised(&window);
        keep->setObjectName(keeper);
        window.installEventFilter(keep);
    }
    // Without a screen the window is maximised without first being moved.
    if (const QScreen* s = window.screen()) {
        // move() places the frame, so the title bar is never above the screen's top edge.
        const QRect free = s->availableGeometry();
        window.move(free.topLeft());
        window.resize(free.size());
    }
    window.showMaximized();
}

namespace {
// An SVG is drawn at the given size. Any other format is read at its own size and left to the
// label's scaled contents.
QPixmap loadPicture(const QString& file, QSize size) {
    const QFileInfo fi(file);
    if (!fi.isFile()) throw platform::Error(platform::kErrFileNotFound, QStringLiteral("File not found"), ProductName());
    if (fi.suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        // Drawn at the size it is shown, so the lines stay sharp.
        QSvgRenderer svg(file);
        if (!svg.isValid()) throw platform::Error(481, QStringLiteral("Invalid picture"), ProductName());
        // expandedTo keeps the pixmap at least 1x1 when the fitted size rounds to zero.
        QPixmap pm(size.expandedTo(QSize(1, 1)));
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg.render(&p);
        return pm;
    }
    QImageReader reader(file);
    const QImage img = reader.read();
    if (img.isNull()) throw platform::Error(481, QStringLiteral("Invalid picture"), ProductName());
    return QPixmap::fromImage(img);
}

void showPictureError(const platform::Error& e) {
    // The report holds the text with the error number, the masked description, "0" and the source,
    // each ending in CRLF.
    const QString crlf = QStringLiteral("\r\n");
    const QString text = QStringLiteral("Error Loading Picture") + QString::number(e.number()) + crlf +
                         maskSecrets(e.description()) + crlf + QStringLiteral("0") + crlf + e.source() + crlf;
    ignoreErrors([&] {
        frmError& f = platform::Forms::get<frmError>();
        f.Load();
        f.setReportText(text);
        f.Show();
    });
}
}  // namespace

bool LoadTankDrawing(QLabel* picture, int boxWidth, int boxHeight, const QString& drawingKey, QString& path) {
    if (!picture) return false;
    platform::setBusyCursor();
    // The picture's present corner, in twips, is the corner of the box the drawing is fitted into.
    const double left = platform::pixelsToTwips(picture->x());
    const double top = platform::pixelsToTwips(picture->y());
    // Restores the cursor, beeps and gives false, leaving the picture as it was.
    auto missing = [] {
        platform::setDefaultCursor();
        platform::Prompter::instance().beep();
        return false;
    };
    try {
        const std::optional<TankDrawingEntry> row = findTankDrawing(drawingKey);
        if (!row) return missing();
        const double x = row->x;
        const double y = row->y;
        const QString ext = row->ext;
        // A drawing without proportions cannot be fitted: as good as no drawing.
        const QString file = tankDrawingFile(drawingKey, ext);
        if (x < 1 || y < 1 || file.isEmpty()) return missing();
        // Half-even rounding turns 2.5 into 2 and 3.5 into 4.
        const int X = int(platform::roundHalfEven(x));
        const int Y = int(platform::roundHalfEven(y));

        const DrawingFit fit = fitDrawingSize(boxWidth, boxHeight, X, Y);
        const QSize size(platform::twipsToPixels(fit.width), platform::twipsToPixels(fit.height));
        const QPixmap pm = loadPicture(file, size);

        picture->setScaledContents(true);
        picture->setPixmap(pm);
        picture->resize(size);
        // Centred by the size the control took, which is whole pixels.
        const double shownW = platform::pixelsToTwips(picture->width());
        const double shownH = platform::pixelsToTwips(picture->height());
        // The drawing is centred along one axis only. Example: with a box 3000 twips high and a
        // drawing shown 2400 twips high, the top becomes top+1500-1200, that is top+300 twips.
        if (fit.centreVertically) picture->move(picture->x(), platform::twipsToPixels(top + boxHeight / 2.0 - shownH / 2));
        else picture->move(platform::twipsToPixels(left + boxWidth / 2.0 - shownW / 2), picture->y());
        // path is written only on success.
        path = file;
        platform::setDefaultCursor();
        return true;
    } catch (const platform::Error& e) {
        platform::setDefaultCursor();
        showPictureError(e);
    } catch (const std::exception& e) {
        platform::setDefaultCursor();
        showPictureError(platform::Error(platform::kErrInvalidUse, QString::fromLocal8Bit(e.what()), ProductName()));
    }
    // Reached only after one of the catches, once the error window has been shown.
    return false;
}
