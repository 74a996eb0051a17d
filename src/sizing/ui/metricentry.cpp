/*
 * Gives the boxes of the metric dialogs select-all on focus and a check when the box is left, and
 * draws two 24 x 24 icons with QPainter.
 */
#include "sizing/ui/metricentry.h"

#include "platform/ui/form.h"
#include "platform/ui/textboxes.h"
#include "shell/ui/validationboxes.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace sizing {

void setMetricBox(platform::Form& form, QLineEdit* box, MetricQuantity quantity) {
    platform::selectAllOnFocus(box);
    // The check runs checkMetricEntry on the box's current text for its quantity and applies the
    // outcome to the box. Its passed flag is the result the form's leave check returns.
    form.setLeaveCheck(box, [box, quantity] {
        const validation::CheckOutcome o = checkMetricEntry(box->text(), quantity);
        validation::applyOutcome(o, box);
        return o.passed;
    });
}

QIcon okPicture() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    // A tick from (4,13) down to (10,19) and up to (20,5), with rounded ends.
    tick.moveTo(4, 13);
    tick.lineTo(10, 19);
    tick.lineTo(20, 5);
    p.setPen(QPen(QColor(30, 120, 40), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return QIcon(pm);
}

QIcon pipePicture() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(175, 185, 200));
    p.drawRect(QRectF(1.5, 8.5, 15, 7));
    p.setBrush(QColor(140, 150, 170));
    // The darker ellipse at the right end is the pipe's open end, and the circle with a handle
    // drawn over it is a magnifier.
    p.drawEllipse(QRectF(13.5, 7.5, 5, 9));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawEllipse(QRectF(13, 2, 7, 7));
    p.drawLine(QPointF(19, 8), QPointF(22.5, 11.5));
    return QIcon(pm);
}

}  // namespace sizing
