#pragma once
// What the steel conversion input decides, apart from its widgets: the text its
// atmospheric pressure box starts with, and the save of an existing plain steel tank
// (its size, the atmospheric and the minimum operating pressure) as a tank of the
// reserved job "CONVERT". The series step sizes the bladder tank from that row.
#include "shell/contextvalues.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace sizing {

// The reserved job's header text and the fluid of every conversion tank.
inline const QString kConversionJobText = QStringLiteral("Convert Plain Steel to Bladder Tank");
inline const QString kConversionFluid = QStringLiteral("Water");

// "CONVERT." followed by the tank number.
QString conversionTankId(qint16 tankNo);

// The atmospheric pressure of a new conversion: the user's default when one above 0 is
// stored, else "14.7".
QString conversionAtmPressureText(std::optional<double> userDefault);

// The texts of the three boxes, as typed.
struct ConversionEntries {
    QString totSysVolume, atmPressure, sopMin;
};

// The task as the window read it at its Load.
struct ConversionContext {
    std::optional<ctx::ModeValue> mode;
    std::optional<QString> tankId;  // the tank the window loaded
    bool rowAtLoad = false;         // and whether its row existed then
};

struct ConversionSave {
    bool saved = false;
    bool added = false;  // a new tank row
    QString tankId;
    QString failure;  // why nothing was stored, for the message ("" when already reported)
};

// Adds the header of the reserved job when it is missing, then stores the entries: the
// tank the window loaded is updated when its row existed then (so a round trip through
// the series window never adds a second row); a new tank is added only with Mode "New",
// numbered by nextNumber (nothing: failed, already reported). Header and tank are
// written together or not at all. Fields the conversion does not set hold 0, so the
// sizing can read them. A bad number or a database failure throws platform::Error.
ConversionSave saveConversion(const ConversionContext& context, const ConversionEntries& entries,
                              const std::function<std::optional<qint16>()>& nextNumber,
                              const QDateTime& now = QDateTime::currentDateTime());

}  // namespace sizing
