#pragma once
// The rules of the glycol make-up package window, apart from its widgets: the four
// package types with their catalog class and drawing, the texts of the model list, the
// checks of the entries before a save, and the save itself.
//
// The window edits one package: the one it loaded, or the one its first save added.
// A later save updates that row, so saving twice never leaves two packages behind; the
// registry TankID names a package only once its row exists.
#include "selection/gmpselectstore.h"
#include "shell/contextvalues.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace selection {

struct PackageType {
    const char* option;      // the option button
    const char* caption;     // its caption
    const char* classCode;   // tblModelMaster.Class
    const char* drawingKey;  // tblTankDrawMaster.TankDraw
};
// The four types, top to bottom as the window shows them.
const std::array<PackageType, 4>& packageTypes();
// The index of the type of a catalog class (compared without regard to case); 0 (the
// first type) for any other class.
int packageTypeOfClass(const QString& classCode);

// The model list: column headers, widths (twips), alignments, and one row's texts.
struct ListColumn {
    const char* header;
    double width;
    Qt::Alignment align;
};
const std::array<ListColumn, 8>& packageListColumns();
// The texts of a catalog model in the list's column order; numbers in their plain form
// ("2.5gpm @ 50 psi", "10-50 psi"), a Null field as an empty text.
QStringList packageListRow(const QSqlRecord& model);

// What the boxes hold when the user saves.
struct PackageEntries {
    QString modelNo;
    QString qty;
    QString sysPressure;
};

// A refused entry: the box to go back to and the message the user gets.
struct EntryProblem {
    QString box;  // "txtModelNo", "txtQty" or "txtSysPressure"
    QString message;
};
QString unknownModelMessage(const QString& modelNo);  // also for an empty model box
QString quantityMessage();                            // a whole number of at least 1

// Checks the entries: the model must be in the catalog (modelClass: its catalog class,
// nothing when it is not there), the quantity a whole number of at least 1, the system
// pressure a number that is not negative. On success the values to store.
struct EntryCheck {
    std::optional<EntryProblem> problem;
    PackageValues values;
};
EntryCheck checkPackageEntries(const PackageEntries& entries, const std::optional<QString>& modelClass);

// The task context as the window read it at Load, and the package it edits.
struct PackageContext {
    std::optional<ctx::ModeValue> mode;
    QString jobId;   // the job the window loaded for (empty without a registry JobID)
    QString tankId;  // the package the window edits; empty while a new one is unsaved
};

struct PackageSave {
    bool saved = false;
    bool added = false;  // a new row, numbered in the loaded job
    QString tankId;      // the stored package
    QString failure;     // why nothing was stored (a message for the user), or empty
};

// Stores checked values: the edited package is updated (its row must still exist);
// without one, Mode "New" adds the package as the next tank of the loaded job. Any
// other case stores nothing and says why. A database failure throws.
PackageSave savePackage(const PackageContext& context, const PackageValues& values);

}  // namespace selection
