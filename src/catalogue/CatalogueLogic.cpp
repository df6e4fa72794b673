/*
 * Builds what the catalogue panel shows, straight from the storage folders. The teacher's tree
 * lists topic and subtopic folders, the student's tree lists teacher folders, and the lists hold
 * slide files filtered by the mode's extension or quizzes found in topics and subtopics. Every
 * list is sorted by TTextOrder. Thumbnails are made from each slide's attachment files: stock
 * drawings for audio and charts, scaled pictures for JPEGs. Row spans, hit tests and row and panel
 * geometry are plain functions of their arguments; the only shared state is the two stock
 * pictures, drawn once.
 */
#include "catalogue/CatalogueLogic.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <algorithm>

#include "catalogue/JpegEighth.h"
#include "controls/DrawnPictures.h"
#include "controls/Rounding.h"
#include "storage/GlobalPath.h"
#include "storage/Tema.h"

namespace {

// Whether file names differ by letter case on this system.
constexpr Qt::CaseSensitivity FileNameCase =
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// The code point at i and its length in UTF-16 units.
std::pair<char32_t, int> CodePointAt(const QString& s, qsizetype i) {
    // A high surrogate followed by a low one yields one code point of length 2; a lone surrogate
    // is returned as its own unit with length 1.
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, s.at(i + 1)), 2};
    return {c.unicode(), 1};
}

// Every folder and every file directly in dir, "." and ".." left out. Hidden
// entries count: a topic named with a leading dot is still a topic.
QFileInfoList Entries(const QString& dir, QDir::Filters kinds) {
    // NoSort leaves the directory's order; every caller sorts afterwards with TTextOrder.
    return QDir(dir).entryInfoList(kinds | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
}

// Files up to 64 MiB are read into memory before decoding; larger ones are decoded from the file
// and never take the JPEG eighth path.
constexpr qint64 InMemoryPictureLimit = qint64(64) << 20;

QString TeachersFolder() { return JoinPath({GetGlobalPath(), QStringLiteral("teacher")}); }

// A stable sort keeps texts that compare equal in directory order.
void SortNodes(QList<TTreeNode>& nodes, const TTextOrder& order) {
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&](const TTreeNode& a, const TTreeNode& b) { return order(a.Text, b.Text); });
}

void SortEntries(QList<TListEntry>& entries, const TTextOrder& order) {
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const TListEntry& a, const TListEntry& b) { return order(a.Text, b.Text); });
}

bool IsFile(const QString& path) { return QFileInfo(path).isFile(); }

// White figures on the transparent empty thumbnail; an index that is neither stock kind gives the
// empty thumbnail unchanged.
QImage DrawStock(int index) {
    QImage img = EmptyThumbnail();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white(Qt::white);
    if (index == StockChart) {
        // Three bars over a base line.
        p.setPen(Qt::NoPen);
        const QColor bars[3] = {QColor(0xBF, 0xFD, 0xFF), white, QColor(0xFF, 0xD2, 0x4D)};
        const int heights[3] = {26, 42, 18};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(bars[i]);
            p.drawRoundedRect(QRectF(30 + i * 14, 50 - heights[i], 11, heights[i]), 1.5, 1.5);
        }
        p.setPen(QPen(white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(25, 51), QPointF(75, 51));
        p.drawLine(QPointF(25, 51), QPointF(25, 6));
    } else if (index == StockAudio) {
        // A loudspeaker with two sound waves.
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        const QPainterPath speaker = Polyline({{30, 24}, {38, 24}, {50, 13}, {50, 47}, {38, 36}, {30, 36}}, true);
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(46, 20, 16, 20), -50 * 16, 100 * 16);
        p.drawArc(QRectF(46, 12, 28, 36), -50 * 16, 100 * 16);
    }
    p.end();
    return img;
}

}  // namespace

// ---- text order -------------------------------------------------------------

TTextOrder::TTextOrder(const QLocale& locale) : FCollator(locale) {
    // Case, digits and punctuation all take part in the order, so "a2" and "a10" compare character
    // by character rather than as numbers.
    FCollator.setCaseSensitivity(Qt::CaseSensitive);
    FCollator.setNumericMode(false);
    FCollator.setIgnorePunctuation(false);
}

