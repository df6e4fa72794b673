// Importing a PDF (or a presentation) as picture slides: names, texts and
// pictures of the slides, taken names, cancel and failures leaving nothing,
// files that cannot be imported, and the conversion of presentations.
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <sys/wait.h>

#include "FileSizeLimit.h"
#include "SamplePdf.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "catalogue/CatalogueLogic.h"
#include "catalogue/LectureImport.h"
#include "storage/Graph.h"
#include "storage/SafeSave.h"
#include "storage/Slide.h"
#include "storage/Tema.h"

namespace {

// The teacher, topic and subtopic that every import targets; SetUp creates the topic.
const QString Teacher = QStringLiteral("Иванова");
const QString Topic = QStringLiteral("Физика");
const QString Sub = QStringLiteral("Электричество");
// The size each page picture is fitted into.
const QSize Frame(800, 600);

using SamplePdf::Page;

// ---- names, texts and sizes --------------------------------------------------------------

struct NameCase {
    QString base;
    int page;
    int count;
    QString name;
};

// The page number is zero-padded to the digits of the count: 1 of 9 gives "1", of 12 "01", of 100
// "001".
TEST(ImportedSlideName, PadsThePageToTheCountAndKeepsToTheNameLimit) {
    const QString long45 = QString(45, QChar(0x0416));  // "ЖЖЖ…"
    const NameCase cases[] = {
        {QStringLiteral("Лекция"), 1, 9, QStringLiteral("Лекция — стр. 1")},
        {QStringLiteral("Лекция"), 9, 9, QStringLiteral("Лекция — стр. 9")},
        {QStringLiteral("Лекция"), 1, 12, QStringLiteral("Лекция — стр. 01")},
        {QStringLiteral("Лекция"), 12, 12, QStringLiteral("Лекция — стр. 12")},
        {QStringLiteral("Лекция"), 7, 100, QStringLiteral("Лекция — стр. 007")},
        // what a catalogue name cannot hold goes; white space runs become one space
        {QStringLiteral("Закон: Ома? \"вводная\"  часть"), 2, 3, QStringLiteral("Закон Ома вводная часть — стр. 2")},
        // 45 + " — стр. 12" would be 50 + 5: the name is cut, the number stays
        {long45, 12, 12, QString(40, QChar(0x0416)) + QStringLiteral(" — стр. 12")},
        {QStringLiteral("  "), 3, 10, QStringLiteral("стр. 03")},
        {QStringLiteral("???"), 1, 1, QStringLiteral("стр. 1")},
    };
    for (const NameCase& c : cases) {
        const QString got = ImportedSlideName(c.base, c.page, c.count);
        EXPECT_EQ(got, c.name) << c.base.toStdString() << " " << c.page;
        // The limit counts code points; the long case comes to 40 + 10 = 50 with its number whole.
        EXPECT_LE(got.toUcs4().size(), TTema::MaxNameLength);
    }
}

// The padding makes the names sort in page order: "стр. 02" before "стр. 10".
TEST(ImportedSlideName, NamesSortInPageOrderInTheList) {
    QStringList names;
    for (int i = 1; i <= 12; ++i) names << ImportedSlideName(QStringLiteral("Лекция"), i, 12);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), TTextOrder());
    EXPECT_EQ(sorted, names);
}

// The first line that shows anything, with runs of white space joined into one space and invisible
// characters dropped. It is cut to at most MaxImportedTextLength characters, the ellipsis counted
// as one.
TEST(FirstTextLine, TakesTheFirstLineWithTextCleanAndShort) {
    const QString longLine(200, QLatin1Char('a'));
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("\r\n   \r\n\tЗакон  Ома \r\nвторая строка"), QStringLiteral("Закон Ома")},
        {QStringLiteral("одна\nдве"), QStringLiteral("одна")},
        {QStringLiteral("a\tb\u2028c"), QStringLiteral("a b")},
        // a symbol font's bullet (private use), a soft hyphen, controls: nothing on screen
        {QStringLiteral("\uF0B7 Введение в элек\u00ADтро\u0002статику"), QStringLiteral("Введение в электростатику")},
        {QStringLiteral("\uF0B7\u00AD\r\nтекст"), QStringLiteral("текст")},
        {longLine, QString(MaxImportedTextLength - 1, QLatin1Char('a')) + QChar(0x2026)},
        // at the limit: kept whole; one more: cut
        {QString(MaxImportedTextLength, QLatin1Char('b')), QString(MaxImportedTextLength, QLatin1Char('b'))},
        {QString(MaxImportedTextLength + 1, QLatin1Char('c')),
         QString(MaxImportedTextLength - 1, QLatin1Char('c')) + QChar(0x2026)},
    };
    // Each input is printed when its case fails.
    for (const auto& [text, line] : cases) EXPECT_EQ(FirstTextLine(text), line) << text.toStdString();
}

// A document's pages as their text comes, each with the slide text it gives:
// what runs across the pages is no title.
struct TitledPage {
    QStringList lines;
    QString title;
};
struct TitlesCase {
    const char* what;
    QList<TitledPage> pages;
};

// Builds count pages from a generator given the 0-based page index.
QList<TitledPage> Pages(int count, const std::function<TitledPage(int page)>& page) {
    QList<TitledPage> out;
    for (int p = 0; p < count; ++p) out << page(p);
    return out;
}

