#pragma once
// A board, a chart, an audio box and a quiz run that do nothing but note what
// they are asked, for tests of the parts that only look at them, fill them or
// stop them; a test overrides what it watches.

#include <QImage>
#include <QStringList>

#include "session/SlidePorts.h"

// A white board (a test paints Pic); it notes the tool kept aside and brought
// back ("keep", "restore"), the pictures loaded and the pictures put back.
struct TIdleSlideBoard : TSlideBoard {
    QImage Pic{40, 30, QImage::Format_RGB32};
    QStringList Tool;
    QStringList Loaded;
    QList<QImage> PutBack;
    TIdleSlideBoard() { Pic.fill(Qt::white); }
    void SettleObjects() override {}
    void DropObjects() override {}
    void Reset() override {}
    int Height() const override { return Pic.height(); }
    void LoadPicture(const QString& path) override { Loaded << path; }
    QImage Picture() const override { return Pic; }
    void PutPicture(const QImage& picture) override { PutBack << picture; }
    void KeepTool() override { Tool << QStringLiteral("keep"); }
    void RestoreTool() override { Tool << QStringLiteral("restore"); }
};

// A chart that notes the slide file of each table it shows and the files it
// is asked to write its picture to (it writes none).
struct TIdleSlideChart : TSlideChart {
    QStringList Tables;
    QStringList Pictures;
    void ShowTable(const QString& slideFile, const QString&) override { Tables << slideFile; }
    void SaveTable(const QString&) override {}
    void WritePicture(const QString& path) override { Pictures << path; }
    bool Visible() const override { return false; }
};

// The track put into the box is its track.
struct TIdleSlideAudio : TSlideAudio {
    QString Track;
    void LoadMP3(const QString& path) override { Track = path; }
    void MusicStop() override {}
    QString SlideMP3FileName() const override { return Track; }
    bool MusicPlaying() const override { return false; }
};

struct TIdleSlideQuiz : TSlideQuiz {
    void ShowVictorinaControls(bool) override {}
    void SetVictorinaVariantButton(int, bool) override {}
    void ShowVictorinaAnswerState() override {}
    void SetVictorinaVariantButtonsPosition() override {}
    int QuestionIndex() const override { return 0; }
    int QuestionCount() const override { return 0; }
    bool Running() const override { return false; }
    void Interrupt(TMode) override {}
};
