/*
 * Turns the package window's raw box texts into a stored package row. checkPackageEntries checks
 * the model, then the quantity, then the pressure, and stops at the first problem; it fills
 * PackageValues only when all three pass. savePackage then hands those values to the store, which
 * either updates the edited tank or inserts a new one. The type table and list columns are static
 * arrays built on first call and returned by reference, and packageTypeOfClass maps a catalog
 * class back to an index in that table.
 */
#include "selection/gmpselectrules.h"

#include "platform/vbnumbers.h"
#include "shell/validation.h"

#include <QVariant>
#include <cmath>

namespace selection {

namespace {

// A line break in a message: line feed, then carriage return.
QString crlf() {
    return QStringLiteral("\n\r");
}

// A catalog value as the list shows it: numbers in their plain form, Null empty.
QString valueText(const QSqlRecord& r, const char* field) {
    // A missing field (invalid variant) and a Null field both give an empty text; only numeric
    // values take the locale number form, and text passes through as stored.
    const QVariant v = r.value(QLatin1String(field));
    if (!v.isValid() || v.isNull()) return QString();
    if (platform::isNumberValue(v)) return platform::localeNumber(v.toDouble());
    return v.toString();
}

}  // namespace

const std::array<PackageType, 4>& packageTypes() {
    static const std::array<PackageType, 4> types{{
        {"optGMP", "Glycol Make-up Packages", "GMP", "GMP1"},
        {"optGMPJ", "GMPJ Duplex Packages", "GMPJ", "GMP2"},
        {"OptGMPV", "GMPV Packages with Accumulator", "GMPV", "GMP3"},
        {"optHMU", "Pelandro®", "HMU", "GMP4"},
    }};
    return types;
}

int packageTypeOfClass(const QString& classCode) {
    // Trimming first lets a padded class such as "GMPJ  " still match index 1; an unknown class
    // gives 0, so a caller cannot tell it from a real match of the first type.
    const QString code = classCode.trimmed();
    for (size_t i = 0; i < packageTypes().size(); ++i)
        if (code.compare(QLatin1String(packageTypes()[i].classCode), Qt::CaseInsensitive) == 0) return int(i);
    return 0;
}

const std::array<ListColumn, 8>& packageListColumns() {
    static const std::array<ListColumn, 8> columns{{
        {"Model No.", 1100, Qt::AlignLeft},
        {"Make Up Capacity", 1500, Qt::AlignHCenter},
        {"Pump hp", 800, Qt::AlignHCenter},
        {"Volume", 800, Qt::AlignHCenter},
        {"psi Range", 1000, Qt::AlignHCenter},
        {"Height", 700, Qt::AlignHCenter},
        {"Width", 600, Qt::AlignHCenter},
        {"Weight", 800, Qt::AlignHCenter},
    }};
    return columns;
}

QStringList packageListRow(const QSqlRecord& m) {
    // The working pressure is read once and used twice, as the capacity's pressure and as the top
    // of the range: capacity 4, pressure 60 and minimum 12 give "4gpm @ 60 psi" and "12-60 psi".
    const QString wk = valueText(m, "TankWkPressure");
    return {valueText(m, "ModelDscrptn"),
            valueText(m, "MakeUpCapacity") + QStringLiteral("gpm @ ") + wk + QStringLiteral(" psi"),
            valueText(m, "PumpHp"),
            valueText(m, "TankVolume") + QStringLiteral(" gal"),
            valueText(m, "MinSysPressure") + QLatin1Char('-') + wk + QStringLiteral(" psi"),
            valueText(m, "OAL"),
            valueText(m, "TankOD"),
            valueText(m, "ShipWeight") + QStringLiteral(" lbs")};
}

QString unknownModelMessage(const QString& modelNo) {
    // Text made only of spaces counts as empty and gets the select-from-list message, so a blank
    // model name is never quoted.
    if (modelNo.trimmed().isEmpty()) return QStringLiteral("Please select a model from the list!");
    return QStringLiteral("Model ") + modelNo + QStringLiteral(" is not in the catalog!") + crlf() +
           QStringLiteral("Please select a model from the list.");
}

QString quantityMessage() {
    return QStringLiteral("Please enter a whole number of at least 1!");
}

EntryCheck checkPackageEntries(const PackageEntries& e, const std::optional<QString>& modelClass) {
    EntryCheck out;
    // The model is checked first, so a bad model is reported even when the quantity is also wrong;
    // the caller supplies the class lookup, which keeps this function free of database access.
    if (!modelClass) {
        out.problem = EntryProblem{QStringLiteral("txtModelNo"), unknownModelMessage(e.modelNo)};
        return out;
    }
    // An empty box is no number here: nothing is ever stored as text or as a made-up 0.
    const std::optional<double> qty = platform::parseNumber(e.qty);
    if (!qty) {
        out.problem = EntryProblem{QStringLiteral("txtQty"), validation::notNumericMessage()};
        return out;
    }
    // A negative value gets the shared negative message before the range check, so -2 is reported
    // as negative rather than with the whole-number message.
    if (*qty < 0) {
        out.problem = EntryProblem{QStringLiteral("txtQty"), validation::negativeMessage()};
        return out;
    }
    // This rejects fractions and anything outside 1 to 32767: 0.5, 2.5 and 40000 all fail. NaN
    // fails the floor comparison and infinity fails the upper bound, so int(*qty) below always
    // fits.
    if (*qty < 1 || *qty != std::floor(*qty) || *qty > 32767) {
        out.problem = EntryProblem{QStringLiteral("txtQty"), quantityMessage()};
        return out;
    }
    const std::optional<double> pressure = platform::parseNumber(e.sysPressure);
    // A pressure that is infinite or NaN is reported as not numeric; unlike the quantity, any
    // finite value that is not negative is accepted, fractions included.
    if (!pressure || !std::isfinite(*pressure)) {
        out.problem = EntryProblem{QStringLiteral("txtSysPressure"), validation::notNumericMessage()};
        return out;
    }
    if (*pressure < 0) {
        out.problem = EntryProblem{QStringLiteral("txtSysPressure"), validation::negativeMessage()};
        return out;
    }
    // The stored tank class is the model's catalog class passed in by the caller, not the package
    // type selected in the window.
    out.values = PackageValues{e.modelNo, int(*qty), *pressure, *modelClass};
    return out;
}

PackageSave savePackage(const PackageContext& context, const PackageValues& values) {
    PackageSave out;
    // One timestamp serves as DateCreated on both the update and the insert path.
    const QDateTime now = QDateTime::currentDateTime();
    // An existing tank ID takes precedence over Mode. A second save after an insert therefore
    // updates that row, provided the caller keeps the returned tankId in the context.
    if (!context.tankId.isEmpty()) {
        if (!updatePackage(context.tankId, values, now)) {
            // A package deleted meanwhile is never recreated silently.
            out.failure = QStringLiteral("Tank %1 no longer exists!").arg(context.tankId) + crlf() +
                          QStringLiteral("Please open the job again.");
            return out;
        }
        out.saved = true;
        out.tankId = context.tankId;
        return out;
    }
    // An insert needs Mode New and a job ID. Any other case, including a missing mode, is reported
    // as a load error and nothing is written.
    if (!context.mode || *context.mode != ctx::TaskMode::New || context.jobId.isEmpty()) {
        out.failure = QStringLiteral("Error loading data!") + crlf() + QStringLiteral("Please try again!");
        return out;
    }
    // insertPackage throws on a database failure, so saved and added are set only once the row
    // exists.
    out.tankId = insertPackage(context.jobId, values, now);
    out.saved = true;
    out.added = true;
    return out;
}

}  // namespace selection
