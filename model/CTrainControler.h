// CTrainControler: the owner of every vehicle on the layout, in the order they were added,
// with the run panel's speed setting and the step rate it gives; it reads and writes the
// vehicles as the 'TrnC' block of the layout file.
#pragma once

#include "model/TrackCell.h"
#include "platform/LiveRegistry.h"
#include "platform/MacTypes.h"

#include "platform/threads/LThread.h"

#include <string>
#include <unordered_map>
#include <vector>

class CTrackItem;
class CTrainItem;
class CTrainControlerThread;

class CTrainControler {
public:
    CTrainControler();
    virtual ~CTrainControler();
    CTrainControler(const CTrainControler&) = delete;
    CTrainControler& operator=(const CTrainControler&) = delete;

    // --- The singleton -------------------------------------------------------------------
    static void InitCTrainControler();
    // Lets the end of every item library scan make the controller (start-up calls it).
    static void RegisterWithItemLibrary();
    static CTrainControler* GetCTrainControler() { return sControler; }
    static void DisposeCTrainControler();
    // The step rate in pixels per second; 40 without a controller.
    static double GetStepPixelPerSeconds();

    // --- Vehicles ------------------------------------------------------------------------
    virtual const std::vector<CTrainItem*>& GetCTrainItemList() const { return mTrains; }
    virtual SInt32 GetTrainCount() const { return static_cast<SInt32>(mTrains.size()); }
    virtual void AddCTrainItem(CTrainItem* vehicle);
    virtual void RemoveCTrainItem(CTrainItem* vehicle);
    // Deletes the listed vehicles of the ids, in that order, in time linear in the list.
    void DeleteCTrainItems(std::vector<UInt32> const& ids);
    // Every vehicle on a cell item of the same column and row (any level).
    virtual SInt32 FindHasCTrackItem(CTrackItem* item, std::vector<CTrainItem*>& list) const;
    // The first listed train or monorail car.
    static CTrainItem* GetCTrainItem();
    // Every vehicle whose current cell item is the item; true when any.
    static bool GetCTrainItem(CTrackItem* item, std::vector<CTrainItem*>& list);
    static void DisposeAllCTrainItem();
    // Loads (or finds) the item of every listed vehicle that names one, in list order: the
    // trains' part of preloading a layout's items.
    static void LoadC3DItemObjects();
    // The first locomotive of every train that has one, in list order.
    static SInt32 GetLocomotiveTrainList(std::vector<CTrainItem*>& list);

    // --- Running (CTrainControlerRun.cpp) ----------------------------------------------
    virtual void Start();
    // Brakes every vehicle (at once when asked, ending the thread).
    virtual void Stop(bool immediately);
    virtual bool IsRunning() const { return mThread != nullptr; }
    virtual CTrainControlerThread* GetCTrainControlerThread() const { return mThread; }
    virtual bool GetStopFlg() const;
    // Runs one simulation step now when the trains run.
    static void Update();

    // --- Signals, stations and coupling (CTrainControlerRules.cpp) -----------------------
    // 1 when the train may enter the next line.
    virtual SInt32 CheckTrackSignal(CTrainItem* train);
    // 1 when the train may leave the station it stands in.
    virtual SInt32 CheckTrackStation(CTrainItem* train);
    // Uncouples vehicles drifted apart and couples standing cars to trains reaching them;
    // 1 when anything changed.
    virtual SInt32 CheckJoinTrain();
    // Whether a vehicle on the cell item holds the vehicle by the automatic train stop.
    bool IsHeldBy(CTrainItem* vehicle, CTrackItem* item);
    // Keeps the index of vehicles by cell item as a vehicle moves.
    void MoveVehicle(CTrainItem* vehicle, LiveRef<CTrackItem> const& from,
                     LiveRef<CTrackItem> const& to);

    // --- Speed ---------------------------------------------------------------------------
    virtual void InitSpeed();
    virtual double GetSpeed() const { return mStepRate; }
    virtual void GetSpeed(SInt32& speed, SInt32& maximum) const;
    // Stores both; every notch below the maximum lowers the step rate.
    virtual void SetSpeed(SInt32 speed, SInt32 maximum);

    // --- Archive (CTrainControlerArchive.cpp) ---------------------------------------------
    static void ArchiveAll(std::string& block);
    // False when the block was damaged (the vehicles read before the damage stay).
    static bool UnArchiveAll(char const* bytes, SInt32 length, TrackCell const* offset);
    virtual void Archive(std::string& block) const;
    virtual bool UnArchive(char const* bytes, SInt32 length, TrackCell const* offset);
    virtual bool UnArchive(std::string const& block, TrackCell const* offset) {
        return UnArchive(block.data(), static_cast<SInt32>(block.size()), offset);
    }

    static constexpr double kFullStepRate = 160.0;
    static constexpr double kNoControlerStepRate = 40.0;

private:
    friend class CTrainControlerThread;
    static CTrainControler* sControler;

    using Bucket = std::vector<CTrainItem*>;
    Bucket* BucketOf(CTrackItem* item);
    void DisposeListed();
    // Takes the vehicle out of the index and marks it unlisted (the caller drops it from
    // the list).
    void Unlist(CTrainItem* vehicle);
    void IndexAdd(CTrainItem* vehicle, LiveRef<CTrackItem> const& item);
    void IndexRemove(CTrainItem* vehicle, LiveRef<CTrackItem> const& item);
    // Brings every vehicle's train cache up to date with the links.
    void RefreshTrainCache();
    // Couples one standing vehicle to a train; false when no train reached one.
    bool CoupleOne(UInt64 call);

    std::vector<CTrainItem*> mTrains;
    CTrainControlerThread* mThread = nullptr;
    // Vehicles by the creation serial of the cell item they stand on (a later item at a
    // deleted one's address has a bucket of its own), each bucket in list order. Buckets of
    // live items stay once made, so moving vehicles allocate nothing; a deleted item's
    // bucket goes with its last vehicle.
    std::unordered_map<UInt64, Bucket> mByCell;
    UInt64 mNextListOrder = 1;
    UInt64 mCacheEpoch = ~UInt64(0);
    UInt64 mCouplingCalls = 0;
    std::vector<CTrainItem*> mLocomotives; // reused by every step
    double mStepRate = kFullStepRate;
    SInt32 mSpeed = 0;
    SInt32 mMaximum = 0;
};

// The simulation thread: each step moves the trains by the time since the last one.
class CTrainControlerThread : public LThread {
public:
    CTrainControlerThread();
    ~CTrainControlerThread() override;
    // One simulation step; 1 when every vehicle rests and the thread may end.
    virtual SInt32 Update();
    virtual void Stop() { mStopFlag = 1; }
    virtual SInt32 GetStopFlg() const { return mStopFlag; }

    // Steps closer together than this move nothing.
    static constexpr double kMinimumStepSeconds = 0.0001;

protected:
    bool Step() override;

private:
    double mNow;
    double mLast;
    SInt32 mStopFlag = 0;
};
