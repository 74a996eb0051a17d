#pragma once
// What the shock arrestor conditions window decides apart from its widgets: the texts
// of a stored tank row, the dimensions of its pipe drawing, the sizing run of Next from
// the entered texts (checks, lookups, figures, warnings) and the save of the tank row.
#include "shell/contextvalues.h"
#include "sizing/jobconditionszqtstore.h"
#include "sizing/shockarrestorsizing.h"

#include <QString>
#include <functional>
#include <optional>

namespace sizing {

// The texts of the six entry boxes, as typed.
struct ShockEntryTexts {
    QString pipeIndex, pipeLength, flowRate, flowPressure, staticPressure, shockPressure;
};

// The texts a stored row puts into the boxes; a Null field leaves its box as it is
// (nothing here).
struct ShockBoxTexts {
    std::optional<QString> pipeIndex, pipeLength, flowRate, flowPressure, staticPressure, shockPressure;
};
ShockBoxTexts shockBoxTexts(const StoredShockEntries& stored);

// The pipe drawing: shown with a pipe size or a length; the diameter dimension with a
// known inside diameter, the length dimension with a length above 0.
struct PipeGraphic {
    bool picture = false;
    bool diameter = false;
    QString diameterText;  // 2.1 in
    bool length = false;
    QString lengthText;  // 1,500 ft
};
PipeGraphic pipeGraphic(const QString& pipeIndex, double insideDiameter, const QString& pipeLength);

// The sizing run of Next once the boxes passed their presence and pressure order checks.
// The box a refusal names, for the window to mark and focus.
enum class ShockBox { None, PipeIndex, PipeLength, FlowRate, FlowPressure, StaticPressure, ShockPressure };
struct ShockRun {
    enum Outcome {
        Sized,         // figures ready to store
        NotNumeric,    // a box holds no number (or a negative one): message, box marked
        Refused,       // an entry Next refuses (zero length or flow)
        BadPipe,       // "Not a valid Pipe Index"
        NoFactor,      // the pressure factor is missing or not positive
        Warning,       // one of the three warnings
        NotComputable  // the figures are not finite positive numbers
    };
    Outcome outcome = Sized;
    ShockBox box = ShockBox::None;
    QString message;
    double atmPressure = 0;  // Pa, known from the atmospheric pressure step on
    bool atmPressureKnown = false;
    ShockInputs inputs;
    ShockFigures figures;
};

// The lookups a run needs, so tests may replace them.
struct ShockLookups {
    std::function<std::optional<double>()> userAtmPressure;            // tblUser.DefaultPSIa
    std::function<double(const QString&)> insideDiameter;              // tblPipeMaster.ID, 0 when unknown
    std::function<std::optional<double>(double, double)> tableFactor;  // tblPressureFactor
    static ShockLookups catalog();                                     // the user file and the catalog
};
// A database failure of a lookup throws platform::Error.
ShockRun runShockSizing(const ShockEntryTexts& entries, const ShockLookups& lookups);
QString invalidPipeIndexMessage();  // "Not a valid Pipe Index"

// The task context as the window read it at its Load.
struct ShockContext {
    std::optional<ctx::ModeValue> mode;
    QString jobId;                  // the job ID label
    std::optional<QString> tankId;  // the tank the window loaded
    bool rowAtLoad = false;         // and whether its row existed then
};

struct ShockSave {
    bool saved = false;
    bool added = false;
    QString tankId;
    QString failure;            // why nothing was stored, for the message
    bool contextSaved = false;  // the registry TankID names the stored tank
};

// The record a save writes: the entries as typed, read as numbers, and the figures
// rounded to 8 decimals (half to even).
ShockRecord shockRecord(const ShockEntryTexts& entries, double atmPressure, const ShockFigures& figures);

// Stores the tank row. The tank the window loaded is updated when its row exists, so a
// round trip (selection Previous, results Recalc) never adds a second row; a row is
// added only with Mode "New" when the window loaded none, numbered by nextNumber
// (nothing = failed, already reported). Without a Mode, or when the loaded row has
// vanished, nothing is stored. A database failure throws. The stored tank's ID is
// written into the registry TankID.
ShockSave saveShockArrestor(const ShockContext& context, const ShockRecord& record,
                            const std::function<std::optional<qint16>()>& nextNumber);

}  // namespace sizing