// PageTitles takes each page's lines and gives one title per page, an empty string where nothing
// is left.
TEST(PageTitles, SkipWhatRunsAcrossThePagesAndKeepTheFirstRealLine) {
    // Builds strings from UTF-8 source bytes.
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    // A different Cyrillic letter per page, so each page's real line is unique.
    const auto Letter = [](int p) { return QString(QChar(u'А' + p)); };
    const TitlesCase cases[] = {
        {"a header with the page number, on alternate sides",
         Pages(6, [&](int p) {
             // Numbers p + 41 go up one per page, on alternating sides of the header, so the
             // header is dropped and the section line is kept.
             const QString head = p % 2 ? S("gnuplot 5.4 %1").arg(p + 41) : S("%1 gnuplot 5.4").arg(p + 41);
             return TitledPage{{head, S("Раздел ") + Letter(p), S("текст")}, S("Раздел ") + Letter(p)};
         })},
        {"a short chapter's header on two pages, its number the page number as the book's others count it",
         Pages(8, [&](int p) {
             // Two chapter headers, on 6 and 2 pages, both carrying the running page number p + 3.
             const QString head = p < 6 ? S("Глава 1: Введение %1").arg(p + 3) : S("Глава 2: Итоги %1").arg(p + 3);
             return TitledPage{{head, S("Параграф ") + Letter(p)}, S("Параграф ") + Letter(p)};
         })},
        {"contents pages with a word of their own in the header",
         Pages(4, [&](int p) {
             // The body line starts with p × 3 + 1, which does not rise one per page, so it stays
             // as the title, while the header with CONTENTS goes.
             const QString first = S("%1 Глава ").arg(p * 3 + 1) + Letter(p);
             return TitledPage{{S("CONTENTS gnuplot 5.4 %1").arg(p + 3), first, S("Раздел ") + Letter(p)}, first};
         })},
        {"a page number alone at the foot, and a page with nothing else",
         {{{S("Закон Ома"), S("I = U / R"), S("- 1 -")}, S("Закон Ома")},
          {{S("Мощность"), S("P = U I"), S("- 2 -")}, S("Мощность")},
          {{S("- 3 -")}, QString()},
          {{S("Работа тока"), S("A = P t"), S("стр. 4 из 4")}, S("Работа тока")}}},
        {"small Roman page numbers of the front matter; a word of Roman letters stays",
         {{{S("xii"), S("Предисловие")}, S("Предисловие")},
          {{S("Mix"), S("Смесь")}, S("Mix")},
          {{S("Civil"), S("Право")}, S("Civil")}}},
        {"a footer without numbers on every page",
         Pages(5, [&](int p) {
             // The same footer on all five pages is skipped even though it carries no page number.
             return TitledPage{{S("Слайд ") + Letter(p), S("Школа № 5, 2024")}, S("Слайд ") + Letter(p)};
         })},
        {"a title on a few of many pages is a title",
         Pages(12, [&](int p) {
             // "Закон Ома" appears on pages 0, 4 and 8, three of twelve, and is still kept.
             const QString line = p % 4 ? S("Страница ") + Letter(p) : S("Закон Ома");
             return TitledPage{{line}, line};
         })},
        {"numbered titles that do not follow the pages",
         Pages(6, [&](int p) {
             // "Задача 1…3" appear only on even pages, so their numbers do not follow the pages.
             const QString line = p % 2 ? S("Решение") + Letter(p) : S("Задача %1").arg(p / 2 + 1);
             return TitledPage{{line}, line};
         })},
        {"two pages are too few to tell a header",
         {{{S("Физика 7"), S("Введение")}, S("Физика 7")}, {{S("Физика 8"), S("Опыт")}, S("Физика 8")}}},
        {"a page without text", {{{}, QString()}}},
    };
    // Gathers the pages' lines and the expected titles in order, then compares the whole list per
    // case.
    for (const TitlesCase& c : cases) {
        QList<QStringList> lines;
        QStringList want;
        for (const TitledPage& p : c.pages) {
            lines << p.lines;
            want << p.title;
        }
        EXPECT_EQ(PageTitles(lines), want) << c.what;
    }
}

// Scales the page to fill the frame on one side and rounds half to even: A4 portrait gives 600 ×
// 595 / 842 = 423.99, so 424 × 600. Each side is at least 1 pixel.
TEST(FitPageInFrame, KeepsThePageProportionsAsTheBoardRounds) {
    struct Case {
        QSizeF page;
        QSize frame;
        QSize fit;
    };
    const Case cases[] = {
        {{595, 842}, {800, 600}, {424, 600}},   // A4 portrait: fills the height (423.99)
        {{842, 595}, {800, 600}, {800, 565}},   // A4 landscape: fills the width (565.32)
        {{960, 540}, {1920, 1080}, {1920, 1080}},  // the frame's own proportions
        {{3, 2}, {5, 1}, {2, 1}},               // 1.5 rounds to the even 2
        {{5, 2}, {5, 1}, {2, 1}},               // 2.5 rounds to the even 2
        {{0, 0}, {800, 600}, {800, 600}},       // a page without a size fills the frame
        {{595, 842}, {0, 600}, {1, 1}},         // no frame: the least picture
        {{1, 10000}, {800, 600}, {1, 600}},     // a sliver keeps a pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPageInFrame(c.page, c.frame), c.fit) << c.page.width() << "x" << c.page.height();
}

// Sorted, duplicates removed, runs of three or more joined with an en dash; a pair such as 7, 8
// stays separate.
TEST(PageNumbersText, GathersRunsIntoRanges) {
    EXPECT_EQ(PageNumbersText({1, 2, 3, 5, 7, 8}), QStringLiteral("1–3, 5, 7, 8"));
    EXPECT_EQ(PageNumbersText({8, 4, 4}), QStringLiteral("4, 8"));
    EXPECT_EQ(PageNumbersText({12}), QStringLiteral("12"));
}

// The extension check ignores case (".PDF"). A drop yields a path only for exactly one local,
// existing, importable file, and an empty string otherwise.
TEST(ImportFiles, TakesPdfAndPresentationsAndOneDroppedLocalFile) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("лекция.PDF"));
    const QString odp = dir.filePath(QStringLiteral("слайды.odp"));
    const QString txt = dir.filePath(QStringLiteral("заметки.txt"));
    // Each file needs only to exist here; its contents are never read.
    for (const QString& f : {pdf, odp, txt}) SamplePdf::Put(f, "x");
    EXPECT_TRUE(IsImportableFile(pdf));
    EXPECT_TRUE(IsPresentationFile(QStringLiteral("a.PPTX")));
    EXPECT_TRUE(IsPresentationFile(QStringLiteral("a.ppt")));
    EXPECT_FALSE(IsImportableFile(txt));
    EXPECT_FALSE(IsImportableFile(QStringLiteral("pdf")));
    EXPECT_EQ(DroppedImportFile({QUrl::fromLocalFile(pdf)}), pdf);
    EXPECT_EQ(DroppedImportFile({QUrl::fromLocalFile(odp)}), odp);
    EXPECT_EQ(DroppedImportFile({QUrl::fromLocalFile(txt)}), QString());
    EXPECT_EQ(DroppedImportFile({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(odp)}), QString());
    EXPECT_EQ(DroppedImportFile({QUrl(QStringLiteral("https://example.org/a.pdf"))}), QString());
    EXPECT_EQ(DroppedImportFile({QUrl::fromLocalFile(dir.filePath(QStringLiteral("нет.pdf")))}), QString());
    EXPECT_EQ(DroppedImportFile({}), QString());
}

