// Pictures of the catalogue panel and the two slide dialogs, for looking at
// by eye (part of the on-demand screenshot tool).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTreeWidget>

#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "app/MainU.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideSelectTypeU.h"
#include "catalogue/SlideTextAndVariantsU.h"
#include "storage/Slide.h"
#include "storage/Tema.h"
#include "WindowParts.h"

namespace {

// Makes JPEG bytes of a diagonal gradient from one colour to the other, with a white ellipse
// centred on it whose radii are a fifth of each side; for 1600×1200 that is a 320 by 240 ellipse
// at (800, 600), saved at quality 90.
QByteArray Picture(QSize size, QColor from, QColor to) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(img.rect(), g);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(size.width() / 2, size.height() / 2), size.width() / 5, size.height() / 5);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    return bytes;
}

class CatalogueScreenshots : public ::testing::Test {
protected:
    QString dir = qEnvironmentVariable("LEKTAVIA_SCREENSHOTS");
    // Constructed before anything is saved, so the slides written below and the window made in
    // each case both use the temporary storage root.
    TempRoot root;
    ScopedDialogs dlg;
    const QString T = QStringLiteral("Иванова");

    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the case body, so no pictures are
        // attempted without a folder; mkpath also makes missing parents and succeeds when the
        // folder exists.
        ASSERT_FALSE(dir.isEmpty()) << "set LEKTAVIA_SCREENSHOTS to the folder for the pictures";
        QDir().mkpath(dir);
    }
    void Save(const QImage& img, const char* name) {
        // A failed save fails the case but returns only from Save, so the case goes on to its
        // later pictures.
        ASSERT_TRUE(img.save(dir + QLatin1Char('/') + QLatin1String(name)));
    }
    // Saves a slide of the given type and attachment kind under teacher, theme and optional
    // subtheme; with a suffix, the bytes go to
    // teacher/<teacher>/<theme>/[<subtheme>/]<name><extension><suffix> under the temporary root,
    // and without one no attachment file is written.
    void Slide(const QString& teacher, const QString& tema, const QString& podtema, const QString& name,
               int type, int attachment, const QByteArray& file = {}, const char* suffix = nullptr) {
        TSlide s;
        s.ClearAndSetType(type);
        s.Name = name;
        s.TypeInteraktiv = attachment;
        s.SaveToFile(teacher, tema, podtema, name, s.GetExtension());
        if (suffix) {
            QString rel = QStringLiteral("teacher/") + teacher + '/' + tema + '/';
            // An empty subtheme adds no folder level.
            if (!podtema.isEmpty()) rel += podtema + '/';
            root.Put(rel + name + s.GetExtension() + QLatin1String(suffix), file);
        }
    }
};

TEST_F(CatalogueScreenshots, LectureCatalogueAndStudentQuizzes) {
    TTema::Add(T, QStringLiteral("Алгебра"), QStringLiteral("Дроби"));
    TTema::Add(T, QStringLiteral("Алгебра"), QStringLiteral("Уравнения и неравенства с параметром"));
    TTema::Add(T, QStringLiteral("Геометрия"), QString());
    const QString a = QStringLiteral("Алгебра");
    Slide(T, a, {}, QStringLiteral("Числовая прямая"), stDemonstration, tiImage,
          Picture({1600, 1200}, Qt::darkBlue, Qt::cyan), ".jpg");
    Slide(T, a, {}, QStringLiteral("Портрет Евклида"), stDemonstration, tiImage,
          Picture({600, 1200}, Qt::darkRed, Qt::yellow), ".jpg");
    Slide(T, a, {}, QStringLiteral("Рост населения по годам"), stDemonstration, tiGraph, "-", ".g");
    Slide(T, a, {}, QStringLiteral("Песня о таблице умножения"), stDemonstration, tiMusic, "ID3", ".mp3");
    // No suffix is passed here, so this slide has no attachment file beside it.
    Slide(T, a, {}, QStringLiteral("Очень длинное название слайда, которое не помещается в одну строку"),
          stDemonstration, tiImage);
    // Three quiz slides share one name: one in a subtheme, one at theme level, and one under
    // another teacher and theme.
    Slide(T, a, QStringLiteral("Дроби"), QStringLiteral("Вопрос"), stVictorina, tiImage);
    Slide(T, a, {}, QStringLiteral("Вопрос"), stVictorina, tiImage);
    Slide(QStringLiteral("Петров"), QStringLiteral("Физика"), QStringLiteral("Механика"), QStringLiteral("Вопрос"),
          stVictorina, tiImage);

    TMainF w;
    w.resize(1280, 700);
    w.show();
    w.SetTeacher(TTeacher{T, QStringLiteral("Математика"), QString()});
    w.SetMode(mTeacherDemonstration);
    // The first theme is expanded and the second list entry selected before the navigation button
    // is clicked for the lecture picture.
    CatalogueOf(w)->TreeViewTV->topLevelItem(0)->setExpanded(true);
    CatalogueOf(w)->SelectListIndex(1);
    CatalogueOf(w)->MenuNavigationGBClick();
    Save(w.grab().toImage(), "catalogue_lectures.png");

    // The same window is then switched to a student in the student quiz mode and navigated again
    // for the second picture.
    w.SetStudent(TStudent{QStringLiteral("Оля"), QStringLiteral("1"), QStringLiteral("5А")});
    w.SetMode(mStudentVictorina);
    CatalogueOf(w)->MenuNavigationGBClick();
    Save(w.grab().toImage(), "catalogue_student.png");
}

TEST_F(CatalogueScreenshots, SlideDialogs) {
    TSlideSelectTypeF kind;
    kind.show();
    Save(kind.grab().toImage(), "slide_kind.png");

    TSlideTextAndVariantsF text;
    TSlide quiz;
    quiz.ClearAndSetType(stVictorina);
    quiz.Text = QStringLiteral("Сколько будет 2 + 2?");
    // Six variant slots, the first and the last two empty; GoodAnswer marks only the third slot,
    // the one holding the right sum.
    quiz.Variants = {QString(), QStringLiteral("три"), QStringLiteral("четыре"), QStringLiteral("пять"), QString(),
                     QString()};
    quiz.GoodAnswer = {false, false, true, false, false, false};
    text.SSlide = &quiz;
    text.show();
    Save(text.grab().toImage(), "slide_text_quiz.png");
    // Each picture follows a fresh show() with SSlide already pointing at the slide to draw.
    text.hide();
    TSlide demo;
    demo.ClearAndSetType(stDemonstration);
    demo.Text = QStringLiteral("Текст слайда");
    text.SSlide = &demo;
    text.show();
    Save(text.grab().toImage(), "slide_text_demonstration.png");
}

}  // namespace
