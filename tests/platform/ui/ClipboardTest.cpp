// The clipboard by four-character type: round trips, several types at once, and text
// shared with other programs.
#include "tests/support/ui/UITestSupport.h"

#include "platform/ui/UScrap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>

namespace {

constexpr ResType kTrack = FOUR_CHAR_CODE("TrkV");
constexpr ResType kPiece = FOUR_CHAR_CODE("TrkP");
constexpr ResType kText = FOUR_CHAR_CODE("TEXT");

std::string Read(ResType type) {
    Handle data = NewHandle(0);
    const SInt32 length = UScrap::GetData(type, data);
    std::string bytes(*data, size_t(length));
    DisposeHandle(data);
    return bytes;
}

TEST_F(UITest, TheClipboardRoundTripsBytesByType) {
    const char record[] = {'\x00', '\x01', '\xFF', 'x'};
    UScrap::SetData(kTrack, record, sizeof record);
    EXPECT_TRUE(UScrap::HasData(kTrack));
    EXPECT_FALSE(UScrap::HasData(kPiece));
    EXPECT_EQ(UScrap::GetData(kTrack, nullptr), 4);
    EXPECT_EQ(Read(kTrack), std::string(record, sizeof record));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats().first(), "application/x-vantorel-TrkV");

    // Without clearing, a second type joins the first; with clearing it replaces it.
    UScrap::SetData(kPiece, "ab", 2, false);
    EXPECT_TRUE(UScrap::HasData(kTrack));
    UScrap::SetData(kPiece, "cd", 2);
    EXPECT_FALSE(UScrap::HasData(kTrack));
    EXPECT_EQ(Read(kPiece), "cd");
    UScrap::ClearData();
    EXPECT_FALSE(UScrap::HasData(kPiece));
    EXPECT_EQ(UScrap::GetData(kPiece, nullptr), 0);
    EXPECT_EQ(UScrap::MimeTypeOf(FOUR_CHAR_CODE("PNG ")), "application/x-vantorel-PNG%20");
}

TEST_F(UITest, TextTravelsAsMacRomanHereAndUtf8ToOtherPrograms) {
    // 0x8A is a-umlaut in Mac Roman.
    UScrap::SetData(kText, "B\x8A" "r", 3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("B\xC3\xA4r"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xE2\x82\xAC 5 \xE4\xB8\x80"));
    // The euro sign is 0xDB; a character Mac Roman lacks becomes '?'.
    EXPECT_EQ(Read(kText), "\xDB 5 ?");
}

} // namespace
