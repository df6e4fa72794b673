// The class quiz where the window matters: the tool button in the tool
// column of quiz management, the projector as the window's mode under the
// top bar and the menu's dimming layer, and the student's join from the quiz
// list of the catalogue panel. The other side of the class quiz is played by
// the logic on the same temporary root.
#include <QTest>

#include "WindowFixture.h"
#include "quiz/ClassQuizProjector.h"
#include "quiz/ClassQuizStudentView.h"
#include "storage/Slide.h"
#include "storage/Tema.h"

namespace {

const QString Teacher = QStringLiteral("Иванова");

void QuizSlide(const QString& tema, const QString& name, int right) {
    TSlide s;
    s.ClearAndSetType(stVictorina);
    s.Text = QStringLiteral("Вопрос ") + name;
    s.Variants[1] = QStringLiteral("да");
    s.Variants[2] = QStringLiteral("нет");
    s.GoodAnswer[right] = true;
    s.SaveToFile(Teacher, tema, QString(), name, QStringLiteral(".v"));
}

QTreeWidgetItem* TopItem(QTreeWidget* tree, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text) return tree->topLevelItem(i);
    return nullptr;
}

}  // namespace

class ClassQuizInWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        LessonOf(w)->Teachers().List.append({Teacher, QStringLiteral("Физика"), QString()});
        LessonOf(w)->Students().List.append({QStringLiteral("Петров"), QStringLiteral("1"), QStringLiteral("7А")});
        QuizSlide(QStringLiteral("Физика"), QStringLiteral("q1"), 1);
        QuizSlide(QStringLiteral("Физика"), QStringLiteral("q2"), 2);
        TTema::Add(Teacher, QStringLiteral("Химия"), QString());  // no quiz slides
    }
    TClassQuizProjector* Projector() { return w.findChild<TClassQuizProjector*>(QStringLiteral("ClassQuizProjectorP")); }
    TClassQuizStudentView* StudentView() {
        return w.findChild<TClassQuizStudentView*>(QStringLiteral("ClassQuizStudentP"));
    }
    void SelectTopic(const QString& tema) {
        QTreeWidgetItem* item = TopItem(CatalogueOf(w)->TreeViewTV, tema);
        ASSERT_NE(item, nullptr);
        CatalogueOf(w)->TreeViewTV->setCurrentItem(item);
    }
    // Stacking among the window's children: higher is drawn over lower.
    int Stack(const QWidget* child) { return w.children().indexOf(const_cast<QWidget*>(child)); }
};

TEST_F(ClassQuizInWindow, TheToolButtonStandsInQuizManagementOnATopicWithQuizSlides) {
    LessonOf(w)->SetTeacher(LessonOf(w)->Teachers().List[0]);
    Enter(mTeacherVictorina);
    TGButton* start = Button(w, "ClassQuizGB");
    SelectTopic(QStringLiteral("Физика"));
    ASSERT_FALSE(start->isHidden());
    EXPECT_TRUE(ColumnOf(w)->Shown());
    EXPECT_LT(start->x() + start->width(), TToolColumn::Width);
    EXPECT_EQ(start->toolTip(), QStringLiteral("Провести викторину с классом"));
    SelectTopic(QStringLiteral("Химия"));
    EXPECT_TRUE(start->isHidden());
    // Not in lecture management.
    Enter(mTeacherDemonstration);
    SelectTopic(QStringLiteral("Физика"));
    EXPECT_TRUE(start->isHidden());
}

TEST_F(ClassQuizInWindow, TheProjectorIsAModeUnderTheTopBarAndTheMenu) {
    LessonOf(w)->SetTeacher(LessonOf(w)->Teachers().List[0]);
    Enter(mTeacherVictorina);
    SelectTopic(QStringLiteral("Физика"));
    dialogs.Yes();  // the defaults: 30 seconds, counts shown
    QTest::mouseClick(Button(w, "ClassQuizGB"), Qt::LeftButton);
    ASSERT_EQ(LessonOf(w)->Mode(), mTeacherClassQuiz);
    TClassQuizProjector* p = Projector();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(Label(w, "MenuTextL")->text(), QStringLiteral("ВИКТОРИНА  С  КЛАССОМ"));
    EXPECT_TRUE(Button(w, "MenuNavigationGB")->isHidden());  // no catalogue here
    EXPECT_FALSE(ColumnOf(w)->Shown());
    EXPECT_EQ(p->Quiz()->Info().Seconds, 30);
    // The whole window below the top bar, also after a resize.
    EXPECT_EQ(p->geometry(), QRect(0, 60, 1280, 640));
    w.resize(1200, 760);
    EXPECT_EQ(p->width(), 1200);
    EXPECT_EQ(p->geometry().bottom(), 759);
    // The top bar and the menu's dimming layer and panel stay over it.
    EXPECT_GT(Stack(Button(w, "MenuGB")), Stack(p));
    EXPECT_GT(Stack(MenuOf(w)->ShadowBGRA), Stack(p));
    EXPECT_GT(Stack(MenuOf(w)->MainMenuPanel), Stack(p));

    // Another mode from the menu ends the class quiz.
    TClassQuizTeacher* quiz = p->Quiz();
    LessonOf(w)->SwitchTo(mTeacherVictorina, utTeacher);
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(quiz->Phase(), TClassPhase::Ended);
}

TEST_F(ClassQuizInWindow, AStudentJoinsFromTheQuizListWhereItStandsFirst) {
    TClassQuizTeacher teacher;
    ASSERT_TRUE(teacher.Start(LessonOf(w)->Teachers(), 0, QStringLiteral("Физика")));
    LessonOf(w)->SetStudent(LessonOf(w)->Students().List[0]);
    Enter(mStudentVictorina);
    QTest::mouseClick(Button(w, "MenuNavigationGB"), Qt::LeftButton);
    TCatalogue* c = CatalogueOf(w);
    ASSERT_FALSE(c->NavidationMenuPanel->isHidden());
    c->TreeViewTV->setCurrentItem(TopItem(c->TreeViewTV, Teacher));
    ASSERT_GE(c->ListTV->topLevelItemCount(), 2);
    const QString entry = QStringLiteral("Викторина с классом: Иванова — Физика");
    EXPECT_EQ(c->ListTV->topLevelItem(0)->text(0), entry);
    EXPECT_EQ(c->ListTV->topLevelItem(1)->text(0), QStringLiteral("Физика"));

    // A double-click joins: the panel goes, the screen asks to wait.
    QTreeWidgetItem* item = c->ListTV->topLevelItem(0);
    c->ListTV->setCurrentItem(item);
    QWidget* viewport = c->ListTV->viewport();
    const QPointF at = c->ListTV->visualItemRect(item).center();
    QMouseEvent e(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
    TClassQuizStudentView* view = StudentView();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->isHidden());
    EXPECT_TRUE(c->NavidationMenuPanel->isHidden());
    EXPECT_EQ(view->Screen().Message, QStringLiteral("Ожидайте начала викторины"));
    EXPECT_GT(Stack(MenuOf(w)->ShadowBGRA), Stack(view));
    teacher.Poll();
    ASSERT_EQ(teacher.Joined().size(), 1);
    EXPECT_EQ(teacher.Joined()[0].Name, QStringLiteral("Петров"));
    // The question comes on the student's screen when the teacher moves on.
    teacher.NextQuestion();
    view->Quiz()->Poll();
    EXPECT_FALSE(view->AnswerGB->isHidden());
    EXPECT_TRUE(view->AnswerGB->isEnabled());
    EXPECT_FALSE(view->VariantGB[2]->isHidden());
}
