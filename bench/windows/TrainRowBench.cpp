// One row of the train list built from the parsed row layout 11904 (panes made from their
// records, listeners linked), beside the baseline of the same six controls made directly
// as Qt widgets on the panel's widget; the bound is 1.5x.
#include "bench/windows/PanelBenchApp.h"
#include "platform/ui/UReanimator.h"
#include "windows/CTrainControlView.h"
#include "windows/CTrainControlWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The train panel with its empty list, made once.
CTrainControlWindow* Panel() {
    static CTrainControlWindow* panel =
        CTrainControlWindow::CreateCTrainControlWindow(CTrainControlWindow::kLayoutID, PanelBenchApp());
    return panel;
}

void BM_TrainRowFromParsedLayout(benchmark::State& state) {
    CTrainControlWindow* panel = Panel();
    const auto layout = UReanimator::ParseLayoutFile(CTrainControlView::kRowLayoutID);
    auto* list = panel != nullptr ? dynamic_cast<LView*>(panel->FindPaneByID(CTrainControlWindow::kListPane)) : nullptr;
    if (layout == nullptr || list == nullptr) return state.SkipWithError("no train list");
    for (auto _ : state) {
        CTrainControlItemView* row = CTrainControlItemView::Create(*layout, list);
        if (row == nullptr) return state.SkipWithError("no row");
        delete row;
    }
}
BENCHMARK(BM_TrainRowFromParsedLayout)->Unit(benchmark::kMicrosecond);

// Baseline: the row's number, two check boxes, push button, toggle button and slider made
// in code at the same places.
void BM_TrainRowInCode(benchmark::State& state) {
    CTrainControlWindow* panel = Panel();
    if (panel == nullptr) return state.SkipWithError("no train panel");
    QWidget* host = panel->GetHostWidget();
    for (auto _ : state) {
        auto row = std::make_unique<QWidget>(host);
        row->setGeometry(0, 24, 260, 25);
        (new QLabel(row.get()))->setGeometry(2, 4, 18, 18);
        (new QCheckBox(row.get()))->setGeometry(46, 3, 20, 20);
        (new QCheckBox(row.get()))->setGeometry(70, 3, 20, 20);
        (new QPushButton(QStringLiteral("<>"), row.get()))->setGeometry(92, 2, 28, 21);
        auto* stop = new QToolButton(row.get());
        stop->setText(QStringLiteral("Stop"));
        stop->setCheckable(true);
        stop->setGeometry(124, 2, 44, 21);
        auto* speed = new QSlider(Qt::Horizontal, row.get());
        speed->setRange(0, 100);
        speed->setValue(100);
        speed->setGeometry(172, 2, 84, 21);
        row->show();
        benchmark::DoNotOptimize(row.get());
    }
}
BENCHMARK(BM_TrainRowInCode)->Unit(benchmark::kMicrosecond);

} // namespace
