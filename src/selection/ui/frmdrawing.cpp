#include "selection/ui/frmdrawing.h"

#include "platform/cursor.h"
#include "platform/geometry.h"
#include "platform/ui/controltable.h"
#include "shell/errorguard.h"
#include "shell/ui/windowservices.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {
const platform::FormRegistrar<frmDrawing> registered("frmDrawing");
using K = platform::ControlKind;
}

frmDrawing::frmDrawing() : Form(QStringLiteral("frmDrawing")) {}

void frmDrawing::createControls() {
    // The caption box lies over the lower edge of the picture.
    // clang-format off
    const platform::Control table[] = {
        {K::Form, "frmDrawing", {}, {}, {}, {}, -1, {.font = {8.25}}},
        {K::Image, "imgDrawing", &imgDrawing, {}, {}, {0, 0, 7935, 6615}},
        {K::TextBox, "txtDrawing", &txtDrawing, {}, {}, {120, 6120, 7695, 375}},
        {K::Timer, "Timer1", &Timer1},
    };
    // clang-format on
    platform::buildControls(*this, table);
    imgDrawing->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmDrawing::onLoad() {
    setCaption(QStringLiteral("View"));
    trapErrors(objectName() + QStringLiteral(".Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        platform::setClientTwipsSize(*this, 7665 - 120, 6720 - 510);
        CenterInMainWindow(*this);
        imgDrawing->move(0, 0);
        Timer1->start(2000);
    });
}

void frmDrawing::Timer1_Timer() {
    trapErrors(objectName() + QStringLiteral(".Timer"), [&] {
        if (imgDrawing->isHidden()) txtDrawing->setVisible(true);
        Timer1->stop();  // once per load
    });
}

void frmDrawing::imgDrawing_Click() { Unload(); }

bool frmDrawing::eventFilter(QObject* watched, QEvent* event) {
    if (imgDrawing && watched == imgDrawing && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        imgDrawing_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmDrawing::openFrom(selection::ResultsKind caller, const QString& drawingKey) {
    platform::setBusyCursor();
    frmDrawing& w = platform::Forms::get<frmDrawing>();
    // Each opening starts afresh from the designed picture box, also while another
    // window's drawing is still on show: fitted into that one's box it would shrink.
    if (w.isLoaded()) w.Unload();
    w.Load();
    w.txtDrawing->setText(drawingKey);
    w.Show();
    QString path;
    const bool loaded = LoadTankDrawing(w.imgDrawing, int(platform::pixelsToTwips(w.imgDrawing->width())),
                                        int(platform::pixelsToTwips(w.imgDrawing->height())), drawingKey, path);
    w.imgDrawing->setVisible(loaded);
    if (caller == selection::ResultsKind::Results) {
        w.txtDrawing->setText(loaded ? path : QString());
    } else if (!loaded) {
        w.Unload();
        platform::setDefaultCursor();
        return;
    }
    w.imgDrawing->move(0, 0);
    // The window takes the picture's size; its client area holds the whole picture.
    platform::setClientTwipsSize(w, platform::pixelsToTwips(w.imgDrawing->width()),
                                 platform::pixelsToTwips(w.imgDrawing->height()));
    // The caption box keeps inside a picture narrower than its design width; a long path scrolls.
    const int room = w.body()->width() - 2 * w.txtDrawing->x();
    if (room > 0 && w.txtDrawing->width() > room) w.txtDrawing->resize(room, w.txtDrawing->height());
    CenterInMainWindow(w);
    platform::setDefaultCursor();
}
