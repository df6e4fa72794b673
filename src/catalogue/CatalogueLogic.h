#pragma once
// Window-free logic of the catalogue panel: what the topic tree and the slide
// list hold, in which order, the thumbnails of the list, which row a click
// falls on, and the geometry the panel's rows are painted with. The panel's
// widgets render these plain values and keep no rules of their own.

#include <QCollator>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "controls/Modes.h"
#include "controls/Theme.h"
#include "storage/TypesU.h"

// ---- sizes ------------------------------------------------------------------

constexpr int TreeRowHeight = 50;       // topics, subtopics and teachers
constexpr int ListSlideRowHeight = 70;  // slides, with their thumbnails
constexpr int ListQuizRowHeight = 50;   // quizzes in the student catalogue
constexpr int ThumbnailWidth = 100;
constexpr int ThumbnailHeight = 60;

// Stock pictures of the list: a slide with a chart and a slide with audio.
constexpr int StockChart = 1;
constexpr int StockAudio = 2;

// ---- text order -------------------------------------------------------------

// The order of node texts in the tree and the list: the texts are walked
// together up to their first differing character, and those two characters
// alone decide, by the locale's case-sensitive collation; a text that is the
// beginning of another comes first. Two characters the collation holds equal
// are told apart by their code points, so distinct texts never tie.
class TTextOrder {
public:
    explicit TTextOrder(const QLocale& locale = QLocale());

    // Negative, zero or positive as a sorts before, with or after b.
    int Compare(const QString& a, const QString& b) const;
    bool operator()(const QString& a, const QString& b) const { return Compare(a, b) < 0; }

private:
    QCollator FCollator;
};

// ---- tree and list contents ---------------------------------------------------

// A node of the tree: a topic with its subtopics, or a teacher. Level 0 nodes
// are the top-level ones, level 1 their children.
struct TTreeNode {
    QString Text;
    int RowHeight = TreeRowHeight;
    QList<TTreeNode> Children;
};

// An entry of the slide list. ImageIndex points into TListContent::Thumbnails
// (-1 when the entry has none, as quizzes in the student catalogue).
struct TListEntry {
    QString Text;
    int RowHeight = ListSlideRowHeight;
    int ImageIndex = -1;
    bool ClassQuiz = false;  // a running class quiz in the student's list
};

struct TListContent {
    QList<TListEntry> Entries;   // in text order
    QList<QImage> Thumbnails;    // 100 x 60 each, in the order the files were read
};

// The teacher's topics, each with its subtopics, both levels in text order.
// Only folders count; files beside them and deeper folders are ignored. A
// teacher without a catalogue folder has an empty tree.
QList<TTreeNode> LoadTreeViewNodes(const QString& TeacherName,
                                   const TTextOrder& order = TTextOrder());

// One node per teacher folder below "teacher", in text order.
QList<TTreeNode> LoadVictorinaTreeViewNodes(const TTextOrder& order = TTextOrder());

// The slide file extension a catalogue mode lists: ".d" for lecture
// management, ".v" for quiz management, empty for any other mode.
QString ListExtension(int mode);

// What reads a slide's thumbnail from the slide file's path (SlideThumbnail,
// below, unless a caller brings its own).
QImage SlideThumbnail(const QString& slidePath);
using TThumbnailReader = std::function<QImage(const QString& slidePath)>;

// The slides lying directly in the folder of a topic (empty podtema) or
// subtopic, for lecture management (".d") or quiz management (".v"): each entry
// is the file name without the extension, with its thumbnail. A missing folder,
// or arguments that name no topic or subtopic, give an empty list.
TListContent LoadListEntries(const QString& TeacherName, const QString& tema,
                             const QString& podtema, int mode,
                             const TTextOrder& order = TTextOrder(),
                             const TThumbnailReader& thumbnail = SlideThumbnail);

// The texts of the entries LoadListEntries gives, in the same order, without
// reading a single slide file (one look at the folder).
QStringList ListEntryNames(const QString& TeacherName, const QString& tema, const QString& podtema,
                           int mode, const TTextOrder& order = TTextOrder());

// The student catalogue of one teacher: an entry "topic/subtopic" for every
// subtopic folder holding a quiz slide, and an entry "topic" for a topic with a
// quiz slide lying directly in its folder. No thumbnails.
TListContent LoadVictorinaListEntries(const QString& FTeacher,
                                      const TTextOrder& order = TTextOrder());

// The topic and subtopic a student catalogue entry stands for: "T/S" gives
// T and S, "T" gives T and an empty subtopic.
std::pair<QString, QString> SplitQuizEntry(const QString& text);

// The last entry whose text equals name exactly; -1 when none does.
int LastEntryWithText(const QList<TListEntry>& entries, const QString& name);

