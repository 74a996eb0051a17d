// The control table builder: a table makes the controls with their names, kinds, texts,
// tool tips, rectangles (twips to pixels), frames and tab order, and a wrong table is
// refused before a window half-built from it could be shown.
#include "support/fixture.h"
#include "support/testmain.h"

#include "platform/ui/form.h"
#include "platform/ui/controltable.h"
#include "platform/ui/textboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

using platform::Control;
using platform::Form;
using platform::Forms;
using K = platform::ControlKind;
namespace S = platform::style;

namespace {

// A window whose controls come from the table a test gives it.
class frmTableProbe : public Form {
public:
    // The form's name matches the K::Form row, which gives its caption and help id.
    frmTableProbe() : Form("frmTableProbe") {}
    // Set before Load; createControls calls it with the form so that rows can take the addresses
    // of the form's member pointers.
    std::function<std::vector<Control>(frmTableProbe&)> table;
    // Holds what buildControls returns; object(name) looks up each control it made.
    platform::Controls built;
    QLineEdit* txtFirst = nullptr;
    QLabel* lblWrong = nullptr;
    // Filled by rows that pass their address; lblWrong is a QLabel* so that a TextBox row aimed at
    // it is refused.
    QTimer* Timer1 = nullptr;

protected:
    // Load reaches this, so the table must be in place first, as loadWith sees to.
    void createControls() override { built = platform::buildControls(*this, table(*this)); }
};

// cleanup destroys all forms after each test, so each call here loads a new form from the table
// given.
frmTableProbe& loadWith(std::function<std::vector<Control>(frmTableProbe&)> table) {
    auto& f = Forms::get<frmTableProbe>();
    f.table = std::move(table);
    f.Load();
    return f;
}

// Each row gives kind, name, member address, text, tool tip, rectangle in twips (left, top, width,
// height), tab index (-1 for none) and options. A row with a frame is placed inside that frame,
// which must come earlier.
std::vector<Control> sampleTable(frmTableProbe& f) {
    // clang-format off
    return {
        {K::Form, "frmTableProbe", {}, "Probe caption", {}, {}, -1, {.help = 77}},
        {K::Label, "lblHeading", {}, "Heading", {}, {120, 90, 3000, 360}, -1, {.font = {12, true}}},
        {K::TextBox, "txtFirst", &f.txtFirst, "typed", "First tip", {1560, 585, 3840, 315}, 2,
         {.align = Qt::AlignRight | Qt::AlignVCenter, .maxLength = 5}},
        {K::Frame, "fraOptions", {}, "Options:", {}, {120, 1200, 3000, 1500}, -1, {.font = {0, true}}},
        {K::Label, "lblInFrame", {}, "In frame", {}, {120, 240, 1200, 255}, -1, {.frame = "fraOptions"}},
        {K::Option, "optA", {}, "&A", "A tip", {120, 600, 1200, 255}, 4, {.frame = "fraOptions", .help = 5}},
        {K::CheckBox, "chkB", {}, "B", {}, {120, 900, 1200, 255}, 1, {.frame = "fraOptions"}},
        {K::Button, "cmdNext", {}, "&Next", {}, {2940, 4380, 1155, 375}, 0, {.style = S::DefaultButton}},
        {K::Button, "cmdCancel", {}, "&Cancel", {}, {4230, 4380, 1155, 375}, 3, {.style = S::NoValidation}},
        {K::PictureButton, "cmdFind", {}, "...", "Search", {5040, 585, 360, 315}, -1, {.style = S::NoFocus}},
        {K::MultiLineBox, "txtNotes", {}, {}, {}, {1560, 2800, 3840, 735}, -1, {.style = S::VScrollBar | S::ReadOnly}},
        {K::ComboBox, "cmboKind", {}, {}, {}, {1560, 3600, 2000, 315}},
        {K::ListBox, "lstNames", {}, {}, {}, {0, 0, 600, 600}, -1, {.style = S::Hidden}},
        {K::ListView, "lvRows", {}, {}, {}, {0, 0, 600, 600}, -1, {.style = S::Hidden | S::Disabled}},
        {K::Image, "imgPicture", {}, {}, "Click", {0, 720, 1500, 1500}, -1, {.style = S::BoxBorder}},
        {K::Label, "lblAuto", {}, "Sized to its text", {}, {300, 150, 0, 0}, -1, {.style = S::AutoSize}},
        {K::Timer, "Timer1", &f.Timer1},
    };
    // clang-format on
}

}  // namespace

class ControlTableTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Forms::destroyAll(); }

    void buildsEveryRowAsDesigned() {
        TestFixture fx;
        frmTableProbe& f = loadWith(sampleTable);
        // The K::Form row builds no widget: its text becomes the caption and its help id becomes
        // the form's.
        QCOMPARE(f.caption(), QStringLiteral("Probe caption"));
        QCOMPARE(f.helpContextId(), 77);

        // Pixels are twips divided by 15: cmboKind's 2000-twip width is 133.33 and becomes 133,
        // and txtNotes' top of 2800 is 186.67 and becomes 187. Controls outside frames sit on a
        // widget named __body.
        struct Row {
            const char* name;
            const char* className;
            const char* parent;
            QString text;
            QString tip;
            QRect pixels;
        };
        // 15 twips make one pixel; halves round away from zero.
        const Row rows[] = {
            {"lblHeading", "QLabel", "__body", "Heading", "", {8, 6, 200, 24}},
            {"txtFirst", "QLineEdit", "__body", "typed", "First tip", {104, 39, 256, 21}},
            {"fraOptions", "QGroupBox", "__body", "Options:", "", {8, 80, 200, 100}},
            {"lblInFrame", "QLabel", "fraOptions", "In frame", "", {8, 16, 80, 17}},
            {"optA", "QRadioButton", "fraOptions", "&A", "A tip", {8, 40, 80, 17}},
            {"chkB", "QCheckBox", "fraOptions", "B", "", {8, 60, 80, 17}},
            {"cmdNext", "QPushButton", "__body", "&Next", "", {196, 292, 77, 25}},
            {"cmdCancel", "QPushButton", "__body", "&Cancel", "", {282, 292, 77, 25}},
            {"cmdFind", "QToolButton", "__body", "...", "Search", {336, 39, 24, 21}},
            {"txtNotes", "QPlainTextEdit", "__body", "", "", {104, 187, 256, 49}},
            {"cmboKind", "QComboBox", "__body", "", "", {104, 240, 133, 21}},
            {"lstNames", "QListWidget", "__body", "", "", {0, 0, 40, 40}},
            {"lvRows", "QTreeWidget", "__body", "", "", {0, 0, 40, 40}},
            {"imgPicture", "QLabel", "__body", "", "Click", {0, 48, 100, 100}},
        };
        for (const Row& r : rows) {
            // findChild searches the whole tree, so controls inside frames are found as well.
            auto* w = f.findChild<QWidget*>(r.name);
            QVERIFY2(w, r.name);
            // The class name checks the kind mapping, e.g. Option makes a QRadioButton,
            // PictureButton a QToolButton, ListView a QTreeWidget and Image a QLabel.
            QCOMPARE(w->metaObject()->className(), r.className);
            QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(r.parent));
            QCOMPARE(w->toolTip(), r.tip);
            QCOMPARE(w->geometry(), r.pixels);
            QString text;
            // Text is read by widget type; the combo, list, tree and plain text boxes keep "", as
            // their rows expect.
            if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                text = e->text();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                text = g->title();
            QCOMPARE(text, r.text);
            // built holds the very widget that findChild found under each name.
            QCOMPARE(f.built.object(QString::fromLatin1(r.name)), w);
        }

        // Members are set, the timer too.
        QCOMPARE(f.txtFirst, f.findChild<QLineEdit*>("txtFirst"));
        // The timer has no rectangle and no row in the list above, yet its member is set and
        // named.
        QVERIFY(f.Timer1 && f.Timer1->objectName() == QLatin1String("Timer1"));

        // Fonts: Arial at its size, and a bold frame's font stays on the frame.
        const QFont heading = f.findChild<QLabel*>("lblHeading")->font();
        QCOMPARE(heading.family(), QStringLiteral("Arial"));
        QCOMPARE(heading.pointSizeF(), 12.0);
        QVERIFY(heading.bold());
        // The frame's font is {0, true}: bold with no size given, and the controls inside it do
        // not take up the bold.
        QVERIFY(f.findChild<QGroupBox*>("fraOptions")->font().bold());
        QVERIFY(!f.findChild<QLabel*>("lblInFrame")->font().bold());
        QVERIFY(!f.findChild<QRadioButton*>("optA")->font().bold());

        // Looks and ways.
        QCOMPARE(f.txtFirst->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        // The maximum length is read through platform::maxLength, not from the QLineEdit.
        QCOMPARE(platform::maxLength(f.txtFirst), 5);
        QVERIFY(f.findChild<QPushButton*>("cmdNext")->isDefault());
        // NoValidation clears causesValidation; a button without that flag keeps it.
        QVERIFY(!Form::causesValidation(f.findChild<QPushButton*>("cmdCancel")));
        QVERIFY(Form::causesValidation(f.findChild<QPushButton*>("cmdNext")));
        QCOMPARE(f.findChild<QToolButton*>("cmdFind")->focusPolicy(), Qt::NoFocus);
        auto* notes = f.findChild<QPlainTextEdit*>("txtNotes");
        QVERIFY(notes->isReadOnly());
        // VScrollBar keeps the bar always shown.
        QCOMPARE(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Tab moves focus out of the box instead of typing a tab, though no style in the row asks
        // for it.
        QVERIFY(notes->tabChangesFocus());
        QVERIFY(f.findChild<QListWidget*>("lstNames")->isHidden());
        QVERIFY(!f.findChild<QTreeWidget*>("lvRows")->isEnabled());
        // BoxBorder gives the image a box frame, and the image scales its picture to fit.
        QCOMPARE(f.findChild<QLabel*>("imgPicture")->frameShape(), QFrame::Box);
        QVERIFY(f.findChild<QLabel*>("imgPicture")->hasScaledContents());
        // A control's own help id is kept in the helpContextId property.
        QCOMPARE(f.findChild<QRadioButton*>("optA")->property("helpContextId").toInt(), 5);
        auto* autoSized = f.findChild<QLabel*>("lblAuto");
        // AutoSize ignores the zero size: the position of 300, 150 twips becomes 20, 10 pixels,
        // and the size is the label's size hint.
        QCOMPARE(autoSized->pos(), QPoint(20, 10));
        QCOMPARE(autoSized->size(), autoSized->sizeHint());
    }

    void tabOrderFollowsTheTabIndexes() {
        TestFixture fx;
        frmTableProbe& f = loadWith(sampleTable);
        // cmdNext 0, chkB 1 (in its frame), txtFirst 2, cmdCancel 3, optA 4.
        const char* order[] = {"cmdNext", "chkB", "txtFirst", "cmdCancel", "optA"};
        // Each control's next in the focus chain must be the one with the following index. chkB,
        // inside its frame, follows cmdNext directly, and no unindexed control comes between.
        for (size_t i = 0; i + 1 < std::size(order); ++i) {
            QWidget* w = f.findChild<QWidget*>(order[i]);
            QCOMPARE(w->nextInFocusChain()->objectName(), QString::fromLatin1(order[i + 1]));
        }
    }

    // Each number picks one bad table in aWrongTableIsRefused.
    void aWrongTableIsRefused_data() {
        QTest::addColumn<int>("fault");
        QTest::newRow("frame after its control") << 0;
        QTest::newRow("frame that is not a frame") << 1;
        QTest::newRow("member of another class") << 2;
        QTest::newRow("name given twice") << 3;
        QTest::newRow("custom control without a maker") << 4;
    }
    void aWrongTableIsRefused() {
        QFETCH(int, fault);
        TestFixture fx;
        // The lambda captures fault by value, because the form keeps it and calls it later, during
        // Load.
        auto table = [fault](frmTableProbe& f) -> std::vector<Control> {
            switch (fault) {
                // A frame must come before the controls placed in it.
                case 0:
                    return {{K::Label, "lblIn", {}, "x", {}, {0, 0, 300, 300}, -1, {.frame = "fraLater"}},
                            {K::Frame, "fraLater", {}, "Later", {}, {0, 0, 900, 900}}};
                // The frame named must be a Frame row, not a label.
                case 1:
                    return {{K::Label, "lblFrame", {}, "x", {}, {0, 0, 300, 300}},
                            {K::Label, "lblIn", {}, "x", {}, {0, 0, 300, 300}, -1, {.frame = "lblFrame"}}};
                // A TextBox makes a QLineEdit, which cannot go into the QLabel* member.
                case 2:
                    return {{K::TextBox, "lblWrong", &f.lblWrong, {}, {}, {0, 0, 300, 300}}};
                // Names must be unique whatever the kind.
                case 3:
                    return {{K::Label, "lblTwice", {}, "x", {}, {0, 0, 300, 300}},
                            {K::Button, "lblTwice", {}, "y", {}, {0, 0, 300, 300}}};
                // A Custom row needs a maker, and this one has none.
                default:
                    return {{K::Custom, "ctlNothing", {}, {}, {}, {0, 0, 300, 300}}};
            }
        };
        bool refused = false;
        // Only std::logic_error counts as a refusal; any other exception leaves the test and fails
        // it.
        try {
            loadWith(table);
        } catch (const std::logic_error&) {
            refused = true;
        }
        QVERIFY(refused);
    }
};

BRONTAVIK_TEST_MAIN(ControlTableTest)
#include "controltable_test.moc"
