#pragma once
// The Cancel of a step of a new tank, as the windows of that road run it. The job's header
// goes when a new-job task made it and it holds no tank (CancelJobInput), and then every
// other window of the job closes as after the job's deletion: a schedule opened beside the
// job would otherwise show a job no longer on file, and another input window of it would
// store a tank under no header.
#include <QString>

namespace platform {
class Form;
}

void CancelJobInputOf(const QString& jobID, const platform::Form& cancelling);
