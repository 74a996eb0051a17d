// The typical specifications window and the tank specification window: the blanks of the
// typical texts, the filled text of a stored tank, and what each window leaves on the
// clipboard.
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "selection/specsrules.h"
#include "selection/specstore.h"
#include "selection/ui/frmresultspecs.h"
#include "selection/ui/frmspecs.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/taskwindows.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>

using platform::Forms;
using platform::MsgResult;

namespace {

const QString kLf = QStringLiteral("\n\r");

// A typical text of our own: every placeholder in the body and in the last line.
void addSpec(TestFixture& fx, const QString& code, const QVariantMap& more = {}) {
    QVariantMap row{{"Submittal", code},
                    {"Spec1", "Furnish @Qty@ Model @ModelNo@ tank(s) of @TankGal@, @TankOD@ x @TankOAL@ in, "},
                    {"Spec2", "connection @SysConn@, @WkPressure@ psig, precharge @Precharge@ psig, "},
                    {"Spec3", "@MakeUpCapacity@ gal make-up, @Hp@ hp, @qty@ kept."},
                    {"LastLine", "Supplied through @Rep@ (@Qty@)."}};
    for (auto it = more.begin(); it != more.end(); ++it) row.insert(it.key(), it.value());
    testdata::insertRow(fx.catalogDb(), "tblSpecMaster", row);
}

QPlainTextEdit* box(platform::Form& f) {
    return f.findChild<QPlainTextEdit*>("txtSpecBox");
}
void copy(platform::Form& f) {
    f.findChild<QToolButton*>("cmdCopy")->click();
}

bool wholeTextSelected(QPlainTextEdit* b) {
    const QTextCursor c = b->textCursor();
    return c.selectionStart() == 0 && c.selectionEnd() == b->document()->characterCount() - 1;
}

}  // namespace

class SpecWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void blanksFollowTheirPlaceholder() {
        SpecRow row;
        row.pieces[0] = "A @Qty@ B @TankGal@ C @Rep@ D @qty@ E @Hp";
        row.pieces[1] = "@ F @TankG";  // a placeholder cut between pieces is still one
        row.pieces[2] = "al@";
        row.lastLine = "@Qty@ / @ModelNo@ / @MakeUpCapacity@";
        QCOMPARE(selection::blankedSpecificationText(row),
                 "A ____ B ______ C ______ D @qty@ E ______ F ______" + kLf + "______ / ______ / ______");
        QCOMPARE(selection::blankedSpecificationText(SpecRow()), kLf);
    }

    void clipboardRules() {
        const QString filled = "one" + kLf + "two";
        // Unedited, the text goes as it is; edited, every break is the program's pair.
        QCOMPARE(selection::clipboardTextOf("one\ntwo", filled), filled);
        QCOMPARE(selection::clipboardTextOf("one\ntwo!\nthree", filled), "one" + kLf + "two!" + kLf + "three");
        QVERIFY(selection::mayClearClipboard(filled, filled));
        QVERIFY(!selection::mayClearClipboard("something else", filled));
        QVERIFY(!selection::mayClearClipboard("", ""));
    }

    void typicalWindowShowsTheCodeOfEachOption_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("code");
        QTest::newRow("RME 1000 up") << "OptRME2"
                                     << "RME3";
        QTest::newRow("KQE 1000 up") << "OptKQE2"
                                     << "KQE3";
        QTest::newRow("KQE 700") << "OptKQE3"
                                 << "KQE4";
        QTest::newRow("package") << "optHMU"
                                 << "GMP4";
    }
    void typicalWindowShowsTheCodeOfEachOption() {
        QFETCH(QString, option);
        QFETCH(QString, code);
        TestFixture fx;
        auto& w = Forms::get<frmSpecs>();
        w.Show();
        QVERIFY(box(w)->toPlainText().isEmpty());
        QCOMPARE(BrontavikMain::instance()->statusText(1),
                 QString("Copy & paste specifications to another application"));
        QCOMPARE(w.findChildren<QRadioButton*>().size(), 18);
        w.findChild<QRadioButton*>(option)->click();
        const auto row = selection::readSpecRow(code);
        QVERIFY(row);
        QCOMPARE(box(w)->toPlainText(), platform::displayText(selection::blankedSpecificationText(*row)));
        QVERIFY(!box(w)->toPlainText().contains('@'));
        QVERIFY(wholeTextSelected(box(w)));
        QVERIFY(fx.errorReports().isEmpty());
    }

    void typicalWindowLeavesForeignClipboardTextAlone() {
        TestFixture fx;
        addSpec(fx, "T1");
        auto& w = Forms::get<frmSpecs>();
        w.Show();
        fx.prompter().clipboard = "from another program";
        w.FillSpecsBox("T1");
        QCOMPARE(fx.prompter().clipboard, QString("from another program"));
        // Closing without a Copy asks nothing.
        w.Unload();
        QVERIFY(fx.prompter().prompts.isEmpty());
        QCOMPARE(fx.prompter().clipboard, QString("from another program"));
    }

    // Copy puts the text with its line pairs; "No" on closing clears only the window's own copy.
    void copyAndTheQuestionOnClosing_data() {
        QTest::addColumn<bool>("copiedElsewhere");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("no clears the copy") << false << int(MsgResult::No) << true;
        QTest::newRow("yes keeps it") << false << int(MsgResult::Yes) << false;
        QTest::newRow("no keeps what was copied since") << true << int(MsgResult::No) << false;
    }
    void copyAndTheQuestionOnClosing() {
        QFETCH(bool, copiedElsewhere);
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        TestFixture fx;
        addSpec(fx, "T1");
        auto& w = Forms::get<frmSpecs>();
        w.Show();
        w.FillSpecsBox("T1");
        copy(w);
        const QString copied = fx.prompter().clipboard;
        QVERIFY(copied.contains("(______)."));
        QVERIFY(copied.contains(kLf));
        QCOMPARE(copied, selection::blankedSpecificationText(*selection::readSpecRow("T1")));
        if (copiedElsewhere) fx.prompter().clipboard = "the user's own";
        fx.prompter().msgAnswers.enqueue(MsgResult(answer));
        w.Unload();
        QCOMPARE(fx.prompter().prompts.size(), 1);
        const RecordedPrompt& q = fx.prompter().prompts[0];
        QCOMPARE(q.text, QString("Do you wish to keep your selection on the clipboard?"));
        QCOMPARE(q.title, QString("Save?"));
        QCOMPARE(q.buttons, platform::MsgButtons::YesNo);
        const QString expected = cleared ? QString() : copiedElsewhere ? QString("the user's own") : copied;
        QCOMPARE(fx.prompter().clipboard, expected);
    }

    void editedTextIsCopiedWithTheProgramsLineBreaks() {
        TestFixture fx;
        addSpec(fx, "T1", {{"Spec1", "Body"}, {"Spec2", ""}, {"Spec3", ""}, {"LastLine", "Last"}});
        auto& w = Forms::get<frmSpecs>();
        w.Show();
        w.FillSpecsBox("T1");
        box(w)->moveCursor(QTextCursor::End);
        box(w)->insertPlainText("\nAdded");
        copy(w);
        QCOMPARE(fx.prompter().clipboard, "Body" + kLf + "Last" + kLf + "Added");
    }

    // The tank's values in their text forms; nothing the tank lacks is an error.
    void tankTextFillsTheStoredValues() {
        TestFixture fx;
        addSpec(fx, "T1");
        testdata::addModel(fx, "QX-1234", "QX", 1234, 600,
                           {{"Submittal", "T1"},
                            {"TankOD", 24.5},
                            {"OAL", 36},
                            {"TankSysConn", 1.5},
                            {"TankWkPressure", 125},
                            {"Precharge", 12},
                            {"MakeUpCapacity", 50},
                            {"PumpHp", 0.5}});
        testdata::addTank(fx, "J1.1", {{"Qty", 2}, {"ModelNo", "QX-1234"}});
        // The user's postal code has no representative: "@Rep@" simply goes.
        testdata::insertRow(fx.userDb(), "tblUser", {{"PostalCode", "ZZZZZ"}});
        QCOMPARE(selection::tankSpecificationText("J1.1"),
                 "Furnish 2 Model QX-1234 tank(s) of 1,234 gal, 24.5 x 36 in, connection 1-1/2\", 125 psig, "
                 "precharge 12 psig, 50 gal make-up, 0.5 hp, @qty@ kept." +
                     kLf + "Supplied through  (2).");
    }

    void tankTextOfMissingOrEmptyValues_data() {
        QTest::addColumn<QString>("tankId");
        QTest::addColumn<QString>("expected");
        // A tank ID that names no row shows no text at all (the box then says there is none).
        QTest::newRow("no such tank") << "J9.9" << QString();
        QTest::newRow("tank without model") << "J1.2" << kLf;
        QTest::newRow("null figures") << "J1.3"
                                      << "Furnish  Model QX-NULL tank(s) of ,  x  in, connection , "
                                         " psig, precharge  psig,  gal make-up,  hp, @qty@ kept." +
                                             kLf + "Supplied through  ().";
    }
    void tankTextOfMissingOrEmptyValues() {
        QFETCH(QString, tankId);
        QFETCH(QString, expected);
        TestFixture fx;
        addSpec(fx, "T1");
        testdata::addModel(fx, "QX-NULL", "QX", QVariant(), QVariant(), {{"Submittal", "T1"}});
        testdata::addTank(fx, "J1.2", {{"Qty", 1}});
        testdata::addTank(fx, "J1.3", {{"Qty", QVariant()}, {"ModelNo", "QX-NULL"}});
        ctx::TankID.write(tankId);
        auto& w = Forms::get<frmResultSpecs>();
        w.Show();
        QCOMPARE(box(w)->toPlainText(), platform::displayText(expected));
        QVERIFY2(fx.errorReports().isEmpty(), qPrintable(fx.errorReports().join('\n')));
    }

    void tankWindowFollowsTheTankOfItsOpener() {
        TestFixture fx;
        addSpec(fx, "T1");
        testdata::addModel(fx, "QX-10", "QX", 10, 5, {{"Submittal", "T1"}});
        testdata::addModel(fx, "QX-20", "QX", 20, 10, {{"Submittal", "T1"}});
        testdata::addTank(fx, "J1.1", {{"Qty", 1}, {"ModelNo", "QX-10"}});
        testdata::addTank(fx, "J1.2", {{"Qty", 3}, {"ModelNo", "QX-20"}});
        fx.prompter().clipboard = "from another program";
        ctx::TankID.write("J1.1");
        auto& w = Forms::get<frmResultSpecs>();
        w.Show();
        QVERIFY(box(w)->toPlainText().startsWith("Furnish 1 Model QX-10 "));
        QVERIFY(wholeTextSelected(box(w)));
        QCOMPARE(fx.prompter().clipboard, QString("from another program"));

        // The user edits the text; another window comes first and its task names tank
        // J1.2; back at the front, the window keeps its tank and the edit.
        box(w)->setPlainText("Edited: " + box(w)->toPlainText());
        auto& other = Forms::get<frmSpecs>();
        other.Show();
        ctx::TankID.write("J1.2");
        w.Show();
        QCOMPARE(w.shownTank(), std::optional<QString>("J1.1"));
        QVERIFY(box(w)->toPlainText().startsWith("Edited: Furnish 1 Model QX-10 "));
        // Asked for by a window of that same tank: still the edited text.
        ctx::TankID.write("J1.1");
        QVERIFY(ShowBeside(w));
        QVERIFY(box(w)->toPlainText().startsWith("Edited: "));

        // Asked for by a window of tank J1.2: after Yes to dropping the edit of J1.1's text,
        // that tank's text, selected whole.
        other.Show();
        ctx::TankID.write("J1.2");
        fx.prompter().msgAnswers << platform::MsgResult::Yes;
        QVERIFY(ShowBeside(w));
        QCOMPARE(fx.prompter().messages(),
                 QStringList{"The specification text of tank J1.1 has been changed!\n\rDiscard the changes?"});
        QCOMPARE(w.shownTank(), std::optional<QString>("J1.2"));
        QVERIFY(box(w)->toPlainText().startsWith("Furnish 3 Model QX-20 "));
        QVERIFY(wholeTextSelected(box(w)));

        // Asked for by a tank not saved yet: nothing of J1.2, and the box says there is none.
        other.Show();
        ctx::TankID.write("");
        QVERIFY(ShowBeside(w));
        QCOMPARE(w.shownTank(), std::nullopt);
        QCOMPARE(box(w)->toPlainText(), QString());
        QVERIFY(!box(w)->placeholderText().isEmpty());
        QCOMPARE(fx.prompter().clipboard, QString("from another program"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // The copied flag belongs to one opening: the next opening, closed without Copy, asks
    // nothing and leaves the copy the user kept. After a Copy, "No" leaves the clipboard
    // alone unless it still holds this window's copy.
    void tankWindowAsksAfterItsOwnCopyAndClearsOnlyThat() {
        TestFixture fx;
        addSpec(fx, "T1");
        testdata::addModel(fx, "QX-10", "QX", 10, 5, {{"Submittal", "T1"}});
        testdata::addTank(fx, "J1.1", {{"Qty", 1}, {"ModelNo", "QX-10"}});
        ctx::TankID.write("J1.1");
        auto& w = Forms::get<frmResultSpecs>();
        w.Show();
        copy(w);
        const QString copied = fx.prompter().clipboard;
        QVERIFY(copied.startsWith("Furnish 1 Model QX-10"));
        QVERIFY(copied.contains(kLf));
        fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
        w.Unload();
        QCOMPARE(fx.prompter().clipboard, copied);

        w.Show();
        fx.prompter().msgAnswers.enqueue(MsgResult::No);
        w.Unload();
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QCOMPARE(fx.prompter().clipboard, copied);

        fx.prompter().msgAnswers.clear();
        w.Show();
        copy(w);
        fx.prompter().clipboard = "pasted from elsewhere";
        fx.prompter().msgAnswers.enqueue(MsgResult::No);
        w.Unload();
        QCOMPARE(fx.prompter().prompts.size(), 2);
        QCOMPARE(fx.prompter().clipboard, QString("pasted from elsewhere"));
    }
};

BRONTAVIK_TEST_MAIN(SpecWindowsTest)
#include "specwindows_test.moc"
