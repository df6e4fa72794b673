#include "app/Application.h"

#include <exception>

#include "controls/DialogKit.h"
#include "storage/StorageError.h"

TLektaviaApplication::TLektaviaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TLektaviaApplication::notify(QObject* receiver, QEvent* event) {
    return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

bool RunGuarded(const std::function<bool()>& handler) {
    try {
        return handler();
    } catch (const TStorageError& e) {
        Dialogs().ShowMessage(e.Message());
    } catch (const std::exception& e) {
        Dialogs().ShowMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs().ShowMessage(QStringLiteral("Непредвиденная ошибка"));
    }
    return false;
}
