#pragma once
// Reading grabs of the window the way an eye does: how dark a pixel is, and
// whether two colours can be told apart, in the relative luminance and
// contrast ratio of WCAG 2 (3:1 is what a focus indicator must have against
// what is around it).

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace harumoa::testing {

inline double Luminance(QColor colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

inline double Contrast(QColor a, QColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A glyph's ink rather than its background or a faint edge of smoothing:
// black, the system text colour and the blue of the notice all are.
inline bool Dark(QColor colour) { return Luminance(colour) < 0.25; }

// Device pixels to one logical pixel of a grab (2 at 200 %).
inline int DevicePixels(const QImage& grab) {
    return std::max(1, static_cast<int>(std::lround(grab.devicePixelRatio())));
}

}  // namespace harumoa::testing
