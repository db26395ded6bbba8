// The item editor on X with real widgets: a COLLADA duck opened from the editor's command,
// made a vehicle, given an icon and saved through the real dialog as an item file that
// reopens the same; the controls' mappings, the preview's turning, zoom and icon area, the
// menu while the editor is open, and imports that fail leaving the item as it was.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/CItemLibraryHook.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/PixelWords.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LControl.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "platform/ui/UScrollWheel.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/RestoredHook.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"
#include "tests/support/StNoTemporaryFolder.h"
#include "tests/support/ui/FileDialogDriver.h"
#include "util/CStringUtil.h"
#include "util/CVersionUtil.h"
#include "util/Misc.h"
#include "util/ProcessServices.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictImages.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/C3DItemEditTextureWindow.h"
#include "windows/C3DItemEditView.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/C3DItemView.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CPreferenceWindow.h"

#include <GL/gl.h>
#include <QFileDialog>
#include <zip.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

const std::string kModels = "/usr/share/assimp/models/Collada/";
const std::string kDuck = kModels + "duck_triangulate.dae";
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
        mBeforeHook.Restore();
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
    // Saves the item where the file chooser answers; the message shown, or "" without one.
    static std::string SaveMessage(C3DItemEditWindow* window) {
        std::string shown;
        AnswerNotingMessage(shown);
        window->doSaveC3DItemObject();
        DialogScript::Clear();
        return shown;
    }
    // The item's icon picture drawn at its own size.
    static QImage IconImage(const C3DItemObject& item) {
        PicHandle picture = PicHandle(item.GetIconDataHandle());
        GWorldPtr drawn = nullptr;
        pictH2GWorld(picture, &drawn, nullptr, 32);
        UniqueOP image(drawn);
        if (!image) return {};
        PixMapHandle pm = GetGWorldPixMap(drawn);
        Rect bounds;
        GetPortBounds(drawn, &bounds);
        QImage out(bounds.right - bounds.left, bounds.bottom - bounds.top, QImage::Format_RGB32);
        for (int v = 0; v < out.height(); ++v)
            for (int h = 0; h < out.width(); ++h)
                out.setPixel(h, v, 0xFF000000 | LoadPixelWord(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm) + h * 4, 4));
        return out;
    }
    // The share of the image's pixels within a few levels of the colour.
    static double ShareNear(const QImage& image, QRgb colour) {
        constexpr int kLevels = 8;
        qint64 near = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                near += std::abs(qRed(p) - qRed(colour)) <= kLevels && std::abs(qGreen(p) - qGreen(colour)) <= kLevels &&
                        std::abs(qBlue(p) - qBlue(colour)) <= kLevels;
            }
        return image.isNull() ? 0.0 : double(near) / double(image.width() * image.height());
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

    // Makes the opened model a locomotive with an icon, saves it through the real dialog
    // and reopens the file: the same parameters, model, icon and picture.
    void RoundTrip(C3DItemEditWindow* window, const std::string& model, const std::string& artefact);

    EditorWindowHook mHook;
    RestoredHook<CEditorHook> mBeforeHook;
    CMainWindow* mEditor = nullptr;
};

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A KMZ package of the duck and its texture.
std::string DuckKmz(const ScratchFolder& folder) {
    const std::string path = folder.PathOf("duck.kmz");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return {};
    const std::string kml = "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Placemark>"
                            "<Model><Link><href>models/duck.dae</href></Link></Model></Placemark></kml>";
    const std::pair<std::string, std::string> entries[] = {
        {"doc.kml", kml},
        {"models/duck.dae", FileBytes(kDuck)},
        {"models/duckCM.tga", FileBytes("/usr/share/assimp/models/Collada/duckCM.tga")}};
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    return ok ? path : std::string();
}

void ItemEditorTest::RoundTrip(C3DItemEditWindow* window, const std::string& model, const std::string& artefact) {
    ScratchFolder folder;
    ASSERT_NE(window, nullptr);
    C3DItemObject* item = window->GetC3DItemObject();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->GetC3DObject(), nullptr);
    EXPECT_NE(item->GetC3DObject()->GetGLModel(), nullptr);
    EXPECT_EQ(window->GetImportFile().name, model);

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
    Keep(before, artefact + "-before.png");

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
    std::string stem;
    CStringUtil::TrimExtentionStr(model, stem);
    EXPECT_TRUE(offered.endsWith(QString::fromStdString(stem + ".vn3"))) << offered.toStdString();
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
    Keep(after, artefact + "-after.png");
    EXPECT_LT(DifferentShare(before, after), 0.01);
}

TEST_F(ItemEditorTest, TheDuckBecomesAVehicleItemFileThatReopensTheSame) {
    RoundTrip(OpenCollada(kDuck), "duck_triangulate.dae", "duck");
}

TEST_F(ItemEditorTest, TheDuckPackedAsKmzBecomesAnItemFileThatReopensTheSame) {
    ScratchFolder packages;
    const std::string kmz = DuckKmz(packages);
    ASSERT_FALSE(kmz.empty());
    FileChooserScript::Choose(SpecOf(kmz));
    mEditor->ObeyCommand(FOUR_CHAR_CODE("kmz "), nullptr);
    Pump();
    RoundTrip(C3DItemEditWindow::GetC3DItemEditWindow(), "duck.kmz", "duck-kmz");
}

