// Message and question dialogs show their text on the style's window colour: the port
// under the texts is erased before they draw, never left black.
#include "UtilUITest.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/WindowBackground.h"
#include "util/ui/CWindowUtil.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace {

// The text pane of the message and question layouts, in port coordinates.
constexpr int kTextLeft = 20;
constexpr int kTextTop = 16;
constexpr int kTextWidth = 380;
constexpr int kTextHeight = 80;
// Text pixels are dark; the style's background is light.
constexpr int kDarkGrey = 100;
constexpr int kTolerance = 1;

int Grey(QRgb pixel) {
    return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
}

TEST_F(UtilUITest, MessageAndQuestionTextsStandOnTheDialogBackground) {
    struct Case {
        ResIDT layout;
        std::function<void()> show;
    };
    const Case cases[] = {
        {CWindowUtil::kMessageLayout, [] { CWindowUtil::ShowPpobMessageDlg("The layout was saved."); }},
        {CWindowUtil::kPlainMessageLayout, [] { CWindowUtil::ShowPpobCMessagePlaneDlg("Disk full", static_cast<const SInt32*>(nullptr)); }},
        {CWindowUtil::kAskLayout, [] { CWindowUtil::ShowPpobMessageAskDlg("Replace the layout?", CWindowUtil::kAskLayout); }},
    };
    for (const Case& c : cases) {
        QImage shot;
        RGBColor background{};
        DialogAnswer answer;
        answer.afterPasses = 2;
        answer.inspect = [&](LWindow* dialog) {
            shot = dialog->GetHostWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            background = WindowBackgroundColor(dialog);
        };
        DialogScript::Answer(c.layout, answer);
        c.show();
        ASSERT_FALSE(shot.isNull()) << c.layout;
        const QRgb expected = qRgb(background.red >> 8, background.green >> 8, background.blue >> 8);
        ASSERT_GT(Grey(expected), kDarkGrey) << c.layout;
        int dark = 0;
        int other = 0;
        for (int y = kTextTop; y < kTextTop + kTextHeight; ++y) {
            for (int x = kTextLeft; x < kTextLeft + kTextWidth; ++x) {
                const QRgb pixel = shot.pixel(x, y);
                const bool isBackground = std::abs(qRed(pixel) - qRed(expected)) <= kTolerance &&
                                          std::abs(qGreen(pixel) - qGreen(expected)) <= kTolerance &&
                                          std::abs(qBlue(pixel) - qBlue(expected)) <= kTolerance;
                if (Grey(pixel) < kDarkGrey) ++dark;
                else if (!isBackground) ++other;
            }
        }
        // Some dark text, and around it only the background and the text's smoothed edges.
        EXPECT_GT(dark, 20) << c.layout;
        EXPECT_LT(dark + other, kTextWidth * kTextHeight / 10) << c.layout;
        // Beyond the text, the whole port is the background too.
        EXPECT_EQ(shot.pixel(2, 2) & 0xFFFFFF, expected & 0xFFFFFF) << c.layout;
    }
}

} // namespace
