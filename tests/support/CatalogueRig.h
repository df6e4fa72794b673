#pragma once
// The catalogue panel without the main window: a plain window to hold it, the
// slide session it works with, and the window's side played by the rig (the
// lesson with its mode and teacher, the menu layer, which opens the panel at
// the left edge as the window's does). The parts the session reaches are
// stand-ins: a presenter that records every slide it is asked to show, a board
// that records its tool kept aside, a chart and an audio box that keep
// nothing, and no quiz. The catalogue is the session's list and follows the
// lesson's mode, as in the program.

#include <QSize>
#include <QStringList>
#include <QWidget>

#include "IdleSlideParts.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueHost.h"
#include "controls/MenuLayer.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/Slide.h"

// The name of every slide put on screen, in order; an empty name for a
// cleared slide area.
struct TRecordingPresenter : TSlidePresenter {
    QStringList Shown;
    void ShowSlide(const TSlide* s) override { Shown << (s ? s->Name : QString()); }
    void ReplaceSlide(const TSlide&) override {}
};

class TCatalogueRig : public TCatalogueHost, public TMenuLayer {
public:
    TLesson Lesson;
    QWidget* OpenPanel = nullptr;  // the panel over the dimming layer, if any

    QWidget Window;
    TRecordingPresenter Presenter;
    TIdleSlideBoard Board;
    TIdleSlideChart Chart;
    TIdleSlideAudio Audio;
    TIdleSlideQuiz Quiz;
    TSlideSession Session{Lesson};
    TCatalogue* Catalogue = nullptr;  // the window's child

    TCatalogueRig() {
        Window.resize(1280, 700);
        Catalogue = new TCatalogue(*this, Lesson, *this, Session, &Window);
        Session.Plug({&Presenter, &Board, &Chart, &Audio, Catalogue, &Quiz});
        QObject::connect(&Lesson, &TLesson::Entered, Catalogue, &TCatalogue::EnterMode);
    }

    // A mode entered for a user as the window enters it: the teacher's
    // catalogue modes empty the shown record and load the topics, the
    // student's quiz mode loads the teachers, the others show no slide.
    void Enter(TMode mode, const QString& teacher) {
        TTeacher t;
        t.TeacherName = teacher;
        Lesson.SetTeacher(t);
        Lesson.SetMode(mode);
        if (mode != mTeacherDemonstration && mode != mTeacherVictorina && mode != mStudentVictorina)
            Session.ShowNone();
    }

    // The window's side.
    QSize ImportFrameSize(const TSlide&) override { return {1100, 560}; }
    void HideMenuNow() override {
        if (OpenPanel) OpenPanel->hide();
        OpenPanel = nullptr;
    }
    void ShowLeftPanelNow(QWidget* panel) override {
        OpenPanel = panel;
        panel->setGeometry(0, 0, panel->width(), Window.height());
        panel->show();
        panel->raise();
    }
    bool Dimmed() const override { return OpenPanel != nullptr; }
};
