// Texts of widgets.
#include "platform/ui/WidgetText.h"

#include "platform/PascalString.h"

// Converts length-prefixed and standard strings to and from QString as UTF-8, doubling ampersands
// in menu texts so Qt displays them.
QString QStringOfPascal(ConstStringPtr text) {
    return QString::fromStdString(PascalToString(text));
}

void PascalOfQString(const QString& text, Str255 out) {
    StringToPascal(text.toStdString(), out);
}

QString LiteralMenuText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}
