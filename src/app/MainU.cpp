#include "app/MainU.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QWheelEvent>
#include <functional>

#include "app/AccountDialogs.h"
#include "attachments/GraphChart.h"
#include "attachments/GraphConstructorU.h"
#include "attachments/AudioBox.h"
#include "board/Board.h"
#include "board/BoardWidgets.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SlideTextAndVariantsU.h"
#include "catalogue/SlideView.h"
#include "controls/Colors.h"
#include "controls/Theme.h"
#include "controls/CustomDialogU.h"
#include "controls/DialogKit.h"
#include "controls/Icons.h"
#include "controls/ImageList.h"
#include "app/MainMenu.h"
#include "app/MenuPictures.h"
#include "app/PackageDialogs.h"
#include "quiz/StatGrid.h"
#include "quiz/VictorinaRun.h"
#include "storage/SafeSave.h"
#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "controls/Shapes.h"
#include "controls/gbutton.h"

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
    CreateTopBar();
    if (start == tsAtOnce) BuildRest();
    CustomDialogF.SetMaker([this] { return new TCustomDialogF(this); });
    FDialogKit = std::make_unique<TProgramDialogKit>([this] { return CustomDialogF.get(); }, this,
                                                     [this](bool b) { SetShadowVisible(b); });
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
    FormDestroy();
}

void TMainF::BuildRest() {
    if (FRestBuilt) return;
    FRestBuilt = true;
    qApp->removeEventFilter(this);
    // The registries are read while the controls are built (FormCreate takes them).
    FRegistriesReading = std::make_unique<TRegistriesReading>();
    CreateControls();
    FormCreate();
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
    Board = new TBoard(*this, this);  // the board control and the floating objects over it
    PaintBox = Board->PaintBox;

    GraphC.SetMaker([this] { return MakeChart(); });

    // The audio box: the player, its clock and its controls (hidden).
    AudioBox = new TAudioBox(this);
    MusicBoxP = AudioBox->MusicBoxP;
    MusicVolumeGPB = AudioBox->MusicVolumeGPB;
    MusicPositionGPB = AudioBox->MusicPositionGPB;
    MusicPlayGB = AudioBox->MusicPlayGB;
    MusicTimeL = AudioBox->MusicTimeL;
    MusicTimer = AudioBox->MusicTimer;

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

    Results = new TResultsView(*this, this);  // the caption and the results grid
    StatL = Results->StatL;
    StatSG = Results->StatSG;

    // The quiz strip with its clock, variant toggles and "ДАЛЕЕ".
    Victorina = new TVictorinaRun(*this, this, StudentVictorina, Teachers, Students);
    VictorinaP = Victorina->VictorinaP;
    VictorinaTimer = Victorina->VictorinaTimer;
    VictorinaNextSlideTimer = Victorina->VictorinaNextSlideTimer;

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

    // The top bar, made first for the first paint, takes its place in the
    // stacking here: above the slide area and the tool column, below the
    // panels.
    for (QWidget* w : std::initializer_list<QWidget*>{MenuP, MenuNavigationGB, MenuTextL, MenuGB}) w->raise();

    // User box; the main menu panel takes these in.
    UserTypeL = new QLabel;
    UserTypeL->setObjectName(QStringLiteral("UserTypeL"));
    UserNameL = new QLabel;
    UserNameL->setObjectName(QStringLiteral("UserNameL"));
    UserNameL->setWordWrap(true);
    UserI = new QLabel;
    UserI->setObjectName(QStringLiteral("UserI"));

    // Main menu panel and dimming layer; the user box moves into the panel.
    // Its entries open the account and package dialogs or close the window.
    Accounts = std::make_unique<TAccountDialogs>(*this);
    Packages = std::make_unique<TPackageDialogs>(*this);
    TAccountDialogs* a = Accounts.get();
    TPackageDialogs* p = Packages.get();
    Menu = new TMainMenu(this, *this, TMenuUserBox{UserTypeL, UserI, UserNameL},
                         TMenuOperations{.TeacherLogin = [a] { a->ShowTeacherLoginDlg(); },
                                         .StudentLogin = [a] { a->ShowStudentLoginDlg(); },
                                         .TeacherAdd = [a] { a->ShowTeacherAddDlg(); },
                                         .TeacherEdit = [a] { a->ShowTeacherEditDlg(); },
                                         .StudentAdd = [a] { a->ShowStudentAddDlg(); },
                                         .StudentEdit = [a] { a->ShowStudentEditDlg(); },
                                         .ImportPackage = [p] { p->ShowImportPackageDlg(); },
                                         .ExportPackage = [p] { p->ShowExportPackageDlg(); },
                                         .CloseProgram = [this] { close(); }});
    Menu->ShadowBGRA->SetSelfTinted({StatSG});
    connect(MenuGB, &TGButton::clicked, this, [this] { Menu->MenuGBClick(); });
    // The catalogue panel opens at the left edge over the same dimming layer.
    Catalogue = new TCatalogue(*this, this);
    Menu->NavidationMenuPanel = Catalogue->NavidationMenuPanel;
    connect(MenuNavigationGB, &TGButton::clicked, Catalogue, &TCatalogue::MenuNavigationGBClick);
    // A quiz double-clicked in the student's quiz list starts the run.
    connect(Catalogue, &TCatalogue::VictorinaChosen, this, &TMainF::VictorinaChosen);
    int picture = 2;
    for (TGButton* b : {SlidePrevGB, SlideNextGB, SlideSaveGB, SlideCancelGB}) {
        b->SetText(QString());
        b->SetImages(&MenuButtonsIL);
        b->SetImageIndex(picture++);
    }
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

    SetButtonIcons();
    connect(Board, &TBoard::ToolsChanged, this, &TMainF::ShowBoardTools);
    connect(Board, &TBoard::PrevSlideRequested, this, &TMainF::SlidePrevGBClick);
    connect(Board, &TBoard::NextSlideRequested, this, &TMainF::SlideNextGBClick);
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
    const TPaintTool& tool = Board->PaintTool;
    ToolPaintColorGB->SetFontColor(tool.Color);
    if (!FColorPickerIcon.isNull())
        ToolPaintColorGB->SetIcon(WithColorBar(FColorPickerIcon, ToQColor(tool.Color)),
                                  ThemeIconFile({QStringLiteral("color-picker")}));
    ToolPaintSizeGB->SetText(QString::number(tool.Size));
    if (!Board->InsertImageI->isHidden()) {
        ToolPaintImageGB->SetDown(true);
    } else if (!Board->InsertTextI->isHidden()) {
        ToolPaintTextGB->SetDown(true);
    } else if (tool.Tool >= ptManual && tool.Tool <= ptFillEllipse) {
        radio[tool.Tool]->SetDown(true);
    }
}

