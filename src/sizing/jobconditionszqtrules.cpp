/*
 * Holds the shock arrestor window's logic apart from its widgets. It turns a stored row into box
 * texts, lays out the pipe drawing, runs the sizing of Next, builds the record and saves it.
 * runShockSizing walks a fixed chain of checks and stops at the first failure, recording the
 * outcome, the box to mark and the message; ShockLookups carries the database lookups so they can
 * be replaced. shockRecord turns the entries and figures into the ShockRecord that
 * saveShockArrestor writes through JobConditionsZQTStore. The save updates the loaded row or adds
 * a newly numbered one, then writes the tank ID into the registry TankID.
 */
#include "sizing/jobconditionszqtrules.h"

#include "platform/vbnumbers.h"
#include "shell/registrycontext.h"
#include "shell/validation.h"

#include <QDateTime>

namespace sizing {
namespace {

QString crlf() {
    return QStringLiteral("\n\r");
}

// A Null field stays nothing, so its box keeps its text; otherwise the number is formatted in the
// user's locale.
std::optional<QString> numberText(const std::optional<double>& v) {
    if (!v) return std::nullopt;
    return platform::localeNumber(*v);
}

}  // namespace

// The brace order follows the fields of ShockBoxTexts. The pipe index passes through as stored.
ShockBoxTexts shockBoxTexts(const StoredShockEntries& s) {
    return {s.pipeIndex,
            numberText(s.pipeLength),
            numberText(s.flowRate),
            numberText(s.flowPressure),
            numberText(s.staticPressure),
            numberText(s.shockPressure)};
}

// Example: index "2", diameter 2.067, length "1500" gives diameter "2.1 in" and length "1,500 ft",
// both shown. An empty index with length "0" shows no picture at all.
PipeGraphic pipeGraphic(const QString& pipeIndex, double insideDiameter, const QString& pipeLength) {
    PipeGraphic g;
    const auto length = platform::parseNumber(pipeLength);
    g.diameter = !pipeIndex.isEmpty() && insideDiameter > 0;
    if (g.diameter) g.diameterText = platform::vbFormat(insideDiameter, QStringLiteral("#,##0.0 in"));
    g.length = length && *length > 0;
    if (g.length) g.lengthText = platform::vbFormat(*length, QStringLiteral("#,##0 ft"));
    // A picture appears for any pipe index, even one whose inside diameter is unknown (0), so the
    // drawing can show without its diameter dimension.
    g.picture = !pipeIndex.isEmpty() || g.length;
    return g;
}

QString invalidPipeIndexMessage() {
    return QStringLiteral("Not a valid Pipe Index");
}

// Each call of userAtmPressure makes a fresh store, and with it a connection, just for that read.
ShockLookups ShockLookups::catalog() {
    return {[] { return JobConditionsZQTStore().defaultAtmPressure(); },
            [](const QString& label) { return pipeInsideDiameter(label); },
            [](double shock, double stat) { return tablePressureFactor(shock, stat); }};
}

ShockRun runShockSizing(const ShockEntryTexts& e, const ShockLookups& lookups) {
    ShockRun run;
    // Each stop sets the outcome, box and message, then returns a copy of run. Whatever was filled
    // before the failure, such as the inputs and the atmospheric pressure, travels with the
    // result.
    auto stop = [&run](ShockRun::Outcome outcome, ShockBox box, const QString& message) {
        run.outcome = outcome;
        run.box = box;
        run.message = message;
        return run;
    };

    // Every number again, whatever put it into its box (typed, or the metric dialog).
    const std::pair<ShockBox, const QString*> numbers[] = {{ShockBox::PipeLength, &e.pipeLength},
                                                           {ShockBox::FlowRate, &e.flowRate},
                                                           {ShockBox::FlowPressure, &e.flowPressure},
                                                           {ShockBox::StaticPressure, &e.staticPressure},
                                                           {ShockBox::ShockPressure, &e.shockPressure}};
    // The boxes are parsed in order, and the first bad one is reported. Example: "-5" in FlowRate
    // gives NotNumeric on FlowRate with the negative message, while "abc" gives the not-numeric
    // message. A zero passes here and is judged by refuseShockEntries.
    double values[5] = {};
    for (int i = 0; i < 5; ++i) {
        const auto v = platform::parseNumber(*numbers[i].second);
        if (!v || *v < 0)
            return stop(ShockRun::NotNumeric, numbers[i].first,
                        v ? validation::negativeMessage() : validation::notNumericMessage());
        values[i] = *v;
    }
    ShockInputs& in = run.inputs;
    in.pipeLength = values[0];
    in.flowRate = values[1];
    in.flowPressure = values[2];
    in.staticPressure = values[3];
    in.shockPressure = values[4];

    if (const ShockRefusal r = refuseShockEntries(in.pipeLength, in.flowRate)) {
        // Any refusal that does not name the pipe length is shown on the flow rate box.
        const ShockBox box = r.entry == ShockEntry::PipeLength ? ShockBox::PipeLength : ShockBox::FlowRate;
        return stop(ShockRun::Refused, box, r.message);
    }

    // atmPressureKnown is set before the diameter and factor steps, so later failures still report
    // the pressure.
    in.atmPressure = shockAtmPressure(lookups.userAtmPressure());
    run.atmPressure = in.atmPressure;
    run.atmPressureKnown = true;

    in.insideDiameter = lookups.insideDiameter(e.pipeIndex);
    // Written as !(x > 0), the test also rejects NaN as well as the 0 returned for an unknown
    // label.
    if (!(in.insideDiameter > 0)) return stop(ShockRun::BadPipe, ShockBox::PipeIndex, invalidPipeIndexMessage());

    const double shockStep = shockPressureStep(in.shockPressure);
    const double staticStep = staticPressureStep(in.staticPressure);
    // The table is consulted only for stepped pressures it covers; otherwise the formula supplies
    // the factor. A table miss returns nothing, and this has to be judged by pressureFactorProblem
    // before computeShockFigures dereferences the factor.
    const std::optional<double> factor = pressureFactorInTable(shockStep, staticStep)
                                             ? lookups.tableFactor(shockStep, staticStep)
                                             : std::optional<double>(pressureFactorFormula(shockStep, staticStep));
    if (const QString problem = pressureFactorProblem(factor, shockStep, staticStep); !problem.isEmpty())
        return stop(ShockRun::NoFactor, ShockBox::ShockPressure, problem);

    run.figures = computeShockFigures(in, *factor);
    // A warning takes precedence over the finiteness check and is shown on the pipe index box.
    if (const ShockWarning w = shockWarning(run.figures); w != ShockWarning::None)
        return stop(ShockRun::Warning, ShockBox::PipeIndex, shockWarningMessage(w));
    if (const QString problem = figuresProblem(run.figures); !problem.isEmpty())
        return stop(ShockRun::NotComputable, ShockBox::None, problem);
    return run;
}

// The entries are parsed again from the typed texts rather than taken from run.inputs, and an
// unparseable text is stored as 0. The five figures are rounded to 8 decimals, half to even.
ShockRecord shockRecord(const ShockEntryTexts& e, double atmPressure, const ShockFigures& f) {
    auto number = [](const QString& text) { return platform::parseNumber(text).value_or(0); };
    auto rounded = [](double v) { return platform::roundHalfEven(v, 8); };
    ShockRecord r;
    r.atmPressure = atmPressure;
    r.pipeIndex = e.pipeIndex;
    r.pipeLength = number(e.pipeLength);
    r.flowRate = number(e.flowRate);
    r.flowPressure = number(e.flowPressure);
    r.staticPressure = number(e.staticPressure);
    r.shockPressure = number(e.shockPressure);
    r.waterVelocity = rounded(f.velocity);
    r.kineticEnergy = rounded(f.kineticEnergy);
    r.totalKineticEnergy = rounded(f.totalKineticEnergy);
    r.requiredVolume = rounded(f.requiredVolume);
    r.requiredAcceptance = rounded(f.requiredAcceptance);
    return r;
}

ShockSave saveShockArrestor(const ShockContext& context, const ShockRecord& record,
                            const std::function<std::optional<qint16>()>& nextNumber) {
    ShockSave out;
    const QString lostContext = QStringLiteral("Error loading data!") + crlf() + QStringLiteral("Please try again!");
    // Without a Mode the context is treated as lost, and nothing is stored.
    if (!context.mode) {
        out.failure = lostContext;
        return out;
    }
    std::optional<JobConditionsZQTStore> store(std::in_place);
    // A row counts as existing only when the tank ID is present, not empty, and still found in
    // tblJobData.
    const bool rowExists = context.tankId && !context.tankId->isEmpty() && store->tankExists(*context.tankId);
    // If update affects no row because the row vanished after the check, control falls through to
    // the next test, where rowExists turns it into a failure.
    if (rowExists && store->update(*context.tankId, record)) {
        out.saved = true;
        out.tankId = *context.tankId;
        out.contextSaved = ctx::TankID.write(out.tankId);
        return out;
    }
    // Only Mode New, with no row at Load and none now, goes on to add a row. Every other
    // combination reports the vanished tank.
    if (rowExists || context.rowAtLoad || *context.mode != ctx::TaskMode::New) {
        // An edited tank whose row was deleted meanwhile: never recreate it silently.
        out.failure = QStringLiteral("Tank %1 no longer exists!").arg(context.tankId.value_or(QString())) + crlf() +
                      QStringLiteral("Please open the job again.");
        return out;
    }
    // An empty job ID would produce a tank ID of only "." plus a number, so the save stops.
    if (context.jobId.isEmpty()) {
        out.failure = lostContext;
        return out;
    }
    // The store's connection is closed before nextNumber runs, because the number is read on a
    // connection of its own.
    store.reset();  // the tank number is read on a connection of its own
    const std::optional<qint16> n = nextNumber ? nextNumber() : std::nullopt;
    // A missing or non-positive number returns with saved false and an empty failure text.
    if (!n || *n <= 0) return out;

    // Example: job "J12" with number 3 gives tank ID "J12.3".
    const QString tankId = context.jobId + QLatin1Char('.') + QString::number(*n);
    JobConditionsZQTStore().insert(*n, tankId, context.jobId, QDateTime::currentDateTime(), record);
    out.saved = true;
    out.added = true;
    out.tankId = tankId;
    // contextSaved carries the result of the registry write, which is separate from the database
    // save.
    out.contextSaved = ctx::TankID.write(tankId);
    return out;
}

}  // namespace sizing
