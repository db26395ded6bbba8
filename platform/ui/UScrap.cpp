// The clipboard through QClipboard.
#include "platform/ui/UScrap.h"

#include "platform/Errors.h"
#include "platform/MacRoman.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <cstring>

namespace {

// Stores four-character types on the desktop clipboard as MIME formats whose names are built from
// the type's bytes. Writing builds a fresh QMimeData, copying the old formats in first when they
// are to be kept, and hands it to the clipboard, which takes ownership. Reading prefers the exact
// format and falls back to plain text for the text type, converting between Mac Roman and UTF-8 on
// the way.
constexpr ResType kTextType = FOUR_CHAR_CODE("TEXT");
constexpr char kMimePrefix[] = "application/x-vantorel-";

QString Mime(ResType type) {
    return QString::fromStdString(UScrap::MimeTypeOf(type));
}

QByteArray MacRomanToUtf8(const QByteArray& bytes) {
    std::u32string text;
    for (char c : bytes) text += MacRomanToUnicode(UInt8(c));
    return QString::fromStdU32String(text).toUtf8();
}

// Works by code point, not by UTF-16 unit, so a character outside Mac Roman becomes one question
// mark even when it needs a surrogate pair.
QByteArray Utf8ToMacRoman(const QByteArray& utf8) {
    QByteArray bytes;
    constexpr char kUnmappable = '?';
    for (char32_t c : QString::fromUtf8(utf8).toStdU32String()) {
        UInt8 byte = 0;
        bytes.append(UnicodeToMacRoman(c, byte) ? char(byte) : kUnmappable);
    }
    return bytes;
}

// The type's bytes as on the clipboard; plain text stands in for 'TEXT' from other programs.
bool ReadType(ResType type, QByteArray& bytes) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return false;
    if (data->hasFormat(Mime(type))) {
        bytes = data->data(Mime(type));
        return true;
    }
    if (type != kTextType || !data->hasText()) return false;
    bytes = Utf8ToMacRoman(data->text().toUtf8());
    return true;
}

} // namespace

std::string UScrap::MimeTypeOf(ResType type) {
    std::string mime = kMimePrefix;
    // Takes the bytes from the highest down, so the type 'ab 1' ends the name with ab%201.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = char((type >> shift) & 0xFF);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            mime += c;
        } else {
            // Holds the percent sign, two hex digits and the terminator; the UInt8 cast stops a
            // byte above 0x7F from sign-extending into more digits.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(UInt8(c)));
            mime += escaped;
        }
    }
    return mime;
}

void UScrap::SetData(ResType type, const void* data, SInt32 length, Boolean clear) {
    // Null data with length 0 is accepted and stores an empty entry. A negative length must not
    // get further, as QByteArray would then measure the data as a C string.
    if (length < 0 || (data == nullptr && length > 0)) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* mime = new QMimeData;
    // The old formats are copied before setMimeData, which replaces the clipboard's contents.
    if (!clear && clipboard->mimeData() != nullptr) {
        const QMimeData* old = clipboard->mimeData();
        for (const QString& format : old->formats()) mime->setData(format, old->data(format));
    }
    const QByteArray bytes(static_cast<const char*>(data), length);
    mime->setData(Mime(type), bytes);
    if (type == kTextType) mime->setText(QString::fromUtf8(MacRomanToUtf8(bytes)));
    clipboard->setMimeData(mime);
}

void UScrap::SetData(ResType type, Handle data, Boolean clear) {
    if (data == nullptr) return;
    SetData(type, *data, SInt32(GetHandleSize(data)), clear);
}

// A result of 0 can also mean that the type is present with no bytes, or that the handle could not
// be resized; HasData tells whether the type is there.
SInt32 UScrap::GetData(ResType type, Handle ioData) {
    QByteArray bytes;
    if (!ReadType(type, bytes)) return 0;
    if (ioData != nullptr) {
        SetHandleSize(ioData, Size(bytes.size()));
        if (MemError() != noErr) return 0;
        if (!bytes.isEmpty()) std::memcpy(*ioData, bytes.constData(), size_t(bytes.size()));
    }
    return SInt32(bytes.size());
}

Boolean UScrap::HasData(ResType type) {
    QByteArray bytes;
    return ReadType(type, bytes);
}

void UScrap::ClearData() {
    QGuiApplication::clipboard()->clear();
}

void UScrap::RemoveData(ResType type) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* old = clipboard->mimeData();
    if (old == nullptr || !old->hasFormat(Mime(type))) return;
    // Our other types and plain text are kept.
    auto* mime = new QMimeData;
    for (const QString& format : old->formats()) {
        if (format.startsWith(kMimePrefix) && format != Mime(type)) mime->setData(format, old->data(format));
    }
    if (old->hasText()) mime->setText(old->text());
    clipboard->setMimeData(mime);
}
