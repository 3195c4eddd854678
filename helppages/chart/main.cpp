// harumoa_patternchart PICTURE POINTS: draws the worked example's principal
// under both patterns into PICTURE (PNG) and writes each line's points, in
// yen month by month, to POINTS (JSON) for the help's build-time check.

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <exception>
#include <variant>

#include "balances.h"
#include "calc/loaninput.h"
#include "chartimage.h"
#include "platform/tooloptions.h"

using namespace harumoa;

namespace {

// The help's worked example as typed into the window (start.html).
constexpr TypedInput kWorkedExample{{800, 400, 5.7, 20, 1992, 8, 2002, 9, 100}, 0};
constexpr int kYearOfTheExample = 2002;

const QString kFont = QStringLiteral("IPAGothic");

QByteArray Points(const std::vector<chart::Balance>& lines, const QString& picture) {
    QJsonArray shown;
    for (const chart::Balance& line : lines) {
        QJsonArray owed;
        for (const double yen : line.owed) owed.append(yen);
        shown.append(QJsonObject{{QStringLiteral("key"), QString::fromStdString(line.key)},
                                 {QStringLiteral("label"), QString::fromStdString(line.label)},
                                 {QStringLiteral("owed"), owed}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("image"), QFileInfo(picture).fileName()},
                                     {QStringLiteral("lines"), shown}})
        .toJson(QJsonDocument::Compact);
}

int Fail(const QString& why) {
    std::fprintf(stderr, "harumoa_patternchart: %s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = harumoa::AnswerToolOptions(argc, argv, "harumoa_patternchart",
                                                       "harumoa_patternchart PICTURE POINTS")) {
        return *status;
    }
    // A picture for the help file, the same on every machine: never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return Fail(QStringLiteral("usage: harumoa_patternchart PICTURE POINTS"));
    const QString picture = arguments[1];
    const QString points = arguments[2];
    // A fallback font would draw the Japanese words as boxes.
    if (!QFontDatabase::families().contains(kFont)) {
        return Fail(QStringLiteral("the font %1 is missing: install the Debian package "
                                   "fonts-ipafont-gothic")
                        .arg(kFont));
    }

    const auto checked = CheckInput(kWorkedExample, kYearOfTheExample);
    if (const auto* failure = std::get_if<CheckFailure>(&checked)) {
        return Fail(QString::fromStdString(failure->message));
    }
    const LoanInput& loan = std::get<LoanInput>(checked);
    std::vector<chart::Balance> lines;
    try {
        lines = chart::PatternBalances(loan);
    } catch (const std::exception& failure) {
        return Fail(QString::fromUtf8(failure.what()));
    }

    const QString title = QStringLiteral("計算例の元金の減り方（%1年%2月に%3万円を繰り上げ返済）")
                              .arg((loan.prepaymentMonthIndex - 1) / 12)
                              .arg((loan.prepaymentMonthIndex - 1) % 12 + 1)
                              .arg(loan.prepaymentAmount);
    if (!chart::DrawChart(lines, title, kFont).save(picture, "PNG")) {
        return Fail(QStringLiteral("cannot write %1").arg(picture));
    }
    QFile file(points);
    if (!file.open(QIODevice::WriteOnly) || file.write(Points(lines, picture)) < 0 ||
        !file.flush()) {
        return Fail(QStringLiteral("cannot write %1").arg(points));
    }
    return 0;
}
