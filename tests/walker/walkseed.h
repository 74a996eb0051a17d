#pragma once
// The user file a sequence starts from. Most users open the program on a file that
// already holds their work, and the faults of "right on the first use, wrong on the next"
// show only on the second job, tank or name; so most sequences start from a file of work
// done: jobs whose IDs differ by case or an accent, stored tanks of every application,
// a steel conversion, a glycol package, unit tags, a schedule, engineer and contractor
// names, the user setup and a representative. It is made once per process by walking the
// real windows (the roads the acceptance tests walk), then copied under each sequence
// that starts from it. Now and then a sequence starts from an empty file instead, or
// from the first run (the first-run window open over the main window).
#include <QString>
#include <QStringList>
#include <optional>

class TestFixture;

namespace walker {

enum class Start {
    Worked,    // the file of work done
    Empty,     // a new user file
    FirstRun,  // a new user file with the first-run window open
};

QString startName(Start start);
std::optional<Start> parseStart(const QString& name);

// The jobs and tanks of the file of work done, as stored.
QStringList seededJobs();

// Makes the file of work done, once per process, in a fixture of its own: call it while
// no other fixture lives. False (with a line on stderr) when it could not be made whole.
bool makeWorkFile();

// Puts the start into the fixture's user file (the main window is open, no other window).
bool prepareStart(TestFixture& fx, Start start);

}  // namespace walker
