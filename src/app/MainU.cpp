#include "app/MainU.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "app/AccountDialogs.h"
#include "app/MainMenu.h"
#include "app/MenuPictures.h"
#include "app/PackageDialogs.h"
#include "attachments/AudioBox.h"
#include "attachments/ChartBox.h"
#include "attachments/GraphChart.h"
#include "board/Board.h"
#include "board/BoardWidgets.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideView.h"
#include "controls/Colors.h"
#include "controls/CustomDialogU.h"
#include "controls/DialogKit.h"
#include "controls/Icons.h"
#include "controls/OnDemand.h"
#include "controls/Shapes.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"
#include "quiz/StatGrid.h"
#include "quiz/VictorinaRun.h"
#include "session/SlideSession.h"
#include "storage/GlobalPath.h"
#include "storage/SafeSave.h"
#include "storage/StorageError.h"

TMainF::TMainF(QWidget* parent, TStart start)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MainF"));
    setWindowTitle(QStringLiteral("Лектавия"));
    setMinimumSize(1000, 700);
    resize(1280, 700);
    setFont(ThemeFont(12));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(clWindowBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    CreateTopBar();
    if (start == tsAtOnce) BuildRest();
    FCustomDialog.SetMaker([this] { return new TCustomDialogF(this); });
    FDialogKit = std::make_unique<TProgramDialogKit>([this] { return FCustomDialog.get(); }, this, [this](bool b) {
        BuildRest();  // a message can come before the rest is built: the layer is part of it
        Menu->DimForModal(b);
    });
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
    CreateControls();
    CreateSubsystems();
    // The three shapes show no border: outline equals fill.
    ToolsP->SetPenColor(ToolsP->BrushColor());
    AudioBox->MusicBoxP->SetPenColor(AudioBox->MusicBoxP->BrushColor());
    PaintBoxP->SetPenColor(PaintBoxP->BrushColor());
    Board->FormCreate();
    WireBoard();
    SetButtonIcons();
    WireChart();
    WireSlide();
    WireAudio();
    WireResults();
    // Missing registry files are a first start: empty registries, no message.
    // A file that is there but cannot be read is said once; the program runs on.
    RunStorageAction([this] { FRegistriesReading->TakeTeachers(FTeachers); });
    RunStorageAction([this] { FRegistriesReading->TakeStudents(FStudents); });
    FRegistriesReading.reset();
    FUserType = utNone;
    ShowUser();
    FMode = mNone;
    ShowMode();
    SetMenuPanelPosition();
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

TFilledRect* TMainF::NewShape(const char* name, TColor brush) {
    auto* s = new TFilledRect(this);
    s->setObjectName(QString::fromLatin1(name));
    s->SetBrushColor(brush);
    s->SetPenColor(clBlack);
    return s;
}

TGButton* TMainF::NewNavButton(const char* name, const QString& text, const QString& hint) {
    auto* b = new TGButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(40, 40);
    b->SetRadius(20);
    b->SetText(text);
    b->setToolTip(hint);
    b->hide();
    return b;
}

QLabel* TMainF::NewLabel(const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void TMainF::CreateTopBar() {
    MenuP = NewShape("MenuP", clTeal);
    MenuP->SetPenColor(clTeal);
    MenuP->setGeometry(0, 0, width(), 60);
    MenuNavigationGB = NewNavButton("MenuNavigationGB", QString(), QString());
    MenuTextL = NewLabel("MenuTextL");
    MenuTextL->setAlignment(Qt::AlignCenter);
    MenuTextL->setFont(BoldFont(16));
    SetLabelColors(MenuTextL, clHighlightText, clTeal, true);
    MenuTextL->setText(QStringLiteral("ВЫБЕРИТЕ  РЕЖИМ  ЧЕРЕЗ  МЕНЮ"));
    MenuGB = NewNavButton("MenuGB", QString(), QStringLiteral("Меню"));
    MenuGB->show();
    // Their pictures: the icon theme's, else the drawn ones.
    FillMenuButtonImages(MenuButtonsIL);
    MenuGB->SetImages(&MenuButtonsIL);
    MenuGB->SetImageIndex(0);
    MenuNavigationGB->SetImages(&MenuButtonsIL);
    MenuNavigationGB->SetImageIndex(1);
    SetThemeIcon(MenuGB, {QStringLiteral("application-menu")});
    SetThemeIcon(MenuNavigationGB, {QStringLiteral("view-list-tree")});
    SetMenuPanelPosition();
}

TGButton* TMainF::NewToolButton(const char* name) {
    auto* b = new TGButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(16, 0, 30, 30);
    b->SetRadius(8);
    b->hide();
    ToolButtons << b;
    return b;
}

void TMainF::CreateControls() {
    // Slide area first, so the top bar and the tool column stay above it.
    PaintBoxP = NewShape("PaintBoxP", clWindowBackground);
    PaintBoxP->hide();

    SlideNameL = NewLabel("SlideNameL");
    SlideNameL->setWordWrap(true);
    SlideNameL->setAlignment(Qt::AlignCenter);
    SlideNameL->setFont(BoldFont(15));
    SetLabelColors(SlideNameL, clWhite, clWindowBackground, true);
    SlideNameL->hide();
    SlideTextAndVariantsL = NewLabel("SlideTextAndVariantsL");
    SlideTextAndVariantsL->setWordWrap(true);
    SlideTextAndVariantsL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SlideTextAndVariantsL->setFont(BoldFont(15));
    SetLabelColors(SlideTextAndVariantsL, clWhite, clWindowBackground, true);
    SlideTextAndVariantsL->hide();
    EditSlideNameGB = NewNavButton("EditSlideNameGB", QStringLiteral("✎"), QString());
    EditSlideTextAndVariantsGB = NewNavButton("EditSlideTextAndVariantsGB", QStringLiteral("✎"), QString());
    for (TGButton* b : {EditSlideNameGB, EditSlideTextAndVariantsGB}) {
        b->resize(30, 30);
        b->SetRadius(10);
    }

    // Tool column.
    ToolsP = NewShape("ToolsP", clWindowBackground);
    ToolsP->setGeometry(0, 60, 60, 640);
    ToolsP->hide();
    ToolPaintNewGB = NewToolButton("ToolPaintNewGB");
    ToolPaintNewPicGB = NewToolButton("ToolPaintNewPicGB");
    ToolSaveGB = NewToolButton("ToolSaveGB");
    ToolPrintGB = NewToolButton("ToolPrintGB");
    ToolPaintUndoGB = NewToolButton("ToolPaintUndoGB");
    ToolPaintManualGB = NewToolButton("ToolPaintManualGB");
    ToolPaintBrushGB = NewToolButton("ToolPaintBrushGB");
    ToolPaintEraserGB = NewToolButton("ToolPaintEraserGB");
    ToolPaintLineGB = NewToolButton("ToolPaintLineGB");
    ToolPaintVectorGB = NewToolButton("ToolPaintVectorGB");
    ToolPaintRectangleGB = NewToolButton("ToolPaintRectangleGB");
    ToolPaintFillRectangleGB = NewToolButton("ToolPaintFillRectangleGB");
    ToolPaintEllipseGB = NewToolButton("ToolPaintEllipseGB");
    ToolPaintFillEllipseGB = NewToolButton("ToolPaintFillEllipseGB");
    ToolPaintColorGB = NewToolButton("ToolPaintColorGB");
    ToolPaintSizeGB = NewToolButton("ToolPaintSizeGB");
    ToolPaintImageGB = NewToolButton("ToolPaintImageGB");
    ToolPaintTextGB = NewToolButton("ToolPaintTextGB");
    ToolMusicGB = NewToolButton("ToolMusicGB");
    ToolGraphGB = NewToolButton("ToolGraphGB");
    ToolStatGB = NewToolButton("ToolStatGB");
    ToolResultDeleteGB = NewToolButton("ToolResultDeleteGB");
    ToolResultGB = NewToolButton("ToolResultGB");

    // Navigation buttons.
    SlidePrevGB = NewNavButton("SlidePrevGB", QStringLiteral("‹"), QStringLiteral("Предыдущий слайд"));
    SlideNextGB = NewNavButton("SlideNextGB", QStringLiteral("›"), QStringLiteral("Следующий слайд"));
    SlideSaveGB = NewNavButton("SlideSaveGB", QStringLiteral("✓"), QStringLiteral("Сохранить изменения"));
    SlideCancelGB = NewNavButton("SlideCancelGB", QStringLiteral("✕"), QStringLiteral("Отменить изменения"));
    int picture = 2;
    for (TGButton* b : {SlidePrevGB, SlideNextGB, SlideSaveGB, SlideCancelGB}) {
        b->SetText(QString());
        b->SetImages(&MenuButtonsIL);
        b->SetImageIndex(picture++);
    }

    // User box; the main menu panel takes these in.
    UserTypeL = new QLabel;
    UserTypeL->setObjectName(QStringLiteral("UserTypeL"));
    UserNameL = new QLabel;
    UserNameL->setObjectName(QStringLiteral("UserNameL"));
    UserNameL->setWordWrap(true);
    UserI = new QLabel;
    UserI->setObjectName(QStringLiteral("UserI"));
}

void TMainF::CreateSubsystems() {
    // The slide on screen and the work on it; the subsystems below are
    // plugged into it at the end.
    Session = new TSlideSession(*this, this);
    // The main menu panel and the dimming layer; the user box moves into the
    // panel. The other panels open over the same layer.
    Menu = new TMainMenu(this, *this, *Session, TMenuUserBox{UserTypeL, UserI, UserNameL},
                         TMenuOperations{
                             [this] { Accounts->ShowTeacherLoginDlg(); },
                             [this] { Accounts->ShowStudentLoginDlg(); },
                             [this] { Accounts->ShowTeacherAddDlg(); },
                             [this] { Accounts->ShowTeacherEditDlg(); },
                             [this] { Accounts->ShowStudentAddDlg(); },
                             [this] { Accounts->ShowStudentEditDlg(); },
                             [this] { Packages->ShowImportPackageDlg(); },
                             [this] { Packages->ShowExportPackageDlg(); },
                             [this] { close(); },
                         });
    // The board control and the floating objects over it, the chart and the
    // audio box with its player, clock and controls (all hidden).
    Board = new TBoard(*this, *Menu, *Session, this);
    ChartBox = new TChartBox(this);
    AudioBox = new TAudioBox(this);
    // The caption and the results grid; the quiz strip with its clock,
    // variant toggles and "ДАЛЕЕ".
    Results = new TResultsView(*this, *Menu, this, FTeachers, FStudents);
    Victorina = new TVictorinaRun(*this, *Menu, *Session, this, FTeachers, FStudents);
    // The top bar, made first for the first paint, takes its place in the
    // stacking here: above the slide area and the tool column, below the
    // panels.
    for (QWidget* w : std::initializer_list<QWidget*>{MenuP, MenuNavigationGB, MenuTextL, MenuGB}) w->raise();
    // The menu's dimming layer and panel lie above all of it.
    Menu->ShadowBGRA->raise();
    Menu->MainMenuPanel->raise();
    Menu->ShadowBGRA->SetSelfTinted({Results->StatSG});
    // The catalogue panel opens at the left edge over the same dimming layer.
    Catalogue = new TCatalogue(*this, *Menu, *Session, this);
    Menu->NavidationMenuPanel = Catalogue->NavidationMenuPanel;
    SlideView = std::make_unique<TSlideView>(
        *this, *Session,
        TSlideViewControls{SlideNameL, SlideTextAndVariantsL, EditSlideNameGB, EditSlideTextAndVariantsGB});
    Session->Plug({SlideView.get(), Board, ChartBox, AudioBox, Catalogue, Victorina});
    Accounts = std::make_unique<TAccountDialogs>(*this);
    Packages = new TPackageDialogs(*this, this);
    // A package brought into the catalogue shown: its tree is read again.
    connect(Packages, &TPackageDialogs::CatalogueChanged, Catalogue, &TCatalogue::LoadTreeView);

    connect(MenuGB, &TGButton::clicked, Menu, &TMainMenu::MenuGBClick);
    connect(MenuNavigationGB, &TGButton::clicked, Catalogue, &TCatalogue::MenuNavigationGBClick);
    // A quiz double-clicked in the student's quiz list starts the run, whose
    // questions are turned with the manual tool.
    connect(Catalogue, &TCatalogue::VictorinaChosen, Victorina,
            [this](const QString& teacher, const QString& tema, const QString& podtema, const QString& entry) {
                Victorina->StartVictorina(teacher, podtema.isEmpty() ? tema : tema + QLatin1Char('/') + podtema,
                                          entry);
            });
    connect(Victorina, &TVictorinaRun::QuestionsBegin, Board, [this] { Board->TakeTool(ptManual); });
}

void TMainF::WireBoard() {
    struct ToolButton {
        TGButton* b;
        TPaintToolType tool;
        const char* glyph;
        const char* hint;
    };
    const ToolButton tools[] = {
        {ToolPaintManualGB, ptManual, "☝", "Ручной режим перелистывания слайдов"},
        {ToolPaintBrushGB, ptBrush, "✎", "Инструмент \"кисть\""},
        {ToolPaintEraserGB, ptEraser, "⌫", "Инструмент \"ластик\""},
        {ToolPaintLineGB, ptLine, "╱", "Инструмент \"линия\""},
        {ToolPaintVectorGB, ptVector, "↗", "Интрумент \"стрелка\""},
        {ToolPaintRectangleGB, ptRectangle, "□", "Инструмент \"прямоугольник без заливки\""},
        {ToolPaintFillRectangleGB, ptFillRectangle, "■", "Инструмент \"прямоугольник с заливкой\""},
        {ToolPaintEllipseGB, ptEllipse, "○", "Инструмент \"эллипс без заливки\""},
        {ToolPaintFillEllipseGB, ptFillEllipse, "●", "Инструмент \"эллипс с заливкой\""},
    };
    for (const ToolButton& t : tools) {
        t.b->SetText(QString::fromUtf8(t.glyph));
        t.b->setToolTip(QString::fromUtf8(t.hint));
        t.b->SetDownFixing(true);
        t.b->SetRadius(10);
        const TPaintToolType tool = t.tool;
        connect(t.b, &TGButton::clicked, Board, [this, tool] { Board->SelectTool(tool); });
    }
    struct PlainButton {
        TGButton* b;
        const char* glyph;
        const char* hint;
        std::function<void()> handler;
        bool downFixing;
    };
    const PlainButton plain[] = {
        {ToolPaintImageGB, "▧", "Вставить изображение", [this] { Board->ToolPaintImageGBClick(); }, true},
        {ToolPaintTextGB, "T", "Вставить текст", [this] { Board->ToolPaintTextGBClick(); }, true},
        {ToolPaintNewGB, "☐", "Очистить область рисования", [this] { Board->ToolPaintNewGBClick(); }, false},
        {ToolPaintNewPicGB, "▣", "Очистить и создать на основе файла изображения",
         [this] { Board->ToolPaintNewPicGBClick(); }, false},
        {ToolSaveGB, "⇩", "Сохранить в файл", [this] { ToolSaveGBClick(); }, false},
        {ToolPrintGB, "▤", "Распечатать", [this] { ToolPrintGBClick(); }, false},
        {ToolPaintUndoGB, "↶", "Отменить последнее действие", [this] { Board->ToolPaintUndoGBClick(); },
         false},
        {ToolPaintColorGB, nullptr, "Цвет линии/текста", [this] { Board->ToolPaintColorGBClick(); }, false},
        {ToolPaintSizeGB, nullptr, "Толщина линий", [this] { Board->ToolPaintSizeGBClick(); }, false},
    };
    for (const PlainButton& p : plain) {
        if (p.glyph) p.b->SetText(QString::fromUtf8(p.glyph));
        p.b->setToolTip(QString::fromUtf8(p.hint));
        p.b->SetDownFixing(p.downFixing);
        p.b->SetRadius(10);
        connect(p.b, &TGButton::clicked, Board, p.handler);
    }
    ToolPaintColorGB->SetText(ColorSymbl);
    QFont f = ToolPaintColorGB->font();
    f.setPixelSize(19);
    f.setBold(true);
    ToolPaintColorGB->setFont(f);
    ToolPaintSizeGB->SetText(QStringLiteral("5"));

    UndoAction = new QAction(this);
    UndoAction->setObjectName(QStringLiteral("UndoAction"));
    UndoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    UndoAction->setShortcutContext(Qt::WindowShortcut);
    addAction(UndoAction);
    connect(UndoAction, &QAction::triggered, Board, [this] {
        if (!ToolPaintUndoGB->isHidden()) Board->ToolPaintUndoGBClick();
    });

    connect(Board, &TBoard::ToolsChanged, this, &TMainF::ShowBoardTools);
    connect(Board, &TBoard::PrevSlideRequested, Session, &TSlideSession::Prev);
    connect(Board, &TBoard::NextSlideRequested, Session, &TSlideSession::Next);
}

// ---- button pictures ------------------------------------------------------------

void TMainF::SetButtonIcons() {
    struct Picture {
        TGButton* b;
        QStringList names;  // the first one the theme has is taken
    };
    const Picture pictures[] = {
        // tool column
        {ToolPaintNewGB, {"edit-clear-all", "edit-clear"}},  // a broom: clear the board
        {ToolPaintNewPicGB, {"document-open"}},
        {ToolSaveGB, {"document-save"}},
        {ToolPrintGB, {"document-print"}},
        {ToolPaintUndoGB, {"edit-undo"}},
        {ToolPaintManualGB, {"hand", "transform-browse"}},
        {ToolPaintBrushGB, {"draw-brush"}},
        {ToolPaintEraserGB, {"draw-eraser"}},
        {ToolPaintLineGB, {"draw-line"}},
        {ToolPaintVectorGB, {"draw-arrow"}},
        // outlined shapes are frames; the filled ones are solid
        {ToolPaintRectangleGB, {"draw-rectangle"}},
        {ToolPaintFillRectangleGB, {"gnumeric-object-rectangle"}},
        {ToolPaintEllipseGB, {"draw-ellipse"}},
        {ToolPaintFillEllipseGB, {"gnumeric-object-ellipse"}},
        {ToolPaintImageGB, {"insert-image"}},
        {ToolPaintTextGB, {"insert-text"}},
        {ToolMusicGB, {"media-album-track", "audio-x-generic"}},
        {ToolGraphGB, {"office-chart-bar"}},
        {ToolStatGB, {"view-statistics"}},
        {ToolResultDeleteGB, {"edit-delete"}},
        {ToolResultGB, {"table", "view-list-details"}},
        // top bar, navigation and slide edit buttons
        {SlidePrevGB, {"go-previous"}},
        {SlideNextGB, {"go-next"}},
        {SlideSaveGB, {"dialog-ok-apply", "dialog-ok"}},
        {SlideCancelGB, {"dialog-cancel"}},
        {EditSlideNameGB, {"edit-rename"}},
        {EditSlideTextAndVariantsGB, {"document-edit"}},
    };
    for (const Picture& p : pictures)
        if (SetThemeIcon(p.b, p.names)) p.b->SetText(QString());
    // The pen colour button shows the colour as a bar under its picture; the
    // size button keeps its number.
    FColorPickerIcon = ThemeIcon({QStringLiteral("color-picker")});
    if (!FColorPickerIcon.isNull()) ToolPaintColorGB->SetText(QString());
    ShowBoardTools();
}

void TMainF::ShowBoardTools() {
    TGButton* radio[] = {ToolPaintManualGB,        ToolPaintBrushGB,    ToolPaintEraserGB,
                         ToolPaintLineGB,          ToolPaintVectorGB,   ToolPaintRectangleGB,
                         ToolPaintFillRectangleGB, ToolPaintEllipseGB,  ToolPaintFillEllipseGB,
                         ToolPaintImageGB,         ToolPaintTextGB};
    for (TGButton* b : radio) b->SetDown(false);
    const TBoardToolsShown tools = Board->ToolsShown();
    ToolPaintColorGB->SetFontColor(tools.Color);
    if (!FColorPickerIcon.isNull())
        ToolPaintColorGB->SetIcon(WithColorBar(FColorPickerIcon, ToQColor(tools.Color)),
                                  ThemeIconFile({QStringLiteral("color-picker")}));
    ToolPaintSizeGB->SetText(QString::number(tools.Size));
    if (tools.Down == TBoardToolsShown::dImage) {
        ToolPaintImageGB->SetDown(true);
    } else if (tools.Down == TBoardToolsShown::dText) {
        ToolPaintTextGB->SetDown(true);
    } else if (tools.Tool >= ptManual && tools.Tool <= ptFillEllipse) {
        radio[tools.Tool]->SetDown(true);
    }
}

QRect TMainF::BoardFrame() const { return PaintBoxP->geometry(); }

QRect TMainF::SlideArea() const {
    const QLabel* l = SlideNameL;
    return QRect(l->x(), l->y(), l->width(), height() - l->y());
}

void TMainF::ToolSaveGBClick() {
    if (Results->GridShown()) {
        Results->ToolSaveGBClick();
        return;
    }
    // Otherwise it serves the board or the slide on screen, if any.
    if (FMode != mPaint && SlideNameL->isHidden()) return;
    // The free board saves its picture only; a slide saves what is on screen,
    // the slide being made while one is made.
    const int ti = FMode == mPaint ? tiImage : Session->OnScreen().TypeInteraktiv;
    if (ti == tiImage) Board->ToolSaveGBClick();
    if (ti == tiGraph) Session->SaveChartPicture();
    if (ti == tiMusic) Session->SaveAudioCopy();
}

void TMainF::ToolPrintGBClick() {
    if (Results->GridShown()) {
        Results->ToolPrintGBClick();
        return;
    }
    // Otherwise it serves the board or the slide on screen, if any.
    if (FMode != mPaint && SlideNameL->isHidden()) return;
    Board->ToolPrintGBClick();
}

void TMainF::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormResize();
}

bool TMainF::event(QEvent* e) {
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Paint && FFirstPaintDue) {
        FFirstPaintDue = false;
        QTimer::singleShot(0, this, &TMainF::AfterFirstPaint);
    }
    return done;
}