// Equal leading code points are skipped. At the first pair that differs, only those two code
// points go to the collator, and if it calls them equal their code point values decide, so two
// different texts never compare equal. When one text is a prefix of the other the shorter comes
// first: "ab" before "abc".
int TTextOrder::Compare(const QString& a, const QString& b) const {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const auto [ca, la] = CodePointAt(a, i);
        const auto [cb, lb] = CodePointAt(b, j);
        if (ca != cb) {
            const int r = FCollator.compare(QStringView(a).mid(i, la), QStringView(b).mid(j, lb));
            if (r != 0) return r < 0 ? -1 : 1;
            return ca < cb ? -1 : 1;
        }
        i += la;
        j += lb;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// ---- tree and list contents ---------------------------------------------------

QList<TTreeNode> LoadTreeViewNodes(const QString& TeacherName, const TTextOrder& order) {
    QList<TTreeNode> nodes;
    // A name that is not a teacher's gives an empty tree; otherwise each topic folder becomes a
    // top-level node holding its subtopic folders, and both levels are sorted.
    if (!TTema::IsTeacherName(TeacherName)) return nodes;
    const QString dir = TTema::Path(TeacherName, QString(), QString());
    for (const QFileInfo& topic : Entries(dir, QDir::Dirs)) {
        TTreeNode node{topic.fileName(), TreeRowHeight, {}};
        for (const QFileInfo& sub : Entries(topic.filePath(), QDir::Dirs))
            node.Children.append(TTreeNode{sub.fileName(), TreeRowHeight, {}});
        SortNodes(node.Children, order);
        nodes.append(std::move(node));
    }
    SortNodes(nodes, order);
    return nodes;
}

QList<TTreeNode> LoadVictorinaTreeViewNodes(const TTextOrder& order) {
    // Every folder under the teachers' root becomes a row without children, with no check of the
    // name.
    QList<TTreeNode> nodes;
    for (const QFileInfo& teacher : Entries(TeachersFolder(), QDir::Dirs))
        nodes.append(TTreeNode{teacher.fileName(), TreeRowHeight, {}});
    SortNodes(nodes, order);
    return nodes;
}

// Any mode other than the two teacher modes gets an empty extension, which makes both list loaders
// return nothing.
QString ListExtension(int mode) {
    if (mode == mTeacherDemonstration) return QStringLiteral(".d");
    if (mode == mTeacherVictorina) return QStringLiteral(".v");
    return QString();
}

TListContent LoadListEntries(const QString& TeacherName, const QString& tema, const QString& podtema,
                             int mode, const TTextOrder& order, const TThumbnailReader& thumbnail) {
    TListContent list;
    const QString ext = ListExtension(mode);
    // An empty list also results when the topic or subtopic is not a place of this teacher.
    if (ext.isEmpty() || !TTema::IsPlace(TeacherName, tema, podtema)) return list;
    const QString dir = TTema::Path(TeacherName, tema, podtema);
    for (const QFileInfo& file : Entries(dir, QDir::Files)) {
        const QString name = file.fileName();
        // The extension is matched with the system's file-name case: on Windows "Slide.D" is
        // listed as "Slide".
        if (!name.endsWith(ext, FileNameCase)) continue;
        // The thumbnail index is fixed before sorting: Thumbnails stay in directory order while
        // Entries are sorted. Files "b.d" then "a.d" give thumbnails [b, a] and entries a→1, b→0.
        list.Thumbnails.append(thumbnail(file.filePath()));
        list.Entries.append(TListEntry{name.chopped(ext.size()), ListSlideRowHeight,
                                       int(list.Thumbnails.size()) - 1});
    }
    SortEntries(list.Entries, order);
    return list;
}

// The same names and order as LoadListEntries, without reading any thumbnail.
QStringList ListEntryNames(const QString& TeacherName, const QString& tema, const QString& podtema, int mode,
                           const TTextOrder& order) {
    QStringList names;
    const QString ext = ListExtension(mode);
    if (ext.isEmpty() || !TTema::IsPlace(TeacherName, tema, podtema)) return names;
    for (const QFileInfo& file : Entries(TTema::Path(TeacherName, tema, podtema), QDir::Files)) {
        const QString name = file.fileName();
        if (name.endsWith(ext, FileNameCase)) names << name.chopped(ext.size());
    }
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return order(a, b); });
    return names;
}

