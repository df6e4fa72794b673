#pragma once
// The catalogue panel: the topic tree and the slide list at the left edge of
// the window, over the dimming layer. In lecture and quiz management the tree
// holds the teacher's topics and subtopics and the list the slides of the
// selected one; in the student's quiz mode the tree holds the teachers and
// the list their quizzes. The panel's buttons add, rename and delete topics,
// subtopics and slides. While a slide is being made or edited every handler
// here is inert and the panel does not open.
//
// What the tree and the list hold, their order, the thumbnails and the row
// geometry come from CatalogueLogic; this object only puts them on screen
// and runs the commands.

#include <QList>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTreeWidget>
#include <functional>

#include "catalogue/CatalogueLogic.h"
#include "controls/ImageList.h"
#include "controls/OnDemand.h"
#include "session/SlidePorts.h"

class QLabel;
class QSplitter;
class TCatalogueHost;
class TLesson;
class TSlideSession;
class TMenuLayer;
class TGButton;
class TGScrollBar;
class TSlideSelectTypeF;
class TSlideTextAndVariantsF;
class TTreeScrollCoupling;
class TCatalogueWatch;

// A tree view whose rows the catalogue paints itself, completely.
// With OwnClicks the view leaves presses to its owner: a press only reports
// where it was, and the owner decides which row it selects.
class TCatalogueView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TCatalogueView(QWidget* parent = nullptr);

    // Paints one row: the painter, the full row rectangle, the row's item.
    std::function<void(QPainter&, const QRect&, QTreeWidgetItem*)> PaintRow;
    bool OwnClicks = false;

    // The full row rectangle of every top-level item, top to bottom, in
    // viewport coordinates (rows scrolled off the top have negative tops).
    QList<TRowSpan> TopLevelRows() const;

signals:
    void mouseDown(int y);
    void click();
    void dblClick();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // Every mouse event: with OwnClicks it stops here, else the tree handles it
    // first; presses, releases and double-clicks are then reported.
    void Mouse(QMouseEvent* e, const std::function<void()>& tree);
};

// The catalogue is the slide session's list: paging and saving select its
// entries, and its text dialog edits a slide's text.
class TCatalogue : public QObject, public TSlideList {
    Q_OBJECT
public:
    // window: the main window, which the panel and the two dialogs belong to.
    TCatalogue(TCatalogueHost& host, const TLesson& lesson, TMenuLayer& layer, TSlideSession& session,
               QWidget* window);
    // Mode m is entered: the student's quiz tree, or the teacher's catalogue
    // of lectures or quizzes with nothing shown yet, is read.
    void EnterMode(TMode m);
    ~TCatalogue() override;

    // ---- controls ------------------------------------------------------------
    QWidget* NavidationMenuPanel = nullptr;
    // The panel, opened at the window's left edge over the menu layer.
    QWidget* Panel() const { return NavidationMenuPanel; }
    QSplitter* HSplitter = nullptr;
    QWidget* TreeViewP = nullptr;
    TGButton* NavigationMenuBackGB = nullptr;
    QLabel* TreeViewL = nullptr;
    TGButton* TreeViewAddTemaGB = nullptr;
    TGButton* TreeViewAddPodtemaGB = nullptr;
    TGButton* TreeViewDeleteGB = nullptr;
    TGButton* TreeViewEditGB = nullptr;
    TCatalogueView* TreeViewTV = nullptr;
    TGScrollBar* TreeViewGSB = nullptr;
    QWidget* ListP = nullptr;
    QLabel* ListL = nullptr;
    TGButton* ListAddGB = nullptr;
    TGButton* ListDeleteGB = nullptr;
    TGButton* ListEditGB = nullptr;
    // Lecture management only: a PDF or a presentation becomes slides.
    TGButton* ListImportGB = nullptr;
    TCatalogueView* ListTV = nullptr;
    TGScrollBar* ListGSB = nullptr;
    TTreeScrollCoupling* TreeViewScroll = nullptr;
    TTreeScrollCoupling* ListScroll = nullptr;
    TImageList ButtonsIL{20, 20};
    // The thumbnails of the list's entries (entry i shows its ImageIndex).
    QList<QImage> ListCashIL;
    // The slide dialogs; they live as long as the window. The slide view edits
    // a slide's text with SlideTextAndVariantsF->Execute(slide).
    TOnDemand<TSlideSelectTypeF> SlideSelectTypeF;
    TOnDemand<TSlideTextAndVariantsF> SlideTextAndVariantsF;
    // The y of the last press on the list.
    int ListYClick = 0;

