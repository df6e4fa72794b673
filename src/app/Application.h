#pragma once

#include <QApplication>
#include <functional>

// Loads Qt's own Russian texts (its dialogs, buttons and messages) from Qt's
// translations folder and installs them; false when they are not there.
bool InstallRussianTranslations();

struct TChosenRoot;

// At start, before anything is read or written: a storage root chosen for the
// computer or the start (ChosenStorageRoot) must be a folder the program can
// use. When it is not (the share is not mounted, no rights), a message names
// the folder and where it was chosen, and false is returned: the program ends
// without writing anything anywhere. No root chosen: true.
bool StorageRootReachable(const TChosenRoot& chosen);

// Runs a handler; anything it throws is shown as a message and false returned.
bool RunGuarded(const std::function<bool()>& handler);

// The program's application object. Anything a handler lets escape (a bad
// file, a failed write) ends in a message box instead of ending the program.
class TLektaviaApplication : public QApplication {
public:
    TLektaviaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
