#include "selection/ui/frmresults.h"

#include "platform/ui/application.h"
#include "platform/cursor.h"
#include "platform/geometry.h"
#include "selection/ui/frmdrawing.h"
#include "selection/ui/resultstoolbar.h"
#include "selection/ui/windowkit.h"
#include "shell/errorguard.h"
#include "shell/registrycontext.h"
#include "shell/ui/windowservices.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolBar>

using selection::arial;

namespace {

const platform::FormRegistrar<frmResults> registered("frmResults");

QLabel* label(QWidget* parent, const char* name, const QString& text, double left, double top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(platform::dialogFont());  // not the frame's bold
    l->adjustSize();
    l->move(platform::twipsToPixels(left), platform::twipsToPixels(top));
    return l;
}

// A locked box without tab stop, as all boxes of this window are.
QLineEdit* box(QWidget* parent, const char* name, double left, double top, double width,
               Qt::Alignment align = Qt::AlignRight) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(align | Qt::AlignVCenter);
    b->setFont(platform::dialogFont());
    platform::placeTwips(b, left, top, width, 315);
    return b;
}

QGroupBox* frameBox(QWidget* parent, const char* name, const QString& title, double l, double t, double w, double h) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(QLatin1String(name));
    QFont bold = platform::dialogFont();
    bold.setBold(true);
    f->setFont(bold);
    platform::placeTwips(f, l, t, w, h);
    return f;
}

}  // namespace

frmResults::frmResults() : Form(QStringLiteral("frmResults")) {}

void frmResults::createControls() {
    QWidget* b = body();
    // Labels and boxes in the dialog font: the window's twips geometry was laid out for
    // it, and the boxes' widest values ("4\" Flange", "100,000 gal") fit it whole.
    b->setFont(platform::dialogFont());

    tbToolbar = selection::createResultsToolbar(b, selection::ResultsKind::Results);
    connect(tbToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolbar_ButtonClick(a->objectName()); });

    imgDrawing = new QLabel(b);
    imgDrawing->setObjectName(QStringLiteral("imgDrawing"));
    imgDrawing->setScaledContents(true);
    imgDrawing->setToolTip(QStringLiteral("Click to view larger image"));
    platform::placeTwips(imgDrawing, 0, 720, 5415, 3660);
    imgDrawing->installEventFilter(this);

    txtDrawing = box(b, "txtDrawing", 120, 2280, 5175, Qt::AlignLeft);
    txtDrawing->hide();

    lblNotice = new QLabel(b);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setFont(arial(9.75));
    lblNotice->setAlignment(Qt::AlignCenter);
    lblNotice->setWordWrap(true);
    platform::placeTwips(lblNotice, 120, 2700, 5175, 600);
    lblNotice->hide();

    lblConsultFactory = new QLabel(QStringLiteral("Consult Factory!"), b);
    lblConsultFactory->setObjectName(QStringLiteral("lblConsultFactory"));
    lblConsultFactory->setFont(arial(20.25, true, true));
    lblConsultFactory->setStyleSheet(QStringLiteral("color: #FF0000;"));
    lblConsultFactory->setAlignment(Qt::AlignCenter);
    lblConsultFactory->setWordWrap(true);
    platform::placeTwips(lblConsultFactory, 120, 840, 2415, 960);
    lblConsultFactory->hide();
    lblMsgFlag = new QLabel(QStringLiteral("Larger custom tank may be available."), b);
    lblMsgFlag->setObjectName(QStringLiteral("lblMsgFlag"));
    lblMsgFlag->setFont(arial(9.75, false, true));
    lblMsgFlag->setStyleSheet(QStringLiteral("color: #FF0000;"));
    lblMsgFlag->setAlignment(Qt::AlignCenter);
    lblMsgFlag->setWordWrap(true);
    platform::placeTwips(lblMsgFlag, 240, 1800, 1815, 720);
    lblMsgFlag->hide();

    QGroupBox* results = frameBox(b, "FrameResults", QStringLiteral("Model Selected:"), 5520, 120, 3615, 2600);
    box(results, "txtQty", 1560, 0, 495, Qt::AlignHCenter);
    box(results, "txtModelNo", 2160, 0, 1215, Qt::AlignLeft);
    label(results, "Label2", QStringLiteral("Type:"), 120, 384);
    txtBladderType = new QPlainTextEdit(results);
    txtBladderType->setObjectName(QStringLiteral("txtBladderType"));
    txtBladderType->setReadOnly(true);
    txtBladderType->setFont(platform::dialogFont());
    txtBladderType->setFocusPolicy(Qt::NoFocus);
    txtBladderType->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtBladderType->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::placeTwips(txtBladderType, 600, 384, 2775, 555);
    label(results, "Label4", QStringLiteral("Required Volume:"), 120, 1060);
    box(results, "txtRequiredVolume", 2280, 1008, 1095);
    label(results, "Label7", QStringLiteral("Required Acceptance:"), 120, 1444);
    box(results, "txtRequiredAcceptance", 2280, 1392, 1095);
    label(results, "Label8", QStringLiteral("Per Tank Volume:"), 120, 1828);
    box(results, "txtTankVolume", 2280, 1776, 1095);
    label(results, "Label9", QStringLiteral("Per Tank Acceptance:"), 120, 2212);
    box(results, "txtTankAcceptance", 2280, 2160, 1095);

    QGroupBox* conditions = frameBox(b, "FrameConditions", QStringLiteral("Conditions:"), 5520, 2760, 3615, 2250);
    lblSysVolume = label(conditions, "lblSysVolume", QStringLiteral("System Volume:"), 120, 307);
    box(conditions, "txtTotSysFluid", 2280, 255, 1095);
    label(conditions, "Label11", QStringLiteral("Atmospheric Pressure:"), 120, 693);
    box(conditions, "txtAtmPressure", 2640, 641, 735);
    label(conditions, "Label12", QStringLiteral("Pressures:"), 120, 1079);
    label(conditions, "Label13", QStringLiteral("Min"), 1170, 1079);
    box(conditions, "txtSOPMin", 1500, 1027, 735);
    label(conditions, "Label14", QStringLiteral("Max"), 2295, 1079);
    box(conditions, "txtSOPMax", 2640, 1027, 735);
    label(conditions, "lblFluidType", QStringLiteral("Fluid Type:"), 120, 1465);
    box(conditions, "txtSysFluidType", 1500, 1413, 1875);
    label(conditions, "lblTemp", QStringLiteral("Temperatures:"), 120, 1852);
    label(conditions, "lblTempMin", QStringLiteral("Min"), 1170, 1852);
    box(conditions, "txtSOTMin", 1500, 1800, 735);
    label(conditions, "lblTempMax", QStringLiteral("Max"), 2295, 1852);
    box(conditions, "txtSOTMax", 2640, 1800, 735);

    QGroupBox* dims = frameBox(b, "FrameDimensions", QStringLiteral("Tank Dimensions:"), 0, 4380, 5415, 630);
    label(dims, "Label15", QStringLiteral("Diameter:"), 120, 262);
    box(dims, "txtDiameter", 795, 210, 615);
    label(dims, "Label16", QStringLiteral("Height:"), 1560, 262);
    box(dims, "txtHeightBox", 2055, 210, 615);
    label(dims, "Label17", QStringLiteral("Weight:"), 2760, 262);
    box(dims, "txtWeight", 3300, 210, 855);
    label(dims, "Label18", QStringLiteral("NPT:"), 4200, 262);
    box(dims, "txtTankSysConn", 4530, 210, 735);
}

