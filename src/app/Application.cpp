#include "app/Application.h"

#include <QHash>
#include <QIcon>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <exception>

#include "controls/DialogKit.h"
#include "controls/Icons.h"
#include "storage/GlobalPath.h"
#include "storage/StorageError.h"

TLektaviaApplication::TLektaviaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The user's data folder of an installed program is ~/.local/share/lektavia;
    // the window belongs to the desktop entry org.lektavia.Lektavia.
    setApplicationName(QStringLiteral("lektavia"));
    setOrganizationName(QString());
    setDesktopFileName(QStringLiteral("org.lektavia.Lektavia"));
    // The program's own picture is read when the window first needs it.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("org.lektavia.Lektavia"),
                                   DeferredFileIcon(QStringLiteral(":/lektavia/org.lektavia.Lektavia.svg"))));
    InstallRussianTranslations();
}

namespace {

// The few texts of Qt's dialogs that its Russian catalogue does not hold (the
// file dialog's "Type" column names a folder "Folder").
class TRussianGaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileIconProvider") != 0)
            return QString();
        static const QHash<QByteArray, QString> texts = {
            {"Folder", QStringLiteral("Папка")},   {"Drive", QStringLiteral("Диск")},
            {"File", QStringLiteral("Файл")},      {"%1 File", QStringLiteral("Файл %1")},
            {"Shortcut", QStringLiteral("Ярлык")}, {"Unknown", QStringLiteral("Неизвестно")},
        };
        return texts.value(QByteArray(sourceText));
    }
};

}  // namespace

bool InstallRussianTranslations() {
    static QPointer<QTranslator> installed;
    static QPointer<QTranslator> gaps;
    if (installed) return true;
    if (!gaps) {
        gaps = new TRussianGaps(qApp);
        QCoreApplication::installTranslator(gaps);
    }
    auto* t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    installed = t;
    return true;
}

bool StorageRootReachable(const TChosenRoot& chosen) {
    if (chosen.Path.isEmpty()) return true;
    try {
        CheckStorageRoot(chosen.Path);
        return true;
    } catch (const TStorageError& e) {
        Dialogs().ShowMessage(StorageErrorText(e) + QStringLiteral("\nПапку задает ") +
                              chosen.Source + QStringLiteral(".\nПрограмма будет закрыта."));
        return false;
    }
}

bool TLektaviaApplication::notify(QObject* receiver, QEvent* event) {
    return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

bool RunGuarded(const std::function<bool()>& handler) {
    try {
        return handler();
    } catch (const TStorageError& e) {
        Dialogs().ShowMessage(StorageErrorText(e));
    } catch (const std::exception& e) {
        Dialogs().ShowMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs().ShowMessage(QStringLiteral("Непредвиденная ошибка"));
    }
    return false;
}
