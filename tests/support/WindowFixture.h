#pragma once
// The one fixture of the tests that meet the whole window: a temporary storage
// root, scripted dialogs, and the main window shown at the size the cases lay
// it out for. The window's parts are found by name (WindowParts.h).

#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "WindowParts.h"
#include "app/MainU.h"
#include "controls/Modes.h"

class WindowTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dialogs;
    TMainF w;

    void SetUp() override {
        w.resize(1280, 700);
        w.show();
    }
    // A mode entered as the menu enters it.
    void Enter(TMode mode) { LessonOf(w)->SetMode(mode); }
};