// A model saved from the editor lands in the library's folder for its kind, where the open
// browser shows it at once, drawn from its icon.
TEST_F(ItemEditorTest, ASavedItemGoesToItsLibraryFolderAndShowsInItsBrowserWithItsIcon) {
    // A library of its own: one structure of the starter library and an empty vehicle folder.
    ScratchFolder application;
    std::filesystem::path house;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(VANTOREL_APP_FOLDER) + "/data/Structure")) {
        if (entry.path().extension() == ".vn3") house = entry.path();
    }
    ASSERT_FALSE(house.empty());
    const std::filesystem::path structures = application.PathOf("data/Structure");
    std::filesystem::create_directories(structures);
    std::filesystem::create_directories(application.PathOf("data/Train"));
    std::filesystem::copy_file(house, structures / house.filename());
    AppBundle::SetApplicationFolder(application.Path());
    C3DItemWindow::RegisterWithItemLibrary();
    C3DItemObjectControler::InitC3DItemObjectFullPath(true);
    struct Restore {
        ~Restore() {
            CItemLibraryHook::Register(nullptr);
            AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
            C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        }
    } restore;
    mEditor->ObeyCommand(C3DItemStructureWindow::class_ID, nullptr);
    Pump();
    C3DItemWindow* browser = C3DItemWindow::GetC3DItemWindow(C3DItemStructureWindow::class_ID);
    ASSERT_NE(browser, nullptr);
    auto* grid = dynamic_cast<C3DItemView*>(browser->FindPaneByID(C3DItemWindow::kGridPane));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetPreviewCnt(), 1);

    // A structure and a vehicle, each saved where the dialog opens, under the offered name;
    // the structure is taken away again before the vehicle's save rescans the library.
    const struct {
        bool vehicle;
        std::filesystem::path folder;
        SInt32 structures;
    } saves[] = {{false, structures, 2}, {true, application.PathOf("data/Train"), 1}};
    for (const auto& save : saves) {
        C3DItemEditWindow* window = OpenCollada(kModels + "cube_triangulate.dae");
        ASSERT_NE(window, nullptr);
        if (save.vehicle) Control(window, "obT1")->SetValue(1);
        QString opened;
        WhenFileDialogShows([&](QFileDialog* dialog) {
            opened = dialog->directory().absolutePath();
            AcceptFileDialog(dialog);
        });
        Control(window, "save")->SimulateHotSpotClick(kControlButtonPart);
        Pump();
        EXPECT_EQ(C3DItemEditWindow::GetC3DItemEditWindow(), nullptr);
        EXPECT_EQ(std::filesystem::path(opened.toStdString()), save.folder);
        EXPECT_TRUE(std::filesystem::exists(save.folder / "cube_triangulate.vn3")) << save.folder;
        EXPECT_EQ(grid->GetPreviewCnt(), save.structures);
        Handle icon = C3DItemObjectControler::LoadArchiveIconDataH(std::string_view("cube_triangulate.vn3"));
        EXPECT_NE(icon, nullptr) << "the browser draws the item's icon";
        DisposeHandle(icon);
        std::filesystem::remove(structures / "cube_triangulate.vn3");
    }
    delete browser;
}

} // namespace

namespace {

TEST_F(ItemEditorTest, SlidersMapTheirMiddleToTheCentreAndKeepOutsideValuesInRange) {
    C3DItemEditWindow* window = OpenEmpty();
    ASSERT_NE(window, nullptr);
    LControl* slider = Control(window, "pt_x");
    ASSERT_NE(slider, nullptr);
    const SInt32 middle = (slider->GetMinValue() + slider->GetMaxValue()) / 2;
    const struct {
        double value;
        SInt32 position;
    } cases[] = {
        {0.0, middle},
        {0.5, slider->GetMaxValue()},
        {-0.5, slider->GetMinValue()},
        {0.25, middle + (slider->GetMaxValue() - middle) / 2},
        {1e30, slider->GetMaxValue()},
        {-1e30, slider->GetMinValue()},
        {std::nan(""), middle},
    };
    for (const auto& c : cases) {
        window->setSliderValue2Double(FOUR_CHAR_CODE("pt_x"), -0.5, 0.5, c.value);
        EXPECT_EQ(slider->GetValue(), c.position) << c.value;
    }
    slider->SetValue(middle);
    EXPECT_EQ(window->getSliderValue2Double(FOUR_CHAR_CODE("pt_x"), -0.5, 0.5), 0.0);
    EXPECT_EQ(window->getSliderValue2Double(FOUR_CHAR_CODE("none"), -0.5, 0.5), 0.0);
    // Swatches: a colour's high bytes and 0xFF; a missing swatch reads white.
    window->setColorSwatchControl(FOUR_CHAR_CODE("metC"), 0x12345678);
    EXPECT_EQ(window->getColorSwatchControl(FOUR_CHAR_CODE("metC")), 0x123456FFu);
    EXPECT_EQ(window->getColorSwatchControl(FOUR_CHAR_CODE("none")), 0xFFFFFFFFu);
    // Saving without an import proposes ".vn3" alone; a cancel keeps the editor open.
    FileChooserScript::Cancel();
    window->doSaveC3DItemObject();
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, ".vn3");
    EXPECT_EQ(C3DItemEditWindow::GetC3DItemEditWindow(), window);
}

