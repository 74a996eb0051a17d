#pragma once
// The glycol make-up package window's reads and writes: the catalog models of a package
// type, the catalog class of a model, and the package's own job tank row (model,
// quantity, system pressure). Each call opens the file it needs, binds every value and
// throws platform::Error on a database failure.
#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace selection {

// The package as a job tank row holds it; a field never stored (Null) is "".
struct StoredPackage {
    QString modelNo;
    QString qty;
    QString sysPressure;  // SOPMax
    QString tankClass;
};

// The package as it is written: the entries already checked and read as numbers.
struct PackageValues {
    QString modelNo;
    int qty = 1;
    double sysPressure = 0;
    QString tankClass;  // the catalog class of the model
};

// The catalog models of one class code, in catalog order.
QList<QSqlRecord> packageModelsOfClass(const QString& classCode);
// The catalog class of a model; nothing when the catalog does not hold the model.
std::optional<QString> catalogClassOfModel(const QString& modelNo);

// The package row of the tank, or nothing when there is no such row.
std::optional<StoredPackage> loadPackage(const QString& tankId);
// Rewrites the package fields and DateCreated of the tank's row; false when the row is
// gone (nothing is written then).
bool updatePackage(const QString& tankId, const PackageValues& values, const QDateTime& created);
// Adds the package as the job's next tank (one above the job's highest number, 1 for a
// job without tanks), numbered and stored in one transaction. Returns the new tank ID.
QString insertPackage(const QString& jobId, const PackageValues& values, const QDateTime& created);

}  // namespace selection
