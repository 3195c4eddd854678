/*
 * Paints the balance lines into an image of fixed size, working in pixels throughout. The longest
 * line and the highest balance set the scale, and one mapping from month and yen to a point then
 * places the grid, the curves, the prepayment arrow and the end dots. Painting order matters,
 * since later shapes cover earlier ones: grid, axes, curves, arrow, dots, legend. A line's index
 * picks its pen, which the curve, its dot and its legend row share, so the three match.
 */
#include "chartimage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace harumoa::chart {
namespace {

constexpr double kYenPerUnit = 10000;  // the axis counts 万円

// Each line keeps its own dash and width besides its colour, so that a print
// in black and white still tells them apart.
QPen PenFor(std::size_t line) {
    // The flat cap ends each dash at its nominal length; a square or round cap would reach into
    // the gaps.
    QPen pen(Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (line) {
        case 0:
            pen.setColor(QColor(0x40, 0x40, 0x40));
            pen.setWidthF(4);
            break;
        case 1:
            pen.setColor(QColor(0x1f, 0x4e, 0x79));
            pen.setWidthF(5);
            // Qt counts dash lengths in pen widths, so at width 5 this is 20 pixels drawn and 10
            // left out.
            pen.setDashPattern({4, 2});
            break;
        // The third line and any after it look alike, so a fourth would need a case of its own.
        default:
            pen.setColor(QColor(0xc5, 0x5a, 0x11));
            pen.setWidthF(8);
            break;
    }
    return pen;
}

// Sizes are in pixels, not points, so that the text fits the pixel boxes laid out below whatever
// resolution the image reports.
QFont Font(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// "7年6か月", the help's spelling of a term.
QString Term(int months) { return QStringLiteral("%1年%2か月").arg(months / 12).arg(months % 12); }

}  // namespace

// Needs at least one line, and at least one balance in each: the scale reads the largest entry of
// every line, and the arrow reads the first entry of the first and last lines. The highest balance
// and the longest term must both be above zero, because the mapping divides by the scale made from
// them.
QImage DrawChart(const std::vector<Balance>& lines, const QString& title, const QString& font) {
    QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
    // A new QImage holds uninitialized pixels, so the background has to be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Whole hundreds of 万円 and whole years, enough for the longest line.
    double highest = 0;
    std::size_t longest = 0;
    for (const Balance& line : lines) {
        highest = std::max(highest, *std::max_element(line.owed.begin(), line.owed.end()));
        // The first entry stands before any instalment, so 121 entries span 120 months.
        longest = std::max(longest, line.owed.size() - 1);
    }
    // Rounds up to the next full hundred: a highest balance of 5,230,000 yen is 523 units and
    // gives an axis up to 600.
    const int topUnits = static_cast<int>(std::ceil(highest / kYenPerUnit / 100)) * 100;
    // Adding 11 before the integer division rounds up to whole years: 120 months give 10, 121 give
    // 11.
    const int years = static_cast<int>((longest + 11) / 12);

    const QRectF plot(QPointF(120, 120), QPointF(kChartWidth - 50, kChartHeight - 150));
    // Pixel rows grow downwards, so a balance is subtracted from the bottom edge. The plot spans
    // 120 to 1150 across and 120 to 650 down; with 10 years and 600 units, month 60 and 3,000,000
    // yen land at (635, 385).
    const auto at = [&](double month, double yen) {
        return QPointF(plot.left() + plot.width() * month / (years * 12.0),
                       plot.bottom() - plot.height() * yen / kYenPerUnit / topUnits);
    };

    painter.setPen(Qt::black);
    painter.setFont(Font(font, 32, true));
    painter.drawText(QRectF(0, 16, kChartWidth, 48), Qt::AlignCenter, title);

    // Grid and tick labels.
    painter.setFont(Font(font, 24));
    painter.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 1.5));
    for (int units = 0; units <= topUnits; units += 100) {
        painter.drawLine(at(0, units * kYenPerUnit), at(years * 12, units * kYenPerUnit));
    }
    for (int year = 0; year <= years; ++year) {
        painter.drawLine(at(year * 12, 0), at(year * 12, topUnits * kYenPerUnit));
    }
    painter.setPen(Qt::black);
    for (int units = 0; units <= topUnits; units += 100) {
        const QPointF tick = at(0, units * kYenPerUnit);
        painter.drawText(QRectF(0, tick.y() - 20, plot.left() - 14, 40),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(units));
    }
    for (int year = 0; year <= years; ++year) {
        const QPointF tick = at(year * 12, 0);
        painter.drawText(QRectF(tick.x() - 40, plot.bottom() + 8, 80, 36), Qt::AlignCenter,
                         QString::number(year));
    }
    painter.drawText(QRectF(20, plot.top() - 50, 600, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("残っている元金（万円）"));
    painter.drawText(QRectF(plot.left(), plot.bottom() + 96, plot.width(), 40), Qt::AlignCenter,
                     QStringLiteral("繰り上げ返済からの年数（年）"));
    // Drawn after the grid so that the black axes cover its grey lines at zero.
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // The lines, each ending in a dot; the ends that fall on the axis are
    // named by their term.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QPainterPath path(at(0, lines[i].owed.front()));
        for (std::size_t month = 1; month < lines[i].owed.size(); ++month) {
            path.lineTo(at(month, lines[i].owed[month]));
        }
        painter.setPen(PenFor(i));
        // drawPath also fills the path with the current brush, which would colour an area along
        // the curve.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // The prepayment itself: the drop from the first line's start to the
    // others', named above it.
    const QPointF before = at(0, lines.front().owed.front());
    // Relies on the order PatternBalances returns: the first line has no prepayment, and the last
    // starts at the whole principal after it, so the gap between the two starts is the amount
    // prepaid.
    const QPointF after = at(0, lines.back().owed.front());
    const double arrowX = plot.left() + 22;
    painter.setPen(QPen(Qt::black, 3));
    // The shaft stops 4 pixels short of the lower balance, inside the arrowhead, whose tip touches
    // that balance exactly.
    painter.drawLine(QPointF(arrowX, before.y() + 4), QPointF(arrowX, after.y() - 4));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({QPointF(arrowX, after.y()), QPointF(arrowX - 9, after.y() - 18),
                                   QPointF(arrowX + 9, after.y() - 18)}));
    // The balances are computed floating-point values, so their difference may miss the whole
    // amount slightly; rounding for the label removes that.
    const double prepaid = (lines.front().owed.front() - lines.back().owed.front()) / kYenPerUnit;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(arrowX - 8, before.y() - 48, 500, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1万円を繰り上げ返済").arg(std::round(prepaid)));

    // Where each line is repaid, under its dot below the year ticks.
    painter.setFont(Font(font, 24, true));
    // Lines that end in the same month share one label. Without a prepayment and with lowered
    // instalments the loan may end after 120 months both times, so "10年0か月で完済" is written once,
    // and a line ending after 90 adds "7年6か月で完済". The dot is drawn before the test, so every line
    // still gets one.
    std::vector<std::size_t> namedEnds;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t months = lines[i].owed.size() - 1;
        const QPointF end = at(months, 0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PenFor(i).color());
        painter.drawEllipse(end, 9, 9);
        if (std::find(namedEnds.begin(), namedEnds.end(), months) != namedEnds.end()) continue;
        namedEnds.push_back(months);
        const QString text = Term(static_cast<int>(months)) + QStringLiteral("で完済");
        const double width = painter.fontMetrics().horizontalAdvance(text);
        // Centred under the dot, but moved left where needed to stay 10 pixels inside the image,
        // as the longest line can end at the plot's right edge.
        const double left = std::min(end.x() - width / 2, kChartWidth - 10 - width);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, plot.bottom() + 46, width, 36), Qt::AlignCenter, text);
    }

    // The legend, where the lines have come down already.
    painter.setFont(Font(font, 24));
    const double rowHeight = 44;
    double labelWidth = 0;
    for (const Balance& line : lines) {
        // The widest label sets the box width, measured in the font just set, so the font must be
        // chosen before this loop.
        labelWidth = std::max<double>(labelWidth, painter.fontMetrics().horizontalAdvance(
                                                      QString::fromStdString(line.label)));
    }
    // The two widths leave the box 20 pixels short of the plot's right edge. Its white fill hides
    // the grid, and would hide any curve passing beneath it.
    const QRectF legend(plot.right() - labelWidth - 130, plot.top() + 16, labelWidth + 110,
                        rowHeight * lines.size() + 16);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(legend);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The half row puts the sample line at the middle of its row, level with the vertically
        // centred label.
        const double y = legend.top() + 8 + rowHeight * (i + 0.5);
        painter.setPen(PenFor(i));
        painter.drawLine(QPointF(legend.left() + 16, y), QPointF(legend.left() + 86, y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(legend.left() + 100, y - rowHeight / 2, labelWidth, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(lines[i].label));
    }
    return image;
}

}  // namespace harumoa::chart
