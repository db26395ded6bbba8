// Texts between panes and Qt widgets: length-prefixed texts are UTF-8 bytes. Internal to
// the framework.
#pragma once

#include "platform/MacTypes.h"

#include <QString>
#include <string>

QString QStringOfPascal(ConstStringPtr text);
void PascalOfQString(const QString& text, Str255 out);
// A menu item's text shown as it is (no mnemonic).
QString LiteralMenuText(const std::string& text);