TListContent LoadVictorinaListEntries(const QString& FTeacher, const TTextOrder& order) {
    // One entry per topic holding a quiz file directly (text "topic") and one per subtopic holding
    // one ("topic/sub"); the set drops repeats, and -1 means no thumbnail.
    TListContent list;
    if (!TTema::IsTeacherName(FTeacher)) return list;
    const QString ext = ListExtension(mTeacherVictorina);
    QSet<QString> texts;
    const auto add = [&](const QString& text) {
        if (texts.contains(text)) return;
        texts.insert(text);
        list.Entries.append(TListEntry{text, ListQuizRowHeight, -1});
    };
    for (const QFileInfo& topic : Entries(JoinPath({TeachersFolder(), FTeacher}), QDir::Dirs)) {
        const QString t = topic.fileName();
        for (const QFileInfo& e : Entries(topic.filePath(), QDir::Dirs | QDir::Files)) {
            if (e.isDir()) {
                const QString text = t + QLatin1Char('/') + e.fileName();
                // A subtopic already listed is not scanned again.
                if (texts.contains(text)) continue;
                const QFileInfoList files = Entries(e.filePath(), QDir::Files);
                if (std::any_of(files.begin(), files.end(), [&](const QFileInfo& f) {
                        return f.fileName().endsWith(ext, FileNameCase);
                    }))
                    add(text);
            } else if (e.fileName().endsWith(ext, Qt::CaseSensitive)) {
                add(t);
            }
        }
    }
    SortEntries(list.Entries, order);
    return list;
}

// Splits at the first slash: "Algebra/Roots" gives ("Algebra", "Roots"); without a slash the
// subtopic is empty.
std::pair<QString, QString> SplitQuizEntry(const QString& text) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0) return {text, QString()};
    return {text.left(slash), text.mid(slash + 1)};
}

int LastEntryWithText(const QList<TListEntry>& entries, const QString& name) {
    // Searching backwards returns the last of several entries with the same text.
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        if (entries[i].Text == name) return int(i);
    return -1;
}

// texts must already be in this order. The scan moves back over every text greater than text, so
// text goes after any equal ones: ["a","c","d"] with "b" stops at 1.
int SortedPosition(const QStringList& texts, const QString& text, const TTextOrder& order) {
    int i = int(texts.size());
    while (i > 0 && order.Compare(texts[i - 1], text) > 0) --i;
    return i;
}

// ---- thumbnails ---------------------------------------------------------------

TThumbnailPlacement PlaceThumbnail(QSize picture) {
    TThumbnailPlacement p;
    const qint64 W = picture.width();
    const qint64 H = picture.height();
    // A picture with no area leaves the placement as constructed; callers test w and h for <= 0
    // and draw nothing.
    if (W <= 0 || H <= 0) return p;
    // 100 / 60 >= W / H, compared without rounding.
    if (qint64(ThumbnailWidth) * H >= qint64(ThumbnailHeight) * W) {
        // Height-limited: with a 100 by 60 thumbnail, a 400×300 picture gives h 60, w 80, dx 10,
        // dy 0, scale 5.
        p.h = ThumbnailHeight;
        p.w = RoundHalfEven(double(ThumbnailHeight) * double(W) / double(H));
        // An odd margin rounds down: w 81 gives dx 9.
        p.dx = (ThumbnailWidth - p.w) / 2;
        p.dy = 0;
        // scale is source pixels per thumbnail pixel, used by the nearest-neighbour sampling.
        p.scale = double(H) / ThumbnailHeight;
    } else {
        p.w = ThumbnailWidth;
        p.h = RoundHalfEven(double(ThumbnailWidth) * double(H) / double(W));
        p.dy = (ThumbnailHeight - p.h) / 2;
        p.dx = 0;
        p.scale = double(W) / ThumbnailWidth;
    }
    return p;
}

