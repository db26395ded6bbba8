// C3DItemEditWindow: the 3D item editor. The live preview on the left, the control pane
// 'ctrl' on the right: the item's kind, placement, eye points, speedometer, wheels and
// lights (C3DItemEditWindowParameters.cpp), import and saving (C3DItemEditWindowFiles.cpp)
// and the icon (C3DItemEditWindowIcon.cpp). The window owns the item being edited; there
// is at most one editor.
#pragma once

#include "items3d/C3DItemObject.h"
#include "items3d/C3DObject.h"
#include "platform/files/FSTypes.h"
#include "platform/ui/LListener.h"
#include "util/ui/CWindow.h"

#include <array>
#include <string>

class C3DItemEditView;

class C3DItemEditWindow : public CWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dEW");
    static constexpr ResIDT kLayoutID = 11105;

    // Object types: structures (kinds 0 to 2) and vehicles (kinds 100 to 105).
    static constexpr UInt32 kStructures = FOUR_CHAR_CODE("obT0");
    static constexpr UInt32 kVehicles = FOUR_CHAR_CODE("obT1");
    // Coordinates types: the point that the position sliders move.
    enum : SInt32 {
        kCoordTranslation = 1,
        kCoordCameraEye = 2,
        kCoordChaseEye = 3,
        kCoordSpeedometer = 4,
        kCoordSmoke = 5,
        kCoordLight0 = 6,
        kCoordLight1 = 7,
        kCoordWheel = 8,
    };
    // The saved header: the 548-byte item file header, then the 88-byte wheel record.
    static constexpr std::size_t kSavedHeaderSize = C3DItemObjectHeader_0200::kSize + WheelObjectInfo::kSize;
    using SavedHeader = std::array<char, kSavedHeaderSize>;

    explicit C3DItemEditWindow(LStream* stream);
    ~C3DItemEditWindow() override;

    // Builds the editor when none is open and imports the file into it; an open editor is
    // returned as it is, importing nothing.
    static C3DItemEditWindow* CreateC3DItemEditWindow(ResIDT layoutID, LCommander* superCommander, FSSpec* file,
                                                      C3DObject::eImportType kind);
    static C3DItemEditWindow* GetC3DItemEditWindow();
    // Links the controls, sets them up, makes the item and the preview, shows the window.
    virtual void FinishCreateSelf();

    void ListenToMessage(MessageT message, void* param) override;
    virtual C3DItemObject* GetC3DItemObject() const { return mItem; }
    virtual SInt32 Get3DViewType() const { return mViewType; }
    virtual void Set3DViewType(SInt32 type) { mViewType = type; }
    virtual void GetBackgroundColor(RGBColor& color) const { color = mBackgroundColor; }

    // --- Import and saving (C3DItemEditWindowFiles.cpp) ---------------------------------
    virtual void doImport3DDataFile();
    virtual void doImport3DDataFile(const FSSpec& file, C3DObject::eImportType kind);
    virtual void doSaveC3DItemObject();
    virtual void doSelectDetailC3DObjectFile(SInt32 id);
    // The open dialog for an import kind (0: no filter); true with the chosen file.
    static bool doOpen3DFormatFile(FSSpec& file, C3DObject::eImportType kind);
    // Whether the chooser of an import kind lists a file.
    static bool ImportFilter(const FSSpec& file, C3DObject::eImportType kind);
    static bool import3DFormatKMZNavObjectFilterProc(const FSSpec& file);
    static bool import3DFormatColladaZipNavObjectFilterProc(const FSSpec& file);
    static bool import3DFormatColladaDaeNavObjectFilterProc(const FSSpec& file);
    static bool importC3DItemObjectFileNavObjectFilterProc(const FSSpec& file);
    static bool import3DFormatDXFNavObjectFilterProc(const FSSpec& file);
    static bool import3DFormatVRMLNavObjectFilterProc(const FSSpec& file);
    // The progress text of an import of that many kilobytes; empty for 512 KB or less.
    static std::string ImportProgressText(const std::string& name, UInt64 kilobytes);

    // --- Parameter controls (C3DItemEditWindowParameters.cpp) ---------------------------
    virtual void doSelectObjectType(UInt32 type);
    virtual void doSelectLightDouble();
    virtual void doSelectObjectSubType();
    virtual void doSelectSpeedometerType();
    virtual void doSelectSpeedometerColor();
    virtual void doSelectWheelType(SInt32 item);
    virtual void doSelectWheelCount(SInt32 item);
    virtual void doSelectWheelRod(SInt32 value);
    virtual void doSelectLightType(SInt32 item);
    virtual void doSelectLightColor();
    virtual void doSelectCoodinatesType();
    virtual void doSelectScale();
    virtual void doSelectRotate();
    virtual void doSelectTransration();
    virtual void doShowPreviewBackground();
    virtual void doTextureBlendFlg();
    virtual void doSelectTextureBlendColor();
    virtual void doBillbordFlg();
    virtual void doHideTrainPreviewFlg();
    virtual void doSelectPorygonFrontFace();
    virtual void doSelectColor();
    virtual void doInitParameter();
    virtual void doDefault();
    virtual void updateControl();
    virtual void updateDrawRail(SInt32 kind);
    virtual void updateDrawCamera(SInt32 kind);
    virtual void updateDrawSpeedometer(SInt32 kind);
    static SInt32 convertMenuItemNum2WheelCount(SInt32 item);
    static SInt32 convertWheelCount2MenuItemNum(SInt32 code);

    // --- Sliders and swatches -------------------------------------------------------------
    virtual double getSliderValue2Double(PaneIDT id, double min, double max);
    virtual void setSliderValue2Double(PaneIDT id, double min, double max, double value);
    virtual UInt32 getColorSwatchControl(PaneIDT id);
    virtual void setColorSwatchControl(PaneIDT id, UInt32 color);

    // --- Icon (C3DItemEditWindowIcon.cpp) -------------------------------------------------
    virtual void doImportIconFile();
    void doIconFrame();
    void doCreateIcon();

    // --- Zoom -----------------------------------------------------------------------------
    void doZoom();
    void updateZoom();
    // A wheel step: the view angle moves by step degrees when it stays in range.
    void AddZoom(double step);

    // --- Commands and window --------------------------------------------------------------
    Boolean ObeyCommand(CommandT command, void* param) override;
    void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                           Str255 name) override;
    void DoSetBounds(const Rect& bounds) override;
    void DoClose() override;
    void Activate() override;

    const SavedHeader& GetSavedHeader() const { return mSavedHeader; }
    const FSSpec& GetImportFile() const { return mImportFile; }
    UInt32 GetObjectType() const { return mObjectType; }
    C3DItemEditView* GetPreview();

