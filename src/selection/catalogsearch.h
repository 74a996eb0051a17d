#pragma once
// The catalog search behind the tank selection window: from one stored job tank
// (a tblJobData row) to the quantity-and-model options that meet its requirements,
// and the columns under which the window lists them. No window here.
//
// A search reads only. It either completes (searchKind set, rows in the order found),
// or cannot run for a reason the user is told (problem set, no rows), or throws a
// platform::Error when a database fails; a partial list is never handed out.
#include "shell/contextvalues.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace selection {

enum class SearchType {
    Other,      // expansion, thermal expansion, hydropneumatic: acceptance and tank volume
    Converted,  // plain steel conversion: tank volume only
    ZQT,        // shock arrestor: tank volume and system connection, with leak load and delay
};

struct OptionColumn {
    QString header;
    int widthTwips = 0;
};

struct OptionRow {
    int qty = 0;
    QString model;       // tblModelMaster.ModelDscrptn
    QString dimensions;  // "15 gal 16 X 20.5" (not shock arrestor)
    // Shock arrestor figures as shown: the leak load (a fraction) rounded to 0.1 % and the
    // pump start-up delay rounded to 0.1 s; what the list shows is what gets stored.
    double leakLoad = 0;
    double pumpStartupDelay = 0;
    QString leakLoadText;  // "18.9%"
    QString delayText;     // "4.0 sec"

    // The row's texts, one per column of its search.
    QStringList cells(SearchType type) const;
};

struct SearchResult {
    SearchType type = SearchType::Other;
    QString tankId;
    QList<OptionColumn> columns;
    QList<OptionRow> rows;
    // "NonZQT" or "ZQT" once the search has completed; empty otherwise.
    QString searchKind;
    // Why the search could not run; empty when it ran (with or without options).
    QString problem;

    bool completed() const { return !searchKind.isEmpty(); }
};

// Which search the selection window runs for the registry Mode and TankClass.
SearchType chooseSearch(const ctx::ModeValue& mode, const QString& tankClass);

QList<OptionColumn> optionColumns(SearchType type);

// The three searches, for the tblJobData row of the tank ID. They open their own
// connections (user file, catalog) and throw platform::Error when a database fails.
SearchResult FindOtherTanks(const QString& tankId);
SearchResult FindConvertedTanks(const QString& tankId);
SearchResult FindZQTTanks(const QString& tankId);
SearchResult runSearch(SearchType type, const QString& tankId);

// The dimensions text of a catalog model: volume, " gal ", diameter, " X ", length.
QString dimensionsText(const QVariant& tankVolume, const QVariant& tankOD, const QVariant& oal);

// Shock arrestor figures for one listed tank. af: acceptance factor; tankVolume in
// gallons; pipeLength in feet; pipeArea in square inches; flowRate in gallons per minute.
double leakLoadOf(double af, double tankVolume, int qty, double pipeLength, double pipeArea);
double pumpStartupDelayOf(double af, double tankVolume, int qty, double flowRate);
// The pipe's inside area from its inside diameter, with 22/7 for pi as the sizing does.
double pipeAreaOf(double insideDiameter);

}  // namespace selection
