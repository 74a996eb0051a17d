#pragma once
// The typical specification text of a submittal code (tblSpecMaster): ten pieces joined
// into a body, a line break, the last line, and the eleven placeholders filled with one
// caller's values. The typical specifications window, the tank specification window and
// every submittal sheet put their texts together here, each with its own values.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>

// One tblSpecMaster row; a Null field is an empty text.
struct SpecRow {
    QString submittal;
    std::array<QString, 10> pieces;  // Spec1 .. Spec10
    QString lastLine;
    std::array<QString, 3> descriptions;  // Description1 .. Description3
    QString report;

    static SpecRow fromRecord(const QSqlRecord& record);
};

// The placeholders in the fixed order in which they are replaced.
enum class Placeholder { TankGal, Qty, TankOD, TankOAL, SysConn, ModelNo, WkPressure, Precharge, Rep, MakeUpCapacity, Hp };
inline constexpr int kPlaceholderCount = 11;
// "@TankGal@", "@Qty@", ... in that order.
const QStringList& specPlaceholders();

// One value text per placeholder, in the order above.
struct PlaceholderValues {
    std::array<QString, kPlaceholderCount> texts;
    QString& operator[](Placeholder p) { return texts[size_t(p)]; }
    const QString& operator[](Placeholder p) const { return texts[size_t(p)]; }
    // The same text for every placeholder (the blanks of the typical specifications).
    static PlaceholderValues all(const QString& text);
};

// A line break inside a specification text: line feed, then carriage return.
inline QString specLineBreak() { return QStringLiteral("\n\r"); }

// The body: the ten pieces joined without separator, or, for a glycol package, with a
// line break after pieces 1, 3, 7 and 9.
QString specBody(const SpecRow& row, bool glycolBreaks = false);
// Every placeholder replaced in order: exact and case-sensitive, left to right, not
// overlapping; a later placeholder inside an earlier value is replaced too. A value that
// ends in a full stop takes the place of a full stop right after its placeholder.
QString fillPlaceholders(QString text, const PlaceholderValues& values);
// The text shown or printed: the filled body, a line break and the filled last line.
// Descriptions are never filled.
QString specificationText(const SpecRow& row, const PlaceholderValues& values, bool glycolBreaks = false);
