/*
 * Left catalogue panel: a vertical splitter holds a topic tree above a slide list, and each part
 * has custom-painted rows, its own scroll bar and a row of action buttons. In student quiz mode
 * the tree lists teachers and the list lists their quizzes; in the management modes the tree lists
 * topics and subtopics and the list lists that place's slides. Selection changes are handed to
 * TSlideSession, and storage edits go through TTema and TSlide, after which the tree or list is
 * rebuilt from storage. Most user actions first check Inert() and PlaceStillThere, and
 * FollowSavedSlide patches a single row when the session saves a slide.
 */
#include "catalogue/Catalogue.h"

#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>

#include "catalogue/CatalogueHost.h"
#include "catalogue/CatalogueWatch.h"
#include "catalogue/CataloguePictures.h"
#include "catalogue/LectureImport.h"
#include "catalogue/SlideSelectTypeU.h"
#include "catalogue/SlideTextAndVariantsU.h"
#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/Icons.h"
#include "controls/MenuLayer.h"
#include "controls/TextPaint.h"
#include "controls/Theme.h"
#include "controls/TreeScroll.h"
#include "controls/gbutton.h"
#include "controls/gscrollbar.h"
#include "session/Lesson.h"
#include "session/SlideFiles.h"
#include "session/SlideSession.h"
#include "storage/Slide.h"
#include "storage/Tema.h"

namespace {

// Picture indexes of the panel's buttons (FillCatalogueButtonImages).
enum { picBack = 0, picNewTema = 1, picNewPodtema = 2, picDelete = 3, picEdit = 4, picNewSlide = 5, picImport = 6 };

QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Asks for a new name of a topic (of a subtopic of tema when tema is given),
// offering current. Empty when the user gave none or kept current, and when
// the name is taken, after saying so.
QString AskTemaName(const QString& teacher, const QString& tema, const QString& title, const QString& prompt,
                    const QString& current) {
    const QString answer = Dialogs().CustomInputBox(title, prompt, current, false);
    if (answer.isEmpty() || answer == current) return QString();
    const bool sub = !tema.isEmpty();
    // A subtopic is looked up under its topic as (teacher, tema, answer); a topic is looked up as
    // (teacher, answer) with an empty subtopic.
    if (sub ? TTema::Exists(teacher, tema, answer) : TTema::Exists(teacher, answer, QString())) {
        Dialogs().ShowMessage(sub ? QStringLiteral("Такая подтема уже существует")
                                  : QStringLiteral("Такая тема уже существует"));
        return QString();
    }
    return answer;
}

QTreeWidgetItem* NewItem(const QString& text, int rowHeight) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    // Only the height of the hint matters: with uniform row heights off, each row takes the height
    // its item was given here.
    item->setSizeHint(0, QSize(0, rowHeight));
    return item;
}

}  // namespace

// ---- the custom-drawn view -------------------------------------------------------

TCatalogueView::TCatalogueView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(false);
    setIndentation(TCataloguePanel::Indent);
    setRootIsDecorated(true);
    setAnimated(false);
    setFont(ThemeFont(16));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(clEditBackground));
    pal.setColor(QPalette::Window, ToQColor(clEditBackground));
    pal.setColor(QPalette::Text, Qt::white);
    setPalette(pal);
}

// Returns the top and bottom of each top-level row as the view places it; ListTVClick matches the
// Y recorded at mouse press against these spans.
QList<TRowSpan> TCatalogueView::TopLevelRows() const {
    QList<TRowSpan> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QRect r = visualItemRect(topLevelItem(i));
        rows.append(TRowSpan{r.top(), r.top() + r.height()});
    }
    return rows;
}

void TCatalogueView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QTreeWidgetItem* item = itemFromIndex(index);
    if (!item || !PaintRow) return;
    // The row spans the whole viewport width from x 0 rather than option.rect, so PaintRow also
    // paints the indentation area. With no PaintRow set, nothing is drawn.
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    painter->save();
    painter->setClipRect(row);
    PaintRow(*painter, row, item);
    painter->restore();
}

void TCatalogueView::Mouse(QMouseEvent* e, const std::function<void()>& tree) {
    // With OwnClicks the base tree never sees the mouse, so it cannot change the selection itself;
    // ListTVClick selects from the pressed Y instead. The signals below are emitted in both cases.
    if (OwnClicks) {
        e->accept();
        // the keys then move through the list
        if (e->type() == QEvent::MouseButtonPress) setFocus(Qt::MouseFocusReason);
    } else {
        tree();
    }
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            emit mouseDown(int(e->position().y()));
            break;
        case QEvent::MouseButtonRelease:
            emit click();
            break;
        case QEvent::MouseButtonDblClick:
            emit dblClick();
            break;
        default:
            break;
    }
}

void TCatalogueView::mousePressEvent(QMouseEvent* e) { Mouse(e, [&] { QTreeWidget::mousePressEvent(e); }); }
void TCatalogueView::mouseReleaseEvent(QMouseEvent* e) { Mouse(e, [&] { QTreeWidget::mouseReleaseEvent(e); }); }
void TCatalogueView::mouseDoubleClickEvent(QMouseEvent* e) {
    Mouse(e, [&] { QTreeWidget::mouseDoubleClickEvent(e); });
}
void TCatalogueView::mouseMoveEvent(QMouseEvent* e) { Mouse(e, [&] { QTreeWidget::mouseMoveEvent(e); }); }

