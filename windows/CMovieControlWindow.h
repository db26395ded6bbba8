// CMovieControlWindow: the small panel shown while the 3D view records a movie. It shows
// the growing movie file's size, has REC and STOP buttons and a box that silences the
// looping sound its thread plays. Closing it ends the recording as STOP does.
#pragma once

#include "platform/ui/LListener.h"
#include "util/ui/CWindow.h"

#include <memory>

class CMovieControlWindowThread;
class CQuickTimeSound;

class CMovieControlWindow : public CWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("MvCW");
    static constexpr PaneIDT kSizeTextID = FOUR_CHAR_CODE("file");
    static constexpr PaneIDT kSilentID = FOUR_CHAR_CODE("sile");
    static constexpr PaneIDT kRecordID = FOUR_CHAR_CODE("REC ");
    static constexpr PaneIDT kStopID = FOUR_CHAR_CODE("STOP");
    static constexpr MessageT msg_Record = FOUR_CHAR_CODE("REC ");
    static constexpr MessageT msg_Stop = FOUR_CHAR_CODE("STOP");
    static constexpr MessageT msg_Silent = FOUR_CHAR_CODE("sile");
    // The looping sound while recording.
    static constexpr SInt16 kRecordingSound = 130;

    explicit CMovieControlWindow(LStream* stream);
    ~CMovieControlWindow() override;

    // Builds the panel from the layout under the commander, or selects the open one.
    static CMovieControlWindow* CreateCMovieControlWindow(ResIDT layoutID, LCommander* superCommander);
    static CMovieControlWindow* GetCMovieControlWindow();

    // Places the panel beside the 3D view, makes the sound player and starts the thread.
    virtual void FinishCreateSelf();
    // Sets the text of a static text pane and shows it at once.
    virtual void UpdateMessage(PaneIDT pane, const unsigned char* text);
    void ListenToMessage(MessageT message, void* ioParam) override;
    // Clears the size text.
    virtual void update();
    // Gives the playing sound time.
    virtual void IdleSound();
    // Starts the looping sound.
    virtual void StartSound();

    CMovieControlWindowThread* GetThread() const { return mThread.get(); }
    CQuickTimeSound* GetSound() const { return mSound.get(); }

    // Where the panel of that size stands beside the view's bounds on the screen area:
    // right of it, above, below or left, the first that fits; centred in the view when
    // none does.
    static Rect PlaceBeside(const Rect& view, const Rect& screen, SInt16 width, SInt16 height);

private:
    std::unique_ptr<CQuickTimeSound> mSound;
    std::unique_ptr<CMovieControlWindowThread> mThread;
};
