#pragma once
// A report: its layout, its data source and the code that fills it. A report's own
// code either derives from Report (overriding reportStart and format) or sets the
// startHook and formatHook of a plain Report.
//
// Running a report raises reportStart once, before the data source is read; then it
// prints the Report Header, and per row of the data source the Group Header (when the
// group field's value changes), the Detail and the Group Footer; then the Report
// Footer. Every page starts with the Page Header and ends with the Page Footer. A
// section that does not fit below what the page holds goes to the next page. A report
// without rows gives one page with its headers and footers.
#include "reportkit/datasource.h"
#include "reportkit/document.h"
#include "reportkit/layout.h"

#include <array>
#include <functional>

namespace reportkit {

class Report {
public:
    explicit Report(QString name);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }
    // The report's caption: the title of its pages when they are exported.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }
    FontSpec& defaultFont() { return defaultFont_; }  // for items added afterwards
    DataSource& dataSource() { return dataSource_; }
    const DataSource& dataSource() const { return dataSource_; }

    // The section of that kind, created (0 twips high) when missing. A new report has
    // a Page Header, a Detail and a Page Footer.
    Section& section(SectionKind kind);
    Section* findSection(SectionKind kind) const;
    Section& addSection(SectionKind kind, double height, const QString& name = QString());
    // The group: a Group Header breaking on field, and its Group Footer.
    void setGroup(const QString& field, double headerHeight, double footerHeight = 0);

    // Layout building. Names are unique within a report; a field starts with its own
    // name as its text, as a designer leaves it.
    Item& addLabel(SectionKind s, const QString& name, double left, double top, double width, double height,
                   const QString& caption);
    Item& addField(SectionKind s, const QString& name, double left, double top, double width, double height,
                   const QString& dataField = QString(), const QString& outputFormat = QString());
    Item& addCheckBox(SectionKind s, const QString& name, double left, double top, double width, double height,
                      const QString& caption, const QString& dataField = QString());
    Item& addLine(SectionKind s, const QString& name, double x1, double y1, double x2, double y2,
                  double weight = 1.0);
    Item& addShape(SectionKind s, const QString& name, double left, double top, double width, double height);
    Item& addImage(SectionKind s, const QString& name, double left, double top, double width, double height,
                   SizeMode mode = SizeMode::Zoom);

    // The item of that name; item() throws platform::Error when there is none.
    Item& item(const QString& name) const;
    Item* findItem(const QString& name) const;
    QList<Item*> items() const;

    // Runs the report once: the start code, the data source, the pages. Later calls
    // return the same pages. Errors of the start code and of the data source go to the
    // central error reporter; the report then goes on with what it has.
    const Document& run();
    bool hasRun() const { return ran_; }
    const Document& document() const { return document_; }

    // The row being printed (nullptr before the first row and without rows); for the
    // format code.
    const Row* currentRow() const { return currentRow_; }

    std::function<void(Report&)> startHook;
    std::function<void(Report&, Section&)> formatHook;

protected:
    // Runs once, before the data source is read.
    virtual void reportStart();
    // Runs before each printing of a section, after its fields are bound to the row.
    virtual void format(Section& section);

private:
    friend class Engine;
    Item& add(SectionKind s, std::unique_ptr<Item> item);

    QString name_;
    QString caption_;
    PageSetup pageSetup_;
    FontSpec defaultFont_;
    DataSource dataSource_;
    std::array<std::unique_ptr<Section>, kSectionKinds> sections_;
    Document document_;
    const Row* currentRow_ = nullptr;
    bool ran_ = false;
};

}  // namespace reportkit
