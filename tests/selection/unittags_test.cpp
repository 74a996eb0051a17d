// Unit tags: how a stored tag is split into the window's two boxes, and what the window
// writes back: the rows the user changed, into the tank it loaded, and nothing else; tags
// typed and not stored go only after a question naming their tank.
#include "selection/selectiondata.h"
#include "support/fixture.h"
#include "support/testmain.h"

#include "selection/unittagrules.h"
#include "selection/unittagstore.h"
#include "selection/ui/frmunittagdata.h"
#include "shell/registrycontext.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/taskwindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using platform::Forms;
using selection::TagParts;

namespace {

QLineEdit* prefix(platform::Form& f, int row) {
    return f.findChild<QLineEdit*>(QString("txtPrefix1_%1").arg(row));
}
QLineEdit* suffix(platform::Form& f, int row) {
    return f.findChild<QLineEdit*>(QString("txtSuffix1_%1").arg(row));
}

// The rows shown (-1 when a row shows only some of its controls).
int shownRows(platform::Form& f) {
    int n = 0;
    for (int i = 0; i < 10; ++i) {
        const bool shown = prefix(f, i)->isVisibleTo(&f);
        if (suffix(f, i)->isVisibleTo(&f) != shown ||
            f.findChild<QLabel*>(QString("lblUnitNo1_%1").arg(i))->isVisibleTo(&f) != shown)
            return -1;
        if (shown) ++n;
    }
    return n;
}

QVariantList storedTags(const TestFixture& fx, const QString& tankId) {
    platform::Connection cn(platform::DbDescription{fx.userDb(), true, {}});
    const auto r = cn.first("SELECT * FROM tblJobData WHERE TankID = ?", {tankId});
    QVariantList out;
    for (int unit = 1; unit <= 10; ++unit) out << r->value(selection::tagField(unit));
    return out;
}

// Tanks J1.1 (two units, tag A-1) and J2.1 (one unit, tag B-1), and the window opened
// beside the results of J1.1.
frmUnitTagData& tagsOfJ1BesideJ2(const TestFixture& fx) {
    testdata::addTank(fx, "J1.1", {{"Qty", 2}, {"TagID01", "A-1"}});
    testdata::addTank(fx, "J2.1", {{"Qty", 1}, {"TagID01", "B-1"}});
    auto& w = Forms::get<frmUnitTagData>();
    ctx::TankID.write("J1.1");
    ShowBeside(w);
    return w;
}

}  // namespace