// ---- importing into a topic --------------------------------------------------------------

class LectureImportTest : public ::testing::Test {
protected:
    // The storage root for the test's slides, and the recorder of dialogs: messages, questions,
    // progress windows.
    TempRoot root;
    ScopedDialogs dlg;
    // Source documents live outside the storage root, so Tree() does not see them.
    QTemporaryDir files;

    // Creates the topic folder each import writes into.
    void SetUp() override { TTema::Add(Teacher, Topic, Sub); }

    TImportTarget Target() const { return {Teacher, Topic, Sub, Frame}; }
    QString Folder() const { return TTema::Path(Teacher, Topic, Sub); }
    QString File(const QString& name) const { return files.filePath(name); }
    QString Pdf(const QString& name, const QList<Page>& pages) const {
        SamplePdf::Write(File(name), pages);
        return File(name);
    }
    // Every file under the storage root, relative to it, with its size.
    QStringList Tree() const {
        QStringList out;
        QDirIterator it(root.Root(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            out << QDir(root.Root()).relativeFilePath(it.filePath()) + QLatin1Char(' ') +
                       QString::number(it.fileInfo().isDir() ? -1 : it.fileInfo().size());
        }
        out.sort();
        return out;
    }
    // Reads a slide as a demonstration slide with the ".d" suffix, the kind an import writes.
    TSlide Load(const QString& name) const {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.LoadFromFile(Teacher, Topic, Sub, name, QStringLiteral(".d"));
        return s;
    }
    // The slide's path plus an optional suffix for its attachments: ".jpg" pictures, ".g" chart
    // tables, ".mp3" audio.
    QString Path(const QString& name, const QString& suffix = QString()) const {
        return TSlide::SlidePath(Teacher, Topic, Sub, name, QStringLiteral(".d")) + suffix;
    }
    // Writes an existing slide, so the import finds its name taken.
    void PutSlide(const QString& name, int attachment, const QString& text) const {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.TypeInteraktiv = attachment;
        s.Text = text;
        s.SaveToFile(Teacher, Topic, Sub, name, QStringLiteral(".d"));
    }
    // The slide texts as the list shows them, in its order.
    QStringList ListTexts() const {
        QStringList out;
        for (const TListEntry& e : LoadListEntries(Teacher, Topic, Sub, mTeacherDemonstration).Entries) out << e.Text;
        return out;
    }
};

// A wider tolerance than the JPEG test's, since the pictures go through PDF rendering and JPEG.
bool NearColour(QColor got, QColor want, int tolerance = 24) {
    return std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance &&
           std::abs(got.blue() - want.blue()) <= tolerance;
}

TEST_F(LectureImportTest, EveryPageBecomesAPictureSlideInPageOrder) {
    // Twelve pages of four kinds: sizes and orientations differ, some have text.
    const QList<Page> kinds = {
        {QPageSize(QPageSize::A4), QPageLayout::Portrait, QStringLiteral("Закон Ома\nI = U / R")},
        {QPageSize(QPageSize::A4), QPageLayout::Landscape, QString()},
        {QPageSize(QSizeF(960, 540), QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
         QStringLiteral("Schaltung")},
        {QPageSize(QPageSize::Letter), QPageLayout::Portrait, QString()},
    };
    QList<Page> pages;
    // Twelve pages cycling through the four kinds, so names take two digits.
    for (int i = 0; i < 12; ++i) pages << kinds[i % kinds.size()];
    const QString pdf = Pdf(QStringLiteral("Лекция 3.pdf"), pages);

    const QStringList names = ImportLecture(pdf, Target());

    QStringList expected;
    // The page number padded to two digits with zeros.
    for (int i = 1; i <= 12; ++i) expected << QStringLiteral("Лекция 3 — стр. %1").arg(i, 2, 10, QLatin1Char('0'));
    ASSERT_EQ(names, expected);
    EXPECT_EQ(ListTexts(), expected);  // the list shows them in page order
    EXPECT_TRUE(dlg.Messages.isEmpty()) << dlg.Messages.join(' ').toStdString();
    EXPECT_TRUE(dlg.Calls.isEmpty());
    for (int i = 0; i < 12; ++i) {
        const Page& page = pages[i];
        const TSlide s = Load(names[i]);
        EXPECT_EQ(s.SlideType, stDemonstration);
        EXPECT_EQ(s.TypeInteraktiv, tiImage);
        // The slide text is the page text's first line, empty for a page without text.
        EXPECT_EQ(s.Text, page.Text.section(QLatin1Char('\n'), 0, 0)) << i;
        // Variants are indexed from 1 to VariantCount.
        for (int v = 1; v <= TSlide::VariantCount; ++v) EXPECT_TRUE(s.Variants[v].isEmpty());

        // The picture: JPEG, the page fitted into the frame with its
        // proportions, on white where the page draws nothing.
        QImageReader reader(Path(names[i], QStringLiteral(".jpg")));
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << i;
        // The picture size is what FitPageInFrame gives for the page in points, so one side equals
        // the frame's.
        const QSize fit = FitPageInFrame(page.Points(), Frame);
        EXPECT_EQ(img.size(), fit) << i;
        EXPECT_TRUE(img.width() == Frame.width() || img.height() == Frame.height()) << i;
        EXPECT_NEAR(double(img.width()) / img.height(), page.Points().width() / page.Points().height(), 0.01) << i;
        // A quarter of the way in lies SamplePdf::Mark, drawn on every page; near the lower right
        // lies the white background.
        EXPECT_TRUE(NearColour(img.pixelColor(fit.width() / 4, fit.height() / 4), SamplePdf::Mark)) << i;
        EXPECT_TRUE(NearColour(img.pixelColor(fit.width() * 3 / 4, fit.height() * 7 / 8), Qt::white)) << i;
    }
    // One progress window counting the pages; no staging folder is left.
    EXPECT_EQ(dlg.ProgressTexts, QStringList{QStringLiteral("Импорт страниц: 0 из 12")});
    ASSERT_FALSE(dlg.ProgressSteps.isEmpty());
    EXPECT_EQ(dlg.ProgressSteps.last().Done, 12);
    EXPECT_EQ(dlg.ProgressSteps.last().Text, QStringLiteral("Импорт страниц: 12 из 12"));
    // Every progress window that opened has closed again.
    EXPECT_EQ(dlg.ProgressOpen, 0);
    // Only the teacher folder stays in the root, so no staging folder is left.
    for (const QString& e : QDir(root.Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_EQ(e, QStringLiteral("teacher"));
}

// A book's pages: a running header with the page number (on alternate
// sides), a chapter title, text and the page number at the foot; the last
// page holds the header and the number alone.
TEST_F(LectureImportTest, ABooksRunningHeaderAndPageNumbersAreNoSlideText) {
    QList<Page> pages;
    QStringList titles;
    // Pages 1–5 carry the header number p + 20 on alternating sides and the same number alone at
    // the foot.
    for (int p = 1; p <= 5; ++p) {
        const QString header = p % 2 ? QStringLiteral("Физика 10 класс %1").arg(p + 20)
                                     : QStringLiteral("%1 Физика 10 класс").arg(p + 20);
        const QString title = QStringLiteral("Глава %1. Закон %2").arg(p).arg(QChar(u'А' + p));
        pages << Page{QPageSize(QPageSize::A5), QPageLayout::Portrait,
                      header + QLatin1Char('\n') + title + QStringLiteral("\nТекст главы.\n") +
                          QString::number(p + 20)};
        titles << title;
    }
    // The sixth page holds only header and number, so its slide text is empty.
    pages << Page{QPageSize(QPageSize::A5), QPageLayout::Portrait,
                  QStringLiteral("Физика 10 класс 26\n26")};
    titles << QString();
    const QStringList names = ImportLecture(Pdf(QStringLiteral("Учебник.pdf"), pages), Target());
    ASSERT_EQ(names.size(), 6);
    QStringList texts;
    for (const QString& n : names) texts << Load(n).Text;
    EXPECT_EQ(texts, titles);
}

// The text of every page is read before the first slide is written: the
// progress window says so, with its length unknown, and "Отмена" stops it
// there too.
TEST_F(LectureImportTest, ReadingThePagesTextShowsAndCancels) {
    const QString pdf = Pdf(QStringLiteral("Лекция.pdf"), QList<Page>(3, Page{}));
    const QStringList before = Tree();
    // Progress calls with total 0 are the text reading; returning false on the second one cancels.
    int reading = 0;
    dlg.OnProgress = [&](qint64, qint64 total) { return !(total == 0 && ++reading == 2); };

    EXPECT_TRUE(ImportLecture(pdf, Target()).isEmpty());

    // Exactly two reading calls: nothing more is reported once cancelled.
    EXPECT_EQ(reading, 2);
    EXPECT_EQ(Tree(), before);
    ASSERT_FALSE(dlg.ProgressSteps.isEmpty());
    EXPECT_EQ(dlg.ProgressSteps.last().Total, 0);
    EXPECT_EQ(dlg.ProgressSteps.last().Text, QStringLiteral("Чтение текста страниц..."));
    EXPECT_EQ(dlg.ProgressOpen, 0);
}

// The target has an empty subtopic and its folder is removed first; the import creates it again.
TEST_F(LectureImportTest, AnImportIntoATopicWithoutSubtopicAndAMissingFolderIsMade) {
    TTema::Delete(Teacher, Topic, QString());
    const QString pdf = Pdf(QStringLiteral("Вводная.pdf"), {Page{}});
    const QStringList names = ImportLecture(pdf, {Teacher, Topic, QString(), Frame});
    EXPECT_EQ(names, QStringList{QStringLiteral("Вводная — стр. 1")});
    EXPECT_TRUE(QFileInfo(TSlide::SlidePath(Teacher, Topic, QString(), names.value(0), QStringLiteral(".d.jpg")))
                    .isFile());
}

// A slide of page 2 exists already (a chart slide), and page 3's name has an
// attachment left over without its slide. The one question replaces them,
// skips them, or calls the whole import off.
class TakenNamesTest : public LectureImportTest, public ::testing::WithParamInterface<TModalResult> {};

// Runs once for each answer to the single question.
TEST_P(TakenNamesTest, OneQuestionReplacesSkipsOrCancels) {
    const TModalResult answer = GetParam();
    const QString pdf = Pdf(QStringLiteral("Лекция.pdf"), {Page{}, Page{}, Page{}});
    const QString two = QStringLiteral("Лекция — стр. 2");
    const QString three = QStringLiteral("Лекция — стр. 3");
    // Page 2's name belongs to a chart slide with a ".g" table; page 3's name has only an ".mp3"
    // file.
    PutSlide(two, tiGraph, QStringLiteral("старый"));
    TGraph g;
    g.Clear();
    g.SaveToFile(Path(two, QStringLiteral(".g")));
    SamplePdf::Put(Path(three, QStringLiteral(".mp3")), "ID3");
    // One queued answer for the one question.
    dlg.CustomAnswers.push_back({answer, false, {}});
    const QStringList before = Tree();

    const QStringList names = ImportLecture(pdf, Target());

    // Only page 2 is asked about; the leftover ".mp3" does not make page 3 a taken name.
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, QStringLiteral("Слайд страницы 2 уже есть в списке. Заменить его? "
                                                   "При ответе \"Нет\" эта страница будет пропущена. "
                                                   "\"Отмена\" отменяет весь импорт."));
    EXPECT_EQ(dlg.Calls[0].Buttons,
              (TButtonsLabels{QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
    EXPECT_TRUE(dlg.Messages.isEmpty());
    // The question comes before any progress window, so cancelling opens none.
    if (answer == mrCancel) {
        // everything as it was, without a progress window
        EXPECT_TRUE(names.isEmpty());
        EXPECT_EQ(Tree(), before);
        EXPECT_TRUE(dlg.ProgressTexts.isEmpty());
        EXPECT_EQ(Load(two).Text, QStringLiteral("старый"));
        EXPECT_TRUE(QFileInfo(Path(three, QStringLiteral(".mp3"))).isFile());
        return;
    }
    const TSlide s2 = Load(two);
    if (answer == mrYes) {
        EXPECT_EQ(names, (QStringList{QStringLiteral("Лекция — стр. 1"), two, three}));
        EXPECT_EQ(s2.TypeInteraktiv, tiImage);
        // Replacing removes the old slide's attachments together with it.
        EXPECT_FALSE(QFileInfo::exists(Path(two, QStringLiteral(".g"))));  // the old chart table went with it
        EXPECT_TRUE(QFileInfo(Path(two, QStringLiteral(".jpg"))).isFile());
    } else {
        EXPECT_EQ(names, (QStringList{QStringLiteral("Лекция — стр. 1"), three}));
        EXPECT_EQ(s2.TypeInteraktiv, tiGraph);
        EXPECT_EQ(s2.Text, QStringLiteral("старый"));
        EXPECT_TRUE(QFileInfo(Path(two, QStringLiteral(".g"))).isFile());
        EXPECT_FALSE(QFileInfo::exists(Path(two, QStringLiteral(".jpg"))));
    }
    // A leftover attachment is no slide: its name is free, and the leftover
    // does not stay to turn the new slide into an audio slide.
    EXPECT_EQ(Load(three).TypeInteraktiv, tiImage);
    EXPECT_FALSE(QFileInfo::exists(Path(three, QStringLiteral(".mp3"))));
    EXPECT_EQ(ListTexts(), (QStringList{QStringLiteral("Лекция — стр. 1"), two, three}));
}

// Gives each answer a readable test name.
INSTANTIATE_TEST_SUITE_P(Answers, TakenNamesTest, ::testing::Values(mrNo, mrYes, mrCancel),
                         [](const auto& info) {
                             return info.param == mrYes ? "Replace" : info.param == mrNo ? "Skip" : "Cancel";
                         });

TEST_F(LectureImportTest, ManyTakenPagesAreNamedAsRangesAndSkippingAllWritesNothing) {
    const QString pdf = Pdf(QStringLiteral("Л.pdf"), QList<Page>(5, Page{}));
    // Pages 1, 2, 3 and 5 are taken; the question names them "1–3, 5".
    for (int i : {1, 2, 3, 5}) PutSlide(ImportedSlideName(QStringLiteral("Л"), i, 5), tiNone, QString());
    // Queues a "Нет" answer, so only page 4 is imported.
    dlg.No();
    const QStringList before = Tree();
    EXPECT_EQ(ImportLecture(pdf, Target()), QStringList{QStringLiteral("Л — стр. 4")});
    ASSERT_EQ(dlg.Calls.size(), 1);
    EXPECT_EQ(dlg.Calls[0].Caption, QStringLiteral("Слайды страниц 1–3, 5 уже есть в списке. Заменить их? "
                                                   "При ответе \"Нет\" эти страницы будут пропущены. "
                                                   "\"Отмена\" отменяет весь импорт."));

    // Now every page is taken: "Нет" leaves all as it is, without a progress window.
    dlg.No();
    const QStringList all = Tree();
    EXPECT_TRUE(ImportLecture(pdf, Target()).isEmpty());
    EXPECT_EQ(Tree(), all);
    // Still the single window from the first import: the second opened none.
    EXPECT_EQ(dlg.ProgressTexts.size(), 1);
    // Differs because the first import wrote page 4.
    EXPECT_NE(before, all);
}

// Cancelled after the first page, and after the last one (before anything
// moves into place).
class CancelTest : public LectureImportTest, public ::testing::WithParamInterface<int> {};

// The progress callback returns false once done reaches at: 1 stops after the first page, 4 after
// the last but before anything moves into place.
TEST_P(CancelTest, LeavesNothingOfTheImport) {
    const int at = GetParam();
    const QString pdf = Pdf(QStringLiteral("Лекция.pdf"), QList<Page>(4, Page{}));
    PutSlide(QStringLiteral("Лекция — стр. 2"), tiNone, QStringLiteral("старый"));
    // Page 2 is to be replaced, yet cancelling keeps the old slide.
    dlg.Yes();  // replace it
    const QStringList before = Tree();
    dlg.OnProgress = [at](qint64 done, qint64) { return done < at; };

    EXPECT_TRUE(ImportLecture(pdf, Target()).isEmpty());

    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(Load(QStringLiteral("Лекция — стр. 2")).Text, QStringLiteral("старый"));
    EXPECT_TRUE(dlg.Messages.isEmpty());
    // The last reported step is where the cancel came.
    EXPECT_EQ(dlg.ProgressSteps.last().Done, at);
    EXPECT_EQ(dlg.ProgressOpen, 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, CancelTest, ::testing::Values(1, 4));

// Files that are no lecture: a clear message, no question, no progress, and
// nothing written.
TEST_F(LectureImportTest, FilesThatCannotBeImportedAreSaidAndWriteNothing) {
    // The first 20 bytes of a valid PDF serve as a cut file.
    QByteArray cut;
    {
        SamplePdf::Write(File(QStringLiteral("whole.pdf")), {Page{}});
        QFile f(File(QStringLiteral("whole.pdf")));
        f.open(QIODevice::ReadOnly);
        cut = f.read(20);
    }
    struct Case {
        QString name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("пустой.pdf"), QByteArray(),
         QStringLiteral("Файл \"пустой.pdf\" пуст: в нем нет страниц.")},
        {QStringLiteral("текст.pdf"), QByteArray("это не PDF, а текст\n"),
         QStringLiteral("Файл \"текст.pdf\" не удалось прочитать: он поврежден или это не PDF.")},
        {QStringLiteral("обрезан.pdf"), cut,
         QStringLiteral("Файл \"обрезан.pdf\" не удалось прочитать: он поврежден или это не PDF.")},
        {QStringLiteral("пароль.pdf"), SamplePdf::WithPassword(),
         QStringLiteral("Файл \"пароль.pdf\" защищен паролем. Снимите защиту (сохраните его без пароля) и "
                        "импортируйте снова.")},
        // The PDF reader takes a file without pages for a damaged one.
        {QStringLiteral("без страниц.pdf"), SamplePdf::NoPages(),
         QStringLiteral("Файл \"без страниц.pdf\" не удалось прочитать: он поврежден или это не PDF.")},
        {QStringLiteral("заметки.txt"), QByteArray("%PDF"),
         QStringLiteral("Импортировать можно файл PDF (.pdf) или презентацию (.pptx, .ppt, .odp).")},
    };
    // Each case must leave the root as it was.
    const QStringList before = Tree();
    for (const Case& c : cases) {
        SamplePdf::Put(File(c.name), c.bytes);
        dlg.Messages.clear();
        EXPECT_TRUE(ImportLecture(File(c.name), Target()).isEmpty()) << c.name.toStdString();
        EXPECT_EQ(dlg.Messages, QStringList{c.message}) << c.name.toStdString();
        EXPECT_EQ(Tree(), before) << c.name.toStdString();
    }
    dlg.Messages.clear();
    // A missing file gets its own message.
    EXPECT_TRUE(ImportLecture(File(QStringLiteral("нет такого.pdf")), Target()).isEmpty());
    EXPECT_EQ(dlg.Messages, QStringList{QStringLiteral("Файл \"нет такого.pdf\" не найден.")});
    // Across all cases no question was asked and no progress window opened.
    EXPECT_TRUE(dlg.Calls.isEmpty());
    EXPECT_TRUE(dlg.ProgressTexts.isEmpty());
}

TEST_F(LectureImportTest, AFullDiskWhileGatheringLeavesNothingAndSaysSo) {
    const QString pdf = Pdf(QStringLiteral("Лекция.pdf"), QList<Page>(3, Page{QPageSize(QPageSize::A4),
                                                                             QPageLayout::Portrait,
                                                                             QStringLiteral("текст")}));
    const QStringList before = Tree();
    QStringList names;
    {
        // The slide files (about a hundred bytes) fit, the pictures do not.
        TFileSizeLimit limit(700);
        names = ImportLecture(pdf, Target());
    }
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(Tree(), before);
    ASSERT_EQ(dlg.Messages.size(), 1);
    // One message, naming the file that could not be written.
    EXPECT_TRUE(dlg.Messages[0].startsWith(QStringLiteral("Не удалось записать файл"))) << dlg.Messages[0].toStdString();
    EXPECT_EQ(dlg.ProgressOpen, 0);
}

// The move into place fails half-way (a file under page 2's name cannot be
// moved aside): page 1, already in place, goes back out, and page 2's old
// slide stays.
TEST_F(LectureImportTest, AFailureWhileMovingIntoPlacePutsEverythingBack) {
    const QString pdf = Pdf(QStringLiteral("Лекция.pdf"), {Page{}, Page{}});
    const QString two = QStringLiteral("Лекция — стр. 2");
    PutSlide(two, tiNone, QStringLiteral("старый"));
    const QString locked = Path(two);
    // An immutable flag keeps the old page 2 slide from being moved aside; setting it may need
    // privileges, so the test is skipped where it fails.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), locked}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    // Clears the flag at scope exit even when an assertion fails, so the temporary root can be
    // removed.
    struct Unlock {
        QString path;
        ~Unlock() { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path}); }
    } unlock{locked};
    // Queues "Да" so page 2 is meant to be replaced.
    dlg.Yes();
    const QStringList before = Tree();

    EXPECT_TRUE(ImportLecture(pdf, Target()).isEmpty());

    // Page 1, already in place, was taken out again and page 2 kept its old slide.
    EXPECT_EQ(Tree(), before);
    ASSERT_EQ(dlg.Messages.size(), 1);
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("Не удалось перенести файл на место")))
        << dlg.Messages[0].toStdString();
}

// ---- the staging folder --------------------------------------------------------------------

TEST(StagingFolder, LeftOnesAreSweptAtStartAndOthersStay) {
    // Only root-level folders named ".staging-" plus six characters and older than the bound are
    // swept.
    TempRoot root;
    QDir().mkpath(root.Path(QStringLiteral(".staging-aB3xY9/new")));
    root.Put(QStringLiteral(".staging-aB3xY9/new/0.d"), "2");
    // "toolong1" has eight characters, so it is no staging folder.
    QDir().mkpath(root.Path(QStringLiteral(".staging-toolong1")));
    QDir().mkpath(root.Path(QStringLiteral("teacher/T/.staging-aB3xY9")));  // not in the root: a subtopic
    // Gathered a moment ago: an import of another program sharing the root.
    QDir().mkpath(root.Path(QStringLiteral(".staging-fReSh1")));
    // Ages three folders two hours, past the sweep's default bound; the fresh one stays new.
    for (const char* old : {".staging-aB3xY9", ".staging-toolong1", "teacher/T/.staging-aB3xY9"})
        std::filesystem::last_write_time(root.Path(QString::fromLatin1(old)).toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    // Only ".staging-aB3xY9" in the root goes, so the count is 1.
    EXPECT_EQ(SweepStaleTempFiles(), 1);
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral(".staging-aB3xY9"))));
    EXPECT_TRUE(QFileInfo(root.Path(QStringLiteral(".staging-toolong1"))).isDir());
    EXPECT_TRUE(QFileInfo(root.Path(QStringLiteral("teacher/T/.staging-aB3xY9"))).isDir());
    EXPECT_TRUE(QFileInfo(root.Path(QStringLiteral(".staging-fReSh1"))).isDir());
    // Without the bound (once no other program can be writing) it goes too.
    EXPECT_EQ(SweepStaleTempFiles(0), 1);
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral(".staging-fReSh1"))));
    // The staging template with its XXXXXX replaced by six characters must be recognised as a
    // staging name.
    EXPECT_TRUE(SafeSave::IsStagingFolderName(QFileInfo(SafeSave::StagingFolderTemplate()).fileName()
                                                  .replace(QStringLiteral("XXXXXX"), QStringLiteral("a0Z9b8"))));
}

