/*
 * The application object and its start-up helpers. The constructor names the program for the
 * desktop and installs the Russian texts. notify runs every event through RunGuarded, so an
 * exception from any handler becomes a message from UnexpectedErrorText; for clicks and keys that
 * message names the action UserActionName finds. StorageRootReachable checks the chosen storage
 * folder at start.
 */
#include "app/Application.h"

#include <QHash>
#include <QIcon>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <exception>
#include <new>

#include "controls/DialogKit.h"
#include "controls/Icons.h"
#include "storage/GlobalPath.h"
#include "storage/StorageError.h"

TLektaviaApplication::TLektaviaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The user's data folder of an installed program is ~/.local/share/lektavia;
    // the window belongs to the desktop entry org.lektavia.Lektavia.
    setApplicationName(QStringLiteral("lektavia"));
    // An empty organization keeps the organization out of Qt's per-user data path, so that path
    // ends in the application name alone.
    setOrganizationName(QString());
    setDesktopFileName(QStringLiteral("org.lektavia.Lektavia"));
    // The program's own picture is read when the window first needs it.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("org.lektavia.Lektavia"),
                                   DeferredFileIcon(QStringLiteral(":/lektavia/org.lektavia.Lektavia.svg"))));
    // The result is ignored: without Qt's catalogue the dialogs keep their own texts, except the
    // few TRussianGaps supplies.
    InstallRussianTranslations();
}

namespace {

// The few texts of Qt's dialogs that its Russian catalogue does not hold (the
// file dialog's "Type" column names a folder "Folder").
class TRussianGaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No file is loaded into this translator, so it reports itself as not empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // Other contexts get a null string, which means no translation here, and are left to the
        // other translators.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileIconProvider") != 0)
            return QString();
        static const QHash<QByteArray, QString> texts = {
            {"Folder", QStringLiteral("Папка")},   {"Drive", QStringLiteral("Диск")},
            {"File", QStringLiteral("Файл")},      {"%1 File", QStringLiteral("Файл %1")},
            {"Shortcut", QStringLiteral("Ярлык")}, {"Unknown", QStringLiteral("Неизвестно")},
        };
        // A text not in the table, such as "Computer", also gives a null string.
        return texts.value(QByteArray(sourceText));
    }
};

}  // namespace

bool InstallRussianTranslations() {
    // The QPointers clear themselves if qApp deletes the translator. After a successful load, a
    // second call returns true without loading again.
    static QPointer<QTranslator> installed;
    static QPointer<QTranslator> gaps;
    if (installed) return true;
    // The gaps translator is installed once, even when the catalogue load fails, so repeated calls
    // do not stack copies.
    if (!gaps) {
        gaps = new TRussianGaps(qApp);
        QCoreApplication::installTranslator(gaps);
    }
    auto* t = new QTranslator(qApp);
    // Installed after the gaps translator, the Russian catalogue is consulted first; Qt searches
    // translators from the most recently installed. The gaps translator answers only what the
    // catalogue lacks.
    if (!t->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        // installed stays unset on failure, so a later call tries the load again.
        delete t;
        return false;
    }
    installed = t;
    return true;
}

bool StorageRootReachable(const TChosenRoot& chosen) {
    // An empty path means no root was chosen, so there is nothing to check.
    if (chosen.Path.isEmpty()) return true;
    try {
        CheckStorageRoot(chosen.Path);
        return true;
    } catch (const TStorageError& e) {
        Dialogs().ShowError(StorageErrorText(e) + QStringLiteral("\nПапку задает ") +
                              chosen.Source + QStringLiteral(".\nПрограмма будет закрыта."));
        return false;
    }
}

bool TLektaviaApplication::notify(QObject* receiver, QEvent* event) {
    // What the user did is named before it runs: the handler may take the
    // control away.
    QString action;
    // Only releases, double clicks and key presses are named; errors from any other event use the
    // wording with no action.
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            action = UserActionName(receiver);
            break;
        default:
            break;
    }
    // notify's own result passes through. After a caught exception the event is reported as not
    // handled.
    return RunGuarded([&] { return QApplication::notify(receiver, event); }, action);
}

bool RunGuarded(const std::function<bool()>& handler, const QString& action) {
    try {
        return handler();
    } catch (...) {
        // current_exception inside catch (...) captures whatever was thrown, types outside
        // std::exception included.
        Dialogs().ShowMessage(UnexpectedErrorText(std::current_exception(), action));
    }
    return false;
}

QString UnexpectedErrorText(const std::exception_ptr& error, const QString& action) {
    QString reason = QStringLiteral("непредвиденная ошибка программы");
    try {
        // A null exception_ptr is not rethrown and gets the general reason.
        if (error) std::rethrow_exception(error);
    } catch (const TStorageError& e) {
        return StorageErrorText(e);
    } catch (const TStorageFault& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("недостаточно памяти");
    } catch (...) {
    }
    // Action "Сохранить" with bad_alloc gives: Не удалось выполнить действие "Сохранить":
    // недостаточно памяти.
    if (action.isEmpty()) return QStringLiteral("Действие не выполнено: ") + reason + QLatin1Char('.');
    return QStringLiteral("Не удалось выполнить действие \"") + action + QStringLiteral("\": ") +
           reason + QLatin1Char('.');
}

QString UserActionName(const QObject* receiver) {
    for (const QObject* o = receiver; o; o = o->parent()) {
        // The walk stops at the first ancestor that is not a widget.
        if (!o->isWidgetType()) break;
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w->toolTip().isEmpty()) return w->toolTip();
        // The window's own hint is still checked, but nothing beyond the window is, so a dialog
        // never borrows the hint of the window that opened it.
        if (w->isWindow()) break;
    }
    return QString();
}
