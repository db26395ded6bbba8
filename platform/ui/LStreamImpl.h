// What an LStream reads: the JSON object of one pane record and where it came from.
#pragma once

#include "platform/ui/LStream.h"

#include <QJsonObject>

struct LStream::Impl {
    QJsonObject record;
    std::string file;
    std::string pane; // the pane's class and id as far as known, for errors
};
