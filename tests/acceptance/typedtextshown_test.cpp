// What the user typed is shown as typed. A job ID that looks like markup is stored as typed,
// and every window label, status panel and message box that shows it draws its characters,
// not struck-through, bold or heading text: the labels and boxes show plain text, as no
// caption or message of the program is written in markup.
#include "acceptance/newtankwalk.h"
#include "support/sheetjob.h"
#include "support/testmain.h"

#include "platform/ui/qtprompter.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

namespace {

// Markup, the window title's mark for unsaved changes, and a menu's mnemonic mark.
const QString kJob = QStringLiteral("<s>J7</s> [*]&<b>X</b>");

// The labels of the main window (status panels included) and its child windows that show
// `typed`, each as "window.label" with " (markup)" added where the label reads its text
// as markup.
QStringList labelsShowing(const QString& typed) {
    QStringList out;
    const QWidget* main = BrontavikMain::instance();
    for (const QLabel* l : main ? main->findChildren<QLabel*>() : QList<QLabel*>()) {
        if (!l->isVisible() || !l->text().contains(typed)) continue;
        const QWidget* form = l->parentWidget();
        while (form && !qobject_cast<const platform::Form*>(form) && form != main) form = form->parentWidget();
        QString name = (form ? form->objectName() : QString("?")) + "." + l->objectName();
        if (l->textFormat() != Qt::PlainText) name += " (markup)";
        out << name;
    }
    out.sort();
    return out;
}

// The title a child window's frame draws: its style is asked to draw the title bar with it.
class TitleBarText : public QProxyStyle {
public:
    QString drawn;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option); bar && control == CC_TitleBar)
            const_cast<TitleBarText*>(this)->drawn = bar->text;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

QString titleDrawn(const QString& window) {
    platform::Form* f = walk::window(window);
    QMdiSubWindow* frame = f ? f->subWindow() : nullptr;
    if (!frame) return QStringLiteral("<no frame>");
    TitleBarText style;
    frame->setStyle(&style);
    frame->grab();
    frame->setStyle(nullptr);
    return style.drawn;
}

// What a real box shows while it is up: its text as the user reads it and whether its
// labels take the text as markup. The box is closed as soon as it is seen.
struct SeenBox {
    QString text;
    bool markup = true;
};

SeenBox watchNextBox() {
    SeenBox seen;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->deleteLater();
        seen.markup = false;
        for (const QLabel* l : dialog->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
            seen.text += l->text();
            if (l->textFormat() != Qt::PlainText) seen.markup = true;
        }
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            box->button(QMessageBox::Ok)->click();
        else
            dialog->reject();
    });
    poll->start(20);
    return seen;
}

}  // namespace

class TypedTextShownTest : public QObject {
    Q_OBJECT
private slots:
    // A job ID that looks like markup, through the windows of a new tank that show it: each
    // label (the main window's status panel among them), the results window's title and its
    // entry in the Windows menu show it as typed.
    void typedTextInWindowsIsPlain() {
        TestFixture fx;
        struct Step {
            const char* name;
            std::function<bool()> walk;
            QStringList shown;  // the labels that show the job ID after the step
        };
        const QList<Step> steps = {
            {"application choice",
             [] { return newtank::startJob(kJob, "Lindqvist Engineering"); },
             {"frmClassSelect.lblJobID"}},
            {"expansion conditions",
             [] { return walk::click("frmClassSelect", "cmdEXP"); },
             {"BrontavikMain.Panel1", "frmJobConditions.lblJobID"}},
            {"series choice",
             [] {
                 return newtank::typeEntries("frmJobConditions", {{"cmboFluidType", "Water"},
                                                                  {"txtTotSysFluid", "500"},
                                                                  {"txtSOTMin", "40"},
                                                                  {"txtSOTMax", "180"},
                                                                  {"txtSOPMin", "12"},
                                                                  {"txtSOPMax", "30"}}) &&
                        walk::enter("frmJobConditions", "cmdNext") && walk::isOpen("frmTankSeries");
             },
             {"frmTankSeries.lblJobID"}},
            {"tank selection",
             [] {
                 return walk::click("frmTankSeries", "OptRME") && walk::enter("frmTankSeries", "cmdNext") &&
                        walk::isOpen("frmtankselection");
             },
             {"frmtankselection.lblJobID"}},
            {"results",
             [] {
                 return walk::pick("frmtankselection", "lvOptions", 0) && walk::enter("frmtankselection", "cmdNext") &&
                        walk::isOpen("frmResults");
             },
             {}},
        };
        for (const Step& s : steps) {
            QVERIFY2(s.walk(), s.name);
            QCOMPARE(labelsShowing(kJob).join(", "), s.shown.join(", "));
        }
        QCOMPARE(titleDrawn("frmResults"), "Results for Job: " + kJob);
        QStringList windowsMenu;  // as the menu shows its entries: mnemonic marks taken out
        for (const QAction* a : BrontavikMain::instance()->menuAction("mnuWindows")->menu()->actions())
            windowsMenu << a->iconText();
        QVERIFY2(windowsMenu.contains(QString("%1 Results for Job: %2").arg(windowsMenu.size()).arg(kJob)),
                 qPrintable(windowsMenu.join(" | ")));
        platform::Connection cn(dbConnection("User"));
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobHeader WHERE JobID = ?", {kJob}).toInt(), 1);
    }

    // The messages that name what the user typed, in the real boxes: "Job ... is no longer
    // on file." for a job deleted since the search listed it, and a question box's prompt.
    void typedTextInMessagesIsPlain() {
        TestFixture fx;
        const QString gone = QStringLiteral("<h1>J<i>9</i></h1>");
        sheetjob::storeJob(gone);
        QVERIFY(walk::toolbar("EditJob"));
        QVERIFY(walk::press("frmjobsearchdialog", "bttnFind"));
        QVERIFY(walk::pick("frmjobsearchdialog", "lvOptions", gone));
        {
            platform::Connection cn(dbConnection("User"));
            cn.exec("DELETE FROM tblJobHeader WHERE JobID = ?", {gone});
        }
        auto real = platform::Prompter::install(std::make_unique<platform::QtPrompter>());
        const SeenBox message = watchNextBox();
        QVERIFY(walk::press("frmjobsearchdialog", "bttnOK"));
        QCOMPARE(message.text, "Job " + gone + " is no longer on file.");
        QVERIFY(!message.markup);

        const SeenBox question = watchNextBox();
        QVERIFY(!platform::Prompter::instance().inputBox("Name for " + kJob + ":", "Tag", "").has_value());
        QCOMPARE(question.text, "Name for " + kJob + ":");
        QVERIFY(!question.markup);
        platform::Prompter::install(std::move(real));
    }
};

BRONTAVIK_TEST_MAIN(TypedTextShownTest)
#include "typedtextshown_test.moc"
