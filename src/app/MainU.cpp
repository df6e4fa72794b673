#include "app/MainU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "app/AccountDialogs.h"
#include "app/SlideArea.h"
#include "app/TopBar.h"
#include "attachments/AudioBox.h"
#include "attachments/ChartBox.h"
#include "attachments/GraphChart.h"
#include "board/Board.h"
#include "board/BoardTools.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideView.h"
#include "controls/Colors.h"
#include "controls/CustomDialogU.h"
#include "controls/DialogKit.h"
#include "controls/Theme.h"
#include "controls/ToolColumn.h"
#include "controls/gbutton.h"
#include "quiz/ClassQuizProjector.h"
#include "quiz/ClassQuizStudentView.h"
#include "quiz/VictorinaRun.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/GlobalPath.h"
#include "storage/SafeSave.h"
#include "storage/StorageError.h"
#include "storage/Users.h"

TMainF::TMainF(QWidget* parent, TStart start) : QWidget(parent) {
    setObjectName(QStringLiteral("MainF"));
    setWindowTitle(QStringLiteral("Лектавия"));
    setMinimumSize(1000, 700);
    resize(1280, 700);
    setFont(ThemeFont(12));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(clWindowBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    Lesson = new TLesson(this);
    TopBar = new TTopBar(this);
    connect(Lesson, &TLesson::Entered, TopBar, &TTopBar::EnterMode);
    if (start == tsAtOnce) BuildRest();
    FCustomDialog.SetMaker([this] { return new TCustomDialogF(this); });
    FDialogKit = std::make_unique<TProgramDialogKit>([this] { return FCustomDialog.get(); }, this,
                                                     static_cast<TDimmer*>(this));
    SetProgramDialogKit(FDialogKit.get());
    // A click or a key that comes before the rest is built builds it first.
    if (!FRestBuilt) qApp->installEventFilter(this);
}

TMainF::~TMainF() {
    SetProgramDialogKit(nullptr);
    if (!FRestBuilt) {
        qApp->removeEventFilter(this);
        return;
    }
    Menu->MenuDestroy();
    AudioBox->MusicStop();
}

void TMainF::BuildRest() {
    if (FRestBuilt) return;
    FRestBuilt = true;
    qApp->removeEventFilter(this);
    // The registries are read while the controls are built.
    FRegistriesReading = std::make_unique<TRegistriesReading>();
    CreateSubsystems();
    WireLesson();
    // Missing registry files are a first start: empty registries, no message.
    // A file that is there but cannot be read is said once; the program runs on.
    RunStorageAction([this] { FRegistriesReading->TakeTeachers(Lesson->Teachers()); });
    RunStorageAction([this] { FRegistriesReading->TakeStudents(Lesson->Students()); });
    FRegistriesReading.reset();
    Lesson->Change({true, mNone, true, utNone, {}, {}});
    FormResize();  // the window may have its final size already
}

void TMainF::AfterFirstPaint() {
    BuildRest();
    // A save killed halfway can leave its temporary file beside the target.
    // No reader takes one for data, so they are cleared away once the window
    // has been painted: walking a year of result files never holds back the
    // first paint.
    SweepStaleTempFiles();
    // The start-up jingle begins once the window is up; measuring the track
    // never holds back its first paint.
    AudioBox->PlayIntro(JoinPath({GetGlobalPath(), QStringLiteral("intro.mp3")}));
    emit Started();
}

void TMainF::CreateSubsystems() {
    // The frame: the slide area first, so the top bar and the tool column
    // stay above it.
    Area = new TSlideArea(this, *Lesson, TopBar->Pictures());
    Column = new TToolColumn(this, TTopBar::Height);
    // The slide on screen and the work on it; the subsystems below are
    // plugged into it at the end.
    Session = new TSlideSession(*Lesson, this);
    // The main menu panel and the dimming layer. The other panels open over
    // the same layer.
    Menu = new TMainMenu(this, *this, *Lesson, *Session);
    // The board control and the floating objects over it with its buttons,
    // the chart and the audio box with theirs (all hidden).
    Board = new TBoard(*Area, *Lesson, *Menu, *Session, this);
    Board->FormCreate();
    auto* boardTools = new TBoardTools(*Board, *Lesson, *Session, *Column, this);
    ChartBox = new TChartBox(this);
    ChartBox->MakeTools(*Column);
    AudioBox = new TAudioBox(this);
    AudioBox->MakeTools(*Column);
    // The caption and the results grid with their buttons; the quiz strip
    // with its clock, variant toggles and "ДАЛЕЕ" (the tool column ends above it).
    Results = new TResultsView(*this, *Lesson, *Menu, *Column, this);
    Victorina = new TVictorinaRun(*Lesson, *Menu, *Session, this);
    Column->SetBottomStrip(Victorina->Strip());
    // The class quiz: the teacher's projector screen (its mode) with its tool
    // button in quiz management, and the student's screen over the slide area.
    Projector = new TClassQuizProjector(*Lesson, this, TTopBar::Height);
    new TClassQuizStartButton(*Lesson, *Session, *Column, *Projector);
    ClassQuizStudent = new TClassQuizStudentView(*Lesson, this, TTopBar::Height);
    // The top bar, made first for the first paint, takes its place in the
    // stacking here: above the slide area and the tool column, below the
    // menu's dimming layer and panel.
    TopBar->Raise();
    Menu->ShadowBGRA->raise();
    Menu->MainMenuPanel->raise();
    Menu->ShadowBGRA->SetSelfTinted({Results->Grid()});
    // The catalogue panel opens at the left edge over the same dimming layer.
    Catalogue = new TCatalogue(*Area, *Lesson, *Menu, *Session, this);
    Menu->NavidationMenuPanel = Catalogue->Panel();
    // Running class quizzes come first in the student's quiz list.
    Catalogue->ClassQuizEntries = [this](const QString& teacher) { return ClassQuizStudent->Entries(teacher); };
    connect(Catalogue, &TCatalogue::ClassQuizChosen, ClassQuizStudent, &TClassQuizStudentView::Join);
    SlideView = new TSlideView(*Area, *Lesson, *Session, Area->ViewControls(), *Column,
                               TSlideToolSets{boardTools, ChartBox, AudioBox, Board}, this);
    Area->Plug({Board, ChartBox, AudioBox, Menu, Victorina, SlideView});
    Session->Plug({SlideView, Board, ChartBox, AudioBox, Catalogue, Victorina});
    Accounts = std::make_unique<TAccountDialogs>(*Lesson);
    Packages = new TPackageDialogs(*this, *Lesson, this);

    // ---- wiring --------------------------------------------------------------------
    connect(Area->PrevGB, &TGButton::clicked, Session, &TSlideSession::Prev);
    connect(Area->NextGB, &TGButton::clicked, Session, &TSlideSession::Next);
    connect(Area->SaveGB, &TGButton::clicked, Session, &TSlideSession::Save);
    connect(Area->CancelGB, &TGButton::clicked, Session, &TSlideSession::Cancel);
    connect(Area->EditNameGB, &TGButton::clicked, Session, &TSlideSession::Rename);
    connect(Area->EditTextGB, &TGButton::clicked, Session, &TSlideSession::ChangeText);
    connect(TopBar, &TTopBar::MenuClicked, Menu, &TMainMenu::MenuGBClick);
    // The menu's entries that open a dialog or close the program.
    const auto account = [this](void (TAccountDialogs::*show)()) {
        return [this, show] { (Accounts.get()->*show)(); };
    };
    connect(Menu, &TMainMenu::TeacherLoginChosen, this, account(&TAccountDialogs::ShowTeacherLoginDlg));
    connect(Menu, &TMainMenu::StudentLoginChosen, this, account(&TAccountDialogs::ShowStudentLoginDlg));
    connect(Menu, &TMainMenu::TeacherAddChosen, this, account(&TAccountDialogs::ShowTeacherAddDlg));
    connect(Menu, &TMainMenu::TeacherEditChosen, this, account(&TAccountDialogs::ShowTeacherEditDlg));
    connect(Menu, &TMainMenu::StudentAddChosen, this, account(&TAccountDialogs::ShowStudentAddDlg));
    connect(Menu, &TMainMenu::StudentEditChosen, this, account(&TAccountDialogs::ShowStudentEditDlg));
    connect(Menu, &TMainMenu::ImportPackageChosen, Packages, &TPackageDialogs::ShowImportPackageDlg);
    connect(Menu, &TMainMenu::ExportPackageChosen, Packages, &TPackageDialogs::ShowExportPackageDlg);
    connect(Menu, &TMainMenu::CloseProgramChosen, this, &TMainF::close);
    connect(TopBar, &TTopBar::CatalogueClicked, Catalogue, &TCatalogue::MenuNavigationGBClick);
    // A package brought into the catalogue shown: its tree is read again.
    connect(Packages, &TPackageDialogs::CatalogueChanged, Catalogue, &TCatalogue::LoadTreeView);
    // A quiz double-clicked in the student's quiz list starts the run, whose
    // questions are turned with the manual tool.
    connect(Catalogue, &TCatalogue::VictorinaChosen, Victorina,
            [this](const QString& teacher, const QString& tema, const QString& podtema, const QString& entry) {
                if (ClassQuizStudent->Running()) return;  // one quiz at a time
                Victorina->StartVictorina(teacher, podtema.isEmpty() ? tema : tema + QLatin1Char('/') + podtema,
                                          entry);
            });
    connect(Victorina, &TVictorinaRun::QuestionsBegin, Board, [this] { Board->TakeTool(ptManual); });
    // A swipe over the board, the chart or the audio box turns the slides.
    connect(Board, &TBoard::PrevSlideRequested, Session, &TSlideSession::Prev);
    connect(Board, &TBoard::NextSlideRequested, Session, &TSlideSession::Next);
    connect(ChartBox, &TChartBox::Pressed, Board, &TBoard::MusicBoxPMouseDown);
    connect(ChartBox, &TChartBox::Released, Board, &TBoard::MusicBoxPMouseUp);
    connect(AudioBox, &TAudioBox::BoxPressed, Board, &TBoard::MusicBoxPMouseDown);
    connect(AudioBox, &TAudioBox::BoxReleased, Board, &TBoard::MusicBoxPMouseUp);
    // The arrow over the chart while the menu's dimming layer is up; the
    // layer tints the chart itself, as it does the results grid.
    ChartBox->SetDimmer(Menu);
    connect(ChartBox, &TChartBox::ChartMade, Menu,
            [this](TGraphChart* chart) { Menu->ShadowBGRA->SetSelfTinted({chart, Results->Grid()}); });
}

void TMainF::WireLesson() {
    // A mode entered: whatever is on screen goes, each part by itself...
    connect(Lesson, &TLesson::Leaving, Victorina, &TVictorinaRun::LeaveMode);
    connect(Lesson, &TLesson::Leaving, AudioBox, &TAudioBox::LeaveMode);
    connect(Lesson, &TLesson::Leaving, Column, &TToolColumn::Hide);
    connect(Lesson, &TLesson::Leaving, Board, &TBoard::LeaveMode);
    connect(Lesson, &TLesson::Leaving, SlideView, &TSlideView::LeaveMode);
    connect(Lesson, &TLesson::Leaving, Results, &TResultsView::LeaveMode);
    connect(Lesson, &TLesson::Leaving, ChartBox, &TChartBox::LeaveMode);
    connect(Lesson, &TLesson::Leaving, Area, &TSlideArea::LeaveMode);
    connect(Lesson, &TLesson::Leaving, Projector, &TClassQuizProjector::LeaveMode);
    connect(Lesson, &TLesson::Leaving, ClassQuizStudent, &TClassQuizStudentView::LeaveMode);
    // ...then the menu's entries are built for the mode, and the parts that
    // have something in it show themselves: the results, the free board
    // (then the board's tool), the catalogues.
    connect(Lesson, &TLesson::Entered, Menu, &TMainMenu::MenuCreate);
    connect(Lesson, &TLesson::Entered, Results, &TResultsView::EnterMode);
    connect(Lesson, &TLesson::Entered, Board, &TBoard::EnterMode);
    connect(Lesson, &TLesson::Entered, Catalogue, &TCatalogue::EnterMode);
    connect(Lesson, &TLesson::Entered, Projector, &TClassQuizProjector::EnterMode);
    connect(Lesson, &TLesson::UserChanged, Menu, &TMainMenu::ShowUser);
}

// ---- the hosts' sides ---------------------------------------------------------------

QRect TMainF::ResultsArea() const {
    const int left = TToolColumn::Width;
    const int top = TTopBar::Height + 10;
    return QRect(left, top, width() - left - 10, height() - top - 10);
}

void TMainF::TintSelfTinted(bool dark) {
    // The layer can come up while the window is still being built.
    if (ChartBox && ChartBox->Visible()) ChartBox->Shadow(dark);
    if (Results && Results->GridShown()) Results->ShadowStringGrid(dark);
}

bool TMainF::SettleSlideWork() { return !FRestBuilt || Session->SettleWork(); }

void TMainF::Dim(bool on) {
    BuildRest();  // a message can come before the rest is built: the layer is part of it
    Menu->Dim(on);
}

bool TMainF::Dimmed() const { return FRestBuilt && Menu->Dimmed(); }

// ---- window events --------------------------------------------------------------------

void TMainF::FormResize() {
    TopBar->Place();
    if (!FRestBuilt) return;  // only the top bar so far
    Menu->PinMenuPanel();
    if (!Victorina->Strip()->isHidden()) Victorina->SetVictorinaControlsPosition();
    if (Column->Shown()) Column->Place();
    switch (Lesson->Mode()) {
        case mPaint:
            Area->FollowResize();
            break;
        case mTeacherVictorina:
        case mTeacherDemonstration:
            SlideView->PlaceNavButtons();
            SlideView->Relayout();
            break;
        case mStudentVictorina:
            if (Victorina->Running()) Victorina->ShowVictorina();
            break;
        case mTeacherVictorinaStat:
            Results->SetStatControlsPosition();
            Results->SetStatColWidth();
            break;
        default:
            break;
    }
}

void TMainF::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormResize();
}

void TMainF::closeEvent(QCloseEvent* e) {
    if (!SettleSlideWork()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

bool TMainF::event(QEvent* e) {
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Paint && FFirstPaintDue) {
        FFirstPaintDue = false;
        QTimer::singleShot(0, this, &TMainF::AfterFirstPaint);
    }
    return done;
}

namespace {
// What a user does to a window: whatever handles it may need every control.
bool IsUserInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool TMainF::eventFilter(QObject* watched, QEvent* e) {
    // Until the rest is built the application's events pass here first.
    if (!FRestBuilt && IsUserInput(e->type())) BuildRest();
    return QWidget::eventFilter(watched, e);
}
