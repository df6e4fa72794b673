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

#include "app/MainMenu.h"
#include "app/MainU.h"
#include "attachments/AudioBox.h"
#include "attachments/ChartBox.h"
#include "attachments/GraphChart.h"
#include "board/Board.h"
#include "catalogue/Catalogue.h"
#include "controls/CustomDialogU.h"
#include "controls/DialogKit.h"
#include "controls/Shapes.h"
#include "controls/gbutton.h"
#include "controls/gprogressbar.h"
#include "quiz/ResultsView.h"
#include "quiz/StatGrid.h"
#include "quiz/VictorinaRun.h"
#include "session/SlideSession.h"

// The child of w named name; a test failure when there is none.
template <class T = QWidget>
T* Part(const QObject& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (!found) ADD_FAILURE() << "the window has no " << name;
    return found;
}
template <class T = QWidget>
T* Part(const QObject* w, const char* name) {
    return Part<T>(*w, name);
}

inline TGButton* Button(const QObject& w, const char* name) { return Part<TGButton>(w, name); }
inline TGButton* Button(const QObject* w, const char* name) { return Part<TGButton>(w, name); }
inline QLabel* Label(const QObject& w, const char* name) { return Part<QLabel>(w, name); }
inline QLabel* Label(const QObject* w, const char* name) { return Part<QLabel>(w, name); }
inline TFilledRect* Shape(const QObject& w, const char* name) { return Part<TFilledRect>(w, name); }
inline TFilledRect* Shape(const QObject* w, const char* name) { return Part<TFilledRect>(w, name); }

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

// The window's side of the interfaces its subsystems declare.
inline TSlideViewHost& ViewHostOf(TMainF& w) { return w; }
inline TResultsHost& ResultsHostOf(TMainF& w) { return w; }

// Work on a slide begins as the catalogue's add and edit buttons begin it: a
// new slide like the shown one is made, or the shown slide is edited; the
// board keeps the teacher's tool aside and takes the brush.
inline void StartMaking(const QObject& w) {
    TSlideSession* s = SessionOf(w);
    const TSlide made = s->Shown();
    s->StartMaking(made);
}
inline void StartEditing(const QObject& w) { SessionOf(w)->StartEditingShown(); }
