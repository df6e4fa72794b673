#pragma once
// The window's dimming as a test sees it: every dim and undim in order, and
// whether the window is dimmed now (set by a test that only looks).

#include <QList>

#include "controls/Dimmer.h"

struct TRecordingDimmer : TDimmer {
    QList<bool> Calls;
    bool On = false;
    void Dim(bool on) override {
        Calls << on;
        On = on;
    }
    bool Dimmed() const override { return On; }
};
