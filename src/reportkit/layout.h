#pragma once
// The layout of a report: a page setup, up to seven sections (one group level) and the
// items on them, all placed in twips. A report's own code changes the items at run time
// (texts, visibility, positions, pictures), so they are plain values found by name.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace reportkit {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;
// One line weight unit: one pixel at 96 dpi.
inline constexpr double kTwipsPerLineWeight = 15.0;

// In the order in which a report prints them.
enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
inline constexpr int kSectionKinds = 7;
QString sectionKindName(SectionKind kind);  // "ReportHeader", "Detail", ...

enum class ItemKind { Label, Field, CheckBox, Line, Shape, Image };
QString itemKindName(ItemKind kind);  // "Label", "Field", "CheckBox", "Line", "Shape", "Image"

enum class HAlign { Left, Center, Right };

// How a picture fills its frame: Clip shows it at its natural size (cut at the frame),
// Stretch fills the frame, Zoom scales it to fit with its proportions kept.
enum class SizeMode { Clip, Stretch, Zoom };
enum class PictureAlign { TopLeft, Center };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

struct Border {
    bool left = false, top = false, right = false, bottom = false;
    double weight = 1.0;  // line weight units
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
    static Border all(double weight = 1.0) { return Border{true, true, true, true, weight, Qt::black}; }
};

struct PageSetup {
    double paperWidth = 12240;   // US Letter, portrait, in twips
    double paperHeight = 15840;
    double leftMargin = 1440, topMargin = 1440, rightMargin = 1440, bottomMargin = 1440;
    bool landscape = false;

    double pageWidth() const { return landscape ? paperHeight : paperWidth; }
    double pageHeight() const { return landscape ? paperWidth : paperHeight; }
    double printableWidth() const { return pageWidth() - leftMargin - rightMargin; }
    void setMargins(double all) { leftMargin = topMargin = rightMargin = bottomMargin = all; }
};

// One item of a section. Which members matter depends on the kind:
// Label: text; Field: text or dataField with outputFormat; CheckBox: text (caption) and
// checked or dataField; Line: x1..y2; Shape: the rectangle; Image: picture, sizeMode.
struct Item {
    Item(ItemKind k, QString n) : kind(k), name(std::move(n)) {}

    ItemKind kind;
    QString name;
    double left = 0, top = 0, width = 0, height = 0;  // twips within the section
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;            // lines, within the section
    bool visible = true;

    QString text;          // caption, or the field's text (as set, or as bound and formatted)
    QString dataField;     // Field, CheckBox: the data source field shown ("" = set by code)
    QString outputFormat;  // applied to numeric values only ("#,##0 gal", "0.0%")
    FontSpec font;
    HAlign alignment = HAlign::Left;
    bool wordWrap = true;
    // A text longer than the frame allows is drawn smaller until every character shows
    // (reportkit/textfit.h), rather than cut at the frame; a text that fits is untouched.
    bool shrinkToFit = false;
    Border border;
    QColor foreColor = Qt::black;
    QColor backColor;  // invalid: transparent
    bool checked = false;

    double lineWeight = 1.0;  // Line, Shape
    Qt::PenStyle lineStyle = Qt::SolidLine;
    QColor lineColor = Qt::black;

    // The picture: pixels, or a drawing loaded from SVG kept only as vectors (with its
    // natural size in pixels at 96 dpi), which the painter draws sharp at any scale.
    // Rendering such a drawing into pixels at every build cost more than the rest of a
    // sheet together, and nothing needs the pixels.
    QImage picture;
    QByteArray vectorPicture;
    QSize vectorSize;
    SizeMode sizeMode = SizeMode::Clip;
    PictureAlign pictureAlignment = PictureAlign::Center;

    // Loads a picture file (any Qt image format, SVG kept as vectors); throws
    // platform::Error 53 when there is no such file (a folder included) and 481 when
    // the file is no picture.
    void loadPicture(const QString& path);
    void setPicture(const QImage& image);
    // A picture given as SVG text (kept as vectors, as loadPicture keeps an SVG file);
    // false, the picture unchanged, when the text is no SVG picture. The natural size is
    // the drawing's own unless one is given (pixels at 96 dpi).
    bool setSvgPicture(const QByteArray& svg, QSize natural = {});
    void clearPicture() { setPicture(QImage()); }
    // Moves the item (a line by its first point) keeping its size.
    void moveTo(double newLeft, double newTop);
};

struct Section {
    Section(SectionKind k, QString n, double h) : kind(k), name(std::move(n)), height(h) {}
    SectionKind kind;
    QString name;
    double height;
    bool visible = true;
    QString groupField;  // group header: a new group starts when this field's value changes
    std::vector<std::unique_ptr<Item>> items;

    Item* findItem(const QString& name) const;
};

}  // namespace reportkit
