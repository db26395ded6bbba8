// CTrackControlItem: a switch, signal, buffer stop, crossing, station, bridge or bridge
// stand on a cell, with its default frame, its value and hold time, and the registry of
// live controls (walked in creation order).
#pragma once

#include "geometry/vertex.h"
#include "model/CTrackItemobject.h"
#include "model/TrackPt.h"

#include <map>
#include <string>
#include <unordered_map>

class CTrackControlItem : public CTrackItemobject {
public:
    enum eControlType : UInt32 {
        kControlAny = 300, // every type to RemoveControlItem; a placeholder while reading
        kSwitch = 301,
        kSignal = 302,
        kStopper = 303,
        kBridgeStand = 304,
        kElevatedTrackBridge = 305,
        kCrossing = 306,
        kStation1 = 307,
        kStation2 = 308,
        kStation3 = 309,
        kBridgeStand1 = 310,
        kBridgeStand6 = 315,
    };

    CTrackControlItem(eControlType type, CTrackItem* owner);
    ~CTrackControlItem() override;

    virtual eControlType GetControlType() const { return mType; }
    virtual void SetControlValue(SInt32 value) { mValue = value; }
    virtual SInt32 GetControlValue() const { return mValue; }
    virtual void SetControlTimeSeconds(SInt32 seconds) { mHoldTime = seconds; }
    virtual SInt32 GetControlTimeSeconds() const { return mHoldTime; }
    virtual char const* Get3DItemObjectName() const { return mName.c_str(); }
    // The 3D item drawn for the control; null changes nothing.
    virtual void Set3DItemObjectName(char const* name);
    // The control's box at a cell size, about the cell's centre on the ground: a named
    // control's 3D item, a signal's post, a bridge stand's column; false for the others.
    virtual bool GetBoundingBox(double scale, vertex& min, vertex& max) const;
    // A bridge stand's column from the ground up to the middle of the cell's first line.
    virtual bool getBridgeStandBoundingBox(double scale, vertex& min, vertex& max) const;
    virtual SInt32 GetControlIndexNumber() const { return mIndexNumber; }
    virtual void SetControlIndexNumber(SInt32 number) { insertControlIndexNumber(number); }
    // Gives a control without number the smallest number no control holds.
    virtual void SetNewControlIndexNumber();
    // 0 clears the number; a negative one changes nothing; a positive one is taken only
    // when no other live control holds it.
    virtual void insertControlIndexNumber(SInt32 number);
    virtual void removeControlIndexNumber();
    virtual void SetNumberPoint(SInt32 x, SInt32 y);
    virtual const Pt& GetControlIndexNumberPt() const { return mNumberPoint; }
    using CTrackItemobject::Copy;
    // Copies the frame, type, value and hold time of a non-null source.
    virtual void Copy(CTrackControlItem* source);
    // The 56-byte 'tkOp' record; a held vehicle is written as 0.
    virtual void Archive(std::string& bytes) const;
    // Takes type, frame, value, number and hold time from a 'tkOp' record; false, with
    // nothing taken, when it is too short or not one.
    virtual bool UnArchive(std::string const& bytes);
    void Rotate(SInt32 angle) override;
    void Reverse_H() override;
    void Reverse_V() override;

    // --- Hold timers (CTrackControlItemTimer.cpp) --------------------------------------
    // Redraws the owning cell's track.
    virtual void RefreshControl();
    // (Re)starts the hold timer: it counts from the manager's next pass.
    virtual void StartTimer();
    // Takes the timer out of the running set at the end of the manager's next pass.
    virtual void StopTimer();
    // The timer counts afresh from the next pass (a train entered the control).
    void ResetTimerCount() { mTimerCounting = false; }
    // One pass: starts counting, or frees the control once its hold time has passed.
    virtual void UpdateTimer();
    // Whether the type's value records an occupying vehicle that a hold timer frees.
    static bool IsOccupancy(UInt32 type);
    UInt64 GetSerial() const { return mSerial; }
    // A hold time of 0 holds this long.
    static constexpr SInt32 kDefaultHoldSeconds = 2;
    static constexpr SInt32 kPassThrough = -1;
    static constexpr SInt32 kStopUntilRestarted = -2;

    // Whether the pointer is a live control.
    static bool IsValidate(CTrackControlItem* control);
    // Numbered controls by their number.
    static const std::map<SInt32, CTrackControlItem*>& GetCTrackControlItemIndexNumberMap();
    static SInt32 GetControlIndexNumberCount();
    static CTrackControlItem* FindControlIndexNumber(SInt32 number);
    // The numbered control gets the value and its cell redraws.
    static void SetControlIndexNumberValue(SInt32 number, SInt32 value);
    // The numbered control's value; -1 when there is none.
    static SInt32 GetControlIndexNumberValue(SInt32 number);
    // Numbers every switch of a placed cell that has none (after loading or dropping track).
    static void ReCalcControlIndexNumber();
    // Frees every signal and station; buffer stops and crossings keep their vehicles.
    static void ResetAllSignal();
    // Whether the type's value is a held vehicle (written as 0, never a position).
    static bool HoldsVehicle(UInt32 type);
    // The live controls in creation order.
    static const std::map<UInt64, CTrackControlItem*>& GetCTrackControlItemMap();
    // The frame a new control of the type gets (all zero for a type without one).
    static Rect DefaultFrame(eControlType type);
    static bool IsStation(UInt32 type) { return type >= kStation1 && type <= kStation3; }
    static bool IsBridgeStandVariant(UInt32 type) {
        return type >= kBridgeStand1 && type <= kBridgeStand6;
    }

private:
    eControlType mType;
    SInt32 mValue = 0;
    std::string mName;
    SInt32 mIndexNumber = 0;
    SInt32 mHoldTime = 0;
    Pt mNumberPoint;
    UInt64 mSerial;
    bool mTimerCounting = false;
    double mTimerStart = 0.0;
};
