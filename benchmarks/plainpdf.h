#pragma once
// The baselines of pdf_bench: plain programs that print the 500-row list and a job's tank
// schedule to PDF with Qt alone, written apart from the program (none of its code, its
// queries, formats or connections): each opens the files itself, runs its own SQL, formats
// the values, pages them and draws every text with QPainter::drawText onto a QPdfWriter,
// then writes the file whole and synced, as the program writes its files.
#include <QString>

namespace plainpdf {

// The list: tblJobData rows whose JobID matches the LIKE pattern, by job and tank number,
// a heading per job.
void listPdf(const QString& userFile, const QString& jobPattern, const QString& pdfFile);

// The schedule of a job: a line per unit of each of its tanks (its tag, or the tank ID and
// the unit's number), with its model's application, volume, diameter and height from the
// catalog, and the tank's pressure and temperature limits where its application has them.
void schedulePdf(const QString& userFile, const QString& catalogFile, const QString& jobId, const QString& pdfFile);

}  // namespace plainpdf
