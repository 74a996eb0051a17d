/*
 * Draws the sizing windows' pictures with QPainter on transparent pixmaps. The toolbar icons are
 * 24 x 24, and most share one setup through the painted helper, which passes each drawing its
 * painter. pipePicture and buildingDrawing take a size and scale their shapes to it, which the
 * fixed icons do not. Every picture is drawn again on each call; none is cached.
 */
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
    // Seven ticks from x 3.5 to 21.5, 3 apart. Odd ticks end at 10.5 and even ticks at 12.5, so
    // short and long ticks alternate.
    for (int i = 0; i <= 6; ++i) {
        const double x = 3.5 + i * 3;
        p.drawLine(QPointF(x, 7.5), QPointF(x, i % 2 ? 10.5 : 12.5));
    }
    QFont f = p.font();
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    // "mm" is centred in the bottom 8 pixels, under the ruler strip.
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
    // Never smaller than 8 x 8: QSize(4, 20) becomes 8 x 20.
    QPixmap pm(size.expandedTo(QSize(8, 8)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A half-pixel inset puts the 1-pixel outline on pixel centres, inside the pixmap.
    const QRectF box = QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // For a 48 x 16 pixmap the box is 47 x 15, so the cap width is min(5, 7.83) = 5. This keeps
    // the ends narrow on a long, flat pipe.
    const double capWidth = std::min(box.height() / 3, box.width() / 6);
    // The pipe's shell, shaded across, and its open end on the right.
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, QColor(150, 160, 170));
    shade.setColorAt(0.35, QColor(225, 230, 235));
    shade.setColorAt(1, QColor(110, 120, 130));
    QPainterPath shell;
    shell.moveTo(box.left() + capWidth / 2, box.top());
    shell.lineTo(box.right() - capWidth / 2, box.top());
    // Qt counts angles anticlockwise from 3 o'clock, so a sweep of -180 from 90 bulges the right
    // end outward. The left arc, from 270, bulges the left end outward.
    shell.arcTo(QRectF(box.right() - capWidth, box.top(), capWidth, box.height()), 90, -180);
    shell.lineTo(box.left() + capWidth / 2, box.bottom());
    shell.arcTo(QRectF(box.left(), box.top(), capWidth, box.height()), 270, -180);
    shell.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(shade);
    p.drawPath(shell);
    p.setBrush(QColor(70, 80, 90));
    // The dark ellipse covers the right cap and shows the pipe's open end.
    p.drawEllipse(QRectF(box.right() - capWidth, box.top(), capWidth, box.height()));
    return pm;
}

}  // namespace sizing

namespace sizing {
namespace {

// A 24 x 24 picture drawn by fn on a transparent ground.
template <class F>
QIcon painted(F&& fn) {
    // Shared setup for the small icons. fn may change the pen and brush it is given.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 50, 50), 1));
    fn(p);
    // Painting ends before the pixmap is turned into an icon.
    p.end();
    return QIcon(pm);
}

}  // namespace

QIcon buildingPicture() {
    return painted([](QPainter& p) {
        p.setBrush(QColor(200, 170, 140));
        p.drawRect(QRectF(5.5, 6.5, 13, 16));
        p.setBrush(QColor(150, 200, 240));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) p.drawRect(QRectF(8 + c * 5, 9 + r * 4.5, 3, 2.5));
    });
}

QIcon boilerPicture() {
    return painted([](QPainter& p) {
        p.setBrush(QColor(190, 190, 200));
        p.drawRoundedRect(QRectF(5.5, 2.5, 13, 19), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 120, 30));
        QPainterPath flame;
        flame.moveTo(12, 9);
        // Two mirrored cubic curves meeting at (12,9) and (12,19) form the flame.
        flame.cubicTo(16, 13, 16, 18, 12, 19);
        flame.cubicTo(8, 18, 8, 13, 12, 9);
        p.drawPath(flame);
    });
}

QIcon chillerPicture() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(40, 110, 200), 2));
        // Three lines through the centre, turned 0, 60 and 120 degrees, give six arms, with a V
        // near one end of each. save and restore stop the translations and rotations from adding
        // up.
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(i * 60);
            p.drawLine(QPointF(0, -9), QPointF(0, 9));
            p.drawLine(QPointF(-3, -7), QPointF(0, -5));
            p.drawLine(QPointF(3, -7), QPointF(0, -5));
            p.restore();
        }
    });
}

QIcon componentsPicture() {
    return painted([](QPainter& p) {
        p.setBrush(QColor(190, 190, 200));
        p.drawRect(QRectF(2.5, 6.5, 7, 12));
        p.drawEllipse(QRectF(15.5, 6.5, 7, 12));
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(QRectF(9.5, 11.5, 6, 2));
    });
}

QIcon itemizedPicture() {
    return painted([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 2.5, 17, 19));
        // Four text lines at y 7, 11, 15 and 19.
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(6, 7 + i * 4), QPointF(18, 7 + i * 4));
    });
}

QIcon findPipePicture() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(50, 50, 50), 2));
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QRectF(3, 3, 12, 12));
        p.drawLine(QPointF(13.5, 13.5), QPointF(21, 21));
    });
}

QIcon cancelPicture() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(200, 40, 40), 3));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QIcon returnPicture() {
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(30, 140, 60), 3));
        p.drawLine(QPointF(5, 13), QPointF(10, 18));
        p.drawLine(QPointF(10, 18), QPointF(19, 6));
    });
}

QPixmap buildingDrawing(int width, int height) {
    // The pixmap is at least 1 x 1.
    QPixmap pm(qMax(width, 1), qMax(height, 1));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Front face, side face in perspective, roof line; then the three dimension marks.
    const double w = width, h = height;
    // The front face spans 22% to 62% of the width and 22% to 82% of the height.
    const QPointF a(w * 0.22, h * 0.22), b(w * 0.62, h * 0.22), c(w * 0.62, h * 0.82), d(w * 0.22, h * 0.82);
    // The depth offset goes right 18% of the width and up 12% of the height. It draws both the
    // side face and the roof.
    const QPointF off(w * 0.18, -h * 0.12);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(225, 210, 190));
    p.drawPolygon(QPolygonF({a, b, c, d}));
    p.setBrush(QColor(200, 185, 165));
    p.drawPolygon(QPolygonF({b, b + off, c + off, c}));
    p.setBrush(QColor(210, 195, 175));
    p.drawPolygon(QPolygonF({a, a + off, b + off, b}));
    p.setBrush(QColor(170, 205, 235));
    // A 4 x 4 grid of windows on the front face. Each starts at 8%, 31%, 54% or 77% of the face
    // and is 14% of its width by 12% of its height, so the last one ends at 91%.
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(a.x() + (b.x() - a.x()) * (0.08 + col * 0.23),
                              a.y() + (d.y() - a.y()) * (0.08 + r * 0.23), (b.x() - a.x()) * 0.14,
                              (d.y() - a.y()) * 0.12));
    QPen mark(QColor(30, 60, 160), 1, Qt::DashLine);
    p.setPen(mark);
    // The dashed dimension lines sit 4% of the width away from the edges they mark.
    const double gap = w * 0.04;
    p.drawLine(QPointF(a.x() - gap, a.y()), QPointF(d.x() - gap, d.y()));                                  // height
    p.drawLine(QPointF(d.x(), d.y() + gap), QPointF(c.x(), c.y() + gap));                                  // width
    p.drawLine(QPointF(c.x() + gap, c.y() + gap), QPointF(c.x() + off.x() + gap, c.y() + off.y() + gap));  // depth
    return pm;
}

}  // namespace sizing
