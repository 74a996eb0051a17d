/*
 * Tests a registry kept in ini files, one per hive, through the program's routines
 * (ReadRegistryValue, WriteRegistryValue, SetRegistryValueEx, the ctx settings) and through
 * Registry directly. Before each test, init points both hives at files in one temporary folder and
 * deletes them, so every test starts with no keys. The tests cover a missing value versus an empty
 * one, case-blind names and key paths, long and awkward text, and hives kept apart. They also
 * cover the help topic chosen by tank class and writes that fail part way yet leave the file whole
 * with the system's reason. The last covers the application table.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/filewriter.h"
#include "shell/registrycontext.h"

#include <QTemporaryDir>
#include <cerrno>

using platform::Hive;
using platform::Registry;

namespace {
// A value read by any name, as the registry routine reads it ("" when missing).
QString valueOf(const QString& name) {
    // The return value is dropped, so a missing value and an empty one both come back as "".
    QString v;
    ReadRegistryValue(HkeyCurrentUser(), RegKeyPath(), name, v);
    return v;
}
}  // namespace

class RegistryTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Both hive files live in the one folder owned by this object; deleting them here clears
        // what the previous test wrote.
        Registry::setHiveFile(Hive::CurrentUser, dir.filePath("hkcu.ini"));
        Registry::setHiveFile(Hive::LocalMachine, dir.filePath("hklm.ini"));
        QFile::remove(dir.filePath("hkcu.ini"));
        QFile::remove(dir.filePath("hklm.ini"));
    }

    void missingIsToldFromEmpty() {
        QString v = "junk";
        // A missing value makes the read fail and also clears the caller's string, replacing
        // "junk".
        QVERIFY(!ReadRegistryValue(HkeyCurrentUser(), RegKeyPath(), "Mode", v));
        QCOMPARE(v, QString());
        WriteRegistryValue(RegKeyPath(), "Mode", "");
        v = "junk";
        // After an empty write the same read succeeds with the same empty text; the return value
        // is what tells missing from empty.
        QVERIFY(ReadRegistryValue(HkeyCurrentUser(), RegKeyPath(), "Mode", v));
        QCOMPARE(v, QString());
        // The ctx settings keep the same rule: Mode, written empty, has a value, while JobID,
        // never written, has none.
        QVERIFY(ctx::Mode.read().has_value());
        QVERIFY(!ctx::JobID.read().has_value());
    }

    void namesMatchWithoutCase() {
        ctx::JobID.write("J-1");
        // Written through ctx::JobID and read back as "JobId", so value names match regardless of
        // case.
        QCOMPARE(valueOf("JobId"), QString("J-1"));
        // Writing under another case replaces the one value.
        WriteRegistryValue(RegKeyPath(), "JOBID", "J-2");
        QCOMPARE(ctx::JobID.text(), QString("J-2"));
        QString v;
        // The key path is matched without case too.
        QVERIFY(ReadRegistryValue(HkeyCurrentUser(), "software\\kestrelvanne\\brontavik", "jobid", v));
        QCOMPARE(v, QString("J-2"));
    }

    void longAndAwkwardValuesReadBackWhole() {
        const QString longText = QString(5000, 'x') + "\\end";
        ctx::TankType.write(longText);
        QCOMPARE(ctx::TankType.text(), longText);
        // Characters with a meaning in an ini file, a newline, a carriage return, a backslash and
        // a space at each end must all survive the round trip.
        const QString awkward = "a=b]\n[c]\r\\d ; e ";
        ctx::JobID.write(awkward);
        QCOMPARE(ctx::JobID.text(), awkward);
        // Lengths on each side of 1024 both read back at their full size.
        ctx::JobID.write(QString(1023, 'm'));
        QCOMPARE(ctx::JobID.text().size(), 1023);
        ctx::JobID.write(QString(1024, 'm'));
        QCOMPARE(ctx::JobID.text().size(), 1024);
    }

    void writeCreatesMissingKeyAndNumbers() {
        // init deleted the hive file, so the key is not there yet; the write below creates it.
        QVERIFY(!Registry::keyExists(Hive::CurrentUser, RegKeyPath()));
        WriteRegistryValue(RegKeyPath(), "Mode", "New");
        QVERIFY(Registry::keyExists(Hive::CurrentUser, RegKeyPath()));
        QCOMPARE(valueOf("Mode"), QString("New"));
        // A REG_DWORD given as the text "42" returns 0 and reads back as the same text.
        QCOMPARE(SetRegistryValueEx(HkeyCurrentUser(), RegKeyPath(), "Count", REG_DWORD, "42"), 0L);
        QCOMPARE(valueOf("Count"), QString("42"));
        // Other value types write nothing.
        QCOMPARE(SetRegistryValueEx(HkeyCurrentUser(), RegKeyPath(), "Bin", 3, "x"), 0L);
        QString bin;
        QVERIFY(!ReadRegistryValue(HkeyCurrentUser(), RegKeyPath(), "Bin", bin));
    }

    void hivesAreApart() {
        Registry::setValue(Hive::LocalMachine, RegKeyPath(), DbDirValueName(), {platform::RegType::Text, "/lm", 0});
        QString v;
        QVERIFY(ReadRegistryValue(HkeyLocalMachine(), RegKeyPath(), DbDirValueName(), v));
        QCOMPARE(v, QString("/lm"));
        QVERIFY(!ReadRegistryValue(HkeyCurrentUser(), RegKeyPath(), DbDirValueName(), v));
        // A handle that is neither hive reads nothing.
        QVERIFY(!ReadRegistryValue(0x12345678, RegKeyPath(), DbDirValueName(), v));
    }

    // Only the five exact class names map to topics 101 to 105; a name in another case, a series
    // code or empty text gives 0.
    void helpContextComparesExactly_data() {
        QTest::addColumn<QString>("tankClass");
        QTest::addColumn<int>("topic");
        QTest::newRow("expansion") << "Expansion Tank" << 101;
        QTest::newRow("thermal") << "Thermal Expansion Tank" << 102;
        QTest::newRow("hydro") << "Hydropneumatic Tank" << 103;
        QTest::newRow("shock") << "Shock Arrestor Tank" << 104;
        QTest::newRow("glycol") << "Glycol Make-up Package" << 105;
        QTest::newRow("other case") << "Expansion tank" << 0;
        QTest::newRow("series code") << "RME" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void helpContextComparesExactly() {
        QFETCH(QString, tankClass);
        QFETCH(int, topic);
        ctx::TankClass.write(tankClass);
        QCOMPARE(SetHelpContext(), topic);
    }
    // With the hives cleared by init, TankClass is unset and the topic is 0.
    void helpContextWithoutValue() { QCOMPARE(SetHelpContext(), 0); }

    // On a full disk the settings file stays as it was, whatever point the write reached,
    // and the reason is the system's.
    void aFailedWriteLeavesTheSettingsFileWhole() {
        ctx::JobID.write("OLD");
        ctx::Mode.write(ctx::TaskMode::Edit);
        QFile hive(Registry::hiveFile(Hive::CurrentUser));
        QVERIFY(hive.open(QIODevice::ReadOnly));
        const QByteArray before = hive.readAll();
        hive.close();
        // The cuts are the start, the middle and one byte short of the old file, e.g. 0, 30 and 59
        // for a 60-byte file; each fault lasts one pass of the loop.
        for (qint64 cut : {qint64(0), before.size() / 2, before.size() - 1}) {
            platform::FileWriteFault full(cut);
            QVERIFY(!Registry::setValue(Hive::CurrentUser, RegKeyPath(), "JobID", {platform::RegType::Text, "NEW"}));
            // This is the system's message for ENOSPC.
            QCOMPARE(Registry::lastWriteError(), QString("No space left on device"));
            QVERIFY(hive.open(QIODevice::ReadOnly));
            QCOMPARE(hive.readAll(), before);
            hive.close();
        }
        // With Hidden included, a leftover temporary file of any name would show; hklm.ini is
        // absent because nothing wrote that hive.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"hkcu.ini"});
        QCOMPARE(ctx::JobID.text(), QString("OLD"));
        // Once the faults are gone the same write succeeds and clears the last error, and the Mode
        // written before survives it.
        QVERIFY(Registry::setValue(Hive::CurrentUser, RegKeyPath(), "JobID", {platform::RegType::Text, "NEW"}));
        QVERIFY(Registry::lastWriteError().isEmpty());
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Edit);
    }

    // The program's own write tells the user why and says it did not save.
    void writeRegistryValueReportsAFailure() {
        // fx records the prompts the program shows, so a failed write's message can be checked.
        TestFixture fx(false);
        QVERIFY(WriteRegistryValue(RegKeyPath(), "Mode", "Edit"));
        QVERIFY(fx.prompter().prompts.isEmpty());
        {
            // The fault lasts only for this block and fails the write with EROFS.
            platform::FileWriteFault readOnly(0, EROFS);
            QVERIFY(!WriteRegistryValue(RegKeyPath(), "Mode", "New"));
        }
        QCOMPARE(fx.prompter().prompts.size(), 1);
        const RecordedPrompt& p = fx.prompter().prompts.first();
        QCOMPARE(p.icon, platform::MsgIcon::Critical);
        // The prompt names both the value and the system's reason.
        QVERIFY2(p.text.contains("Mode") && p.text.contains("Read-only file system"), qPrintable(p.text));
        QVERIFY(ctx::Mode.read() == ctx::TaskMode::Edit);
    }

    void applicationTable() {
        // There are five applications; names map to codes and codes to names, and a name in
        // another case finds no code.
        QCOMPARE(applications().size(), 5);
        QCOMPARE(appCodeForName(AppNameShock()), QString("ZQT"));
        QCOMPARE(appNameForCode("GMP"), AppNameGlycol());
        QCOMPARE(appCodeForName("expansion tank"), QString());
    }

private:
    QTemporaryDir dir;
};

BRONTAVIK_TEST_MAIN(RegistryTest)
#include "registry_test.moc"
