#pragma once
// Fitting a text into its frame. A field whose text is longer than its frame allows is
// drawn smaller rather than cut: the largest size (in quarter points, at most the
// layout's own) at which every character lies inside the frame. Breaking lines only
// between words is preferred, unless that needs a much smaller size than breaking a
// long word anywhere. A text that fits is left at its layout's size, line for line.
#include "reportkit/document.h"

namespace reportkit {

// Whether the lines laid out from text show every character of it inside frame: no line
// left out below the frame, no ink past its edges by more than slack twips (a screen
// pixel by default: ink that close to the frame was never cut away on screen).
bool showsWholeText(const QString& text, const QList<TextLine>& lines, const QRectF& frame,
                    double slack = kTwipsPerLineWeight);

// Whether a line of those ends inside a word (a word longer than the frame broken apart).
bool breaksInsideWord(const QString& text, const QList<TextLine>& lines);

// The font at which text shows whole in frame: font itself when it does, else the
// largest smaller size that does (at least kMinFittedPointSize).
FontSpec fittedFont(const QString& text, const FontSpec& font, const QRectF& frame, HAlign align, bool wordWrap);

inline constexpr double kMinFittedPointSize = 2.0;

}  // namespace reportkit
