#pragma once
// What the four submittal sheets share: Letter paper with 725-twip margins, the page
// frame, the header block (logo, title, version), the job box, the footer, the data
// source bound to the job tank, and the filling that runs once when a sheet starts.
//
// A sheet derives from SubmittalSheet, passes its own measures, adds its own items in
// its constructor (it must add txtDescription, txtTypSpecs, txtModelNo, txtQty and
// imgDrawing) and overrides the steps in which it differs:
//
//   class rptSubmittal2 : public SubmittalSheet {
//   public:
//       rptSubmittal2() : SubmittalSheet("rptSubmittal2", plainMeasures()) { ...items... }
//   protected:
//       void fillModel(const QSqlRecord& m) override { setText("txtShell", modelText(m, "Shell")); ... }
//       QString sysConnField() const override { return "SysConnStd"; }
//   };
//
// The filling runs the eleven steps in order (stepNames()). Each step that fails is
// reported once to the central error reporter and the others still run, so the sheet
// always shows what could be filled. A Null catalog value is an empty text, and no
// field shows its design text.
#include "platform/connection.h"
#include "platform/geometry.h"
#include "reportkit/report.h"
#include "selection/spectext.h"

#include <QSet>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>

// The sheet's own measures of the shared blocks (twips).
struct SubmittalMeasures {
    double detailHeight = 13860;
    double footerHeight = 390;
    double frameHeight = 13860;                       // Shape1
    platform::TwipsRect title{6030, 180, 3600, 990};  // lblSubmittal
    double titlePointSize = 18;
    platform::TwipsRect releaseDate{8370, 1170, 2160, 180};
    QString designSql = submittalDesignSql();

    // The design SQL of sheets 1 to 3: the job tank with its job.
    static QString submittalDesignSql();
};

// What the filling keeps for its later steps.
struct SubmittalValues {
    bool hasTankId = false;  // the registry names a tank
    QString tankId;
    QString modelNo;
    QVariant qty;     // as stored; Null when unknown
    QString unitTags;  // the set tags joined by ", "
    QString repName;   // "&&" already made "&"
    QString repPhone;

    bool modelFound = false;
    QString tankGal;  // TankVolume formatted "#,##0"
    QString tankOD, oal, sysConn, wkPressure, precharge, makeUpCapacity, hp;
    QString submittal, tankDraw, app, nsf, iapmo;

    bool specFound = false;
    SpecRow spec;
    QString body;      // the specification body, filled by the placeholder step
    QString lastLine;  // likewise
    QString description;
    QString heading;  // the glycol sheet's heading (Description3)

    // "@Qty@": the quantity as a plain number ("" when unknown).
    QString qtyText() const;
    PlaceholderValues placeholderValues() const;
};

class SubmittalSheet : public reportkit::Report {
public:
    // The steps in their order, as the filling names them.
    static const QStringList& stepNames();

    const SubmittalValues& values() const { return values_; }
    // The code source of every error the filling reports: "<sheet>.ActiveReport_ReportStart".
    QString codeSource() const;

protected:
    SubmittalSheet(const QString& name, const SubmittalMeasures& measures);

    // The filling; runs every step in order, each on its own.
    void reportStart() override;
    // Blanks the bound pressures and temperatures that the tank's application does not
    // have (selection/tanklimits.h).
    void format(reportkit::Section& section) override;

    // The model step's own part: the sheet's model fields from the catalog row (the
    // kept values are taken afterwards by keepModel).
    virtual void fillModel(const QSqlRecord& model) = 0;
    // The kept model values; "@SysConn@" takes sysConnField().
    virtual void keepModel(const QSqlRecord& model);
    virtual QString sysConnField() const { return QStringLiteral("TankSysConn"); }
    // The specification step: the body joins with the glycol breaks when asked; the
    // description is Description1 to 3 joined (the glycol sheet overrides it).
    virtual bool glycolBreaks() const { return false; }
    virtual void keepDescription(const SpecRow& row);
    // The text step: txtTypSpecs and txtDescription.
    virtual void fillTexts();
    // The application layout step; nothing to do on most sheets.
    virtual void applicationLayout() {}

    // Helpers for the sheets.
    SubmittalValues& kept() { return values_; }
    void setText(const QString& item, const QString& text);
    // Sets a long text (description, specification) and, when it does not fit its
    // frame at the design size, makes its font smaller in half points down to
    // minPointSize, so that catalog texts of any length print whole on the one page.
    void setFittedText(const QString& item, const QString& text, double minPointSize = 7.0);
    // A catalog value as text: Null (or no such field) is empty, a number is written
    // in its plain form with the locale's decimal separator.
    static QString modelText(const QSqlRecord& r, const QString& field);
    // A catalog number formatted with a pattern ("#,##0 gal"); Null is empty.
    static QString modelFormat(const QSqlRecord& r, const QString& field, const QString& pattern);
    // Layout helpers: a label, and a field filled by code (it starts empty) or bound to
    // a data source field.
    reportkit::Item& label(const QString& name, double left, double top, double width, double height,
                           const QString& caption, bool bold = false);
    reportkit::Item& field(const QString& name, double left, double top, double width, double height,
                           reportkit::HAlign align = reportkit::HAlign::Left, const QString& dataField = QString(),
                           const QString& outputFormat = QString());

private:
    void buildCommonLayout(const SubmittalMeasures& m);
    // Runs one step; a failure is reported once and the filling goes on.
    void runStep(const std::function<void()>& step);
    // Opens the user file or the catalog for one step. A file that could not be opened
    // is not tried again: its failure was reported once.
    void open(platform::Connection& cn, const QString& which);

    void connectionStep();
    void tankRestrictionStep();
    void jobTankStep();
    void representativeStep();
    void modelStep();
    void specificationStep();
    void placeholderStep();
    void versionStep();
    void drawingStep();

    QString designSql_;
    SubmittalValues values_;
    QSet<QString> unopenable_;
};
