#pragma once
// The standard model lists of the Reports menu: every catalog model of one application
// under "List of Standard Models" and the application's description, grouped by series
// (a group header whenever Class changes), one line per model. rptExpTankList serves
// the four tank applications, in series order and by rising tank volume within a series;
// rptGMPTankList the glycol make-up packages, in the catalog's own order, with columns of
// its own.
//
// A list reads the registry TankClass once, when it starts, and lists the models of the
// application of that name (compared exactly). A name the list does not serve, or none
// at all, lists no model: the page shows its headings only.
//
// The joined columns (Dimensions "24 X 60", PressureRange "10 - 35", MUCapacity
// "1.5 @ 35") are built here from the catalog's numbers in their general form, never as
// the database would join them ("24.0 X 60.0").
#include "reportkit/report.h"

#include <QVariant>
#include <optional>

enum class ModelListKind { Tanks, Packages };

// The catalog application (tblModelMaster.App) a list shows for a TankClass name; nothing
// when that list serves no application of that exact name.
std::optional<QString> modelListApp(ModelListKind kind, const QString& tankClass);

// Two catalog values joined by a text, each a number in its general form ("24", "50.5")
// or the text as stored; a Null one adds nothing (" X 60").
QString joinedValues(const QVariant& first, const QString& between, const QVariant& second);

class ModelList : public reportkit::Report {
protected:
    ModelList(const QString& name, ModelListKind kind, const QString& designSql);

    // Completes the data source for the application named by TankClass.
    void reportStart() override;

    // A column heading: bold, centred, framed on all four sides.
    reportkit::Item& heading(const QString& name, double left, double top, double width, double height,
                             const QString& caption);
    // A detail field bound to a column, centred unless told otherwise.
    reportkit::Item& column(const QString& name, double left, double width, const QString& dataField,
                            const QString& outputFormat = QString(),
                            reportkit::HAlign align = reportkit::HAlign::Center);
    // The report header: the program's icon, "List of Standard Models" and the
    // application's description.
    void addReportHeader(double logoLeft, double left);

private:
    ModelListKind kind_;
    QString designSql_;
};

class rptExpTankList : public ModelList {
public:
    rptExpTankList();
    static QString designSql();
};

class rptGMPTankList : public ModelList {
public:
    rptGMPTankList();
    static QString designSql();
};
