/*
 * Draws everything twice: into a picture of the page held in memory and, when it is opaque, onto
 * the page itself. Painter state arrives first through updateState(), which mirrors it to both
 * painters and notes whether pen, brush, opacity or blending is translucent. The drawing calls
 * then pass their shape and its bounds to draw(), which decides the route. A translucent shape
 * reaches the page as a tile cut from the picture, which by then holds the shape blended over all
 * that was drawn before it.
 */
#include "platform/qt/transparencyflattener.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <cmath>

namespace harumoa {

class TransparencyFlattener::Engine final : public QPaintEngine {
  public:
    // Example: with 0.25 pixels per dot and an area of 800 by 400 dots at (100, 100), the copy is
    // 200 by 100 pixels and dot (500, 300) falls on pixel (100, 50). A tiny area still gets one
    // pixel, since a painter cannot open on an empty image.
    Engine(QPainter& page, const QRect& area, qreal pixelsPerDot)
        : QPaintEngine(AllFeatures),
          page_(page),
          toPixels_(QTransform::fromTranslate(-area.left(), -area.top()) *
                    QTransform::fromScale(pixelsPerDot, pixelsPerDot)),
          pixels_((QSizeF(area.size()) * pixelsPerDot).toSize().expandedTo(QSize(1, 1)),
                  QImage::Format_RGB32) {
        // The format has no alpha, so tiles cut from the copy are opaque whatever was blended into
        // it.
        pixels_.fill(Qt::white);  // the paper
        copy_.begin(&pixels_);
        page_.setRenderHint(QPainter::LosslessImageRendering);
    }

    // The copy's painter is opened in the constructor and closed by end(), so a flattener serves
    // one painting session; a second begin() returns false.
    bool begin(QPaintDevice*) override { return copy_.isActive(); }
    bool end() override { return copy_.end(); }
    Type type() const override { return User; }

    // Only what changed is flagged in the state, so the pen and the translucency flags keep their
    // values between calls. Mirror() clears the page's render hints when hints change, which is
    // why the lossless hint is set again after it.
    void updateState(const QPaintEngineState& state) override {
        Mirror(state, page_, QTransform(), Target::kPage);
        Mirror(state, copy_, toPixels_, Target::kPixels);
        // Pixels stand in for what the page would show: no JPEG artefacts.
        page_.setRenderHint(QPainter::LosslessImageRendering);
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyPen) {
            pen_ = state.pen();
            translucentPen_ = pen_.style() != Qt::NoPen && !pen_.brush().isOpaque();
        }
        if (dirty & DirtyBrush) {
            translucentBrush_ = state.brush().style() != Qt::NoBrush && !state.brush().isOpaque();
        }
        if (dirty & DirtyOpacity) translucentLayer_ = state.opacity() < 1.0;
        if (dirty & DirtyCompositionMode) {
            blended_ = state.compositionMode() != QPainter::CompositionMode_SourceOver;
        }
    }

