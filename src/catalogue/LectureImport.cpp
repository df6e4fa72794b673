/*
 * Turns a PDF or a presentation into slides. A presentation is first converted by LibreOffice into
 * a PDF in a temporary folder. The PDF is opened with QPdfDocument, and each page's title comes
 * from its text once running headers, footers and page numbers are set aside. Each page is
 * rendered to fit a frame, put on white, and staged with its slide file. All staged files are then
 * renamed into the slide folder; a failed rename undoes the earlier ones. ImportLecture drives
 * these steps and turns every TImportError or TStorageError into a message and an empty result.
 */
#include "catalogue/LectureImport.h"
#include "session/SlideFiles.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <csignal>
#include <unistd.h>

#include "controls/DialogKit.h"
#include "controls/Rounding.h"
#include "storage/SafeSave.h"
#include "storage/Slide.h"
#include "storage/StorageError.h"
#include "storage/Tema.h"
#include "storage/TextFile.h"
#include "storage/TypesU.h"

namespace {

// Used both for the staged file names and for the slide paths, so the staged files and their
// places line up.
const QString SlideExtension = QStringLiteral(".d");
// The files of one slide: the slide file, then its attachments.
const QStringList SlideFileSuffixes = {QString(), QStringLiteral(".jpg"), QStringLiteral(".g"),
                                       QStringLiteral(".mp3")};
// A frame to fit the pages into when the window gives none.
const QSize FallbackFrame(1280, 720);

// The name in double quotes, as the messages show it.
QString QuotedName(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Compares only the text after the last dot, ignoring case: "Notes.PDF" matches "pdf", and a name
// without a dot matches nothing.
bool HasExtension(const QString& path, std::initializer_list<const char*> exts) {
    const QString suffix = QFileInfo(path).suffix();
    for (const char* e : exts)
        if (suffix.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A character that shows nothing or a box in a slide text: controls, unassigned
// and private code points (symbol fonts put their bullets there), the soft
// hyphen and the byte-order mark.
bool Invisible(QChar c) {
    // The soft hyphen is a format character, not a control, so it is caught by the explicit test
    // below rather than by its category.
    switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
            return true;
        default:
            return c == QChar(0x00AD) || c == QChar(0xFEFF);
    }
}

// Besides \n and \r, the Unicode line and paragraph separators, form feed and vertical tab end a
// line; the empty line between \r and \n is dropped later, when it is taken.
bool LineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029) ||
           c == QLatin1Char('\f') || c == QLatin1Char('\v');
}

// The page comes with a transparent ground where it draws nothing: white is
// laid behind it, in place, and the picture becomes opaque RGB32.
void PutOnWhite(QImage& img) {
    // DestinationOver only fills where the pixels are not opaque, so it needs an alpha format; any
    // other format is converted first.
    if (img.format() != QImage::Format_ARGB32 && img.format() != QImage::Format_ARGB32_Premultiplied)
        img.convertTo(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    p.fillRect(img.rect(), Qt::white);
    p.end();
    // After white goes under every pixel, each alpha is full, so the same bytes are valid RGB32
    // without a copy.
    img.reinterpretAsFormat(QImage::Format_RGB32);
}

// Renames made while the staged slides move into place; a failure undoes
// them in reverse, so the slide folder is as it was.
class TMoves {
public:
    // Renames never overwrite an existing file, which is why the slide's old files are moved aside
    // first. Only a rename that succeeded is recorded, so Undo reverses exactly what happened.
    void Move(const QString& from, const QString& to) {
        QFile f(from);
        if (!f.rename(to))
            throw TStorageError(to, QStringLiteral("Не удалось перенести файл на место"), f.errorString());
        FDone.append({from, to});
    }
    // Rename results are ignored here, since nothing more can be done during a failure. Clearing
    // the list makes a second Undo do nothing.
    void Undo() noexcept {
        for (auto it = FDone.crbegin(); it != FDone.crend(); ++it) QFile::rename(it->second, it->first);
        FDone.clear();
    }

private:
    QList<std::pair<QString, QString>> FDone;
};

}  // namespace

// ---- files, names and texts ------------------------------------------------------

bool IsPdfFile(const QString& path) { return HasExtension(path, {"pdf"}); }

bool IsPresentationFile(const QString& path) { return HasExtension(path, {"pptx", "ppt", "odp"}); }

bool IsImportableFile(const QString& path) { return IsPdfFile(path) || IsPresentationFile(path); }

// Labels and their semicolon-separated patterns alternate, all separated by "|".
QString ImportFileFilter() {
    return QStringLiteral("PDF или презентация|*.pdf;*.pptx;*.ppt;*.odp|Файл PDF|*.pdf|"
                          "Презентация|*.pptx;*.ppt;*.odp");
}

// Only a single local URL counts; it must have an importable extension and be an existing regular
// file. Several URLs, or a remote one, give an empty string.
QString DroppedImportFile(const QList<QUrl>& urls) {
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return QString();
    const QString path = urls.constFirst().toLocalFile();
    return IsImportableFile(path) && QFileInfo(path).isFile() ? path : QString();
}

// Zero-pads the page number to the digit count of pageCount, so 7 of 120 gives "стр. 007" and
// names sort in page order. The trimmed base is cut by code points, so no surrogate pair is split,
// leaving room for the separator and number within MaxNameLength. An empty base gives the number
// alone.
QString ImportedSlideName(const QString& base, int page, int pageCount) {
    const int width = int(QString::number(std::max(pageCount, 1)).size());
    const QString number = QStringLiteral("стр. ") + QStringLiteral("%1").arg(page, width, 10, QLatin1Char('0'));
    const QString separator = QStringLiteral(" — ");
    const qsizetype room = TTema::MaxNameLength - number.size() - separator.size();
    QList<uint> cps = TTema::TrimFileName(base.simplified()).toUcs4();
    // A negative room, when the number alone fills the length, cuts the base to nothing rather
    // than failing.
    if (cps.size() > room) cps.resize(std::max<qsizetype>(room, 0));
    const QString b = QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), cps.size()).trimmed();
    return b.isEmpty() ? number : b + separator + number;
}

