// The pipe size picker: its schedules and views, what each caller receives, and OK
// without a choice.
#include "sizingroad.h"
#include "support/testmain.h"

#include "sizing/pipeselectrules.h"
#include "sizing/ui/frmjobconditionszqt.h"
#include "sizing/ui/frmpipeselect.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

using platform::Forms;

namespace {

// A caller with the pipe size boxes of its design.
class BoxesProbe : public platform::Form {
public:
    // Creates one empty QLineEdit per name under body, so the picker can find the boxes it writes
    // to by name.
    BoxesProbe(const QString& name, QStringList boxes) : Form(name), boxes_(std::move(boxes)) {}

protected:
    void createControls() override {
        for (const QString& b : boxes_) (new QLineEdit(body()))->setObjectName(b);
    }

private:
    QStringList boxes_;
};
class ProbeEstimator : public BoxesProbe {
public:
    // The estimator has three pipe boxes, and the test expects each of them to receive the same
    // text.
    ProbeEstimator() : BoxesProbe("frmCalcExpTSF", {"txtPipeSizeItemized", "PipeIndexCom", "PipeIndex"}) {}
};
class ProbeMetricZQT : public BoxesProbe {
public:
    // The metric entry has one box, and it receives the metric label.
    ProbeMetricZQT() : BoxesProbe("frmMetricZQT", {"txtPipeIndex"}) {}
};
// These registrations let Forms::byName in callersReceiveTheChosenPipe make the callers under
// these names.
const platform::FormRegistrar<ProbeEstimator> kEstimator("frmCalcExpTSF");
const platform::FormRegistrar<ProbeMetricZQT> kMetric("frmMetricZQT");

QTreeWidget* list(frmPipeSelect& p) {
    return p.findChild<QTreeWidget*>("lvPipeSizes");
}
QStringList shownLabels(frmPipeSelect& p) {
    QStringList out;
    // Collects the column 0 text of each top-level row, in order.
    for (int i = 0; i < list(p)->topLevelItemCount(); ++i) out << list(p)->topLevelItem(i)->text(0);
    return out;
}
QAction* button(frmPipeSelect& p, const char* key) {
    // Toolbar actions are found by object name; trigger() runs them as a press of the button
    // would.
    return p.findChild<QToolBar*>("tbToolbar")->findChild<QAction*>(key);
}
void choose(frmPipeSelect& p, const QString& label) {
    const auto found = list(p)->findItems(label, Qt::MatchExactly);
    // The label must match exactly one row, or the test stops and reports that label.
    QVERIFY2(found.size() == 1, qPrintable(label));
    list(p)->setCurrentItem(found.first());
}

// Opens the picker as a caller does: load, Tag = the caller's name, show.
frmPipeSelect& openFor(platform::Form& caller) {
    // The caller is shown first, so the picker has an open window to write into.
    caller.Show();
    sizing::openPipePicker(caller.objectName());
    return Forms::get<frmPipeSelect>();
}

QString text(platform::Form& w, const char* box) {
    return w.findChild<QLineEdit*>(box)->text();
}

}  // namespace

class FrmPipeSelectTest : public QObject {
    Q_OBJECT
private slots:
    void schedulesAndViews() {
        TestFixture fx;
        auto& p = Forms::get<frmPipeSelect>();
        p.Show();
        QCOMPARE(p.caption(), QString("Select Pipe Type"));
        QCOMPARE(p.helpContextId(), 907);
        QVERIFY(p.findChild<QRadioButton*>("radSch40")->isChecked());
        QCOMPARE(list(p)->headerItem()->text(0), QString("Size"));
        // The column width is set in twips; 2000 twips is converted to pixels for the comparison.
        QCOMPARE(list(p)->header()->sectionSize(0), platform::twipsToPixels(2000));
        QCOMPARE(shownLabels(p).mid(0, 3), QStringList({"1/2\" Sch 40", "3/4\" Sch 40", "1\" Sch 40"}));
        QCOMPARE(shownLabels(p).size(), 17);

        QTest::mouseClick(p.findChild<QRadioButton*>("radTypeCu"), Qt::LeftButton);
        QCOMPARE(shownLabels(p).first(), QString("1/2\" Type L"));
        button(p, "bttnMetric")->trigger();  // pressed: the same schedule by its metric labels
        QVERIFY(p.metricView());
        QCOMPARE(list(p)->headerItem()->text(0), QString("Size"));
        QCOMPARE(shownLabels(p).first(), QString("DN15 Type L"));
        // A second press goes back to the imperial labels.
        button(p, "bttnMetric")->trigger();
        QCOMPARE(shownLabels(p).first(), QString("1/2\" Type L"));

        // Cancel closes; the next opening starts with schedule 40 in the imperial view.
        button(p, "bttnMetric")->trigger();
        button(p, "bttnCancel")->trigger();
        QVERIFY(!p.isLoaded());
        p.Show();
        QVERIFY(!p.metricView());
        QCOMPARE(shownLabels(p).first(), QString("1/2\" Sch 40"));
    }

