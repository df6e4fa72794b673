// The catalogue and the slide session together, without the main window: what
// the slide area is asked to show and which thumbnails the list reads when a
// slide is saved.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTreeWidget>

#include "CatalogueRig.h"
#include "ScriptedDialogs.h"
#include "TempRoot.h"
#include "catalogue/CatalogueLogic.h"
#include "storage/Tema.h"

namespace {

const QString Teacher = QStringLiteral("Иванова");
const QString Topic = QStringLiteral("Оптика");

class CatalogueSessionTest : public ::testing::Test {
protected:
    TempRoot root;
    ScopedDialogs dlg;
    TCatalogueRig rig;
    TCatalogue& c = *rig.Catalogue;
    QStringList thumbnailsRead;  // file names of the slides whose thumbnail was read

    void SetUp() override {
        c.SetThumbnailReader([this](const QString& path) {
            thumbnailsRead << QFileInfo(path).fileName();
            return SlideThumbnail(path);
        });
    }
    static void PutSlide(const QString& name) {
        TSlide s;
        s.ClearAndSetType(stDemonstration);
        s.Text = QStringLiteral("Текст");
        s.TypeInteraktiv = tiImage;
        s.SaveToFile(Teacher, Topic, QString(), name, s.GetExtension());
    }
    QStringList ListTexts() const {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i) out << c.ListText(i);
        return out;
    }
};

// The session puts the saved slide on screen itself, once; the list takes its
// row (renamed, or new, in text order) and reads that slide's thumbnail alone.
TEST_F(CatalogueSessionTest, ASaveShowsTheSavedSlideOnceAndReadsOnlyItsThumbnail) {
    struct Case {
        const char* what;
        bool make;        // a new slide instead of the selected one edited
        QString rename;   // empty: the name stays
        QString saved;
        QStringList list;
    };
    const Case cases[] = {
        {"edited", false, QString(), QStringLiteral("Призмы"),
         {QStringLiteral("Зеркала"), QStringLiteral("Линзы"), QStringLiteral("Призмы")}},
        {"edited and renamed", false, QStringLiteral("Астигматизм"), QStringLiteral("Астигматизм"),
         {QStringLiteral("Астигматизм"), QStringLiteral("Зеркала"), QStringLiteral("Линзы")}},
        {"made", true, QStringLiteral("Корона"), QStringLiteral("Корона"),
         {QStringLiteral("Зеркала"), QStringLiteral("Корона"), QStringLiteral("Линзы"), QStringLiteral("Призмы")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempRoot fresh;
        ScopedDialogs d;
        for (const char* name : {"Линзы", "Призмы", "Зеркала"}) PutSlide(QString::fromUtf8(name));
        rig.Enter(mTeacherDemonstration, Teacher);  // the topic is selected, its first slide shown
        ASSERT_EQ(ListTexts(), (QStringList{QStringLiteral("Зеркала"), QStringLiteral("Линзы"), QStringLiteral("Призмы")}));
        c.SelectListIndex(2);
        if (k.make) {
            d.OnModalForm = [](QDialog*) { return int(mrOK); };  // the picture, as the kind dialog opens
            c.ListAddGBClick();
            ASSERT_TRUE(rig.Session.Making());
        } else {
            c.ListEditGBClick();
            ASSERT_TRUE(rig.Session.Editing());
        }
        if (!k.rename.isEmpty()) {
            d.Yes({k.rename});
            rig.Session.Rename();
        }
        rig.Presenter.Shown.clear();
        thumbnailsRead.clear();

        ASSERT_TRUE(rig.Session.SaveWork());
        EXPECT_EQ(rig.Presenter.Shown, QStringList{k.saved});
        EXPECT_EQ(thumbnailsRead, QStringList{k.saved + QStringLiteral(".d")});
        EXPECT_EQ(ListTexts(), k.list);
        EXPECT_EQ(c.ListText(c.ListIndex()), k.saved);
        EXPECT_EQ(rig.Session.Shown().Name, k.saved);
        EXPECT_FALSE(rig.Session.Working());
        // Paging goes on from the saved slide.
        rig.Session.Prev();
        EXPECT_EQ(rig.Presenter.Shown.size(), k.list.indexOf(k.saved) > 0 ? 2 : 1);
    }
}

}  // namespace
