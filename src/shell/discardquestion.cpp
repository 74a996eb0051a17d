/*
 * Builds the discard prompt: a removal warning naming the job when removesJob holds, else an
 * unsaved-entries warning naming the tank and job or, without a stored tank, the job's new tank.
 */
#include "shell/discardquestion.h"

DiscardQuestion discardQuestion(const QString& jobId, const QString& tankId, bool removesJob) {
    const QString title = QStringLiteral("Discard?");
    // tankId is not used in this case.
    if (removesJob)
        return {QStringLiteral("Job %1 has no tank yet and will be removed with what was entered for it!\n\r"
                               "Would you like to discard job %1?")
                    .arg(jobId),
                title};
    const QString what = tankId.isEmpty() ? QStringLiteral("the new tank of job %1").arg(jobId)
                                          : QStringLiteral("tank %1 of job %2").arg(tankId, jobId);
    return {QStringLiteral("What was entered for %1 has not been saved!\n\r"
                           "Would you like to discard it?")
                .arg(what),
            title};
}
