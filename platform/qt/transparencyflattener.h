#pragma once
// A page without transparency, for printers that cannot take it. PostScript
// has none, so a print filter that turns a PDF page holding a single
// translucent line or soft-edged image into PostScript draws the whole page
// as one picture, text included; the printout loses its sharp text and its
// text layer. Widget styles draw with both: Fusion's shadows are translucent
// lines and its bevels come from cached pixmaps with soft edges.
//
// A TransparencyFlattener is a paint device whose drawing goes on to a
// painter on the page unchanged, save what is translucent: that is blended
// into a copy of the page in pixels, at a resolution a printer shows no steps
// at, and the page gets those pixels, opaque, over the area it covers. Text
// and opaque shapes stay text and shapes.

#include <QPaintDevice>
#include <QRect>
#include <memory>

class QPaintEngine;
class QPainter;

namespace harumoa {

class TransparencyFlattener final : public QPaintDevice {
  public:
    // `page` is active on its device; what is drawn here lands there in the
    // same place. `area` (in the page's device coordinates) bounds the
    // drawing; its copy in pixels has `pixelsPerInch`.
    TransparencyFlattener(QPainter& page, const QRect& area, int pixelsPerInch);
    ~TransparencyFlattener() override;
    TransparencyFlattener(const TransparencyFlattener&) = delete;
    TransparencyFlattener& operator=(const TransparencyFlattener&) = delete;

    QPaintEngine* paintEngine() const override;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    class Engine;
    QPaintDevice& pageDevice_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace harumoa
