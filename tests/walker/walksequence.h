#pragma once
// One sequence of the walk: a fresh data folder, registry and main window (all windows of
// the previous sequence gone), mostly a user file that already holds work (walkseed.h), the
// steps a user may take in the state the program is in, each drawn from the sequence's seed
// (weighted towards the task the user means to finish, walkgoals.h) or replayed from a list,
// and after every step the rules that must always hold:
//  1. no error window (and, seen from outside, no crash and no sanitizer report);
//  2. a figure or token typed into a window of one job or tank is stored, if at all, only in
//     that job's or tank's rows and shows in no window of another; a dialog is the window
//     whose button, key or menu brought it up, and a dialog that writes into another window
//     writes into that one alone;
//  3. every value typed stays where it was typed (in its box, or on file when its window
//     goes, and on file after) unless a step of the user dropped it or a question about its
//     window or job was asked; every window showing a job, tank, tags or setting shows one
//     that is on file, as it is now, or one being made; a sheet previewed, printed or
//     exported is the sheet of the window it was asked from; a step that moves on (the
//     search's OK, an application chosen, the tank list's Next, Tasks > New) brings up the
//     window the user's own steps name, for the job and tank of the window it was taken in,
//     and one stopped by Cancel leaves every window; a report command leaves the task
//     context as it was; the deletion window's Delete takes the job it shows (Entire
//     Job) or the tanks ticked, and nothing else, and its list holds tanks of that job only;
//     a deletion or a Cancel closes no window of a job or tank still on file;
//  4. when the last window of a new job's road (application choice, conditions, series,
//     selection) goes, the job has a tank or no header;
//  5. after a dialog closes, the window that brought it up (if still open) is active and has
//     the keyboard; after a window of its own (the help, the demonstration, the browser) that
//     the user closed, the program's window is active with the keyboard in the window in front
//     (not in the menu bar, after help asked for from the menus); a Ctrl+letter of the menus
//     runs its command from whatever control has the keyboard (the window it opens comes up);
//  6. after every step that wrote, the user file passes PRAGMA integrity_check and holds no
//     job without a tank that the user did not leave so.
// With them, for the setup and the name lists (3): the ZIP code on file changes only where a
// representative is stored; a name typed for one list is neither the other list's entry nor
// stored in the other table; a command stopped by Cancel to "Save?" leaves the task context.
// One step is no user's: another copy of the program on the same user file storing a
// representative while the setup is open.
#include "walker/walkprompter.h"
#include "walker/walkseed.h"
#include "walker/walkstep.h"
#include "walker/walkvalues.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TestFixture;
class QLineEdit;
class QWidget;

namespace platform {
class Form;
}

