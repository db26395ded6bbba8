// Drag and drop between windows by synthetic drag events: the newest drop area under the
// pointer that accepts takes the drag, a refusing pane lets it fall through, areas are
// marked while the drag is over them, Alt or Ctrl copies, payloads of other processes and
// unknown ids are refused, files come from uri-lists, and a drag that left its window
// scrolls the chosen view toward the pointer.
#include "tests/support/ui/UITestSupport.h"

#include "platform/quickdraw/Drawing.h"
#include "platform/ui/DragPayload.h"
#include "platform/ui/DragRunner.h"
#include "platform/ui/LDragAndDrop.h"
#include "platform/ui/LDragTask.h"
#include "platform/ui/UMouseTracking.h"
#include "tests/support/ScratchFolder.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <set>

namespace {

constexpr FlavorType kPieceFlavor = FOUR_CHAR_CODE("TstP");
constexpr FlavorType kCarFlavor = FOUR_CHAR_CODE("TstC");
constexpr UInt32 kLivePiece = 7;
constexpr UInt32 kDeadPiece = 8;

constexpr const char* kSource = R"({"class": "wind", "kind": "floating", "frame": [100, 100, 200, 150], "panes": [
  {"class": "view", "id": 10, "frame": [0, 0, 200, 150], "image": [200, 600], "scrollUnit": [1, 16]}]})";
constexpr const char* kTarget = R"({"class": "wind", "kind": "floating", "frame": [400, 100, 200, 150], "panes": [
  {"class": "view", "id": 20, "frame": [0, 0, 200, 150]}]})";

// A pane that takes the flavors it is given and records what it was offered and received.
class DropPane : public LPane, public LDragAndDrop {
public:
    DropPane(LView* view, Rect frame, std::set<FlavorType> takes) : LDragAndDrop(this), mTakes(std::move(takes)) {
        PutInside(view);
        PlaceInSuperImageAt(frame.left, frame.top, false);
        ResizeFrameTo(SInt16(frame.right - frame.left), SInt16(frame.bottom - frame.top), false);
    }
    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override {
        if (GetDragItemHFSFlavor(drag, item, nullptr) == noErr) return mTakes.count(kDragFlavorTypeHFS) != 0;
        for (FlavorType type : mTakes) {
            if (GetFlavorFlags(drag, item, type, nullptr) == noErr) return true;
        }
        return false;
    }
    void EnterDropArea(DragReference drag, Boolean left) override {
        ++entered;
        LDragAndDrop::EnterDropArea(drag, left);
    }
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item, Rect&) override {
        received.attributes = attributes;
        SInt16 modifiers = 0;
        SInt16 pressModifiers = 0;
        GetDragModifiers(drag, &modifiers, &pressModifiers, nullptr);
        received.option = ((modifiers | pressModifiers) & optionKey) != 0;
        HFSFlavor file;
        if (GetDragItemHFSFlavor(drag, item, &file) == noErr) received.files.push_back(file.fileSpec.name);
        UInt32 id = 0;
        Size size = sizeof id;
        if (GetFlavorData(drag, item, kPieceFlavor, &id, &size, 0) == noErr && size == Size(sizeof id)) {
            received.ids.push_back(UInt32(id >> 24 | (id >> 8 & 0xFF00) | (id << 8 & 0xFF0000) | id << 24));
        }
    }
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        EraseRect(&frame);
    }

    struct Received {
        std::vector<UInt32> ids;
        std::vector<std::string> files;
        DragAttributes attributes = 0;
        bool option = false;
    } received;
    int entered = 0;

private:
    std::set<FlavorType> mTakes;
};

// A task that drags one piece id.
class PieceDrag : public LDragTask {
public:
    PieceDrag(const EventRecord& press, UInt32 id) : LDragTask(press), mID(id) {}

protected:
    void AddFlavors(DragReference drag) override {
        const UInt8 bytes[4] = {UInt8(mID >> 24), UInt8(mID >> 16), UInt8(mID >> 8), UInt8(mID)};
        AddDragItemFlavor(drag, 1, kPieceFlavor, bytes, sizeof bytes, 0);
    }

private:
    UInt32 mID;
};

class DragDropTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        UDragFlavors::RegisterIDFlavor(kPieceFlavor, [](UInt32 id) { return id == kLivePiece; });
        UDragFlavors::RegisterIDFlavor(kCarFlavor, [](UInt32) { return true; });
        mSource = Build(kSource);
        mTarget = Build(kTarget);
        ASSERT_TRUE(mSource != nullptr && mTarget != nullptr);
        auto* targetView = dynamic_cast<LView*>(mTarget->FindPaneByID(20));
        // The view takes pieces; above it a car pane refuses them and lets them through.
        mGrid = new DropPane(targetView, Rect{0, 0, 150, 200}, {kPieceFlavor, kDragFlavorTypeHFS});
        mCar = new DropPane(targetView, Rect{40, 40, 80, 80}, {kCarFlavor});
        mSource->Show();
        mTarget->Show();
        mTarget->UpdatePort();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mTarget->GetHostWidget()->window(), kPatienceMs));
    }
    void TearDown() override {
        SetDragRunner({});
        UDragFlavors::UnregisterIDFlavor(kPieceFlavor);
        UDragFlavors::UnregisterIDFlavor(kCarFlavor);
        UITest::TearDown();
    }

    // Starts a drag from a press in the source window, its events delivered to the target
    // port at the points, with the modifiers; returns the drop's action.
    Qt::DropAction DragFromSource(UInt32 id, UInt16 pressModifiers, Qt::KeyboardModifiers dropModifiers,
                                  std::vector<QPoint> path, OSErr* result = nullptr) {
        UMouseTracking::Press(mSource, Point{20, 20}, pressModifiers);
        EventRecord press;
        press.what = mouseDown;
        press.where = Point{20, 20};
        press.modifiers = pressModifiers;
        PieceDrag task(press, id);
        Qt::DropAction action = Qt::IgnoreAction;
        SetDragRunner([&](QWidget*, std::unique_ptr<QMimeData> data, const QRegion&, QPoint) {
            action = Deliver(*data, dropModifiers, path);
            return action;
        });
        const OSErr error = task.DoDrag();
        if (result != nullptr) *result = error;
        // The drag's loop took the button's release (the runner sends none, as the desktop's
        // loop never lets one reach the window): the press ended with the drag.
        EXPECT_FALSE(StillDown());
        return action;
    }

    // Enter at the first point, move along the path, drop at the last.
    Qt::DropAction Deliver(const QMimeData& data, Qt::KeyboardModifiers modifiers, const std::vector<QPoint>& path) {
        QWidget* port = mTarget->GetHostWidget();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(path.front(), actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(port, &enter);
        if (!enter.isAccepted()) return Qt::IgnoreAction;
        for (const QPoint& at : path) {
            QDragMoveEvent move(at, actions, &data, Qt::LeftButton, modifiers);
            QApplication::sendEvent(port, &move);
            if (mGrid->IsHilited()) cornerOnTheWay = Corner();
        }
        QDropEvent drop(path.back(), actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(port, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    LWindow* mSource = nullptr;
    LWindow* mTarget = nullptr;
    DropPane* mGrid = nullptr;
    DropPane* mCar = nullptr;
    // The target port's top-left pixel, as the screen shows it.
    UInt32 Corner() { return GrabPort(mTarget, 4, 4).pixel(1, 1) & 0xFFFFFF; }

    UInt32 cornerOnTheWay = 0;
};

TEST_F(DragDropTest, APieceDraggedToAnotherWindowFallsThroughTheRefusingPaneAndMoves) {
    OSErr result = paramErr;
    // Over the car pane (which refuses pieces) the grid view below takes the drop.
    EXPECT_EQ(DragFromSource(kLivePiece, 0, Qt::NoModifier, {QPoint(10, 10), QPoint(60, 60)}, &result),
              Qt::MoveAction);
    EXPECT_EQ(result, noErr);
    EXPECT_EQ(mGrid->received.ids, std::vector<UInt32>{kLivePiece});
    EXPECT_FALSE(mGrid->received.option);
    EXPECT_EQ(mGrid->received.attributes & (kDragInsideSenderApplication | kDragInsideSenderWindow),
              DragAttributes(kDragInsideSenderApplication));
    EXPECT_EQ(mCar->entered, 0);
    // Framed in the highlight colour while the drag was over it, plain again after the drop.
    RGBColor hilite;
    GetDragHiliteColor(mTarget, &hilite);
    EXPECT_EQ(cornerOnTheWay, UInt32(hilite.red >> 8 << 16 | hilite.green >> 8 << 8 | hilite.blue >> 8));
    EXPECT_FALSE(mGrid->IsHilited());
    EXPECT_EQ(Corner(), 0xFFFFFFu);
}

TEST_F(DragDropTest, AltOrCtrlAtThePressOrTheDropCopies) {
    struct Case {
        UInt16 press;
        Qt::KeyboardModifiers drop;
        Qt::DropAction action;
    };
    for (const Case& c : {Case{optionKey, Qt::NoModifier, Qt::CopyAction}, Case{cmdKey, Qt::NoModifier, Qt::CopyAction},
                          Case{0, Qt::AltModifier, Qt::CopyAction}, Case{0, Qt::ControlModifier, Qt::CopyAction},
                          Case{shiftKey, Qt::ShiftModifier, Qt::MoveAction}}) {
        mGrid->received = {};
        EXPECT_EQ(DragFromSource(kLivePiece, c.press, c.drop, {QPoint(10, 10)}), c.action) << c.press;
        EXPECT_EQ(mGrid->received.option, c.action == Qt::CopyAction) << c.press;
    }
}

TEST_F(DragDropTest, TheNewestAcceptingAreaTakesTheDrag) {
    auto* targetView = dynamic_cast<LView*>(mTarget->FindPaneByID(20));
    auto* newer = new DropPane(targetView, Rect{0, 0, 30, 30}, {kPieceFlavor});
    DragFromSource(kLivePiece, 0, Qt::NoModifier, {QPoint(10, 10)});
    EXPECT_EQ(newer->received.ids, std::vector<UInt32>{kLivePiece});
    EXPECT_TRUE(mGrid->received.ids.empty());
    // Hidden, it takes nothing: the drag reaches the grid.
    newer->Hide();
    DragFromSource(kLivePiece, 0, Qt::NoModifier, {QPoint(10, 10)});
    EXPECT_EQ(mGrid->received.ids, std::vector<UInt32>{kLivePiece});
}

// Among many areas, found four frames at a time: the newest area under the pointer that
// accepts, past newer refusing ones and areas elsewhere.
TEST_F(DragDropTest, AmongManyAreasTheNewestAcceptingOneUnderThePointerTakesTheDrag) {
    auto* targetView = dynamic_cast<LView*>(mTarget->FindPaneByID(20));
    const auto elsewhere = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const SInt16 left = SInt16(100 + i * 10);
            new DropPane(targetView, Rect{120, left, 130, SInt16(left + 8)}, {kPieceFlavor});
        }
    };
    auto* holder = new DropPane(targetView, Rect{0, 0, 20, 20}, {kPieceFlavor});
    elsewhere(6);
    for (int i = 0; i < 2; ++i)
        new DropPane(targetView, Rect{5, 5, 25, 25}, {kCarFlavor});
    elsewhere(5);
    DragFromSource(kLivePiece, 0, Qt::NoModifier, {QPoint(10, 10)});
    EXPECT_EQ(holder->received.ids, std::vector<UInt32>{kLivePiece});
    EXPECT_TRUE(mGrid->received.ids.empty());
    holder->Hide();
    DragFromSource(kLivePiece, 0, Qt::NoModifier, {QPoint(10, 10)});
    EXPECT_EQ(mGrid->received.ids, std::vector<UInt32>{kLivePiece});
}

TEST_F(DragDropTest, ForeignPayloadsAndUnknownIDsAreRefused) {
    OSErr result = noErr;
    EXPECT_EQ(DragFromSource(kDeadPiece, 0, Qt::NoModifier, {QPoint(10, 10)}, &result), Qt::IgnoreAction);
    EXPECT_EQ(result, userCanceledErr);

    // A payload of another process: its process id differs.
    std::string payload = UDragPayload::Encode({kLivePiece});
    payload[7] = char(payload[7] ^ 0x5A);
    QMimeData foreign;
    foreign.setData(QString::fromStdString(UDragPayload::MimeType(kPieceFlavor)),
                    QByteArray(payload.data(), qsizetype(payload.size())));
    EXPECT_EQ(Deliver(foreign, Qt::NoModifier, {QPoint(10, 10)}), Qt::IgnoreAction);
    // A flavor nobody registered, and plain text, are nothing to take.
    QMimeData unknown;
    const std::string own = UDragPayload::Encode({kLivePiece});
    unknown.setData(QString::fromStdString(UDragPayload::MimeType(FOUR_CHAR_CODE("Nope"))),
                    QByteArray(own.data(), qsizetype(own.size())));
    unknown.setText("7");
    EXPECT_EQ(Deliver(unknown, Qt::NoModifier, {QPoint(10, 10)}), Qt::IgnoreAction);
    EXPECT_TRUE(mGrid->received.ids.empty());
    EXPECT_EQ(mGrid->entered, 0);
}

TEST_F(DragDropTest, DesktopFilesArriveAsItemsOfLocalFilesOnly) {
    ScratchFolder scratch;
    std::ofstream(scratch.Path() + "/my layout.vnl") << "layout";
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(scratch.Path() + "/my layout.vnl")),
                   QUrl("https://example.com/remote.vnl"),
                   QUrl::fromLocalFile(QString::fromStdString(scratch.Path() + "/missing.vnl"))});
    EXPECT_EQ(Deliver(files, Qt::NoModifier, {QPoint(10, 10)}), Qt::MoveAction);
    EXPECT_EQ(mGrid->received.files, std::vector<std::string>{"my layout.vnl"});
    // Only remote files: nothing to take.
    QMimeData remote;
    remote.setUrls({QUrl("https://example.com/remote.vnl")});
    EXPECT_EQ(Deliver(remote, Qt::NoModifier, {QPoint(10, 10)}), Qt::IgnoreAction);
}

