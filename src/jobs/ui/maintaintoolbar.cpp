/*
 * Creates a fixed toolbar of 24-pixel standard icons with no text, one action per button, placed
 * at the body's top left, width twips wide and 570 twips high.
 */
#include "jobs/ui/maintaintoolbar.h"

#include "platform/geometry.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

namespace jobs {

QToolBar* createMaintainToolbar(QWidget* body, std::initializer_list<ToolbarButton> buttons, int width) {
    auto* tb = new QToolBar(body);
    tb->setObjectName(QStringLiteral("tbToolbar"));
    tb->setIconSize(QSize(24, 24));
    tb->setMovable(false);
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButton& b : buttons) {
        QAction* a = tb->addAction(QApplication::style()->standardIcon(b.icon), QString());
        // The action's object name carries the button's key.
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.toolTip));
    }
    platform::placeTwips(tb, 0, 0, width, 570);
    return tb;
}

}  // namespace jobs