// ---- the panel ---------------------------------------------------------------------

TCatalogue::TCatalogue(TCatalogueHost& host, const TLesson& lesson, TMenuLayer& layer, TSlideSession& session,
                       QWidget* window)
    : QObject(window), FHost(host), FLesson(lesson), FLayer(layer), FSession(session) {
    setObjectName(QStringLiteral("Catalogue"));
    // ButtonsIL must be filled before the button lambda below hands it to every panel button.
    FillCatalogueButtonImages(ButtonsIL);
    // The slide dialogs are made when first opened.
    SlideSelectTypeF.SetMaker([window] { return new TSlideSelectTypeF(window); });
    SlideTextAndVariantsF.SetMaker([window] { return new TSlideTextAndVariantsF(window); });

    NavidationMenuPanel = new QWidget(window);
    NavidationMenuPanel->setObjectName(QStringLiteral("NavidationMenuPanel"));
    NavidationMenuPanel->setAutoFillBackground(true);
    {
        QPalette pal = NavidationMenuPanel->palette();
        pal.setColor(QPalette::Window, ToQColor(TCataloguePanel::Colour));
        NavidationMenuPanel->setPalette(pal);
    }
    NavidationMenuPanel->resize(TCataloguePanel::Width, window->height());
    // The panel stays hidden until MenuNavigationGBClick hands it to the menu layer.
    NavidationMenuPanel->hide();
    auto* lay = new QVBoxLayout(NavidationMenuPanel);
    lay->setContentsMargins(0, 0, 0, 0);

    HSplitter = new QSplitter(Qt::Vertical, NavidationMenuPanel);
    HSplitter->setObjectName(QStringLiteral("HSplitter"));
    HSplitter->setHandleWidth(TCataloguePanel::SplitterHeight);
    // Neither part can be dragged down to nothing; the tree part also has its own minimum height.
    HSplitter->setChildrenCollapsible(false);
    HSplitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }")
                                 .arg(ToQColor(TCataloguePanel::SplitterColour).name()));
    lay->addWidget(HSplitter);

    auto button = [this](QWidget* parent, const char* name, const QString& hint, int picture) {
        auto* b = new TGButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->resize(TCataloguePanel::ButtonSize, TCataloguePanel::ButtonSize);
        b->SetRadius(TCataloguePanel::ButtonRadius);
        b->setToolTip(hint);
        b->SetImages(&ButtonsIL);
        b->SetImageIndex(picture);
        return b;
    };
    auto caption = [](QWidget* parent, const char* name, int width) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->resize(width, TCataloguePanel::LabelHeight);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setFont(BoldFont(13));
        SetTextColor(l, TCataloguePanel::CaptionColour);
        return l;
    };

    // The tree part.
    TreeViewP = new QWidget(HSplitter);
    TreeViewP->setObjectName(QStringLiteral("TreeViewP"));
    TreeViewP->setMinimumHeight(TCataloguePanel::TreePartMinHeight);
    // Watching TreeViewP and ListP lets eventFilter lay out each part again whenever it is
    // resized.
    TreeViewP->installEventFilter(this);
    NavigationMenuBackGB = button(TreeViewP, "NavigationMenuBackGB",
                                  QStringLiteral("Скрыть каталог лекций/викторин"), picBack);
    TreeViewL = caption(TreeViewP, "TreeViewL", TCataloguePanel::TreeLabelWidth);
    TreeViewL->setText(QStringLiteral("  ТЕМЫ"));
    TreeViewAddTemaGB = button(TreeViewP, "TreeViewAddTemaGB", QStringLiteral("Создать тему"), picNewTema);
    TreeViewAddPodtemaGB = button(TreeViewP, "TreeViewAddPodtemaGB",
                                  QStringLiteral("Создать подтему для выбранной темы"), picNewPodtema);
    TreeViewDeleteGB = button(TreeViewP, "TreeViewDeleteGB", QStringLiteral("Удалить тему/подтему"), picDelete);
    TreeViewEditGB = button(TreeViewP, "TreeViewEditGB", QStringLiteral("Правка темы/подтемы"), picEdit);
    TreeViewTV = new TCatalogueView(TreeViewP);
    TreeViewTV->setObjectName(QStringLiteral("TreeViewTV"));
    TreeViewTV->PaintRow = [this](QPainter& p, const QRect& r, QTreeWidgetItem* i) { PaintTreeRow(p, r, i); };
    TreeViewGSB = new TGScrollBar(TreeViewP);
    TreeViewGSB->setObjectName(QStringLiteral("TreeViewGSB"));

    // The list part.
    ListP = new QWidget(HSplitter);
    ListP->setObjectName(QStringLiteral("ListP"));
    ListP->installEventFilter(this);
    ListL = caption(ListP, "ListL", TCataloguePanel::ListLabelWidth);
    ListL->setText(QStringLiteral("  СЛАЙДЫ"));
    ListAddGB = button(ListP, "ListAddGB", QStringLiteral("Создать слайд"), picNewSlide);
    ListDeleteGB = button(ListP, "ListDeleteGB", QStringLiteral("Удалить слайд"), picDelete);
    ListEditGB = button(ListP, "ListEditGB", QStringLiteral("Правка слайда"), picEdit);
    ListImportGB = button(ListP, "ListImportGB", QStringLiteral("Импортировать PDF или презентацию"), picImport);
    SetThemeIcon(ListImportGB, {QStringLiteral("document-import")});
    ListTV = new TCatalogueView(ListP);
    ListTV->setObjectName(QStringLiteral("ListTV"));
    ListTV->setFont(BoldFont(16));
    ListTV->setRootIsDecorated(false);
    // Only the list takes over its own clicks; the tree keeps the normal QTreeWidget mouse
    // handling, including expanding and collapsing.
    ListTV->OwnClicks = true;
    ListTV->PaintRow = [this](QPainter& p, const QRect& r, QTreeWidgetItem* i) { PaintListRow(p, r, i); };
    // A PDF or presentation dropped on the list is imported (ListDragEvent).
    ListTV->setAcceptDrops(true);
    ListTV->viewport()->setAcceptDrops(true);
    // Drag and drop arrives at the viewport rather than at the view, so the viewport is the object
    // filtered for ListDragEvent.
    ListTV->viewport()->installEventFilter(this);
    ListGSB = new TGScrollBar(ListP);
    ListGSB->setObjectName(QStringLiteral("ListGSB"));

    HSplitter->addWidget(TreeViewP);
    HSplitter->addWidget(ListP);
    // The tree part keeps its size when the panel grows and the list takes all the extra height;
    // initially the tree gets its minimum and the list the rest.
    HSplitter->setStretchFactor(0, 0);
    HSplitter->setStretchFactor(1, 1);
    HSplitter->setSizes({TCataloguePanel::TreePartMinHeight, window->height()});

    // The tree keeps its place on collapse and expand and scrolls a row a
    // notch; the list returns to its top and scrolls four rows a notch.
    bool& updating = FUpdatingScrollBar;
    // Both couplings share one FUpdatingScrollBar flag by reference, so an update in progress on
    // either side is visible to both.
    TreeViewScroll = new TTreeScrollCoupling(TreeViewTV, TreeViewGSB, updating, 120, true, this);
    TreeViewScroll->DefaultItemHeight = TCataloguePanel::DefaultRowHeight;
    ListScroll = new TTreeScrollCoupling(ListTV, ListGSB, updating, 30, false, this);
    ListScroll->DefaultItemHeight = TCataloguePanel::DefaultRowHeight;
    TreeViewScroll->UpdateTreeViewScrollBar();
    ListScroll->UpdateTreeViewScrollBar();

    connect(NavigationMenuBackGB, &TGButton::clicked, this, &TCatalogue::NavigationMenuBackGBClick);
    connect(TreeViewAddTemaGB, &TGButton::clicked, this, &TCatalogue::TreeViewAddTemaGBClick);
    connect(TreeViewAddPodtemaGB, &TGButton::clicked, this, &TCatalogue::TreeViewAddPodtemaGBClick);
    connect(TreeViewDeleteGB, &TGButton::clicked, this, &TCatalogue::TreeViewDeleteGBClick);
    connect(TreeViewEditGB, &TGButton::clicked, this, &TCatalogue::TreeViewEditGBClick);
    connect(ListAddGB, &TGButton::clicked, this, &TCatalogue::ListAddGBClick);
    connect(ListDeleteGB, &TGButton::clicked, this, &TCatalogue::ListDeleteGBClick);
    connect(ListEditGB, &TGButton::clicked, this, &TCatalogue::ListEditGBClick);
    connect(ListImportGB, &TGButton::clicked, this, &TCatalogue::ListImportGBClick);
    connect(TreeViewTV, &QTreeWidget::currentItemChanged, this, [this] { TreeViewTVChange(); });
    connect(ListTV, &QTreeWidget::currentItemChanged, this, [this] { ListTVChange(); });
    connect(ListTV, &TCatalogueView::mouseDown, this, &TCatalogue::ListTVMouseDown);
    connect(ListTV, &TCatalogueView::click, this, &TCatalogue::ListTVClick);
    connect(ListTV, &TCatalogueView::dblClick, this, &TCatalogue::ListTVDblClick);
    connect(&session, &TSlideSession::SlideSaved, this, &TCatalogue::FollowSavedSlide);

    LayoutTreePart();
    LayoutListPart();
    // The watcher is created last, after every widget and connection of the panel exists.
    FWatch = new TCatalogueWatch(*this);
}

