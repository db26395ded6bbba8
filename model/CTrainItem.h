// CTrainItem: one vehicle on the layout: a locomotive, car, automobile or monorail car
// standing on a line of a cell, coupled to at most one neighbour on each side. Vehicles
// carry a 32-bit id that is never reused in a process; links and control values hold ids,
// so a vehicle that has gone is found missing instead of being dereferenced.
#pragma once

#include "geometry/vertex.h"
#include "model/LineItem.h"
#include "model/TrackCell.h"
#include "platform/MacTypes.h"

#include <memory>
#include <string>
#include <vector>

class ByteWriter;
class C3DItemObject;
class CTrackItem;
class CTrainItemPane;
class CTrainItemWheel;

class CTrainItem {
public:
    enum eTrainType : SInt32 {
        kReading = 0, // placeholder while a record is read
        kBuiltInSteam = 1,
        kSteamLocomotive = 9000,
        kLocomotive = 9001,
        kCar = 9002,
        kAutomobile = 9003,
        kStraddleMonorail = 9004,
        kSuspendedMonorail = 9005,
    };
    // A vehicle id; 0 is no vehicle.
    using Id = UInt32;

    // A vehicle on the middle of the first line of the cell item (null: a palette entry on
    // no cell, registered but not in the controller's list).
    CTrainItem(CTrackItem* item, eTrainType type, char const* name);
    virtual ~CTrainItem();
    CTrainItem(const CTrainItem&) = delete;
    CTrainItem& operator=(const CTrainItem&) = delete;

    // --- Registry (CTrainItem.cpp) --------------------------------------------------------
    Id GetId() const { return mId; }
    // The vehicle itself while it lives, else null.
    static CTrainItem* FindCTrainItem(const CTrainItem* vehicle);
    static CTrainItem* FindCTrainItem(Id id);
    static bool IsValidate(CTrainItem* vehicle) { return FindCTrainItem(vehicle) != nullptr; }
    // Calls f with every live vehicle in creation order.
    template <class F> static void ForEachCTrainItem(F&& f);
    static SInt32 GetCTrainItemCount();
    static void AddAutoReleaseCTrainItem(CTrainItem* vehicle);
    // How many vehicles wait in the queue.
    static SInt32 GetAutoReleaseCount();
    // Deletes the queued vehicles that still live; true when any was.
    static bool ExecuteAutoReleaseCTrainItem();
    // Deletes at once every live vehicle whose current cell item is the given one.
    static void DeleteCTrainItemRelatedCTrackItem(CTrackItem* item);
    static CTrainItem* GetCameraTrain();
    static void SetCameraTrain(CTrainItem* vehicle);

    // --- Accessors -----------------------------------------------------------------------
    virtual eTrainType GetTrainType() const { return mType; }
    virtual void SetTrainType(eTrainType type) { mType = type; }
    virtual char const* Get3DItemObjectName() const { return mName.c_str(); }
    virtual void Set3DItemObjectName(char const* name);
    virtual C3DItemObject* GetC3DItemObject() const;
    virtual double GetSpeed() const { return mSpeed; }
    virtual double GetSpeedMax() const { return mSpeedMax; }
    virtual void SetSpeedMax(double ratio) { mSpeedMax = ratio; }
    virtual double GetAccelerateSpeed() const { return mAccelerateMode; }
    virtual double GetLocomotiveSmokeTime() const { return mSmokeTime; }
    virtual void SetLocomotiveSmokeTime(double time) { mSmokeTime = time; }
    virtual bool IsReverse() const { return mReverse; }
    virtual bool IsTurn() const { return mTurn; }
    virtual bool IsStepBackward() const { return mStepBackward; }
    virtual bool IsCanStep() const { return mCanStep; }
    virtual bool IsClash() const { return mClash; }
    virtual bool GetPauseFlg() const { return mPause; }
    void SetClash(bool clash) { mClash = clash; }
    void SetPauseFlg(bool pause) { mPause = pause; }
    virtual CTrainItemWheel* GetCTrainItemWheel() const { return mWheel.get(); }
    virtual CTrainItemPane* GetLPane() const { return mPane; }
    virtual void SetLPane(CTrainItemPane* pane) { mPane = pane; }
    virtual void Refresh();

