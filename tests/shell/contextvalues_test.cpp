// The typed names of the task context: they read and write the very names and texts
// that earlier builds stored, every Mode goes round, and a missing, an empty and an
// unknown Mode stay apart (a kept context puts an unknown one back as it was), and a
// window's copy of its task is written back as it was read.
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/filewriter.h"
#include "shell/registrycontext.h"
#include "shell/taskcontext.h"

#include <QFile>
#include <cerrno>

using ctx::TaskMode;
using platform::Hive;
using platform::Registry;

Q_DECLARE_METATYPE(TaskMode)

namespace {

QByteArray hiveText() {
    QFile f(Registry::hiveFile(Hive::CurrentUser));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setHiveText(const QByteArray& text) {
    QFile f(Registry::hiveFile(Hive::CurrentUser));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The current user's hive as an earlier build left it, the settings key's values in the
// order the program first writes them.
const QByteArray kEarlierHive =
    "[SOFTWARE\\\\Kestrelvanne\\\\Brontavik]\n"
    "DatabaseDirectory=sz:/home/rep/.local/share/brontavik\n"
    "Mode=sz:New\n"
    "JobID=sz:O'Hare Terminal\n"
    "TankID=sz:O'Hare Terminal.1\n"
    "TankClass=sz:Expansion Tank\n"
    "TankType=sz:RX\n"
    "\n";

}  // namespace

class ContextValuesTest : public QObject {
    Q_OBJECT
private slots:
    void earlierHiveFilesReadAndWriteTheSame() {
        TestFixture fx(false);
        setHiveText(kEarlierHive);
        QCOMPARE(ctx::DatabaseDirectory.text(), QString("/home/rep/.local/share/brontavik"));
        QVERIFY(ctx::Mode.read() == TaskMode::New);
        QCOMPARE(ctx::JobID.read(), std::optional<QString>("O'Hare Terminal"));
        QCOMPARE(ctx::TankID.text(), QString("O'Hare Terminal.1"));
        QCOMPARE(ctx::TankClass.text(), AppNameExpansion());
        QCOMPARE(ctx::TankType.text(), QString("RX"));

        QVERIFY(QFile::remove(Registry::hiveFile(Hive::CurrentUser)));
        QVERIFY(ctx::DatabaseDirectory.write("/home/rep/.local/share/brontavik"));
        QVERIFY(ctx::Mode.write(TaskMode::New));
        QVERIFY(ctx::JobID.write("O'Hare Terminal"));
        QVERIFY(ctx::TankID.write("O'Hare Terminal.1"));
        QVERIFY(ctx::TankClass.write(AppNameExpansion()));
        QVERIFY(ctx::TankType.write("RX"));
        QCOMPARE(hiveText(), kEarlierHive);

        // The installer's folder under the local machine is read there only.
        Registry::setValue(Hive::LocalMachine, RegKeyPath(), "databasedirectory", {platform::RegType::Text, "/opt/b"});
        QCOMPARE(ctx::DatabaseDirectory.readLocalMachine(), std::optional<QString>("/opt/b"));
        QVERIFY(ctx::DatabaseDirectory.remove());
        QVERIFY(!ctx::DatabaseDirectory.read());
    }

    void eachModeRoundTrips_data() {
        QTest::addColumn<TaskMode>("mode");
        QTest::addColumn<QString>("stored");
        QTest::newRow("new") << TaskMode::New << "New";
        QTest::newRow("edit") << TaskMode::Edit << "Edit";
        QTest::newRow("delete") << TaskMode::Delete << "Delete";
        QTest::newRow("convert") << TaskMode::Convert << "Convert";
        QTest::newRow("contractors") << TaskMode::Contractors << "Contractors";
        QTest::newRow("engineers") << TaskMode::Engineers << "Engineers";
    }
    void eachModeRoundTrips() {
        QFETCH(TaskMode, mode);
        QFETCH(QString, stored);
        TestFixture fx(false);
        QVERIFY(ctx::Mode.write(mode));
        QVERIFY(hiveText().contains("\nMode=sz:" + stored.toUtf8() + "\n"));
        const auto back = ctx::Mode.read();
        QVERIFY(back);
        QCOMPARE(back->mode(), std::optional(mode));
        QCOMPARE(back->text(), stored);
        QVERIFY(*back == ctx::ModeValue::fromText(stored));
        for (TaskMode other : {TaskMode::New, TaskMode::Edit, TaskMode::Convert})
            QCOMPARE(*back == other, other == mode);
    }

    // Code tells these apart today: a missing Mode counts as a new job at the header's save
    // but no abandoned header is taken back; any text that names no task is not "New".
    void missingEmptyAndUnknownStayApart_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::newRow("missing") << false << QString();
        QTest::newRow("empty") << true << "";
        QTest::newRow("other case") << true << "new";
        QTest::newRow("padded") << true << "Edit ";
        QTest::newRow("unknown") << true << "Spec a new job";
    }
    void missingEmptyAndUnknownStayApart() {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        TestFixture fx(false);
        QVERIFY(ctx::JobID.write("J1"));
        if (present) QVERIFY(WriteRegistryValue(RegKeyPath(), "Mode", stored));
        const QByteArray before = hiveText();

        const auto mode = ctx::Mode.read();
        QCOMPARE(mode.has_value(), present);
        if (mode) {
            QCOMPARE(mode->text(), stored);
            QVERIFY(!mode->mode());
            QVERIFY(*mode != TaskMode::New);
        }
        QVERIFY(mode != TaskMode::New);

        // Put back exactly after another task's command: the text as it was, or no value.
        {
            KeptTaskContext keep;
            QVERIFY(ctx::Mode.write(TaskMode::New));
            QVERIFY(ctx::JobID.write("J2"));
        }
        QCOMPARE(hiveText(), before);
        if (mode) {
            QVERIFY(ctx::Mode.write(TaskMode::Edit));
            QVERIFY(ctx::Mode.write(*mode));
            QCOMPARE(hiveText(), before);
        }
    }

    // A typed write fails as the program's writes do: told once, false, the old value kept.
    void aFailedWriteIsToldAndKeepsTheValue() {
        TestFixture fx(false);
        QVERIFY(ctx::Mode.write(TaskMode::Edit));
        {
            platform::FileWriteFault readOnly(0, EROFS);
            QVERIFY(!ctx::Mode.write(TaskMode::New));
        }
        QCOMPARE(fx.prompter().prompts.size(), 1);
        QVERIFY2(fx.prompter().prompts[0].text.contains("The setting Mode could not be saved"),
                 qPrintable(fx.prompter().prompts[0].text));
        QVERIFY(ctx::Mode.read() == TaskMode::Edit);
    }

    // A window's copy of its task, written back after another task changed the context:
    // the values it read come back, a missing one is left as the registry holds it.
    void aWindowsTaskIsWrittenBack() {
        TestFixture fx(false);
        ctx::Mode.write(ctx::TaskMode::New);
        ctx::JobID.write("J1");
        ctx::TankID.write("J1.1");
        const TaskContext c = TaskContext::read();
        QVERIFY(!c.tankClass);  // missing stays missing
        ctx::Mode.write(ctx::TaskMode::Edit);
        ctx::JobID.write("J2");
        ctx::TankID.write("J2.4");
        ctx::TankClass.write(AppNameThermal());
        c.restore();
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::New);
        QCOMPARE(ctx::JobID.text(), QString("J1"));
        QCOMPARE(ctx::TankID.text(), QString("J1.1"));
        QCOMPARE(ctx::TankClass.text(), AppNameThermal());
    }
};

BRONTAVIK_TEST_MAIN(ContextValuesTest)
#include "contextvalues_test.moc"
