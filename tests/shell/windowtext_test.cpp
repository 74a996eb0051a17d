// Every window the program registers, in each of its layouts, shows its texts whole: the
// text of each label, command button, option, check box, frame and locked box fits its
// control in the program's dialog font, and no other control covers it or the window's
// edge cuts it.
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/connection.h"
#include "platform/ui/form.h"
#include "platform/programfolder.h"
#include "platform/ui/controltable.h"
#include "selection/ui/frmdrawing.h"
#include "shell/commands.h"
#include "shell/errorguard.h"
#include "shell/ui/errorwindow.h"
#include "shell/ui/frmbrowser.h"
#include "shell/registrycontext.h"
#include "sizing/ui/frmmetric.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTimer>
#include <functional>

using platform::Form;
using platform::Forms;

namespace {

// ---- what a control shows and where ---------------------------------------------------

struct Shown {
    // The text as measured; a buddied label's mnemonic ampersands are already removed.
    QString text;
    QRect rect;        // where the text lands, in the control's coordinates
    bool fits = true;  // the text's whole extent lies inside the room the control gives it
};

// A doubled ampersand is a literal one, so it is parked as \x01 while single mnemonic markers are
// removed, then restored: "Save && E&xit" becomes "Save & Exit".
QString withoutMnemonic(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// QStyle::alignedRect places the text's size inside the room by the alignment. fits is true only
// when both width and height fit, because an oversized text is still placed and spills past the
// room.
Shown placed(const QString& text, QSize size, Qt::Alignment align, const QRect& room) {
    return {text, QStyle::alignedRect(Qt::LeftToRight, align, size, room),
            size.width() <= room.width() && size.height() <= room.height()};
}

// For each control kind it handles, works out the room the control's style gives its text and the
// size the text needs in the control's font. It returns nothing for empty texts, password boxes
// and every other kind.
std::optional<Shown> shownText(QWidget* w) {
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty()) return std::nullopt;
        // A label shows its ampersand as an underline only when it has a buddy; without one the
        // ampersand is drawn and must be measured.
        const QString t = l->buddy() ? withoutMnemonic(l->text()) : l->text();
        const int m = l->margin();
        // The room is the contents rectangle less the label's margin on every side.
        const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
        const int wrap = l->wordWrap() ? Qt::TextWordWrap : 0;
        // Wrapped text is measured at the room's width, so its height grows with the lines;
        // unwrapped text gets an unbounded width and stays on its own lines.
        const QSize size =
            fm.boundingRect(QRect(0, 0, l->wordWrap() ? room.width() : 100000, 100000), wrap | Qt::AlignLeft, t).size();
        return placed(t, size, l->alignment(), room);
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text().isEmpty()) return std::nullopt;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        // The style's contents rectangle is the area inside the button's bevel.
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        // TextShowMnemonic measures the text without its ampersands, as the button draws it.
        return placed(b->text(), fm.size(Qt::TextShowMnemonic, b->text()), Qt::AlignCenter, room);
    }
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
        // Both kinds derive from QAbstractButton, which is all the code below needs.
        auto* b = static_cast<QAbstractButton*>(w);
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const auto element =
            qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
        const QRect room = b->style()->subElementRect(element, &o, b);
        // The text sits to the right of the indicator, left-aligned and centred vertically.
        return placed(b->text(), fm.size(Qt::TextShowMnemonic, b->text()), Qt::AlignLeft | Qt::AlignVCenter, room);
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return std::nullopt;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        // Naming the label and frame sub-controls lets the style compute where the title lands.
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        // The title fits when its rectangle lies wholly inside the group box.
        return Shown{g->title(), label, g->rect().contains(label)};
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A masked box shows other characters than its text, so it is not measured.
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return std::nullopt;
        QStyleOptionFrame o;
        o.initFrom(e);
        // The frame width must be set for SE_LineEditContents to subtract the border the box
        // draws.
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        o.rect = e->rect();
        // QLineEdit keeps two pixels each side of its text and one for the cursor.
        const QRect room = e->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &o, e)
                               .marginsRemoved(e->textMargins())
                               .adjusted(2, 0, -2, 0);
        const QSize size(fm.horizontalAdvance(e->text()) + 1, fm.height());
        return placed(e->text(), size, e->alignment(), room);
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (p->toPlainText().isEmpty()) return std::nullopt;
        // The document margin is rounded up and kept clear on every side of the viewport.
        const int margin = qCeil(p->document()->documentMargin());
        const QRect room = p->viewport()->geometry().adjusted(margin, margin, -margin, -margin);
        // Text is wrapped at the room's width, so a text that is too long shows up as too much
        // height.
        const QSize size =
            fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | Qt::AlignLeft, p->toPlainText())
                .size();
        return placed(p->toPlainText(), size, Qt::AlignLeft | Qt::AlignTop, room);
    }
    return std::nullopt;
}