    // --- Placement and positions (CTrainItemPlacement.cpp) --------------------------------
    virtual bool SetLineItem(LineItem::StepInfo const& position);
    virtual bool SetLineItem(CTrackItem* item, bool direction);
    virtual bool IsCanPutLineItem(const LineItem* line) const;
    virtual bool IsCanPutLineItem() const { return HasCurrent() && IsCanPutLineItem(mCurrent.line); }
    // The current cell item while it is registered, else null.
    virtual CTrackItem* GetCTrackItem() const;
    virtual SInt32 GetLevel() const { return mCurrentLevel; }
    // The placement while its line lives; an empty position otherwise.
    const LineItem::StepInfo& GetPlacement() const;
    // The vehicle's point in layout pixels, which pass 16 bits beyond column 819.
    virtual SPoint32 GetPoint() const { return mCurrentPoint; }
    virtual bool GetPoint(SPoint32& out) const;
    virtual bool GetPoint(vertex& out) const;
    virtual bool GetPoint(vertex const& scale, vertex& out) const;
    virtual bool GetPointDepth(double& out) const;
    virtual SPoint32 GetNextPoint() const { return mNextPoint; }
    virtual bool GetNextPoint(SPoint32& out) const;
    virtual bool GetNextPoint(vertex& out) const;
    virtual bool GetNextPoint(vertex const& scale, vertex& out) const;
    virtual bool GetNextPointDepth(double& out) const;
    // Facing along the track and leaning with the slope.
    virtual void GetPosition(vertex const& scale, vertex& direction, vertex& up) const;
    // Position, yaw and pitch in degrees; false when a point is invalid.
    virtual bool GetGLPosition(vertex const& scale, vertex& position, double& yaw,
                               double& pitch) const;
    // The item's light point of the index, turned with the vehicle and placed at it.
    virtual bool GetGLLightPoint(SInt32 index, vertex const& scale, vertex& point) const;
    // The item's box at scale 1, turned with the vehicle and placed at it.
    virtual bool GetBoundingBox(vertex const& scale, vertexBox& box) const;
    // The cell item n lines ahead (with flag: exactly one line ahead).
    virtual bool GetNextCTrackItem(CTrackItem*& item, bool flag, SInt32 n) const;
    virtual bool IsLineItemReverse() const { return mCurrent.direction != 0; }
    virtual bool IsOnRail() const;
    virtual bool IsOnRoad() const;
    virtual bool IsOnMonorail() const;
    // Recomputes the derived positions, moving the icon pane when asked.
    virtual void adjustTrack(bool movePane);
    virtual void updateCurrentStepInfo();

    // --- Coupling chain and predicates (CTrainItemChain.cpp) ------------------------------
    virtual CTrainItem* GetJoinBeginTrain() const { return FindCTrainItem(mBeginLink); }
    virtual CTrainItem* GetJoinEndTrain() const { return FindCTrainItem(mEndLink); }
    // Links without the neighbour's side (the reader and the chain mend use them).
    void SetJoinBeginTrain(CTrainItem* vehicle) { SetLink(mBeginLink, vehicle); }
    void SetJoinEndTrain(CTrainItem* vehicle) { SetLink(mEndLink, vehicle); }
    virtual CTrainItem* GetHeadTrain();
    virtual CTrainItem* GetTailTrain();
    virtual CTrainItem* GetForwardTrain() {
        return mStepBackward ? GetTailTrain() : GetHeadTrain();
    }
    virtual CTrainItem* GetBackwardTrain() {
        return mStepBackward ? GetHeadTrain() : GetTailTrain();
    }
    virtual SInt32 GetLocomotiveTrainList(std::vector<CTrainItem*>& list);
    virtual CTrainItem* GetFirstLocomotiveTrain();
    virtual void CutOffTrain(bool end);
    virtual bool IsSameTrain(const CTrainItem* other) const;
    virtual bool IsSteamLocomotive() const {
        return mType == kBuiltInSteam || mType == kSteamLocomotive;
    }
    virtual bool IsLocomotive() const { return IsSteamLocomotive() || mType == kLocomotive; }
    virtual bool IsAutomobile() const { return mType == kAutomobile; }
    virtual bool IsStraddleMonorail() const { return mType == kStraddleMonorail; }
    virtual bool IsSuspendedMonorail() const { return mType == kSuspendedMonorail; }
    virtual bool IsMonorail() const { return IsStraddleMonorail() || IsSuspendedMonorail(); }
    virtual bool IsTrain() const { return !IsAutomobile() && !IsMonorail(); }
    virtual bool IsCanDrive() const;
    virtual bool IsCanJoin(const CTrainItem* other) const;
    virtual bool IsHeadTrain() const { return GetJoinBeginTrain() == nullptr; }
    virtual bool IsTailTrain() const { return GetJoinEndTrain() == nullptr; }
    virtual bool IsForwardTrain() { return GetForwardTrain() == this; }
    virtual bool IsBackwardTrain() { return GetBackwardTrain() == this; }
    virtual bool IsRunning() const;
    virtual bool IsCameraTrain() const { return IsSameTrain(GetCameraTrain()); }
    // Calls f with every vehicle reached from this one along the begin links, then along
    // the end links (this one excluded); each walk stops at a gap, an unregistered vehicle
    // or back at this one.
    template <class F> void ForEachCoupled(F&& f) const;

