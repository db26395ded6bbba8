// Notification alerts hold a slot from their install until the user has seen them; the
// icon notification stays until the code removes it.
#include "UtilUITest.h"

#include "platform/PascalString.h"
#include "util/ui/NotificationAlerts.h"

#include <string>

namespace {

std::string TextOf(const NMRec* request) {
    return PascalToString(request->nmStr);
}

class NotificationAlertsTest : public UtilUITest {
protected:
    void SetUp() override {
        UtilUITest::SetUp();
        StringToPascal("Train arrived", mText);
    }
    // Whatever a test leaves pending is seen, so the next starts with free slots.
    void TearDown() override {
        NMNotificationsSeen();
        RemoveNotifIconIcon();
        UtilUITest::TearDown();
    }
    Str255 mText;
};

TEST_F(NotificationAlertsTest, AnAlertHoldsItsSlotUntilTheUserHasSeenIt) {
    ASSERT_TRUE(doNotificationAlert(mText, 1));
    ASSERT_TRUE(doNotificationAlert(mText, 0));
    const std::vector<NMRec*> queued = NMInstalledRequests();
    ASSERT_EQ(queued.size(), 2u);
    for (SInt32 slot : {0, 1}) {
        EXPECT_EQ(queued[size_t(slot)], GetNotificationRequest(SInt16(slot)));
        EXPECT_EQ(queued[size_t(slot)]->nmRefCon, slot);
        EXPECT_EQ(queued[size_t(slot)]->nmResp, &MyResponse);
        EXPECT_EQ(TextOf(queued[size_t(slot)]), "Train arrived");
    }
    EXPECT_TRUE(queued[0]->nmSound);
    EXPECT_FALSE(queued[1]->nmSound);

    NMNotificationsSeen();
    EXPECT_TRUE(NMInstalledRequests().empty());
    EXPECT_EQ(GetNotificationRequest(0), nullptr);
    EXPECT_EQ(GetNotificationRequest(1), nullptr);
}

TEST_F(NotificationAlertsTest, WithEverySlotTakenTheNextAlertIsRefused) {
    for (SInt16 slot = 0; slot < kNotificationSlots; ++slot) ASSERT_TRUE(doNotificationAlert(mText, 0)) << slot;
    EXPECT_FALSE(doNotificationAlert(mText, 0));
    EXPECT_EQ(getNotificationMessagePtr(), -1);
    EXPECT_EQ(NMInstalledRequests().size(), size_t(kNotificationSlots));

    // Seen, every slot is free again and the first is taken first.
    NMNotificationsSeen();
    ASSERT_TRUE(doNotificationAlert(mText, 0));
    ASSERT_EQ(NMInstalledRequests().size(), 1u);
    EXPECT_EQ(NMInstalledRequests()[0]->nmRefCon, 0);
}

TEST_F(NotificationAlertsTest, TheIconNotificationStaysUntilRemoved) {
    NotifIconIconMessage(mText, -1);
    NotifIconIconMessage(mText, -1);
    EXPECT_TRUE(isWaitNotifIconIcon());
    ASSERT_EQ(NMInstalledRequests().size(), 1u);
    const NMRec* icon = NMInstalledRequests()[0];
    EXPECT_EQ(icon->nmMark, 1);
    EXPECT_EQ(icon->nmResp, nullptr);
    EXPECT_TRUE(icon->nmSound);
    EXPECT_EQ(TextOf(icon), "Train arrived");

    NMNotificationsSeen();
    EXPECT_EQ(NMInstalledRequests().size(), 1u);
    RemoveNotifIconIcon();
    EXPECT_FALSE(isWaitNotifIconIcon());
    EXPECT_TRUE(NMInstalledRequests().empty());

    // An empty message: no text and no sound.
    unsigned char empty[1] = {0};
    NotifIconIconMessage(empty, -1);
    ASSERT_EQ(NMInstalledRequests().size(), 1u);
    EXPECT_EQ(NMInstalledRequests()[0]->nmStr, nullptr);
    EXPECT_FALSE(NMInstalledRequests()[0]->nmSound);
}

} // namespace