void frmResults::onLoad() {
    setCaption(QStringLiteral("Results"));
    trapErrors(objectName() + QStringLiteral(".Load"), [&] {
        setWindowStateVb(Qt::WindowNoState);
        selection::setClientTwipsSize(*this, 9255, 5100);
        CenterInMainWindow(*this);
        selection::setStatusPanel(QStringLiteral("View results"));

        // The job and tank this window shows, kept for its toolbar and the main menu.
        context_ = selection::TaskContext::read();
        view_ = selection::resultsView(std::nullopt, std::nullopt, context_.jobId);
        const bool loaded = trapErrors(objectName() + QStringLiteral(".Load"), [&] {
            view_ = selection::loadResultsView(context_.tankId, context_.jobId);
        });
        if (!loaded) view_.notice = QStringLiteral("The tank's data could not be loaded.");
        fill();
        showDrawing();
        setHelpContextId(SetHelpContext());
    });
}

void frmResults::fill() {
    for (auto it = view_.texts.begin(); it != view_.texts.end(); ++it) {
        if (it.key() == QLatin1String("txtBladderType"))
            txtBladderType->setPlainText(it.value());
        else if (auto* b = findChild<QLineEdit*>(it.key()))
            b->setText(it.value());
    }
    setCaption(view_.caption);
    lblSysVolume->setText(view_.sysVolumeCaption());
    lblSysVolume->adjustSize();
    // Hydropneumatic tanks: the rows below keep their places, nothing moves up.
    for (const QString& name : selection::hydroHiddenControls())
        if (auto* w = findChild<QWidget*>(name)) w->setVisible(!view_.hydroLayout());
    lblNotice->setText(view_.notice);
    lblNotice->setVisible(!view_.notice.isEmpty());
}

void frmResults::showDrawing() {
    txtDrawing->setText(view_.drawingKey);
    QString path;
    const bool loaded =
        !view_.drawingKey.isEmpty() &&
        LoadTankDrawing(imgDrawing, int(platform::pixelsToTwips(imgDrawing->width())),
                        int(platform::pixelsToTwips(imgDrawing->height())), view_.drawingKey, path);
    imgDrawing->setVisible(loaded);
    // Without a drawing the caption box takes the picture's place (with the key, if any).
    txtDrawing->setVisible(!loaded && !view_.drawingKey.isEmpty());
}

bool frmResults::restoreTaskContext() const { return context_.restore(); }

void frmResults::onActivate() {
    trapErrors(objectName() + QStringLiteral(".Activate"), [&] {
        selection::switchResultsMenus(true);
        setWindowStateVb(Qt::WindowNoState);
        selection::setStatusPanel(QStringLiteral("View results"));
    });
}

void frmResults::onDeactivate() {
    trapErrors(objectName() + QStringLiteral(".Deactivate"), [] { selection::switchResultsMenus(false); });
}

void frmResults::onUnload(bool&) {
    if (Tag() != QLatin1String("1")) SetStatusBarText();
}

bool frmResults::eventFilter(QObject* watched, QEvent* event) {
    if (imgDrawing && watched == imgDrawing && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        imgDrawing_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmResults::imgDrawing_Click() {
    trapErrors(objectName() + QStringLiteral(".imgDrawing_Click"),
               [&] { frmDrawing::openFrom(selection::ResultsKind::Results, txtDrawing->text()); });
}

void frmResults::tbToolbar_ButtonClick(const QString& key) {
    selection::runResultsToolbarAction(*this, selection::ResultsKind::Results, key, context_);
}
