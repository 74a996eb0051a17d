#include "selection/catalogsearch.h"

#include "platform/connection.h"
#include "platform/vbnumbers.h"
#include "shell/database.h"
#include "shell/registrycontext.h"

#include <QSqlRecord>
#include <cmath>
#include <limits>
#include <optional>

namespace selection {
namespace {

using platform::Connection;

const QString kLineBreak = QStringLiteral("\n\r");

// What a search needs of the job tank row.
struct TankInputs {
    QString series;
    double requiredVolume = 0;
    double requiredAcceptance = 0;
    double atmPressure = 0;
    double flowPressure = 0;
    double staticPressure = 0;
    double flowRate = 0;
    QString pipeIndex;
    double pipeLength = 0;
};

// The conditions one quantity puts on a model, as bound values.
struct Conditions {
    SearchType type;
    QString series;
    double requiredVolume = 0;
    double requiredAcceptance = 0;
    double insideDiameter = 0;  // shock arrestor only

    // Shock arrestor: the system connection must reach 0.47 x ID / sqrt(q).
    double minConnection(int q) const { return (1.0 / std::pow(double(q), 0.5)) * (insideDiameter * 0.47); }

    // The WHERE text after "Class = ?" and its bound values for quantity q.
    QString where(int q, QVariantList& binds) const {
        binds << series;
        switch (type) {
        case SearchType::Other:
            binds << q << requiredAcceptance << q << requiredVolume;
            return QStringLiteral("AcceptanceVolume * ? >= ? AND TankVolume * ? >= ?");
        case SearchType::Converted:
            binds << q << requiredVolume;
            return QStringLiteral("TankVolume * ? >= ?");
        case SearchType::ZQT:
            binds << q << requiredVolume << minConnection(q);
            return QStringLiteral("TankVolume * ? >= ? AND TankSysConn >= ?");
        }
        return QString();
    }
    // The volume whose minimum makes an option group.
    QString comparedVolume() const {
        return type == SearchType::Converted ? QStringLiteral("TankVolume") : QStringLiteral("AcceptanceVolume");
    }
};

// A bound below every compared volume that can meet the conditions for quantity q, so the
// catalog's (Class, volume) index starts the scan near the answer instead of reading the
// whole class. It is looser than the exact condition (v * q >= required) by far more than
// the rounding of that product, and the exact condition still decides every row.
double lowerBound(const Conditions& c, int q) {
    constexpr double kNoBound = -std::numeric_limits<double>::infinity();
    if (c.type == SearchType::ZQT) return kNoBound;  // its compared volume is not in its conditions
    const double required = c.type == SearchType::Converted ? c.requiredVolume : c.requiredAcceptance;
    const double bound = required / q - std::fabs(required / q) * 1e-9;
    return std::isfinite(bound) ? bound : kNoBound;
}

// The smallest compared volume of a model that meets the conditions (what MIN() over
// them gives), or nothing.
std::optional<double> minimumFor(Connection& cn, const Conditions& c, int q) {
    QVariantList binds;
    const QString cond = c.where(q, binds);
    binds.insert(1, lowerBound(c, q));
    const QVariant v = cn.scalar(
        QStringLiteral("SELECT %1 AS MinAccVol FROM tblModelMaster WHERE Class = ? AND %1 >= ? AND %2 ORDER BY %1 LIMIT 1")
            .arg(c.comparedVolume(), cond),
        binds);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

// Every model of the minimum that meets the same conditions, in catalog order. ("+rowid":
// an index in rowid order must not tempt SQLite into reading the whole class to save
// sorting the few rows of one volume.)
QList<QSqlRecord> rowsFor(Connection& cn, const Conditions& c, int q, double minimum) {
    QVariantList binds;
    const QString cond = c.where(q, binds);
    binds.insert(1, minimum);
    return cn.rows(QStringLiteral("SELECT ModelDscrptn, TankVolume, TankOD, OAL FROM tblModelMaster "
                                  "WHERE Class = ? AND %1 = ? AND %2 ORDER BY +rowid")
                       .arg(c.comparedVolume(), cond),
                   binds);
}

// Half away from zero at one decimal, as the list shows the figure.
double roundShown(double v) { return std::round(v * 10.0) / 10.0; }

struct FieldNeed {
    const char* field;
    const char* words;
};

// Reads the job tank; on a missing row or an empty input returns why the search cannot run.
QString readTank(const QString& tankId, SearchType type, TankInputs& in) {
    Connection cn(dbConnection(QStringLiteral("User")));
    const auto row = cn.first(QStringLiteral("SELECT TankClass, RequiredVolume, RequiredAcceptance, AtmPressure, "
                                             "FlowPressure, StaticPressure, FlowRate, PipeIndex, PipeLength "
                                             "FROM tblJobData WHERE TankID = ?"),
                              {tankId});
    cn.close();
    if (!row) return QStringLiteral("No data was found for tank %1.").arg(tankId);

    static const FieldNeed common[] = {{"TankClass", "series"}, {"RequiredVolume", "required volume"}};
    static const FieldNeed other[] = {{"RequiredAcceptance", "required acceptance"}};
    static const FieldNeed zqt[] = {{"AtmPressure", "atmospheric pressure"}, {"FlowPressure", "flow pressure"},
                                    {"StaticPressure", "static pressure"},   {"FlowRate", "flow rate"},
                                    {"PipeIndex", "pipe size"},              {"PipeLength", "pipe length"}};
    QList<FieldNeed> needs(std::begin(common), std::end(common));
    if (type == SearchType::Other) needs.append(QList<FieldNeed>(std::begin(other), std::end(other)));
    if (type == SearchType::ZQT) needs.append(QList<FieldNeed>(std::begin(zqt), std::end(zqt)));
    for (const FieldNeed& n : needs) {
        const QString f = QString::fromLatin1(n.field);
        if (platform::isNull(*row, f) || platform::textOf(*row, f).trimmed().isEmpty())
            return QStringLiteral("The tank's %1 is missing.").arg(QString::fromLatin1(n.words)) + kLineBreak +
                   QStringLiteral("Please enter the tank's conditions again.");
    }
    in.series = platform::textOf(*row, QStringLiteral("TankClass"));
    in.requiredVolume = platform::numberOf(*row, QStringLiteral("RequiredVolume"));
    in.requiredAcceptance = platform::numberOf(*row, QStringLiteral("RequiredAcceptance"));
    in.atmPressure = platform::numberOf(*row, QStringLiteral("AtmPressure"));
    in.flowPressure = platform::numberOf(*row, QStringLiteral("FlowPressure"));
    in.staticPressure = platform::numberOf(*row, QStringLiteral("StaticPressure"));
    in.flowRate = platform::numberOf(*row, QStringLiteral("FlowRate"));
    in.pipeIndex = platform::textOf(*row, QStringLiteral("PipeIndex"));
    in.pipeLength = platform::numberOf(*row, QStringLiteral("PipeLength"));
    return QString();
}

SearchResult search(SearchType type, const QString& tankId) {
    SearchResult r;
    r.type = type;
    r.tankId = tankId;
    r.columns = optionColumns(type);

    TankInputs in;
    r.problem = readTank(tankId, type, in);
    if (!r.problem.isEmpty()) return r;

    Conditions c{type, in.series, in.requiredVolume, in.requiredAcceptance, 0};
    Connection cat;
    double af = 0, pipeArea = 0;
    if (type == SearchType::ZQT) {
        const QString again = kLineBreak + QStringLiteral("Please check the tank's conditions.");
        if (in.staticPressure + in.atmPressure == 0) {
            r.problem = QStringLiteral("The static and atmospheric pressures add up to 0.") + again;
            return r;
        }
        if (in.flowRate <= 0) {
            r.problem = QStringLiteral("The flow rate must be greater than 0.") + again;
            return r;
        }
        if (in.pipeLength <= 0) {
            r.problem = QStringLiteral("The pipe length must be greater than 0.") + again;
            return r;
        }
        af = 1 - (in.flowPressure * 0.9 + in.atmPressure) / (in.staticPressure + in.atmPressure);
        cat.open(dbConnection(QStringLiteral("Sys")));
        const auto pipe = cat.first(QStringLiteral("SELECT ID FROM tblPipeMaster WHERE PipeIndex = ?"), {in.pipeIndex});
        if (pipe) c.insideDiameter = platform::numberOf(*pipe, QStringLiteral("ID"));
        if (c.insideDiameter <= 0) {
            r.problem = QStringLiteral("The pipe size %1 is not in the catalog.").arg(in.pipeIndex) + again;
            return r;
        }
        pipeArea = pipeAreaOf(c.insideDiameter);
        if (!std::isfinite(af)) {
            r.problem = QStringLiteral("The tank's acceptance factor cannot be computed.") + again;
            return r;
        }
    }

    // Up to three passes over the quantities. A pass ends when a quantity brings no new,
    // smaller minimum; the expansion-type searches also end it after listing one group,
    // the shock arrestor search goes on upwards to six tanks.
    if (!cat.isOpen()) cat.open(dbConnection(QStringLiteral("Sys")));
    int q = 0;
    double m = 0, p = 0;
    for (int pass = 1; pass <= 3; ++pass) {
        q = pass == 1 ? 1 : q + 1;
        while (q <= 6) {
            if (const auto minimum = minimumFor(cat, c, q)) m = *minimum;
            if (m == p) break;
            p = m;
            const QList<QSqlRecord> found = rowsFor(cat, c, q, m);
            if (found.isEmpty()) {
                ++q;
                continue;
            }
            for (const QSqlRecord& rec : found) {
                OptionRow o;
                o.qty = q;
                o.model = platform::textOf(rec, QStringLiteral("ModelDscrptn"));
                if (type == SearchType::ZQT) {
                    const double tv = platform::numberOf(rec, QStringLiteral("TankVolume"));
                    const double ll = leakLoadOf(af, tv, q, in.pipeLength, pipeArea);
                    const double delay = pumpStartupDelayOf(af, tv, q, in.flowRate);
                    if (!std::isfinite(ll) || !std::isfinite(delay))
                        throw platform::Error(6, QStringLiteral("Overflow"), QStringLiteral("FindZQTTanks"));
                    o.leakLoad = roundShown(ll * 100) / 100;
                    o.pumpStartupDelay = roundShown(delay);
                    o.leakLoadText = platform::vbFormat(o.leakLoad, QStringLiteral("#,##0.0%"));
                    o.delayText = platform::vbFormat(o.pumpStartupDelay, QStringLiteral("#,##0.0 sec"));
                } else {
                    o.dimensions = dimensionsText(rec.value(QStringLiteral("TankVolume")),
                                                  rec.value(QStringLiteral("TankOD")), rec.value(QStringLiteral("OAL")));
                }
                r.rows.append(o);
            }
            if (type != SearchType::ZQT) break;
            ++q;
        }
    }
    r.searchKind = type == SearchType::ZQT ? QStringLiteral("ZQT") : QStringLiteral("NonZQT");
    return r;
}

QString plainNumber(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? platform::localeNumber(d) : v.toString();
}

}  // namespace

QStringList OptionRow::cells(SearchType type) const {
    if (type == SearchType::ZQT) return {QString::number(qty), model, leakLoadText, delayText};
    return {QString::number(qty), model, dimensions};
}

SearchType chooseSearch(const ctx::ModeValue& mode, const QString& tankClass) {
    if (mode == ctx::TaskMode::Convert) return SearchType::Converted;
    if (tankClass == AppNameShock()) return SearchType::ZQT;
    return SearchType::Other;
}

QList<OptionColumn> optionColumns(SearchType type) {
    if (type == SearchType::ZQT)
        return {{QStringLiteral("Qty"), 500},
                {QStringLiteral("Model No."), 1500},
                {QStringLiteral("Leak Load"), 1000},
                {QStringLiteral("Pump Startup Delay"), 1500}};
    return {{QStringLiteral("Qty"), 500}, {QStringLiteral("Model No."), 1500}, {QStringLiteral("Dimensions"), 2500}};
}

SearchResult FindOtherTanks(const QString& tankId) { return search(SearchType::Other, tankId); }
SearchResult FindConvertedTanks(const QString& tankId) { return search(SearchType::Converted, tankId); }
SearchResult FindZQTTanks(const QString& tankId) { return search(SearchType::ZQT, tankId); }
SearchResult runSearch(SearchType type, const QString& tankId) { return search(type, tankId); }

QString dimensionsText(const QVariant& tankVolume, const QVariant& tankOD, const QVariant& oal) {
    return plainNumber(tankVolume) + QStringLiteral(" gal ") + plainNumber(tankOD) + QStringLiteral(" X ") +
           plainNumber(oal);
}

double leakLoadOf(double af, double tankVolume, int qty, double pipeLength, double pipeArea) {
    return ((19.25 * af) * tankVolume * qty) / (pipeLength * pipeArea);
}

double pumpStartupDelayOf(double af, double tankVolume, int qty, double flowRate) {
    return af * tankVolume * qty / flowRate * 60;
}

double pipeAreaOf(double insideDiameter) {
    const double r = insideDiameter / 2;
    return r * r * 3.142857142857143;
}

}  // namespace selection
