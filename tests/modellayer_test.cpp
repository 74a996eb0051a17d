// The model library (every file of src/<subsystem>/ outside a ui/ folder) stands without
// widgets: the build links it without the widget modules and with --no-undefined, so a
// model file that uses a widget does not link. These checks name the file at fault before
// that: a model file that includes a window header (a ui/ folder) or a header of a widget
// module fails here with its name.
#include "support/testmain.h"

#include "platform/ui/qtprompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>

class ModelLayerTest : public QObject {
    Q_OBJECT
private slots:
    void modelFilesIncludeNoWindowCode() {
        const QString src = QStringLiteral(BRONTAVIK_SOURCE_DIR "/src");
        const QString qtHeaders = QLibraryInfo::path(QLibraryInfo::HeadersPath);
        const QStringList widgetModules = {"QtWidgets", "QtPrintSupport", "QtSvgWidgets", "QtWebEngineWidgets",
                                           "QtWebEngineCore"};
        QVERIFY2(QFileInfo(qtHeaders + "/QtWidgets/QWidget").exists(), qPrintable(qtHeaders));
        const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"),
                                         QRegularExpression::MultilineOption);
        const auto isWidgetHeader = [&](const QString& name) {
            for (const QString& module : widgetModules)
                if (name.startsWith(module + '/') || QFileInfo(qtHeaders + '/' + module + '/' + name).isFile())
                    return true;
            return false;
        };

        QStringList foreign;
        int modelFiles = 0;
        for (const QString& subsystem : QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (subsystem == QLatin1String("app")) continue;  // main() links the ui library
            QDirIterator it(src + '/' + subsystem, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = QDir(src).relativeFilePath(path);
                if (relative.contains(QLatin1String("/ui/"))) continue;
                ++modelFiles;
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(f.readAll());
                for (auto m = include.globalMatch(text); m.hasNext();) {
                    const auto hit = m.next();
                    const QString name = hit.captured(2);
                    const bool local = hit.captured(1) == QLatin1String("\"");
                    if ((local && name.contains(QLatin1String("/ui/"))) || (!local && isWidgetHeader(name)))
                        foreign << relative + ": " + name;
                }
            }
        }
        QVERIFY(modelFiles > 50);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join("; ")));
    }

    // With the ui library loaded the Qt prompter asks the user. Without it nobody can be
    // asked: the model's own prompter logs the question and takes the answer that changes
    // nothing.
    void questionsGoToTheQtPrompterOrGetTheHarmlessAnswer() {
        auto previous = platform::Prompter::install(nullptr);
        QVERIFY(dynamic_cast<platform::QtPrompter*>(&platform::Prompter::instance()));
        platform::Prompter::install(nullptr);
        platform::Prompter::setDefaultFactory(nullptr);
        platform::Prompter& p = platform::Prompter::instance();
        QCOMPARE(p.msgBox("Saved.", platform::MsgButtons::OK), platform::MsgResult::OK);
        QCOMPARE(p.msgBox("Delete the job?", platform::MsgButtons::YesNo), platform::MsgResult::No);
        QCOMPARE(p.msgBox("Save the changes?", platform::MsgButtons::YesNoCancel), platform::MsgResult::Cancel);
        QCOMPARE(p.msgBox("Disk error.", platform::MsgButtons::AbortRetryIgnore), platform::MsgResult::Abort);
        QVERIFY(!p.inputBox("Job ID?"));
        QVERIFY(!p.saveFileName("Export", "PDF|*.pdf", QString()));
        platform::Prompter::setDefaultFactory(
            []() -> std::unique_ptr<platform::Prompter> { return std::make_unique<platform::QtPrompter>(); });
        platform::Prompter::install(std::move(previous));
    }
};

BRONTAVIK_TEST_MAIN(ModelLayerTest)
#include "modellayer_test.moc"
