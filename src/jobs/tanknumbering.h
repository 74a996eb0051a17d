#pragma once
// The position numbers of a job's tanks and the clean-up of a new job abandoned
// before its first tank is stored.
#include <QString>
#include <optional>

// The next tank number of the job named by the registry JobID: one above the highest
// the job holds, 1 for a job without tanks or when no JobID is set. A failure is
// reported ("GetNextNumber") and gives nothing, so the caller's save fails; 0 is never
// handed out.
std::optional<qint16> GetNextNumber();

// Removes the header of the given job when a new-job task created it and the job has no
// tank; does nothing without a registry Mode. An existing job is never removed, even when
// all its tanks were deleted. True when the header was removed.
bool CancelJobInput(const QString& jobID);

// True when CancelJobInput would remove the job's header now: a new-job task made it and it
// holds no tank. A window whose Cancel runs it names the job before it is closed for another
// task. A failed read counts as true: asking once too often loses nothing.
bool CancelRemovesJob(const QString& jobID);

// Each new-job task records the header it added, so that only such a header can be
// removed when its task is abandoned, whichever new jobs were started since. A job stops
// being new once its header is removed or it holds a tank when a task of it is abandoned,
// and when it is opened as an existing job.
void noteNewJobHeader(const QString& jobID);
void forgetNewJobHeader(const QString& jobID);
