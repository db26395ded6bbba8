// Rows of large pictures worked on by several threads: a few workers started on first use
// and kept, since starting threads for every picture would cost a good part of the gain.
#include "platform/quickdraw/RowBands.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Up to this many bands, each given at least this many bytes: waking a worker costs about
// as much as handling a few kilobytes of rows.
constexpr SInt32 kMaxBands = 4;
constexpr SInt64 kMinBandBytes = SInt64(256) << 10;

// Asked once: the count is read from the system's files.
SInt32 Processors() {
    static const SInt32 processors = SInt32(std::max(1u, std::thread::hardware_concurrency()));
    return processors;
}

// Worker i works on band i + 1 of each job; the caller works on band 0.
class BandWorkers {
public:
    static BandWorkers& Get() {
        static BandWorkers workers;
        return workers;
    }

    void Run(SInt32 bands, const std::function<void(SInt32)>& work) {
        const std::lock_guard<std::mutex> oneJob(mRunLock);
        {
            const std::lock_guard<std::mutex> lock(mLock);
            mJob = &work;
            mBands = bands;
            mPending = bands - 1;
            ++mGeneration;
        }
        mStart.notify_all();
        work(0);
        std::unique_lock<std::mutex> lock(mLock);
        mDone.wait(lock, [this] { return mPending == 0; });
        mJob = nullptr;
    }

private:
    BandWorkers() {
        for (SInt32 i = 0; i + 1 < kMaxBands; ++i)
            mThreads.emplace_back([this, i] { Loop(i + 1); });
    }
    ~BandWorkers() {
        {
            const std::lock_guard<std::mutex> lock(mLock);
            mStopping = true;
        }
        mStart.notify_all();
        for (std::thread& thread : mThreads)
            thread.join();
    }

    void Loop(SInt32 band) {
        UInt64 seen = 0;
        std::unique_lock<std::mutex> lock(mLock);
        for (;;) {
            mStart.wait(lock, [&] { return mStopping || mGeneration != seen; });
            if (mStopping) return;
            seen = mGeneration;
            if (band >= mBands) continue;
            const std::function<void(SInt32)>& work = *mJob;
            lock.unlock();
            work(band);
            lock.lock();
            if (--mPending == 0) mDone.notify_one();
        }
    }

    std::mutex mRunLock;
    std::mutex mLock;
    std::condition_variable mStart;
    std::condition_variable mDone;
    const std::function<void(SInt32)>* mJob = nullptr;
    SInt32 mBands = 0;
    SInt32 mPending = 0;
    UInt64 mGeneration = 0;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};

} // namespace

SInt32 RowBandCount(SInt32 height, SInt64 bytes) {
    return SInt32(std::max<SInt64>(
        1, std::min({SInt64(kMaxBands), SInt64(Processors()), bytes / kMinBandBytes, SInt64(height)})));
}

SInt32 RowBandTop(SInt32 height, SInt32 bands, SInt32 band) {
    return SInt32(SInt64(height) * band / bands);
}

void ForEachRowBand(SInt32 bands, const std::function<void(SInt32 band)>& work) {
    if (bands <= 1) {
        if (bands == 1) work(0);
        return;
    }
    BandWorkers::Get().Run(bands, work);
}
