// One event delivered to a widget of a window through the application (which marks the
// window in use while the event runs, so that a close it causes waits for its end), beside
// the same event handed to the widget directly, past the application and its filters.
#include "platform/ui/LWindow.h"
#include "platform/ui/LWidgetPane.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

constexpr SInt16 kPortSize = 200;

const bool kOffscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

// An event no widget acts on, so that both ways measure delivery alone.
QEvent NothingEvent() {
    return QEvent(QEvent::User);
}

std::unique_ptr<LWindow> MakeWindow() {
    EnsureWidgetApplication();
    return std::make_unique<LWindow>(Rect{40, 0, kPortSize, kPortSize}, EWindowKind::Document, "Events", nullptr);
}

void BM_EventThroughTheApplication(benchmark::State& state) {
    auto window = MakeWindow();
    QWidget* port = window->GetHostWidget();
    QEvent event = NothingEvent();
    for (auto _ : state) benchmark::DoNotOptimize(QCoreApplication::sendEvent(port, &event));
}
BENCHMARK(BM_EventThroughTheApplication);

// Reaches a widget's own event handler, which is protected.
struct Handler : QWidget {
    static bool Deliver(QWidget* widget, QEvent* event) { return (widget->*(&Handler::event))(event); }
};

void BM_EventToTheWidgetDirectly(benchmark::State& state) {
    auto window = MakeWindow();
    QWidget* port = window->GetHostWidget();
    QEvent event = NothingEvent();
    for (auto _ : state) benchmark::DoNotOptimize(Handler::Deliver(port, &event));
}
BENCHMARK(BM_EventToTheWidgetDirectly);

} // namespace
