/*
 * Runs CancelJobInput and closes the job's other windows only when its header was removed.
 */
#include "jobs/ui/canceljobinput.h"

#include "jobs/tanknumbering.h"
#include "shell/ui/taskwindows.h"

void CancelJobInputOf(const QString& jobID, const platform::Form& cancelling) {
    if (CancelJobInput(jobID)) CloseWindowsOfDeleted(jobID, {}, true, &cancelling);
}