TEST_F(ItemEditorTest, ZoomTurningAndTheIconArea) {
    C3DItemEditWindow* window = OpenEmpty();
    ASSERT_NE(window, nullptr);
    C3DItemEditView* preview = window->GetPreview();
    ASSERT_NE(preview, nullptr);
    const struct {
        double value;
        double angle;
    } zooms[] = {{0, 42}, {1, 65}, {-1, 10}};
    for (const auto& z : zooms) {
        preview->PowerZoom(z.value, -1, 1);
        EXPECT_DOUBLE_EQ(preview->mViewAngle, z.angle);
        EXPECT_DOUBLE_EQ(preview->getPowerZoom(), z.value);
    }
    // A wheel step out of 10 to 65 degrees is ignored.
    window->AddZoom(-1.0);
    EXPECT_DOUBLE_EQ(preview->mViewAngle, 10.0);
    window->AddZoom(5.0);
    EXPECT_DOUBLE_EQ(preview->mViewAngle, 15.0);
    // A wheel notch over the editor narrows the preview by a degree.
    constexpr SInt32 kNotch = 120;
    UScrollWheel::ResetRemainders();
    UScrollWheel::Deliver(window, Point{100, 100}, 0, kNotch, 0);
    EXPECT_DOUBLE_EQ(preview->mViewAngle, 14.0);

    // Drags: 5 pixels turn 1 degree; 4 leave a positive angle and move a negative one
    // toward zero; angles wrap by remainder.
    const struct {
        double yaw;
        SInt32 dh;
        double after;
    } turns[] = {{0, 5, 1}, {10, 4, 10}, {-10, 4, -9}, {359, 5, 0}, {-359, -5, 0}, {-20, -5, -21}};
    for (const auto& t : turns) {
        preview->mYaw = t.yaw;
        preview->TurnBy(t.dh, 0);
        EXPECT_DOUBLE_EQ(preview->mYaw, t.after) << t.yaw << " " << t.dh;
    }
    // In a first-person view the look-up angle stays short of 90 degrees either way.
    window->Set3DViewType(1);
    preview->mLookUp = 88;
    preview->TurnBy(0, 10);
    EXPECT_DOUBLE_EQ(preview->mLookUp, 88.0);
    preview->mLookUp = -88;
    preview->TurnBy(0, -10);
    EXPECT_DOUBLE_EQ(preview->mLookUp, -88.0);
    window->Set3DViewType(0);

    const struct {
        SInt16 width, height;
        Rect area;
    } areas[] = {{200, 150, Rect{19, 44, 131, 156}}, {101, 101, Rect{13, 13, 88, 88}}};
    for (const auto& a : areas) {
        preview->ResizeFrameTo(a.width, a.height, false);
        Rect area;
        preview->getSnapshotFrame(area);
        EXPECT_EQ(area.left, a.area.left);
        EXPECT_EQ(area.top, a.area.top);
        EXPECT_EQ(area.right, a.area.right);
        EXPECT_EQ(area.bottom, a.area.bottom);
    }
}

// Every test model that imports shows in the preview, whole and not lost in a corner, and
// the Scale slider makes it smaller and larger.
TEST_F(ItemEditorTest, EveryImportedModelShowsFramedAtTheItemsScale) {
    C3DItemEditWindow* window = OpenEmpty();
    ASSERT_NE(window, nullptr);
    C3DItemEditView* preview = window->GetPreview();
    ASSERT_NE(preview, nullptr);
    LControl* scale = Control(window, "scal");
    ASSERT_NE(scale, nullptr);
    // Without the guides and the icon area only the model leaves depth in the frame.
    Control(window, "back")->SetValue(0);
    Control(window, "iFrm")->SetValue(1);
    Control(window, "iFrm")->SetValue(0);
    // The model's pixels in the frame drawn now: how many, and whether any lies on the edge.
    struct Coverage {
        qint64 pixels = 0;
        bool edge = false;
    };
    const auto coverage = [&](QImage& image) {
        image = PreviewImage(window);
        Coverage c;
        if (image.isNull() || !preview->MakeCurrent()) return c;
        preview->BindFramebuffer();
        std::vector<GLfloat> depth(size_t(image.width()) * size_t(image.height()));
        glReadPixels(0, 0, image.width(), image.height(), GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (depth[size_t(y) * size_t(image.width()) + size_t(x)] >= 1.0f) continue;
                ++c.pixels;
                c.edge = c.edge || x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            }
        }
        return c;
    };
    // Files the importer reads that hold nothing to see from the preview's camera: only
    // cameras or lights, or a single flat polygon standing edge-on to the eye.
    const std::set<std::string> unseen = {"cameras.dae", "lights.dae", "ConcavePolygon.dae"};
    std::vector<std::string> imported;
    for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
        std::string suffix = entry.path().extension().string();
        std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (suffix != ".dae" && suffix != ".zae") continue;
        const C3DObject::eImportType kind = suffix == ".zae" ? C3DObject::kZipCollada : C3DObject::kCollada;
        const std::string name = entry.path().filename().string();
        if (!DialogScript::HasAnswer(CWindowUtil::kMessageLayout)) DialogScript::Answer(CWindowUtil::kMessageLayout, {});
        const UInt32 failures = DialogScript::ShownCount(CWindowUtil::kMessageLayout);
        scale->SetValue((scale->GetMinValue() + scale->GetMaxValue()) / 2);
        window->doImport3DDataFile(SpecOf(entry.path().string()), kind);
        Pump();
        if (DialogScript::ShownCount(CWindowUtil::kMessageLayout) != failures) continue;
        imported.push_back(name);
        if (unseen.count(name) != 0) continue;
        QImage image;
        const Coverage whole = coverage(image);
        ASSERT_FALSE(image.isNull()) << name;
        const qint64 area = qint64(image.width()) * image.height();
        // Shown and framed: a fair share of the preview, nothing cut off at its edges.
        EXPECT_GT(whole.pixels, area / 50) << name;
        EXPECT_FALSE(whole.edge) << name;
        if (name == "duck.dae" || name == "duck.zae" || name == "cube_triangulate.dae") Keep(image, name + ".png");
        scale->SetValue(scale->GetMinValue());
        const Coverage small = coverage(image);
        EXPECT_LT(small.pixels, whole.pixels / 4) << name << " at the smallest scale";
        EXPECT_GT(small.pixels, 0) << name << " at the smallest scale";
    }
    for (const char* model : {"duck.dae", "duck.zae", "duck_nomanifest.zae", "cube_triangulate.dae"})
        EXPECT_NE(std::find(imported.begin(), imported.end(), model), imported.end()) << model << " was not imported";
}

