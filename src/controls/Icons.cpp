#include "controls/Icons.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include "controls/gbutton.h"

namespace {

QString ThemeFolder(TIconTone tone) {
    return tone == TIconTone::Dark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
}

// The theme's size folders of one context ("actions/22"), nearest to size
// first: the size itself, then the larger ones, then the smaller ones.
QStringList SizeFolders(const QDir& context, int size) {
    // A context's folders are listed once: every button asks the same few.
    static QHash<QString, QList<int>> listed;
    const QString key = context.absolutePath();
    auto found = listed.constFind(key);
    if (found == listed.constEnd()) {
        QList<int> all;
        for (const QString& d : context.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool ok = false;
            const int s = d.toInt(&ok);  // "22@2x" and "symbolic" are left out
            if (ok && s > 0) all << s;
        }
        found = listed.insert(key, all);
    }
    QList<int> sizes = *found;
    std::sort(sizes.begin(), sizes.end(), [size](int a, int b) {
        const bool aUp = a >= size, bUp = b >= size;
        if (aUp != bUp) return aUp;
        return aUp ? a < b : a > b;
    });
    QStringList out;
    for (int s : sizes) out << QString::number(s);
    return out;
}

// Where icon themes live: Qt's theme search path, then the "icons" folders of
// the system's data folders (a platform without a desktop theme, such as the
// offscreen one, gives Qt no search path of its own).
QStringList ThemeRoots() {
    QStringList roots = QIcon::themeSearchPaths();
    roots << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory);
    roots.removeDuplicates();
    return roots;
}

QString FindFile(const QStringList& names, TIconTone tone, int size, const QStringList& roots) {
    static const QStringList contexts = {
        QStringLiteral("actions"),    QStringLiteral("places"),     QStringLiteral("mimetypes"),
        QStringLiteral("status"),     QStringLiteral("devices"),    QStringLiteral("apps"),
        QStringLiteral("categories"), QStringLiteral("preferences"), QStringLiteral("emblems"),
    };
    for (const QString& name : names) {
        for (const QString& root : roots) {
            const QDir theme(root + QLatin1Char('/') + ThemeFolder(tone));
            if (!theme.exists()) continue;
            for (const QString& context : contexts) {
                const QDir c(theme.filePath(context));
                if (!c.exists()) continue;
                for (const QString& s : SizeFolders(c, size)) {
                    const QString file = c.filePath(s + QLatin1Char('/') + name + QStringLiteral(".svg"));
                    if (QFileInfo::exists(file)) return QFileInfo(file).absoluteFilePath();
                }
            }
        }
    }
    return QString();
}

// The picture of the icon engine, drawn on a bar of colour below it.
class TColorBarIconEngine : public QIconEngine {
public:
    TColorBarIconEngine(const QIcon& icon, const QColor& c) : FIcon(icon), FColor(c) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const int bar = qMax(3, rect.height() / 5);
        const QRect pic(rect.x(), rect.y(), rect.width(), rect.height() - bar - 1);
        FIcon.paint(p, pic, Qt::AlignCenter, mode, state);
        const QRectF b(rect.x() + 0.5, rect.bottom() - bar + 0.5, rect.width() - 1, bar);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(Qt::white, 1));
        p->setBrush(mode == QIcon::Disabled ? QColor(Qt::gray) : FColor);
        p->drawRoundedRect(b, 1.5, 1.5);
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QIconEngine* clone() const override { return new TColorBarIconEngine(FIcon, FColor); }

private:
    QIcon FIcon;
    QColor FColor;
};

// A theme picture read from its file only when it is first drawn: parsing
// every button's SVG up front would hold back the first paint of the window,
// and most buttons stay hidden until their mode comes.
class TDeferredFileIconEngine : public QIconEngine {
public:
    explicit TDeferredFileIconEngine(const QString& file) : FFile(file) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Loaded().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    // size is in device pixels already (QIcon::pixmap scaled it): the loaded
    // icon must not scale it again.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("TDeferredFileIconEngine"); }
    QIconEngine* clone() const override { return new TDeferredFileIconEngine(*this); }

private:
    const QIcon& Loaded() {
        if (!FLoaded) {
            FIcon = QIcon(FFile);
            FLoaded = true;
        }
        return FIcon;
    }
    QString FFile;
    QIcon FIcon;
    bool FLoaded = false;
};

// Whether this Qt draws the theme's SVG files at all (its SVG support is a
// plugin that may be missing); tried once, on the first file found.
bool SvgPicturesDrawn(const QString& file) {
    static const bool drawn = !QIcon(file).pixmap(16, 16).isNull();
    return drawn;
}

}  // namespace

QString ThemeIconFile(const QStringList& names, TIconTone tone, int size) {
    // Looked up once per name list and search path set: the tool column asks
    // again on every change of the pen colour.
    static QHash<QString, QString> cache;
    const QStringList roots = ThemeRoots();
    const QString key = QString::number(int(tone)) + QLatin1Char('|') + QString::number(size) +
                        QLatin1Char('|') + names.join(QLatin1Char(',')) + QLatin1Char('|') +
                        roots.join(QLatin1Char(':'));
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    const QString file = FindFile(names, tone, size, roots);
    cache.insert(key, file);
    return file;
}

QIcon ThemeIcon(const QStringList& names, const QIcon& fallback, TIconTone tone) {
    const QString file = ThemeIconFile(names, tone);
    if (file.isEmpty()) return fallback;
    // Without Qt's SVG support the file gives no picture: keep the fallback.
    if (!SvgPicturesDrawn(file)) return fallback;
    return DeferredFileIcon(file);
}

QIcon DeferredFileIcon(const QString& file) { return QIcon(new TDeferredFileIconEngine(file)); }

bool SetThemeIcon(TGButton* button, const QStringList& names, TIconTone tone) {
    const QIcon icon = ThemeIcon(names, QIcon(), tone);
    if (icon.isNull()) return false;
    button->SetIcon(icon, ThemeIconFile(names, tone));
    return true;
}

QIcon WithColorBar(const QIcon& icon, const QColor& c) {
    return QIcon(new TColorBarIconEngine(icon, c));
}
