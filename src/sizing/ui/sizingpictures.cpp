#include "sizing/ui/sizingpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>

#include <algorithm>
#include <QPixmap>

namespace sizing {
namespace {

QPixmap calculatorPixmap() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(235, 235, 225));
    p.drawRoundedRect(QRectF(4.5, 1.5, 15, 21), 2, 2);
    p.setBrush(QColor(170, 210, 170));
    p.drawRect(QRectF(6.5, 3.5, 11, 5));
    p.setBrush(QColor(90, 90, 90));
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(7 + c * 3.7, 11 + r * 3.6, 2.4, 2.4));
    return pm;
}

QPixmap metricPixmap() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 225, 120));
    p.drawRect(QRectF(1.5, 7.5, 21, 9));
    for (int i = 0; i <= 6; ++i) {
        const double x = 3.5 + i * 3;
        p.drawLine(QPointF(x, 7.5), QPointF(x, i % 2 ? 10.5 : 12.5));
    }
    QFont f = p.font();
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 16, 24, 8), Qt::AlignCenter, QStringLiteral("mm"));
    return pm;
}

}  // namespace

QIcon calculatorPicture() {
    return QIcon(calculatorPixmap());
}
QIcon metricPicture() {
    return QIcon(metricPixmap());
}

QPixmap pipePicture(QSize size) {
    QPixmap pm(size.expandedTo(QSize(8, 8)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double capWidth = std::min(box.height() / 3, box.width() / 6);
    // The pipe's shell, shaded across, and its open end on the right.
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, QColor(150, 160, 170));
    shade.setColorAt(0.35, QColor(225, 230, 235));
    shade.setColorAt(1, QColor(110, 120, 130));
    QPainterPath shell;
    shell.moveTo(box.left() + capWidth / 2, box.top());
    shell.lineTo(box.right() - capWidth / 2, box.top());
    shell.arcTo(QRectF(box.right() - capWidth, box.top(), capWidth, box.height()), 90, -180);
    shell.lineTo(box.left() + capWidth / 2, box.bottom());
    shell.arcTo(QRectF(box.left(), box.top(), capWidth, box.height()), 270, -180);
    shell.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(shade);
    p.drawPath(shell);
    p.setBrush(QColor(70, 80, 90));
    p.drawEllipse(QRectF(box.right() - capWidth, box.top(), capWidth, box.height()));
    return pm;
}

}  // namespace sizing
