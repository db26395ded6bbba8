// Text traits.
#include "platform/ui/TextTraits.h"

#include "platform/bundle/AppBundle.h"
#include "platform/ui/LStream.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

namespace {

// Styles a widget from a JSON traits file: font, alignment and text colour. ApplyTextTraits takes
// the id from a layout record and turns a failure into a layout error; ApplyTextTraitsID does the
// work. Every check that can fail comes before the first change to the widget, an order to keep
// when adding a trait.
constexpr qint64 kMaxTraitsBytes = 64 * 1024;
constexpr int kMaxFontSize = 512;
constexpr int kColorChannels = 3;
constexpr int kMaxChannel = 255;

// Each result names AlignVCenter because setAlignment replaces the vertical part too. Failure goes
// through ok, not the empty result.
Qt::Alignment AlignmentNamed(const QString& name, bool& ok) {
    ok = true;
    if (name == QLatin1String("left")) return Qt::AlignLeft | Qt::AlignVCenter;
    if (name == QLatin1String("center")) return Qt::AlignHCenter | Qt::AlignVCenter;
    if (name == QLatin1String("right")) return Qt::AlignRight | Qt::AlignVCenter;
    ok = false;
    return {};
}

} // namespace

bool ApplyTextTraitsID(SInt32 id, QWidget* widget, std::string& error) {
    if (id == 0) return true;
    const std::string name = "traits/" + std::to_string(id) + ".json";
    QFile file(QString::fromStdString(AppBundle::FindResourceFile("traits", std::to_string(id) + ".json")));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "no text traits " + name;
        return false;
    }
    QJsonParseError parseError;
    // A file longer than the limit is cut there, which normally leaves broken JSON.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxTraitsBytes), &parseError);
    // A failed parse yields a null document, so this one test covers bad syntax as well as a
    // top-level array.
    if (!document.isObject()) {
        error = name + " is no JSON object";
        return false;
    }
    const QJsonObject traits = document.object();
    QFont font = widget->font();
    // A missing or non-numeric size becomes 0, which keeps the widget's present size.
    const int size = traits.value(QLatin1String("size")).toInt(0);
    if (size < 0 || size > kMaxFontSize) {
        error = name + ": size out of range";
        return false;
    }
    if (size > 0) font.setPixelSize(size);
    // Unlike the size, a missing "bold" or "italic" switches the style off.
    font.setBold(traits.value(QLatin1String("bold")).toBool(false));
    font.setItalic(traits.value(QLatin1String("italic")).toBool(false));
    if (traits.contains(QLatin1String("align"))) {
        bool ok = false;
        const Qt::Alignment align = AlignmentNamed(traits.value(QLatin1String("align")).toString(), ok);
        if (!ok) {
            error = name + ": unknown alignment";
            return false;
        }
        // On other kinds of widget the alignment is checked but has no effect.
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setAlignment(align);
        if (auto* field = qobject_cast<QLineEdit*>(widget)) field->setAlignment(align);
    }
    widget->setFont(font);
    QPalette palette = widget->palette();
    const QJsonArray color = traits.value(QLatin1String("color")).toArray();
    // Exactly three channels are needed. Each is clamped, so [300, -5, 0] becomes 255, 0, 0.
    if (color.size() == kColorChannels) {
        palette.setColor(QPalette::WindowText, QColor(std::clamp(color[0].toInt(), 0, kMaxChannel),
                                                      std::clamp(color[1].toInt(), 0, kMaxChannel),
                                                      std::clamp(color[2].toInt(), 0, kMaxChannel)));
    } else {
        // Goes back to the application's colour, so one set by earlier traits does not linger.
        palette.setColor(QPalette::WindowText, QApplication::palette(widget).color(QPalette::WindowText));
    }
    widget->setPalette(palette);
    return true;
}

void ApplyTextTraits(LStream* stream, QWidget* widget) {
    const SInt32 id = stream->ReadNumber("traits", 0, 0, std::numeric_limits<SInt16>::max());
    std::string error;
    if (!ApplyTextTraitsID(id, widget, error)) stream->Fail("traits", error);
}
