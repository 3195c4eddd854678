#pragma once
// The layout is drawn in twips (1/1440 inch). The window lays it out in Qt's
// logical pixels (1/96 inch), so Qt's high-DPI scaling keeps it sharp at
// 150 % and 200 %.

#include <QRect>
#include <QSizeF>
#include <algorithm>

#include "window/model/controltable.h"

namespace harumoa {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

inline QRect TwipsToPixels(const TwipsRect& place) {
    return QRect(TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
                 TwipsToPixels(place.height));
}

inline QSizeF TwipsToMillimetres(int width, int height) {
    constexpr double kMillimetresPerTwip = 25.4 / 1440.0;
    return QSizeF(width * kMillimetresPerTwip, height * kMillimetresPerTwip);
}

// A place that is not a whole number of pixels would shift its control by a
// fraction on every screen; the table has none, and must keep it so.
static_assert(std::ranges::all_of(kControls, [](const ControlEntry& c) {
    const TwipsRect& p = c.place;
    return p.left % kTwipsPerPixel == 0 && p.top % kTwipsPerPixel == 0 &&
           p.width % kTwipsPerPixel == 0 && p.height % kTwipsPerPixel == 0;
}));
static_assert(kMainForm.clientWidth % kTwipsPerPixel == 0 &&
              kMainForm.clientHeight % kTwipsPerPixel == 0);

}  // namespace harumoa
