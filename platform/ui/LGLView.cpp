// OpenGL views over QOpenGLWidget.
#include "platform/ui/LGLView.h"

#include "platform/gl/CGLContextHandle.h"
#include "platform/ui/ContentHost.h"
#include "platform/ui/LWindow.h"

#include <QEvent>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <array>
#include <cstring>

namespace {

constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;
constexpr std::array<const char*, 4> kSoftwareRenderers = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"};

QSurfaceFormat ViewFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(kDepthBits);
    format.setStencilBufferSize(kStencilBits);
    return format;
}

} // namespace

class GLViewWidget : public QOpenGLWidget {
public:
    GLViewWidget(LGLView* view, QWidget* parent) : QOpenGLWidget(parent), mView(view) {
        setFormat(ViewFormat());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ~GLViewWidget() override { CGLContextHandle::UnregisterLive(mContext); }
    void Detach() { mView = nullptr; }

    void SetViewport() {
        context()->functions()->glViewport(0, 0, mView->DeviceWidth(), mView->DeviceHeight());
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QOpenGLWidget::event(event);
        // A shown widget of some size makes its context at once; without one it never will.
        if (event->type() == QEvent::Show && !mFailureReported && !isValid() && !size().isEmpty() &&
            mView != nullptr) {
            mFailureReported = true;
            mView->ContextFailed();
        }
        return handled;
    }
    void initializeGL() override {
        // The context joins the registry of live contexts with its share group, and leaves
        // it before it is destroyed. The handle goes by value: QOpenGLWidget's destructor
        // destroys the context after this widget's own members are gone.
        mContext = CGLContextHandle::Current();
        CGLContextHandle::RegisterLive(mContext, context()->shareGroup());
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                [handle = mContext] { CGLContextHandle::UnregisterLive(handle); });
        if (mView != nullptr) mView->InitializeGL();
    }
    void resizeGL(int, int) override {
        if (mView == nullptr) return;
        SetViewport();
        mView->ResizeGL(mView->DeviceWidth(), mView->DeviceHeight());
    }
    void paintGL() override {
        if (mView == nullptr) return;
        SetViewport();
        mView->DrawGL();
    }

private:
    LGLView* mView;
    bool mFailureReported = false;
    CGLContextHandle mContext;
};

LGLView::LGLView(const Rect& frame) {
    mFrameLocation = SPoint32{frame.left, frame.top};
    mFrameSize = SDimension16{SInt16(frame.right - frame.left), SInt16(frame.bottom - frame.top)};
}

LGLView::LGLView(LStream* stream) : LWidgetPane(stream) {}

LGLView::~LGLView() {
    if (mGLWidget != nullptr) mGLWidget->Detach();
}

void LGLView::WindowChanged() {
    SPoint32 origin;
    QWidget* host = HostWidgetOf(this, origin);
    if (mGLWidget == nullptr && host != nullptr) {
        // Made on its host for good: moving it would lose its context and display lists.
        mGLWidget = new GLViewWidget(this, host);
        AdoptWidget(mGLWidget);
    }
    PlaceWidget();
}

Boolean LGLView::MakeCurrent() {
    if (mGLWidget == nullptr || mGLWidget->context() == nullptr) return false;
    mGLWidget->makeCurrent();
    return true;
}

void LGLView::DoneCurrent() {
    if (mGLWidget != nullptr) mGLWidget->doneCurrent();
}

void LGLView::BindFramebuffer() {
    if (mGLWidget == nullptr || mGLWidget->context() == nullptr) return;
    mGLWidget->context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, mGLWidget->defaultFramebufferObject());
}

SInt32 LGLView::DeviceWidth() const {
    return mGLWidget != nullptr ? SInt32(mGLWidget->width() * mGLWidget->devicePixelRatioF()) : 0;
}

SInt32 LGLView::DeviceHeight() const {
    return mGLWidget != nullptr ? SInt32(mGLWidget->height() * mGLWidget->devicePixelRatioF()) : 0;
}

Boolean LGLView::ReadPixels(std::vector<UInt32>& pixels, SInt32& width, SInt32& height) {
    if (mGLWidget == nullptr) return false;
    // The view is opaque: the colours are the framebuffer's own, whatever its alpha says
    // (premultiplied by alpha they would turn black where a pass left alpha at 0).
    QImage grabbed = mGLWidget->grabFramebuffer();
    if (grabbed.format() == QImage::Format_RGBA8888_Premultiplied || grabbed.format() == QImage::Format_RGBA8888) {
        grabbed.reinterpretAsFormat(QImage::Format_RGBX8888);
    } else if (grabbed.format() == QImage::Format_ARGB32_Premultiplied || grabbed.format() == QImage::Format_ARGB32) {
        grabbed.reinterpretAsFormat(QImage::Format_RGB32);
    }
    const QImage frame = grabbed.convertToFormat(QImage::Format_RGB32);
    if (frame.isNull()) return false;
    width = frame.width();
    height = frame.height();
    pixels.resize(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels.data() + size_t(row) * size_t(width), frame.constScanLine(row), size_t(width) * sizeof(UInt32));
    }
    for (UInt32& pixel : pixels) pixel &= 0x00FFFFFF;
    return true;
}

Boolean LGLView::IsAccelerated() {
    if (!MakeCurrent()) return false;
    const auto* renderer = reinterpret_cast<const char*>(mGLWidget->context()->functions()->glGetString(GL_RENDERER));
    if (renderer == nullptr) return false;
    for (const char* software : kSoftwareRenderers) {
        if (std::strstr(renderer, software) != nullptr) return false;
    }
    return true;
}

Boolean LGLView::DrawNow() {
    if (!MakeCurrent()) return false;
    mGLWidget->SetViewport();
    DrawGL();
    // The widget shows its framebuffer at its next paint.
    mGLWidget->update();
    return true;
}

void LGLView::UpdateGL() {
    if (mGLWidget != nullptr) mGLWidget->update();
}
