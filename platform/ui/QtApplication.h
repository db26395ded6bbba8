// The process's QApplication: every event is delivered inside a catch, so no exception
// leaves a Qt event. Internal to the framework.
#pragma once

#include <QApplication>

class QtApplication : public QApplication {
public:
    QtApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