    void callersReceiveTheChosenPipe_data() {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("metricView");
        QTest::addColumn<QString>("expected");
        // The conditions window and the estimator get the imperial label whichever view was used;
        // the metric entry gets the DN label.
        QTest::newRow("conditions, imperial view") << "frmJobConditionsZQT" << false << "2\" Sch 80";
        QTest::newRow("conditions, metric view") << "frmJobConditionsZQT" << true << "2\" Sch 80";
        QTest::newRow("estimator, metric view") << "frmCalcExpTSF" << true << "2\" Sch 80";
        QTest::newRow("metric entry, imperial view") << "frmMetricZQT" << false << "DN50 Sch 80";
        QTest::newRow("metric entry, metric view") << "frmMetricZQT" << true << "DN50 Sch 80";
    }
    void callersReceiveTheChosenPipe() {
        QFETCH(QString, caller);
        QFETCH(bool, metricView);
        QFETCH(QString, expected);
        SizingRoad road;
        road.newTank("J", AppNameShock());
        platform::Form& w = *Forms::byName(caller);
        auto& p = openFor(w);
        QTest::mouseClick(p.findChild<QRadioButton*>("radSch80"), Qt::LeftButton);
        if (metricView) button(p, "bttnMetric")->trigger();
        choose(p, metricView ? "DN50 Sch 80" : "2\" Sch 80");
        button(p, "bttnOK")->trigger();
        QVERIFY(!p.isLoaded());
        // pipeCaller gives the boxes written for each caller name, and every one of them is
        // compared.
        const QStringList boxes = sizing::pipeCaller(caller)->boxes;
        for (const QString& b : boxes) QCOMPARE(text(w, b.toLatin1().constData()), expected);
    }

    void aMetricPickKeepsItsOwnSchedule() {
        // Two pipes share a metric label; the one chosen is handed on, not the first on file.
        SizingRoad road;
        road.newTank("J", AppNameShock());
        {
            // The braces end the connection's scope before the picker opens.
            platform::Connection cat(platform::DbDescription{road.fx.catalogDb(), false, {}});
            cat.exec(
                "INSERT INTO tblPipeMaster (PipeIndex, MetricIndex, Schedule, ID) VALUES "
                "('2\" Sch 80 (old)', 'DN50 Sch 40', '80', 1.9)");
        }
        auto& w = Forms::get<frmJobConditionsZQT>();
        auto& p = openFor(w);
        QTest::mouseClick(p.findChild<QRadioButton*>("radSch80"), Qt::LeftButton);
        button(p, "bttnMetric")->trigger();
        // The added row has schedule 80 but a metric label shared with a Sch 40 pipe, and it is
        // listed last.
        QCOMPARE(shownLabels(p).last(), QString("DN50 Sch 40"));
        list(p)->setCurrentItem(list(p)->topLevelItem(list(p)->topLevelItemCount() - 1));
        // A double-click returns as OK does.
        emit list(p)->itemDoubleClicked(list(p)->currentItem(), 0);
        QVERIFY(!p.isLoaded());
        // The row's own PipeIndex is written, not that of the other pipe with the same metric
        // label.
        QCOMPARE(text(w, "PipeIndex"), QString("2\" Sch 80 (old)"));
    }

    // The picker serves the opening of the window it was opened for: a new opening of
    // that window (another tank) gets nothing from it, and the picker closes with the old.
    void servesTheOpeningItWasOpenedFor() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        auto& w = Forms::get<frmJobConditionsZQT>();
        auto& p = openFor(w);
        choose(p, "2\" Sch 40");
        // Tag "1", Unload and Show start a new opening of the window, so the OK below writes
        // nothing into it.
        w.setTag("1");
        w.Unload();
        w.Show();
        button(p, "bttnOK")->trigger();
        QVERIFY(!p.isLoaded());
        QCOMPARE(text(w, "PipeIndex"), QString());

        // A picker opened for the new opening closes when that opening is unloaded; QTRY_VERIFY
        // waits for the close.
        openFor(w);
        QVERIFY(p.isLoaded());
        w.setTag("1");
        w.Unload();
        QTRY_VERIFY(!p.isLoaded());
    }

    void nothingChosenOrNoCaller() {
        SizingRoad road;
        road.newTank("J", AppNameShock());
        auto& w = Forms::get<frmJobConditionsZQT>();
        auto& p = openFor(w);
        w.findChild<QLineEdit*>("PipeIndex")->setText("kept");
        // Both the selection and the current item are cleared, so OK has no row to hand on.
        list(p)->clearSelection();
        list(p)->setCurrentItem(nullptr);
        button(p, "bttnOK")->trigger();
        QVERIFY(p.isLoaded());  // OK without a choice does nothing
        QCOMPARE(text(w, "PipeIndex"), QString("kept"));

        // A Tag that names no caller closes the picker and writes nothing.
        p.setTag("frmSomethingElse");
        choose(p, "2\" Sch 40");
        button(p, "bttnOK")->trigger();
        QVERIFY(!p.isLoaded());
        QCOMPARE(text(w, "PipeIndex"), QString("kept"));
    }
};

BRONTAVIK_TEST_MAIN(FrmPipeSelectTest)
#include "frmpipeselect_test.moc"
