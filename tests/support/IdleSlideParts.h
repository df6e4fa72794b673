#pragma once
// An audio box and a quiz run that do nothing, for tests of the parts that
// only look at them or stop them; a test overrides what it watches.

#include "session/SlidePorts.h"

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