void TCatalogue::EnterMode(TMode m) {
    // Student quiz mode loads the teacher tree, the management modes reset the session to the
    // matching slide type and load the topic tree, and any other mode changes nothing here.
    if (m == mStudentVictorina) LoadVictorinaTreeView();
    if (IsManagementMode(m)) {
        FSession.Reset(m == mTeacherVictorina ? stVictorina : stDemonstration);
        LoadTreeView();
    }
}

TCatalogue::~TCatalogue() = default;

// True while the session is busy; most handlers below return at once while it holds.
bool TCatalogue::Inert() const { return FSession.Working(); }

bool TCatalogue::eventFilter(QObject* watched, QEvent* event) {
    // Drag events on the list viewport are handled first: ListDragEvent consumes every drag-enter,
    // drag-move and drop, and lets all other events through.
    if (ListTV && watched == ListTV->viewport() && ListDragEvent(event)) return true;
    if (event->type() == QEvent::Resize) {
        if (watched == TreeViewP) LayoutTreePart();
        if (watched == ListP) LayoutListPart();
    }
    return QObject::eventFilter(watched, event);
}

void TCatalogue::LayoutTreePart() {
    const int m = TCataloguePanel::Margin;
    const int w = TreeViewP->width() - 2 * m;
    NavigationMenuBackGB->move(m, m);
    const int captionTop = m + TCataloguePanel::ButtonSize + m;
    TreeViewL->move(m, captionTop);
    const QList<int> lefts = ButtonRowLefts(m, TreeViewL->width(), 4);
    TGButton* buttons[] = {TreeViewAddTemaGB, TreeViewAddPodtemaGB, TreeViewDeleteGB, TreeViewEditGB};
    for (int i = 0; i < 4; ++i) buttons[i]->move(lefts[i], captionTop);
    const int top = captionTop + TCataloguePanel::LabelHeight + m;
    // The bottom margin is only half a margin here, and heights are floored at zero so a very
    // short part gives empty views instead of negative sizes.
    const int h = std::max(0, TreeViewP->height() - top - m / 2);
    const int sb = TCataloguePanel::ScrollBarWidth;
    TreeViewTV->setGeometry(m, top, std::max(0, w - sb), h);
    TreeViewGSB->setGeometry(m + w - sb, top, sb, h);
}

