#pragma once
// The tasks a user of the walk means to finish. A user who only wanders spends most steps
// in the job header and the search and seldom reaches a results window; the faults of
// "right on the first use, wrong on the next" lie at the ends of the roads (results,
// sheets, schedules, tags, Recalc, Add More, edits and deletions) and on the road taken a
// second time. So most sequences draw one task after another: a task is the steps that
// carry it on (boosted among the steps the state offers, each still drawn at random, so
// detours stay) and the window or step that ends it. A task not ended after a while is
// given up for the next one. A task can go on in stages (results first, then an edit of
// the same tank behind them, then back to the results): each stage is carried on and
// ended as a task is, the next one drawn when the one before ends.
#include "walker/walkstep.h"

#include <QString>
#include <QStringList>

namespace walker {

struct Stage {
    QStringList carry;  // steps that carry it on: "kind window.control" with * for any text
    QStringList ends;   // "open:window", "closed:window|window..." (none open after a step) or a step pattern
    // How often a job picked in the search is one whose window is open (else any row), and
    // a new job's ID typed is one of the same letters as such a job, in another case or
    // accent: a user deleting the job they work on, or making its namesake.
    double openJob = 0;
    // How often a box of a metric entry typed in this stage is only passed over (Tab through
    // it, nothing typed), beside the walk's own share of such steps.
    double passOver = 0;
};

struct Goal {
    QString name;
    QStringList carry;  // the first stage
    QStringList ends;
    QList<Stage> then = {};  // the stages after the first, in order
    QString when = {};       // a window that must be open for the task to be taken up and go on ("" for any)
    // After the first stage, the job search and the tank choice offer first the job and tank
    // it ended on (a user going back to the tank whose results they have open).
    bool sameTank = false;

    int stages() const { return 1 + int(then.size()); }
    Stage stage(int i) const { return i == 0 ? Stage{carry, ends} : then.at(i - 1); }
};

// The tasks, with how often users take each.
const QList<QPair<Goal, double>>& goals();

// A step's text as the patterns read it: "click frmJobHeader.cmdNext", "menu mnuNewJob".
QString goalText(const Step& step);
bool matches(const QStringList& patterns, const QString& text);
// A step's text with its value, for a pattern that names one: "shortcut frmJobConditions \"Ctrl+E\"".
QString goalValueText(const Step& step);
// Whether a pattern matches the step's text, without its value or with it.
bool matches(const QStringList& patterns, const Step& step);
// The first pattern that the step's text matches, without its value or with it; -1 for none.
qsizetype matchAt(const QStringList& patterns, const Step& step);

}  // namespace walker
