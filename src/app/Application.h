#pragma once

#include <QApplication>
#include <exception>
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

// Runs a handler; anything it throws is shown as a message and false
// returned. action names what the user was doing (empty: not known).
bool RunGuarded(const std::function<bool()>& handler, const QString& action = QString());

// The message for an error that reached the last resort, in Russian: a stored
// file's error or fault as it is; anything else names the action (when
// known) and what failed ("недостаточно памяти" for memory that could not be
// had), never the error's own text, which the user could not read.
QString UnexpectedErrorText(const std::exception_ptr& error, const QString& action);

// The action a click or a key on receiver stands for: the hint of the
// control or of the nearest control around it that has one; empty when none
// has.
QString UserActionName(const QObject* receiver);

// The program's application object. Anything a handler lets escape (a bad
// file, a failed write) ends in a message box instead of ending the program.
class TLektaviaApplication : public QApplication {
public:
    TLektaviaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
