/*
 * Checks that the program's identity, applied once before any test, reaches windows and message
 * boxes. The drawn icon is not empty and appears on the main window and on an MDI child's frame.
 * Titles stay as set, with no application display name added. Boxes from makeMessageBox keep their
 * own title, or show the program name when given none. They also carry the same icon and are at
 * least as wide as the title bar needs.
 */
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/ui/form.h"
#include "platform/ui/qtprompter.h"
#include "shell/ui/appidentity.h"
#include "shell/ui/mainwindow.h"

#include <QMdiSubWindow>
#include <QMessageBox>

using platform::Forms;

namespace {

// Renders at 32 by 32 in one pixel format so two icons compare pixel by pixel, not as QIcon
// objects.
QImage imageOf(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class AppIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applyProgramIdentity(); }

    // The program's own icon is drawn and lands on every frame; titles stay as the
    // program sets them, with no application name that Qt would append.
    void windowsCarryTheProgramsTitleAndIcon() {
        TestFixture fx;
        const QImage icon = imageOf(programIcon());
        QVERIFY(!programIcon().isNull());
        // A centre pixel that is not fully transparent shows the icon really has something drawn
        // in it.
        QVERIFY(icon.pixelColor(32 / 2, 32 / 2).alpha() > 0);
        // An equal display name leaves Qt nothing extra to append to window titles.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(imageOf(fx.mainWindow()->windowIcon()), icon);

        platform::Form* header = Forms::byName("frmJobHeader");
        QVERIFY(header);
        header->Show();
        QVERIFY(header->isLoaded());
        QCOMPARE(header->subWindow()->windowTitle(), header->caption());
        QCOMPARE(imageOf(header->subWindow()->windowIcon()), icon);
    }

    void messagesCarryTheirWholeTitleAndTheIcon_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short text, own title") << "Duplicate Entry!"
                                               << "Duplicate Entry!";
        QTest::newRow("no title") << ""
                                  << "Brontavik";
    }
    void messagesCarryTheirWholeTitleAndTheIcon() {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        const auto box =
            platform::makeMessageBox("Exists.", platform::MsgButtons::OK, platform::MsgIcon::Exclamation, title);
        box->show();
        QCOMPARE(box->windowTitle(), shown);
        QCOMPARE(imageOf(box->windowIcon()), imageOf(programIcon()));
        // Wide enough for the title in the desktop's title font, beside the frame's buttons.
        QVERIFY2(box->width() >= platform::titleBarWidth(shown),
                 qPrintable(QString("%1 < %2").arg(box->width()).arg(platform::titleBarWidth(shown))));
        // The bar width exceeds the bare text advance, so the width check above also covers room
        // beside the text.
        QVERIFY(platform::titleBarWidth(shown) > QFontMetrics(box->font()).horizontalAdvance(shown));
        box->close();
    }
};

BRONTAVIK_TEST_MAIN(AppIdentityTest)
#include "appidentity_test.moc"