void TCatalogue::LayoutListPart() {
    const int m = TCataloguePanel::Margin;
    const int w = ListP->width() - 2 * m;
    // The list part has no back button, so its caption row sits half a margin from the top.
    const int captionTop = m / 2;
    ListL->move(m, captionTop);
    const QList<int> lefts = ButtonRowLefts(m, ListL->width(), 4);
    TGButton* buttons[] = {ListAddGB, ListDeleteGB, ListEditGB, ListImportGB};
    for (int i = 0; i < 4; ++i) buttons[i]->move(lefts[i], captionTop);
    const int top = captionTop + TCataloguePanel::LabelHeight + m;
    const int h = std::max(0, ListP->height() - top - m);
    const int sb = TCataloguePanel::ScrollBarWidth;
    ListTV->setGeometry(m, top, std::max(0, w - sb), h);
    ListGSB->setGeometry(m + w - sb, top, sb, h);
}

void TCatalogue::ApplyLayout(bool student) {
    // Both management modes take the teacher demonstration layout; only student quiz mode takes a
    // different one.
    const TCatalogueLayout l = LayoutForMode(student ? mStudentVictorina : mTeacherDemonstration);
    TreeViewL->setText(l.TreeCaption);
    ListL->setText(l.ListCaption);
    SetTreeViewButtonsVisible(l.EditButtonsVisible);
    SetListButtonsVisible(l.EditButtonsVisible);
}

void TCatalogue::SetTreeViewButtonsVisible(bool b) {
    // The buttons are repositioned from the caption's current place as well as shown or hidden, so
    // they follow any caption move made since the last layout.
    const QList<int> lefts = ButtonRowLefts(TreeViewL->x(), TreeViewL->width(), 4);
    TGButton* buttons[] = {TreeViewAddTemaGB, TreeViewAddPodtemaGB, TreeViewDeleteGB, TreeViewEditGB};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->move(lefts[i], TreeViewL->y());
        buttons[i]->setVisible(b);
    }
}

void TCatalogue::SetListButtonsVisible(bool b) {
    const QList<int> lefts = ButtonRowLefts(ListL->x(), ListL->width(), 4);
    TGButton* buttons[] = {ListAddGB, ListDeleteGB, ListEditGB, ListImportGB};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->move(lefts[i], ListL->y());
        // The import makes lecture slides: quiz management has no use for it.
        buttons[i]->setVisible(b && (buttons[i] != ListImportGB || FLesson.Mode() == mTeacherDemonstration));
    }
}

// ---- painting --------------------------------------------------------------------------

void TCatalogue::PaintTreeRow(QPainter& p, const QRect& row, QTreeWidgetItem* item) {
    // The tree has only two levels: topics or teachers at level 0 and subtopics at level 1.
    const int level = item->parent() ? 1 : 0;
    const TTreeRowLook look =
        TreeRowLook(row, level, item->childCount() > 0, item->isExpanded(), item->isSelected(),
                    TreeViewTV->viewport()->width(), TreeViewTV->indentation());
    p.fillRect(row, ToQColor(look.Background));
    if (look.Triangle) {
        p.setPen(Qt::white);
        p.setBrush(Qt::white);
        p.drawPolygon(*look.Triangle);
    }
    QFont f = TreeViewTV->font();
    f.setBold(look.Bold);
    p.setFont(f);
    p.setPen(Qt::white);
    DrawText(p, item->text(0), look.TextRect);
}

void TCatalogue::PaintListRow(QPainter& p, const QRect& row, QTreeWidgetItem* item) {
    const TListRowLook look =
        ListRowLook(row, item->isSelected(), FLesson.Mode(), ListTV->viewport()->width(), ListTV->indentation());
    p.fillRect(row, ToQColor(look.Background));
    p.setFont(ListTV->font());
    p.setPen(Qt::white);
    DrawText(p, item->text(0), look.TextRect);
    // Only top-level rows get a thumbnail; the UserRole value indexes ListCashIL, and an index
    // outside it draws no picture.
    if (look.ThumbnailAt && !item->parent()) {
        const int i = item->data(0, Qt::UserRole).toInt();
        if (i >= 0 && i < ListCashIL.size()) p.drawImage(*look.ThumbnailAt, ListCashIL[i]);
    }
}

// ---- loading ------------------------------------------------------------------------