// The icon made from the preview shows the model as the preview shows it: an untextured
// model, drawn white, stands on the preview's background, not white on white.
TEST_F(ItemEditorTest, TheIconShowsTheModelOnThePreviewsBackground) {
    for (const char* model : {"cube_triangulate.dae", "duck.dae"}) {
        C3DItemEditWindow* window = OpenCollada(kModels + model);
        ASSERT_NE(window, nullptr) << model;
        C3DItemObject* item = window->GetC3DItemObject();
        ASSERT_NE(item, nullptr) << model;
        Control(window, "iFrm")->SetValue(1);
        Control(window, "CIcn")->SimulateHotSpotClick(kControlButtonPart);
        ASSERT_NE(item->GetIconDataHandle(), nullptr) << model;
        const QImage icon = IconImage(*item);
        ASSERT_EQ(icon.size(), QSize(40, 40)) << model;
        Keep(icon.scaled(160, 160), std::string("icon-") + model + ".png");
        RGBColor background;
        window->GetBackgroundColor(background);
        const QRgb ground = qRgb(background.red >> 8, background.green >> 8, background.blue >> 8);
        const double white = ShareNear(icon, qRgb(255, 255, 255));
        const double around = ShareNear(icon, ground);
        // The background around the model, and the model a fair part of the icon.
        EXPECT_LT(white, 0.5) << model;
        EXPECT_GT(around, 0.3) << model;
        EXPECT_GT(1.0 - around, 0.05) << model;
        delete window;
        Pump();
    }
}

TEST_F(ItemEditorTest, WhileTheEditorIsOpenOnlyItsViewCommandsAreEnabled) {
    C3DItemEditWindow* window = OpenCollada(kDuck);
    ASSERT_NE(window, nullptr);
    auto enabled = [&](CommandT command) {
        Boolean on = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        mEditor->FindCommandStatus(command, on, usesMark, mark, name);
        return bool(on);
    };
    const CommandT disabled[] = {2, 3, 5, CommandT(FOUR_CHAR_CODE("3dNW")), CommandT(FOUR_CHAR_CODE("mVi6")),
                                 CommandT(FOUR_CHAR_CODE("mVi1")), CommandT(FOUR_CHAR_CODE("mVi2")),
                                 CommandT(FOUR_CHAR_CODE("mVi7"))};
    for (CommandT command : disabled)
        EXPECT_FALSE(enabled(command)) << command;
    // A vehicle with its camera eye shown: the first-person views.
    Control(window, "obT1")->SetValue(1);
    Control(window, "codT")->SetValue(C3DItemEditWindow::kCoordCameraEye);
    EXPECT_TRUE(enabled(FOUR_CHAR_CODE("mVi1")));
    EXPECT_TRUE(enabled(FOUR_CHAR_CODE("mVi3")));
    EXPECT_FALSE(enabled(FOUR_CHAR_CODE("mVi7")));
    mEditor->ObeyCommand(FOUR_CHAR_CODE("mVi3"), nullptr);
    EXPECT_EQ(window->Get3DViewType(), 2);
    // The chase view needs the chase eye shown.
    Control(window, "codT")->SetValue(C3DItemEditWindow::kCoordChaseEye);
    EXPECT_TRUE(enabled(FOUR_CHAR_CODE("mVi7")));
    // A second opening brings no new window and imports nothing.
    C3DItemObject* item = window->GetC3DItemObject();
    FSSpec other = SpecOf(kDuck);
    EXPECT_EQ(C3DItemEditWindow::CreateC3DItemEditWindow(C3DItemEditWindow::kLayoutID, nullptr, &other,
                                                         C3DObject::kCollada),
              window);
    EXPECT_EQ(window->GetC3DItemObject(), item);
}

