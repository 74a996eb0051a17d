#pragma once
// File > Export: the pages the report viewer shows, saved as a PDF, TIFF, HTML, Excel,
// RTF or text file through the report component's export filters.
#include <QString>

// The command of File > Export for format "PDF", "TIFF", "HTML", "Excel", "RTF" or
// "Text": without pages in the viewer it does nothing; otherwise it asks for the file
// name in the save dialog (which opens with the name chosen last and asks before it
// replaces a file) and writes the pages under exactly that name. Cancel beeps. Errors go
// to the error reporter.
void ExportReport(const QString& format);

// The save dialog's filter of a format ("PDF|*.pdf"); empty for any other name.
QString ExportDialogFilter(const QString& format);

// The file name the save dialog opens with: the one chosen last ("" at start).
QString& exportDialogFileName();
