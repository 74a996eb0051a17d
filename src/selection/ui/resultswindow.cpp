/*
 * Holds what the results windows share: the toolbar wiring, the drawing picture and its click, and
 * the main-window menus switched on while active. It also re-reads the shown tank. showTankOfNow
 * reads through the derived readView, and only when the result differs does it swap it into view_
 * and call showView with the old view.
 */
#include "selection/ui/resultswindow.h"

#include "platform/geometry.h"
#include "selection/ui/frmdrawing.h"
#include "shell/errorguard.h"
#include "shell/mainwindowhooks.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>
#include <utility>

ResultsWindow::ResultsWindow(const QString& className, selection::ResultsKind kind) : Form(className), kind_(kind) {}

void ResultsWindow::createToolbar() {
    // The action's objectName is the key, which tbToolbar_ButtonClick passes with this window's
    // own context_ to the shared runner.
    tbToolbar = selection::createResultsToolbar(body(), kind_);
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });
}

void ResultsWindow::watchDrawing(QLabel* picture, QLineEdit* caption) {
    imgDrawing = picture;
    txtDrawing = caption;
    // Only the picture is filtered; the caption box supplies the drawing key the click opens.
    imgDrawing->installEventFilter(this);
}

bool ResultsWindow::loadDrawing() {
    txtDrawing->setText(view_.drawingKey);
    QString path;
    // An empty drawing key skips the load and hides the picture; the picture's size is passed in
    // twips.
    const bool loaded = !view_.drawingKey.isEmpty() &&
                        LoadTankDrawing(imgDrawing, int(platform::pixelsToTwips(imgDrawing->width())),
                                        int(platform::pixelsToTwips(imgDrawing->height())), view_.drawingKey, path);
    imgDrawing->setVisible(loaded);
    return loaded;
}

bool ResultsWindow::restoreTaskContext() const {
    return context_.restore();
}

void ResultsWindow::showTankOfNow() {
    // A window not loaded has no boxes to fill.
    if (!isLoaded()) return;
    // A failed read is swallowed, leaving view_ and the boxes as they were.
    ignoreErrors([&] {
        selection::ResultsView now = readView();
        // Equal views skip the redraw, so activation repaints only after the stored tank has
        // changed.
        if (now == view_) return;
        // view_ already holds the new view when showView runs, and showView receives the old one.
        const selection::ResultsView before = std::exchange(view_, std::move(now));
        showView(before);
    });
}

void ResultsWindow::tankStored(platform::Form&) {
    showTankOfNow();
}

void ResultsWindow::onActivate() {
    // Runs outside the error trap; its own failures are ignored rather than reported.
    showTankOfNow();
    trapErrors(objectName() + QStringLiteral(".Activate"), [&] {
        selection::switchResultsMenus(true);
        setWindowStateVb(Qt::WindowNoState);
        setStatusPanelText(QStringLiteral("View results"));
    });
}

void ResultsWindow::onDeactivate() {
    trapErrors(objectName() + QStringLiteral(".Deactivate"), [] { selection::switchResultsMenus(false); });
}

void ResultsWindow::onUnload(bool&) {
    // The toolbar sets Tag "1" when moving on to another window, so only other closes reset the
    // status bar.
    if (Tag() != QLatin1String("1")) SetStatusBarText();
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on the picture is consumed; everything else goes to the base filter.
    if (imgDrawing && watched == imgDrawing && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        imgDrawing_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void ResultsWindow::imgDrawing_Click() {
    trapErrors(objectName() + QStringLiteral(".imgDrawing_Click"),
               [&] { frmDrawing::openFrom(kind_, txtDrawing->text()); });
}

void ResultsWindow::tbToolbar_ButtonClick(const QString& key) {
    selection::runResultsToolbarAction(*this, kind_, key, context_);
}
