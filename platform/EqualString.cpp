// EqualString: names compared after Unicode decomposition, with combining marks dropped
// and letters case-folded as asked.
#include "platform/EqualString.h"

#include "platform/PascalString.h"

#include <QString>

namespace {

QString Comparable(std::string_view text, bool caseSensitive, bool diacSensitive) {
    QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!diacSensitive) {
        name = name.normalized(QString::NormalizationForm_D);
        QString bare;
        bare.reserve(name.size());
        for (const QChar c : name) {
            if (c.category() != QChar::Mark_NonSpacing) bare.append(c);
        }
        name = bare;
    }
    return caseSensitive ? name : name.toCaseFolded();
}

} // namespace

Boolean EqualString(std::string_view a, std::string_view b, Boolean caseSensitive,
                    Boolean diacSensitive) {
    if (caseSensitive && diacSensitive) return a == b;
    return Comparable(a, caseSensitive, diacSensitive) == Comparable(b, caseSensitive, diacSensitive);
}

Boolean EqualString(ConstStr255Param a, ConstStr255Param b, Boolean caseSensitive,
                    Boolean diacSensitive) {
    if (a == nullptr || b == nullptr) return a == b;
    return EqualString(PascalToString(a), PascalToString(b), caseSensitive, diacSensitive);
}