QRect TMainF::BoardFrame() const { return PaintBoxP->geometry(); }

QRect TMainF::SlideArea() const {
    const QLabel* l = SlideNameL;
    return QRect(l->x(), l->y(), l->width(), height() - l->y());
}

void TMainF::ToolSaveGBClick() {
    if (!StatSG->isHidden()) {
        Results->ToolSaveGBClick();
        return;
    }
    // Otherwise it serves the board or the slide on screen, if any.
    if (FMode != mPaint && SlideNameL->isHidden()) return;
    // The free board saves its picture only; a slide saves what is on screen,
    // the slide being made while one is made.
    const int ti = FMode == mPaint ? tiImage : SlideView->SlideOnScreen().TypeInteraktiv;
    if (ti == tiImage) Board->ToolSaveGBClick();
    if (ti == tiGraph) SlideView->SaveChartPicture();
    if (ti == tiMusic) SlideView->SaveAudioCopy();
}

void TMainF::ToolPrintGBClick() {
    if (!StatSG->isHidden()) {
        Results->ToolPrintGBClick();
        return;
    }
    // Otherwise it serves the board or the slide on screen, if any.
    if (FMode != mPaint && SlideNameL->isHidden()) return;
    Board->ToolPrintGBClick();
}

void TMainF::FormCreate() {
    // The three shapes show no border: outline equals fill.
    ToolsP->SetPenColor(ToolsP->BrushColor());
    MusicBoxP->SetPenColor(MusicBoxP->BrushColor());
    PaintBoxP->SetPenColor(PaintBoxP->BrushColor());
    Board->FormCreate();
    WireBoard();
    WireChart();
    WireSlideView();
    WireAudio();
    WireResults();
    FUserType = utNone;
    // Missing registry files are a first start: empty registries, no message.
    // A file that is there but cannot be read is said once; the program runs on.
    RunStorageAction([this] { FRegistriesReading->TakeTeachers(Teachers); });
    RunStorageAction([this] { FRegistriesReading->TakeStudents(Students); });
    FRegistriesReading.reset();
    ShowUser();
    FMode = mNone;
    ShowMode();
    SetMenuPanelPosition();
}

