/*
 * Polls the catalogue folders while the navigation panel is visible and rebuilds the tree or list
 * only when disk and screen disagree. The panel's Show event resets the remembered place and
 * starts a timer, and its Hide event stops it. Each Check asks Folders for the folder set and a
 * place key, then stamps each folder and compares against the previous look. On a difference,
 * RefreshTree runs before RefreshList, because the list is chosen by the tree's current item. Both
 * rebuilds run under signal blockers, so the catalogue's selection handlers never fire.
 */
#include "catalogue/CatalogueWatch.h"

#include <QDir>
#include <QEvent>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidgetItem>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueHost.h"
#include "catalogue/CatalogueLogic.h"
#include "controls/DialogKit.h"
#include "controls/TreeScroll.h"
#include "controls/gscrollbar.h"
#include "session/Lesson.h"
#include "session/SlideSession.h"
#include "storage/ClassQuiz.h"
#include "storage/GlobalPath.h"
#include "storage/Tema.h"

namespace {

// Builds the item and all its children recursively, with the row height carried as a size hint.
// The returned item has no parent until the caller adds it to a tree.
QTreeWidgetItem* NodeItem(const TTreeNode& n) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, n.Text);
    item->setSizeHint(0, QSize(0, n.RowHeight));
    for (const TTreeNode& c : n.Children) item->addChild(NodeItem(c));
    return item;
}

// Compares only texts and child counts at two levels, so a change of row height alone counts as
// the same tree.
bool SameTree(const QTreeWidget* tv, const QList<TTreeNode>& nodes) {
    if (tv->topLevelItemCount() != nodes.size()) return false;
    for (int i = 0; i < nodes.size(); ++i) {
        const QTreeWidgetItem* item = tv->topLevelItem(i);
        const TTreeNode& n = nodes[i];
        if (item->text(0) != n.Text || item->childCount() != n.Children.size()) return false;
        for (int k = 0; k < n.Children.size(); ++k)
            if (item->child(k)->text(0) != n.Children[k].Text) return false;
    }
    return true;
}

QStringList ListTexts(const QTreeWidget* tv) {
    QStringList texts;
    for (int i = 0; i < tv->topLevelItemCount(); ++i) texts << tv->topLevelItem(i)->text(0);
    return texts;
}

// Hidden folders count too, and the order is whatever the file system gives. Callers only stamp
// these paths, so the order matters only in that it must repeat between looks.
QStringList SubFolders(const QString& dir) {
    QStringList out;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort))
        out << f.filePath();
    return out;
}

}  // namespace

// With the catalogue as parent, the watch is destroyed with it. The timer stays idle until the
// panel's first Show event.
TCatalogueWatch::TCatalogueWatch(TCatalogue& catalogue) : QObject(&catalogue), FCat(catalogue) {
    setObjectName(QStringLiteral("CatalogueWatch"));
    CheckTimer = new QTimer(this);
    CheckTimer->setObjectName(QStringLiteral("CatalogueCheckTimer"));
    CheckTimer->setInterval(CheckIntervalMs);
    connect(CheckTimer, &QTimer::timeout, this, &TCatalogueWatch::Check);
    FCat.NavidationMenuPanel->installEventFilter(this);
}

bool TCatalogueWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FCat.NavidationMenuPanel) {
        // An empty FWhat can never equal a place key, which always starts with the mode number, so
        // this Check always rebuilds.
        if (event->type() == QEvent::Show) {
            // What changed while the panel was closed shows as it opens.
            FWhat.clear();
            Check();
            CheckTimer->start();
        } else if (event->type() == QEvent::Hide) {
            CheckTimer->stop();
        }
    }
    // The event is passed on, never consumed, so the panel still shows and hides as usual.
    return QObject::eventFilter(watched, event);
}

