// The choice of the sound sink, made on a channel's first sound, and a real sound on the desktop's audio output where the
// machine has one (test machines usually have none: then that test is skipped).
#include "platform/Errors.h"
#include "platform/quickdraw/GuiApplication.h"
#include "platform/sound/DeviceSink.h"
#include "platform/sound/SilentSink.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundOutput.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

constexpr auto kLoadLimit = std::chrono::seconds(5);

// Runs the application's events until done() or the limit.
bool RunEventsUntil(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - start < kLoadLimit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

TEST(SoundOutput, TheDeviceIsUsedOnlyWhereAnOutputExists) {
    const auto silent = MakeOutputSink([] { return false; });
    EXPECT_NE(dynamic_cast<SilentSink*>(silent.get()), nullptr);
    const auto device = MakeOutputSink([] { return true; });
    EXPECT_NE(dynamic_cast<DeviceSink*>(device.get()), nullptr);
    // A device sink makes nothing of Qt's before its first sound.
    auto* unplayed = dynamic_cast<DeviceSink*>(device.get());
    unplayed->SetVolume(0.5f);
    unplayed->Stop();
    EXPECT_FALSE(unplayed->IsPlaying());
    EXPECT_FALSE(unplayed->Failed());
}

// Counts the sinks made and the volume each was last given.
class CountingSink : public SoundSink {
public:
    explicit CountingSink(float& volume) : mVolume(volume) {}
    void Play(const std::string&, float volume, bool) override { mVolume = volume; }
    void SetVolume(float volume) override { mVolume = volume; }
    void Stop() override {}

private:
    float& mVolume;
};

TEST(SoundOutput, AChannelAsksForItsSinkOnlyWhenItsFirstSoundStarts) {
    int made = 0;
    float volume = -1;
    SoundChannel::SetSinkFactory([&] {
        ++made;
        return std::make_unique<CountingSink>(volume);
    });
    {
        SoundChannel channel;
        ASSERT_EQ(channel.Open((testpaths::ResourcesDir() / "sounds" / "128.wav").string()), noErr);
        channel.SetVolume(SoundChannel::kFullVolume / 4);
        channel.Stop();
        EXPECT_EQ(made, 0);
        channel.Start(true);
        EXPECT_EQ(made, 1);
        EXPECT_FLOAT_EQ(volume, 0.25f);
        channel.Stop();
        channel.Start(false);
        EXPECT_EQ(made, 1);
    }
    SoundChannel::SetSinkFactory(nullptr);
}

TEST(SoundOutput, AProgramSoundPlaysOnTheAudioOutput) {
    if (!EnsureGuiApplication() || !HasAudioOutput()) GTEST_SKIP() << "no audio output";
    DeviceSink sink;
    sink.Play((testpaths::ResourcesDir() / "sounds" / "130.wav").string(), 0.25f, true);
    ASSERT_TRUE(RunEventsUntil([&] { return sink.IsPlaying() || sink.Failed(); }));
    EXPECT_FALSE(sink.Failed());
    EXPECT_TRUE(sink.IsPlaying());
    sink.SetVolume(0.5f);
    sink.Stop();
    EXPECT_TRUE(RunEventsUntil([&] { return !sink.IsPlaying(); }));
}

} // namespace
