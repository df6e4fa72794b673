#include "app/Application.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <exception>

#include "controls/DialogKit.h"
#include "storage/StorageError.h"

TLektaviaApplication::TLektaviaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallRussianTranslations();
}

bool InstallRussianTranslations() {
    static QPointer<QTranslator> installed;
    if (installed) return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    installed = t;
    return true;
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