// Where an entry with this text goes in a list in text order: after every
// entry that does not sort after it.
int SortedPosition(const QStringList& texts, const QString& text, const TTextOrder& order = TTextOrder());


// ---- thumbnails ---------------------------------------------------------------

// Where a picture of the given size goes in a 100 x 60 thumbnail: scaled with
// its proportions kept and centred. A picture at least as wide, relative to its
// height, as 100:60 fills the width, any other fills the height.
struct TThumbnailPlacement {
    int w = 0;
    int h = 0;
    int dx = 0;
    int dy = 0;
    double scale = 0;  // picture pixels per thumbnail pixel
};
TThumbnailPlacement PlaceThumbnail(QSize picture);

// A 100 x 60 thumbnail with every pixel transparent.
QImage EmptyThumbnail();

// The picture placed in a thumbnail pixel by pixel: thumbnail pixel (x, y)
// inside the placement takes picture pixel (round((x - dx) * scale),
// round((y - dy) * scale)), the nearest one; the margins stay transparent.
QImage PlacePictureNearest(const QImage& picture);

// The thumbnail of a picture file, decoded at the thumbnail's size (the reader
// scales while decoding, so a large JPEG never comes into memory whole) and
// placed as PlaceThumbnail says. A file that cannot be read gives an empty
// thumbnail.
QImage PictureThumbnail(const QString& path);

// The stock pictures, 100 x 60, drawn in code: StockChart or StockAudio.
// Any other index gives an empty thumbnail.
QImage StockPicture(int index);

// The thumbnail of the slide file at slidePath: its picture (slidePath +
// ".jpg"), replaced by the chart picture when slidePath + ".g" exists and by the
// audio picture when slidePath + ".mp3" exists; the audio picture wins over the
// chart, the chart over the picture. Without any of them, an empty thumbnail.
QImage SlideThumbnail(const QString& slidePath);

// ---- clicks -----------------------------------------------------------------

// The vertical extent of a row in view coordinates: the pixels top..bottom-1.
struct TRowSpan {
    int Top = 0;
    int Bottom = 0;
};

// Rows of the given heights stacked one after another from firstTop (the top of
// the first row, negative when the view is scrolled).
QList<TRowSpan> StackRows(const QList<int>& heights, int firstTop);

// The row a press at y falls on: the one with Top < y < Bottom, strictly, so a
// press on the first pixel of a row, which is also the pixel right after the
// row above, falls on none. -1 when no row takes y.
int RowAtY(const QList<TRowSpan>& rows, int y);

// ---- panel layout -------------------------------------------------------------

// What the panel shows in a catalogue mode.
struct TCatalogueLayout {
    QString TreeCaption;
    QString ListCaption;
    bool EditButtonsVisible = false;
    bool Thumbnails = false;
    QString MenuButtonHint;  // of the main window's button that opens the panel
};
TCatalogueLayout LayoutForMode(int mode);

// Fixed sizes of the panel and its controls.
struct TCataloguePanel {
    static constexpr int Width = 400;
    static constexpr int Margin = 10;
    static constexpr int TreePartMinHeight = 300;
    static constexpr int SplitterHeight = 5;
    static constexpr int ScrollBarWidth = 15;
    static constexpr int ButtonSize = 32;
    static constexpr int ButtonRadius = 10;
    static constexpr int ButtonGap = 3;
    static constexpr int TreeLabelWidth = 237;
    // As the tree's: the list's row holds four buttons in lecture management.
    static constexpr int ListLabelWidth = 237;
    static constexpr int LabelHeight = 32;
    static constexpr int Indent = 19;
    static constexpr int DefaultRowHeight = 24;
    static constexpr TColor Colour = clTeal;
    static constexpr TColor SplitterColour = clControlDown;
    static constexpr TColor CaptionColour = clHighlightText;
};

// Left edges of a row of buttons placed right of a label, each ButtonGap after
// the previous one.
QList<int> ButtonRowLefts(int labelLeft, int labelWidth, int count,
                          int buttonWidth = TCataloguePanel::ButtonSize);

// How one tree row is painted. row is the full row rectangle, clientWidth the
// tree's client width.
struct TTreeRowLook {
    TColor Background = clEditBackground;
    bool Bold = false;
    std::optional<QPolygon> Triangle;  // white, filled; topics with subtopics only
    QRect TextRect;
};
TTreeRowLook TreeRowLook(const QRect& row, int level, bool hasChildren, bool expanded,
                         bool selected, int clientWidth,
                         int indent = TCataloguePanel::Indent);

// How one list row is painted: bold white text always; the thumbnail in the
// teacher's modes only.
struct TListRowLook {
    TColor Background = clEditBackground;
    QRect TextRect;
    std::optional<QPoint> ThumbnailAt;
};
TListRowLook ListRowLook(const QRect& row, bool selected, int mode, int clientWidth,
                         int indent = TCataloguePanel::Indent);