namespace {

// The cleaned lines of a text, up to limit of them (-1: all).
QStringList CleanLines(const QString& pageText, int limit) {
    QStringList lines;
    QString current;
    const auto take = [&] {
        current = current.simplified();
        if (!current.isEmpty()) lines << current;
        current.clear();
    };
    for (const QChar c : pageText) {
        // Checked before each character, so reading stops as soon as limit lines are held.
        if (limit >= 0 && lines.size() >= limit) break;
        if (LineEnd(c))
            take();
        else if (c.isSpace())
            current += QLatin1Char(' ');
        else if (!Invisible(c))
            current += c;
    }
    // The last unfinished line counts only if the limit still has room for it.
    if (limit < 0 || lines.size() < limit) take();
    return lines;
}

// Cuts to one character below the limit and appends "…", so a line of limit+5 characters becomes
// limit-1 characters plus the ellipsis. A high surrogate left alone at the cut is dropped.
QString Shortened(QString line) {
    if (line.size() > MaxImportedTextLength) {
        line.truncate(MaxImportedTextLength - 1);
        if (line.back().isHighSurrogate()) line.chop(1);
        line = line.trimmed() + QChar(0x2026);
    }
    return line;
}

// How many lines at a page's top and bottom a running header or footer is
// looked for in.
constexpr int EdgeLines = 3;
// A running line recurs on at least this many pages...
constexpr int RunningLeast = 3;

// A line with its numbers made one sign and a number at either end left
// out: the lines of a running header on different pages differ in their
// numbers alone, and the page number changes sides with the page.
QString RunningKey(const QString& line) {
    // Example: "Chapter 3 — Page 12" becomes "chapter # — page", and "12 Lecture notes" and
    // "Lecture notes 13" both become "lecture notes".
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    static const QRegularExpression ends(QStringLiteral("^[#\\s]+|[#\\s]+$"));
    return line.toCaseFolded().replace(digits, QStringLiteral("#")).remove(ends);
}

QList<qint64> Numbers(const QString& line) {
    // At most nine digits per match, so toLongLong cannot overflow; a longer run of digits splits
    // into several numbers. "page 12 of 40" gives {12, 40}.
    static const QRegularExpression digits(QStringLiteral("\\d{1,9}"));
    QList<qint64> out;
    for (auto it = digits.globalMatch(line); it.hasNext();) out << it.next().captured().toLongLong();
    return out;
}

// A page number alone (in figures, or in small Roman ones), with what usually
// goes around one.
bool PageNumberLine(const QString& line) {
    // Matches lines such as "- 12 -", "Page 3 of 10", "стр. 5", "7/20" or "xiv"; the lookahead
    // stops an empty Roman numeral from matching. Only the words ignore case, so "XIV" does not
    // match.
    static const QRegularExpression number(QStringLiteral(
        "^[-–—|·.\\s]*(?:(?i:стр\\.?|страница|page|p\\.|seite|s\\.)\\s*)?"
        "(?:\\d{1,5}|(?=[ivxlcdm])m{0,3}(?:cm|cd|d?c{0,3})(?:xc|xl|l?x{0,3})(?:ix|iv|v?i{0,3}))"
        "(?:\\s*(?i:/|из|of|von)\\s*\\d{1,5})?[-–—|·.\\s]*$"));
    return number.match(line).hasMatch();
}

}  // namespace

