// Times the job search window's Find as the user waits for it, from the toolbar button to
// the painted list, against a plain program written apart from this one (plainjobsearch.h)
// doing the same whole job, the sides in turn in one run so that both meet the same load
// of the machine: without a criterion, and with "Job ID contains 99" against the plain
// program applying the same rule in C++ and against one that lets SQL's LIKE choose, at
// 10,000 and then 100,000 jobs on file. Both lists are compared row for row. Runs on the
// tests' fixture (fresh data folder, scripted prompts). Not a test; prints medians.
//
//   jobsearch_bench [--runs N]
#include "plainjobsearch.h"
#include "support/fixture.h"

#include "platform/connection.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Jobs `from` to `to` - 1, added in a scattered order: IDs in several cases and with
// accents, a few dozen contractors and engineers, a date each.
void addJobs(int from, int to) {
    static const char* const prefixes[] = {"Job", "JOB", "job", "Émile", "ÉMILE", "Öst", "Acme", "Tank"};
    static const char* const names[] = {
        "Moreau Mechanical", "Lindqvist Engineering", "Bolt Bros", "Émile & Fils", "Öst Bau",
        "Acme Mech",         "O'Neil Design"};
    platform::Connection cn(dbConnection(QStringLiteral("User")));
    platform::Transaction t(cn);
    const int n = to - from;
    for (int k = 0; k < n; ++k) {
        const int i = from + int((qint64(k) * 7919) % n);
        cn.exec(
            "INSERT INTO tblJobHeader (JobID, Contractor, Engineer, DateCreated) VALUES (?, ?, ?, ?)",
            {QStringLiteral("%1 %2").arg(QString::fromUtf8(prefixes[i % 8])).arg(i, 6, 10, QLatin1Char('0')),
             QString::fromUtf8(names[i % 7]) + QStringLiteral(" %1").arg(i % 5), QString::fromUtf8(names[(i / 7) % 7]),
             QDateTime(QDate(2015, 1, 1).addDays(i % 4000), QTime(8 + i % 10, i % 60)).toString(Qt::ISODate)});
    }
    t.commit();
}

QStringList rowsOf(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        out << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join('|');
    }
    return out;
}

struct Sides {
    std::vector<double> program, inCode, sqlLike;
};

}  // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int runs = 15;
    const QStringList args = app.arguments();
    if (const int i = int(args.indexOf("--runs")); i > 0 && i + 1 < args.size())
        runs = std::max(1, args[i + 1].toInt());

    TestFixture fx;
    ctx::Mode.write(ctx::TaskMode::Edit);
    platform::Form* w = platform::Forms::byName(QStringLiteral("frmjobsearchdialog"));
    w->Show();
    settle();
    auto* job = w->findChild<QComboBox*>(QStringLiteral("cmboCriteriaJob"));
    auto* value = w->findChild<QLineEdit*>(QStringLiteral("txtJobID"));
    auto* find = w->findChild<QAction*>(QStringLiteral("bttnFind"));
    auto* listed = w->findChild<QTreeWidget*>(QStringLiteral("lvOptions"));

    plainjobsearch::Window plain(fx.userDb());
    plain.show();
    settle();

    std::printf("job search Find, toolbar button to painted list, median of %d (ms)\n", runs);
    int added = 0;
    for (const int jobs : {10000, 100000}) {
        addJobs(added, jobs);
        added = jobs;
        for (const bool criterion : {false, true}) {
            job->setCurrentText(criterion ? QStringLiteral("Contains") : QString());
            value->setText(criterion ? QStringLiteral("99") : QString());
            const auto program = [&] {
                find->trigger();
                settle();
            };
            const auto inCode = [&] {
                plain.find(criterion ? plainjobsearch::Filter::InCode : plainjobsearch::Filter::None,
                           QStringLiteral("99"));
                settle();
            };
            const auto sqlLike = [&] {
                plain.find(plainjobsearch::Filter::SqlLike, QStringLiteral("99"));
                settle();
            };
            // The same rows on each side.
            program();
            inCode();
            const QStringList ours = rowsOf(listed), theirs = rowsOf(plain.list());
            const bool same = ours == theirs;
            bool sameAsLike = true;
            if (criterion) {
                sqlLike();
                sameAsLike = rowsOf(plain.list()) == ours;
            }
            Sides s;
            QElapsedTimer t;
            const auto time = [&](const std::function<void()>& f, std::vector<double>& into) {
                t.start();
                f();
                into.push_back(t.nsecsElapsed() / 1e6);
            };
            for (int i = 0; i < runs; ++i) {
                time(program, s.program);
                time(inCode, s.inCode);
                if (criterion) time(sqlLike, s.sqlLike);
            }
            const double p = median(s.program), c = median(s.inCode);
            const QString count = QLocale(QLocale::English).toString(jobs);
            if (!criterion) {
                std::printf("%s jobs, no criterion: program %.1f ms, plain %.1f ms: %.2fx (%lld rows%s)\n",
                            qPrintable(count), p, c, p / c, qsizetype(ours.size()), same ? ", same" : ", NOT THE SAME");
                std::printf(
                    "table | job search Find without a criterion, %s jobs (`jobsearch_bench`), against a plain "
                    "program | %.1f against %.1f ms: %.2fx%s\n",
                    qPrintable(count), p, c, p / c, same ? "" : " (rows differ)");
            } else {
                const double l = median(s.sqlLike);
                std::printf(
                    "%s jobs, Job ID contains \"99\": program %.1f ms, plain (same rule in C++) %.1f ms: %.2fx, "
                    "plain (SQL LIKE) %.1f ms: %.2fx (%lld rows%s)\n",
                    qPrintable(count), p, c, p / c, l, p / l, qsizetype(ours.size()),
                    same && sameAsLike ? ", same" : ", NOT THE SAME");
                std::printf(
                    "table | job search Find, Job ID contains \"99\", %s jobs, against plain programs (the same "
                    "rule in C++; SQL LIKE) | %.1f against %.1f / %.1f ms: %.2fx / %.2fx (%lld rows)%s\n",
                    qPrintable(count), p, c, l, p / c, p / l, qsizetype(ours.size()),
                    same && sameAsLike ? "" : " (rows differ)");
            }
        }
    }
    w->Unload();
    settle();
    return 0;
}
