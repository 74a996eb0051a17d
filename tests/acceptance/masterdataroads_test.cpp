// The user's own data walked as a user walks it: the name lists of engineers and
// contractors, the user setup and the representative window beside it. A name typed for one
// list never lands in the other, and the setup shows the ZIP code and representative on
// file now, whichever window stored them, and never writes an older one back.
#include "support/fixture.h"
#include "support/testmain.h"
#include "support/userwalk.h"

#include "platform/connection.h"
#include "shell/database.h"

#include <QLabel>
#include <QLineEdit>

using platform::MsgResult;

namespace {

void exec(const QString& sql, const QVariantList& binds = {}) {
    platform::Connection cn(dbConnection("User"));
    cn.exec(sql, binds);
}

QVariant scalar(const QString& sql) {
    platform::Connection cn(dbConnection("User"));
    return cn.scalar(sql);
}

// What a box or label of an open window shows.
QString text(const QString& window, const QString& control) {
    platform::Form* f = walk::window(window);
    if (!f) return "<not open>";
    if (auto* box = f->findChild<QLineEdit*>(control)) return box->text();
    if (auto* label = f->findChild<QLabel*>(control)) return label->text();
    return "<no " + control + ">";
}

}  // namespace

class MasterDataRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // A contractor typed, then Engineers: Yes to "Save?" and the file is locked by another
    // program. The switch stops as Cancel stops it: the window stays on Contractors with the
    // name unsaved, and a later Save stores it as a contractor.
    void failedSaveStopsTheSwitchOfLists() {
        TestFixture fx;
        QVERIFY(walk::menu("mnuContractors"));
        QVERIFY(walk::type("frmEngContMaster", "txtInput", "Typed Contractor"));
        {
            ExclusiveLock lock(fx.userDb());
            QVERIFY(lock.held());
            fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
            QVERIFY(walk::menu("mnuEngineers"));
            QCOMPARE(fx.prompter().prompts.last().title, QString("Save?"));
            QCOMPARE(text("frmEngContMaster", "lblHeader"), QString("Contractors"));
            QCOMPARE(fx.errorReports().size(), 1);
        }
        QCOMPARE(walk::window("frmEngContMaster")->caption(), QString("Maintain Contractors"));
        QCOMPARE(text("frmEngContMaster", "txtInput"), QString("Typed Contractor"));
        QVERIFY(walk::activate("frmEngContMaster"));
        QVERIFY(walk::press("frmEngContMaster", "bttnSave"));
        QCOMPARE(scalar("SELECT group_concat(fldName) FROM tblContractor").toString(), QString("Typed Contractor"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM tblEngineer").toInt(), 0);

        // Closing it with a name whose save fails keeps the window and the name as well.
        QVERIFY(walk::type("frmEngContMaster", "txtInput", "Second Contractor"));
        {
            ExclusiveLock lock(fx.userDb());
            fx.prompter().msgAnswers.enqueue(MsgResult::Yes);
            QVERIFY(!walk::window("frmEngContMaster")->Unload(platform::UnloadMode::ControlMenu));
        }
        QCOMPARE(text("frmEngContMaster", "txtInput"), QString("Second Contractor"));
        QCOMPARE(fx.errorReports().size(), 2);
    }

};

BRONTAVIK_TEST_MAIN(MasterDataRoadsTest)
#include "masterdataroads_test.moc"