// An empty string when the text has no visible line.
QString FirstTextLine(const QString& pageText) { return Shortened(CleanLines(pageText, 1).value(0)); }

QStringList PageTextLines(const QString& pageText) { return CleanLines(pageText, -1); }

// Three passes. The first gathers the edge lines of every page by key. The second marks a key as
// running when it recurs as the same line or keeps a page number. The third adds two-page headers
// that follow those page numbers. Each page's title is then its first line that is not a running
// or page-number line at an edge, or empty.
QStringList PageTitles(const QList<QStringList>& pages) {
    // Where each key stands at a page's edge: the page and the line's numbers.
    struct TSeen {
        QList<int> Pages;
        QList<QList<qint64>> Numbers;
        QHash<QString, int> Same;  // pages of each exact line
    };
    QHash<QString, TSeen> seen;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages[p];
        QSet<QString> keys;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Middle lines are skipped; on a page of six lines or fewer, every line counts as an
            // edge line.
            if (i >= EdgeLines && i < lines.size() - EdgeLines) continue;
            const QString key = RunningKey(lines[i]);
            // A key is counted once per page, so Pages.size() is the number of pages it is on.
            if (keys.contains(key)) continue;
            keys.insert(key);
            TSeen& s = seen[key];
            s.Pages << p;
            s.Numbers << Numbers(lines[i]);
            ++s.Same[lines[i].toCaseFolded()];
        }
    }
    QSet<QString> running;
    QSet<qint64> pageOffsets;  // number minus page, of the running page numbers
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        const TSeen& s = *it;
        const qsizetype n = s.Pages.size();
        if (n < RunningLeast) continue;
        // The same line on two pages of five or more.
        int same = 0;
        for (const int k : s.Same) same = std::max(same, k);
        // Example: in 10 pages, a line found 4 times gives 20 >= 20 and runs.
        bool runs = same >= RunningLeast && same * 5 >= int(pages.size()) * 2;
        // A number that keeps one distance to the page (a page number,
        // however the pages are counted) on most of the pages the line is on.
        QHash<qint64, int> distances;
        int most = 0;
        qint64 offset = 0;
        // A line already found running skips the number check, and so adds no page offset.
        for (qsizetype k = 0; k < n && !runs; ++k) {
            QSet<qint64> here;
            // Gathered in a set, so one page counts each distance once even if a number repeats.
            for (const qint64 number : s.Numbers[k]) here.insert(number - s.Pages[k]);
            for (const qint64 d : here) {
                // Keeps the distance seen on most pages; on a tie, the first to reach the count
                // stays.
                if (++distances[d] <= most) continue;
                most = distances[d];
                offset = d;
            }
        }
        // Example: a key on 6 pages whose number minus the page index is 1 on 4 of them (slides
        // counted from 1) runs, since 4 >= 3 and 8 > 6.
        if (!runs && most >= RunningLeast && most * 2 > n) {
            runs = true;
            pageOffsets.insert(offset);
        }
        if (runs) running.insert(it.key());
    }
    // A short chapter's header is on two pages only: it runs when its number
    // is the page number as the document's other running lines count it.
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        const TSeen& s = *it;
        if (s.Pages.size() < 2 || running.contains(it.key())) continue;
        int following = 0;
        for (qsizetype k = 0; k < s.Pages.size(); ++k)
            for (const qint64 number : s.Numbers[k])
                if (pageOffsets.contains(number - s.Pages[k])) {
                    ++following;
                    break;
                }
        // Both pages, or more than half of three or more, must show a number at a known offset.
        if (following >= 2 && following * 2 > s.Pages.size()) running.insert(it.key());
    }
    QStringList titles;
    for (const QStringList& lines : pages) {
        QString title;
        for (qsizetype i = 0; i < lines.size() && title.isEmpty(); ++i) {
            const bool edge = i < EdgeLines || i >= lines.size() - EdgeLines;
            // Only edge lines are skipped, so a line in the middle is a title even if its key runs
            // elsewhere.
            if (edge && (running.contains(RunningKey(lines[i])) || PageNumberLine(lines[i]))) continue;
            title = Shortened(lines[i]);
        }
        titles << title;
    }
    return titles;
}