QImage EmptyThumbnail() {
    QImage img(ThumbnailWidth, ThumbnailHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Nearest-neighbour sampling: thumbnail pixel x takes source pixel round((x - dx) * scale); with
// scale 5, x - dx = 3 reads source column 15.
QImage PlacePictureNearest(const QImage& picture) {
    QImage out = EmptyThumbnail();
    const TThumbnailPlacement p = PlaceThumbnail(picture.size());
    if (p.w <= 0 || p.h <= 0) return out;
    // The conversion makes each scan line an array of QRgb in the thumbnail's own format.
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A picture smaller than the thumbnail is enlarged, and its last row or
    // column can round one past its edge: such a pixel takes the edge's colour.
    const int maxX = src.width() - 1;
    const int maxY = src.height() - 1;
    for (int y = p.dy; y < p.dy + p.h; ++y) {
        const int sy = std::min(maxY, RoundHalfEven((y - p.dy) * p.scale));
        const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = p.dx; x < p.dx + p.w; ++x) to[x] = from[std::min(maxX, RoundHalfEven((x - p.dx) * p.scale))];
    }
    return out;
}

QImage PictureThumbnail(const QString& path) {
    QImage out = EmptyThumbnail();
    QFile file(path);
    // A file that cannot be opened gives the transparent empty thumbnail.
    if (!file.open(QIODevice::ReadOnly)) return out;
    // A picture of ordinary size is read whole first: the JPEG decoder then
    // has all of its data at hand, which reads it quicker than in small pieces.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QIODevice* device = &file;
    if (file.size() <= InMemoryPictureLimit) {
        bytes = file.readAll();
        buffer.open(QIODevice::ReadOnly);
        device = &buffer;
        // A picture at least eight times the thumbnail's size: its eighth,
        // which the blocks' averages give, is read without the general
        // decoder whenever the file is of the common kind.
        const TJpegEighth jpeg(bytes);
        if (jpeg.Readable()) {
            const TThumbnailPlacement p = PlaceThumbnail(jpeg.PictureSize());
            // A JPEG whose header gives no area yields the empty thumbnail without trying the
            // general reader.
            if (p.w <= 0 || p.h <= 0) return out;
            // The eighth is used only when it is at least the placed size, so it is reduced and
            // never enlarged; otherwise the general reader below decodes it.
            if (jpeg.EighthSize().width() >= p.w && jpeg.EighthSize().height() >= p.h) {
                const QImage small = jpeg.Decode(QSize(p.w, p.h));
                if (!small.isNull()) {
                    QPainter painter(&out);
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.drawImage(p.dx, p.dy, small);
                    return out;
                }
            }
        }
    }
    QImageReader reader(device);
    const QSize size = reader.size();
    // Also taken by files too large to be read into memory when their format cannot report a size.
    if (!size.isValid() || size.isEmpty()) {
        // A reader that cannot tell the size without decoding: decode whole.
        const QImage whole = reader.read();
        return whole.isNull() ? out : PlacePictureNearest(whole);
    }
    const TThumbnailPlacement p = PlaceThumbnail(size);
    if (p.w <= 0 || p.h <= 0) return out;
    // setScaledSize lets the decoder scale while reading; a format that ignores it returns another
    // size, which is then smoothly rescaled.
    reader.setScaledSize(QSize(p.w, p.h));
    QImage small = reader.read();
    if (small.isNull()) return out;
    if (small.size() != QSize(p.w, p.h))
        small = small.scaled(p.w, p.h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(p.dx, p.dy, small);
    painter.end();
    return out;
}

QImage StockPicture(int index) {
    // Static locals: each stock picture is drawn once, on the first call, and the same image is
    // returned afterwards.
    static const QImage chart = DrawStock(StockChart);
    static const QImage audio = DrawStock(StockAudio);
    if (index == StockChart) return chart;
    if (index == StockAudio) return audio;
    return EmptyThumbnail();
}

QImage SlideThumbnail(const QString& slidePath) {
    // Later attachments win: audio over chart over picture. Asking in that
    // order spares decoding a picture that would be covered anyway.
    if (IsFile(slidePath + QStringLiteral(".mp3"))) return StockPicture(StockAudio);
    if (IsFile(slidePath + QStringLiteral(".g"))) return StockPicture(StockChart);
    const QString jpg = slidePath + QStringLiteral(".jpg");
    if (IsFile(jpg)) return PictureThumbnail(jpg);
    return EmptyThumbnail();
}

// ---- clicks -----------------------------------------------------------------

QList<TRowSpan> StackRows(const QList<int>& heights, int firstTop) {
    // Each row starts where the last one ended: heights [30, 40] from 10 give [10, 40] and [40,
    // 80].
    QList<TRowSpan> rows;
    rows.reserve(heights.size());
    int top = firstTop;
    for (int h : heights) {
        rows.append(TRowSpan{top, top + h});
        top += h;
    }
    return rows;
}

int RowAtY(const QList<TRowSpan>& rows, int y) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].Top < y && y < rows[i].Bottom) return int(i);
    return -1;
}

