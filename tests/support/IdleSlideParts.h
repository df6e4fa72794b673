#pragma once
// A board, a chart, an audio box and a quiz run that do nothing, for tests of
// the parts that only look at them or stop them; a test overrides what it
// watches.

#include <QImage>

#include "session/SlidePorts.h"

struct TIdleSlideBoard : TSlideBoard {
    QImage Pic{40, 30, QImage::Format_RGB32};
    TIdleSlideBoard() { Pic.fill(Qt::white); }
    void SettleObjects() override {}
    void DropObjects() override {}
    void Reset() override {}
    int Height() const override { return Pic.height(); }
    void LoadPicture(const QString&) override {}
    QImage Picture() const override { return Pic; }
    void PutPicture(const QImage&) override {}
    void KeepTool() override {}
    void RestoreTool() override {}
};

struct TIdleSlideChart : TSlideChart {
    void ShowTable(const QString&, const QString&) override {}
    void SaveTable(const QString&) override {}
    void WritePicture(const QString&) override {}
    bool Visible() const override { return false; }
};

struct TIdleSlideAudio : TSlideAudio {
    void LoadMP3(const QString&) override {}
    void MusicStop() override {}
    QString SlideMP3FileName() const override { return {}; }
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