QSize FitPageInFrame(QSizeF page, QSize frame) {
    if (frame.width() < 1 || frame.height() < 1) return {1, 1};
    if (!(page.width() > 0) || !(page.height() > 0)) return frame;
    const double rd = double(frame.width()) / frame.height();
    const double rs = page.width() / page.height();
    QSize s = rd >= rs ? QSize(RoundHalfEven(frame.height() * page.width() / page.height()), frame.height())
                       : QSize(frame.width(), RoundHalfEven(frame.width() * page.height() / page.width()));
    // At least one pixel each way, and rounding never passes the frame.
    return s.expandedTo({1, 1}).boundedTo(frame);
}

// Sorted and without duplicates; runs of three or more become an en-dash range. Example: {5, 1, 2,
// 3, 7, 8} gives "1–3, 5, 7, 8".
QString PageNumbersText(const QList<int>& pages) {
    QList<int> p = pages;
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    QStringList parts;
    for (qsizetype i = 0; i < p.size();) {
        qsizetype j = i;
        while (j + 1 < p.size() && p[j + 1] == p[j] + 1) ++j;
        if (j - i >= 2) {
            parts << QString::number(p[i]) + QChar(0x2013) + QString::number(p[j]);
        } else {
            for (qsizetype k = i; k <= j; ++k) parts << QString::number(p[k]);
        }
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}


// ---- the PDF ---------------------------------------------------------------------------

TPdfPages::TPdfPages(const QString& path, const QString& shownName)
    : FDoc(std::make_unique<QPdfDocument>()), FShown(QuotedName(shownName)) {
    // Every failure throws TImportError with a message for the user, so a constructed object
    // always has a loaded document with pages.
    const QFileInfo info(path);
    if (!info.isFile()) throw TImportError(QStringLiteral("Файл %1 не найден.").arg(FShown));
    if (info.size() == 0) throw TImportError(QStringLiteral("Файл %1 пуст: в нем нет страниц.").arg(FShown));
    const QPdfDocument::Error e = FDoc->load(path);
    switch (e) {
        case QPdfDocument::Error::None:
            break;
        case QPdfDocument::Error::FileNotFound:
            throw TImportError(QStringLiteral("Файл %1 не удалось открыть.").arg(FShown));
        case QPdfDocument::Error::IncorrectPassword:
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            throw TImportError(QStringLiteral("Файл %1 защищен паролем. Снимите защиту (сохраните его "
                                              "без пароля) и импортируйте снова.")
                                   .arg(FShown));
        default:
            throw TImportError(
                QStringLiteral("Файл %1 не удалось прочитать: он поврежден или это не PDF.").arg(FShown));
    }
    // A load that reports no error can still leave a document that is not ready.
    if (FDoc->status() != QPdfDocument::Status::Ready)
        throw TImportError(QStringLiteral("Файл %1 не удалось прочитать: он поврежден или это не PDF.").arg(FShown));
    if (FDoc->pageCount() <= 0) throw TImportError(QStringLiteral("В файле %1 нет страниц.").arg(FShown));
}

TPdfPages::~TPdfPages() = default;

int TPdfPages::Count() const { return FDoc->pageCount(); }

// The picture is exactly the fitted size; any other result from the renderer throws, so callers
// get a picture of a known size.
QImage TPdfPages::Render(int page, QSize frame) {
    const QSize size = FitPageInFrame(FDoc->pagePointSize(page), frame);
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    QImage drawn = FDoc->render(page, size, options);
    if (drawn.isNull() || drawn.size() != size)
        throw TImportError(QStringLiteral("Страницу %1 файла %2 не удалось отрисовать.").arg(page + 1).arg(FShown));
    PutOnWhite(drawn);
    return drawn;
}

// Read once: later calls return at once. Stopping through keepGoing returns false and leaves the
// titles empty, so the next call starts over.
bool TPdfPages::ReadTitles(const std::function<bool()>& keepGoing) {
    if (!FTitles.isEmpty()) return true;
    QList<QStringList> lines;
    for (int i = 0; i < Count(); ++i) {
        lines << PageTextLines(FDoc->getAllText(i).text());
        if (keepGoing && !keepGoing()) return false;
    }
    FTitles = PageTitles(lines);
    return true;
}

// Reads every page's text on its first call, with no way to stop it. A page outside the document
// gives an empty string.
QString TPdfPages::FirstLine(int page) {
    ReadTitles();
    return FTitles.value(page);
}

// ---- writing the slides ---------------------------------------------------------------

bool WriteImportedSlides(TPdfPages& pdf, const QList<TImportPage>& pages, const TImportTarget& target,
                         const TImportProgress& progress) {
    // Stages every page before moving anything, so a stop or failure while staging leaves the
    // slide folder untouched and the staging folder goes with its QTemporaryDir. Returns false
    // when progress asks to stop, and throws TStorageError or TImportError on failures.
    const int total = int(pages.size());
    const QString folder = TTema::Path(target.Teacher, target.Tema, target.Podtema);
    if (!TTema::IsPlace(target.Teacher, target.Tema, target.Podtema))
        throw TStorageError(folder, QStringLiteral("Не выбрана тема для слайдов"));
    if (progress && !progress(0, total)) return false;
    // A total of 0 marks the progress as having no count while the texts are read.
    if (!pdf.ReadTitles([&] { return !progress || progress(0, 0); })) return false;
    if (progress && !progress(0, total)) return false;
    if (!QDir().mkpath(folder)) throw TStorageError(folder, QStringLiteral("Не удалось создать папку"));
    QTemporaryDir staging(SafeSave::StagingFolderTemplate());
    if (!staging.isValid())
        throw TStorageError(staging.path(), QStringLiteral("Не удалось создать временную папку"),
                            staging.errorString());
    const QString fresh = staging.filePath(QStringLiteral("new"));
    const QString old = staging.filePath(QStringLiteral("old"));
    if (!QDir().mkpath(fresh) || !QDir().mkpath(old))
        throw TStorageError(staging.path(), QStringLiteral("Не удалось создать временную папку"));
    // The window's FrameFor, given the slide's name and text, wins over the fixed frame; an empty
    // size gives 1280 x 720.
    const auto frameOf = [&](const QString& name, const QString& text) {
        const QSize f = target.FrameFor ? target.FrameFor(name, text) : target.Frame;
        return f.isEmpty() ? FallbackFrame : f;
    };

    // Gathered under their page numbers; the names are given when they move in.
    for (int i = 0; i < total; ++i) {
        const int page = pages[i].Page;
        // Staged under the index, not the name; the names are applied only when the files move.
        const QString staged = fresh + QLatin1Char('/') + QString::number(i) + SlideExtension;
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.TypeInteraktiv = tiImage;
        s.Text = pdf.FirstLine(page);
        // The picture takes the slide's path plus ".jpg", one of the suffixes moved aside below.
        SafeSave::WriteStaged(staged + QStringLiteral(".jpg"),
                              SlidePictureJpeg(pdf.Render(page, frameOf(pages[i].Name, s.Text)),
                                               staged + QStringLiteral(".jpg")));
        SafeSave::WriteStaged(staged, TextFile::JoinLines(s.FileLines()));
        if (progress && !progress(i + 1, total)) return false;
    }
    SafeSave::FlushStaging(fresh);

    // Whatever lies under a slide's name goes aside first (and away with the
    // staging folder); the picture comes before the slide file, so a listed
    // slide always has its picture.
    TMoves moves;
    try {
        for (int i = 0; i < total; ++i) {
            const QString slide = TSlide::SlidePath(target.Teacher, target.Tema, target.Podtema, pages[i].Name,
                                                    SlideExtension);
            const QString staged = fresh + QLatin1Char('/') + QString::number(i) + SlideExtension;
            const QString aside = old + QLatin1Char('/') + QString::number(i) + SlideExtension;
            // Dangling links are caught too: exists() is false for them, but isSymLink() is not.
            for (const QString& suffix : SlideFileSuffixes)
                if (QFileInfo(slide + suffix).exists() || QFileInfo(slide + suffix).isSymLink())
                    moves.Move(slide + suffix, aside + suffix);
            // The picture moves before the slide file.
            moves.Move(staged + QStringLiteral(".jpg"), slide + QStringLiteral(".jpg"));
            moves.Move(staged, slide);
        }
    } catch (const TStorageError&) {
        moves.Undo();
        throw;
    }
    return true;
}

// ---- presentations ------------------------------------------------------------------

QString FindOfficeProgram() {
    // Tries soffice, then libreoffice on the search path; an empty string when neither is found.
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString p = QStandardPaths::findExecutable(QLatin1String(name));
        if (!p.isEmpty()) return p;
    }
    return QString();
}

