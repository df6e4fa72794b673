/*
 * Tests the catalogue logic: text ordering, the topic tree and slide lists read from folders,
 * attachment thumbnails, thumbnail geometry, row hit-testing and panel layout. Each folder test
 * declares a TempRoot and writes its files through it before it calls a loader. The loaders return
 * trees or entry lists whose texts, row heights and thumbnail indices are then compared. Pictures
 * are made in memory as JPEG bytes. Because JPEG is lossy, colour checks go through a tolerance
 * helper rather than exact equality.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <QImage>
#include <QPainter>

#include "QtPrinters.h"
#include "TempRoot.h"
#include "catalogue/CatalogueLogic.h"
#include "storage/Tema.h"

namespace {

// One fixed Russian locale feeds every TTextOrder here, so Cyrillic ordering does not depend on
// the machine's locale.
const QLocale Russian(QLocale::Russian, QLocale::Russia);

// Collects each node's text so a whole level's order can be checked in one comparison; the
// overload below does the same for list entries.
QStringList Texts(const QList<TTreeNode>& nodes) {
    QStringList out;
    for (const TTreeNode& n : nodes) out << n.Text;
    return out;
}

QStringList Texts(const QList<TListEntry>& entries) {
    QStringList out;
    for (const TListEntry& e : entries) out << e.Text;
    return out;
}

// Paints through the callback on a white RGB32 image and encodes it as JPEG at quality 90 into a
// byte array. Painting ends before encoding, so all drawing is in the saved bytes.
QByteArray Jpeg(QSize size, const std::function<void(QPainter&)>& draw) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    draw(p);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    return bytes;
}

QByteArray SolidJpeg(QSize size, QColor c) {
    // The lambda runs inside Jpeg, while size and c are still alive, so capturing them by
    // reference is enough.
    return Jpeg(size, [&](QPainter& p) { p.fillRect(QRect(QPoint(0, 0), size), c); });
}

// True when every pixel has alpha 0; an image with no pixels also gives true.
bool AllTransparent(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) return false;
    return true;
}

// Requires full opacity and each channel within the tolerance, to absorb JPEG loss. For example, a
// decoded 250,6,3 still counts as red 255,0,0 with the default 12.
bool Near(QRgb px, QColor c, int tolerance = 12) {
    return qAlpha(px) == 255 && std::abs(qRed(px) - c.red()) <= tolerance &&
           std::abs(qGreen(px) - c.green()) <= tolerance && std::abs(qBlue(px) - c.blue()) <= tolerance;
}

// ---- text order -------------------------------------------------------------

struct OrderCase {
    const char* why;
    QString a;
    QString b;
    // The sign Compare(a, b) must return; the test also checks the reversed call gives its
    // negation.
    int expected;
};

class TextOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Checking both argument orders proves Compare is antisymmetric for every case.
TEST_P(TextOrderTest, FirstDifferingCharacterDecides) {
    const TTextOrder order(Russian);
    const OrderCase& c = GetParam();
    EXPECT_EQ(order.Compare(c.a, c.b), c.expected) << c.why;
    EXPECT_EQ(order.Compare(c.b, c.a), -c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextOrderTest,
    ::testing::Values(
        OrderCase{"a beginning comes first", "Физика", "Физика 7", -1},
        // Collating the whole texts would put "Aa" first (a = a at the first level).
        OrderCase{"only the first differing characters count", "ab", "Aa", -1},
        OrderCase{"language-aware: ё sorts between е and ж", "ёж", "жук", -1},
        OrderCase{"language-aware: letters before case", "alpha", "Zeta", -1},
        OrderCase{"digits are characters, not numbers", "10", "9", -1},
        OrderCase{"characters the collation holds equal", QStringLiteral("a\x01"), QStringLiteral("a\x02"), -1},
        OrderCase{"equal texts", "Оптика", "Оптика", 0}));

// ---- the tree -----------------------------------------------------------------

TEST(CatalogueTree, TeacherWithoutFolderHasEmptyTreeAndCanAddTopic) {
    TempRoot root;  // not even the storage root exists
    // Loaders on folders that do not exist return empty results.
    EXPECT_TRUE(LoadTreeViewNodes(QStringLiteral("Петров")).isEmpty());
    EXPECT_TRUE(LoadVictorinaTreeViewNodes().isEmpty());
    EXPECT_TRUE(LoadListEntries(QStringLiteral("Петров"), QStringLiteral("Физика"), QString(),
                                mTeacherDemonstration)
                    .Entries.isEmpty());
    EXPECT_TRUE(LoadVictorinaListEntries(QStringLiteral("Петров")).Entries.isEmpty());

    // Adding a topic creates its folder, so the tree then shows one childless node.
    TTema::Add(QStringLiteral("Петров"), QStringLiteral("Новая"), QString());
    const QList<TTreeNode> tree = LoadTreeViewNodes(QStringLiteral("Петров"));
    ASSERT_EQ(tree.size(), 1);
    EXPECT_EQ(tree[0].Text, QStringLiteral("Новая"));
    EXPECT_TRUE(tree[0].Children.isEmpty());
}

TEST(CatalogueTree, TopicsAndSubtopicsInTextOrderOnlyFolders) {
    TempRoot root;
    const QString t = QStringLiteral("teacher/Иванов/");
    for (const char* dir : {"Химия", "Физика/Оптика", "Физика/Механика/Глубже", "алгебра", ".скрытая"})
        QDir().mkpath(root.Path(t + QString::fromUtf8(dir)));
    root.Put(t + QStringLiteral("заметки.d"), "x");              // a file beside the topics
    root.Put(t + QStringLiteral("Физика/Вступление.d"), "x");     // a slide, not a subtopic
    root.Put(t + QStringLiteral("Физика/Оптика/Линзы.d"), "x");
    QDir().mkpath(root.Path(QStringLiteral("teacher/Петров")));
    root.Put(QStringLiteral("teacher/readme"), "x");

    const QList<TTreeNode> tree = LoadTreeViewNodes(QStringLiteral("Иванов"), TTextOrder(Russian));
    // Only folders appear, and their names keep any leading dot. The dotted name sorts first and
    // lowercase "алгебра" comes before "Физика", as the order compares letters before case.
    EXPECT_EQ(Texts(tree), (QStringList{".скрытая", "алгебра", "Физика", "Химия"}));
    ASSERT_EQ(tree.size(), 4);
    // tree[2] is Физика. Only its folders become children; the slide file Вступление.d does not.
    EXPECT_EQ(Texts(tree[2].Children), (QStringList{"Механика", "Оптика"}));
    for (const TTreeNode& topic : tree) {
        EXPECT_EQ(topic.RowHeight, 50);
        for (const TTreeNode& sub : topic.Children) {
            EXPECT_EQ(sub.RowHeight, 50);
            EXPECT_TRUE(sub.Children.isEmpty()) << "folders below a subtopic are not listed";
        }
    }

    // The teacher level lists the folders under teacher, here Иванов and Петров; the readme file
    // is skipped.
    const QList<TTreeNode> teachers = LoadVictorinaTreeViewNodes(TTextOrder(Russian));
    EXPECT_EQ(Texts(teachers), (QStringList{"Иванов", "Петров"}));
    EXPECT_TRUE(teachers[0].Children.isEmpty());
}

// ---- the slide list -------------------------------------------------------------

class CatalogueList : public ::testing::Test {
protected:
    TempRoot root;
    const QString Teacher = QStringLiteral("Иванов");
    // Writes under the teacher's folder; the default content "x" is enough wherever only the
    // file's existence matters.
    void Put(const QString& rel, const QByteArray& bytes = "x") {
        root.Put(QStringLiteral("teacher/Иванов/") + rel, bytes);
    }
    TListContent List(const QString& tema, const QString& podtema, int mode) {
        return LoadListEntries(Teacher, tema, podtema, mode, TTextOrder(Russian));
    }
};

TEST_F(CatalogueList, TopicListsOnlyItsOwnSlidesOfTheModesKind) {
    // In demonstration mode only .d files lying directly in the topic are listed. The .jpg beside
    // one is an attachment, and the subtopic's slide stays out.
    Put(QStringLiteral("Физика/Закон Ома.d"));
    Put(QStringLiteral("Физика/Вступление.d"));
    Put(QStringLiteral("Физика/Вступление.d.jpg"), SolidJpeg({160, 120}, Qt::red));
    Put(QStringLiteral("Физика/Вопрос.v"));
    Put(QStringLiteral("Физика/Оптика/Линзы.d"));
    // A folder with a slide-like name must not be listed as a slide.
    QDir().mkpath(root.Path(QStringLiteral("teacher/Иванов/Физика/Папка.d")));
    Put(QStringLiteral("Лишний.d"));  // directly in the teacher folder

    const TListContent topic = List(QStringLiteral("Физика"), QString(), mTeacherDemonstration);
    EXPECT_EQ(Texts(topic.Entries), (QStringList{"Вступление", "Закон Ома"}));
    // One thumbnail per listed entry, whether or not it has an attachment.
    EXPECT_EQ(topic.Thumbnails.size(), 2);
    for (const TListEntry& e : topic.Entries) EXPECT_EQ(e.RowHeight, 70);

    EXPECT_EQ(Texts(List(QStringLiteral("Физика"), QStringLiteral("Оптика"), mTeacherDemonstration).Entries),
              QStringList{"Линзы"});
    // Teacher quiz mode lists .v files instead of .d files.
    EXPECT_EQ(Texts(List(QStringLiteral("Физика"), QString(), mTeacherVictorina).Entries),
              QStringList{"Вопрос"});
    EXPECT_TRUE(List(QStringLiteral("Физика"), QStringLiteral("Нет такой"), mTeacherDemonstration)
                    .Entries.isEmpty());
    // ".." would reach the teacher folder, whose files are no slides.
    EXPECT_TRUE(List(QStringLiteral("Физика"), QStringLiteral(".."), mTeacherDemonstration).Entries.isEmpty());
    // The student quiz mode lists nothing through LoadListEntries.
    EXPECT_TRUE(List(QStringLiteral("Физика"), QString(), mStudentVictorina).Entries.isEmpty());
}

// Files are written out of name order, so this checks that each entry's ImageIndex still points at
// its own thumbnail after sorting.
TEST_F(CatalogueList, ThumbnailsFollowTheirEntriesThroughSorting) {
    Put(QStringLiteral("Т/Б.d"));
    Put(QStringLiteral("Т/Б.d.mp3"));
    Put(QStringLiteral("Т/А.d"));
    Put(QStringLiteral("Т/А.d.g"));
    Put(QStringLiteral("Т/В.d"));
    Put(QStringLiteral("Т/В.d.jpg"), SolidJpeg({160, 120}, Qt::red));

    const TListContent list = List(QStringLiteral("Т"), QString(), mTeacherDemonstration);
    ASSERT_EQ(Texts(list.Entries), (QStringList{"А", "Б", "В"}));
    // Looks thumbnails up through ImageIndex, not by list position.
    const auto thumb = [&](int i) { return list.Thumbnails.at(list.Entries[i].ImageIndex); };
    EXPECT_EQ(thumb(0), StockPicture(StockChart));
    EXPECT_EQ(thumb(1), StockPicture(StockAudio));
    // (50, 30) is the centre of the 100 x 60 thumbnail, so the picture covers it.
    EXPECT_TRUE(Near(thumb(2).pixel(50, 30), Qt::red));
}

struct AttachmentCase {
    const char* files;  // j picture, g chart, m audio
    // Which of the four outcomes the files must produce.
    enum { Empty, Picture, Chart, Audio } shows;
};

class LaterAttachmentWins : public CatalogueList, public ::testing::WithParamInterface<AttachmentCase> {};

// One slide with any mix of attachments. Audio takes precedence over a chart, and a chart over a
// picture; with none, the thumbnail is fully transparent.
TEST_P(LaterAttachmentWins, Thumbnail) {
    const QString files = QString::fromLatin1(GetParam().files);
    Put(QStringLiteral("Т/Слайд.d"));
    if (files.contains('j')) Put(QStringLiteral("Т/Слайд.d.jpg"), SolidJpeg({1600, 1200}, Qt::red));
    if (files.contains('g')) Put(QStringLiteral("Т/Слайд.d.g"));
    if (files.contains('m')) Put(QStringLiteral("Т/Слайд.d.mp3"));
    const TListContent list = List(QStringLiteral("Т"), QString(), mTeacherDemonstration);
    ASSERT_EQ(list.Entries.size(), 1);
    const QImage thumb = list.Thumbnails.at(list.Entries[0].ImageIndex);
    // Every kind of thumbnail is 100 x 60.
    EXPECT_EQ(thumb.size(), QSize(100, 60));
    switch (GetParam().shows) {
    case AttachmentCase::Empty: EXPECT_TRUE(AllTransparent(thumb)); break;
    case AttachmentCase::Picture: EXPECT_TRUE(Near(thumb.pixel(50, 30), Qt::red)); break;
    case AttachmentCase::Chart: EXPECT_EQ(thumb, StockPicture(StockChart)); break;
    case AttachmentCase::Audio: EXPECT_EQ(thumb, StockPicture(StockAudio)); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Attachments, LaterAttachmentWins,
                         ::testing::Values(AttachmentCase{"", AttachmentCase::Empty},
                                           AttachmentCase{"j", AttachmentCase::Picture},
                                           AttachmentCase{"g", AttachmentCase::Chart},
                                           AttachmentCase{"m", AttachmentCase::Audio},
                                           AttachmentCase{"jg", AttachmentCase::Chart},
                                           AttachmentCase{"jm", AttachmentCase::Audio},
                                           AttachmentCase{"gm", AttachmentCase::Audio},
                                           AttachmentCase{"jgm", AttachmentCase::Audio}));

// Random bytes, an empty file and a truncated JPEG must not stop the listing or change the
// thumbnail size.
TEST_F(CatalogueList, UnreadablePicturesGiveEmptyThumbnailsAndTheListGoesOn) {
    const QByteArray good = SolidJpeg({400, 300}, Qt::blue);
    Put(QStringLiteral("Т/Мусор.d"));
    Put(QStringLiteral("Т/Мусор.d.jpg"), QByteArray(5000, 'z'));
    Put(QStringLiteral("Т/Пустой.d"));
    Put(QStringLiteral("Т/Пустой.d.jpg"), QByteArray());
    Put(QStringLiteral("Т/Обрывок.d"));
    // The truncated picture gets only its size checked below.
    Put(QStringLiteral("Т/Обрывок.d.jpg"), good.left(good.size() / 3));
    Put(QStringLiteral("Т/Целый.d"));
    Put(QStringLiteral("Т/Целый.d.jpg"), good);

    const TListContent list = List(QStringLiteral("Т"), QString(), mTeacherDemonstration);
    ASSERT_EQ(Texts(list.Entries), (QStringList{"Мусор", "Обрывок", "Пустой", "Целый"}));
    for (const QImage& t : list.Thumbnails) EXPECT_EQ(t.size(), QSize(100, 60));
    // Entries 0 and 2 are Мусор and Пустой; 3 is the intact picture.
    EXPECT_TRUE(AllTransparent(list.Thumbnails.at(list.Entries[0].ImageIndex)));
    EXPECT_TRUE(AllTransparent(list.Thumbnails.at(list.Entries[2].ImageIndex)));
    EXPECT_TRUE(Near(list.Thumbnails.at(list.Entries[3].ImageIndex).pixel(50, 30), Qt::blue));
}

// ---- the student catalogue --------------------------------------------------------

TEST_F(CatalogueList, StudentSeesTopicAndSubtopicsWithQuizzes) {
    // A student sees a topic or subtopic only when a lowercase .v file lies directly in it. Here T
    // qualifies through a.v and T/S1 through q.v, while S2, U, V, K, C and the teacher folder
    // itself do not.
    Put(QStringLiteral("T/S1/q.v"));
    Put(QStringLiteral("T/S2/d.d"));
    Put(QStringLiteral("T/a.v"));
    Put(QStringLiteral("T/b.v"));
    Put(QStringLiteral("U/x.d"));
    QDir().mkpath(root.Path(QStringLiteral("teacher/Иванов/U/W")));
    QDir().mkpath(root.Path(QStringLiteral("teacher/Иванов/V/Z.v")));  // a folder, no quiz
    Put(QStringLiteral("K/k.v.jpg"));
    Put(QStringLiteral("K/L/M/deep.v"));  // below a subtopic: not listed
    Put(QStringLiteral("top.v"));         // directly in the teacher folder
    Put(QStringLiteral("C/q.V"));         // file names differ by case: not a quiz
    Put(QStringLiteral("C/D/q.V"));

    const TListContent list = LoadVictorinaListEntries(Teacher, TTextOrder(Russian));
    // Subtopics appear as "topic/subtopic" and follow their topic in the order.
    EXPECT_EQ(Texts(list.Entries), (QStringList{"T", "T/S1"}));
    EXPECT_TRUE(list.Thumbnails.isEmpty());
    for (const TListEntry& e : list.Entries) {
        EXPECT_EQ(e.RowHeight, 50);
        // Quiz entries carry no thumbnail, marked by index -1.
        EXPECT_EQ(e.ImageIndex, -1);
    }
    // Splits at the slash; an entry without one has an empty subtopic.
    EXPECT_EQ(SplitQuizEntry(QStringLiteral("T/S1")), (std::pair<QString, QString>{"T", "S1"}));
    EXPECT_EQ(SplitQuizEntry(QStringLiteral("T")), (std::pair<QString, QString>{"T", QString()}));
    // A teacher name of ".." gives no entries.
    EXPECT_TRUE(LoadVictorinaListEntries(QStringLiteral("..")).Entries.isEmpty());
}

// ---- thumbnail placement ----------------------------------------------------------

struct PlaceCase {
    QSize picture;
    // Expected width and height of the placed picture and its offsets within the 100 x 60 box.
    int w, h, dx, dy;
};

class PlaceThumbnailTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceThumbnailTest, Geometry) {
    const PlaceCase& c = GetParam();
    const TThumbnailPlacement p = PlaceThumbnail(c.picture);
    EXPECT_EQ(p.w, c.w);
    EXPECT_EQ(p.h, c.h);
    EXPECT_EQ(p.dx, c.dx);
    EXPECT_EQ(p.dy, c.dy);
}

// The picture is scaled to fit 100 x 60 and centred, with the leftover halved by integer division.
// For 1600 x 1200 the height limits: w = 80, dx = 10. Halves round to even, so 1 x 24 gives w = 60
// / 24 = 2.5 → 2 and dx = 49. A zero-width picture gives all zeros.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PlaceThumbnailTest,
    ::testing::Values(PlaceCase{{1600, 1200}, 80, 60, 10, 0}, PlaceCase{{600, 1200}, 30, 60, 35, 0},
                      PlaceCase{{100, 60}, 100, 60, 0, 0},    // the same proportions fill the height
                      PlaceCase{{1000, 300}, 100, 30, 0, 15}, PlaceCase{{99, 61}, 97, 60, 1, 0},
                      PlaceCase{{101, 60}, 100, 59, 0, 0},    // (60 - 59) div 2
                      PlaceCase{{1, 24}, 2, 60, 49, 0},       // 2.5 rounds to 2
                      PlaceCase{{7, 120}, 4, 60, 48, 0},      // 3.5 rounds to 4
                      PlaceCase{{8, 1}, 100, 12, 0, 24},      // 12.5 rounds to 12
                      PlaceCase{{200, 27}, 100, 14, 0, 23},   // 13.5 rounds to 14
                      PlaceCase{{0, 10}, 0, 0, 0, 0}));

struct MarginCase {
    const char* name;
    QSize picture;
    // These rectangles match the PlaceThumbnail results for the same sizes above.
    QRect opaque;  // the rest of the thumbnail is transparent
};

class ThumbnailMargins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(ThumbnailMargins, TransparentOutsideThePicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SolidJpeg(GetParam().picture, QColor(200, 30, 40)));
    f.close();
    // Reads the JPEG from disk and places it in a 100 x 60 thumbnail.
    const QImage t = PictureThumbnail(path);
    ASSERT_EQ(t.size(), QSize(100, 60));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb px = t.pixel(x, y);
            if (GetParam().opaque.contains(x, y))
                ASSERT_TRUE(Near(px, QColor(200, 30, 40))) << x << "," << y;
            else
                ASSERT_EQ(qAlpha(px), 0) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ThumbnailMargins,
                         ::testing::Values(MarginCase{"portrait", {600, 1200}, QRect(35, 0, 30, 60)},
                                           MarginCase{"landscape", {1000, 300}, QRect(0, 15, 100, 30)},
                                           MarginCase{"photo", {1600, 1200}, QRect(10, 0, 80, 60)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Thumbnail, ReducedDecodingKeepsThePictureTheRightWayRound) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Left half red, right half blue, a green band along the top.
    f.write(Jpeg({1600, 1200}, [](QPainter& p) {
        p.fillRect(0, 0, 800, 1200, Qt::red);
        p.fillRect(800, 0, 800, 1200, Qt::blue);
        p.fillRect(0, 0, 1600, 200, Qt::green);
    }));
    f.close();
    // 1600 x 1200 becomes 80 x 60 at x 10..89. The 200 px green band scales to the top 10 rows,
    // and red and blue stay on their own sides. Columns 9 and 90 are in the transparent margin.
    const QImage t = PictureThumbnail(path);
    EXPECT_TRUE(Near(t.pixel(15, 40), Qt::red));
    EXPECT_TRUE(Near(t.pixel(85, 40), Qt::blue));
    EXPECT_TRUE(Near(t.pixel(50, 3), Qt::green));
    EXPECT_EQ(qAlpha(t.pixel(9, 40)), 0);
    EXPECT_EQ(qAlpha(t.pixel(90, 40)), 0);
}

TEST(Thumbnail, NearestPlacementOfASmallPictureStaysInsideIt) {
    // 3 x 2 fills the height: w = 90, scale 1/30; the last column rounds to 3.
    QImage small(3, 2, QImage::Format_RGB32);
    const QRgb cols[3] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) small.setPixel(x, y, cols[x]);
    const QImage t = PlacePictureNearest(small);
    // The 90 px wide picture leaves (100 - 90) / 2 = 5 transparent columns on each side.
    EXPECT_EQ(qAlpha(t.pixel(4, 0)), 0);
    EXPECT_EQ(t.pixel(5, 0), cols[0]);
    EXPECT_EQ(t.pixel(5 + 45, 59), cols[2]);  // round(45 / 30) = 2
    EXPECT_EQ(t.pixel(5 + 89, 0), cols[2]);   // round(89 / 30) = 3, kept at the edge
    EXPECT_EQ(qAlpha(t.pixel(95, 0)), 0);
}

// ---- clicks -----------------------------------------------------------------

struct ClickCase {
    // Top of the first row, which is negative when scrolled; the press position; and the expected
    // row, or -1.
    int firstTop;
    int y;
    int row;
};

class RowClickTest : public ::testing::TestWithParam<ClickCase> {};

// Three 70 px rows are stacked from firstTop. A press exactly on a row edge hits no row.
TEST_P(RowClickTest, StrictRowBoundaries) {
    const QList<TRowSpan> rows = StackRows({70, 70, 70}, GetParam().firstTop);
    EXPECT_EQ(RowAtY(rows, GetParam().y), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Presses, RowClickTest,
                         ::testing::Values(ClickCase{0, 0, -1}, ClickCase{0, 1, 0}, ClickCase{0, 69, 0},
                                           ClickCase{0, 70, -1},  // the boundary between rows 0 and 1
                                           ClickCase{0, 71, 1}, ClickCase{0, 140, -1}, ClickCase{0, 209, 2},
                                           ClickCase{0, 210, -1}, ClickCase{0, 400, -1},
                                           ClickCase{-35, 34, 0},  // scrolled by half a row
                                           ClickCase{-35, 35, -1}, ClickCase{-35, 36, 1}));

TEST(CatalogueSelect, SelectsTheLastEntryWithTheName) {
    // With duplicate texts the last index is returned, and the match is case-sensitive.
    const QList<TListEntry> entries{{"a", 70, 0}, {"b", 70, 1}, {"a", 70, 2}};
    EXPECT_EQ(LastEntryWithText(entries, QStringLiteral("a")), 2);
    EXPECT_EQ(LastEntryWithText(entries, QStringLiteral("A")), -1);
}

// ---- panel layout -------------------------------------------------------------

TEST(CataloguePanel, CaptionsAndRowLooks) {
    EXPECT_EQ(LayoutForMode(mTeacherDemonstration).TreeCaption, QStringLiteral("  ТЕМЫ"));
    EXPECT_EQ(LayoutForMode(mTeacherVictorina).ListCaption, QStringLiteral("  СЛАЙДЫ"));
    EXPECT_EQ(LayoutForMode(mStudentVictorina).TreeCaption, QStringLiteral("  УЧИТЕЛЯ"));
    EXPECT_EQ(LayoutForMode(mStudentVictorina).ListCaption, QStringLiteral("  ВИКТОРИНЫ"));
    // Students get no edit buttons; teachers in quiz mode do.
    EXPECT_FALSE(LayoutForMode(mStudentVictorina).EditButtonsVisible);
    EXPECT_TRUE(LayoutForMode(mTeacherVictorina).EditButtonsVisible);
    // Four button lefts, 35 px apart, starting at 240.
    EXPECT_EQ(ButtonRowLefts(0, 237, 4), (QList<int>{240, 275, 310, 345}));

    const QRect row(0, 100, 360, 50);
    // A level-0 row with these flags is bold on the lighter background with a right-pointing
    // triangle. The next call, with other flags, gives a downward one, and the one after gives
    // none.
    const TTreeRowLook collapsed = TreeRowLook(row, 0, true, false, true, 360);
    EXPECT_EQ(collapsed.Background, 0xA4A400u);
    EXPECT_TRUE(collapsed.Bold);
    EXPECT_EQ(*collapsed.Triangle, QPolygon({QPoint(2, 109), QPoint(12, 115), QPoint(2, 119)}));
    EXPECT_EQ(*TreeRowLook(row, 0, true, true, false, 360).Triangle,
              QPolygon({QPoint(2, 109), QPoint(12, 109), QPoint(8, 119)}));
    EXPECT_FALSE(TreeRowLook(row, 0, false, false, false, 360).Triangle);
    const TTreeRowLook sub = TreeRowLook(row, 1, false, false, false, 360);
    EXPECT_FALSE(sub.Bold);
    EXPECT_EQ(sub.Background, 0x646400u);
    // Level 1 rows are not bold, use the darker background, and indent their text to x 19.
    EXPECT_EQ(sub.TextRect, QRect(QPoint(19, 105), QPoint(354, 144)));  // right and bottom inclusive

    const QRect slideRow(0, 70, 360, 70);
    const TListRowLook slide = ListRowLook(slideRow, false, mTeacherDemonstration, 360);
    // In demonstration mode the text stops at 250 and the thumbnail sits 5 px right of it and 5 px
    // below the row top at 70.
    EXPECT_EQ(slide.TextRect.right() + 1, 250);
    EXPECT_EQ(*slide.ThumbnailAt, QPoint(255, 75));
    const TListRowLook quiz = ListRowLook(slideRow, true, mStudentVictorina, 360);
    // A student quiz row has no thumbnail, so its text runs to 355.
    EXPECT_EQ(quiz.TextRect.right() + 1, 355);
    EXPECT_FALSE(quiz.ThumbnailAt);
    EXPECT_EQ(quiz.Background, 0xA4A400u);
}

}  // namespace
