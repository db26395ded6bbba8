// The preference records through their static access: lengths that are not the record's,
// the key bindings' repair and the virtual key codes.
#include "windows/CPreferenceWindow.h"

#include "tests/support/ScopedConfigHome.h"

#include <gtest/gtest.h>

namespace {

class CPreferenceWindowTest : public testing::Test {
protected:
    ScopedConfigHome mHome;
};

TEST_F(CPreferenceWindowTest, RecordsOfTheWrongLengthGiveTheDefaultsOrChangeNothing) {
    CVantorelDocument::PreferenceData data;
    CPreferenceWindow::LoadPreference(data);
    EXPECT_EQ(data.defaultColumns, 11);
    EXPECT_EQ(data.defaultRows, 11);
    EXPECT_EQ(data.trainSpeed, 10);
    EXPECT_EQ(data.backgroundGreen, 0x66);
    for (const size_t length : {size_t(0), size_t(399), size_t(401)}) {
        const std::string bytes(length, '\x7F');
        CPreferenceWindow::SavePreferenceData(CPreferenceWindow::kPreferenceType, 1001, bytes.data(), SInt32(length));
        CPreferenceWindow::LoadPreference(data);
        EXPECT_EQ(data.defaultColumns, 11) << length;
    }
    data.defaultColumns = 40;
    ASSERT_EQ(CPreferenceWindow::SavePreference(data), 0);
    CVantorelDocument::PreferenceData read;
    CPreferenceWindow::LoadPreference(read);
    EXPECT_EQ(read.defaultColumns, 40);

    const Rect stored{10, 20, 300, 400};
    CPreferenceWindow::SaveWindowBounds(11100, stored);
    Rect bounds{};
    CPreferenceWindow::LoadWindowBounds(11100, bounds);
    EXPECT_EQ(bounds.left, 20);
    EXPECT_EQ(bounds.bottom, 300);
    CPreferenceWindow::SavePreferenceData(CPreferenceWindow::kWindowType, 11100, "\1\2\3\4\5\6", 6);
    Rect untouched{1, 2, 3, 4};
    CPreferenceWindow::LoadWindowBounds(11100, untouched);
    EXPECT_EQ(untouched.bottom, 3);
}

TEST_F(CPreferenceWindowTest, KeyBindingsDefaultRepairAndConvert) {
    CPreferenceWindow::ControlKeyInfo keys;
    CPreferenceWindow::initControlKeyInfo(&keys);
    EXPECT_EQ(keys.keys[0].code, UInt32('W'));
    EXPECT_EQ(keys.keys[4].modifier, 1);
    keys.keys[7].code = 0;
    keys.keys[8].code = 0;
    keys.keys[0].code = 'I';
    CPreferenceWindow::saveControlKeyInfo(&keys);
    CPreferenceWindow::ControlKeyInfo read;
    CPreferenceWindow::initControlKeyInfo(&read);
    CPreferenceWindow::loadControlKeyInfo(&read);
    EXPECT_EQ(read.keys[0].code, UInt32('I'));
    EXPECT_EQ(read.keys[7].code, UInt32('X'));
    EXPECT_EQ(read.keys[8].code, UInt32('Z'));

    const struct {
        bool modifier;
        SInt16 code;
        SInt16 key;
    } cases[] = {{false, 4, 119}, {false, 28, 123}, {false, 'W', 'W'}, {true, 5, 56},
                 {true, 4, 58},   {true, 8, 59},    {true, -1, 55},   {true, 0x80, 55}};
    for (const auto& c : cases) EXPECT_EQ(CPreferenceWindow::ConvertVirtualKey(c.modifier, c.code), c.key) << c.code;
}

TEST_F(CPreferenceWindowTest, AFailedWriteAnswersMinusOne) {
    EXPECT_EQ(CPreferenceWindow::SavePreferenceData(CPreferenceWindow::kWindowType, 0, nullptr, 4), -1);
}

} // namespace