namespace walker {

struct Failure {
    int check = 0;
    QString kind;  // what broke, in a few words (a failure is "the same" when check and kind agree)
    QString what;  // the details
};

struct Options {
    bool realBoxes = false;      // real message boxes, answered when they have the keyboard
    bool verbose = false;        // each step and its questions on stderr
    std::optional<Start> start;  // the start of a replayed step list (else drawn from the seed)
};

class Sequence {
public:
    Sequence(quint64 seed, const Options& options);
    ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    // The next step, drawn among the steps the present state offers.
    Step draw();
    // Takes the step; false when it does not apply in the present state (a step of a
    // longer sequence replayed without the steps that led to it): nothing was done.
    bool apply(const Step& step);
    // The rules after the step just applied; the first that fails.
    std::optional<Failure> check();
    // The rules at the end of the sequence.
    std::optional<Failure> finish();
    // The questions the last step raised and their answers.
    QStringList lastAnswers() const;
    // The windows open, the one in front first, and where the keyboard is.
    QString describe() const;
    // What the sequence started from, and every window it has seen open.
    Start start() const { return start_; }
    const QSet<QString>& reached() const { return reached_; }

private:
    // A step on offer: its weight within its group (the menus, the toolbar, the keyboard,
    // each window), and the group's share of all steps.
    struct Option {
        Step step;
        double weight;
        int group;
        double share;
    };
    // A window as it is tied to a job or tank.
    struct Identity {
        enum Kind { None, Job, Tank, NewTank } kind = None;
        QString job, tank;
        QWidget* opening = nullptr;  // the body of the window (a dialog: of the window it serves)
    };
    // A value typed, where it was typed and whose it is.
    struct Typed {
        QString text;
        bool numeric = false;
        bool followed = false;  // a figure or token: unique in the sequence, looked for everywhere
        double number = 0;
        QString where;  // window.box
        QString window, box;
        QPointer<QWidget> opening;     // the opening typed into (a dialog's: the window's it serves)
        QPointer<QWidget> typedIn;     // the body of the window typed into itself
        QWidget* typedInAt = nullptr;  // its address (to match a question asked as it went)
        QWidget* openingAt = nullptr;
        Identity owner;
        QSet<QString> tanksOfJob;  // the job's tanks when it was typed into a new tank's window
        int step = 0;
        QString shown;     // what the box showed once the step was done
        bool live = true;  // still in its box (not typed over, dropped by the user or gone)
        // Seen on file, and the lives of its job and tank then (a new life: the user deleted it).
        bool stored = false;
        int storedStep = 0, jobLife = 0, tankLife = 0;
    };
    // What the walker knows of an opening of a window (its controls, made anew at each Load).
    struct Opening {
        QString window;
        QString job, tank;              // what it showed when last seen
        int jobLife = 0, tankLife = 0;  // which life of that ID (0: not on file when seen)
        bool newRoad = false;           // a step of a new job's road
    };
    struct Before {
        QList<QPair<QString, QPointer<QWidget>>> loaded;  // name, body
        QHash<QString, QString> openers;
        QHash<QWidget*, QWidget*> served;  // dialog body -> the body of the window it served
        // Dialog name -> the body of the window whose step brought it up last (by name: the
        // dialog's body is gone once it closed).
        QHash<QString, QWidget*> broughtBy;
        QString active;
        QStringList ownShown;             // the windows of their own shown (help, the demonstration, the browser)
        QString frontChild;               // the child window in front in the main window
        QString shortcutCommand;          // the menu command a shortcut step's key runs, when one can run
        std::optional<QString> headerId;  // the job header's job ID box, when it was open
        QString searchPick;               // the job the job search's list has picked
        QString tankPick;                 // the row the tank list has picked ("Add New..." too)
        QStringList context;              // the task context (Mode, JobID, TankID, TankClass)
        QString searchTask;               // the task the job search was opened for
        QString stepJob;                  // the job the window of the step showed
        int beeps = 0;
        int reports = 0;
        int prompts = 0;
        QSet<QWidget*> servesNone;  // dialogs brought up for no window (an estimator of the menus)
        // Before a step in a dialog that writes into another window: every text box then.
        struct Box {
            QPointer<QWidget> body;
            QPointer<QLineEdit> box;
            QString window, text;
            QString name;  // the box's (it may be gone after the step)
        };
        QList<Box> boxes;
        QWidget* dialog = nullptr;  // that dialog's body (it may be gone after the step)
    };

    std::vector<Option> options();
    void addWindowOptions(platform::Form& form, bool active, int group, std::vector<Option>& out);
    Identity identityOf(platform::Form* form) const;
    void noteTyped(const Step& step);
    void noteGoal(const Step& step);
    void readFile();
    void followOpenings();

    std::optional<Failure> checkFigures();
    std::optional<Failure> checkShown();
    std::optional<Failure> checkSheet();
    std::optional<Failure> checkNewRoads();
    std::optional<Failure> checkDialogFocus();
    std::optional<Failure> checkKeyboardBack();
    std::optional<Failure> checkShortcutRan();
    std::optional<Failure> checkTypedKept();
    std::optional<Failure> checkNextWindow();
    std::optional<Failure> checkNextTask();
    std::optional<Failure> checkContextKept();
    std::optional<Failure> checkFileSound();
    std::optional<Failure> checkStoredKept();
    std::optional<Failure> checkDialogWrites();
    std::optional<Failure> checkDeletions();
    void noteServed(const Step& step);
    bool onFile(const QString& text) const;