private:
    // The point of a coordinates type and the slider range it uses.
    void GetCoordinatesPoint(SInt32 type, vertex& point) const;
    static double CoordinatesRange(SInt32 type);
    void SetPositionSliders(SInt32 type);
    // The rotation controls from two angles (degrees), enabled as asked.
    void SetRotationControls(float a, float b, bool enableY, bool enableX);
    double RotationSliderMax();
    void DrawPreview();
    void RefreshPreview();
    void RefreshIconViews();
    // Takes the imported item in place of the edited one, the views re-pointed.
    void ReplaceItem(C3DItemObject* item);
    void UpdateLightMarks();
    // The item library's folder for the edited item's kind (structures, vehicles or
    // track); empty when it is missing.
    std::string LibraryFolderPath() const;

    FSSpec mImportFile;
    // The import file is an item file read only up to damage: a save proposes a new name.
    bool mImportDamaged = false;
    FSSpec mSaveFile;
    C3DItemObject* mItem = nullptr;
    UInt32 mObjectType = kStructures;
    SInt32 mStructureSubType = 1;
    SInt32 mVehicleSubType = 1;
    SInt32 mViewType = 0;
    RGBColor mBackgroundColor{0, 0, 0};
    FSSpec mMiddleDetailFile;
    FSSpec mLowestDetailFile;
    SavedHeader mSavedHeader{};
};
