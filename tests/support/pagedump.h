#pragma once
// Whole-page checks: a page's display list as text that a person reviews once and the tests
// then compare, so a sheet is checked item by item and line by line. One line per item (name,
// kind, section, rectangle in twips, font, alignment, text), its laid-out lines indented below
// it, and what a picture shows. Texts that change from release to release (the version, the
// release date, today's date) are masked, with the geometry that depends on them.
//
// The references live in the source tree under tests/; BRONTAVIK_UPDATE_REFERENCES=1 writes
// them anew from the run instead of comparing (review the change before committing it).
#include "reportkit/document.h"

#include <QString>

QString dumpPage(const reportkit::Page& page);

// Compares a dump with the reference tests/<relativePath>. On a difference `why` tells the
// first differing line and where the whole actual dump was written.
bool matchesReference(const QString& dump, const QString& relativePath, QString* why);
