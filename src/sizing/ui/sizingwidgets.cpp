/*
 * Builds the labels, entry boxes, push buttons and picture buttons that the sizing windows create
 * alike. Each control gets its object name from a Latin-1 string and is placed in twips by
 * platform::placeTwips. Picture buttons carry one of two 24 x 24 pictures, drawn here on
 * transparent pixmaps.
 */
#include "sizing/ui/sizingwidgets.h"

#include "platform/geometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace sizing {
namespace {

QPixmap calculatorPicture() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(235, 235, 225));
    // The half-pixel coordinates put the 1 px pen on pixel centres, so outlines stay sharp under
    // antialiasing.
    p.drawRoundedRect(QRectF(4.5, 1.5, 15, 21), 2, 2);
    p.setBrush(QColor(170, 210, 170));
    p.drawRect(QRectF(6.5, 3.5, 11, 5));
    p.setBrush(QColor(90, 90, 90));
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(7 + c * 3.7, 11 + r * 3.6, 2.4, 2.4));
    return pm;
}

QPixmap metricPicture() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 225, 120));
    p.drawRect(QRectF(1.5, 7.5, 21, 9));
    for (int i = 0; i <= 6; ++i) {
        const double x = 3.5 + i * 3;
        // Ticks alternate by index: even ones (i = 0, 2, 4, 6) reach 12.5, odd ones stop at 10.5.
        p.drawLine(QPointF(x, 7.5), QPointF(x, i % 2 ? 10.5 : 12.5));
    }
    QFont f = p.font();
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    // The label fills the bottom 8 px, just below the rule, which ends at 16.5.
    p.drawText(QRectF(0, 16, 24, 8), Qt::AlignCenter, QStringLiteral("mm"));
    return pm;
}

}  // namespace

QLabel* sizingLabel(QWidget* parent, const char* name, const QString& text, double left, double top, double width,
                    double height, bool heading) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Only headings get a font of their own; other labels keep the font inherited from the parent.
    if (heading) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(14.25);
        f.setBold(true);
        l->setFont(f);
    }
    platform::placeTwips(l, left, top, width, height);
    return l;
}

QLineEdit* sizingBox(QWidget* parent, const char* name, const QString& toolTip, double left, double top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setToolTip(toolTip);
    // Every box has the same 1335 x 315 twip size, so callers give only its position.
    platform::placeTwips(box, left, top, 1335, 315);
    return box;
}

QPushButton* sizingButton(QWidget* parent, const char* name, const QString& caption, double left, double top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(b, left, top, 1095, 375);
    return b;
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& toolTip, PictureKind kind, double left,
                           double top) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Any kind other than Calculator gets the metric picture.
    b->setIcon(kind == PictureKind::Calculator ? calculatorPicture() : metricPicture());
    b->setIconSize(QSize(24, 24));
    platform::placeTwips(b, left, top, 480, 480);
    return b;
}

}  // namespace sizing