// ---- presentations -------------------------------------------------------------------------

// A stand-in for LibreOffice on the PATH: a shell script that records its
// arguments and then does what the test says.
class OfficeTest : public LectureImportTest {
protected:
    QTemporaryDir bin;
    QByteArray oldPath = qgetenv("PATH");

    void TearDown() override { qputenv("PATH", oldPath); }
    QString Args() const { return bin.filePath(QStringLiteral("args")); }
    // body runs with the arguments as $@; the PDF to hand out lies in $PDF.
    void Office(const QByteArray& body) {
        const QString script = bin.filePath(QStringLiteral("soffice"));
        SamplePdf::Put(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                   QFile::encodeName(Args()) + "'\n" + body + "\n");
        // Owner read, write and execute, so the import can run it.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    }
    // Reads the recorded arguments, skipping empty lines.
    QStringList ArgList() const {
        QFile f(Args());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(OfficeTest, APresentationIsConvertedThenImportedUnderItsOwnName) {
    const QString made = Pdf(QStringLiteral("made.pdf"), {Page{}, Page{QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                                      QStringLiteral("Слайд 2")}});
    // Writes the PDF where it was asked to, named as LibreOffice names it.
    Office("out=''; prev=''; for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=\"$a\"; prev=\"$a\"; done\n"
           "cp '" + QFile::encodeName(made) + "' \"$out/$(basename \"$prev\" .odp).pdf\"");
    const QString odp = File(QStringLiteral("Урок 5.odp"));
    SamplePdf::Put(odp, "PK");
    EXPECT_EQ(FindOfficeProgram(), bin.filePath(QStringLiteral("soffice")));

    const QStringList names = ImportLecture(odp, Target());

    EXPECT_EQ(names, (QStringList{QStringLiteral("Урок 5 — стр. 1"), QStringLiteral("Урок 5 — стр. 2")}));
    EXPECT_EQ(Load(names.value(1)).Text, QStringLiteral("Слайд 2"));
    EXPECT_TRUE(dlg.Messages.isEmpty()) << dlg.Messages.join(' ').toStdString();
    // Two windows: the conversion, then the page import.
    EXPECT_EQ(dlg.ProgressTexts, (QStringList{QStringLiteral("Преобразование презентации в PDF..."),
                                              QStringLiteral("Импорт страниц: 0 из 2")}));
    // Headless, into a folder of its own, with a profile of its own there,
    // and the presentation named by its full path.
    const QStringList args = ArgList();
    ASSERT_EQ(args.size(), 9) << args.join(' ').toStdString();
    const QString outDir = args[7];
    EXPECT_TRUE(args[0].startsWith(QStringLiteral("-env:UserInstallation=") +
                                   QUrl::fromLocalFile(outDir).toString(QUrl::FullyEncoded)))
        << args[0].toStdString();
    EXPECT_EQ(args.mid(1, 7), (QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                            QStringLiteral("--nologo"), QStringLiteral("--convert-to"),
                                            QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir}));
    EXPECT_EQ(args[8], odp);
    // The output folder, profile included, is removed after the import.
    EXPECT_FALSE(QFileInfo::exists(outDir));  // the conversion's folder is gone
}

TEST_F(OfficeTest, WithoutLibreOfficeAPresentationIsRefusedWithTheReason) {
    qputenv("PATH", QFile::encodeName(bin.path()));  // an empty folder
    const QString pptx = File(QStringLiteral("Урок.pptx"));
    SamplePdf::Put(pptx, "PK");
    EXPECT_EQ(FindOfficeProgram(), QString());
    const QStringList before = Tree();
    EXPECT_TRUE(ImportLecture(pptx, Target()).isEmpty());
    // The refusal message is NeedOfficeMessage, shown once, with no progress window.
    ASSERT_EQ(dlg.Messages, QStringList{NeedOfficeMessage()});
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("нужен LibreOffice")));
    EXPECT_TRUE(dlg.Messages[0].contains(QStringLiteral("PDF")));
    EXPECT_TRUE(dlg.ProgressTexts.isEmpty());
    EXPECT_EQ(Tree(), before);
}