    // ---- loading ---------------------------------------------------------------
    void LoadTreeView();
    void LoadVictorinaTreeView();
    void LoadList(const QString& tema, const QString& podtema) override;
    void LoadVictorinaList(const QString& FTeacher);
    // Selects the last list entry with exactly this text (the first slide an
    // import made); none: nothing happens.
    void SelectListItem(const QString& SName);
    void SetTreeViewButtonsVisible(bool b);
    void SetListButtonsVisible(bool b);
    bool ListTVExists(const QString& s) const;

    // The list: the selected entry's index (-1 for none), the number of
    // entries, an entry's text; selecting an entry by index (which shows it).
    int ListIndex() const override;
    int ListCount() const override;
    QString ListText(int index) const override;
    void SelectListIndex(int index) override;
    // The slide's text (and variants) edited in the text dialog.
    bool EditTextAndVariants(TSlide& slide) override;
    // The running class quizzes of a teacher, listed first in the student's
    // quiz list (the window plugs in the student's class quiz), and the
    // student's list of a teacher with them.
    std::function<QStringList(const QString& teacherName)> ClassQuizEntries;
    TListContent VictorinaListContent(const QString& teacherName) const;
    // How the list reads a slide's thumbnail (SlideThumbnail unless set).
    void SetThumbnailReader(TThumbnailReader reader) { FThumbnail = std::move(reader); }

    // ---- handlers -----------------------------------------------------------------
    void MenuNavigationGBClick();
    void NavigationMenuBackGBClick();
    void TreeViewTVChange();
    void ListTVChange();
    void ListTVMouseDown(int Y);
    void ListTVClick();
    void ListTVDblClick();
    void TreeViewAddTemaGBClick();
    void TreeViewAddPodtemaGBClick();
    void TreeViewDeleteGBClick();
    void TreeViewEditGBClick();
    void ListAddGBClick();
    void ListDeleteGBClick();
    void ListEditGBClick();
    // Asks for a PDF or presentation file and imports it into the selected
    // topic or subtopic; a file dropped on the list comes to ImportLectureFile.
    void ListImportGBClick();
    void ImportLectureFile(const QString& file);
    // Lecture management with a topic or subtopic selected, nothing being
    // made or edited: the import takes a file.
    bool CanImport() const;

signals:
    // A student double-clicked a quiz of the teacher: the quiz of the topic
    // (and subtopic; empty for quiz slides lying in the topic folder), shown
    // in the list as entryText.
    void VictorinaChosen(QString teacherName, QString tema, QString podtema, QString entryText);
    // A student double-clicked a running class quiz of the list.
    void ClassQuizChosen(QString entryText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Follows other programs' changes while the panel is open.
    friend class TCatalogueWatch;
    TCatalogueWatch* FWatch = nullptr;
    TCatalogueHost& FHost;
    const TLesson& FLesson;
    TMenuLayer& FLayer;
    TSlideSession& FSession;
    // Set while a tree view and its scroll bar are being brought into line.
    bool FUpdatingScrollBar = false;
    TTextOrder FOrder;
    bool FImporting = false;  // an import runs (its progress window lets events through)
    // Set while the list follows a saved slide: the session shows it itself.
    bool FFollowing = false;
    TThumbnailReader FThumbnail = SlideThumbnail;
    bool Inert() const;
    void LayoutTreePart();
    void LayoutListPart();
    // The captions and button rows of the teacher's catalogue or the student's.
    void ApplyLayout(bool student);
    void PaintTreeRow(QPainter& p, const QRect& row, QTreeWidgetItem* item);
    void PaintListRow(QPainter& p, const QRect& row, QTreeWidgetItem* item);
    void FillList(const TListContent& content);
    // A slide was saved (once named oldName; empty for a slide made): its
    // row takes its name, its place in text order and its thumbnail, read
    // again alone, and is selected. The other rows stay as they are.
    void FollowSavedSlide(const TSlide& slide, const QString& oldName);
    // A PDF or presentation dragged over the list (DragEnter, DragMove, Drop).
    bool ListDragEvent(QEvent* event);
    // Whether the topic (empty podtema) or subtopic is still on disk. When
    // another computer sharing the storage root deleted or renamed it, that
    // is said and the tree is rebuilt from what is there; false then.
    bool PlaceStillThere(const QString& tema, const QString& podtema);
    // The same for the topic or subtopic of a tree item.
    bool PlaceStillThere(const QTreeWidgetItem* item);
};
