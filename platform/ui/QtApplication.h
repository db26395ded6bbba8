// The process's QApplication: every event is delivered inside a catch, so no exception
// leaves a Qt event. Internal to the framework.
#pragma once

#include <QApplication>

#include <exception>

class QtApplication : public QApplication {
public:
    QtApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Reports an exception that stopped an event as the loop does (out of memory: dropped).
void ReportEventException(std::exception_ptr error);

// Runs work that the loop does outside Qt's events under the same catch.
template <typename Work>
void RunAsEvent(Work&& work) {
    try {
        work();
    } catch (...) {
        ReportEventException(std::current_exception());
    }
}