void TCatalogue::LoadTreeView() {
    // The captions and buttons are switched first, then the shown slide, the list and its
    // thumbnails are dropped, so the list's scroll bar is refreshed before the tree is refilled.
    ApplyLayout(false);
    FSession.ShowNone();
    TreeViewTV->clear();
    ListTV->clear();
    ListCashIL.clear();
    ListScroll->UpdateTreeViewScrollBar();
    for (const TTreeNode& n : LoadTreeViewNodes(FLesson.TeacherName(), FOrder)) {
        QTreeWidgetItem* topic = NewItem(n.Text, n.RowHeight);
        for (const TTreeNode& c : n.Children) topic->addChild(NewItem(c.Text, c.RowHeight));
        TreeViewTV->addTopLevelItem(topic);
    }
    // Making the first topic current fires currentItemChanged, which loads that topic's list
    // through TreeViewTVChange unless the panel is inert.
    TreeViewTV->collapseAll();
    TreeViewScroll->UpdateTreeViewScrollBar();
    if (TreeViewTV->topLevelItemCount() > 0) TreeViewTV->setCurrentItem(TreeViewTV->topLevelItem(0));
}

void TCatalogue::LoadVictorinaTreeView() {
    ApplyLayout(true);
    FSession.ShowNone();
    TreeViewTV->clear();
    ListTV->clear();
    ListCashIL.clear();
    ListScroll->UpdateTreeViewScrollBar();
    for (const TTreeNode& n : LoadVictorinaTreeViewNodes(FOrder))
        TreeViewTV->addTopLevelItem(NewItem(n.Text, n.RowHeight));
    TreeViewScroll->UpdateTreeViewScrollBar();
    if (TreeViewTV->topLevelItemCount() > 0) TreeViewTV->setCurrentItem(TreeViewTV->topLevelItem(0));
}

void TCatalogue::FillList(const TListContent& content) {
    ListTV->clear();
    // The thumbnails replace the whole cache; each entry's ImageIndex points into it, and UserRole
    // + 1 marks the running class-quiz rows that ListTVDblClick treats differently.
    ListCashIL = content.Thumbnails;
    for (const TListEntry& e : content.Entries) {
        QTreeWidgetItem* item = NewItem(e.Text, e.RowHeight);
        item->setData(0, Qt::UserRole, e.ImageIndex);
        item->setData(0, Qt::UserRole + 1, e.ClassQuiz);
        ListTV->addTopLevelItem(item);
    }
    ListScroll->UpdateTreeViewScrollBar();
    // Selecting the first row fires ListTVChange, which in the management modes opens that slide
    // in the session.
    if (ListTV->topLevelItemCount() > 0) ListTV->setCurrentItem(ListTV->topLevelItem(0));
}

void TCatalogue::LoadList(const QString& tema, const QString& podtema) {
    FSession.ShowNone();
    ListTV->clear();
    ListCashIL.clear();
    FillList(LoadListEntries(FLesson.TeacherName(), tema, podtema, FLesson.Mode(), FOrder, FThumbnail));
}

void TCatalogue::LoadVictorinaList(const QString& FTeacher) {
    FSession.ShowNone();
    ListTV->clear();
    ListCashIL.clear();
    FillList(VictorinaListContent(FTeacher));
}

TListContent TCatalogue::VictorinaListContent(const QString& teacherName) const {
    TListContent content = LoadVictorinaListEntries(teacherName, FOrder);
    if (!ClassQuizEntries) return content;
    const QStringList running = ClassQuizEntries(teacherName);
    // Walking backwards while prepending keeps the running quizzes in their given order at the
    // top. Example: ["A", "B"] prepends B and then A, giving A, B, then the stored quizzes.
    for (int i = running.size() - 1; i >= 0; --i) {
        TListEntry e;
        e.Text = running[i];
        // Integer arithmetic: a ListQuizRowHeight of 40 gives 60 and one of 25 gives 37.
        e.RowHeight = ListQuizRowHeight * 3 / 2;  // the teacher and the quiz: up to three lines
        e.ClassQuiz = true;
        content.Entries.prepend(e);
    }
    return content;
}

bool TCatalogue::ListTVExists(const QString& s) const {
    for (int i = 0; i < ListTV->topLevelItemCount(); ++i)
        if (ListTV->topLevelItem(i)->text(0) == s) return true;
    return false;
}

void TCatalogue::SelectListItem(const QString& SName) {
    // The search runs from the bottom, so with duplicate names the lowest match is chosen; when
    // nothing matches, the selection stays as it was.
    for (int i = ListTV->topLevelItemCount() - 1; i >= 0; --i) {
        if (ListTV->topLevelItem(i)->text(0) == SName) {
            ListTV->setCurrentItem(ListTV->topLevelItem(i));
            return;
        }
    }
}

bool TCatalogue::EditTextAndVariants(TSlide& slide) { return SlideTextAndVariantsF->Execute(slide) == mrOK; }

int TCatalogue::ListIndex() const { return ListTV->indexOfTopLevelItem(ListTV->currentItem()); }
int TCatalogue::ListCount() const { return ListTV->topLevelItemCount(); }

QString TCatalogue::ListText(int index) const {
    const QTreeWidgetItem* item = ListTV->topLevelItem(index);
    // An index outside the list gives an empty string rather than failing.
    return item ? item->text(0) : QString();
}