// A quit closes the layout editor, and its layout's items go, before the item editor: the
// editor's item stays until the editor goes, and goes once.
TEST_F(ItemEditorTest, TheEditedItemOutlivesTheLayoutsClearAndGoesWithTheEditor) {
    C3DItemEditWindow* window = OpenCollada(kModels + "cube_triangulate.dae");
    ASSERT_NE(window, nullptr);
    C3DItemObject* item = window->GetC3DItemObject();
    ASSERT_NE(item, nullptr);
    const QImage before = PreviewImage(window);
    mEditor->Clear();
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(item), item);
    EXPECT_EQ(PreviewImage(window), before);
    delete mEditor;
    mEditor = nullptr;
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(item), item);
    EXPECT_EQ(window->GetC3DItemObject(), item);
    delete window;
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(item), nullptr);
}

TEST_F(ItemEditorTest, FailedImportsAndSavesKeepTheItem) {
    ScratchFolder folder;
    C3DItemEditWindow* window = OpenCollada(kDuck);
    ASSERT_NE(window, nullptr);
    C3DItemObject* item = window->GetC3DItemObject();
    C3DObject* model = item->GetC3DObject();
    Control(window, "obT1")->SetValue(1);

    // A broken model: string 31, the duck stays.
    folder.Write("broken.dae", "<COLLADA><library_geometries>");
    DialogScript::Answer(CWindowUtil::kMessageLayout, {});
    window->doImport3DDataFile(folder.Spec("broken.dae"), C3DObject::kCollada);
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), 1u);
    EXPECT_EQ(window->GetC3DItemObject(), item);
    EXPECT_EQ(item->GetC3DObject(), model);
    EXPECT_NE(model->GetGLModel(), nullptr);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("obT1")), 1);

    // A refused item file (a built-in track kind) and a cut one: the saved header stays
    // empty, so Default still gives the initial parameters.
    std::string track(548, '\0');
    track.replace(0, 4, "3dO2");
    track[8] = char(0xFF), track[9] = char(0xFF), track[10] = char(0xFF), track[11] = char(0xFE);
    folder.Write("track.vn3", track);
    folder.Write("cut.vn3", track.substr(0, 300));
    DialogScript::Answer(CWindowUtil::kMessageLayout, {});
    DialogScript::Answer(CWindowUtil::kMessageLayout, {});
    window->doImport3DDataFile(folder.Spec("track.vn3"), C3DObject::kItemFile);
    window->doImport3DDataFile(folder.Spec("cut.vn3"), C3DObject::kItemFile);
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), 3u);
    EXPECT_EQ(window->GetC3DItemObject(), item);
    for (char byte : window->GetSavedHeader()) ASSERT_EQ(byte, 0);
    item->SetScale(1.5);
    window->doDefault();
    EXPECT_DOUBLE_EQ(item->GetScale(), 1.0);

    // A missing file: nothing happens.
    window->doImport3DDataFile(folder.Spec("missing.dae"), C3DObject::kCollada);
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), 3u);

    // Writing fails: the message says why, and the editor stays open with its item.
    FileChooserScript::Choose(FSSpec{folder.PathOf("no-such-folder"), "duck.vn3"});
    EXPECT_EQ(SaveMessage(window), "“duck.vn3” could not be saved because its folder was not found.");
    EXPECT_EQ(C3DItemEditWindow::GetC3DItemEditWindow(), window);
    EXPECT_EQ(window->GetC3DItemObject(), item);
    // The save proposes the name of the model imported, not of the files that failed.
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "duck_triangulate.vn3");
}

// An imported model is kept with its item from the import on: with the file it came from
// gone before the save, the saved item still holds it whole and reopens with it.
TEST_F(ItemEditorTest, AModelWhoseFileHasGoneBeforeTheSaveIsSavedWithItsItem) {
    ScratchFolder folder;
    ASSERT_FALSE(DuckKmz(folder).empty());
    folder.Write("duck.zae", FileBytes(kModels + "duck.zae"));
    folder.Write("duck.dae", FileBytes(kDuck));
    struct Case {
        const char* file;
        C3DObject::eImportType kind;
        const char* model; // the file whose bytes the saved item embeds
    };
    // The item file is the one the KMZ case saves.
    const Case cases[] = {{"duck.kmz", C3DObject::kKMZ, "duck.kmz"},
                          {"duck.zae", C3DObject::kZipCollada, "duck.zae"},
                          {"duck.dae", C3DObject::kCollada, "duck.dae"},
                          {"duck-kmz.vn3", C3DObject::kItemFile, "duck.kmz"}};
    std::map<std::string, std::string> models;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (folder.Exists(c.model)) models[c.model] = folder.Read(c.model);
        C3DItemEditWindow* window = OpenEmpty();
        ASSERT_NE(window, nullptr);
        window->doImport3DDataFile(folder.Spec(c.file), c.kind);
        ASSERT_NE(window->GetC3DItemObject()->GetC3DObject()->GetGLModel(), nullptr);
        std::filesystem::remove(folder.PathOf(c.file));

        std::string saved = c.file;
        std::replace(saved.begin(), saved.end(), '.', '-');
        saved += ".vn3";
        FileChooserScript::Choose(folder.Spec(saved));
        EXPECT_EQ(SaveMessage(window), "");
        EXPECT_EQ(C3DItemEditWindow::GetC3DItemEditWindow(), nullptr);

        C3DItemObject reopened;
        ASSERT_TRUE(reopened.UnArchive(folder.PathOf(saved).c_str()));
        const C3DObject* root = reopened.GetC3DObject();
        ASSERT_NE(root, nullptr);
        constexpr std::size_t kRecordHeader = 300;
        ASSERT_GT(root->GetModelRecord().size(), kRecordHeader);
        EXPECT_TRUE(root->GetModelRecord().substr(kRecordHeader) == models[c.model]);
        EXPECT_NE(root->GetGLModel(), nullptr);
    }
}