void TMainF::wheelEvent(QWheelEvent* e) {
    // The wheel over the pen-size button changes the pen size.
    if (FRestBuilt && !ToolPaintSizeGB->isHidden() &&
        ToolPaintSizeGB->geometry().contains(mapFromGlobal(e->globalPosition().toPoint())))
        Board->ToolPaintSizeWheel(e->angleDelta().y());
    QWidget::wheelEvent(e);
}

// ---- mode and user ------------------------------------------------------------

void TMainF::SetMode(TMode m) {
    FMode = m;
    ShowMode();
}

void TMainF::SetTeacher(const TTeacher& t) {
    FUserType = utTeacher;
    FTeacher = t;
    FStudent = TStudent{};
    ShowUser();
}

void TMainF::SetStudent(const TStudent& s) {
    FUserType = utStudent;
    FStudent = s;
    FTeacher = TTeacher{};
    ShowUser();
}

bool TMainF::SwitchTo(TMode m, TUserType ut) {
    if (m == FMode && ut == FUserType) return true;
    if (!SettleSlideWork()) return false;
    FMode = m;
    FUserType = ut;
    if (ut != utTeacher) FTeacher = TTeacher{};
    if (ut != utStudent) FStudent = TStudent{};
    ShowMode();
    ShowUser();
    return true;
}

