// Times the catalog searches of the tank selection window (the expansion-type search, the
// steel conversion search and the shock arrestor search), each on the shipped
// demonstration catalog and on a copy of it with a generated series of 10,000 models,
// and what opening a database file costs with and without the kept connection.
// Not a test; prints the median of many runs of each.
//
//   search_bench [--runs N]
#include "platform/connection.h"
#include "platform/registry.h"
#include "selection/catalogsearch.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace selection;

namespace {

const int kGeneratedModels = 10000;
const QString kGeneratedSeries = QStringLiteral("GENX");

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Median milliseconds of `runs` calls (after two unmeasured ones).
double timed(int runs, const std::function<void()>& f) {
    f();
    f();
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

bool copyData(const QString& folder) {
    QDir().mkpath(folder);
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& f : {UserFileName(), CatalogFileName()}) {
        const QString to = folder + "/" + f;
        if (!QFile::copy(bin + "/" + f, to)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(bin + "/" + f));
            return false;
        }
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

// The job tanks the searches run for: an expansion tank of a shipped series, the same as a
// steel conversion, and a shock arrestor tank on a 2" pipe; each also on the generated series.
void addTanks(const QString& folder, const QString& expansionSeries, const QString& shockSeries) {
    platform::Connection cn(dbDescriptionIn(folder, QStringLiteral("User")));
    const auto add = [&](const QString& id, const QString& series, double acceptance, double volume) {
        cn.exec("INSERT INTO tblJobData (TankID, JobID, TankNo, TankClass, RequiredAcceptance, RequiredVolume, "
                "AtmPressure, FlowPressure, StaticPressure, FlowRate, PipeIndex, PipeLength) "
                "VALUES (?, 'BENCH', ?, ?, ?, ?, 14.7, 60, 80, 50, ?, 100)",
                {id, id.section('.', 1).toInt(), series, acceptance, volume, QStringLiteral("2\" Sch 40")});
    };
    add("BENCH.1", expansionSeries, 20, 45);
    add("BENCH.2", shockSeries, 2.7, 10);
    add("BENCH.3", kGeneratedSeries, 1800, 4100);
}

// kGeneratedModels models of one series: volumes from 5 to 5,000 gal, acceptance a share of it.
void addGeneratedSeries(const QString& folder) {
    platform::Connection cn(platform::DbDescription{dbDescriptionIn(folder, QStringLiteral("Sys")).filePath, false, {}});
    platform::Transaction t(cn);
    for (int i = 0; i < kGeneratedModels; ++i) {
        const double volume = 5 + 0.5 * (i % 9991);
        const double shares[] = {0.3, 0.45, 0.6};
        cn.exec("INSERT INTO tblModelMaster (ModelDscrptn, App, Class, TankVolume, AcceptanceVolume, TankOD, OAL, "
                "TankSysConn) VALUES (?, 'EXP', ?, ?, ?, 24, 60, ?)",
                {QStringLiteral("GX-%1").arg(i), kGeneratedSeries, volume, volume * shares[i % 3],
                 0.5 + 0.25 * (i % 5)});
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 300;
    const QStringList args = app.arguments();
    if (const int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size()) runs = std::max(1, args[i + 1].toInt());

    QTemporaryDir tmp;
    platform::Registry::setHiveFile(platform::Hive::CurrentUser, tmp.filePath("hkcu.ini"));
    platform::Registry::setHiveFile(platform::Hive::LocalMachine, tmp.filePath("hklm.ini"));
    const QString demo = tmp.filePath("demo"), generated = tmp.filePath("generated");
    if (!copyData(demo) || !copyData(generated)) return 1;
    addTanks(demo, "RME", "ZQT");
    addTanks(generated, "RME", "ZQT");
    addGeneratedSeries(generated);

    std::printf("catalog searches, median of %d runs (ms)\n", runs);
    std::printf("%-34s %12s %12s\n", "", "demo catalog", "10,000 GENX");
    struct Case {
        const char* what;
        SearchType type;
        QString demoTank, generatedTank;
    };
    const Case cases[] = {
        {"expansion-type search", SearchType::Other, "BENCH.1", "BENCH.3"},
        {"steel conversion search", SearchType::Converted, "BENCH.1", "BENCH.3"},
        {"shock arrestor search", SearchType::ZQT, "BENCH.2", "BENCH.3"},
    };
    QStringList table[2];
    for (const Case& c : cases) {
        double figures[2];
        int listed[2];
        for (int k = 0; k < 2; ++k) {
            ctx::DatabaseDirectory.write(k == 0 ? demo : generated);
            const QString tank = k == 0 ? c.demoTank : c.generatedTank;
            listed[k] = int(runSearch(c.type, tank).rows.size());
            figures[k] = timed(runs, [&] { runSearch(c.type, tank); });
        }
        std::printf("%-34s %8.3f (%d) %8.3f (%d)\n", c.what, figures[0], listed[0], figures[1], listed[1]);
        for (int k = 0; k < 2; ++k) table[k] << QString::number(figures[k], 'f', 2);
    }
    std::printf("table | catalog searches (expansion, steel conversion, shock arrestor), demonstration catalog | %s ms\n",
                qPrintable(table[0].join(", ")));
    std::printf("table | the same searches, 10,000 models in one series | %s ms\n", qPrintable(table[1].join(", ")));

    // The cost the kept connection saves: opening the user file, and a search when every
    // file is opened afresh (the connections dropped before each run).
    ctx::DatabaseDirectory.write(generated);
    const platform::DbDescription user = dbConnection(QStringLiteral("User"));
    const double kept = timed(runs, [&] { platform::Connection cn(user); });
    const double fresh = timed(runs, [&] {
        platform::closeKeptConnections();
        platform::Connection cn(user);
    });
    const double searchFresh = timed(runs, [&] {
        platform::closeKeptConnections();
        runSearch(SearchType::Other, "BENCH.3");
    });
    std::printf("open the user file: kept %.3f ms, afresh %.3f ms\n", kept, fresh);
    std::printf("expansion-type search on GENX, every file opened afresh: %.3f ms\n", searchFresh);
    platform::closeKeptConnections();
    return 0;
}
