/*
 * Answers the program's message boxes, file, input and printer dialogs for the walker with no
 * user, drawing every answer from the Draw that beginStep reseeds, so one seed gives the same
 * answers in the same order. Each prompt is first appended to the inherited prompts record, and
 * then one line stating the answer goes to log_. A message box gets a button drawn evenly from
 * those it offers. With real boxes, the real prompter shows the box and a polling timer clicks the
 * drawn button. Save and print dialogs hand out numbered files in the run's folder.
 */
#include "walker/walkprompter.h"

#include "platform/ui/qtprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

namespace walker {

using platform::MsgButtons;
using platform::MsgResult;

namespace {

// Lists the results a box with these buttons offers, in the order the draw indexes them. An
// unlisted value falls back to OK alone, so the list is never empty and the draw's bound is never
// zero.
QList<MsgResult> buttonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
            return {MsgResult::OK};
        case MsgButtons::OKCancel:
            return {MsgResult::OK, MsgResult::Cancel};
        case MsgButtons::AbortRetryIgnore:
            return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
        case MsgButtons::YesNoCancel:
            return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
        case MsgButtons::YesNo:
            return {MsgResult::Yes, MsgResult::No};
        case MsgButtons::RetryCancel:
            return {MsgResult::Retry, MsgResult::Cancel};
    }
    return {MsgResult::OK};
}

// Used only for the log line; an unlisted value gives an empty name.
QString nameOf(MsgResult r) {
    switch (r) {
        case MsgResult::OK:
            return QStringLiteral("OK");
        case MsgResult::Cancel:
            return QStringLiteral("Cancel");
        case MsgResult::Abort:
            return QStringLiteral("Abort");
        case MsgResult::Retry:
            return QStringLiteral("Retry");
        case MsgResult::Ignore:
            return QStringLiteral("Ignore");
        case MsgResult::Yes:
            return QStringLiteral("Yes");
        case MsgResult::No:
            return QStringLiteral("No");
    }
    return {};
}

// Turns the drawn result into the QMessageBox button to click; an unlisted value falls back to Ok.
QMessageBox::StandardButton standardButton(MsgResult r) {
    switch (r) {
        case MsgResult::OK:
            return QMessageBox::Ok;
        case MsgResult::Cancel:
            return QMessageBox::Cancel;
        case MsgResult::Abort:
            return QMessageBox::Abort;
        case MsgResult::Retry:
            return QMessageBox::Retry;
        case MsgResult::Ignore:
            return QMessageBox::Ignore;
        case MsgResult::Yes:
            return QMessageBox::Yes;
        case MsgResult::No:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Clicks the button once the box now shown has the keyboard, as a user answers it (after
// five seconds without it, anyway).
void answerWhenUp(MsgResult answer) {
    // Neither object has a parent: the timer deletes itself on the tick that answers, and the
    // clock goes with it.
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    // The clock is no QObject, so it is freed from the timer's destroyed signal, which fires once
    // the deleteLater below has run.
    QObject::connect(poll, &QTimer::destroyed, [clock] { delete clock; });
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, answer] {
        // answer arms this before the real box is shown, so the early ticks find no visible modal
        // message box and return.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Waits for the box to become the active window, as a user needs the keyboard. Past 5000
        // ms, counted from answerWhenUp's call and not from the box's showing, it clicks anyway.
        if (QApplication::activeWindow() != box && clock->elapsed() < 5000) return;
        // Polling ends on the first tick that gets this far, whether or not the box has the drawn
        // button.
        poll->deleteLater();
        if (QAbstractButton* b = box->button(standardButton(answer))) b->click();
    });
    poll->start(20);
}

// Each run of CR and LF becomes " / ", so "Tank too small\r\n\r\nRetry?" logs as "Tank too small /
// Retry?".
QString oneLine(const QString& text) {
    QString t = text;
    t.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" / "));
    return t;
}

}  // namespace

// The folder and any parents are made up front, since saveFileName and printDialog hand out paths
// inside it.
WalkPrompter::WalkPrompter(QString folder, bool realBoxes)
    : folder_(std::move(folder)), realBoxes_(realBoxes), real_(std::make_unique<platform::QtPrompter>()) {
    QDir().mkpath(folder_);
}

WalkPrompter::~WalkPrompter() = default;

