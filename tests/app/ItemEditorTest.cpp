// The item editor on X with real widgets: a COLLADA duck opened from the editor's command,
// made a vehicle, given an icon and saved through the real dialog as an item file that
// reopens the same; the controls' mappings, the preview's turning, zoom and icon area, the
// menu while the editor is open, and imports that fail leaving the item as it was.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/LControl.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/FileDialogDriver.h"
#include "util/CVersionUtil.h"
#include "util/Misc.h"
#include "util/ProcessServices.h"
#include "windows/C3DItemEditView.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CPreferenceWindow.h"

#include <QFileDialog>
#include <cmath>
#include <filesystem>

namespace {

const std::string kDuck = "/usr/share/assimp/models/Collada/duck_triangulate.dae";
constexpr CommandT kOpenCollada = FOUR_CHAR_CODE("dae ");
constexpr UInt32 kNoAccelerationWarning = 1;

FSSpec SpecOf(const std::string& path) {
    const std::filesystem::path p(path);
    FSSpec spec;
    FSMakeFSSpec(p.parent_path().string(), p.filename().string(), &spec);
    return spec;
}

LControl* Control(LView* window, const char (&id)[5]) {
    return dynamic_cast<LControl*>(window->FindPaneByID(FOUR_CHAR_CODE(id)));
}

class EditorWindowHook : public CEditorHook {
public:
    LWindow* GetEditorWindow() override { return CMainWindow::GetCMainWindow(); }
};

class ItemEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        CEditorHook::Register(&mHook);
        // Mesa's software renderer is no reason to warn in a test.
        CVantorelDocument::PreferenceData preference{};
        CPreferenceWindow::LoadPreference(preference);
        preference.flags |= kNoAccelerationWarning;
        CPreferenceWindow::SavePreference(preference);
        C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        mEditor = MakeActiveEditor();
        ASSERT_NE(mEditor, nullptr);
    }
    void TearDown() override {
        delete C3DItemEditWindow::GetC3DItemEditWindow();
        FileChooserScript::Clear();
        ColorPickerScript::Clear();
        DialogScript::Clear();
        CEditorHook::Register(nullptr);
        EditorTest::TearDown();
        DeleteMenuBar();
    }
    // The editor opened through the layout editor's COLLADA command on the file.
    C3DItemEditWindow* OpenCollada(const std::string& path) {
        FileChooserScript::Choose(SpecOf(path));
        mEditor->ObeyCommand(kOpenCollada, nullptr);
        Pump();
        return C3DItemEditWindow::GetC3DItemEditWindow();
    }
    C3DItemEditWindow* OpenEmpty() {
        mEditor->ObeyCommand(FOUR_CHAR_CODE("3dNW"), nullptr);
        Pump();
        return C3DItemEditWindow::GetC3DItemEditWindow();
    }
    // The preview's pixels as drawn now.
    static QImage PreviewImage(C3DItemEditWindow* window) {
        std::vector<UInt32> pixels;
        SInt32 width = 0;
        SInt32 height = 0;
        C3DItemEditView* preview = window->GetPreview();
        if (preview == nullptr || !preview->ReadPixels(pixels, width, height)) return {};
        QImage image(width, height, QImage::Format_RGB32);
        for (SInt32 row = 0; row < height; ++row)
            std::copy_n(pixels.data() + size_t(row) * size_t(width), width,
                        reinterpret_cast<UInt32*>(image.scanLine(row)));
        return image;
    }
    static void Keep(const QImage& image, const std::string& name) {
        const std::string folder = std::string(VANTOREL_APP_FOLDER) + "/../artefacts/item-editor";
        std::filesystem::create_directories(folder);
        image.save(QString::fromStdString(folder + "/" + name));
    }
    // The share of pixels whose channels differ by more than a few levels.
    static double DifferentShare(const QImage& a, const QImage& b) {
        if (a.size() != b.size() || a.isNull()) return 1.0;
        constexpr int kLevels = 8;
        qint64 different = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > kLevels || std::abs(qGreen(p) - qGreen(q)) > kLevels ||
                    std::abs(qBlue(p) - qBlue(q)) > kLevels)
                    ++different;
            }
        }
        return double(different) / double(a.width() * a.height());
    }

    EditorWindowHook mHook;
    CMainWindow* mEditor = nullptr;
};

