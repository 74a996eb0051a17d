#pragma once
// Printing report pages: the printer is set up for the report's paper, the printer
// dialog asks first, and only then does anything run or print.
#include "reportkit/document.h"

class QPrinter;

namespace reportkit {

class Report;

// Sets paper size and orientation of the page setup; the pages are drawn on the whole sheet.
void preparePrinter(QPrinter& printer, const PageSetup& setup);

// Prints the pages (the dialog's page range, when it set one). Throws platform::Error
// when the printer cannot be started.
void printDocument(const Document& doc, QPrinter& printer);

// With prompt, shows the printer dialog first: Cancel runs and prints nothing and
// returns false. Then runs the report (unless it ran already) and prints its pages.
bool printReport(Report& report, bool prompt = true);

// Shows the printer dialog, then prints pages already made (the viewer's).
bool printDocumentWithDialog(const Document& doc);

}  // namespace reportkit
