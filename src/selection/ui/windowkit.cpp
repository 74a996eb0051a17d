/*
 * Small shared helpers: an Arial font builder, the status panel and results menus through the main
 * window, window lookup by class, client-area sizing in twips, and showing a label by name.
 */
#include "selection/ui/windowkit.h"

#include "platform/ui/form.h"
#include "platform/geometry.h"
#include "shell/mainwindowhooks.h"
#include "shell/ui/mainwindow.h"

#include <QLabel>
#include <QMdiSubWindow>

namespace selection {

QFont arial(double points, bool bold, bool italic) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setStatusPanel(const QString& text) { setStatusPanelText(text); }

// Without a main window nothing changes. Print and Preview are enabled or disabled, while
// Schedule's visibility changes only when withSchedule is set.
void switchResultsMenus(bool on, bool withSchedule) {
    BrontavikMain* m = BrontavikMain::instance();
    if (!m) return;
    m->setMenuEnabled(QStringLiteral("mnuPrint"), on);
    m->setMenuEnabled(QStringLiteral("mnuPrintPreview"), on);
    // The main window keeps Schedule hidden while it cannot be used.
    if (withSchedule) m->setMenuVisible(QStringLiteral("mnuSchedule"), on);
}

platform::Form* windowNamed(const QString& className) { return platform::Forms::byName(className); }

void setClientTwipsSize(platform::Form& form, double width, double height) {
    // Twips are turned into pixels first. Inside an MDI subwindow, the subwindow's margins are
    // added so that the inner area, not the frame, gets the requested size.
    const int w = platform::twipsToPixels(width), h = platform::twipsToPixels(height);
    if (QMdiSubWindow* sw = form.subWindow()) {
        const QMargins m = sw->contentsMargins();
        sw->resize(w + m.left() + m.right(), h + m.top() + m.bottom());
    } else {
        form.resize(w, h);
    }
}

void showLabel(QWidget* window, const QString& name) {
    if (!window) return;
    // A null window or a missing label does nothing; findChild searches all descendants by object
    // name.
    if (auto* l = window->findChild<QLabel*>(name)) l->setVisible(true);
}

}  // namespace selection