TEST_F(DragDropTest, ADragThatLeftItsWindowScrollsTheViewTowardThePointer) {
    auto* view = dynamic_cast<LView*>(mSource->FindPaneByID(10));
    UMouseTracking::Press(mSource, Point{20, 20}, 0);
    EventRecord press;
    press.where = Point{20, 20};
    PieceDrag task(press, kLivePiece);
    task.SetAutoScrollView(view);
    bool scrolling = false;
    Point below{200, 50};
    mSource->PortToGlobalPoint(below);
    Boolean firstStep = false;
    SetDragRunner([&](QWidget* source, std::unique_ptr<QMimeData> data, const QRegion&, QPoint) {
        QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(source, &enter);
        QDragLeaveEvent leave;
        QApplication::sendEvent(source, &leave);
        scrolling = task.IsAutoScrolling();
        firstStep = task.AutoScrollToward(below);
        return Qt::IgnoreAction;
    });
    task.DoDrag();
    EXPECT_TRUE(scrolling);
    EXPECT_TRUE(firstStep);
    EXPECT_FALSE(task.IsAutoScrolling());
    SPoint32 position;
    view->GetScrollPosition(position);
    EXPECT_EQ(position.v, 16);
    // At the image's end the view stays.
    view->ScrollImageTo(0, 600 - 150, false);
    EXPECT_FALSE(task.AutoScrollToward(below));
}

} // namespace
