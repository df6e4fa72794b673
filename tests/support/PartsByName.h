#pragma once
// Controls found under a widget by their object names, for the tests that
// build a part on a plain widget and those that build the whole window.

#include <QLabel>
#include <QObject>
#include <gtest/gtest.h>

#include "controls/Shapes.h"
#include "controls/gbutton.h"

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