// Returns the path of the one PDF in outDir, or an empty string when keepWaiting stops it. It
// throws on a failed start, a timeout, an abnormal exit, or anything but exactly one non-empty
// PDF, so outDir must hold no other PDF. LibreOffice gets a user profile of its own under outDir.
QString ConvertToPdf(const QString& office, const QString& presentation, const QString& outDir, int timeoutMs,
                     const std::function<bool()>& keepWaiting) {
    const QString shown = QuotedName(QFileInfo(presentation).fileName());
    QProcess proc;
    proc.setProgram(office);
    proc.setArguments({QStringLiteral("-env:UserInstallation=") +
                           QUrl::fromLocalFile(outDir + QStringLiteral("/profile")).toString(QUrl::FullyEncoded),
                       QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir,
                       QFileInfo(presentation).absoluteFilePath()});
    proc.setProcessChannelMode(QProcess::MergedChannels);
    // Input comes from the null device, so the converter never waits for input.
    proc.setStandardInputFile(QProcess::nullDevice());
    // A group of its own, so that ending it ends what it started too.
    proc.setChildProcessModifier([] { ::setsid(); });
    proc.start();
    // Ten seconds to start.
    if (!proc.waitForStarted(10000))
        throw TImportError(QStringLiteral("Не удалось запустить LibreOffice (%1).").arg(proc.errorString()));
    // The negative pid kills the whole group started by setsid; then the process itself is killed
    // and reaped for up to five seconds.
    const auto end = [&proc] {
        const qint64 pid = proc.processId();
        if (pid > 0) ::kill(-pid_t(pid), SIGKILL);
        proc.kill();
        proc.waitForFinished(5000);
    };
    QElapsedTimer clock;
    clock.start();
    // Polls every 100 ms, so keepWaiting and the time limit are checked about ten times a second.
    while (proc.state() != QProcess::NotRunning && !proc.waitForFinished(100)) {
        if (keepWaiting && !keepWaiting()) {
            end();
            return QString();
        }
        if (clock.elapsed() > timeoutMs) {
            end();
            // The limit is shown in whole seconds.
            throw TImportError(QStringLiteral("LibreOffice не успел преобразовать презентацию %1 в PDF за %2 с.")
                                   .arg(shown)
                                   .arg(timeoutMs / 1000));
        }
    }
    const QFileInfoList made = QDir(outDir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    if (proc.exitStatus() != QProcess::NormalExit || made.size() != 1 || made.constFirst().size() == 0)
        throw TImportError(QStringLiteral("LibreOffice не смог преобразовать презентацию %1 в PDF.").arg(shown));
    return made.constFirst().filePath();
}

// ---- the whole import ---------------------------------------------------------------

QString NeedOfficeMessage() {
    return QStringLiteral("Для импорта презентаций (.pptx, .ppt, .odp) нужен LibreOffice, а он не установлен. "
                          "Установите LibreOffice или сохраните презентацию как PDF: файлы PDF "
                          "импортируются без него.");
}

namespace {

QString PagesText(int done, int total) {
    return QStringLiteral("Импорт страниц: %1 из %2").arg(done).arg(total);
}

}  // namespace

// Returns the names of the slides written, in page order. It is empty when the file is refused,
// the user stops or cancels, or an error was shown.
QStringList ImportLecture(const QString& file, const TImportTarget& target) {
    const QFileInfo info(file);
    if (!IsImportableFile(file)) {
        Dialogs().ShowMessage(QStringLiteral("Импортировать можно файл PDF (.pdf) или презентацию "
                                             "(.pptx, .ppt, .odp)."));
        return {};
    }
    if (!info.isFile()) {
        Dialogs().ShowMessage(QStringLiteral("Файл %1 не найден.").arg(QuotedName(info.fileName())));
        return {};
    }
    // Keeps the converted PDF's folder alive until the import ends, since pdfPath points into it.
    std::optional<QTemporaryDir> converted;  // a presentation's PDF, while it is read
    QString pdfPath = file;
    if (IsPresentationFile(file)) {
        const QString office = FindOfficeProgram();
        if (office.isEmpty()) {
            Dialogs().ShowMessage(NeedOfficeMessage());
            return {};
        }
        QString error;
        {
            // Closed before any message.
            const std::unique_ptr<TProgress> progress =
                Dialogs().BeginProgress(QStringLiteral("Преобразование презентации в PDF..."));
            try {
                converted.emplace();
                if (!converted->isValid())
                    throw TImportError(QStringLiteral("Не удалось создать временную папку для преобразования (%1).")
                                           .arg(converted->errorString()));
                // Step returning false stops the conversion, which then gives an empty path.
                pdfPath = ConvertToPdf(office, file, converted->path(), ConvertTimeoutMs,
                                       [&] { return progress->Step(0, 0, QString()); });
            } catch (const TImportError& e) {
                error = e.Message();
            }
        }
        if (!error.isEmpty()) {
            Dialogs().ShowMessage(error);
            return {};
        }
        if (pdfPath.isEmpty()) return {};  // stopped
    }

    std::unique_ptr<TPdfPages> pdf;
    try {
        // Messages show the original file's name, not the temporary PDF's.
        pdf = std::make_unique<TPdfPages>(pdfPath, info.fileName());
    } catch (const TImportError& e) {
        Dialogs().ShowMessage(e.Message());
        return {};
    }
    const int count = pdf->Count();
    QList<TImportPage> pages;
    QList<int> taken;
    for (int i = 0; i < count; ++i) {
        const QString name = ImportedSlideName(info.completeBaseName(), i + 1, count);
        // Page numbers in the question count from 1, while TImportPage::Page counts from 0.
        if (TSlide::Exists(target.Teacher, target.Tema, target.Podtema, name, SlideExtension)) taken << i + 1;
        pages << TImportPage{i, name};
    }
    if (!taken.isEmpty()) {
        const QString question =
            (taken.size() == 1 ? QStringLiteral("Слайд страницы %1 уже есть в списке. Заменить его?")
                               : QStringLiteral("Слайды страниц %1 уже есть в списке. Заменить их?"))
                .arg(PageNumbersText(taken)) +
            QStringLiteral(" При ответе \"Нет\" ") +
            (taken.size() == 1 ? QStringLiteral("эта страница будет пропущена.")
                               : QStringLiteral("эти страницы будут пропущены.")) +
            QStringLiteral(" \"Отмена\" отменяет весь импорт.");
        const TModalResult answer = Dialogs().CustomMessageDlgCancel(question);
        if (answer == mrCancel) return {};
        // Any answer other than Yes or Cancel keeps the existing slides and drops their pages.
        if (answer != mrYes)
            pages.removeIf([&](const TImportPage& p) { return taken.contains(p.Page + 1); });
    }
    // Nothing is left to import when every page was skipped.
    if (pages.isEmpty()) return {};

    bool finished = false;
    QString error;
    {
        // Closed before any message.
        const std::unique_ptr<TProgress> progress = Dialogs().BeginProgress(PagesText(0, int(pages.size())));
        try {
            finished = WriteImportedSlides(*pdf, pages, target, [&](int done, int total) {
                return progress->Step(done, total,
                                      total > 0 ? PagesText(done, total) : QStringLiteral("Чтение текста страниц..."));
            });
        } catch (const TImportError& e) {
            error = e.Message();
        } catch (const TStorageError& e) {
            error = StorageErrorText(e);
        }
    }
    if (!error.isEmpty()) {
        Dialogs().ShowMessage(error);
        return {};
    }
    // False means the user stopped it; then nothing was moved into the slide folder.
    if (!finished) return {};
    QStringList names;
    for (const TImportPage& p : pages) names << p.Name;
    return names;
}