QStringList TCatalogueWatch::Folders(QString& what) const {
    const TMode mode = FCat.FLesson.Mode();
    const QTreeWidgetItem* current = FCat.TreeViewTV->currentItem();
    QStringList folders;
    if (mode == mStudentVictorina) {
        // The teachers, and the topics and subtopics of the one chosen.
        folders << JoinPath({GetGlobalPath(), QStringLiteral("teacher")});
        // A class quiz started or gone shows in the list.
        folders << TClassQuizFolder::ClassFolder();
        // Only a top-level item names a teacher. With a topic row selected, teacher stays empty
        // and only the two base folders are watched.
        const QString teacher = current && !current->parent() ? current->text(0) : QString();
        what = QString::number(mode) + QLatin1Char('/') + teacher;
        if (!TTema::IsTeacherName(teacher)) return folders;
        const QString dir = TTema::Path(teacher, QString(), QString());
        folders << dir;
        for (const QString& topic : SubFolders(dir)) folders << topic << SubFolders(topic);
        return folders;
    }
    const QString teacher = FCat.FLesson.TeacherName();
    QString tema, podtema;
    if (current) {
        tema = current->parent() ? current->parent()->text(0) : current->text(0);
        if (current->parent()) podtema = current->text(0);
    }
    // The key changes with mode, teacher, topic or subtopic, so a change of place forces a rebuild
    // even when no stamp changed.
    what = QString::number(mode) + QLatin1Char('/') + teacher + QLatin1Char('/') + tema + QLatin1Char('/') + podtema;
    if (!IsManagementMode(mode) || !TTema::IsTeacherName(teacher)) return folders;
    // The topics hold the subtopics and their own slides; a subtopic's
    // slides are looked at while it is the place shown.
    folders << TTema::Path(teacher, QString(), QString());
    // Topic folders come from the tree as shown, not from disk. A topic that appears elsewhere is
    // first noticed through the catalogue folder's own stamp.
    for (int i = 0; i < FCat.TreeViewTV->topLevelItemCount(); ++i)
        folders << TTema::Path(teacher, FCat.TreeViewTV->topLevelItem(i)->text(0), QString());
    if (!podtema.isEmpty()) folders << TTema::Path(teacher, tema, podtema);
    return folders;
}

void TCatalogueWatch::Check() {
    if (!FCat.NavidationMenuPanel->isVisible()) {
        CheckTimer->stop();
        return;
    }
    // Not beneath the teacher's own work: the next look comes soon enough.
    if (FCat.Inert() || FCat.FImporting || Dialogs().DialogOpen()) return;
    QString what;
    QStringList folders = Folders(what);
    bool changed = what != FWhat || folders != FFolders;
    QList<TFileStamp> stamps;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        stamps << TFileStamp::Of(folders[i]);
        // Stamps are indexed only while the folder list equals FFolders, whose stamps have the
        // same count, so FStamps[i] is never out of range.
        if (!changed && !FStamps[i].Unchanged(stamps[i])) changed = true;
    }
    if (changed) {
        RefreshTree();
        RefreshList();
        // What the panel shows now: a topic that came has its stamp from now on.
        const QStringList after = Folders(what);
        if (after != folders) {
            folders = after;
            stamps.clear();
            for (const QString& f : folders) stamps << TFileStamp::Of(f);
        }
    }
    FWhat = what;
    FFolders = folders;
    FStamps = stamps;
}