// A control that hides what lies under it: anything visible but a bare picture or an
// empty label.
bool covers(QWidget* w) {
    // An empty label, such as a bare picture, does not count as hiding anything.
    if (auto* l = qobject_cast<QLabel*>(w)) return !l->text().isEmpty();
    return true;
}

// Controls without a name, or with the qt_ prefix Qt gives its internal parts such as viewports
// and scroll bars, are not checked.
bool ours(QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// Boxes that carry a file path: its length depends on where the program lies, and the
// box scrolls it. Only the box itself must lie inside the window.
bool carriesPath(const Form& form, const QWidget* w) {
    // Only this one box on this one window gets the path exemption.
    return form.objectName() == QLatin1String("frmDrawing") && w->objectName() == QLatin1String("txtDrawing");
}

// A multi-line box with its scroll bar always shown scrolls a long text (a specification):
// only the box itself must lie inside the window.
bool scrollsItsText(const QWidget* w) {
    auto* p = qobject_cast<const QPlainTextEdit*>(w);
    return p && p->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

// The texts of the window that are cut, each with the reason.
QStringList cutTexts(Form& form) {
    QStringList out;
    QWidget* body = form.body();
    for (QWidget* w : body->findChildren<QWidget*>()) {
        if (!ours(w) || !w->isVisibleTo(body)) continue;
        if (carriesPath(form, w) || scrollsItsText(w)) {
            // Exempt boxes are checked only for the box's own rectangle lying inside its parent.
            if (!w->parentWidget()->rect().contains(w->geometry()))
                out << w->objectName() + " runs past " + w->parentWidget()->objectName();
            continue;
        }
        const auto shown = shownText(w);
        if (!shown) continue;
        const QString what = w->objectName() + " \"" + shown->text + "\"";
        if (!shown->fits) out << what + " does not fit its control";
        QWidget* parent = w->parentWidget();
        // Moves the text rectangle from the control's coordinates into its parent's, where
        // siblings and the parent's edges are compared.
        const QRect onParent = shown->rect.translated(w->pos());
        if (!parent->rect().contains(onParent)) out << what + " runs past " + parent->objectName();
        // Only siblings under the same parent are compared, whichever of the two is drawn on top.
        for (QObject* o : parent->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            // Skips non-widget children such as layouts and timers, the control itself, hidden
            // siblings and empty labels.
            if (!s || s == w || !s->isVisibleTo(body) || !covers(s)) continue;
            if (s->geometry().intersects(onParent)) out << what + " is covered by " + s->objectName();
        }
        // A frame's title is drawn in the frame itself, not as a sibling, so it needs its own
        // check.
        if (auto* frame = qobject_cast<QGroupBox*>(parent)) {
            if (const auto title = shownText(frame); title && title->rect.intersects(onParent))
                out << what + " runs into the title of " + frame->objectName();
        }
    }
    return out;
}

// ---- the windows in their layouts --------------------------------------------------------

void context(ctx::TaskMode mode, const QString& jobId, const QString& tankId, const QString& tankClass) {
    // The same value goes into TankClass and TankType.
    ctx::Mode.write(mode);
    ctx::JobID.write(jobId);
    ctx::TankID.write(tankId);
    ctx::TankClass.write(tankClass);
    ctx::TankType.write(tankClass);
}

// A stored tank whose model and figures give the widest texts the results window shows.
void widestTank(TestFixture& fx, const QString& app) {
    // The model and tank carry long texts and large figures so the results windows show their
    // widest strings.
    testdata::addModel(fx, "RMEB 3000 VS", "QX", 3000, 1500,
                       {{"App", app},
                        {"ASME", 0},
                        {"Bladder", "Replaceable Heavy Duty Butyl Bladder"},
                        {"TankOD", 102.75},
                        {"OAL", 188.25},
                        {"ShipWeight", 8000},
                        {"SysConnStd", "4\" Flange"},
                        {"TankDraw", "VertTank"}});
    testdata::addTank(fx, "WIDE-12345.12",
                      {{"TankClass", "QX"},
                       {"Qty", 6},
                       {"ModelNo", "RMEB 3000 VS"},
                       {"RequiredVolume", 100000},
                       {"RequiredAcceptance", 100000},
                       {"TotSysVolume", 100000},
                       {"AtmPressure", 50.1},
                       {"SOPMin", 5000},
                       {"SOPMax", 5000},
                       {"SOTMin", 1000},
                       {"SOTMax", 1000},
                       {"SysFluidType", "100% Propylene Glycol"}});
    // HYD chooses the hydropneumatic application name; any other app gets the expansion name.
    context(ctx::TaskMode::New, "WIDE-12345", "WIDE-12345.12", app == "HYD" ? AppNameHydro() : AppNameExpansion());
}

// A stored shock arrestor tank with the widest texts its windows show.
void widestShockTank(TestFixture& fx) {
    testdata::addModel(fx, "ZQT 2500X", "ZQX", 660.4, 660.4,
                       {{"App", "ZQT"},
                        {"ASME", 0},
                        {"Bladder", "Replaceable Heavy Duty Butyl Bladder"},
                        {"TankOD", 48},
                        {"OAL", 1250},
                        {"ShipWeight", 1919},
                        {"SysConnStd", "6\" Flange"},
                        {"TankDraw", "ZQTTank"}});
    testdata::addTank(fx, "WIDE-12345.12",
                      {{"TankClass", "ZQT"},
                       {"Qty", 12},
                       {"ModelNo", "ZQT 2500X"},
                       {"WaterVelocity", 19.95},
                       {"KineticEnergy", 999.99},
                       {"TotalKineticEnergy", 121146.37},
                       {"RequiredVolume", 12345.6},
                       {"LeakLoad", 1.255},
                       {"PumpRunTime", 1234.5},
                       {"PipeIndex", "2-1/2\" Sch 40"},
                       {"PipeLength", 10000},
                       {"FlowRate", 2500},
                       {"FlowPressure", 100},
                       {"StaticPressure", 110},
                       {"ShockPressure", 250}});
    // Edit mode opens the stored tank rather than a new one.
    context(ctx::TaskMode::Edit, "WIDE-12345", "WIDE-12345.12", AppNameShock());
}

// The tank needs twice the acceptance as volume; with 10.5 there are options to choose, and with
// 1000 the layout is the one the list names "no model fits".
void selectionTank(TestFixture& fx, double acceptance) {
    testdata::addExampleSeries(fx);
    testdata::insertRow(fx.userDb(), "tblJobHeader", {{"JobID", "J1"}});
    testdata::addTank(fx, "J1.1",
                      {{"TankClass", "QX"}, {"RequiredAcceptance", acceptance}, {"RequiredVolume", 2 * acceptance}});
    context(ctx::TaskMode::New, "J1", "J1.1", AppNameExpansion());
}

// One way to open a window: the registered window name, a row label, data set up in the fixture,
// and the call that opens it.
struct Layout {
    const char* window;
    const char* name;
    std::function<void(TestFixture&)> prepare;
    std::function<void(Form&)> open;  // default: Show
};

void show(Form& f) {
    f.Show();
}

// The expansion estimator in one of its estimate modes, with the widest figures shown.
std::function<void(Form&)> estimateMode(const char* key) {
    // The key is a string literal, so capturing the pointer is enough. The mode action is
    // triggered when present, then every line edit gets "999,999" as the widest figure.
    return [key](Form& f) {
        f.Show();
        if (auto* mode = f.findChild<QAction*>(key)) mode->trigger();
        for (QLineEdit* box : f.findChildren<QLineEdit*>()) box->setText("999,999");
    };
}

QList<Layout> layouts() {
    // Each task layout uses the same job and tank, differing only in tank class.
    const auto task = [](const QString& tankClass) {
        return [tankClass](TestFixture&) { context(ctx::TaskMode::New, "JOB-123456", "JOB-123456.1", tankClass); };
    };
    // The list order gives each data row its index, and every registered window must appear at
    // least once.
    return {
        {"frmJobHeader", "new job", [](TestFixture&) { context(ctx::TaskMode::New, "", "", ""); }, show},
        {"frmClassSelect", "application choice", task(""), show},
        {"frmJobConditions", "expansion", task(AppNameExpansion()), show},
        {"frmJobConditions", "thermal", task(AppNameThermal()), show},
        {"frmJobConditions", "hydropneumatic", task(AppNameHydro()), show},
        {"frmJobConditions", "design", [](TestFixture&) { context(ctx::TaskMode::New, "J1", "", ""); }, show},
        {"frmTankSeries", "expansion", task(AppNameExpansion()), show},
        {"frmTankSeries", "thermal", task(AppNameThermal()), show},
        {"frmTankSeries", "hydropneumatic", task(AppNameHydro()), show},
        {"frmTankSeries", "no application", task("Nothing"), show},
        {"frmTankSeries", "conversion",
         [](TestFixture&) { context(ctx::TaskMode::Convert, "CONVERT", "CONVERT.1", AppNameExpansion()); }, show},
        {"frmCalcExpTSF", "building", task(AppNameExpansion()), estimateMode("bttnBldg")},
        {"frmCalcExpTSF", "boiler", task(AppNameExpansion()), estimateMode("bttnBoiler")},
        {"frmCalcExpTSF", "chiller", task(AppNameExpansion()), estimateMode("bttnChiller")},
        {"frmCalcExpTSF", "components", task(AppNameExpansion()), estimateMode("bttnComponent")},
        {"frmCalcExpTSF", "itemized", task(AppNameExpansion()), estimateMode("bttnDetail")},
        {"frmcalcThmTSF", "thermal", task(AppNameThermal()), show},
        {"frmCalcHydTSF", "drawdown", task(AppNameHydro()), show},
        {"frmMetricCalc", "itemized", task(AppNameExpansion()),
         [](Form&) { shell::runCommand("OpenMetricCalc", "frmCalcExpTSF-bttnDetail"); }},
        {"frmMetricCalc", "thermal", task(AppNameThermal()),
         [](Form&) { shell::runCommand("OpenMetricCalc", "frmcalcThmTSF"); }},
        {"frmtankselection", "options", [](TestFixture& fx) { selectionTank(fx, 10.5); }, show},
        {"frmtankselection", "no model fits", [](TestFixture& fx) { selectionTank(fx, 1000); }, show},
        {"frmResults", "expansion", [](TestFixture& fx) { widestTank(fx, "EXP"); }, show},
        {"frmResults", "hydropneumatic", [](TestFixture& fx) { widestTank(fx, "HYD"); }, show},
        {"frmResults", "with warnings", [](TestFixture& fx) { widestTank(fx, "EXP"); },
         [](Form& f) {
             // Loading first lets the hidden warning labels be made visible before the window is
             // shown.
             f.Load();
             platform::showControl(&f, "lblConsultFactory");
             platform::showControl(&f, "lblMsgFlag");
             f.Show();
         }},
        {"frmJobConditionsZQT", "new tank", task(AppNameShock()), show},
        {"frmJobConditionsZQT", "stored tank", [](TestFixture& fx) { widestShockTank(fx); }, show},
        {"frmPipeSelect", "schedule 40", [](TestFixture&) {}, show},
        {"frmResultZQT", "widest", [](TestFixture& fx) { widestShockTank(fx); }, show},
        {"frmResultZQT", "with warnings", [](TestFixture& fx) { widestShockTank(fx); },
         [](Form& f) {
             f.Load();
             platform::showControl(&f, "lblConsultFactory");
             platform::showControl(&f, "lblMsgFlag");
             f.Show();
         }},
        {"frmResultZQT", "tank missing",
         [](TestFixture&) { context(ctx::TaskMode::New, "J9", "J9.9", AppNameShock()); }, show},
        {"frmResults", "tank missing",
         [](TestFixture&) { context(ctx::TaskMode::New, "J9", "J9.9", AppNameExpansion()); }, show},
        {"frmConvertSteel", "new conversion", [](TestFixture&) { context(ctx::TaskMode::New, "", "", ""); }, show},
        {"frmConvertSteel", "stored conversion",
         [](TestFixture& fx) {
             widestTank(fx, "EXP");
             context(ctx::TaskMode::Convert, "CONVERT", "WIDE-12345.12", AppNameExpansion());
         },
         show},
        {"frmResultsConvert", "conversion",
         [](TestFixture& fx) {
             widestTank(fx, "EXP");
             context(ctx::TaskMode::Convert, "CONVERT", "WIDE-12345.12", AppNameExpansion());
         },
         show},
        {"frmResultsConvert", "tank missing",
         [](TestFixture&) { context(ctx::TaskMode::Convert, "CONVERT", "CONVERT.9", AppNameExpansion()); }, show},
        {"frmGMPSelect", "new package",
         [](TestFixture&) { context(ctx::TaskMode::New, "JOB-123456", "", AppNameGlycol()); }, show},
        {"frmGMPSelect", "stored package",
         [](TestFixture& fx) {
             testdata::addTank(fx, "JOB-123456.12", {{"ModelNo", "GMPJ 100-70"}, {"Qty", 10}, {"SOPMax", 70}});
             context(ctx::TaskMode::Edit, "JOB-123456", "JOB-123456.12", AppNameGlycol());
         },
         show},
        {"frmDrawing", "drawing", [](TestFixture&) {},
         [](Form&) { frmDrawing::openFrom(selection::ResultsKind::Results, "VertTank"); }},
        {"frmReportViewer", "empty viewer", [](TestFixture&) {}, show},
        {"frmError", "report", [](TestFixture&) {},
         [](Form& f) {
             // The window registered under frmError is an frmError, which setReportText needs.
             auto& e = static_cast<frmError&>(f);
             e.Load();
             // The report text is built from an error number, a message, a zero, a source and a
             // place, giving long lines to measure.
             e.setReportText(ErrorReportText(-2147217900, "Syntax error in INSERT INTO statement.", "0",
                                             "Microsoft JET Database Engine", "frmJobConditions.cmdNext_Click"));
             e.Show();
         }},
        {"frmMetric", "job conditions", [](TestFixture&) {}, show},
        {"frmMetric", "steel conversion", [](TestFixture&) {},
         [](Form&) { Forms::get<frmMetric>().openFor(sizing::MetricTarget::SteelConversion); }},
        {"frmMetricZQT", "shock arrestor", [](TestFixture&) {}, show},
        {"frmjobsearchdialog", "criteria", [](TestFixture&) { context(ctx::TaskMode::Edit, "", "", ""); }, show},
        {"frmTankIDSearch", "tanks", [](TestFixture& fx) { widestTank(fx, "EXP"); }, show},
        {"frmDelete", "tanks", [](TestFixture& fx) { widestTank(fx, "EXP"); }, show},
        {"frmDelete", "no job", [](TestFixture&) { ctx::JobID.remove(); }, show},
        {"frmDatabasePath", "path", [](TestFixture&) {}, show},
        {"frmEngContMaster", "contractors",
         [](TestFixture& fx) {
             // Contractors mode, with one long contractor name stored for the list.
             ctx::Mode.write(ctx::TaskMode::Contractors);
             testdata::insertRow(fx.userDb(), "tblContractor", {{"fldName", "Wolfenbarger Mechanical Contractors"}});
         },
         show},
        {"frmOneColumnLookup", "engineers",
         [](TestFixture& fx) { testdata::insertRow(fx.userDb(), "tblEngineer", {{"fldName", "Wm. Engineering"}}); },
         [](Form&) { shell::runCommand("FillListView", "tblEngineer|frmJobHeaderEngineer"); }},
        {"frmUserInput", "representative",
         [](TestFixture& fx) {
             // The user's postal code matches the representative's, so the window has a
             // representative to show.
             testdata::insertRow(fx.userDb(), "tblUser", {{"PostalCode", "02134"}, {"DefaultPSIa", 14.7}});
             testdata::insertRow(fx.userDb(), "tblRepMaster",
                                 {{"UserPostalCode", "02134"}, {"CompanyName", "Brandt & Sons Hydronics"},
                                  {"Address1", "1200 Commonwealth Avenue"}, {"Address2", "Boston, MA 02134"},
                                  {"PhoneNo", "(617) 555-0123"}, {"FAXNo", "(617) 555-0124"}});
         },
         show},
        {"frmUserInput", "no representative", [](TestFixture&) {}, show},
        {"frmValidateRep", "confirmation", [](TestFixture&) {}, show},
        {"frmFirstTime", "welcome",
         [](TestFixture& fx) {
             platform::Connection cn(platform::DbDescription{fx.userDb()});
             // The column name is quoted in the SQL statement.
             cn.exec("UPDATE tblFirstTime SET \"Convert\" = 1");
         },
         show},
        {"frmSpecs", "typical text", [](TestFixture&) {},
         [](Form& f) {
             f.Show();
             // Clicking the option fills the window with its specification text.
             if (auto* o = f.findChild<QRadioButton*>("OptKQE1")) o->click();
         }},
        {"frmResultSpecs", "tank text", [](TestFixture& fx) { widestTank(fx, "EXP"); }, show},
        {"frmUnitTagData", "ten units",
         [](TestFixture& fx) {
             // Tag texts of W and M, the widest letters, test the tag boxes at their worst case.
             testdata::addTank(fx, "WIDE-12345.3", {{"Qty", 12}, {"TagID01", "WWWWW-WWWWW"}, {"TagID10", "MMMMM-MMMMM"}});
             context(ctx::TaskMode::Edit, "WIDE-12345", "WIDE-12345.3", AppNameExpansion());
         },
         show},
        {"frmSchedule", "widest job", [](TestFixture& fx) { widestTank(fx, "EXP"); }, show},
        {"frmSchedule", "no job", [](TestFixture&) { ctx::JobID.remove(); }, show},
        {"frmAbout", "about", [](TestFixture&) {}, show},
        {"frmBrowser", "address", [](TestFixture&) {},
         [](Form& f) {
             // The address is set before Show, which then shows it.
             static_cast<frmBrowser&>(f).StartingAddress = "https://www.example.com/brontaviksupport.htm";
             f.Show();
         }},
        {"frmDemo", "tour", [](TestFixture&) {}, show},
        {"frmSplash", "start-up", [](TestFixture&) {},
         [](Form& f) {
             f.Load();
             // Only loaded, not shown: the checks need isLoaded, and visibility is measured
             // against the body. The window's timer is stopped if it has one.
             if (auto* t = f.findChild<QTimer*>("Timer1")) t->stop();
         }},
    };
}

}  // namespace

class WindowTextTest : public QObject {
    Q_OBJECT
private slots:
    // Fails when a registered window has no layout here or a layout names an unregistered window;
    // duplicates are dropped because windows have several layouts.
    void everyRegisteredWindowHasItsLayoutsHere() {
        QStringList covered;
        for (const Layout& l : layouts()) covered << l.window;
        covered.removeDuplicates();
        covered.sort();
        QCOMPARE(covered, Forms::registeredNames());
    }

    void everyTextFits_data() {
        // A Layout holds std::function values, which are not a QTest column type, so each row
        // carries only its index and the test rebuilds the list.
        QTest::addColumn<int>("index");
        const QList<Layout> all = layouts();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(QString("%1, %2").arg(all[i].window, all[i].name))) << i;
    }
    void everyTextFits() {
        QFETCH(int, index);
        const Layout layout = layouts().at(index);
        // The fixture exists before prepare, so the data prepare writes goes into its databases.
        TestFixture fx;
        layout.prepare(fx);
        Form* f = Forms::byName(layout.window);
        QVERIFY(f);
        layout.open(*f);
        // A window that failed to open would give an empty list of cut texts, so opening is
        // checked first.
        QVERIFY2(f->isLoaded(), "the window did not open");
        const QStringList cut = cutTexts(*f);
        // The failure message lists every cut text with its reason, one per line.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
    }
};

BRONTAVIK_TEST_MAIN(WindowTextTest)
#include "windowtext_test.moc"
