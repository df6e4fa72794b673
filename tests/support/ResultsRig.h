#pragma once
// The results view on a plain window with its tool column and a lesson, the
// window's side played by the rig: the area right of the tool column below a
// 60 high top bar, no dimming layer; the lesson's mode switch reaches the
// column and the view as the window wires them.

#include <QWidget>

#include "controls/MenuLayer.h"
#include "controls/ToolColumn.h"
#include "quiz/ResultsView.h"
#include "session/Lesson.h"

class TResultsRig : public TResultsHost, public TMenuLayer {
public:
    static constexpr int TopBar = 60;
    TLesson Lesson;
    QWidget Window;
    TToolColumn* Column = nullptr;
    TResultsView* View = nullptr;

    TResultsRig() {
        Window.resize(1280, 700);
        Column = new TToolColumn(&Window, TopBar);
        View = new TResultsView(*this, Lesson, *this, *Column, &Window);
        QObject::connect(&Lesson, &TLesson::Leaving, Column, &TToolColumn::Hide);
        QObject::connect(&Lesson, &TLesson::Leaving, View, &TResultsView::LeaveMode);
        QObject::connect(&Lesson, &TLesson::Entered, View, &TResultsView::EnterMode);
    }
    QRect ResultsArea() const override {
        const int left = TToolColumn::Width;
        const int top = TopBar + 10;
        return QRect(left, top, Window.width() - left - 10, Window.height() - top - 10);
    }
    void HideMenuNow() override {}
    void ShowLeftPanelNow(QWidget*) override {}
    bool Dimmed() const override { return false; }
};