// An import that finds no room in the temporary folder says so, and the editor keeps its
// model, its name and the name its save proposes.
TEST_F(ItemEditorTest, AnImportWithoutRoomSaysWhyAndLeavesTheEditorAsItWas) {
    ScratchFolder folder;
    const std::string kmz = DuckKmz(folder);
    ASSERT_FALSE(kmz.empty());
    C3DItemEditWindow* window = OpenCollada(kDuck);
    ASSERT_NE(window, nullptr);
    C3DObject* model = window->GetC3DItemObject()->GetC3DObject();
    std::string shown;
    {
        // The package unpacks to more than this.
        constexpr rlim_t kRoom = 4096;
        StFileSizeLimit limit(kRoom);
        AnswerNotingMessage(shown);
        window->doImport3DDataFile(SpecOf(kmz), C3DObject::kKMZ);
    }
    EXPECT_EQ(shown, "The model could not be imported because there is no room for its files on the disk of the "
                     "temporary folder.");
    EXPECT_EQ(window->GetC3DItemObject()->GetC3DObject(), model);
    EXPECT_NE(model->GetGLModel(), nullptr);
    std::string name;
    Misc::GetDescriptor(window, FOUR_CHAR_CODE("name"), name);
    EXPECT_EQ(name, "duck_triangulate.dae");
    FileChooserScript::Cancel();
    window->doSaveC3DItemObject();
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "duck_triangulate.vn3");
}

// Without a temporary folder an import, of a package or of an item file that holds one,
// says where the folder could not be made, and unpacks nothing anywhere else.
TEST_F(ItemEditorTest, WithoutATemporaryFolderAnImportSaysWhereItCannotBeMadeAndWritesNothing) {
    ScratchFolder folder;
    const std::string kmz = DuckKmz(folder);
    ASSERT_FALSE(kmz.empty());
    {
        // Made from a copy: a package whose model is loaded already needs no unpacking.
        folder.Write("copy.kmz", folder.Read("duck.kmz"));
        C3DItemObject item;
        ASSERT_TRUE(item.Import(C3DObject::kKMZ, folder.PathOf("copy.kmz").c_str(), true));
        std::string bytes;
        item.Archive(bytes);
        folder.Write("duck.vn3", bytes);
    }
    C3DItemEditWindow* window = OpenEmpty();
    ASSERT_NE(window, nullptr);
    const auto rootNames = [] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("/")) names.insert(entry.path().string());
        return names;
    };
    const std::set<std::string> before = rootNames();
    const std::string cwd = std::filesystem::current_path().string();
    const auto cwdCount = std::distance(std::filesystem::directory_iterator(cwd), {});
    for (const auto& [file, kind] : {std::pair{"duck.kmz", C3DObject::kKMZ}, std::pair{"duck.vn3", C3DObject::kItemFile}}) {
        SCOPED_TRACE(file);
        std::string shown;
        {
            StNoTemporaryFolder none;
            AnswerNotingMessage(shown);
            window->doImport3DDataFile(folder.Spec(file), kind);
        }
        EXPECT_EQ(shown, std::string("The model could not be imported because Vantorel’s temporary folder could not "
                                     "be made in “") + StNoTemporaryFolder::kUnusableRoot + "”.");
        EXPECT_EQ(window->GetC3DItemObject()->GetC3DObject()->GetGLModel(), nullptr);
        EXPECT_EQ(rootNames(), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cwd), {}), cwdCount);
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"copy.kmz", "duck.kmz", "duck.vn3"}));
    }
}

TEST_F(ItemEditorTest, ADamagedItemFileSaysSoAndSaveProposesANewName) {
    ScratchFolder folder;
    C3DItemEditWindow* window = OpenCollada(kDuck);
    ASSERT_NE(window, nullptr);
    std::string whole;
    window->GetC3DItemObject()->Archive(whole);
    folder.Write("duck.vn3", whole);
    // Cut in its model, as a copy broken off.
    folder.Write("cut.vn3", whole.substr(0, whole.size() / 2));

    // A whole item file says nothing and proposes its own name.
    const struct {
        const char* name;
        const char* message;
        const char* proposed;
    } cases[] = {{"cut.vn3", "“cut.vn3” is damaged: only the part before the damage was opened.", "cut (recovered).vn3"},
                 {"duck.vn3", "", "duck.vn3"}};
    for (const auto& c : cases) {
        std::string shown;
        AnswerNotingMessage(shown);
        window->doImport3DDataFile(folder.Spec(c.name), C3DObject::kItemFile);
        DialogScript::Clear();
        EXPECT_EQ(shown, c.message) << c.name;
        FileChooserScript::Cancel();
        window->doSaveC3DItemObject();
        EXPECT_EQ(FileChooserScript::LastSave().defaultName, c.proposed) << c.name;
    }
}

