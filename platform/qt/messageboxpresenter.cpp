/*
 * Shows messages as modal Qt boxes; Present blocks until the box closes, as ShowMessage promises
 * its callers.
 */
#include "platform/qt/messageboxpresenter.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt/qtstring.h"

namespace harumoa {
namespace {

QMessageBox::Icon BoxIcon(int code) {
    switch (code) {
        case kIconExclamation:
            return QMessageBox::Warning;
        case kIconInformation:
            return QMessageBox::Information;
        default:
            break;
    }
    return QMessageBox::NoIcon;
}

void Present(const Message& message) {
    QMessageBox box(BoxIcon(message.icon), ToQString(message.title), DisplayText(message.text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Otherwise Qt guesses the format, and text that looks like markup would be drawn as such.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

QString DisplayText(std::string_view text) {
    QString display = ToQString(text);
    // Pairs go before single CRs, or the last step would turn each pair into two line ends.
    display.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    display.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return display;
}

MessagePresenter MessageBoxPresenter() { return Present; }

}  // namespace harumoa