    // The control points' rectangle encloses the curve and is cheaper to get than its exact
    // bounds; being somewhat too large does no harm.
    void drawPath(const QPainterPath& path) override {
        draw(translucentPen_ || translucentBrush_, path.controlPointRect(), true,
             [&](QPainter& p) { p.drawPath(path); });
    }
    void drawRects(const QRectF* rects, int count) override {
        QRectF bounds;
        for (int i = 0; i < count; ++i) bounds |= rects[i];
        draw(translucentPen_ || translucentBrush_, bounds, true,
             [&](QPainter& p) { p.drawRects(rects, count); });
    }
    void drawEllipse(const QRectF& rect) override {
        draw(translucentPen_ || translucentBrush_, rect, true,
             [&](QPainter& p) { p.drawEllipse(rect); });
    }
    void drawLines(const QLineF* lines, int count) override {
        QRectF bounds;
        // A line drawn leftwards or upwards gives a negative width or height, which normalized()
        // turns round before the union.
        for (int i = 0; i < count; ++i) bounds |= QRectF(lines[i].p1(), lines[i].p2()).normalized();
        draw(translucentPen_, bounds, true, [&](QPainter& p) { p.drawLines(lines, count); });
    }
    void drawPoints(const QPointF* points, int count) override {
        draw(translucentPen_, Bounds(points, count), true,
             [&](QPainter& p) { p.drawPoints(points, count); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        // An open polyline is not filled, so a translucent brush does not matter to it.
        const bool filled = mode != PolylineMode;
        draw(translucentPen_ || (filled && translucentBrush_), Bounds(points, count), true,
             [&](QPainter& p) {
                 switch (mode) {
                     case PolylineMode:
                         p.drawPolyline(points, count);
                         break;
                     case ConvexMode:
                         p.drawConvexPolygon(points, count);
                         break;
                     case OddEvenMode:
                         p.drawPolygon(points, count, Qt::OddEvenFill);
                         break;
                     case WindingMode:
                         p.drawPolygon(points, count, Qt::WindingFill);
                         break;
                 }
             });
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
        // A bitmap is a stencil in the pen's colour.
        const bool translucent =
            pixmap.hasAlphaChannel() || (pixmap.depth() == 1 && translucentPen_);
        draw(translucent, rect, false, [&](QPainter& p) { p.drawPixmap(rect, pixmap, source); });
    }
    // The test is on the image's format, not its contents: an image that has an alpha channel but
    // no translucent pixel goes the pixel way too.
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        draw(image.hasAlphaChannel(), rect, false,
             [&](QPainter& p) { p.drawImage(rect, image, source, flags); });
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap,
                         const QPointF& offset) override {
        draw(pixmap.hasAlphaChannel(), rect, false,
             [&](QPainter& p) { p.drawTiledPixmap(rect, pixmap, offset); });
    }
    void drawTextItem(const QPointF& origin, const QTextItem& text) override {
        // Glyphs may reach past the advance and the font's ascent.
        const qreal reach = text.ascent() + text.descent();
        // Leaves one reach free on every side. With ascent 12, descent 4 and width 40 at (100,
        // 50), reach is 16 and the bounds run from 84 to 156 across and from 22 to 70 down.
        const QRectF bounds(origin.x() - reach, origin.y() - text.ascent() - reach,
                            text.width() + 2 * reach, 3 * reach);
        draw(translucentPen_, bounds, false, [&](QPainter& p) { p.drawTextItem(origin, text); });
    }

  private:
    // A single point makes a null rectangle, which QRectF's union ignores, so the edges are moved
    // one by one. Points (2, 5) and (8, 1) give left 2, right 8, top 1 and bottom 5.
    static QRectF Bounds(const QPointF* points, int count) {
        if (count <= 0) return QRectF();
        QRectF bounds(points[0], points[0]);
        for (int i = 1; i < count; ++i) {
            bounds.setLeft(std::min(bounds.left(), points[i].x()));
            bounds.setRight(std::max(bounds.right(), points[i].x()));
            bounds.setTop(std::min(bounds.top(), points[i].y()));
            bounds.setBottom(std::max(bounds.bottom(), points[i].y()));
        }
        return bounds;
    }

    // The page takes none of what is translucent: whatever is drawn with it
    // comes as pixels, and a PDF graphics state with alpha in it, even unused,
    // is reason enough for a filter to draw the page as one picture.
    enum class Target { kPage, kPixels };

    // Passes the changed state on to one painter. `base` is applied after the drawing's own
    // transform: identity for the page, dots to pixels for the copy. For the copy `opaque` accepts
    // every brush; on the page a translucent pen or brush becomes none, and draw() supplies its
    // effect as pixels.
    static void Mirror(const QPaintEngineState& state, QPainter& to, const QTransform& base,
                       Target target) {
        const bool page = target == Target::kPage;
        const auto opaque = [page](const QBrush& brush) {
            return !page || brush.style() == Qt::NoBrush || brush.isOpaque();
        };
        const QPaintEngine::DirtyFlags dirty = state.state();
        // The clip is given in the coordinates of the transform sent with it.
        if (dirty & DirtyTransform) to.setTransform(state.transform() * base);
        if (dirty & DirtyPen) {
            const QPen& pen = state.pen();
            to.setPen(pen.style() == Qt::NoPen || opaque(pen.brush()) ? pen : QPen(Qt::NoPen));
        }
        if (dirty & DirtyBrush) to.setBrush(opaque(state.brush()) ? state.brush() : Qt::NoBrush);
        if (dirty & DirtyBrushOrigin) to.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyBackground) {
            to.setBackground(opaque(state.backgroundBrush()) ? state.backgroundBrush()
                                                             : Qt::NoBrush);
        }
        if (dirty & DirtyBackgroundMode) to.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyFont) to.setFont(state.font());
        if (dirty & DirtyHints) {
            // setRenderHints() only adds hints, so the old ones are switched off first.
            to.setRenderHints(to.renderHints(), false);
            to.setRenderHints(state.renderHints());
        }
        // Opacity and blending stay off the page, so the tiles drawn there are neither faded nor
        // blended a second time.
        if (!page && (dirty & DirtyCompositionMode)) to.setCompositionMode(state.compositionMode());
        if (!page && (dirty & DirtyOpacity)) to.setOpacity(state.opacity());
        if (dirty & DirtyClipPath) {
            to.setClipPath(state.clipPath(), state.clipOperation());
        } else if (dirty & DirtyClipRegion) {
            to.setClipRegion(state.clipRegion(), state.clipOperation());
        }
        // Comes last, because setting a clip turns clipping on by itself.
        if (dirty & DirtyClipEnabled) to.setClipping(state.isClipEnabled());
    }

    // `bounds` is where the drawing falls, in the drawing's coordinates; a
    // pen widens it when `stroked`.
    template <class Paint>
    void draw(bool translucent, const QRectF& bounds, bool stroked, const Paint& paint) {
        // The copy gets opaque drawing as well, and before the tile is cut, because later
        // translucent shapes must blend with what lies beneath them.
        paint(copy_);
        if (!translucent && !translucentLayer_ && !blended_) {
            paint(page_);
            return;
        }
        // From here on the area is in pixels of the copy. It is kept small, because the tile
        // covers the sharp text and lines under it.
        QRectF reach = copy_.transform().mapRect(bounds);
        if (stroked && pen_.style() != Qt::NoPen) {
            // A miter joint reaches furthest: within the width times the limit.
            const qreal scale = std::sqrt(std::abs(copy_.transform().determinant()));
            // A pen of width 0 still draws a line one pixel wide, hence the minimum. A pen 8 dots
            // wide with miter limit 2, at a scale of 0.25, widens the area by 8 * 0.25 * 2 = 4
            // pixels on each side.
            const qreal width = std::max<qreal>(pen_.widthF(), 1.0);
            const qreal penReach = (pen_.isCosmetic() ? width : width * scale) *
                                   std::max<qreal>(pen_.miterLimit(), 1.0);
            reach.adjust(-penReach, -penReach, penReach, penReach);
        }
        if (copy_.hasClipping()) {
            reach &= copy_.transform().mapRect(copy_.clipBoundingRect());
        }
        // Edge pixels that smoothing touched belong to the area too.
        const QRect pixels = reach.toAlignedRect().adjusted(-1, -1, 1, 1) & pixels_.rect();
        // Nothing of the shape falls within the area or the clip.
        if (pixels.isEmpty()) return;
        page_.save();
        // The clip has already shaped the copy, and the pixels around it repeat what was drawn
        // there before, so the tile goes down whole.
        page_.setClipping(false);
        // Takes pixels back to page dots, so the tile lands where it was cut: in the constructor's
        // example pixel (100, 50) returns to dot (500, 300).
        page_.setTransform(toPixels_.inverted());
        page_.drawImage(QRectF(pixels), pixels_.copy(pixels));
        // Later updates carry only changes, so the page must get back the transform and clip it
        // had.
        page_.restore();
    }

    QPainter& page_;
    const QTransform toPixels_;  // page dots to pixels of the copy
    QImage pixels_;              // the page as drawn so far
    // Declared after the image, so that it is destroyed first: a painter must end before its
    // device goes.
    QPainter copy_;              // on pixels_
    QPen pen_;
    bool translucentPen_ = false;
    bool translucentBrush_ = false;
    bool translucentLayer_ = false;
    bool blended_ = false;
};