    // --- Motion (CTrainItemMotion.cpp) ----------------------------------------------------
    virtual void SetSpeed(double speed);
    virtual double UpdateAccelerateSpeed(double rate, double seconds);
    virtual void SlowDown(bool immediately);
    virtual bool IsSlowDownStop() const { return mAccelerateMode < 0.0 && mSpeed == 0.0; }
    virtual void ResetAccelerator();
    virtual void Reverse(bool wholeTrain, bool turn);
    virtual void SwitchBeginEnd();
    // Places other next to this vehicle (behind it when asked); false, with other left
    // where it stood, at a dead end.
    virtual bool AdjustTrain(CTrainItem* other, bool behind);

    // --- Driving (CTrainItemDrive.cpp) ----------------------------------------------------
    // Moves the vehicle; a driving one by its own speed model, its train following.
    virtual void Step(bool drive, double pixels, double rate, double seconds);
    virtual void Start();
    virtual void Stop();
    // Records the train in the controls it reaches; true when it must stop (a buffer stop).
    virtual bool CheckInTrack();
    // Turns a train standing at a buffer stop with no track ahead.
    virtual void CheckStartTrain();
    virtual void SetPassageTrackControlTrain(CTrainItem* train, bool enter);

    // --- Signals and coupling (CTrainItemCoupling.cpp) ----------------------------------
    // 1 when nothing stands on the lines just ahead, 0 to hold.
    virtual SInt32 CheckATS(std::vector<CTrainItem*>& locomotives);
    virtual bool JoinTrain(CTrainItem* other, bool atEnd);
    virtual void ClashTrain();
    // Changes whenever any link of any vehicle changes.
    static UInt64 GetLinkEpoch();
    // The position in the controller's list order (0 while not listed).
    UInt64 GetListOrder() const { return mListOrder; }
    void SetListOrder(UInt64 order) { mListOrder = order; }
    // The current cell item as last computed, live or not (the controller's index).
    const LiveRef<CTrackItem>& GetRawCTrackItem() const { return mCurrentTrackItem; }
    // The vehicle's train as the controller saw it at its latest link change.
    struct TrainCache {
        const CTrainItem* head = nullptr;
        bool hasLocomotive = false;
        UInt64 coupledCall = 0; // the coupling call that last moved this vehicle
        SInt32 writtenPosition = 0; // 1-based among the vehicles being written, 0 none
        bool reachedFromHead = false; // while reading: walked from the head of its train
    };
    TrainCache& GetTrainCache() { return mTrainCache; }

    // --- Archive (CTrainItemArchive.cpp) -----------------------------------------------
    // Neighbour positions the block writer found (1-based, 0 none).
    struct Neighbours {
        SInt32 end = 0;
        SInt32 begin = 0;
    };
    // Appends the vehicle's 'TrnP' record.
    virtual void Archive(ByteWriter& writer, Neighbours const& neighbours);
    virtual void Archive(std::string& bytes, Neighbours const& neighbours);
    virtual bool UnArchive(char const* bytes, SInt32 length, TrackCell const* offset);
    virtual bool UnArchive(std::string const& bytes, TrackCell const* offset) {
        return UnArchive(bytes.data(), static_cast<SInt32>(bytes.size()), offset);
    }
    // What a read record said of the couplings, kept apart from the links.
    const Neighbours& GetStoredNeighbours() const { return mStored; }
    bool WasForwardTrain() const { return mWasForward; }
    bool WasBackwardTrain() const { return mWasBackward; }
    // Whether reading put the vehicle back on its stored line and point.
    bool IsPlacedAsStored() const { return mPlacedAsStored; }

