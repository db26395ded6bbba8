// Preference records on QSettings in INI form: [Resources] <type key>\<number>=<bytes>.
#include "platform/prefs/PreferenceStore.h"

#include "platform/Errors.h"
#include "platform/files/Writability.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kGroup = "Resources";
constexpr const char* kStoreFile = "/Vantorel/Vantorel.ini";
constexpr int kTypeBytes = 4;
constexpr int kBitsPerByte = 8;
constexpr unsigned char kFirstPlain = 0x21; // '!': space and control bytes are escaped
constexpr unsigned char kLastPlain = 0x7E;  // '~': DEL and 8-bit bytes are escaped
// "%XX" and its terminating zero.
constexpr std::size_t kEscapeSize = 4;

bool IsPlainKeyByte(unsigned char byte) {
    return byte >= kFirstPlain && byte <= kLastPlain && byte != '%' && byte != '/' && byte != '\\';
}

QString RecordKey(OSType type, SInt32 number) {
    return QString::fromStdString(PreferenceStore::TypeKey(type) + '/' + std::to_string(number));
}

// Why the store's file could not be written, which the settings do not say: found by trying
// to write as much as the file and the new record hold; ioErr when nothing else is found.
OSErr WhyNotWritten(const std::string& file, std::size_t recordBytes) {
    const qint64 stored = std::max<qint64>(QFileInfo(QString::fromStdString(file)).size(), 0);
    const OSErr err = WhyNotWritable(file, UInt64(stored) + recordBytes);
    return err != noErr ? err : OSErr(ioErr);
}

} // namespace

std::string PreferenceStore::TypeKey(OSType type) {
    std::string key;
    for (int i = kTypeBytes - 1; i >= 0; --i) {
        const auto byte = static_cast<unsigned char>(type >> (i * kBitsPerByte));
        if (IsPlainKeyByte(byte)) {
            key += static_cast<char>(byte);
        } else {
            char escaped[kEscapeSize];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            key += escaped;
        }
    }
    return key;
}

std::string PreferenceStore::FilePath() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kStoreFile)
        .toStdString();
}

OSErr PreferenceStore::Save(OSType type, SInt32 number, std::string_view bytes) {
    const std::string file = FilePath();
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(RecordKey(type, number),
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    settings.endGroup();
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return noErr;
    case QSettings::AccessError:
        return WhyNotWritten(file, bytes.size());
    default:
        return ioErr;
    }
}

OSErr PreferenceStore::Load(OSType type, SInt32 number, std::string& bytes) {
    QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    const QVariant value = settings.value(RecordKey(type, number));
    if (!value.isValid()) return resNotFound;
    if (value.typeId() != QMetaType::QByteArray) return ioErr;
    const QByteArray record = value.toByteArray();
    bytes.assign(record.constData(), static_cast<std::size_t>(record.size()));
    return noErr;
}