class UnitTagsTest : public QObject {
    Q_OBJECT
private slots:
    void storedTagsSplitIntoTheirBoxes_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("AB-12") << QVariant("AB-12") << "AB"
                               << "12";
        QTest::newRow("-7") << QVariant("-7") << ""
                            << "7";
        QTest::newRow("PUMP-") << QVariant("PUMP-") << "PUMP"
                               << "";
        QTest::newRow("A-B-C") << QVariant("A-B-C") << "A"
                               << "B-C";
        QTest::newRow("ET0012, no hyphen") << QVariant("ET0012") << "ET001"
                                           << "2";
        QTest::newRow("P1, short") << QVariant("P1") << "P1"
                                   << "";
        QTest::newRow("long parts are cut") << QVariant("LONGPREFIX-SUFFIX12") << "LONGP"
                                            << "SUFFI";
        QTest::newRow("no tag") << QVariant("-") << ""
                                << "";
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << ""
                              << "";
    }
    void storedTagsSplitIntoTheirBoxes() {
        QFETCH(QVariant, stored);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QCOMPARE(selection::splitTag(stored), (TagParts{prefix, suffix}));
    }

    void scheduleTagsAndUnitCounts() {
        QCOMPARE(selection::scheduleTag("J1.2", 1, QVariant("-")), QString("J1.2.1"));
        QCOMPARE(selection::scheduleTag("J1.2", 3, QVariant()), QString("J1.2.3"));
        QCOMPARE(selection::scheduleTag("J1.2", 2, QVariant("P-1")), QString("P-1"));
        QCOMPARE(selection::tagField(10), QString("TagID10"));
        QCOMPARE(selection::tagField(11), QString());
        QCOMPARE(selection::unitCount(QVariant(3)), 3);
        QCOMPARE(selection::unitCount(QVariant(2.5)), 2);
        QCOMPARE(selection::unitCount(QVariant()), 0);
        QCOMPARE(selection::unitCount(QVariant(-4)), 0);
        QCOMPARE(selection::unitCount(QVariant(1e12)), 32767);
    }

    // Only the row typed into is written; tags left alone keep their stored text, however
    // it looks, and a Null tag stays Null.
    void okWritesOnlyTheRowsTheUserChanged() {
        TestFixture fx;
        testdata::addTank(fx, "J1.1",
                          {{"Qty", 3}, {"TagID01", "ET0012"}, {"TagID03", "P1"}, {"TagID04", "LONGPREFIX-SUFFIX12"}});
        ctx::TankID.write("J1.1");
        auto& w = Forms::get<frmUnitTagData>();
        w.Show();
        QCOMPARE(shownRows(w), 3);
        QCOMPARE(BrontavikMain::instance()->statusText(1), QString("Unit Tag ID(s)"));
        QCOMPARE(prefix(w, 0)->text(), QString("ET001"));
        QCOMPARE(suffix(w, 0)->text(), QString("2"));
        QCOMPARE(prefix(w, 3)->text(), QString("LONGP"));  // loaded, though hidden
        prefix(w, 1)->setText("AB");
        suffix(w, 1)->setText("12");
        // Changed and changed back: still as loaded.
        prefix(w, 2)->setText("X");
        prefix(w, 2)->setText("P1");
        w.findChild<QToolButton*>("cmdOK")->click();
        QVERIFY(!w.isLoaded());
        const QVariant null(QMetaType(QMetaType::QString));
        const QVariantList tags = storedTags(fx, "J1.1");
        QCOMPARE(tags[0].toString(), QString("ET0012"));
        QCOMPARE(tags[1].toString(), QString("AB-12"));
        QCOMPARE(tags[2].toString(), QString("P1"));
        QCOMPARE(tags[3].toString(), QString("LONGPREFIX-SUFFIX12"));
        for (int i = 4; i < 10; ++i) QVERIFY(tags[i].isNull());
        QVERIFY(fx.errorReports().isEmpty());
    }

    void clearedBoxesStoreNoTag() {
        TestFixture fx;
        testdata::addTank(fx, "J1.1", {{"Qty", 1}, {"TagID01", "AB-12"}});
        ctx::TankID.write("J1.1");
        auto& w = Forms::get<frmUnitTagData>();
        w.Show();
        prefix(w, 0)->clear();
        suffix(w, 0)->clear();
        w.cmdOK_Click();
        QCOMPARE(storedTags(fx, "J1.1")[0].toString(), QString("-"));
    }

    // Another task names another tank while the window is open: OK still writes to the
    // tank whose tags it shows.
    void okWritesToTheTankItLoaded() {
        TestFixture fx;
        testdata::addTank(fx, "J1.1", {{"Qty", 2}});
        testdata::addTank(fx, "J1.2", {{"Qty", 2}});
        ctx::TankID.write("J1.1");
        auto& w = Forms::get<frmUnitTagData>();
        w.Show();
        ctx::TankID.write("J1.2");
        prefix(w, 0)->setText("HX");
        suffix(w, 0)->setText("1");
        w.cmdOK_Click();
        QCOMPARE(storedTags(fx, "J1.1")[0].toString(), QString("HX-1"));
        QVERIFY(storedTags(fx, "J1.2")[0].isNull());
    }

    // Asked for again while open: another tank, or the same one untouched (its quantity
    // may have changed), is read afresh; tags typed for the same tank and not stored stay.
    void askedAgainBesideItsOpener() {
        TestFixture fx;
        auto& w = tagsOfJ1BesideJ2(fx);
        QVERIFY(w.isLoaded());
        ctx::TankID.write("J2.1");
        QVERIFY(ShowBeside(w));
        QCOMPARE(w.loadedTank(), std::optional<QString>("J2.1"));
        QCOMPARE(prefix(w, 0)->text(), QString("B"));
        QCOMPARE(shownRows(w), 1);
        {
            platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
            cn.exec("UPDATE tblJobData SET Qty = 3 WHERE TankID = 'J2.1'");
        }
        QVERIFY(ShowBeside(w));
        QCOMPARE(shownRows(w), 3);
        prefix(w, 1)->setText("TYPED");
        QVERIFY(ShowBeside(w));
        QCOMPARE(prefix(w, 1)->text(), QString("TYPED"));
        // Kept for what was typed, it still shows as many units as the tank holds now.
        {
            platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
            cn.exec("UPDATE tblJobData SET Qty = 4 WHERE TankID = 'J2.1'");
        }
        QVERIFY(ShowBeside(w));
        QCOMPARE(shownRows(w), 4);
        QCOMPARE(prefix(w, 1)->text(), QString("TYPED"));
        w.cmdOK_Click();
        QCOMPARE(storedTags(fx, "J2.1")[1].toString(), QString("TYPED-"));
        QVERIFY(storedTags(fx, "J1.1")[1].isNull());
    }

    // Tags typed for J1.1 and not stored, then the window asked for by tank J2.1, or the
    // program ended: the question names J1.1 and its job with the window in front. No keeps
    // the tags on screen (and the program running); Yes lets them go: J2.1 opens afresh, or
    // the program ends; J1.1 on file is as it was.
    void typedTagsAskedAboutBeforeTheyGo_data() {
        QTest::addColumn<bool>("exit");
        QTest::addColumn<bool>("discard");
        QTest::newRow("another tank, No") << false << false;
        QTest::newRow("another tank, Yes") << false << true;
        QTest::newRow("Exit, No") << true << false;
        QTest::newRow("Exit, Yes") << true << true;
    }
    void typedTagsAskedAboutBeforeTheyGo() {
        QFETCH(bool, exit);
        QFETCH(bool, discard);
        TestFixture fx;
        auto& w = tagsOfJ1BesideJ2(fx);
        QVERIFY(w.isLoaded());
        prefix(w, 1)->setText("TYPED");
        QString inFront;
        fx.prompter().onPrompt = [&](const RecordedPrompt&) {
            inFront = Forms::activeForm() ? Forms::activeForm()->objectName() : QString();
        };
        fx.prompter().msgAnswers.enqueue(discard ? platform::MsgResult::Yes : platform::MsgResult::No);
        bool shown = false;
        if (exit) {
            BrontavikMain::instance()->mnuExit_Click();
        } else {
            ctx::TankID.write("J2.1");
            shown = ShowBeside(w);
        }
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QCOMPARE(fx.prompter().prompts.first().title, QString("Discard?"));
        QVERIFY2(fx.prompter().prompts.first().text.contains("tank J1.1 of job J1"),
                 qPrintable(fx.prompter().prompts.first().text));
        QCOMPARE(inFront, QString("frmUnitTagData"));
        QCOMPARE(fx.endCalls(), exit && discard ? 1 : 0);
        if (!discard) {
            QVERIFY(!shown && w.isLoaded());
            QCOMPARE(w.loadedTank(), std::optional<QString>("J1.1"));
            QCOMPARE(prefix(w, 1)->text(), QString("TYPED"));
        } else if (!exit) {
            QVERIFY(shown);
            QCOMPARE(w.loadedTank(), std::optional<QString>("J2.1"));
            QCOMPARE(prefix(w, 0)->text(), QString("B"));
        } else {
            QVERIFY(!w.isLoaded());
        }
        QVERIFY(storedTags(fx, "J1.1")[1].isNull());
    }

    // Brought to the front after its tank changed elsewhere (a package saved with another
    // quantity), it shows the tank as stored now; tags typed there and not stored stay, with
    // the rows of the quantity of now.
    void broughtToTheFrontShowsItsTankAsStoredNow() {
        TestFixture fx;
        testdata::addTank(fx, "J1.1", {{"Qty", 1}, {"TagID01", "A-1"}});
        auto& w = Forms::get<frmUnitTagData>();
        ctx::TankID.write("J1.1");
        w.Show();
        QCOMPARE(shownRows(w), 1);
        auto store = [&](const char* sql) {
            platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
            cn.exec(sql);
        };
        auto toTheFront = [&] {
            platform::Form* other = Forms::byName("frmSchedule");
            other->Show();
            QApplication::processEvents();
            w.Show();
            QApplication::processEvents();
        };
        store("UPDATE tblJobData SET Qty = 2, TagID02 = 'B-2' WHERE TankID = 'J1.1'");
        toTheFront();
        QCOMPARE(shownRows(w), 2);
        QCOMPARE(prefix(w, 1)->text(), QString("B"));

        prefix(w, 0)->setText("TYPED");
        store("UPDATE tblJobData SET Qty = 3 WHERE TankID = 'J1.1'");
        toTheFront();
        QCOMPARE(shownRows(w), 3);
        QCOMPARE(prefix(w, 0)->text(), QString("TYPED"));
        QVERIFY(fx.errorReports().isEmpty());
    }

    // The tank deleted from another window meanwhile: OK stores nothing, says so and stays open.
    void okOnADeletedTankSaysItIsGone() {
        TestFixture fx;
        testdata::addTank(fx, "J1.1", {{"Qty", 2}});
        ctx::TankID.write("J1.1");
        auto& w = Forms::get<frmUnitTagData>();
        w.Show();
        {
            platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
            cn.exec("DELETE FROM tblJobData");
        }
        prefix(w, 0)->setText("HX");
        w.cmdOK_Click();
        QVERIFY(w.isLoaded());
        QCOMPARE(fx.prompter().messages(), QStringList{"Tank J1.1 no longer exists!\n\rPlease open the job again."});
        platform::Connection cn(platform::DbDescription{fx.userDb(), false, {}});
        QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobData").toInt(), 0);
        QVERIFY(fx.errorReports().isEmpty());
    }

    void rowsShownByQuantity_data() {
        QTest::addColumn<QString>("tankId");
        QTest::addColumn<int>("rows");
        QTest::newRow("twelve units: ten rows") << "J1.12" << 10;
        QTest::newRow("null quantity") << "J1.0" << 0;
        QTest::newRow("no such tank") << "J9.9" << 0;
        QTest::newRow("no tank named") << "" << 0;
    }
    void rowsShownByQuantity() {
        QFETCH(QString, tankId);
        QFETCH(int, rows);
        TestFixture fx;
        testdata::addTank(fx, "J1.12", {{"Qty", 12}});
        testdata::addTank(fx, "J1.0", {{"Qty", QVariant()}});
        if (tankId.isEmpty())
            ctx::TankID.remove();
        else
            ctx::TankID.write(tankId);
        auto& w = Forms::get<frmUnitTagData>();
        w.Show();
        QCOMPARE(shownRows(w), rows);
        prefix(w, 0)->setText("Z");
        w.cmdOK_Click();
        QVERIFY(!w.isLoaded());
        QVERIFY(fx.errorReports().isEmpty());
        if (tankId == "J9.9" || tankId.isEmpty()) {
            platform::Connection cn(platform::DbDescription{fx.userDb(), true, {}});
            QCOMPARE(cn.scalar("SELECT COUNT(*) FROM tblJobData WHERE TagID01 IS NOT NULL").toInt(), 0);
        }
    }
};

BRONTAVIK_TEST_MAIN(UnitTagsTest)
#include "unittags_test.moc"
