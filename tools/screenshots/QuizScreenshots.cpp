// Pictures of a running quiz: a question open, a right and a wrong answer.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "app/MainU.h"
#include "controls/gbutton.h"
#include "quiz/VictorinaRun.h"
#include "storage/Slide.h"
#include "WindowParts.h"

namespace {

class QuizScreenshotTest : public ::testing::Test {
protected:
    QString dir = qEnvironmentVariable("LEKTAVIA_SCREENSHOTS");
    TempRoot root;
    ScopedDialogs dialogs;
    // Members are built in declaration order, so the window is made after the temporary root
    // points storage at the temporary folder, and destroyed before it.
    TMainF w;
    void SetUp() override {
        ASSERT_FALSE(dir.isEmpty()) << "set LEKTAVIA_SCREENSHOTS to the folder for the pictures";
        QDir().mkpath(dir);
        // One teacher and one student are registered; the student is the one set before the quiz
        // is chosen.
        w.Teachers().List.append({QStringLiteral("Иванова"), QStringLiteral("Физика"), QString()});
        w.Students().List.append({QStringLiteral("Петров"), QStringLiteral("1"), QStringLiteral("7А")});
        TSlide s;
        s.ClearAndSetType(stVictorina);
        s.Name = QStringLiteral("Преломление");
        s.Text = QStringLiteral("Что происходит с лучом света на границе воды и воздуха?");
        s.Variants[1] = QStringLiteral("Он преломляется");
        s.Variants[2] = QStringLiteral("Он исчезает");
        // Three of the six variants are filled; slots 1 and 4 are the good answers, which the
        // right-answer case clicks together.
        s.Variants[4] = QStringLiteral("Он частично отражается");
        s.GoodAnswer[1] = true;
        s.GoodAnswer[4] = true;
        s.TypeInteraktiv = tiImage;
        s.SaveToFile(QStringLiteral("Иванова"), QStringLiteral("Физика"), QStringLiteral("Оптика"), s.Name,
                     QStringLiteral(".v"));
        // the slide's picture: water below, air above, a ray bent at the surface
        QImage pic(800, 450, QImage::Format_RGB32);
        pic.fill(Qt::white);
        QPainter p(&pic);
        p.fillRect(0, 225, 800, 225, QColor(170, 210, 240));
        p.setPen(QPen(QColor(220, 60, 30), 5));
        // The ray meets the surface at (400, 225) and leaves it more steeply, 215 down over 120
        // across against 205 over 250, so it reads as bent.
        p.drawLine(150, 20, 400, 225);
        p.drawLine(400, 225, 520, 440);
        p.end();
        pic.save(s.FileName + QStringLiteral(".jpg"), "JPG", 90);
        w.resize(1280, 700);
        w.show();
        w.SetStudent(w.Students().List[0]);
        w.SetMode(mStudentVictorina);
        // Set before the signal, so a Yes is ready for any question asked while the chosen quiz
        // starts.
        dialogs.Yes();
        emit CatalogueOf(w)->VictorinaChosen(QStringLiteral("Иванова"), QStringLiteral("Физика"), QStringLiteral("Оптика"),
                          QStringLiteral("Физика/Оптика"));
        // The run's timer handler is called directly, which advances the run without waiting on a
        // real timer.
        for (int i = 0; i < 267; ++i) RunOf(w)->VictorinaTimerTimer();
    }
    void Save(const char* name) {
        // Pending events from the clicks are handled before the grab so the picture shows their
        // effect.
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.grab().toImage().save(dir + QLatin1Char('/') + QLatin1String(name)));
    }
};

TEST_F(QuizScreenshotTest, QuestionOpen) {
    QTest::mouseClick(RunOf(w)->VariantGB[1], Qt::LeftButton);
    Save("quiz_question.png");
}

TEST_F(QuizScreenshotTest, RightAnswer) {
    QTest::mouseClick(RunOf(w)->VariantGB[1], Qt::LeftButton);
    QTest::mouseClick(RunOf(w)->VariantGB[4], Qt::LeftButton);
    QTest::mouseClick(RunOf(w)->VictorinaNextGB, Qt::LeftButton);
    Save("quiz_right.png");
}

// Only the second variant, which is not a good answer, is picked before moving on.
TEST_F(QuizScreenshotTest, WrongAnswer) {
    QTest::mouseClick(RunOf(w)->VariantGB[2], Qt::LeftButton);
    QTest::mouseClick(RunOf(w)->VictorinaNextGB, Qt::LeftButton);
    Save("quiz_wrong.png");
}

}  // namespace