    Options options_;
    Start start_ = Start::Worked;
    bool finisher_ = true;  // a user who carries tasks to their end
    int goal_ = -1;         // the task under way (an index of goals()), -1 for none
    int goalStage_ = 0;     // the stage of it under way
    int goalSteps_ = 0;
    // The job and tank the task's first stage ended on.
    QString goalJob_, goalTank_;
    // The window the task's first stage opened: the user leaves it alone while the task goes on
    // beside it (the header whose job they delete, the list whose tanks they delete).
    QString goalHeld_;
    QString retryIn_;  // the window whose entry the last step's message refused
    QString refused_;  // the step (not a typing) a message refused just now
    QSet<QString> reached_;
    std::unique_ptr<TestFixture> fx_;
    WalkPrompter* prompter_ = nullptr;
    std::unique_ptr<platform::Prompter> scripted_;
    Draw draw_;
    Palette palette_;
    double focus_ = 1;  // how much the user keeps to the window in front (drawn per sequence)
    int steps_ = 0;
    Step last_;
    Before before_;
    std::vector<Typed> typed_;
    // The questions of the step: the window in front as each was asked, and its job.
    struct Asked {
        QWidget* front = nullptr;
        QString job;
        QString text;
        bool question = false;
    };
    std::vector<Asked> asked_;
    QString storedStamp_;                // the user file's size and time when its values were last read
    QHash<QWidget*, Opening> openings_;  // by the window's body of that opening
    QList<QPointer<QWidget>> openingBodies_;

    // The user file as last read: job and tank IDs, each with its life (a new life when an
    // ID comes back after it was gone, compared as the file compares them).
    struct Life {
        QString id;
        int life = 0;
        bool present = false;
    };
    QHash<QString, Life> jobs_, tanks_;
    int lives_ = 0;
    QHash<QString, QStringList> tanksByJob_;  // exact job ID -> tank IDs
    QSet<QString> newJobs_;                   // folded IDs of jobs made by the new-job road, no tank yet
    QSet<QString> roadJobsBefore_;            // jobs with a road window open before the step
    QSet<QString> hadTanks_;                  // folded IDs of jobs seen with a tank
    QSet<QString> appeared_;                  // folded IDs of jobs that came on file in the last step
    QSet<QString> savedByUser_;               // jobs whose header the user saved at a "Save?"
    QSet<QString> packageJobs_;               // jobs a glycol package window was open for
    QSet<QString> editedJobs_;                // jobs whose header was opened for editing
    // The window each dialog serves: the one whose button, key or menu brought it up.
    QHash<QWidget*, QPointer<QWidget>> served_;  // dialog body -> the served window's body
    QSet<QWidget*> servesNone_;                  // dialogs brought up for no window
    QString fileStamp_;                          // the user file's size and time when last checked
    // The task the user opened the job search for ("Edit" or "Delete"): the command or the
    // deletion window's Search that brought it up last.
    QString searchTask_;
    // Before a step: what a deletion window showed the user (its job, the whole job or the
    // tanks ticked), the job and tank IDs on file, and the windows of jobs and tanks open.
    struct BeforeDeletion {
        bool deleting = false;  // the step is the deletion window's Delete
        bool wholeJob = false;
        QString job;
        QSet<QString> ticked;  // folded
        QHash<QString, Life> jobs, tanks;
        QList<QPair<QPointer<QWidget>, Opening>> windows;
    };
    BeforeDeletion beforeDeletion_;

    // The setup, the representative and the name lists.
    void noteSetupAndNames(const Step& step);
    std::optional<Failure> checkSetupAndNames();
    QString zipOnFile() const;
    bool outsideOffered() const;
    QString zipOnFile_;  // tblUser.PostalCode as last read ("" for none)
    // A setup open while another copy stored a representative shows the ZIP code it read
    // until it reads again: body -> the ZIP code it may still show.
    QHash<QWidget*, QString> zipBeforeOutside_;
    // The list the name list window shows, as the user's steps have asked for it
    // ("Contractors", "Engineers"; "" when not open or not known).
    QString nameList_;
    struct NameTyped {
        QString text;
        QString list;  // the list on show as it was typed
        QPointer<QWidget> body;
        int step = 0;
        bool inBox = true;  // still what the entry box shows
    };
    std::vector<NameTyped> namesTyped_;
    // The task context as the step began (a command the user's Cancel stopped leaves it).
    std::optional<QStringList> contextBefore_;
    // Each opening of a stored tank's input window, with the boxes it shows: a tank entered
    // again under an application whose input has no such box takes that one's entries.
    struct EntryOpening {
        QString tank, window;
        QSet<QString> boxes;
        int step = 0;
    };
    std::vector<EntryOpening> entryOpenings_;
    void noteEntryOpenings();
    // The window whose step brought each dialog up last (the one it serves, or the one whose
    // step found it kept by No for the window it serves): the keyboard goes back there.
    QHash<QWidget*, QPointer<QWidget>> broughtBy_;
};

}  // namespace walker
