/*
 * Drives the validation checks on real, shown widgets and asserts what each check returns, how it
 * rewrites the text, which colours and focus it leaves and which message it shows. Probe builds a
 * small active window whose extra box holds the focus, so a check that takes the focus is seen
 * moving it. watch hooks the fixture's prompter to record the box's colours and the cursor while a
 * message is up, which reveals whether marking or messaging came first. The core check functions
 * are also tested alone, without widgets, through the CheckOutcome they return.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/cursor.h"
#include "platform/ui/form.h"
#include "platform/vbnumbers.h"
#include "shell/ui/validationboxes.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

using platform::MsgButtons;
using platform::MsgIcon;
using namespace validation;

namespace {

// A window with the boxes the checks work on, and one more box that holds the focus
// before a check.
struct Probe {
    // Declared first, so it exists before the boxes below are created with it as their parent; it
    // owns them and deletes them.
    QWidget window;
    QLineEdit* txtA = new QLineEdit(&window);
    QLineEdit* txtB = new QLineEdit(&window);
    QLineEdit* txtOther = new QLineEdit(&window);
    QComboBox* cmboList = new QComboBox(&window);
    QListWidget* lstList = new QListWidget(&window);

    Probe() {
        txtA->setObjectName("txtA");
        txtB->setObjectName("txtB");
        txtOther->setObjectName("txtOther");
        cmboList->setObjectName("cmboList");
        lstList->setObjectName("lstList");
        cmboList->addItems({"Water", "50% Propylene Glycol"});
        // Starts with no item chosen, the state the selection check must refuse.
        cmboList->setCurrentIndex(-1);
        lstList->addItems({"One Pipe System", "Series Loop System"});
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{txtA, txtB, txtOther, cmboList, lstList}) layout->addWidget(w);
        // Showing the window and waiting for activation make focus changes real, so focusName
        // reports where a check actually put the focus.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // txtOther is never checked; focus still here after a check means the check left the focus
        // alone.
        txtOther->setFocus();
        QTRY_VERIFY(txtOther->hasFocus());
    }
    // Empty when no widget in the application has the focus.
    QString focusName() const {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
};

// Any colour state other than Bad or Normal, such as Keep, reads as other.
QString colourName(const QWidget* w) {
    switch (coloursOf(w)) {
    case BoxColours::Bad: return "bad";
    case BoxColours::Normal: return "normal";
    default: return "other";
    }
}

// Any text but bad paints normal colours.
void paint(QWidget* w, const QString& colours) {
    if (colours == "bad") setBadColours(w);
    else setNormalColours(w);
}

// What the user saw while the message box was up.
struct AtMessage {
    // One entry per prompt shown, so a single message gives lists of length one.
    QStringList colours;
    QList<bool> busy;
};

void watch(TestFixture& fx, AtMessage& seen, QWidget* box) {
    // Runs at the moment a prompt is recorded, catching the box's colours and the cursor while the
    // message is up; seen is held by reference and must outlive the prompts.
    fx.prompter().onPrompt = [&seen, box](const RecordedPrompt&) {
        seen.colours << colourName(box);
        seen.busy << platform::isBusyCursor();
    };
}

// Exactly the expected message (none when empty) with its icon, title and OK button.
void verifyMessage(const ScriptedPrompter& p, const QString& text, MsgIcon icon = MsgIcon::Exclamation,
                   const QString& title = "Error") {
    // An empty text means that no message at all may have been shown.
    if (text.isEmpty()) {
        QCOMPARE(p.messages(), QStringList());
        return;
    }
    QCOMPARE(p.prompts.size(), 1);
    QCOMPARE(p.prompts[0].text, text);
    QCOMPARE(p.prompts[0].icon, icon);
    QCOMPARE(p.prompts[0].title, title);
    QCOMPARE(p.prompts[0].buttons, MsgButtons::OK);
}

// The error reporter showed one report naming the code source.
bool errorReported(TestFixture& fx, const QString& codeSource) {
    const QStringList shown = fx.errorReports();
    return shown.size() == 1 && shown[0].contains("Code Source: " + codeSource);
}

const QString kNotNumeric = "Please enter a valid numeric value!";
const QString kNegative = "Please enter a positive number!";
const QString kMinBelowMax = "The maximum value must be greater than the minimum value!";
const QString kNoValue = "Please enter a valid value!";
const QString kPipe = "Please select a value from the list.";

}  // namespace

class ValidationTest : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from US English, so grouping commas and decimal points parse the same way
    // unless a row sets its own locale.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        // Restores the normal cursor, since several tests set the busy one.
        platform::setDefaultCursor();
    }

    void numeric_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");  // colours before the check
        QTest::addColumn<bool>("showMessage");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("coloursAfter");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        // An empty box becomes "0" and keeps whatever colours it had.
        QTest::newRow("empty, still bad") << "en_US" << "" << "bad" << true << true << "0" << "bad" << "txtOther" << "";
        QTest::newRow("empty, normal") << "en_US" << "" << "normal" << false << true << "0" << "normal" << "txtOther" << "";
        QTest::newRow("number clears bad") << "en_US" << "12.5" << "bad" << true << true << "12.5" << "normal" << "txtOther" << "";
        QTest::newRow("zero") << "en_US" << "0" << "bad" << true << true << "0" << "normal" << "txtOther" << "";
        // -0 is zero, not negative, so it passes.
        QTest::newRow("minus zero") << "en_US" << "-0" << "bad" << true << true << "-0" << "normal" << "txtOther" << "";
        // Spaces around a number are accepted, and the text is left as typed.
        QTest::newRow("blanks around") << "en_US" << " 7 " << "bad" << true << true << " 7 " << "normal" << "txtOther" << "";
        QTest::newRow("grouping") << "en_US" << "1,234.5" << "bad" << true << true << "1,234.5" << "normal" << "txtOther" << "";
        QTest::newRow("exponent") << "en_US" << "2.5E3" << "bad" << true << true << "2.5E3" << "normal" << "txtOther" << "";
        QTest::newRow("german comma") << "de_DE" << "12,5" << "bad" << true << true << "12,5" << "normal" << "txtOther" << "";
        QTest::newRow("german grouping") << "de_DE" << "1.234,5" << "bad" << true << true << "1.234,5" << "normal" << "txtOther" << "";
        QTest::newRow("text, message") << "en_US" << "abc" << "normal" << true << false << "abc" << "bad" << "txtA" << kNotNumeric;
        // Without its message, a failing box is reset to 0; with the message, the text stays for
        // the user to fix.
        QTest::newRow("text, silent") << "en_US" << "abc" << "normal" << false << false << "0" << "bad" << "txtA" << "";
        QTest::newRow("digits and text") << "en_US" << "12abc" << "normal" << true << false << "12abc" << "bad" << "txtA" << kNotNumeric;
        QTest::newRow("blank only") << "en_US" << " " << "normal" << true << false << " " << "bad" << "txtA" << kNotNumeric;
        // 1e400 is past the double range and counts as not numeric, like nan and inf.
        QTest::newRow("overflow") << "en_US" << "1e400" << "normal" << true << false << "1e400" << "bad" << "txtA" << kNotNumeric;
        QTest::newRow("nan") << "en_US" << "nan" << "normal" << true << false << "nan" << "bad" << "txtA" << kNotNumeric;
        QTest::newRow("inf") << "en_US" << "inf" << "normal" << true << false << "inf" << "bad" << "txtA" << kNotNumeric;
        QTest::newRow("negative, message") << "en_US" << "-1" << "normal" << true << false << "-1" << "bad" << "txtA" << kNegative;
        QTest::newRow("negative, silent") << "en_US" << "-1" << "normal" << false << false << "0" << "bad" << "txtA" << "";
        // Any value below zero, however small, gets the negative message rather than the numeric
        // one.
        QTest::newRow("tiny negative") << "en_US" << "-0.001" << "normal" << true << false << "-0.001" << "bad" << "txtA" << kNegative;
    }
    void numeric() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, before);
        QFETCH(bool, showMessage);
        QFETCH(bool, passed);
        QFETCH(QString, textAfter);
        QFETCH(QString, coloursAfter);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        TestFixture fx(false);
        QLocale::setDefault(QLocale(locale));
        Probe p;
        p.txtA->setText(text);
        paint(p.txtA, before);
        AtMessage seen;
        watch(fx, seen, p.txtA);
        // The busy cursor is set first, so the watch can show that the check switches to the
        // normal cursor before its message.
        platform::setBusyCursor();

        QCOMPARE(ValidateNumeric(p.txtA, showMessage), passed);
        QCOMPARE(p.txtA->text(), textAfter);
        QCOMPARE(colourName(p.txtA), coloursAfter);
        QCOMPARE(p.focusName(), focus);
        verifyMessage(fx.prompter(), message);
        if (!message.isEmpty()) {
            QCOMPARE(seen.colours, QStringList{"bad"});  // marked before the message
            QCOMPARE(seen.busy, QList<bool>{false});     // default cursor for the message
        }
    }

    void minMax_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("coloursAfter");
        QTest::addColumn<QString>("message");
        // Exactly 0 passes whatever the limits and leaves the colours alone.
        QTest::newRow("zero") << "0" << 40.0 << 240.0 << "bad" << true << "bad" << "";
        // 0.00 is zero too: the value decides, not the text.
        QTest::newRow("zero written long") << "0.00" << 40.0 << 240.0 << "normal" << true << "normal" << "";
        // Both limits are inclusive.
        QTest::newRow("lower end") << "40" << 40.0 << 240.0 << "bad" << true << "normal" << "";
        QTest::newRow("upper end") << "240" << 40.0 << 240.0 << "bad" << true << "normal" << "";
        // The limits in the message are written without trailing zeros: 240.0 shows as 240.
        QTest::newRow("above") << "240.5" << 40.0 << 240.0 << "normal" << false << "bad"
                               << "Please enter a value between 40 and 240.";
        QTest::newRow("below") << "39.9" << 40.0 << 240.0 << "normal" << false << "bad"
                               << "Please enter a value between 40 and 240.";
        QTest::newRow("negative limit") << "-20" << -20.0 << 100.0 << "bad" << true << "normal" << "";
        QTest::newRow("below negative") << "-21" << -20.0 << 100.0 << "normal" << false << "bad"
                                        << "Please enter a value between -20 and 100.";
        QTest::newRow("fractional limits") << "0.25" << 0.5 << 1.5 << "normal" << false << "bad"
                                           << "Please enter a value between 0.5 and 1.5.";
        // Grouping commas are read, so 1,000 is a thousand and lies above 110.
        QTest::newRow("grouped") << "1,000" << 20.0 << 110.0 << "normal" << false << "bad"
                                 << "Please enter a value between 20 and 110.";
        // Not a number: the check fails with the numeric message, no error window.
        QTest::newRow("text") << "abc" << 20.0 << 110.0 << "normal" << false << "bad" << kNotNumeric;
        QTest::newRow("empty") << "" << 20.0 << 110.0 << "normal" << false << "bad" << kNotNumeric;
        QTest::newRow("overflow") << "1e400" << 20.0 << 110.0 << "normal" << false << "bad" << kNotNumeric;
    }
    void minMax() {
        QFETCH(QString, text);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, before);
        QFETCH(bool, passed);
        QFETCH(QString, coloursAfter);
        QFETCH(QString, message);
        TestFixture fx(false);
        Probe p;
        p.txtA->setText(text);
        paint(p.txtA, before);
        AtMessage seen;
        watch(fx, seen, p.txtA);
        platform::setBusyCursor();

        QCOMPARE(ValidateMinMax(p.txtA, min, max), passed);
        QCOMPARE(p.txtA->text(), text);
        QCOMPARE(colourName(p.txtA), coloursAfter);
        QCOMPARE(p.focusName(), QString("txtOther"));  // range checks leave the focus alone
        verifyMessage(fx.prompter(), message);
        if (!message.isEmpty()) {
            QCOMPARE(seen.colours, QStringList{before});  // the message comes before the colours
            QCOMPARE(seen.busy, QList<bool>{false});
        }
    }

    void valueRange_data() {
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("minColours");
        QTest::addColumn<QString>("maxColours");
        QTest::addColumn<QString>("message");
        // Only a minimum strictly below the maximum passes.
        QTest::newRow("below") << "10" << "20" << true << "normal" << "normal" << "";
        QTest::newRow("negative below zero") << "-5" << "0" << true << "normal" << "normal" << "";
        QTest::newRow("by a hair") << "50" << "50.001" << true << "normal" << "normal" << "";
        // On failure both boxes are marked.
        QTest::newRow("equal") << "50" << "50" << false << "bad" << "bad" << kMinBelowMax;
        // The values are compared as numbers, so 50 and 50.0 are equal and fail.
        QTest::newRow("equal, written apart") << "50" << "50.0" << false << "bad" << "bad" << kMinBelowMax;
        QTest::newRow("above") << "60" << "50" << false << "bad" << "bad" << kMinBelowMax;
        // Not a number: only the box without a number is marked, no error window.
        QTest::newRow("min text") << "abc" << "50" << false << "bad" << "normal" << kNotNumeric;
        QTest::newRow("max empty") << "10" << "" << false << "normal" << "bad" << kNotNumeric;
        QTest::newRow("both text") << "a" << "b" << false << "bad" << "bad" << kNotNumeric;
    }
    void valueRange() {
        QFETCH(QString, minText);
        QFETCH(QString, maxText);
        QFETCH(bool, passed);
        QFETCH(QString, minColours);
        QFETCH(QString, maxColours);
        QFETCH(QString, message);
        TestFixture fx(false);
        Probe p;
        p.txtA->setText(minText);
        p.txtB->setText(maxText);
        // Start from the other state, so each change shows.
        paint(p.txtA, passed ? "bad" : "normal");
        paint(p.txtB, passed ? "bad" : "normal");
        AtMessage seen;
        // Only the minimum box is watched; failing rows paint it normal beforehand, so normal at
        // prompt time shows the colours change after the message.
        watch(fx, seen, p.txtA);

        QCOMPARE(ValidateValueRange(p.txtA, p.txtB), passed);
        QCOMPARE(colourName(p.txtA), minColours);
        QCOMPARE(colourName(p.txtB), maxColours);
        QCOMPARE(p.focusName(), QString("txtOther"));
        verifyMessage(fx.prompter(), message);
        if (!message.isEmpty()) QCOMPARE(seen.colours, QStringList{"normal"});  // message first
    }

    void valueEntered_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("showMessage");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("coloursAfter");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("busyAfter");
        // Without its message an empty box is neither marked nor focused; only the cursor resets.
        QTest::newRow("empty, silent") << "" << false << "normal" << false << "normal" << "txtOther" << "" << false;
        QTest::newRow("empty, silent, was bad") << "" << false << "bad" << false << "bad" << "txtOther" << "" << false;
        QTest::newRow("empty, message") << "" << true << "normal" << false << "bad" << "txtA" << kNoValue << false;
        // Any non-empty text passes and clears bad colours; the busy cursor is left as it was.
        QTest::newRow("text clears bad") << "abc" << false << "bad" << true << "normal" << "txtOther" << "" << true;
        QTest::newRow("zero") << "0" << true << "bad" << true << "normal" << "txtOther" << "" << true;
        // A single blank counts as entered, unlike in the numeric check.
        QTest::newRow("a blank is text") << " " << true << "bad" << true << "normal" << "txtOther" << "" << true;
    }
    void valueEntered() {
        QFETCH(QString, text);
        QFETCH(bool, showMessage);
        QFETCH(QString, before);
        QFETCH(bool, passed);
        QFETCH(QString, coloursAfter);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        QFETCH(bool, busyAfter);
        TestFixture fx(false);
        Probe p;
        p.txtA->setText(text);
        paint(p.txtA, before);
        AtMessage seen;
        watch(fx, seen, p.txtA);
        platform::setBusyCursor();

        QCOMPARE(ValidateValueEntered(p.txtA, showMessage), passed);
        QCOMPARE(p.txtA->text(), text);
        QCOMPARE(colourName(p.txtA), coloursAfter);
        QCOMPARE(p.focusName(), focus);
        // busyAfter shows when the cursor is reset: only when the box is empty.
        QCOMPARE(platform::isBusyCursor(), busyAfter);
        verifyMessage(fx.prompter(), message);
        if (!message.isEmpty()) QCOMPARE(seen.colours, QStringList{"bad"});
    }

    void itemSelected_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("showMessage");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("coloursAfter");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        // Nothing chosen: always marked and focused; the message only when asked for.
        QTest::newRow("combo, none, silent") << "cmboList" << false << false << false << "bad" << "cmboList" << "";
        QTest::newRow("combo, none, message") << "cmboList" << false << true << false << "bad" << "cmboList" << kNoValue;
        QTest::newRow("combo, chosen") << "cmboList" << true << true << true << "normal" << "txtOther" << "";
        QTest::newRow("list, none, silent") << "lstList" << false << false << false << "bad" << "lstList" << "";
        QTest::newRow("list, none, message") << "lstList" << false << true << false << "bad" << "lstList" << kNoValue;
        QTest::newRow("list, chosen") << "lstList" << true << false << true << "normal" << "txtOther" << "";
    }
    void itemSelected() {
        QFETCH(QString, control);
        QFETCH(bool, chosen);
        QFETCH(bool, showMessage);
        QFETCH(bool, passed);
        QFETCH(QString, coloursAfter);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        TestFixture fx(false);
        Probe p;
        bool result = false;
        QWidget* box = nullptr;
        // Both controls start from the opposite colour, so each change shows.
        paint(p.cmboList, chosen ? "bad" : "normal");
        paint(p.lstList, chosen ? "bad" : "normal");
        if (control == "cmboList") {
            box = p.cmboList;
            // Setting an index makes the combo count as chosen.
            if (chosen) p.cmboList->setCurrentIndex(1);
            result = ValidateItemSelected(p.cmboList, showMessage);
        } else {
            box = p.lstList;
            if (chosen) p.lstList->setCurrentRow(0);
            result = ValidateItemSelected(p.lstList, showMessage);
        }
        QCOMPARE(result, passed);
        QCOMPARE(colourName(box), coloursAfter);
        QCOMPARE(p.focusName(), focus);
        verifyMessage(fx.prompter(), message);
        // A drop-down list shows its face in the button colours: they change too.
        const QColor face = box->palette().color(QPalette::Button);
        // Bad colours set the Button role to light yellow; normal colours leave it some other
        // colour.
        QCOMPARE(face == platform::vbColor(platform::kVbLightYellow), coloursAfter == "bad");
    }

    void pipeSize_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("passed");
        // An empty size passes whatever the unit.
        QTest::newRow("empty") << "" << "" << true;
        QTest::newRow("empty, metric") << "" << "Metric" << true;
        QTest::newRow("imperial") << "3/4\" Type 'K'" << "" << true;
        // Only the exact unit Metric picks the metric labels; any other unit, even metric in lower
        // case, looks up the imperial ones.
        QTest::newRow("any other unit is imperial") << "3/4\" Type 'K'" << "Imperial" << true;
        // The label itself matches without regard to letter case.
        QTest::newRow("case does not matter") << "3/4\" type 'k'" << "" << true;
        QTest::newRow("metric") << "DN20 Type 'K'" << "Metric" << true;
        QTest::newRow("metric label as imperial") << "DN20 Type 'K'" << "" << false;
        QTest::newRow("imperial label as metric") << "3/4\" Type 'K'" << "Metric" << false;
        QTest::newRow("unit compared exactly") << "DN20 Type 'K'" << "metric" << false;
        // Text with extra quotes or statement fragments is matched as a literal label, so it finds
        // no row and fails.
        QTest::newRow("trailing apostrophe") << "3/4\" Type 'K''" << "" << false;
        QTest::newRow("quote games") << "' OR '1'='1" << "" << false;
        QTest::newRow("statement games") << "x'; DELETE FROM tblPipeMaster; --" << "Metric" << false;
        QTest::newRow("not in list") << "7\" Sch 40" << "" << false;
    }
    void pipeSize() {
        QFETCH(QString, size);
        QFETCH(QString, unit);
        QFETCH(bool, passed);
        TestFixture fx(false);
        {
            // A size whose labels carry apostrophes, in this test's own copy of the catalog.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "pipeRows");
            db.setDatabaseName(fx.catalogDb());
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Bound values carry the apostrophes into the row; the two labels are the imperial and
            // metric names of one size.
            QVERIFY(q.prepare("INSERT INTO tblPipeMaster VALUES (?, ?, 'Cu', 0.745, 0.436)"));
            q.addBindValue("3/4\" Type 'K'");
            q.addBindValue("DN20 Type 'K'");
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // Removed after the block, so no handle still uses the connection name.
        QSqlDatabase::removeDatabase("pipeRows");
        AtMessage seen;
        fx.prompter().onPrompt = [&](const RecordedPrompt&) { seen.busy << platform::isBusyCursor(); };
        platform::setBusyCursor();

        QCOMPARE(ValidatePipeSize(size, unit), passed);
        // A failing size shows a critical message titled Invalid.
        verifyMessage(fx.prompter(), passed ? QString() : kPipe, MsgIcon::Critical, "Invalid");
        if (!passed) QCOMPARE(seen.busy, QList<bool>{false});
        // A failing size leaves the normal cursor that was set for its message.
        QCOMPARE(platform::isBusyCursor(), passed);  // the cursor is left alone when the size passes
    }

    void pipeSizeWithoutCatalog() {
        TestFixture fx(false);
        // Deleting the fixture's catalog copy makes every lookup fail.
        QVERIFY(QFile::remove(fx.catalogDb()));
        // An empty size never looks at the catalog.
        QVERIFY(ValidatePipeSize("", ""));
        QCOMPARE(fx.prompter().prompts.size(), 0);
        QVERIFY(fx.errorReports().isEmpty());
        // Otherwise the failure goes to the error reporter and the size fails.
        QVERIFY(!ValidatePipeSize("2\" Sch 40", ""));
        QVERIFY(errorReported(fx, "ValidatePipeSize"));
        // The catalog failure goes to the error reporter instead of showing the pipe message.
        QVERIFY(!fx.prompter().messages().contains(kPipe));
    }

    // A missing control fails the check through the error reporter, under the check's name.
    void missingControlIsReported_data() {
        QTest::addColumn<QString>("check");
        QTest::newRow("numeric") << "ValidateNumeric";
        QTest::newRow("min max") << "ValidateMinMax";
        QTest::newRow("range") << "ValidateValueRange";
        QTest::newRow("entered") << "ValidateValueEntered";
        QTest::newRow("combo") << "ValidateItemSelected";
    }
    void missingControlIsReported() {
        QFETCH(QString, check);
        TestFixture fx(false);
        QLineEdit box;
        bool result = true;
        // Each branch passes a null control; for the range check, only the maximum box is null.
        if (check == "ValidateNumeric") result = ValidateNumeric(nullptr, true);
        if (check == "ValidateMinMax") result = ValidateMinMax(nullptr, 1, 2);
        if (check == "ValidateValueRange") result = ValidateValueRange(&box, nullptr);
        if (check == "ValidateValueEntered") result = ValidateValueEntered(nullptr, false);
        // The cast picks the combo-box form of ValidateItemSelected, since a bare null would fit
        // both the combo and list forms.
        if (check == "ValidateItemSelected") result = ValidateItemSelected(static_cast<QComboBox*>(nullptr), false);
        QVERIFY(!result);
        QVERIFY(errorReported(fx, check));
    }

    // In a window's leave check, a failed numeric check keeps the user in the box.
    void leaveCheckKeepsTheFocus() {
        TestFixture fx;
        class frmProbe : public platform::Form {
        public:
            frmProbe() : Form("frmProbe") {}
            QLineEdit* txtSOPMin = nullptr;
            QLineEdit* txtSOPMax = nullptr;

        protected:
            void createControls() override {
                txtSOPMin = new QLineEdit(body());
                txtSOPMin->setObjectName("txtSOPMin");
                txtSOPMax = new QLineEdit(body());
                txtSOPMax->setObjectName("txtSOPMax");
                platform::placeTwips(txtSOPMin, 120, 120, 1500, 300);
                platform::placeTwips(txtSOPMax, 120, 600, 1500, 300);
                // The leave check runs ValidateNumeric when the focus tries to leave txtSOPMin; a
                // false result keeps the focus there.
                setLeaveCheck(txtSOPMin, [this] { return ValidateNumeric(txtSOPMin, true); });
            }
            void onLoad() override { setTwipsSize(4000, 2500); }
        };
        auto& f = platform::Forms::get<frmProbe>();
        f.Show();
        QApplication::setActiveWindow(fx.mainWindow());
        // -5 fails with the negative message.
        f.txtSOPMin->setText("-5");
        f.txtSOPMin->setFocus();
        QTRY_VERIFY(f.txtSOPMin->hasFocus());
        // Clicking the other box tries to move the focus, which triggers the leave check.
        QTest::mouseClick(f.txtSOPMax, Qt::LeftButton);
        QCOMPARE(fx.prompter().messages(), QStringList{kNegative});
        QVERIFY(f.txtSOPMin->hasFocus());
        QCOMPARE(colourName(f.txtSOPMin), QString("bad"));

        fx.prompter().clear();
        f.txtSOPMin->setText("5");
        QTest::mouseClick(f.txtSOPMax, Qt::LeftButton);
        QCOMPARE(fx.prompter().messages(), QStringList());
        // QTRY, because the focus moves through the event loop after the click.
        QTRY_VERIFY(f.txtSOPMax->hasFocus());
        QCOMPARE(colourName(f.txtSOPMin), QString("normal"));
    }

    // The cores decide alone; windows of later tasks rely on these outcomes.
    void coresNeedNoWindow() {
        // With no message asked for, the core asks for the text 0, bad colours and the focus, and
        // carries no message.
        const CheckOutcome silent = checkNumeric("-1", false);
        QVERIFY(!silent.passed);
        QCOMPARE(silent.newText, std::optional<QString>("0"));
        QCOMPARE(silent.colours, BoxColours::Bad);
        QVERIFY(silent.takeFocus);
        QVERIFY(!silent.message);

        const CheckOutcome range = checkMinMax("240.5", 40, 240);
        // A range failure does not take the focus and shows its message before changing colours.
        QVERIFY(!range.passed && !range.takeFocus && range.messageFirst);
        QCOMPARE(range.message->text, QString("Please enter a value between 40 and 240."));
        // 212 stays whole and 0.5 keeps its one decimal.
        QCOMPARE(rangeMessage(0.5, 212), QString("Please enter a value between 0.5 and 212."));

        // Equal limits mark both boxes bad without moving the focus.
        const CheckOutcome equal = checkValueRange("50", "50");
        QCOMPARE(equal.colours, BoxColours::Bad);
        QCOMPARE(equal.maxColours, BoxColours::Bad);
        QVERIFY(!equal.takeFocus);

        const CheckOutcome entered = checkValueEntered("", false);
        // A silent check of an empty box only asks for the default cursor and keeps the colours.
        QVERIFY(!entered.passed && entered.defaultCursor && !entered.takeFocus);
        QCOMPARE(entered.colours, BoxColours::Keep);
    }

    // Limits in the message never follow the user's decimal separator.
    void rangeMessageIgnoresTheLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(rangeMessage(0.5, 1.5), QString("Please enter a value between 0.5 and 1.5."));
        // Input still follows the locale: under German rules 1,2 is 1.2, inside 0.5 to 1.5.
        QVERIFY(checkMinMax("1,2", 0.5, 1.5).passed);
    }
};

BRONTAVIK_TEST_MAIN(ValidationTest)
#include "validation_test.moc"