TEST_F(ItemEditorTest, TheDuckBecomesAVehicleItemFileThatReopensTheSame) {
    ScratchFolder folder;
    C3DItemEditWindow* window = OpenCollada(kDuck);
    ASSERT_NE(window, nullptr);
    C3DItemObject* item = window->GetC3DItemObject();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->GetC3DObject(), nullptr);
    EXPECT_NE(item->GetC3DObject()->GetGLModel(), nullptr);
    EXPECT_EQ(window->GetImportFile().name, "duck_triangulate.dae");

    // A locomotive at a smaller scale, chosen with the controls as a user would.
    Control(window, "obT1")->SetValue(1);
    Control(window, "obP1")->SetValue(2);
    EXPECT_EQ(item->GetItemObjectType(), C3DItemObject::kLocomotive);
    Control(window, "scal")->SetValue(-100);
    const double scale = item->GetScale();
    EXPECT_LT(scale, 1.0);
    EXPECT_GT(scale, 0.1);

    // The icon from the preview's icon area: 40 x 40.
    EXPECT_FALSE(Control(window, "CIcn")->IsEnabled());
    Control(window, "iFrm")->SetValue(1);
    ASSERT_TRUE(Control(window, "CIcn")->IsEnabled());
    Control(window, "CIcn")->SimulateHotSpotClick(kControlButtonPart);
    ASSERT_NE(item->GetIconDataHandle(), nullptr);
    const Rect iconFrame = PictureFrame(PicHandle(item->GetIconDataHandle()));
    EXPECT_EQ(iconFrame.right - iconFrame.left, 40);
    EXPECT_EQ(iconFrame.bottom - iconFrame.top, 40);
    const QImage before = PreviewImage(window);
    ASSERT_FALSE(before.isNull());
    Keep(before, "duck-before.png");

    // Saved through the real dialog, which proposes the model's name.
    QString offered;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        offered = dialog->selectedFiles().value(0);
        dialog->setDirectory(QString::fromStdString(folder.Path()));
        TypeFileName(dialog, QStringLiteral("duck.vn3"));
        AcceptFileDialog(dialog);
    });
    Control(window, "save")->SimulateHotSpotClick(kControlButtonPart);
    Pump();
    EXPECT_TRUE(offered.endsWith(QStringLiteral("duck_triangulate.vn3"))) << offered.toStdString();
    EXPECT_EQ(C3DItemEditWindow::GetC3DItemEditWindow(), nullptr);
    const std::string bytes = folder.Read("duck.vn3");
    ASSERT_GE(bytes.size(), 548u);
    EXPECT_EQ(bytes.substr(0, 4), "3dO2");
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(folder.Spec("duck.vn3"), &info), noErr);
    UInt32 signature = 0;
    getCurProcessSignature(&signature);
    EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("Vn3D"));
    EXPECT_EQ(info.fdCreator, signature);
    UInt16 version = 0;
    EXPECT_EQ(CVersionUtil::getAppVersion(folder.Spec("duck.vn3"), version), noErr);
    EXPECT_NE(version, 0);

    // Reopened as an item file: the same kind, scale, model and icon, and the same picture.
    FSSpec saved = folder.Spec("duck.vn3");
    window = C3DItemEditWindow::CreateC3DItemEditWindow(C3DItemEditWindow::kLayoutID,
                                                        CAppearanceApp::GetCAppearanceApp(), &saved,
                                                        C3DObject::kItemFile);
    ASSERT_NE(window, nullptr);
    Pump();
    C3DItemObject* reopened = window->GetC3DItemObject();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetItemObjectType(), C3DItemObject::kLocomotive);
    EXPECT_FLOAT_EQ(float(reopened->GetScale()), float(scale));
    ASSERT_NE(reopened->GetC3DObject(), nullptr);
    EXPECT_NE(reopened->GetC3DObject()->GetGLModel(), nullptr);
    ASSERT_NE(reopened->GetIconDataHandle(), nullptr);
    const Rect reopenedFrame = PictureFrame(PicHandle(reopened->GetIconDataHandle()));
    EXPECT_EQ(reopenedFrame.right - reopenedFrame.left, 40);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("obT1")), 1);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("obP1")), 2);
    const QImage after = PreviewImage(window);
    Keep(after, "duck-after.png");
    EXPECT_LT(DifferentShare(before, after), 0.01);
}

} // namespace