    // The size of an unlinked vehicle without item, in layout pixels.
    static constexpr double kDefaultSpacing = 44.0;

private:
    void Register();
    CTrainItem* WalkToEnd(bool towardHead);
    static void SetLink(Id& link, CTrainItem* vehicle);
    // Calls f with every vehicle of the train, head first.
    template <class F> void ForEachInTrain(F&& f);
    // Places a read vehicle where its record says it stood; false when no line of the cell
    // has the stored points.
    bool RestoreStoredPlacement(CTrackItem* item, std::vector<Pt> const& list, Point point,
                                SInt32 direction);
    // The middle of the first line of the cell the vehicle may stand on.
    bool PlaceOnFirstFittingLine(CTrackItem* item, SInt32 direction);
    // Half the vehicle's length plus 10 %, in pixels; 0 without item.
    double HalfSpacing() const;
    // Positions are kept with the creation serial of their line, so a line made later at a
    // deleted line's address is not taken for it: each is valid only on its very line.
    static bool IsKept(LineItem::StepInfo const& at, UInt64 lineSerial);
    bool HasPlacement() const { return IsKept(mPlacement, mPlacementSerial); }
    bool HasCurrent() const { return IsKept(mCurrent, mCurrentSerial); }
    bool HasNext() const { return IsKept(mNext, mNextSerial); }
    // Sets the placement on a live line.
    void Place(LineItem::StepInfo const& at);
    // Takes the serials of the passed lines, all live after a step.
    void KeepPassedLines();

    Id mId = 0;
    CTrainItemPane* mPane = nullptr;
    Id mEndLink = 0;
    Id mBeginLink = 0;
    eTrainType mType;
    bool mReverse = false;
    bool mTurn = false;
    bool mStepBackward = false;
    bool mCanStep = true;
    bool mClash = false;
    bool mPause = false;
    double mSmokeTime = 0.0;
    std::string mName;
    std::unique_ptr<CTrainItemWheel> mWheel; // turns the wheels while the vehicle moves
    LineItem::StepInfo mPlacement;
    LineItem::StepInfo mCurrent;
    LineItem::StepInfo mNext;
    UInt64 mPlacementSerial = 0;
    UInt64 mCurrentSerial = 0;
    UInt64 mNextSerial = 0;
    LiveRef<CTrackItem> mCurrentTrackItem;
    CTrackItem* mNextTrackItem = nullptr;
    SInt32 mCurrentLevel = 0;
    SInt32 mNextLevel = 0;
    SPoint32 mCurrentPoint;
    SPoint32 mNextPoint;
    vertex mCurrentPort = {0.0, 0.0, 0.0};
    vertex mNextPort = {0.0, 0.0, 0.0};
    double mCurrentDepth = 0.0;
    double mNextDepth = 0.0;
    std::vector<LineItem*> mPassedLines;
    std::vector<UInt64> mPassedSerials; // the creation serials of the passed lines
    double mSpeed = 0.0;
    double mSpeedMax = 1.0;
    double mAccelerateTimer = 0.0;
    double mAccelerateMode = 1.0;
    Neighbours mStored;
    bool mWasForward = false;
    bool mWasBackward = false;
    bool mPlacedAsStored = false;
    UInt64 mListOrder = 0;
    TrainCache mTrainCache;

    friend class CTrainItemRegistry;
};

// The live vehicles by id: ids index a table that only grows, so lookups are O(1).
class CTrainItemRegistry {
public:
    static std::vector<CTrainItem*>& Slots();
};

template <class F> void CTrainItem::ForEachCTrainItem(F&& f) {
    // Not named "slots": a Qt keyword macro where Qt headers come first.
    std::vector<CTrainItem*>& registered = CTrainItemRegistry::Slots();
    for (std::size_t i = 0; i < registered.size(); ++i)
        if (registered[i] != nullptr) f(registered[i]);
}

template <class F> void CTrainItem::ForEachInTrain(F&& f) {
    CTrainItem* head = GetHeadTrain();
    const SInt32 limit = GetCTrainItemCount();
    SInt32 steps = 0;
    for (CTrainItem* v = head; v != nullptr && steps++ < limit; v = v->GetJoinEndTrain()) {
        f(v);
        if (v->GetJoinEndTrain() == head) break;
    }
}

template <class F> void CTrainItem::ForEachCoupled(F&& f) const {
    // A walk never takes more steps than there are vehicles, even over damaged links.
    const SInt32 limit = GetCTrainItemCount();
    SInt32 steps = 0;
    for (CTrainItem* v = GetJoinBeginTrain(); v != nullptr && v != this && steps++ < limit;
         v = v->GetJoinBeginTrain())
        f(v);
    steps = 0;
    for (CTrainItem* v = GetJoinEndTrain(); v != nullptr && v != this && steps++ < limit;
         v = v->GetJoinEndTrain())
        f(v);
}