void TCatalogueWatch::RefreshTree() {
    const TMode mode = FCat.FLesson.Mode();
    const bool student = mode == mStudentVictorina;
    if (!student && !IsManagementMode(mode)) return;
    const QList<TTreeNode> nodes =
        student ? LoadVictorinaTreeViewNodes(FCat.FOrder) : LoadTreeViewNodes(FCat.FLesson.TeacherName(), FCat.FOrder);
    QTreeWidget* tv = FCat.TreeViewTV;
    // Nothing is cleared when the names already match, so the expansion and scroll state stay
    // untouched.
    if (SameTree(tv, nodes)) return;

    // Kept: the selected topic or subtopic, the open topics, the scroll place.
    const QTreeWidgetItem* current = tv->currentItem();
    const QString top = current ? (current->parent() ? current->parent()->text(0) : current->text(0)) : QString();
    const QString child = current && current->parent() ? current->text(0) : QString();
    QSet<QString> expanded;
    for (int i = 0; i < tv->topLevelItemCount(); ++i)
        if (tv->topLevelItem(i)->isExpanded()) expanded.insert(tv->topLevelItem(i)->text(0));
    const int position = FCat.TreeViewGSB->Position();
    QTreeWidgetItem* again = nullptr;
    {
        // The place shown stays: no other list and no other slide is loaded.
        const QSignalBlocker block(tv);
        tv->clear();
        for (const TTreeNode& n : nodes) {
            QTreeWidgetItem* item = NodeItem(n);
            tv->addTopLevelItem(item);
            if (expanded.contains(n.Text)) item->setExpanded(true);
            // For a selection "Algebra/Fractions": again is first the Algebra item, then reset and
            // set only if a Fractions child still exists. If Fractions was deleted, again ends
            // null.
            if (n.Text != top) continue;
            again = item;
            if (child.isEmpty()) continue;
            again = nullptr;
            for (int k = 0; k < item->childCount(); ++k)
                if (item->child(k)->text(0) == child) again = item->child(k);
        }
        tv->setCurrentItem(again);
    }
    // The scroll bar range is updated first, so the restored position can reach rows that were
    // added.
    FCat.TreeViewScroll->UpdateTreeViewScrollBar();
    FCat.TreeViewScroll->SetTreeViewScrollPosition(position);
    tv->viewport()->update();
    // A selection that is gone leaves no current item, so the whole view is reloaded through the
    // catalogue instead.
    if (current && !again) {
        // The place shown went away elsewhere: the catalogue as it now is.
        if (student)
            FCat.LoadVictorinaTreeView();
        else
            FCat.LoadTreeView();
    }
}

void TCatalogueWatch::RefreshList() {
    const TMode mode = FCat.FLesson.Mode();
    const QTreeWidgetItem* place = FCat.TreeViewTV->currentItem();
    if (!place) return;
    TListContent content;
    QTreeWidget* list = FCat.ListTV;
    const QStringList shown = ListTexts(list);
    if (mode == mStudentVictorina) {
        // In the student catalogue, only a teacher row has a list, so a topic row leaves the list
        // alone.
        if (place->parent()) return;
        content = FCat.VictorinaListContent(place->text(0));
        QStringList texts;
        for (const TListEntry& e : content.Entries) texts << e.Text;
        if (texts == shown) return;
    } else if (IsManagementMode(mode)) {
        const QString teacher = FCat.FLesson.TeacherName();
        const QString tema = place->parent() ? place->parent()->text(0) : place->text(0);
        const QString podtema = place->parent() ? place->text(0) : QString();
        // Names are compared first, so slide files and thumbnails are read only when the list
        // actually differs.
        if (ListEntryNames(teacher, tema, podtema, mode, FCat.FOrder) == shown) return;
        content = LoadListEntries(teacher, tema, podtema, mode, FCat.FOrder);
    } else {
        return;
    }
    QTreeWidgetItem* current = list->currentItem();
    const int row = current ? list->indexOfTopLevelItem(current) : -1;
    const QString text = current ? current->text(0) : QString();
    const int position = FCat.ListGSB->Position();
    {
        // The slide on screen stays on screen.
        const QSignalBlocker block(list);
        FCat.FillList(content);
        QTreeWidgetItem* again = nullptr;
        // The entry of the same text nearest to where it stood.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->text(0) != text || row < 0) continue;
            // With an old row of 5 and matches at rows 2 and 6, row 6 is chosen. On equal distance
            // the strict comparison keeps the earlier row.
            if (!again || std::abs(i - row) < std::abs(list->indexOfTopLevelItem(again) - row)) again = item;
        }
        list->setCurrentItem(again);
    }
    FCat.ListScroll->SetTreeViewScrollPosition(position);
    list->viewport()->update();
}