bool TMainF::SettleSlideWork() { return !FRestBuilt || Session->SettleWork(); }

void TMainF::closeEvent(QCloseEvent* e) {
    if (!SettleSlideWork()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void TMainF::FormResize() {
    if (!FRestBuilt) {  // only the top bar so far
        SetMenuPanelPosition();
        return;
    }
    Menu->PinMenuPanel();
    SetMenuPanelPosition();
    if (!Victorina->VictorinaP->isHidden()) Victorina->SetVictorinaControlsPosition();
    if (!ToolsP->isHidden()) PlaceToolColumn();
    switch (FMode) {
        case mPaint:
            // The free board follows the window but keeps what is drawn on it.
            SetPaintBoxPosition();
            Board->ResizeToFrame();
            break;
        case mTeacherVictorina:
        case mTeacherDemonstration:
            SetNavButtonsPosition();
            if (!SlideNameL->isHidden()) SlideView->Relayout();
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

void TMainF::ShowUser() {
    switch (FUserType) {
        case utTeacher:
            UserTypeL->setText(QStringLiteral("УЧИТЕЛЬ"));
            UserNameL->setText(FTeacher.TeacherName + QStringLiteral("\n\n") + FTeacher.TacherSubject);
            UserI->setPixmap(Menu->UsersIL.Image(2));
            break;
        case utStudent:
            UserTypeL->setText(QStringLiteral("УЧЕНИК"));
            UserNameL->setText(FStudent.StudentName + QStringLiteral("\n\n") + FStudent.StudentClass +
                               QStringLiteral("\n") + FStudent.StudentGroup);
            UserI->setPixmap(Menu->UsersIL.Image(1));
            break;
        default:
            UserTypeL->setText(QStringLiteral("ГОСТЬ"));
            UserNameL->setText(
                QStringLiteral("Авторизуйтесь для получения доступа к полному функционалу"));
            UserI->setPixmap(Menu->UsersIL.Image(0));
            break;
    }
}

void TMainF::ShowMode() {
    Victorina->TimerStop();
    AudioBox->MusicStop();
    HideSlideTools();
    Board->HideInsertObjects();
    SlideView->SetSlideEditButtonsVisible(false);
    Victorina->SetVictorinaControlsVisible(false);
    Results->SetStatControlsVisible(false);
    ShowSlideBox(tiGraph, false);
    ShowSlideBox(tiMusic, false);
    ShowSlideBox(tiImage, false);
    SetNavButtons(nullptr, nullptr);
    MenuNavigationGB->hide();
    SlideNameL->hide();
    SlideTextAndVariantsL->hide();

    Menu->MenuCreate();

    switch (FMode) {
        case mNone:
            MenuTextL->setText(QStringLiteral("ВЫБЕРИТЕ  РЕЖИМ  ЧЕРЕЗ  МЕНЮ"));
            break;
        case mPaint:
            MenuTextL->setText(QStringLiteral("ДОСКА  ДЛЯ  СВОБОДНОГО  РИСОВАНИЯ"));
            ToolPaintButtonsShow();
            Session->ShowNone();
            Board->TakeTool(ptBrush);
            break;
        case mStudentVictorina:
            MenuTextL->setText(QStringLiteral("УЧАСТИЕ В ВИКТОРИНЕ"));
            MenuNavigationGB->setToolTip(QStringLiteral("Каталог викторин"));
            MenuNavigationGB->show();
            Catalogue->LoadVictorinaTreeView();
            break;
        case mTeacherVictorina:
        case mTeacherDemonstration:
            if (FMode == mTeacherVictorina) {
                MenuTextL->setText(QStringLiteral("УПРАВЛЕНИЕ  ВИКТОРИНАМИ"));
                MenuNavigationGB->setToolTip(QStringLiteral("Каталог викторин"));
            } else {
                MenuTextL->setText(QStringLiteral("УПРАВЛЕНИЕ ЛЕКЦИЯМИ"));
                MenuNavigationGB->setToolTip(QStringLiteral("Каталог лекций"));
            }
            MenuNavigationGB->show();
            Session->Reset(FMode == mTeacherVictorina ? stVictorina : stDemonstration);
            Board->TakeTool(ptManual);
            Catalogue->LoadTreeView();
            break;
        case mTeacherVictorinaStat:
            MenuTextL->setText(QStringLiteral("УПРАВЛЕНИЕ  РЕЗУЛЬТАТАМИ  ВИКТОРИН"));
            ShowResultTools();
            Results->SetStatControlsPosition();
            Results->SetStatControlsVisible(true);
            Results->ReloadResults();
            Results->ShowResultsView();
            break;
        default:
            break;
    }
}

// ---- top bar and tool column ------------------------------------------------

void TMainF::SetMenuPanelPosition() {
    const int W = width();
    MenuP->setGeometry(0, 0, W, 60);
    MenuNavigationGB->move(10, 10);
    MenuGB->move(W - MenuGB->width() - 10, 10);
    const int left = MenuNavigationGB->x() + MenuNavigationGB->width() + 10;
    MenuTextL->setGeometry(left, 10, MenuGB->x() - left - 10, 40);
}

void TMainF::PlaceToolColumn() {
    int h = height() - MenuP->height();
    if (!Victorina->VictorinaP->isHidden()) h -= Victorina->VictorinaP->height();
    ToolsP->setGeometry(0, MenuP->height(), 60, h);
}

void TMainF::HideSlideTools() {
    ToolsP->hide();
    for (TGButton* b : ToolButtons) b->hide();
}

void TMainF::ShowToolSet(const QList<TGButton*>& buttons) {
    ToolsP->show();
    PlaceToolColumn();
    int top = MenuP->height() + 10;
    TGButton* prev = nullptr;
    bool newGroup = false;
    for (TGButton* b : buttons) {
        if (!b) {
            newGroup = true;
            continue;
        }
        if (prev) top = prev->y() + prev->height() + (newGroup ? 10 : 3);
        b->move(b->x(), top);
        b->show();
        b->raise();
        prev = b;
        newGroup = false;
    }
}

void TMainF::ToolPaintButtonsShow() {
    const bool manual =
        FMode != mPaint &&
        !(IsManagementMode(FMode) && Session->Working());
    QList<TGButton*> set{ToolPaintNewGB, ToolPaintNewPicGB, ToolSaveGB, ToolPrintGB, nullptr,
                         ToolPaintUndoGB, nullptr};
    if (manual) set << ToolPaintManualGB << nullptr;
    set << ToolPaintBrushGB << ToolPaintEraserGB << ToolPaintLineGB << ToolPaintVectorGB
        << ToolPaintRectangleGB << ToolPaintFillRectangleGB << ToolPaintEllipseGB
        << ToolPaintFillEllipseGB << nullptr << ToolPaintColorGB << ToolPaintSizeGB << nullptr
        << ToolPaintImageGB << ToolPaintTextGB;
    ShowToolSet(set);
}

void TMainF::ShowSlideTools(int attachment) {
    if (attachment == tiImage) ToolPaintButtonsShow();
    if (attachment == tiGraph) ShowToolSet({ToolGraphGB, ToolSaveGB, ToolPrintGB});
    if (attachment == tiMusic) ShowToolSet({ToolMusicGB, ToolSaveGB});
}

void TMainF::ShowResultTools() {
    HideSlideTools();
    ShowToolSet({ToolStatGB, ToolSaveGB, ToolPrintGB, ToolResultDeleteGB});
}

void TMainF::ShowStatTools() {
    HideSlideTools();
    ShowToolSet({ToolResultGB, ToolSaveGB, ToolPrintGB});
}

// ---- slide area -------------------------------------------------------------

void TMainF::SetPaintBoxPosition() {
    const int H = MenuP->height();
    const int N = SlideNameL->height();
    const int T = !SlideTextAndVariantsL->isHidden() ? SlideTextAndVariantsL->height() : 0;
    const int W = width();
    const int Ht = height();
    int left, top, w, h;
    if (FMode == mPaint) {
        left = ToolsP->width();
        top = H;
        w = W - left;
        h = Ht - H;
    } else if (FMode == mStudentVictorina) {
        left = 10;
        top = H + N + 10;
        w = W - 20;
        h = Ht - H - N - Victorina->VictorinaP->height() - 20 - T;
    } else {
        left = ToolsP->width() + 10 + SlidePrevGB->width() + 10;
        top = H + N + 10;
        w = W - left - SlideNextGB->width() - 20;
        h = Ht - H - N - 20 - T;
    }
    PaintBoxP->setGeometry(left, top, w, h);
}

QSize TMainF::ImportFrameSize() {
    // The frame as a picture slide would have it now.
    SetPaintBoxPosition();
    return PaintBoxP->size();
}

void TMainF::PlaceSlideBox(int attachment) {
    SetPaintBoxPosition();
    const QRect r = PaintBoxP->geometry();
    if (attachment == tiGraph)
        ChartBox->SetGeometry(
            QRect(r.left(), MenuP->height() + SlideNameL->height() + 5, r.width(), r.height()));
    if (attachment == tiMusic) AudioBox->SetMusicBoxPosition(r);
}

void TMainF::ShowSlideBox(int attachment, bool visible) {
    if (attachment == tiImage) {
        PaintBoxP->setVisible(visible);
        Board->SetShown(visible);
    }
    if (attachment == tiMusic) AudioBox->SetMusicBoxVisible(visible);
    if (attachment == tiGraph) {
        ChartBox->SetVisible(visible);
        if (!visible) return;
        // Behind the captions and buttons around it, in its normal colours,
        // or tinted under the dimming layer of an open panel.
        ChartBox->Lower();
        ChartBox->Shadow(false);
        if (Menu->Dimmed()) Menu->SetShadowVisible(true);
    }
}

// ---- navigation buttons -----------------------------------------------------

void TMainF::SetNavButtons(TGButton* LeftControl, TGButton* RightControl) {
    SlidePrevGB->hide();
    SlideSaveGB->hide();
    SlideNextGB->hide();
    SlideCancelGB->hide();
    if (LeftControl) {
        NavigationLeftButton = LeftControl;
        LeftControl->show();
    }
    if (RightControl) {
        NavigationRightButton = RightControl;
        RightControl->show();
    }
    SetNavButtonsPosition();
}

void TMainF::SetNavButtonsPosition() {
    int h = height() - MenuP->height();
    if (FMode == mStudentVictorina) h -= Victorina->VictorinaP->height();
    if (NavigationLeftButton) {
        NavigationLeftButton->move(ToolsP->width() + 10,
                                   (h - NavigationLeftButton->height()) / 2 + MenuP->height());
    }
    if (NavigationRightButton) {
        NavigationRightButton->move(width() - NavigationRightButton->width() - 10,
                                    (h - NavigationRightButton->height()) / 2 + MenuP->height());
    }
}

void TMainF::ShowNavButtons(TNavButton left, TNavButton right) {
    const auto button = [this](TNavButton b) -> TGButton* {
        switch (b) {
            case TNavButton::Prev:
                return SlidePrevGB;
            case TNavButton::Next:
                return SlideNextGB;
            case TNavButton::Save:
                return SlideSaveGB;
            case TNavButton::Cancel:
                return SlideCancelGB;
            default:
                return nullptr;
        }
    };
    SetNavButtons(button(left), button(right));
}

TSlideViewMetrics TMainF::ViewMetrics() const {
    TSlideViewMetrics m;
    m.ClientWidth = width();
    m.ClientHeight = height();
    m.TopBarHeight = MenuP->height();
    m.ToolColumnWidth = ToolsP->width();
    m.PrevButtonWidth = SlidePrevGB->width();
    m.NextButtonWidth = SlideNextGB->width();
    m.AnswerStripHeight = Victorina->VictorinaP->height();
    return m;
}

// ---- the slide's buttons, the chart, the audio box and the results --------------------

void TMainF::WireSlide() {
    connect(SlidePrevGB, &TGButton::clicked, Session, &TSlideSession::Prev);
    connect(SlideNextGB, &TGButton::clicked, Session, &TSlideSession::Next);
    connect(SlideSaveGB, &TGButton::clicked, Session, &TSlideSession::Save);
    connect(SlideCancelGB, &TGButton::clicked, Session, &TSlideSession::Cancel);
    connect(EditSlideNameGB, &TGButton::clicked, Session, &TSlideSession::Rename);
    connect(EditSlideTextAndVariantsGB, &TGButton::clicked, Session, &TSlideSession::ChangeText);
}

void TMainF::WireChart() {
    // the glyph stands in where the icon theme gave no picture
    if (ToolGraphGB->Icon().isNull()) ToolGraphGB->SetText(QStringLiteral("▥"));
    ToolGraphGB->setToolTip(QStringLiteral("Конструктор интерактивного графика"));
    ToolGraphGB->SetRadius(10);
    connect(ToolGraphGB, &TGButton::clicked, ChartBox, &TChartBox::ShowConstructor);
    // The arrow over the chart while the menu's dimming layer is up; the
    // layer tints the chart itself, as it does the results grid.
    ChartBox->SetShadowQuery([this] { return Menu->Dimmed(); });
    connect(ChartBox, &TChartBox::ChartMade, Menu,
            [this](TGraphChart* chart) { Menu->ShadowBGRA->SetSelfTinted({chart, Results->StatSG}); });
    // A swipe over the chart turns the slides, as over the board.
    connect(ChartBox, &TChartBox::Pressed, Board, &TBoard::MusicBoxPMouseDown);
    connect(ChartBox, &TChartBox::Released, Board, &TBoard::MusicBoxPMouseUp);
}

void TMainF::WireAudio() {
    if (ToolMusicGB->Icon().isNull()) ToolMusicGB->SetText(QStringLiteral("♫"));
    ToolMusicGB->setToolTip(QStringLiteral("Выбрать аудио файл"));
    ToolMusicGB->SetRadius(10);
    connect(ToolMusicGB, &TGButton::clicked, AudioBox, &TAudioBox::ToolMusicGBClick);
    // A swipe over the box turns slides as a swipe over the board does.
    connect(AudioBox, &TAudioBox::BoxPressed, Board, &TBoard::MusicBoxPMouseDown);
    connect(AudioBox, &TAudioBox::BoxReleased, Board, &TBoard::MusicBoxPMouseUp);
}

void TMainF::WireResults() {
    struct ResultButton {
        TGButton* b;
        const char* glyph;
        const char* hint;
        void (TResultsView::*handler)();
    };
    const ResultButton buttons[] = {
        {ToolResultGB, "▦", "Результаты викторин", &TResultsView::ToolResultGBClick},
        {ToolStatGB, "Σ", "Статистика по результатам викторин", &TResultsView::ToolStatGBClick},
        {ToolResultDeleteGB, "✖", "Удалить результат викторины", &TResultsView::ToolResultDeleteGBClick},
    };
    for (const ResultButton& r : buttons) {
        // the glyph stands in where the icon theme gave no picture
        if (r.b->Icon().isNull()) r.b->SetText(QString::fromUtf8(r.glyph));
        r.b->setToolTip(QString::fromUtf8(r.hint));
        r.b->SetRadius(10);
        connect(r.b, &TGButton::clicked, Results, r.handler);
    }
}

void TMainF::TintSelfTinted(bool dark) {
    // The layer can come up while the window is still being built.
    if (ChartBox && ChartBox->Visible()) ChartBox->Shadow(dark);
    if (Results && Results->GridShown()) Results->ShadowStringGrid(dark);
}

QRect TMainF::ResultsArea() const {
    const int left = ToolsP->width();
    const int top = MenuP->height() + 10;
    return QRect(left, top, width() - left - 10, height() - top - 10);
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