// files_ is not reset, so file numbers keep rising across steps and a later step's file never
// takes an earlier name.
void WalkPrompter::beginStep(quint64 seed) {
    draw_ = Draw(seed);
    log_.clear();
    lastFile_.clear();
    lastFilter_.clear();
}

// The index is drawn below the offered count: for YesNoCancel a draw of 2 picks Cancel. With real
// boxes the timer is armed first because real_->msgBox blocks until the box closes, and what it
// returns is what the real box reports.
MsgResult WalkPrompter::answer(const QString& text, MsgButtons buttons, platform::MsgIcon icon, const QString& title) {
    prompts.append({QStringLiteral("msgBox"), text, title, buttons, icon});
    if (onAsk) onAsk();
    const QList<MsgResult> offered = buttonsOf(buttons);
    const MsgResult chosen = offered[qsizetype(draw_.below(quint64(offered.size())))];
    log_ << QStringLiteral("asked \"%1\" (%2): %3").arg(oneLine(text), title, nameOf(chosen));
    if (!realBoxes_) return chosen;
    answerWhenUp(chosen);
    return real_->msgBox(text, buttons, icon, title);
}

MsgResult WalkPrompter::msgBox(const QString& text, MsgButtons buttons, platform::MsgIcon icon, const QString& title) {
    return answer(text, buttons, icon, title);
}

MsgResult WalkPrompter::msgBoxDefault(const QString& text, MsgButtons buttons, platform::MsgIcon icon,
                                      const QString& title, MsgResult defaultAnswer) {
    // The default is ignored, so the default button is drawn no more often than the others.
    Q_UNUSED(defaultAnswer);
    return answer(text, buttons, icon, title);
}

std::optional<QString> WalkPrompter::saveFileName(const QString& title, const QString& filter,
                                                  const QString& initialPath) {
    prompts.append({QStringLiteral("save"), filter + QStringLiteral("|") + initialPath, title});
    // One time in five the dialog is cancelled, and lastFile_ keeps whatever the step last set.
    if (draw_.below(5) == 0) {
        log_ << QStringLiteral("save dialog: Cancel");
        return std::nullopt;
    }
    // The extension is the first "*.ext" in the filter: "Excel (*.xlsx);;CSV (*.csv)" gives
    // "xlsx", a filter without one gives "out", and the third file of the run is then
    // export-3.xlsx.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(\*\.(\w+))")).match(filter);
    const QString ext = m.hasMatch() ? m.captured(1) : QStringLiteral("out");
    lastFile_ = folder_ + QStringLiteral("/export-%1.%2").arg(++files_).arg(ext);
    lastFilter_ = filter;
    // Logged relative to the folder, so log lines do not carry the run's own path.
    log_ << QStringLiteral("save dialog: ") + QDir(folder_).relativeFilePath(lastFile_);
    return lastFile_;
}

std::optional<QString> WalkPrompter::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    Q_UNUSED(defaultText);
    prompts.append({QStringLiteral("inputBox"), prompt, title});
    // Mostly a ZIP code the catalog has a representative for, now and then one it has none for.
    static const QStringList zips = {QStringLiteral("55401"), QStringLiteral("98101"), QStringLiteral("60601"),
                                     QStringLiteral("55401"), QStringLiteral("98101"), QStringLiteral("60601"),
                                     QStringLiteral("02134")};
    // One time in ten this is cancelled. Otherwise each of the three repeated codes comes up 2
    // times in 7 and the last code 1 time in 7; defaultText is never the answer.
    if (draw_.below(10) == 0) {
        log_ << QStringLiteral("input \"%1\" (%2): Cancel").arg(oneLine(prompt), title);
        return std::nullopt;
    }
    const QString zip = zips[qsizetype(draw_.below(quint64(zips.size())))];
    log_ << QStringLiteral("input \"%1\" (%2): %3").arg(oneLine(prompt), title, zip);
    return zip;
}

bool WalkPrompter::printDialog(QPrinter& printer) {
    prompts.append({QStringLiteral("print"), QString(), QString()});
    if (draw_.below(5) == 0) {
        log_ << QStringLiteral("printer dialog: Cancel");
        return false;
    }
    // Shares files_ with the exports, so a print after export-3.xlsx becomes print-4.pdf.
    lastFile_ = folder_ + QStringLiteral("/print-%1.pdf").arg(++files_);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(lastFile_);
    log_ << QStringLiteral("printer dialog: ") + QDir(folder_).relativeFilePath(lastFile_);
    return true;
}

}  // namespace walker
