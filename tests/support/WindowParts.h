#pragma once
// A built main window's controls and subsystems, found by their object names
// (each control's name is the one the window gives it), and the window's side
// of the hosts' interfaces. Tests drive the window through these instead of
// its members.

#include <QAction>
#include <QLabel>
#include <QList>
#include <QObject>
#include <gtest/gtest.h>

#include "PartsByName.h"
#include "app/MainMenu.h"
#include "app/MainU.h"
#include "app/SlideArea.h"
#include "attachments/AudioBox.h"
#include "attachments/ChartBox.h"
#include "attachments/GraphChart.h"
#include "board/Board.h"
#include "board/BoardTools.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideView.h"
#include "controls/CustomDialogU.h"
#include "controls/DialogKit.h"
#include "controls/Shapes.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "controls/gprogressbar.h"
#include "quiz/ResultsView.h"
#include "quiz/StatGrid.h"
#include "quiz/VictorinaRun.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"

// The subsystems.
#define LEKTAVIA_WINDOW_PART(Fn, Type, Name)                                          \
    inline Type* Fn(const QObject& w) { return Part<Type>(w, Name); }               \
    inline Type* Fn(const QObject* w) { return Part<Type>(w, Name); }
LEKTAVIA_WINDOW_PART(SessionOf, TSlideSession, "SlideSession")
LEKTAVIA_WINDOW_PART(BoardOf, TBoard, "Board")
LEKTAVIA_WINDOW_PART(CatalogueOf, TCatalogue, "Catalogue")
LEKTAVIA_WINDOW_PART(ResultsOf, TResultsView, "ResultsView")
LEKTAVIA_WINDOW_PART(RunOf, TVictorinaRun, "Victorina")
LEKTAVIA_WINDOW_PART(MenuOf, TMainMenu, "MainMenu")
LEKTAVIA_WINDOW_PART(AudioOf, TAudioBox, "AudioBox")
LEKTAVIA_WINDOW_PART(ChartBoxOf, TChartBox, "ChartBox")
LEKTAVIA_WINDOW_PART(LessonOf, TLesson, "Lesson")
LEKTAVIA_WINDOW_PART(SlideViewOf, TSlideView, "SlideView")
LEKTAVIA_WINDOW_PART(ColumnOf, TToolColumn, "ToolColumn")
#undef LEKTAVIA_WINDOW_PART

// The window's generic dialog (the program's dialog kit makes it when first
// asked for), also while a test's kit is in use.
inline TCustomDialogF* GenericDialogOf(const QObject&) {
    return dynamic_cast<TProgramDialogKit&>(ProgramDialogKit()).CustomDialog();
}

// The slide chart, made when first asked for.
inline TGraphChart* ChartOf(const QObject& w) { return ChartBoxOf(w)->Chart(); }
inline TGraphChart* ChartOf(const QObject* w) { return ChartOf(*w); }

// The 23 buttons of the tool column, in creation order.
inline QList<TGButton*> ToolButtonsOf(const QObject& w) {
    QList<TGButton*> tools;
    for (TGButton* b : w.findChildren<TGButton*>(Qt::FindDirectChildrenOnly)) {
        const QString n = b->objectName();
        if (n.startsWith(QLatin1String("Tool")) && n.endsWith(QLatin1String("GB"))) tools << b;
    }
    return tools;
}

// The slide area as the slide view drives it: the area places and shows the
// attachment's box (its side of TSlideViewHost), the view shows the slide
// buttons and the attachment's tool set (the board's, the chart box's or the
// audio box's) in the tool column.
struct TSlideFrame {
    TMainF& w;
    void PlaceSlideBox(int attachment) { Part<TSlideArea>(w, "SlideArea")->PlaceSlideBox(attachment); }
    void ShowSlideBox(int attachment, bool visible) {
        Part<TSlideArea>(w, "SlideArea")->ShowSlideBox(attachment, visible);
    }
    void ShowNavButtons(TNavButton left, TNavButton right) { SlideViewOf(w)->ShowNavButtons(left, right); }
    void ShowSlideTools(int attachment) {
        TToolSet* set = attachment == tiImage   ? static_cast<TToolSet*>(w.findChild<TBoardTools*>())
                        : attachment == tiGraph ? static_cast<TToolSet*>(ChartBoxOf(w))
                                                : static_cast<TToolSet*>(AudioOf(w));
        ASSERT_NE(set, nullptr);
        set->ShowTools(*SlideViewOf(w));
    }
    void HideSlideTools() { ColumnOf(w)->Hide(); }
    void PlaceToolColumn() { ColumnOf(w)->Place(); }
};
inline TSlideFrame SlideFrameOf(TMainF& w) { return TSlideFrame{w}; }

// Work on a slide begins as the catalogue's add and edit buttons begin it: a
// new slide like the shown one is made, or the shown slide is edited; the
// board keeps the teacher's tool aside and takes the brush.
inline void StartMaking(const QObject& w) {
    TSlideSession* s = SessionOf(w);
    const TSlide made = s->Shown();
    s->StartMaking(made);
}
inline void StartEditing(const QObject& w) { SessionOf(w)->StartEditingShown(); }
