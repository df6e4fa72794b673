#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "storage/FileStamp.h"

class QTimer;
class TCatalogue;

// Follows other programs' changes to the catalogue while its panel is open.
// Programs sharing a storage root (a lab on a file server) get no word of
// each other's changes, so every CheckIntervalMs the folders the panel shows
// are looked at (a stamp each: the catalogue folder, its topics, the place
// whose list is shown); when one changed, the names on disk are compared
// with what the panel shows and only a tree or a list that differs is built
// again, with its selection, open topics and scroll place kept and without
// showing another slide. Nothing is looked at while a slide is being made or
// edited, an import runs or a dialog is open.
class TCatalogueWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int CheckIntervalMs = 3000;

    // Starts and stops with the catalogue's panel.
    explicit TCatalogueWatch(TCatalogue& catalogue);

    QTimer* CheckTimer = nullptr;

    // One look: what changed is built again. Also run when the panel opens.
    void Check();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCatalogue& FCat;
    QString FWhat;             // the mode, teacher and place the stamps are of
    QStringList FFolders;      // looked at
    QList<TFileStamp> FStamps;  // at the last look

    // The folders the panel shows now, and what they belong to.
    QStringList Folders(QString& what) const;
    // The tree and the list brought into line with the disk.
    void RefreshTree();
    void RefreshList();
};