TEST_F(ItemEditorTest, ASaveThatFailsPartWayKeepsTheOldItemFileAndSaysWhy) {
    ScratchFolder folder;
    C3DItemEditWindow* window = OpenCollada(kDuck);
    ASSERT_NE(window, nullptr);
    const std::string old = "an older item";
    folder.Write("duck.vn3", old);
    FileChooserScript::Choose(folder.Spec("duck.vn3"));
    std::string message;
    {
        // Far smaller than the duck's item file.
        StFileSizeLimit limit(old.size());
        message = SaveMessage(window);
    }
    EXPECT_EQ(message, "“duck.vn3” could not be saved because the file is too large for the disk.");
    EXPECT_EQ(folder.Read("duck.vn3"), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"duck.vn3"});
    EXPECT_EQ(C3DItemEditWindow::GetC3DItemEditWindow(), window);
}

TEST_F(ItemEditorTest, LightsWheelsAndTheSpeedometerControls) {
    C3DItemEditWindow* window = OpenEmpty();
    ASSERT_NE(window, nullptr);
    C3DItemObject* item = window->GetC3DItemObject();
    Control(window, "obT1")->SetValue(1);
    // A light turned at 270 degrees shows as -90 on the rotation slider and reads back.
    Control(window, "ligT")->SetValue(2);
    EXPECT_EQ(item->GetLightFlg(), 1u);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("codT")), C3DItemEditWindow::kCoordLight0);
    item->SetLightRotate(0, 0.0f, 270.0f);
    window->updateControl();
    LControl* turn = Control(window, "roSY");
    EXPECT_EQ(turn->GetValue(), -turn->GetMaxValue() / 2);
    window->doSelectRotate();
    float a = 0;
    float b = 0;
    item->GetLightRotate(0, a, b);
    EXPECT_FLOAT_EQ(b, 270.0f);
    // Item 1: no light; the light points are no longer offered.
    Control(window, "ligT")->SetValue(1);
    EXPECT_EQ(item->GetLightFlg(), 0u);
    auto* points = dynamic_cast<LPopupButton*>(window->FindPaneByID(FOUR_CHAR_CODE("codT")));
    EXPECT_FALSE(points->IsMenuItemEnabled(6));
    EXPECT_FALSE(points->IsMenuItemEnabled(7));

    // Wheel arrangements map both ways; other items and codes give 0.
    const SInt32 codes[] = {1, 2, 7, 3, 4, 5, 6, 8, 9};
    for (SInt32 i = 0; i < 9; ++i) {
        EXPECT_EQ(C3DItemEditWindow::convertMenuItemNum2WheelCount(i + 1), codes[i]);
        EXPECT_EQ(C3DItemEditWindow::convertWheelCount2MenuItemNum(codes[i]), i + 1);
    }
    EXPECT_EQ(C3DItemEditWindow::convertMenuItemNum2WheelCount(10), 0);
    EXPECT_EQ(C3DItemEditWindow::convertWheelCount2MenuItemNum(42), 0);
    Control(window, "whlT")->SetValue(3);
    EXPECT_EQ(item->GetWheelType(), 2);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("codT")), C3DItemEditWindow::kCoordWheel);

    // Turning the speedometer off while it is edited returns the points to the model.
    Control(window, "obP1")->SetValue(2);
    Control(window, "mete")->SetValue(1);
    Control(window, "codT")->SetValue(C3DItemEditWindow::kCoordSpeedometer);
    Control(window, "mete")->SetValue(0);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("codT")), C3DItemEditWindow::kCoordTranslation);
    // The smoke origin is for steam locomotives only.
    EXPECT_FALSE(points->IsMenuItemEnabled(5));
    Control(window, "obP1")->SetValue(1);
    EXPECT_TRUE(points->IsMenuItemEnabled(5));
}

TEST_F(ItemEditorTest, ImportProgressShowsOverHalfAMegabyte) {
    EXPECT_EQ(C3DItemEditWindow::ImportProgressText("a.dae", 512), "");
    EXPECT_NE(C3DItemEditWindow::ImportProgressText("a.dae", 513).find("513.0 Kbyte"), std::string::npos);
    EXPECT_NE(C3DItemEditWindow::ImportProgressText("a.dae", 1025).find("1.0 Mbyte"), std::string::npos);
    EXPECT_NE(C3DItemEditWindow::ImportProgressText("a.dae", 1025).find("a.dae"), std::string::npos);
}

} // namespace

