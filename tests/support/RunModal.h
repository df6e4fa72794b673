#pragma once
// Runs a dialog's modal loop with a step queued inside it.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <functional>

// Runs show() (which enters dialog's modal loop) with act queued to run inside
// that loop. A dialog still open after five seconds is closed, so a failing
// test cannot hang.
inline int RunModal(QDialog* dialog, const std::function<void()>& act, const std::function<int()>& show) {
    QTimer::singleShot(0, dialog, act);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, dialog, [dialog] {
        ADD_FAILURE() << "the dialog was still open";
        dialog->done(-1);
    });
    safety.start(5000);
    return show();
}
