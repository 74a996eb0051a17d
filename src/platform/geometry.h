#pragma once
// Twips and VB colours. 1440 twips = 1 inch = 96 logical pixels, so 15 twips make
// one pixel. Geometry formulas stay in twips so that tests can check them without widgets.
#include <QColor>
#include <QRect>
#include <cmath>

namespace platform {

inline constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline double pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
inline QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}
// Places a control at a position and size given in twips (any widget; a template so that
// the model can use the twips arithmetic here without including widgets).
template <class Widget>
inline void placeTwips(Widget* w, double left, double top, double width, double height) {
    w->setGeometry(twipsRect(left, top, width, height));
}

// A rectangle in twips, for geometry computed before it reaches a widget.
struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// VB colours are &HBBGGRR.
inline QColor vbColor(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
inline constexpr quint32 kVbLightYellow = 0x0080FFFF;
inline constexpr quint32 kVbRed = 0x000000FF;
inline constexpr quint32 kVbWhite = 0x00FFFFFF;

}  // namespace platform
