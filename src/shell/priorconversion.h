#pragma once
// Bringing a prior version's data into the user file at the first run: contractors,
// engineers, the user's settings, job headers and tanks are copied from the prior data file
// (read through a TableReader: the program reads the Jet file in a child process, so that a
// damaged file cannot hang it; tests use SQLite files with the prior tables) and each
// copied tank takes its series from the catalog. Everything - the copied rows, their series
// and tblFirstTime.Convert = 1 - is committed in one transaction: a failure anywhere leaves
// the user file as it was, and the conversion can simply run again.
#include "platform/isolatedreader.h"
#include "platform/priordata.h"

#include <QString>
#include <optional>

namespace shell {

struct ConversionOutcome {
    bool converted = false;      // all five tables copied, or the named file was not there
    QString path;                // the prior file that was converted (or tried)
    int headers = 0, tanks = 0;  // rows copied in this run
};

// Copies the prior file into the user file in one transaction. Throws platform::Error
// (nothing written) when the file cannot be opened, a table is missing or a write fails.
ConversionOutcome convertPriorFile(const QString& priorPath,
                                   const platform::TableReaderFactory& open = platform::openPriorFileInChild);

// The whole first-run step: the path from datasource.ini, or, when that file is missing,
// the question "Convert Data?" and a file chosen in the dialog. No leaves Convert at 0 (the
// question returns at the next start). When the file datasource.ini names is not there,
// there is nothing to convert: Convert becomes 1 and the outcome is converted with no rows
// (the hand-off file stays, as its file is gone). A failure goes to the error reporter with
// the code source "ConvertPriorData" and gives converted false.
ConversionOutcome ConvertPriorData(const platform::TableReaderFactory& open = platform::openPriorFileInChild);

}  // namespace shell