void TCatalogue::SelectListIndex(int index) {
    if (QTreeWidgetItem* item = ListTV->topLevelItem(index)) ListTV->setCurrentItem(item);
}

void TCatalogue::FollowSavedSlide(const TSlide& slide, const QString& oldName) {
    if (!IsManagementMode(FLesson.Mode())) return;
    // FFollowing stays set until return, so the setCurrentItem below does not make ListTVChange
    // select the slide in the session again.
    const QScopedValueRollback<bool> following(FFollowing, true);
    // On a rename the row under the old name goes; the slide then either finds a row under its new
    // name or gets one inserted.
    if (!oldName.isEmpty() && oldName != slide.Name) {
        for (int i = ListTV->topLevelItemCount() - 1; i >= 0; --i) {
            if (ListTV->topLevelItem(i)->text(0) == oldName) {
                delete ListTV->takeTopLevelItem(i);
                break;
            }
        }
    }
    const QImage thumbnail = FThumbnail(slide.FileName);
    QTreeWidgetItem* row = nullptr;
    for (int i = ListTV->topLevelItemCount() - 1; i >= 0 && !row; --i)
        if (ListTV->topLevelItem(i)->text(0) == slide.Name) row = ListTV->topLevelItem(i);
    const int image = row ? row->data(0, Qt::UserRole).toInt() : -1;
    // A row that already has a cached picture gets it replaced in place. Otherwise the picture is
    // appended, and a row with no picture, or a new row, points at the last index. Example: with
    // three cached pictures, a new slide gets index 3.
    if (image >= 0 && image < ListCashIL.size()) {
        ListCashIL[image] = thumbnail;
    } else {
        ListCashIL.append(thumbnail);
        if (!row) {
            QStringList texts;
            for (int i = 0; i < ListTV->topLevelItemCount(); ++i) texts << ListTV->topLevelItem(i)->text(0);
            row = NewItem(slide.Name, ListSlideRowHeight);
            // The new row goes where SortedPosition places its name among the current row texts
            // under FOrder.
            ListTV->insertTopLevelItem(SortedPosition(texts, slide.Name, FOrder), row);
        }
        row->setData(0, Qt::UserRole, int(ListCashIL.size()) - 1);
    }
    ListScroll->UpdateTreeViewScrollBar();
    ListTV->setCurrentItem(row);
    ListTV->viewport()->update();
}

bool TCatalogue::PlaceStillThere(const QString& tema, const QString& podtema) {
    // A missing place is reported and the tree is reloaded, which also clears the list. Callers
    // must stop on false because their items no longer exist.
    if (TTema::Exists(FLesson.TeacherName(), tema, podtema)) return true;
    Dialogs().ShowMessage(PlaceGoneMessage(tema, podtema));
    LoadTreeView();
    return false;
}

bool TCatalogue::PlaceStillThere(const QTreeWidgetItem* item) {
    // No item means nothing to check, and it counts as present.
    if (!item) return true;
    return item->parent() ? PlaceStillThere(item->parent()->text(0), item->text(0))
                          : PlaceStillThere(item->text(0), QString());
}

// ---- opening and closing ----------------------------------------------------------------

void TCatalogue::MenuNavigationGBClick() {
    // An interrupted attempt brings the quiz catalogue back instead.
    if (FSession.LeaveForPanel(mStudentVictorina) != TSlideSession::TQuizLeft::NoQuiz) return;
    // The panel is shown only when no quiz was left and the session is not busy.
    if (Inert()) return;
    FLayer.ShowLeftPanelNow(NavidationMenuPanel);
}

void TCatalogue::NavigationMenuBackGBClick() { FLayer.HideMenuNow(); }

// ---- selection -------------------------------------------------------------------------------

void TCatalogue::TreeViewTVChange() {
    if (Inert()) return;
    QTreeWidgetItem* item = TreeViewTV->currentItem();
    if (!item) return;
    const TMode mode = FLesson.Mode();
    if (IsManagementMode(mode)) {
        // A topic row gives its own text and an empty subtopic; a subtopic row gives its parent's
        // text and its own.
        const QString tema = item->parent() ? item->parent()->text(0) : item->text(0);
        const QString podtema = item->parent() ? item->text(0) : QString();
        // The session learns the place before the existence check, and the list is loaded only
        // when the place still exists.
        FSession.SelectPlace(tema, podtema);
        if (!PlaceStillThere(tema, podtema)) return;
        LoadList(tema, podtema);
    } else if (mode == mStudentVictorina && !item->parent()) {
        LoadVictorinaList(item->text(0));
    }
}

void TCatalogue::ListTVChange() {
    if (!IsManagementMode(FLesson.Mode()) || Inert() || FFollowing) return;
    QTreeWidgetItem* item = ListTV->currentItem();
    if (!item || item->parent()) return;
    // The check uses the place of the slide the session currently shows, not the tree selection.
    const TSlide& s = FSession.Shown();
    if (!PlaceStillThere(s.Tema, s.Podtema)) return;
    FSession.SelectSlide(item->text(0));
}

void TCatalogue::ListTVMouseDown(int Y) { ListYClick = Y; }

void TCatalogue::ListTVClick() {
    if (Inert()) return;
    // The row whose span holds the pressed Y becomes current; a negative result, such as a press
    // below the last row, leaves the selection alone.
    const int i = RowAtY(ListTV->TopLevelRows(), ListYClick);
    if (i >= 0) ListTV->setCurrentItem(ListTV->topLevelItem(i));
}

