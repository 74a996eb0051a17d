// Times opening each window of the task roads, from Show() to the window painted in the
// main window's MDI area, against opening an empty window the same way. Each window is
// opened for a stored job and tank (from the demonstration catalog) the way its road step
// leaves the task context, then unloaded; the figure is the median of many openings.
// Runs on the tests' fixture (fresh data folder, scripted prompts). Not a test.
//
//   window_bench [--runs N]
#include "support/fixture.h"

#include "platform/connection.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QElapsedTimer>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The baseline: a window with nothing in it, hosted like the others.
class frmBenchEmpty : public platform::Form {
public:
    // The name passed to Form is the one the registrar below uses and the openings table looks up.
    frmBenchEmpty() : Form(QStringLiteral("frmBenchEmpty")) {}
};
// A namespace-scope object, built before main's body runs, so "frmBenchEmpty" can already be found
// by name when the openings are timed.
const platform::FormRegistrar<frmBenchEmpty> kRegisterEmpty("frmBenchEmpty");

// Takes its vector by value, so sorting leaves the caller's copy as it was. For an even count it
// picks the upper middle: sorted {1, 2, 3, 4} gives index 2, which is 3. An empty vector gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The first model of the series in rowid order, read from the Sys file.
QString firstModel(const QString& series) {
    platform::Connection cn(dbConnection(QStringLiteral("Sys")));
    return cn.scalar("SELECT ModelDscrptn FROM tblModelMaster WHERE Class = ? ORDER BY rowid", {series}).toString();
}

// A job with an expansion tank, a shock arrestor tank and a glycol package, all with
// models chosen, and a stored steel conversion.
void storeJobs() {
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    // Two headers: BJ holds the task road tanks and CONVERT holds the conversion tank that the
    // conversion openings use.
    cn.exec("INSERT INTO tblJobHeader (JobID, JobDscrptn, DateCreated) VALUES ('BJ', 'Bench job', "
            "'2026-01-05T09:00:00'), ('CONVERT', 'Conversions', '2026-01-05T09:00:00')");
    // JobID and TankNo come from the tank ID: "BJ.2" gives JobID "BJ" and TankNo 2. Each key of
    // fields is added as a column and its value as a bound value.
    const auto tank = [&](const QString& id, const QVariantMap& fields) {
        QStringList names{"TankID", "JobID", "TankNo"};
        QVariantList binds{id, id.section('.', 0, 0), id.section('.', 1).toInt()};
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names << it.key();
            binds << it.value();
        }
        // One "?" per column: the three fixed columns plus seven fields give ten placeholders.
        // Column names come only from the literal maps in this function.
        cn.exec(QStringLiteral("INSERT INTO tblJobData (%1) VALUES (%2)")
                    .arg(names.join(','), QStringList(names.size(), "?").join(',')),
                binds);
    };
    // The system conditions that the expansion tank and the conversion tank share.
    const QVariantMap conditions{{"TotSysVolume", 1500}, {"AtmPressure", 14.7}, {"SOPMin", 12}, {"SOPMax", 30},
                                 {"SOTMin", 40},         {"SOTMax", 180},      {"SysFluidType", "Water"}};
    // A copy, so that the expansion tank and the conversion tank each add their own fields to the
    // shared conditions.
    QVariantMap expansion = conditions;
    expansion.insert({{"TankClass", "RME"}, {"Qty", 1}, {"ModelNo", firstModel("RME")}, {"RequiredVolume", 55.3},
                      {"RequiredAcceptance", 21.7}});
    tank("BJ.1", expansion);
    // The shock arrestor tank has its own field set without the shared conditions, so AtmPressure
    // is given again here.
    tank("BJ.2", {{"TankClass", "ZQT"}, {"Qty", 1}, {"ModelNo", firstModel("ZQT")}, {"RequiredVolume", 0.49},
                  {"LeakLoad", 0.125}, {"PumpRunTime", 3}, {"PipeIndex", "2\" Sch 40"}, {"PipeLength", 1500},
                  {"FlowRate", 50}, {"FlowPressure", 40}, {"StaticPressure", 60}, {"ShockPressure", 150},
                  {"AtmPressure", 14.7}, {"WaterVelocity", 4.79}, {"KineticEnergy", 0.534},
                  {"TotalKineticEnergy", 53408.2}});
    tank("BJ.3", {{"TankClass", "GMP"}, {"Qty", 1}, {"ModelNo", firstModel("GMP")}, {"SOPMax", 30}, {"SOTMax", 12}});
    QVariantMap conversion = conditions;
    conversion.insert({{"TankClass", "RME"}, {"Qty", 1}, {"ModelNo", firstModel("RME")}, {"RequiredVolume", 80}});
    tank("CONVERT.1", conversion);
}

// One row of the openings table: the printed label, the registered window name, and the context
// written before every Show.
struct Opening {
    const char* what;
    const char* window;
    ctx::TaskMode mode;
    const char* job;
    const char* tankId;
    QString tankClass;
};

// Written before every opening rather than once, so whatever the previous opening or unload left
// in the context is replaced.
void setContext(const Opening& o) {
    ctx::Mode.write(o.mode);
    ctx::JobID.write(QString::fromLatin1(o.job));
    ctx::TankID.write(QString::fromLatin1(o.tankId));
    ctx::TankClass.write(o.tankClass);
}