// The cast keeps the division from being done in integers: 300 pixels per inch on a page of 1200
// dots per inch gives 0.25, not 0. The horizontal resolution sets the scale for both directions.
TransparencyFlattener::TransparencyFlattener(QPainter& page, const QRect& area, int pixelsPerInch)
    : pageDevice_(*page.device()),
      engine_(std::make_unique<Engine>(page, area,
                                       qreal(pixelsPerInch) / page.device()->logicalDpiX())) {}

// Defined here because the unique_ptr needs the complete Engine to delete it.
TransparencyFlattener::~TransparencyFlattener() = default;

QPaintEngine* TransparencyFlattener::paintEngine() const { return engine_.get(); }

int TransparencyFlattener::metric(PaintDeviceMetric metric) const {
    // The page's own measures, so that fonts and QPicture scale as there.
    switch (metric) {
        case PdmWidth:
            return pageDevice_.width();
        case PdmHeight:
            return pageDevice_.height();
        case PdmWidthMM:
            return pageDevice_.widthMM();
        case PdmHeightMM:
            return pageDevice_.heightMM();
        case PdmNumColors:
            return pageDevice_.colorCount();
        case PdmDepth:
            return pageDevice_.depth();
        case PdmDpiX:
            return pageDevice_.logicalDpiX();
        case PdmDpiY:
            return pageDevice_.logicalDpiY();
        case PdmPhysicalDpiX:
            return pageDevice_.physicalDpiX();
        case PdmPhysicalDpiY:
            return pageDevice_.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The same ratio of 1, in the fixed-point form Qt uses for fractional ratios.
            return int(devicePixelRatioFScale());
        default:
            break;
    }
    return QPaintDevice::metric(metric);
}

}  // namespace harumoa