void TMainF::FormDestroy() {
    MenuDestroy();
    MusicStop();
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
    if (!ToolPaintSizeGB->isHidden() &&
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

bool TMainF::SettleSlideWork() { return !FRestBuilt || SlideView->SettleWork(); }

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
    if (!VictorinaP->isHidden()) SetVictorinaControlsPosition();
    if (!ToolsP->isHidden()) SetToolsControlsPosition();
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
            if (StudentVictorina.Begining) ShowVictorina();
            break;
        case mTeacherVictorinaStat:
            SetStatControlsPosition();
            SetStatColWidth();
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
    TimerStop();
    MusicStop();
    ToolButtonsHide();
    HideInsertObjects();
    SetSlideEditButtonsVisible(false);
    SetVictorinaControlsVisible(false);
    SetStatControlsVisible(false);
    SetGraphBoxVisible(false);
    SetMusicBoxVisible(false);
    SetPaintBoxVisible(false);
    SetNavButtons(nullptr, nullptr);
    MenuNavigationGB->hide();
    SlideNameL->hide();
    SlideTextAndVariantsL->hide();

    MenuCreate();

    switch (FMode) {
        case mNone:
            MenuTextL->setText(QStringLiteral("ВЫБЕРИТЕ  РЕЖИМ  ЧЕРЕЗ  МЕНЮ"));
            break;
        case mPaint:
            MenuTextL->setText(QStringLiteral("ДОСКА  ДЛЯ  СВОБОДНОГО  РИСОВАНИЯ"));
            ToolPaintButtonsShow();
            ShowSlideNone();
            Board->PaintTool.Tool = ptBrush;
            Board->SetToolPaintToolDownAndCursor();
            break;
        case mStudentVictorina:
            MenuTextL->setText(QStringLiteral("УЧАСТИЕ В ВИКТОРИНЕ"));
            MenuNavigationGB->setToolTip(QStringLiteral("Каталог викторин"));
            MenuNavigationGB->show();
            LoadVictorinaTreeView();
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
            SlideMaking = false;
            SlideEditing = false;
            Board->PaintTool.Tool = ptManual;
            Board->SetToolPaintToolDownAndCursor();
            Slide.ClearAndSetType(FMode == mTeacherVictorina ? stVictorina : stDemonstration);
            LoadTreeView();
            break;
        case mTeacherVictorinaStat:
            MenuTextL->setText(QStringLiteral("УПРАВЛЕНИЕ  РЕЗУЛЬТАТАМИ  ВИКТОРИН"));
            ToolResultButtonsShow();
            SetStatControlsPosition();
            SetStatControlsVisible(true);
            ReloadResults();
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

void TMainF::SetToolsControlsPosition() {
    int h = height() - MenuP->height();
    if (!VictorinaP->isHidden()) h -= VictorinaP->height();
    ToolsP->setGeometry(0, MenuP->height(), 60, h);
}

void TMainF::ToolButtonsHide() {
    ToolsP->hide();
    for (TGButton* b : ToolButtons) b->hide();
}

void TMainF::ShowToolSet(const QList<TGButton*>& buttons) {
    ToolsP->show();
    SetToolsControlsPosition();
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
        !(IsManagementMode(FMode) && (SlideMaking || SlideEditing));
    QList<TGButton*> set{ToolPaintNewGB, ToolPaintNewPicGB, ToolSaveGB, ToolPrintGB, nullptr,
                         ToolPaintUndoGB, nullptr};
    if (manual) set << ToolPaintManualGB << nullptr;
    set << ToolPaintBrushGB << ToolPaintEraserGB << ToolPaintLineGB << ToolPaintVectorGB
        << ToolPaintRectangleGB << ToolPaintFillRectangleGB << ToolPaintEllipseGB
        << ToolPaintFillEllipseGB << nullptr << ToolPaintColorGB << ToolPaintSizeGB << nullptr
        << ToolPaintImageGB << ToolPaintTextGB;
    ShowToolSet(set);
}

void TMainF::ToolMusicButtonsShow() { ShowToolSet({ToolMusicGB, ToolSaveGB}); }

void TMainF::ToolGraphButtonsShow() { ShowToolSet({ToolGraphGB, ToolSaveGB, ToolPrintGB}); }

void TMainF::ToolStatButtonsShow() { ShowToolSet({ToolResultGB, ToolSaveGB, ToolPrintGB}); }

void TMainF::ToolResultButtonsShow() {
    ShowToolSet({ToolStatGB, ToolSaveGB, ToolPrintGB, ToolResultDeleteGB});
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
        h = Ht - H - N - VictorinaP->height() - 20 - T;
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

void TMainF::SetPaintBoxVisible(bool b) {
    PaintBoxP->setVisible(b);
    PaintBox->setVisible(b);
}

void TMainF::SetGraphBoxPosition() {
    SetPaintBoxPosition();
    const QRect r = PaintBoxP->geometry();
    GraphC->setGeometry(r.left(), MenuP->height() + SlideNameL->height() + 5, r.width(),
                        r.height());
}

void TMainF::SetGraphBoxVisible(bool b) {
    if (b || GraphC.Made()) GraphC->setVisible(b);
}

void TMainF::SetMusicBoxPosition() {
    SetPaintBoxPosition();
    AudioBox->SetMusicBoxPosition(PaintBoxP->geometry());
}

void TMainF::SetMusicBoxVisible(bool b) { AudioBox->SetMusicBoxVisible(b); }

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
    if (FMode == mStudentVictorina) h -= VictorinaP->height();
    if (NavigationLeftButton) {
        NavigationLeftButton->move(ToolsP->width() + 10,
                                   (h - NavigationLeftButton->height()) / 2 + MenuP->height());
    }
    if (NavigationRightButton) {
        NavigationRightButton->move(width() - NavigationRightButton->width() - 10,
                                    (h - NavigationRightButton->height()) / 2 + MenuP->height());
    }
}

// ---- the menu panel's host --------------------------------------------------

void TMainF::TintSelfTinted(bool dark) {
    if (ChartVisible()) ShadowChart(dark);
    if (StatSG && !StatSG->isHidden()) ShadowStringGrid(dark);
}

// ---- the audio box ------------------------------------------------------------

void TMainF::WireAudio() {
    if (ToolMusicGB->Icon().isNull()) ToolMusicGB->SetText(QStringLiteral("♫"));
    ToolMusicGB->setToolTip(QStringLiteral("Выбрать аудио файл"));
    ToolMusicGB->SetRadius(10);
    connect(ToolMusicGB, &TGButton::clicked, this, &TMainF::ToolMusicGBClick);
    // A swipe over the box turns slides as a swipe over the board does.
    connect(AudioBox, &TAudioBox::BoxPressed, Board, &TBoard::MusicBoxPMouseDown);
    connect(AudioBox, &TAudioBox::BoxReleased, Board, &TBoard::MusicBoxPMouseUp);
}

QString TMainF::SlideMP3FileName() const { return AudioBox->SlideMP3FileName(); }
bool TMainF::MusicPlaying() const { return AudioBox->MusicPlaying(); }
void TMainF::MusicStop() { AudioBox->MusicStop(); }
void TMainF::LoadMP3(const QString& filename) { AudioBox->LoadMP3(filename); }
void TMainF::ToolMusicGBClick() { AudioBox->ToolMusicGBClick(); }

// ---- the catalogue ----------------------------------------------------------

int TMainF::CatalogueListIndex() const { return Catalogue->ListIndex(); }
int TMainF::CatalogueListCount() const { return Catalogue->ListCount(); }
QString TMainF::CatalogueListText(int index) const { return Catalogue->ListText(index); }
void TMainF::CatalogueSelectListItem(int index) { Catalogue->SelectListIndex(index); }
void TMainF::CatalogueReloadList() { Catalogue->LoadList(Slide.Tema, Slide.Podtema); }

void TMainF::BeginSlideWork(bool making) {
    SlideMaking = making;
    SlideEditing = !making;
    Board->BufTool = Board->PaintTool.Tool;
    Board->PaintTool.Tool = ptBrush;
    Board->SetToolPaintToolDownAndCursor();
}

void TMainF::StopAudio() {
    if (MusicPlaying()) MusicStop();
}

void TMainF::InterruptQuiz() {
    EndVictorina();
    SetMode(mStudentVictorina);
    MusicStop();
}

// ---- hooks ------------------------------------------------------------------

void TMainF::MenuCreate() { Menu->MenuCreate(); }
void TMainF::MenuDestroy() { Menu->MenuDestroy(); }
void TMainF::MenuShow(QWidget* pan, bool animated, bool right) { Menu->MenuShow(pan, animated, right); }
void TMainF::MenuHide(bool animated) { Menu->MenuHide(animated); }
void TMainF::SetShadowVisible(bool Shadow) {
    BuildRest();  // a message can come before the rest is built: the layer is part of it
    Menu->DimForModal(Shadow);
}

void TMainF::ShadowChart(bool shown) {
    if (GraphC.Made()) GraphC->ShadowChart(shown);
}

void TMainF::ShadowStringGrid(bool shown) { Results->ShadowStringGrid(shown); }
void TMainF::HideInsertObjects() { Board->HideInsertObjects(); }
void TMainF::DropBoardObjects() { Board->DropInsertObjects(); }

void TMainF::ShowSlideNone() { SlideView->ShowSlide(nullptr); }

void TMainF::SetSlideEditButtonsVisible(bool b) { SlideView->SetSlideEditButtonsVisible(b); }

// The quiz run.
void TMainF::TimerStop() { Victorina->TimerStop(); }
void TMainF::SetVictorinaControlsVisible(bool v) { Victorina->SetVictorinaControlsVisible(v); }
void TMainF::SetVictorinaControlsPosition() { Victorina->SetVictorinaControlsPosition(); }
void TMainF::SetVictorinaVariantButtonsPosition() { Victorina->SetVictorinaVariantButtonsPosition(); }
void TMainF::ShowVictorina() { Victorina->ShowVictorina(); }
void TMainF::EndVictorina() { Victorina->EndVictorina(); }
void TMainF::VictorinaChosen(const QString& teacherName, const QString& tema, const QString& podtema,
                             const QString& entryText) {
    Victorina->StartVictorina(teacherName, podtema.isEmpty() ? tema : tema + QLatin1Char('/') + podtema,
                              entryText);
}
void TMainF::SetVictorinaPaintTool() {
    Board->PaintTool.Tool = ptManual;
    Board->SetToolPaintToolDownAndCursor();
}
void TMainF::ShowSlide(const TSlide& SSlide) { SlideView->ShowSlide(&SSlide); }
void TMainF::LoadTreeView() { Catalogue->LoadTreeView(); }
void TMainF::LoadVictorinaTreeView() { Catalogue->LoadVictorinaTreeView(); }

// ---- results view -------------------------------------------------------------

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

void TMainF::ReloadResults() {
    // Results that cannot be read are said; the view shows what was read.
    // Students registered on other computers since are named too.
    RunStorageAction([this] { Students.Refresh(); });
    RunStorageAction([this] {
        VictorinaResults.LoadVictorinaResults(Students, Teachers.GetIdByName(FTeacher.TeacherName));
    });
}

bool TMainF::UpdateResults() {
    bool changed = false;
    try {
        if (Students.Refresh()) changed = VictorinaResults.ResolveStudents(Students);
        changed = VictorinaResults.UpdateVictorinaResults(
                      Students, Teachers.GetIdByName(FTeacher.TeacherName)) ||
                  changed;
    } catch (const TStorageError&) {
        // Said when the teacher reads the results again (F5, entering the mode).
    }
    return changed;
}

void TMainF::ShowResultTools() {
    ToolButtonsHide();
    ToolResultButtonsShow();
}

void TMainF::ShowStatTools() {
    ToolButtonsHide();
    ToolStatButtonsShow();
}

QRect TMainF::ResultsArea() const {
    const int left = ToolsP->width();
    const int top = MenuP->height() + 10;
    return QRect(left, top, width() - left - 10, height() - top - 10);
}

bool TMainF::ShadowVisible() const { return Menu && !Menu->ShadowBGRA->isHidden(); }

void TMainF::SetStatControlsPosition() { Results->SetStatControlsPosition(); }
void TMainF::SetStatControlsVisible(bool b) { Results->SetStatControlsVisible(b); }
void TMainF::SetStatColWidth() { Results->SetStatColWidth(); }
void TMainF::ShowResults() { Results->ShowResults(); }

// ---- the slide view -------------------------------------------------------------

void TMainF::WireSlideView() {
    SlideView = std::make_unique<TSlideView>(
        *this, TSlideViewState{Slide, NewSlide, SlideMaking, SlideEditing, SlideOldName, SlideGraph},
        TSlideViewControls{SlideNameL, SlideTextAndVariantsL, EditSlideNameGB, EditSlideTextAndVariantsGB});
    connect(SlidePrevGB, &TGButton::clicked, this, &TMainF::SlidePrevGBClick);
    connect(SlideNextGB, &TGButton::clicked, this, &TMainF::SlideNextGBClick);
    connect(SlideSaveGB, &TGButton::clicked, this, [this] { SlideView->SlideSaveGBClick(); });
    connect(SlideCancelGB, &TGButton::clicked, this, [this] { SlideView->SlideCancelGBClick(); });
    connect(EditSlideNameGB, &TGButton::clicked, this, [this] { SlideView->EditSlideNameGBClick(); });
    connect(EditSlideTextAndVariantsGB, &TGButton::clicked, this,
            [this] { SlideView->EditSlideTextAndVariantsGBClick(); });
}

void TMainF::SlidePrevGBClick() { SlideView->SlidePrevGBClick(); }
void TMainF::SlideNextGBClick() { SlideView->SlideNextGBClick(); }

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
    const bool swipeSurface = GraphC.Made() && watched == GraphC->viewport();
    if (swipeSurface && e->type() == QEvent::MouseButtonPress)
        Board->MusicBoxPMouseDown(static_cast<QMouseEvent*>(e)->position().toPoint());
    else if (swipeSurface && e->type() == QEvent::MouseButtonRelease)
        Board->MusicBoxPMouseUp(static_cast<QMouseEvent*>(e)->position().toPoint());
    return QWidget::eventFilter(watched, e);
}

TSlideViewMetrics TMainF::ViewMetrics() const {
    TSlideViewMetrics m;
    m.ClientWidth = width();
    m.ClientHeight = height();
    m.TopBarHeight = MenuP->height();
    m.ToolColumnWidth = ToolsP->width();
    m.PrevButtonWidth = SlidePrevGB->width();
    m.NextButtonWidth = SlideNextGB->width();
    m.AnswerStripHeight = VictorinaP->height();
    return m;
}

void TMainF::ShowSlideTools(int attachment) {
    if (attachment == tiImage) ToolPaintButtonsShow();
    if (attachment == tiGraph) ToolGraphButtonsShow();
    if (attachment == tiMusic) ToolMusicButtonsShow();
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

void TMainF::PlaceSlideBox(int attachment) {
    if (attachment == tiImage) SetPaintBoxPosition();
    if (attachment == tiGraph) SetGraphBoxPosition();
    if (attachment == tiMusic) SetMusicBoxPosition();
}

void TMainF::ShowSlideBox(int attachment, bool visible) {
    if (attachment == tiImage) SetPaintBoxVisible(visible);
    if (attachment == tiGraph) SetGraphBoxVisible(visible);
    if (attachment == tiMusic) SetMusicBoxVisible(visible);
}

void TMainF::ResetBoard() {
    Board->ResetToFrame();
    Board->DrawClear();
}

int TMainF::BoardHeight() const { return PaintBox->height(); }
void TMainF::LoadBoardPicture(const QString& path) { Board->LoadPic(path); }
QImage TMainF::BoardPicture() const { return Board->Bitmap; }
void TMainF::PutBoardPicture(const QImage& picture) { Board->LoadBitmap(picture); }

void TMainF::KeepBoardTool() {
    Board->BufTool = Board->PaintTool.Tool;
    Board->PaintTool.Tool = ptBrush;
    Board->SetToolPaintToolDownAndCursor();
}

void TMainF::RestoreBoardTool() {
    Board->PaintTool.Tool = Board->BufTool;
    Board->SetToolPaintToolDownAndCursor();
}

void TMainF::ShowSlideChart(const TSlide& SSlide) {
    SetGraphBoxPosition();
    SetGraphBoxVisible(true);
    GraphC->lower();  // behind the captions and buttons around it
    ShadowChart(false);
    if (IsManagementMode(FMode)) ToolGraphButtonsShow();
    SlideGraph.Clear();
    // A slide without a table file shows an empty chart; a table that cannot
    // be read shows what was read of it.
    QStringList failures;
    if (!SSlide.FileName.isEmpty()) {
        try {
            SlideGraph.LoadFromFile(SSlide.FileName + QStringLiteral(".g"));
        } catch (const TStorageError& e) {
            failures << e.Message();
        }
    }
    if (const std::optional<TChartValueError> error = GraphC->DrawGraph(SlideGraph))
        failures << ChartValueErrorText(SSlide.Name, *error);
    ReportChartOnce(failures.join(QLatin1Char('\n')));
    if (!Menu->ShadowBGRA->isHidden()) Menu->SetShadowVisible(true);  // tints the chart just shown
}

void TMainF::SaveSlideChart(const TSlide& SSlide) {
    SlideGraph.SaveToFile(SSlide.FileName + QStringLiteral(".g"));
}

void TMainF::WriteChartPicture(const QString& path) { GraphC->SaveToJpeg(path); }

bool TMainF::ChartVisible() const { return GraphC.Made() && !GraphC->isHidden(); }


void TMainF::ShowVictorinaControls(bool visible) { Victorina->ShowVictorinaControls(visible); }
void TMainF::SetVictorinaVariantButton(int i, bool shown) { Victorina->SetVictorinaVariantButton(i, shown); }
void TMainF::ShowVictorinaAnswerState() { Victorina->ShowVictorinaAnswerState(); }

void TMainF::CatalogueReloadList(const QString& tema, const QString& podtema) {
    Catalogue->LoadList(tema, podtema);
}

bool TMainF::EditSlideTextAndVariants(TSlide& slide) {
    return Catalogue->SlideTextAndVariantsF->Execute(slide) == mrOK;
}

// ---- the slide chart ----------------------------------------------------------

void TMainF::WireChart() {
    GraphConstructorF.SetMaker([this] {
        auto* f = new TGraphConstructorF(&SlideGraph, GraphC, this);
        if (FNumberLocale) f->SetLocale(*FNumberLocale);
        return f;
    });
    // the glyph stands in where the icon theme gave no picture
    if (ToolGraphGB->Icon().isNull()) ToolGraphGB->SetText(QStringLiteral("▥"));
    ToolGraphGB->setToolTip(QStringLiteral("Конструктор интерактивного графика"));
    ToolGraphGB->SetRadius(10);
    connect(ToolGraphGB, &TGButton::clicked, this, &TMainF::ToolGraphGBClick);
}

TGraphChart* TMainF::MakeChart() {
    auto* chart = new TGraphChart(this);  // objectName "GraphC"
    chart->hide();
    chart->lower();  // behind the captions and buttons around it
    // A swipe over the chart turns the slides, as over the board.
    chart->viewport()->installEventFilter(this);
    // The arrow over the chart while the menu's dimming layer is up; the
    // layer tints the chart itself, as it does the results grid.
    chart->SetShadowVisibleQuery([this] { return !Menu->ShadowBGRA->isHidden(); });
    Menu->ShadowBGRA->SetSelfTinted({chart, StatSG});
    if (FNumberLocale) chart->SetNumberLocale(*FNumberLocale);
    return chart;
}

const QList<TChartCategory>& TMainF::ListChartSource() const { return GraphC->ListChartSource(); }
TColor TMainF::ChBarSeries1Color() const { return GraphC->ChBarSeriesColor(1); }
TColor TMainF::ChBarSeries2Color() const { return GraphC->ChBarSeriesColor(2); }
TColor TMainF::ChBarSeries3Color() const { return GraphC->ChBarSeriesColor(3); }

void TMainF::SetNumberLocale(const QLocale& locale) {
    FNumberLocale = locale;
    if (GraphC.Made()) GraphC->SetNumberLocale(locale);
    if (GraphConstructorF.Made()) GraphConstructorF->SetLocale(locale);
}

bool TMainF::DrawGraph(const TGraph& g, const QString& slideName) {
    const std::optional<TChartValueError> error = GraphC->DrawGraph(g);
    ReportChartOnce(error ? ChartValueErrorText(slideName, *error) : QString());
    return !error;
}

void TMainF::ReportChartOnce(const QString& text) {
    // A shown slide is drawn again on every resize: its failure is said once.
    if (!text.isEmpty() && text != FChartErrorShown) Dialogs().ShowMessage(text);
    FChartErrorShown = text;
}

void TMainF::ToolGraphGBClick() {
    // The form applies its changes itself on OK.
    Dialogs().ShowModalForm(GraphConstructorF, true);
}
