#pragma once
// Bringing existing lectures in: every page of a PDF file becomes a
// demonstration slide of a topic or subtopic, with the page as its picture;
// a presentation (.pptx, .ppt, .odp) is converted to PDF by LibreOffice first.
//
// The pages are read with Qt's PDF module one at a time (the rendered page,
// its JPEG and its first line of text are all that is in memory), gathered in
// a staging folder of the storage root and moved into the slide folder
// together at the end: a cancel or a failure leaves nothing of the import.
// Everything here works without a window; ImportLecture asks, tells and
// shows its progress through the dialog kit.

#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <stdexcept>

class QPdfDocument;

// ---- files, names and texts ------------------------------------------------------

// By extension, in any letter case: a PDF file, or a presentation that
// LibreOffice converts (.pptx, .ppt, .odp).
bool IsPdfFile(const QString& path);
bool IsPresentationFile(const QString& path);
bool IsImportableFile(const QString& path);
// The filter of the open dialog.
QString ImportFileFilter();
// The file a drop on the slide list brings: exactly one local file that the
// import takes; empty for anything else.
QString DroppedImportFile(const QList<QUrl>& urls);

// The slide of page (1-based) of a file of pageCount pages:
// "<base> — стр. N", N zero-padded to the width of pageCount, so the names
// sort in page order. base (the file name without its extension) loses the
// characters a catalogue name cannot hold and is shortened so that the whole
// name keeps to the catalogue's 50 characters; an empty base gives "стр. N".
QString ImportedSlideName(const QString& base, int page, int pageCount);

// The slide text of a page: its first line that has any text, with runs of
// white space made one space and control characters dropped; at most
// MaxImportedTextLength characters, a longer line is cut and ends in "…".
constexpr int MaxImportedTextLength = 150;
QString FirstTextLine(const QString& pageText);

// The lines of a page's text that have any text, cleaned as FirstTextLine
// cleans them (not shortened).
QStringList PageTextLines(const QString& pageText);

// The slide text of every page of a document, given the lines of each page
// (PageTextLines) in page order. What runs across the pages is skipped: a
// line near a page's top or bottom (its first or last three lines) that
// recurs there on at least three pages, either as the same line on at least
// two pages of five or with a number that follows the page number (a running header or footer:
// "50 gnuplot 5.4", "CONTENTS gnuplot 5.4 3"; a line on only two pages runs
// when its number is the page number as those count it), and a line that is a page
// number alone ("12", "- 12 -", "xii", "стр. 12", "12 из 40"). Each page's
// text is then its first other line, shortened as FirstTextLine shortens it;
// a page with nothing else keeps an empty text.
QStringList PageTitles(const QList<QStringList>& pages);

// The largest size with the page's proportions that fits in frame, rounded as
// the board rounds when it takes a picture in (so the board shows the picture
// at its own size); at least 1 x 1.
QSize FitPageInFrame(QSizeF page, QSize frame);

// Page numbers for a message: runs of three or more become ranges
// ({1, 2, 3, 5, 7, 8} gives "1–3, 5, 7, 8").
QString PageNumbersText(const QList<int>& pages);


// ---- the PDF ---------------------------------------------------------------------------

// What went wrong with the file itself, in the words the user reads.
class TImportError : public std::runtime_error {
public:
    explicit TImportError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// An open PDF file, read a page at a time.
class TPdfPages {
public:
    // Opens path; shownName names the file in messages (the presentation's
    // name for a converted one). Throws TImportError when the file is missing,
    // empty, damaged, not a PDF, protected by a password, or has no pages.
    TPdfPages(const QString& path, const QString& shownName);
    ~TPdfPages();
    TPdfPages(const TPdfPages&) = delete;
    TPdfPages& operator=(const TPdfPages&) = delete;

    int Count() const;
    // The page (0-based) fitted into frame (FitPageInFrame) on white, RGB32.
    // Throws TImportError when the page cannot be drawn.
    QImage Render(int page, QSize frame);
    // Reads the text of every page and finds their titles (PageTitles);
    // keepGoing is called after each page, false stops it (false is
    // returned). Once read, the titles are kept.
    bool ReadTitles(const std::function<bool()>& keepGoing = {});
    // The page's slide text: its title among the titles of the whole
    // document; empty for a page without text of its own. Reads the titles
    // first when they are not read yet.
    QString FirstLine(int page);

private:
    std::unique_ptr<QPdfDocument> FDoc;
    QString FShown;
    QStringList FTitles;  // of every page, once read
};

// ---- writing the slides ---------------------------------------------------------------

// Where the slides go and the board frame their pictures are fitted into.
struct TImportTarget {
    QString Teacher;
    QString Tema;
    QString Podtema;  // empty: the topic itself
    QSize Frame;
    // When set, the frame of each page's slide from its name and text (the
    // board frame it will be shown in), in place of Frame.
    std::function<QSize(const QString& name, const QString& text)> FrameFor = {};
};

// One page to write (0-based) and the name of its slide.
struct TImportPage {
    int Page = 0;
    QString Name;
};

// Called after each page with the pages done and their total (first with 0);
// false cancels. While the text of the pages is read first (its length is not
// counted), it is called with 0 and 0 after each page.
using TImportProgress = std::function<bool(int done, int total)>;

// Writes a demonstration picture slide for every page: its picture is the
// rendered page (SlidePictureJpeg), its text the page's title (FirstLine). All pages
// are gathered in a staging folder and then moved into the slide folder,
// which is created when missing; whatever lies under a page's slide name (the
// slide file and its ".jpg", ".g" and ".mp3") is replaced. Returns false when
// progress cancelled: nothing was written then. On a failure (TImportError,
// TStorageError) nothing is written either, and what was there is put back.
bool WriteImportedSlides(TPdfPages& pdf, const QList<TImportPage>& pages,
                         const TImportTarget& target, const TImportProgress& progress = {});

// ---- presentations ------------------------------------------------------------------

// LibreOffice's program ("soffice", else "libreoffice") found on the PATH;
// empty when it is not installed.
QString FindOfficeProgram();

// How long a conversion may take.
constexpr int ConvertTimeoutMs = 180000;

// Converts a presentation to PDF in outDir (an empty folder) with the office
// program, headless and with a user profile of its own inside outDir, so that
// a LibreOffice the teacher has open does not get in the way. keepWaiting is
// called about ten times a second while it works; false stops it. Returns the
// PDF's path, or an empty string when stopped. Throws TImportError when the
// program cannot start, fails, or takes longer than timeoutMs; a stopped or
// overdue conversion is ended with everything it started.
QString ConvertToPdf(const QString& office, const QString& presentation, const QString& outDir,
                     int timeoutMs, const std::function<bool()>& keepWaiting = {});

// ---- the whole import ---------------------------------------------------------------

// The message when a presentation comes and LibreOffice is not installed.
QString NeedOfficeMessage();

// Imports a PDF or a presentation into the target's topic or subtopic: one
// demonstration slide per page, named and written as above. Slide names that
// are taken are listed in one question, whether to replace them ("Нет": those
// pages are skipped; "Отмена": nothing is imported). A progress window counts the pages and can cancel.
// Problems with the file are told in a message. Returns the names of the
// slides written, in page order; empty when nothing was written.
QStringList ImportLecture(const QString& file, const TImportTarget& target);