TEST_F(OfficeTest, AFailedConversionIsSaidAndWritesNothing) {
    Office("echo 'Error: source file could not be loaded'; exit 1");
    const QString ppt = File(QStringLiteral("Урок.ppt"));
    SamplePdf::Put(ppt, "garbage");
    const QStringList before = Tree();
    EXPECT_TRUE(ImportLecture(ppt, Target()).isEmpty());
    EXPECT_EQ(dlg.Messages,
              QStringList{QStringLiteral("LibreOffice не смог преобразовать презентацию \"Урок.ppt\" в PDF.")});
    EXPECT_EQ(dlg.ProgressOpen, 0);
    EXPECT_EQ(Tree(), before);
}

// A conversion that hangs, with a helper process of its own: stopped by the
// user, or by the time limit; either way both processes end.
TEST_F(OfficeTest, AHangingConversionIsStoppedWithWhatItStarted) {
    const QString pids = bin.filePath(QStringLiteral("pids"));
    // The script starts sleep in the background, writes its own and the child's pid, then waits.
    Office("sleep 300 & echo $$ $! > '" + QFile::encodeName(pids) + "'; wait");
    const QString odp = File(QStringLiteral("Урок.odp"));
    SamplePdf::Put(odp, "PK");
    // True when the pids file holds two pids and each has no /proc entry or is a zombie.
    const auto gone = [&] {
        QFile f(pids);
        f.open(QIODevice::ReadOnly);
        const QList<QByteArray> p = f.readAll().trimmed().split(' ');
        // A file not yet written or not two pids counts as not gone.
        if (p.size() != 2) return false;
        for (const QByteArray& pid : p) {
            // A process not yet waited for is gone once it is a zombie.
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
            if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ")) return false;
        }
        return true;
    };
    const auto ended = [&] {  // a killed process takes a moment to go
        // Polls up to 100 × 20 ms, two seconds in all.
        for (int i = 0; i < 100 && !gone(); ++i) QThread::msleep(20);
        return gone();
    };

    // The user stops it from the progress window.
    int steps = 0;
    // Continues for four steps and until the script has written its pids, then cancels.
    dlg.OnProgress = [&](qint64, qint64) { return ++steps < 5 || !QFileInfo::exists(pids); };
    const QStringList before = Tree();
    EXPECT_TRUE(ImportLecture(odp, Target()).isEmpty());
    EXPECT_TRUE(dlg.Messages.isEmpty());
    EXPECT_TRUE(ended());
    EXPECT_EQ(Tree(), before);

    // The time limit stops it.
    QFile::remove(pids);
    QTemporaryDir out;
    try {
        // A 1500 ms limit; the message shows it in whole seconds, as 1.
        ConvertToPdf(bin.filePath(QStringLiteral("soffice")), odp, out.path(), 1500, {});
        ADD_FAILURE() << "no error after the time limit";
    } catch (const TImportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("LibreOffice не успел преобразовать презентацию \"Урок.odp\" в PDF за 1 с."));
    }
    // Both the script and its sleep have ended after the time limit too.
    EXPECT_TRUE(ended());
}