// ---- panel layout -------------------------------------------------------------

TCatalogueLayout LayoutForMode(int mode) {
    TCatalogueLayout l;
    // Both catalogue modes change only captions and the hint here; the student's keeps every other
    // field as constructed.
    if (mode == mStudentVictorina) {
        l.TreeCaption = QStringLiteral("  УЧИТЕЛЯ");
        l.ListCaption = QStringLiteral("  ВИКТОРИНЫ");
        l.MenuButtonHint = QStringLiteral("Каталог викторин");
    } else {
        l.TreeCaption = QStringLiteral("  ТЕМЫ");
        l.ListCaption = QStringLiteral("  СЛАЙДЫ");
        // Edit buttons and thumbnails only in the two teacher catalogue modes; any other teacher
        // mode gets neither and no menu hint.
        l.EditButtonsVisible = mode == mTeacherVictorina || mode == mTeacherDemonstration;
        l.Thumbnails = l.EditButtonsVisible;
        if (mode == mTeacherDemonstration) l.MenuButtonHint = QStringLiteral("Каталог лекций");
        if (mode == mTeacherVictorina) l.MenuButtonHint = QStringLiteral("Каталог викторин");
    }
    return l;
}

QList<int> ButtonRowLefts(int labelLeft, int labelWidth, int count, int buttonWidth) {
    QList<int> lefts;
    // The first button starts one gap right of the label, and each next one buttonWidth plus a gap
    // further on.
    int x = labelLeft + labelWidth + TCataloguePanel::ButtonGap;
    for (int i = 0; i < count; ++i) {
        lefts.append(x);
        x += buttonWidth + TCataloguePanel::ButtonGap;
    }
    return lefts;
}

TTreeRowLook TreeRowLook(const QRect& row, int level, bool hasChildren, bool expanded, bool selected,
                         int clientWidth, int indent) {
    TTreeRowLook look;
    look.Background = selected ? clControlNormal : clEditBackground;
    look.Bold = level == 0;
    const int L = row.left();
    const int T = row.top();
    // Only top-level rows with children get a triangle: pointing down when expanded, right when
    // collapsed, both anchored near the row's top-left.
    if (level == 0 && hasChildren) {
        if (expanded)
            look.Triangle = QPolygon({QPoint(L + 2, T + 9), QPoint(L + 12, T + 9), QPoint(L + 8, T + 19)});
        else
            look.Triangle = QPolygon({QPoint(L + 2, T + 9), QPoint(L + 12, T + 15), QPoint(L + 2, T + 19)});
    }
    // Edges as on a canvas: left indent, top row top + 5, right client width
    // - 5, bottom row bottom - 5, the right and bottom edges outside the text.
    look.TextRect = QRect(indent, T + 5, clientWidth - 5 - indent, row.height() - 10);
    return look;
}

TListRowLook ListRowLook(const QRect& row, bool selected, int mode, int clientWidth, int indent) {
    TListRowLook look;
    look.Background = selected ? clControlNormal : clEditBackground;
    const bool thumbnails = LayoutForMode(mode).Thumbnails;
    // With thumbnails a strip is kept on the right: at client width 300 the text ends at 190 and
    // the thumbnail's top-left is (195, row top + 5); without them the text runs to 295.
    const int right = clientWidth - (thumbnails ? 110 : 5);
    const int T = row.top();
    look.TextRect = QRect(indent, T + 5, right - indent, row.height() - 10);
    if (thumbnails) look.ThumbnailAt = QPoint(clientWidth - 105, T + 5);
    return look;
}