void TCatalogue::ListTVDblClick() {
    // Double-click hides the menu in every mode, before the mode check.
    FLayer.HideMenuNow();
    if (FLesson.Mode() != mStudentVictorina) return;
    QTreeWidgetItem* entry = ListTV->currentItem();
    QTreeWidgetItem* teacher = TreeViewTV->currentItem();
    if (!entry || entry->parent() || !teacher) return;
    // A running class quiz is chosen by its text alone; a stored quiz entry is split into topic
    // and subtopic and sent along with the selected teacher.
    if (entry->data(0, Qt::UserRole + 1).toBool()) {
        emit ClassQuizChosen(entry->text(0));
        return;
    }
    const auto [tema, podtema] = SplitQuizEntry(entry->text(0));
    emit VictorinaChosen(teacher->text(0), tema, podtema, entry->text(0));
}

// ---- topics and subtopics --------------------------------------------------------------------

void TCatalogue::TreeViewAddTemaGBClick() {
    if (Inert()) return;
    // The menu is hidden before the name dialog opens; a cancelled or taken name leaves storage
    // untouched.
    FLayer.HideMenuNow();
    const QString teacher = FLesson.TeacherName();
    const QString answer = AskTemaName(teacher, QString(), QStringLiteral("Создание новой темы"),
                                       QStringLiteral("Название новой темы"), QString());
    if (answer.isEmpty()) return;
    TTema::Add(teacher, answer, QString());
    // Reloading rebuilds the tree and selects the first topic again.
    LoadTreeView();
}

void TCatalogue::TreeViewAddPodtemaGBClick() {
    if (Inert()) return;
    QTreeWidgetItem* item = TreeViewTV->currentItem();
    // Only a topic can receive a subtopic, so a selected subtopic or no selection does nothing.
    if (!item || item->parent()) return;
    FLayer.HideMenuNow();
    if (!PlaceStillThere(item)) return;
    const QString teacher = FLesson.TeacherName();
    const QString X = item->text(0);
    const QString answer = AskTemaName(teacher, X, QStringLiteral("Создание новой подтемы"),
                                       QStringLiteral("Название новой подтемы для темы ") + Quoted(X), QString());
    if (answer.isEmpty()) return;
    TTema::Add(teacher, X, answer);
    LoadTreeView();
}

void TCatalogue::TreeViewDeleteGBClick() {
    if (Inert()) return;
    QTreeWidgetItem* item = TreeViewTV->currentItem();
    if (!item) return;
    FLayer.HideMenuNow();
    if (!PlaceStillThere(item)) return;
    const QString teacher = FLesson.TeacherName();
    const QString X = item->text(0);
    if (!item->parent()) {
        // Anything other than mrYes, including closing the dialog, cancels the deletion.
        if (Dialogs().CustomMessageDlg(QStringLiteral("Удалить тему ") + Quoted(X) + QLatin1Char('?')) != mrYes)
            return;
        TTema::Delete(teacher, X, QString());
    } else {
        const QString P = item->parent()->text(0);
        if (Dialogs().CustomMessageDlg(QStringLiteral("Удалить подтему ") + Quoted(P + QLatin1Char('/') + X) +
                                       QLatin1Char('?')) != mrYes)
            return;
        TTema::Delete(teacher, P, X);
    }
    LoadTreeView();
}

void TCatalogue::TreeViewEditGBClick() {
    if (Inert()) return;
    QTreeWidgetItem* item = TreeViewTV->currentItem();
    if (!item) return;
    FLayer.HideMenuNow();
    if (!PlaceStillThere(item)) return;
    const QString teacher = FLesson.TeacherName();
    const QString X = item->text(0);
    if (!item->parent()) {
        const QString answer = AskTemaName(teacher, QString(), QStringLiteral("Редактирование темы"),
                                           QStringLiteral("Новое название для темы ") + Quoted(X), X);
        if (answer.isEmpty()) return;
        // Renames (X, no subtopic) to (answer, no subtopic); the subtopic branch below keeps the
        // parent topic and changes only the subtopic name.
        TTema::Rename(teacher, X, QString(), answer, QString());
    } else {
        const QString P = item->parent()->text(0);
        const QString answer =
            AskTemaName(teacher, P, QStringLiteral("Редактирование подтемы"),
                        QStringLiteral("Новое название для подтемы ") + Quoted(P + QLatin1Char('/') + X), X);
        if (answer.isEmpty()) return;
        TTema::Rename(teacher, P, X, P, answer);
    }
    LoadTreeView();
}

// ---- slides -----------------------------------------------------------------------------------

void TCatalogue::ListAddGBClick() {
    if (Inert()) return;
    FLayer.HideMenuNow();
    // The type dialog comes first. The new slide's type and place are then taken from the slide
    // the session shows, while its interaction kind comes from the dialog's TIIndex.
    if (SlideSelectTypeF->Execute() != mrOK) return;
    if (!TreeViewTV->currentItem()) return;
    if (!PlaceStillThere(TreeViewTV->currentItem())) return;
    const TSlide& s = FSession.Shown();
    TSlide n;
    n.ClearAndSetType(s.SlideType);
    n.Tema = s.Tema;
    n.Podtema = s.Podtema;
    if (n.SlideType == stVictorina) {
        n.Name = QStringLiteral("Новый вопрос викторины");
        n.Text = QStringLiteral("Текст вопроса викторины");
        n.Variants = {QString(),
                      QStringLiteral("Первый вариант ответа"),
                      QStringLiteral("Второй вариант ответа"),
                      QStringLiteral("Третий вариант ответа"),
                      QStringLiteral("Четвертый вариант ответа"),
                      QStringLiteral("Пятый вариант ответа")};
        n.GoodAnswer = {};
    } else {
        n.Name = QStringLiteral("Новый демонстрационный слайд");
        n.Text = QStringLiteral("Текст слайда");
    }
    n.TypeInteraktiv = SlideSelectTypeF->TIIndex + 1;
    // A new chart slide has no table file: its table starts empty.
    FSession.StartMaking(n);
}