// The real LibreOffice, where it is installed: an ".odp" and a ".pptx" it
// writes itself from a flat presentation document, then imported.
TEST_F(LectureImportTest, RealPresentationsWhereLibreOfficeIsInstalled) {
    // Skipped where no office program is found on PATH.
    const QString office = FindOfficeProgram();
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    QByteArray pages;
    // Three pages, each with one text frame holding its title.
    for (const char* title : {"Первый слайд", "Второй слайд", "Третий слайд"})
        pages += QByteArray("<draw:page draw:name=\"p\"><draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"20cm\" "
                            "svg:height=\"3cm\"><draw:text-box><text:p>") +
                 title + "</text:p></draw:text-box></draw:frame></draw:page>";
    for (const char* format : {"odp", "pptx"}) {
        const QString base = QStringLiteral("Урок-") + QLatin1String(format);
        const QString flat = File(base + QStringLiteral(".fodp"));
        SamplePdf::Put(flat,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                       "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                       "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.presentation\">"
                       "<office:body><office:presentation>" +
                           pages + "</office:presentation></office:body></office:document>\n");
        QTemporaryDir profile;
        QProcess lo;
        // Converts the flat document to odp or pptx with its own profile, writing into the files
        // folder.
        lo.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), QLatin1String(format),
                          QStringLiteral("--outdir"), files.path(), flat});
        // Waits no longer than the import's own conversion limit.
        ASSERT_TRUE(lo.waitForFinished(ConvertTimeoutMs));
        const QString presentation = File(base + QLatin1Char('.') + QLatin1String(format));
        ASSERT_TRUE(QFileInfo(presentation).isFile()) << lo.readAll().toStdString();

        const QStringList names = ImportLecture(presentation, Target());

        EXPECT_TRUE(dlg.Messages.isEmpty()) << format << ": " << dlg.Messages.join(' ').toStdString();
        ASSERT_EQ(names, (QStringList{base + QStringLiteral(" — стр. 1"), base + QStringLiteral(" — стр. 2"),
                                      base + QStringLiteral(" — стр. 3")}));
        // Page 2's text comes from the frame text of the second page.
        EXPECT_EQ(Load(names[1]).Text, QStringLiteral("Второй слайд")) << format;
        EXPECT_FALSE(QImage(Path(names[0], QStringLiteral(".jpg"))).isNull()) << format;
    }
}

}  // namespace