namespace {

// Damaged item files imported, then Default: no crash, and the controls stay in range.
TEST_F(ItemEditorTest, DamagedItemFilesLeaveTheControlsInRange) {
    ScratchFolder folder;
    C3DItemEditWindow* window = OpenEmpty();
    ASSERT_NE(window, nullptr);
    C3DItemObject* item = window->GetC3DItemObject();
    item->SetItemObjectType(C3DItemObject::kSteamLocomotive);
    item->SetLightFlg(UInt32(3));
    item->SetLightRotate(0, 1e30f, std::nanf(""));
    item->SetCameraChaseEye(vertex{1e300, -1e300, std::nan("")});
    WheelObjectInfo wheel;
    wheel.wheelType = 77;
    wheel.wheelCount = -5;
    wheel.wheelLocationX = std::nan("");
    item->SetWheelObjectInfo(wheel);
    std::string seed;
    item->Archive(seed);
    ByteMutator mutator(20261215);
    DialogScript::Clear();
    for (int round = 0; round < 40; ++round) {
        folder.Write("fuzz.vn3", round == 0 ? seed : mutator.Mutate(seed, 4));
        // Whatever it says, the messages are answered.
        DialogScript::Answer(CWindowUtil::kMessageLayout, {});
        window->doImport3DDataFile(folder.Spec("fuzz.vn3"), C3DObject::kItemFile);
        window->doDefault();
        for (const char* id : {"pt_x", "pt_y", "pt_z", "scal", "roSX", "roSY", "whlT", "whlC", "obP0", "obP1", "codT"}) {
            LControl* control = Control(window, *reinterpret_cast<const char(*)[5]>(id));
            ASSERT_NE(control, nullptr) << id;
            EXPECT_GE(control->GetValue(), control->GetMinValue()) << id << " round " << round;
            EXPECT_LE(control->GetValue(), control->GetMaxValue()) << id << " round " << round;
        }
    }
    DialogScript::Clear();
}

} // namespace

namespace {

// A double click on a thumbnail of any browser opens the item in the editor; the 3D view
// closes only then.
TEST_F(ItemEditorTest, ADoubleClickOnAnyBrowsersThumbnailOpensTheItem) {
    mEditor->ObeyCommand(C3DItemTrainWindow::class_ID, nullptr);
    Pump();
    C3DItemWindow* browser = C3DItemWindow::GetC3DItemWindow(C3DItemTrainWindow::class_ID);
    ASSERT_NE(browser, nullptr);
    C3DViewWindow* view = C3DViewWindow::CreateC3DViewWindow(C3DViewWindow::kLayoutID, mEditor);
    ASSERT_NE(view, nullptr);
    C3DItemItem* cell = nullptr;
    for (LPane* pane : browser->FindPaneByID(C3DItemWindow::kGridPane) != nullptr
                           ? dynamic_cast<LView*>(browser->FindPaneByID(C3DItemWindow::kGridPane))->GetSubPanes()
                           : std::vector<LPane*>{}) {
        auto* candidate = dynamic_cast<C3DItemItem*>(pane);
        if (candidate != nullptr && candidate->HasItem()) {
            cell = candidate;
            break;
        }
    }
    ASSERT_NE(cell, nullptr);
    cell->Select(false);
    FSSpec file;
    ASSERT_TRUE(C3DItemWindow::GetSelectC3DItemObject(file));
    browser->ListenToMessage(C3DItemWindow::msg_OpenItem, cell);
    Pump();
    C3DItemEditWindow* editor = C3DItemEditWindow::GetC3DItemEditWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetImportFile().name, file.name);
    EXPECT_EQ(C3DViewWindow::GetC3DViewWindow(), nullptr);
    delete browser;
}

} // namespace

namespace {

// The texture window records its five slots; switching a slot off clears only that slot.
TEST_F(ItemEditorTest, TheTextureWindowKeepsFiveSlots) {
    C3DItemEditWindow* editor = OpenEmpty();
    ASSERT_NE(editor, nullptr);
    C3DItemEditTextureWindow* textures =
        C3DItemEditTextureWindow::CreateC3DItemEditTextureWindow(C3DItemEditTextureWindow::kLayoutID, editor);
    ASSERT_NE(textures, nullptr);
    auto slotView = [&](int index) { return textures->FindPaneByID(PaneIDT(FOUR_CHAR_CODE("vie1") + index)); };
    for (int index : {2, 3}) {
        ColorPickerScript::Choose(RGBColor{0xFFFF, 0x8080, 0x0000});
        dynamic_cast<LControl*>(dynamic_cast<LView*>(slotView(index))->FindPaneByID(FOUR_CHAR_CODE("cswt")))
            ->SimulateHotSpotClick(kControlButtonPart);
        dynamic_cast<LControl*>(dynamic_cast<LView*>(slotView(index))->FindPaneByID(FOUR_CHAR_CODE("blen")))
            ->SetValue(1);
    }
    EXPECT_EQ(textures->GetSlot(2).color, 0xFF800000u);
    EXPECT_EQ(textures->GetSlot(2).blend, 1);
    auto* use = dynamic_cast<LControl*>(dynamic_cast<LView*>(slotView(2))->FindPaneByID(FOUR_CHAR_CODE("use ")));
    use->SetValue(1);
    EXPECT_EQ(textures->GetSlot(2).blend, 1);
    use->SetValue(0);
    EXPECT_EQ(textures->GetSlot(2).color, 0u);
    EXPECT_EQ(textures->GetSlot(2).blend, 0);
    EXPECT_EQ(textures->GetSlot(3).blend, 1);
    // Closing the editor closes the texture window.
    delete editor;
    EXPECT_EQ(C3DItemEditTextureWindow::GetC3DItemEditTextureWindow(), nullptr);
}

} // namespace