// Flushes the posted events, then handles what is pending once, so the work that Show or Unload
// queued is done before the caller goes on.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Median milliseconds from Show() to the window painted; the unloading is not timed.
double openingTime(const Opening& o, int runs, int& prompts, ScriptedPrompter& prompter) {
    // An unregistered name gives null, reported to main as -1 and printed as "not registered".
    platform::Form* w = platform::Forms::byName(QString::fromLatin1(o.window));
    if (!w) return -1;
    std::vector<double> ms;
    QElapsedTimer t;
    // The prompt count is taken before the runs, so the difference counts prompts raised over all
    // of them, the two warm-up openings included.
    const qsizetype before = prompter.prompts.size();
    // runs + 2 openings: with the default 30, that makes 32 openings, and the first two are
    // discarded.
    for (int i = 0; i < runs + 2; ++i) {
        setContext(o);
        t.start();
        w->Show();
        settle();
        // Nanoseconds divided by 1e6 keep fractions of a millisecond: 2,500,000 ns gives 2.5 ms.
        const double elapsed = t.nsecsElapsed() / 1e6;
        if (i >= 2) ms.push_back(elapsed);  // two openings warm the caches up
        // Unload and its settle come after the time is read, so they are not part of the figure.
        w->Unload();
        settle();
        // Deferred deletes are not delivered by the plain flush in settle, so the objects the
        // unload scheduled for deletion are deleted here, before the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    prompts = int(prompter.prompts.size() - before);
    return median(ms);
}

}  // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    // Fonts are sized at 96 DPI whatever the screen reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int runs = 30;
    const QStringList args = app.arguments();
    // i > 0 skips the program name. A "--runs" given last is ignored and the count stays 30.
    // std::max makes "--runs 0", or a value that toInt reads as 0, run once.
    if (const int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size()) runs = std::max(1, args[i + 1].toInt());

    // The fixture is made before storeJobs, so the benchmark's jobs are written into the fixture's
    // data folder.
    TestFixture fx;
    storeJobs();
    const auto ed = ctx::TaskMode::Edit;
    // The baseline must stay first, because main takes the first window that opens as the
    // baseline. Only the application choice opens in New mode, and only the two conversion windows
    // open in Convert mode on job CONVERT.
    const Opening openings[] = {
        {"empty window (baseline)", "frmBenchEmpty", ed, "BJ", "BJ.1", AppNameExpansion()},
        {"job header", "frmJobHeader", ed, "BJ", "", ""},
        {"application choice", "frmClassSelect", ctx::TaskMode::New, "BJ", "", ""},
        {"job conditions", "frmJobConditions", ed, "BJ", "BJ.1", AppNameExpansion()},
        {"series", "frmTankSeries", ed, "BJ", "BJ.1", AppNameExpansion()},
        {"tank selection", "frmtankselection", ed, "BJ", "BJ.1", AppNameExpansion()},
        {"results", "frmResults", ed, "BJ", "BJ.1", AppNameExpansion()},
        {"shock arrestor conditions", "frmJobConditionsZQT", ed, "BJ", "BJ.2", AppNameShock()},
        {"shock arrestor results", "frmResultZQT", ed, "BJ", "BJ.2", AppNameShock()},
        {"glycol package", "frmGMPSelect", ed, "BJ", "BJ.3", AppNameGlycol()},
        {"steel conversion", "frmConvertSteel", ctx::TaskMode::Convert, "CONVERT", "CONVERT.1", AppNameExpansion()},
        {"conversion results", "frmResultsConvert", ctx::TaskMode::Convert, "CONVERT", "CONVERT.1",
         AppNameExpansion()},
        {"job search", "frmjobsearchdialog", ed, "BJ", "", ""},
        {"tank ID search", "frmTankIDSearch", ed, "BJ", "", ""},
    };
    std::printf("opening a window to its first paint, median of %d openings\n", runs);
    double baseline = 0;
    std::vector<std::pair<QString, double>> opened;
    for (const Opening& o : openings) {
        int prompts = 0;
        // The report count is taken before the window's runs, so a report added during them is
        // printed on its line.
        const qsizetype reports = fx.errorReports().size();
        const double ms = openingTime(o, runs, prompts, fx.prompter());
        // An unregistered window is skipped and leaves the baseline unset.
        if (ms < 0) {
            std::printf("%-28s (%s not registered)\n", o.what, o.window);
            continue;
        }
        // 0 marks the baseline as not yet set; if frmBenchEmpty were not registered, the first
        // task window would become the baseline.
        if (baseline == 0) baseline = ms;
        else opened.push_back({o.what, ms});
        // Ratio to the baseline: 4.2 ms against a 1.4 ms baseline prints 3.0x.
        std::printf("%-28s %-20s %7.2f ms  %5.1fx", o.what, o.window, ms, ms / baseline);
        if (prompts > 0) std::printf("  (%d prompts)", prompts);
        // Only the first two "\r\n"-separated lines of the newest report are printed.
        if (fx.errorReports().size() > reports) std::printf("  (error: %s)", qPrintable(fx.errorReports().last().section("\r\n", 0, 1)));
        std::printf("\n");
    }
    if (!opened.empty()) {
        // The fastest and slowest task windows, with the baseline left out because it never enters
        // opened.
        const auto [lo, hi] = std::minmax_element(opened.begin(), opened.end(),
                                                  [](const auto& a, const auto& b) { return a.second < b.second; });
        std::printf("table | opening a task window, against an empty window | %.1f to %.1f ms (slowest: %s) against "
                    "%.1f ms\n",
                    lo->second, hi->second, qPrintable(hi->first), baseline);
    }
    // The exit code is 0 even when windows raised prompts or error reports.
    return 0;
}
