#pragma once

#include <QObject>
#include <QString>

class TLesson;

// What the package dialogs need from the window. The main window implements it.
class TPackageHost {
public:
    virtual ~TPackageHost() = default;

    // Before the catalogue changes: a slide being made or edited is settled
    // (saved or dropped); false when the user chose to stay with it.
    virtual bool SettleSlideWork() = 0;
};

// Moving a teacher's catalogue in and out as a ".pac" package. The transfer
// shows the dialog kit's progress window, closed before any message.
class TPackageDialogs : public QObject {
    Q_OBJECT
public:
    // The packages are the lesson's teacher's.
    TPackageDialogs(TPackageHost& host, const TLesson& lesson, QObject* parent = nullptr)
        : QObject(parent), F(host), FLesson(lesson) {}

    void ShowExportPackageDlg();
    void ShowImportPackageDlg();

signals:
    // A package came into the catalogue shown (lecture or quiz management):
    // the catalogue panel's tree is to be rebuilt from the folders.
    void CatalogueChanged();

private:
    TPackageHost& F;
    const TLesson& FLesson;
};
