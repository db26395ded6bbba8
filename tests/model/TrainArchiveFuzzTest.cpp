// The 'TrnC' reader fed cut and mutated blocks: it never crashes or hangs, and every
// vehicle it keeps stands on the track with a chain that ends.
#include "tests/model/TestBytes.h"
#include "tests/model/TrainFixture.h"

#include <random>

namespace {

// SetUp saves one intact block from a mixed scene and deletes the vehicles but leaves the track.
// Each test then damages a copy of that block and reads it back onto this track. ReadAndCheck
// empties the shared vehicle list after each read, so no round sees vehicles of the one before.
class TrainArchiveFuzzTest : public TrainFixture {
protected:
    void SetUp() override {
        TrainFixture::SetUp();
        Row(0, 6, 0);
        Row(0, 2, 1, LineItem::kLineRoad);
        Train(At(6, 0), 3);
        // Puts a train that runs tail first into the block as well.
        Train(At(2, 0), 1)[0]->Reverse(true, false);
        Vehicle(At(1, 1), CTrainItem::kAutomobile);
        CTrainControler::ArchiveAll(mBlock);
        CTrainControler::DisposeAllCTrainItem();
    }
    // Reads the bytes and checks what was kept, then empties the list again.
    static void ReadAndCheck(const std::string& bytes, const std::string& what) {
        // The result is ignored, since a damaged block may be read in part; what counts is the
        // state of the vehicles kept.
        CTrainControler::GetCTrainControler()->UnArchive(bytes, nullptr);
        for (CTrainItem* v : CTrainControler::GetCTrainControler()->GetCTrainItemList()) {
            EXPECT_NE(v->GetCTrackItem(), nullptr) << what;
            EXPECT_TRUE(LineItem::ValidateStepInfo(v->GetPlacement())) << what;
            // On a closed ring a walk to the head or tail would find no end, so arriving at one is
            // part of the check.
            CTrainItem* head = v->GetHeadTrain();
            EXPECT_TRUE(head->IsHeadTrain()) << what;
            EXPECT_TRUE(v->GetTailTrain()->IsTailTrain()) << what;
        }
        CTrainControler::DisposeAllCTrainItem();
    }

    std::string mBlock;
};

TEST_F(TrainArchiveFuzzTest, CutBlocksKeepOnlyPlacedVehicles) {
    ASSERT_GT(mBlock.size(), 1000u);
    // Runs from the empty string up to and including the whole block.
    for (std::size_t size = 0; size <= mBlock.size(); ++size)
        ReadAndCheck(mBlock.substr(0, size), "cut at " + std::to_string(size));
}

TEST_F(TrainArchiveFuzzTest, MutatedBlocksAreSurvived) {
    // A fixed seed gives the same sequence on each execution, so a reported run number can be
    // repeated.
    std::mt19937 random(16);
    const std::size_t kRuns = 1500;
    for (std::size_t run = 0; run < kRuns; ++run) {
        std::string bytes = mBlock;
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = random() % bytes.size();
            // Fields are big-endian words: often hit a whole word with a telling value.
            if (random() % 2 == 0 && at + 4 <= bytes.size()) {
                // 27 and 28 lie around the length of the block's head, 303 and 304 around that of
                // a record's head; the large ones are at the edges of the signed and unsigned
                // ranges.
                const UInt32 values[] = {0,          1,          27,         28,
                                         303,        304,        0x7FFFFFFE, 0x7FFFFFFF,
                                         0x80000000, 0x80000001, 0xFFFFFFFF, UInt32(random())};
                // Rounds down to the start of the word, so 42 becomes 40; the rounded word still
                // fits, as it never starts later than at.
                bytes.replace(at & ~std::size_t(3), 4, Be32(values[random() % std::size(values)]));
            } else {
                bytes[at] = char(random());
            }
        }
        ReadAndCheck(bytes, "run " + std::to_string(run));
    }
}

TEST_F(TrainArchiveFuzzTest, HeadsOutsideTheirRangeReadNothing) {
    const std::string body = mBlock.substr(28);
    for (UInt32 head : {0u, 27u, UInt32(mBlock.size() + 1), 0xFFFFFFFFu}) {
        std::string bytes = mBlock;
        // Byte 8 holds the head's length. 27 is one short of the real 28, and the block's size
        // plus one points past its end.
        bytes.replace(8, 4, Be32(head));
        EXPECT_FALSE(CTrainControler::GetCTrainControler()->UnArchive(bytes, nullptr)) << head;
        EXPECT_TRUE(CTrainControler::GetCTrainControler()->GetCTrainItemList().empty()) << head;
    }
    EXPECT_FALSE(CTrainControler::GetCTrainControler()->UnArchive(mBlock.substr(0, 400), nullptr))
        << "a cut block is a partial read";
    // This read did not go through ReadAndCheck, so whatever it kept is removed here.
    CTrainControler::DisposeAllCTrainItem();
}

} // namespace