void TCatalogue::ListEditGBClick() {
    if (Inert()) return;
    QTreeWidgetItem* item = ListTV->currentItem();
    if (!item || item->parent()) return;
    FLayer.HideMenuNow();
    // Place is checked against the session's shown slide, as in ListTVChange.
    if (!PlaceStillThere(FSession.Shown().Tema, FSession.Shown().Podtema)) return;
    // A slide whose file cannot be read is not opened for editing.
    FSession.StartEditing(item->text(0));
}

void TCatalogue::ListDeleteGBClick() {
    if (Inert()) return;
    if (!ListTV->currentItem()) return;
    if (!PlaceStillThere(FSession.Shown().Tema, FSession.Shown().Podtema)) return;
    // s refers to the session's shown slide; the place is copied below so the reload after the
    // deletion does not read it through s.
    const TSlide& s = FSession.Shown();
    QString shown = s.Tema;
    if (!s.Podtema.isEmpty()) shown += QLatin1Char('/') + s.Podtema;
    shown += QLatin1Char('/') + s.Name;
    const QString question = (s.SlideType == stDemonstration
                                  ? QStringLiteral("Удалить слайд лекционного материала ")
                                  : QStringLiteral("Удалить вопрос викторины ")) +
                             Quoted(shown) + QLatin1Char('?');
    // The menu is hidden only after the question is built, just before the confirmation opens.
    FLayer.HideMenuNow();
    if (Dialogs().CustomMessageDlg(question) != mrYes) return;
    const QString teacher = FLesson.TeacherName();
    const QString tema = s.Tema;
    const QString podtema = s.Podtema;
    RunStorageAction([&] { TSlide::Delete(teacher, s.Tema, s.Podtema, s.Name, s.GetExtension()); });
    LoadList(tema, podtema);
}

// ---- importing a lecture ----------------------------------------------------------------

bool TCatalogue::CanImport() const {
    // Shared by the import button, the file import and the drag handling: not already importing,
    // not inert, in teacher demonstration mode, with a topic selected and a place shown.
    return !FImporting && !Inert() && FLesson.Mode() == mTeacherDemonstration && TreeViewTV->currentItem() &&
           !FSession.Shown().Tema.isEmpty();
}

void TCatalogue::ListImportGBClick() {
    if (!CanImport()) return;
    FLayer.HideMenuNow();
    QString file;
    // A false result means the user cancelled the file dialog, so nothing is imported.
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::Open, QStringLiteral(".pdf"), ImportFileFilter(), file,
                                      true))
        return;
    ImportLectureFile(file);
}

void TCatalogue::ImportLectureFile(const QString& file) {
    // Checked again because a queued drop can arrive after the state has changed since the drag
    // was accepted.
    if (!CanImport()) return;
    FLayer.HideMenuNow();
    // Copies: the list is rebuilt from them afterwards.
    const QString tema = FSession.Shown().Tema;
    const QString podtema = FSession.Shown().Podtema;
    QStringList names;
    {
        // While set, CanImport is false, so a second drop or click is refused until this import
        // returns; the rollback clears it on every exit.
        const QScopedValueRollback<bool> busy(FImporting, true);
        // The frame size is left empty here; FrameFor supplies the size for each imported page
        // instead.
        TImportTarget target{FLesson.TeacherName(), tema, podtema, QSize()};
        // Each page is drawn for the frame its slide is shown in.
        target.FrameFor = [&](const QString& name, const QString& text) {
            TSlide s;
            s.ClearAndSetType(stDemonstration);
            s.TypeInteraktiv = tiImage;
            s.Tema = tema;
            s.Podtema = podtema;
            s.Name = name;
            s.Text = text;
            return FHost.ImportFrameSize(s);
        };
        names = ImportLecture(file, target);
    }
    // No names means nothing was imported, and the list stays as it was.
    if (names.isEmpty()) return;
    LoadList(tema, podtema);
    // The first imported slide becomes current, which opens it in the session through
    // ListTVChange.
    SelectListItem(names.constFirst());
}

bool TCatalogue::ListDragEvent(QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop) return false;
    auto* e = static_cast<QDropEvent*>(event);
    // An empty file means no import is possible or no dropped URL is acceptable; the event is
    // refused but still reported handled, so the view's own drop handling never runs.
    const QString file = CanImport() && e->mimeData() ? DroppedImportFile(e->mimeData()->urls()) : QString();
    if (file.isEmpty()) {
        e->ignore();
        return true;
    }
    e->acceptProposedAction();
    // The import runs after the drop is over, so the program the file came
    // from is not kept waiting.
    if (t == QEvent::Drop) QMetaObject::invokeMethod(this, [this, file] { ImportLectureFile(file); }, Qt::QueuedConnection);
    return true;
}
