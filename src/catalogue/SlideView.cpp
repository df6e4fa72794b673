#include "catalogue/SlideView.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QSaveFile>
#include <QWidget>

#include "catalogue/CatalogueLogic.h"
#include "catalogue/LectureImport.h"
#include "controls/Colors.h"
#include "controls/DialogKit.h"
#include "controls/Rounding.h"
#include "controls/Theme.h"
#include "storage/Graph.h"
#include "storage/Slide.h"
#include "storage/Tema.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"
#include "storage/SafeSave.h"

namespace {

const QString LineBreak = QStringLiteral("\n");
const QString NameClash = QStringLiteral("Слайд с таким названием уже существует");

QString Saved(const QString& path) {
    return QStringLiteral("Файл \"%1\" сохранен.").arg(QFileInfo(path).fileName());
}

QByteArray ReadWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TStorageError(path, QStringLiteral("Не удалось прочитать файл (%1)").arg(f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw TStorageError(path, QStringLiteral("Не удалось прочитать файл (%1)").arg(f.errorString()));
    return bytes;
}

// Writes a file the user chose, whole and atomically; its folder must exist.
void WriteChosenFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !SafeSave::Commit(f))
        throw TStorageError(path, QStringLiteral("Не удалось записать файл (%1)").arg(f.errorString()));
}

// What the files a save touches held before, so that they can be put back
// when a later step fails.
class TFileBackup {
public:
    void Keep(const QString& path) {
        Entry e{path, QFileInfo(path).isFile(), {}};
        if (e.Existed) e.Bytes = ReadWhole(path);
        FEntries << e;
    }
    void Restore() noexcept {
        for (auto it = FEntries.crbegin(); it != FEntries.crend(); ++it) {
            try {
                if (it->Existed)
                    TextFile::WriteBytes(it->Path, it->Bytes);
                else if (QFileInfo(it->Path).isFile())
                    QFile::remove(it->Path);
            } catch (const TStorageError&) {
                // The rest is still put back.
            }
        }
    }

private:
    struct Entry {
        QString Path;
        bool Existed = false;
        QByteArray Bytes;
    };
    QList<Entry> FEntries;
};

// The label's width fixed, its height following the wrapped text.
void FitLabel(QLabel* l, int left, int width) {
    l->setMinimumWidth(width);
    l->setMaximumWidth(width);
    const int h = std::max(TSlideView::LabelMinHeight, l->heightForWidth(width));
    l->setGeometry(left, l->y(), width, h);
}

}  // namespace

// ---- texts and geometry ----------------------------------------------------------------

QString IndexToChar(int index) {
    if (index < 1 || index > 5) return QString();
    return QString(QLatin1Char(char('A' + index - 1))) + QStringLiteral(". ");
}

QString SlideCaptionText(const TSlide& s, const TCaptionContext& c) {
    QString capt = s.Tema;
    if (!s.Podtema.isEmpty()) capt += QStringLiteral(" / ") + s.Podtema;
    capt += QStringLiteral(" / ") + s.Name;
    const bool quiz = s.SlideType == stVictorina;
    if (IsManagementMode(c.Mode)) {
        if (c.MakingOrEditing) {
            capt = (quiz ? QStringLiteral("Предпросмотр вопроса викторины: ")
                         : QStringLiteral("Предпросмотр слайда демонстрации: ")) +
                   capt;
        } else {
            capt = (quiz ? QStringLiteral("Просмотр вопроса викторины: ")
                         : QStringLiteral("Просмотр слайда демонстрации: ")) +
                   capt + LineBreak + QString::number(c.ListIndex + 1) + QStringLiteral(" / ") +
                   QString::number(c.ListCount);
        }
    }
    if (c.Mode == mStudentVictorina)
        capt += LineBreak + QString::number(c.VictorinaIndex + 1) + QStringLiteral(" / ") +
                QString::number(c.VictorinaCount);
    return capt;
}

QString SlideTextAndVariantsText(const TSlide& s, TMode mode, bool makingOrEditing) {
    QString tex = s.Text;
    if (makingOrEditing && tex.isEmpty()) tex = QStringLiteral(" ");
    if (s.SlideType != stVictorina) return tex;
    QString vars;
    for (int i = 1; i <= TSlide::VariantCount; ++i) {
        if (s.Variants[i].isEmpty()) continue;
        if (!vars.isEmpty()) vars += LineBreak;
        if (s.GoodAnswer[i] && mode == mTeacherVictorina) vars += QStringLiteral("> ");
        vars += IndexToChar(i) + s.Variants[i];
    }
    return tex + LineBreak + vars;
}

TLabelSpan SlideCaptionSpan(const TSlideViewMetrics& m, TMode mode) {
    if (mode == mStudentVictorina) return {10, m.ClientWidth - 20};
    const int left = m.ToolColumnWidth + m.PrevButtonWidth + 20;
    return {left, m.ClientWidth - left - m.NextButtonWidth - 20};
}

TLabelSpan SlideTextSpan(const TSlideViewMetrics& m, TMode mode) {
    if (mode == mStudentVictorina) return {10, m.ClientWidth - 20};
    const int left = m.ToolColumnWidth + m.PrevButtonWidth + 20;
    return {left, m.ClientWidth - left - m.NextButtonWidth - 5};
}

int SlideTextTop(const TSlideViewMetrics& m, TMode mode, int labelHeight) {
    if (mode == mStudentVictorina) return m.ClientHeight - labelHeight - m.AnswerStripHeight - 5;
    return m.ClientHeight - labelHeight - 10;
}

QRect EditButtonRect(const QRect& label, QSize button) {
    const int left = label.left() + RoundHalfEven((label.width() - button.width()) * 0.5);
    return QRect(QPoint(left, label.top()), button);
}

// ---- the slide view ---------------------------------------------------------------------

TSlideView::TSlideView(TSlideViewHost& host, const TSlideViewState& state,
                       const TSlideViewControls& controls)
    : FHost(host), FState(state), FControls(controls) {}

bool TSlideView::MakingOrEditing() const { return FState.SlideMaking || FState.SlideEditing; }

bool TSlideView::ManagementMode() const { return IsManagementMode(FHost.Mode()); }

TSlide& TSlideView::SlideOnScreen() { return FState.SlideMaking ? FState.NewSlide : FState.Slide; }

void TSlideView::ShowSlide(const TSlide* SSlide) {
    const TMode mode = FHost.Mode();
    FHost.MusicStop();
    FHost.HideSlideTools();
    FHost.SettleBoardObjects();
    FHost.ShowNavButtons(TNavButton::None, TNavButton::None);
    FHost.ShowVictorinaControls(false);
    SetSlideEditButtonsVisible(false);
    FHost.ShowSlideBox(tiGraph, false);
    FHost.ShowSlideBox(tiMusic, false);
    FHost.ShowSlideBox(tiImage, false);
    FControls.SlideNameL->hide();
    FControls.SlideTextAndVariantsL->hide();

    if (!SSlide) {
        if (mode == mPaint) {
            FHost.ShowSlideTools(tiImage);
            FHost.PlaceSlideBox(tiImage);
            FHost.ShowSlideBox(tiImage, true);
            FHost.ResetBoard();
        }
        return;
    }
    // The record may be one the host reloads while this runs; work on a copy.
    const TSlide s = *SSlide;
    if (mode == mStudentVictorina) FHost.ShowVictorinaControls(true);
    FHost.PlaceToolColumn();
    ShowSlideCaption(s);
    ShowSlideTextAndVariants(s);
    if (mode == mStudentVictorina) FHost.PlaceVictorinaVariantButtons();

    const bool management = IsManagementMode(mode);
    const auto attachment = [&s](const char* suffix) {
        const QString path = s.FileName + QLatin1String(suffix);
        return !s.FileName.isEmpty() && QFileInfo(path).isFile() ? path : QString();
    };
    switch (s.TypeInteraktiv) {
        case tiImage: {
            FHost.PlaceSlideBox(tiImage);
            FHost.ShowSlideBox(tiImage, true);
            FHost.ResetBoard();
            if (management) FHost.ShowSlideTools(tiImage);
            const QString pic = attachment(".jpg");
            if (FHost.BoardHeight() > 0 && !pic.isEmpty()) FHost.LoadBoardPicture(pic);
            break;
        }
        case tiGraph:
            FHost.ShowSlideChart(s);
            break;
        case tiMusic:
            FHost.PlaceSlideBox(tiMusic);
            FHost.ShowSlideBox(tiMusic, true);
            if (management) FHost.ShowSlideTools(tiMusic);
            FHost.LoadMP3(attachment(".mp3"));
            break;
        default:
            break;
    }
    if (management) ShowNavigation();
}

void TSlideView::ShowNavigation() {
    if (MakingOrEditing()) {
        FHost.ShowNavButtons(TNavButton::Save, TNavButton::Cancel);
        SetSlideEditButtonsVisible(true);
        return;
    }
    const int index = FHost.CatalogueListIndex();
    const int count = FHost.CatalogueListCount();
    FHost.ShowNavButtons(index >= 1 ? TNavButton::Prev : TNavButton::None,
                         index >= 0 && index < count - 1 ? TNavButton::Next : TNavButton::None);
    SetSlideEditButtonsVisible(false);
}

void TSlideView::ShowSlideCaption(const TSlide& SSlide) {
    const TMode mode = FHost.Mode();
    TCaptionContext c;
    c.Mode = mode;
    c.MakingOrEditing = MakingOrEditing();
    if (IsManagementMode(mode) && !c.MakingOrEditing) {
        c.ListIndex = FHost.CatalogueListIndex();
        c.ListCount = FHost.CatalogueListCount();
    }
    if (mode == mStudentVictorina) {
        c.VictorinaIndex = FHost.VictorinaIndex();
        c.VictorinaCount = FHost.VictorinaCount();
    }
    QLabel* l = FControls.SlideNameL;
    const QString capt = SlideCaptionText(SSlide, c);
    SetLabelColors(l, clWhite, clWindowBackground, true);
    l->setText(capt);
    if (capt.isEmpty()) return;
    const TSlideViewMetrics m = FHost.ViewMetrics();
    const TLabelSpan span = SlideCaptionSpan(m, mode);
    l->move(span.Left, m.TopBarHeight + 5);
    FitLabel(l, span.Left, span.Width);
    l->show();
    l->raise();
}

void TSlideView::ShowSlideTextAndVariants(const TSlide& SSlide) {
    const TMode mode = FHost.Mode();
    QLabel* l = FControls.SlideTextAndVariantsL;
    SetLabelColors(l, clWhite, clWindowBackground, true);
    l->setText(SlideTextAndVariantsText(SSlide, mode, MakingOrEditing()));
    if (SSlide.SlideType == stVictorina) {
        for (int i = 1; i <= TSlide::VariantCount; ++i)
            FHost.SetVictorinaVariantButton(i, mode == mStudentVictorina && !SSlide.Variants[i].isEmpty());
        if (mode == mStudentVictorina) FHost.ShowVictorinaAnswerState();
    }
    if (l->text().isEmpty()) {
        l->hide();
        return;
    }
    const TSlideViewMetrics m = FHost.ViewMetrics();
    const TLabelSpan span = SlideTextSpan(m, mode);
    FitLabel(l, span.Left, span.Width);
    l->move(span.Left, SlideTextTop(m, mode, l->height()));
    l->show();
    l->raise();
}

void TSlideView::SetSlideEditButtonsVisible(bool b) {
    QWidget* name = FControls.EditSlideNameGB;
    QWidget* text = FControls.EditSlideTextAndVariantsGB;
    if (!b) {
        name->hide();
        text->hide();
        return;
    }
    name->setGeometry(EditButtonRect(FControls.SlideNameL->geometry(), name->size()));
    text->setGeometry(EditButtonRect(FControls.SlideTextAndVariantsL->geometry(), text->size()));
    for (QWidget* w : {name, text}) {
        w->show();
        w->raise();
    }
}

void TSlideView::ReplaceSlide(const TSlide& s) {
    ShowSlideCaption(s);
    ShowSlideTextAndVariants(s);
    switch (s.TypeInteraktiv) {
        case tiImage: {
            const QImage picture = FHost.BoardPicture();
            FHost.PlaceSlideBox(tiImage);
            FHost.ResetBoard();
            FHost.PutBoardPicture(picture);
            break;
        }
        case tiGraph:
        case tiMusic:
            FHost.PlaceSlideBox(s.TypeInteraktiv);
            break;
        default:
            break;
    }
    if (ManagementMode()) ShowNavigation();
}

void TSlideView::Relayout() {
    if (FControls.SlideNameL->isHidden()) return;
    if (ManagementMode() && MakingOrEditing()) {
        ReplaceSlide(SlideOnScreen());
        return;
    }
    ShowSlide(&SlideOnScreen());
}

// ---- making and editing ----------------------------------------------------------------

void TSlideView::StartMaking(const TSlide& made) {
    FState.NewSlide = made;
    FState.SlideMaking = true;
    FState.SlideEditing = false;
    FHost.KeepBoardTool();
    ShowSlide(&FState.NewSlide);
}

void TSlideView::StartEditing() {
    const int index = FHost.CatalogueListIndex();
    if (index < 0) return;
    TSlide& s = FState.Slide;
    FState.SlideMaking = false;
    FState.SlideEditing = true;
    FHost.KeepBoardTool();
    s.Name = FHost.CatalogueListText(index);
    Reload(s);
    FState.SlideOldName = s.Name;
    ShowSlide(&s);
}

void TSlideView::SaveSlide(TSlide& SSlide) {
    const QString path = TSlide::SlidePath(FHost.CatalogueTeacher(), SSlide.Tema, SSlide.Podtema,
                                           SSlide.Name, SSlide.GetExtension());
    const QString oldFileName = SSlide.FileName;
    TFileBackup backup;
    try {
        // Everything to write is at hand before the first file is touched.
        QByteArray picture;
        QString music;
        QByteArray musicBytes;
        if (SSlide.TypeInteraktiv == tiImage)
            picture = SlidePictureJpeg(FHost.BoardPicture(), path + QStringLiteral(".jpg"));
        if (SSlide.TypeInteraktiv == tiMusic) {
            FHost.MusicStop();
            music = FHost.LoadedMusicFile();
            if (music == path + QStringLiteral(".mp3")) music.clear();
            if (!music.isEmpty()) musicBytes = ReadWhole(music);
        }
        backup.Keep(path);
        SSlide.SaveToFile(FHost.CatalogueTeacher(), SSlide.Tema, SSlide.Podtema, SSlide.Name,
                          SSlide.GetExtension());
        if (SSlide.TypeInteraktiv == tiImage) {
            backup.Keep(path + QStringLiteral(".jpg"));
            TextFile::WriteBytes(path + QStringLiteral(".jpg"), picture);
        } else if (SSlide.TypeInteraktiv == tiGraph) {
            backup.Keep(path + QStringLiteral(".g"));
            FHost.SaveSlideChart(SSlide);
        } else if (SSlide.TypeInteraktiv == tiMusic && !music.isEmpty()) {
            backup.Keep(path + QStringLiteral(".mp3"));
            TextFile::WriteBytes(path + QStringLiteral(".mp3"), musicBytes);
        }
    } catch (const TStorageError&) {
        backup.Restore();
        SSlide.FileName = oldFileName;
        throw;
    }
}

void TSlideView::Reload(TSlide& s) {
    // The reader empties the record first: its own fields cannot be the arguments.
    const QString tema = s.Tema;
    const QString podtema = s.Podtema;
    const QString name = s.Name;
    RunStorageAction(
        [&] { s.LoadFromFile(FHost.CatalogueTeacher(), tema, podtema, name, s.GetExtension()); });
}

void TSlideView::SelectListItem(const QString& name) {
    for (int i = FHost.CatalogueListCount() - 1; i >= 0; --i) {
        if (FHost.CatalogueListText(i) == name) {
            FHost.CatalogueSelectListItem(i);
            return;
        }
    }
}

// ---- handlers ------------------------------------------------------------------------------

void TSlideView::SlidePrevGBClick() {
    if (!ManagementMode()) return;
    const int index = FHost.CatalogueListIndex();
    if (index > 0) FHost.CatalogueSelectListItem(index - 1);
    FHost.MusicStop();
}

void TSlideView::SlideNextGBClick() {
    if (!ManagementMode()) return;
    const int index = FHost.CatalogueListIndex();
    if (index >= 0 && index < FHost.CatalogueListCount() - 1) FHost.CatalogueSelectListItem(index + 1);
    FHost.MusicStop();
}

void TSlideView::SlideSaveGBClick() {
    if (!ManagementMode()) return;
    SaveWork();
    FHost.MusicStop();
}

bool TSlideView::SaveWork() {
    if (!MakingOrEditing()) return true;
    // What floats over the board is part of the picture being saved.
    FHost.SettleBoardObjects();
    const QString teacher = FHost.CatalogueTeacher();
    // A topic deleted or renamed on another computer is not brought back by
    // a slide saved into it: that is said, and the slide stays open.
    {
        const TSlide& s = FState.SlideEditing ? FState.Slide : FState.NewSlide;
        if (!TTema::Exists(teacher, s.Tema, s.Podtema)) {
            Dialogs().ShowMessage(PlaceGoneMessage(s.Tema, s.Podtema));
            return false;
        }
    }
    if (FState.SlideEditing) {
        TSlide& s = FState.Slide;
        // A slide that could not be written stays open with what it holds.
        if (!RunStorageAction([&] { SaveSlide(s); })) return false;
        if (s.Name != FState.SlideOldName)
            TSlide::Delete(teacher, s.Tema, s.Podtema, FState.SlideOldName, s.GetExtension());
        FState.SlideEditing = false;
        FHost.RestoreBoardTool();
        const TSlide saved = s;
        FHost.CatalogueReloadList(saved.Tema, saved.Podtema);
        SelectListItem(saved.Name);
        return true;
    }
    TSlide& s = FState.NewSlide;
    if (TSlide::Exists(teacher, s.Tema, s.Podtema, s.Name, s.GetExtension())) {
        Dialogs().ShowMessage(NameClash);
        return false;
    }
    if (!RunStorageAction([&] { SaveSlide(s); })) return false;
    FState.SlideMaking = false;
    FHost.RestoreBoardTool();
    const TSlide saved = s;
    FHost.CatalogueReloadList(saved.Tema, saved.Podtema);
    SelectListItem(saved.Name);
    return true;
}

bool TSlideView::SettleWork() {
    if (!MakingOrEditing()) return true;
    switch (Dialogs().CustomMessageDlgCancel(QStringLiteral("Сохранить изменения слайда?"))) {
        case mrYes: {
            const bool saved = SaveWork();
            FHost.MusicStop();
            return saved;
        }
        case mrNo:
            FHost.DropBoardObjects();
            FState.SlideMaking = false;
            FState.SlideEditing = false;
            FHost.RestoreBoardTool();
            FHost.MusicStop();
            return true;
        default:
            return false;
    }
}

void TSlideView::SlideCancelGBClick() {
    if (!ManagementMode()) return;
    if (Dialogs().CustomMessageDlg(QStringLiteral("Отменить изменения?")) != mrYes) return;
    if (FState.SlideEditing) {
        FState.SlideEditing = false;
        FHost.RestoreBoardTool();
        TSlide& s = FState.Slide;
        const int index = FHost.CatalogueListIndex();
        if (index >= 0) s.Name = FHost.CatalogueListText(index);
        Reload(s);
        ShowSlide(&s);
    } else if (FState.SlideMaking) {
        FState.SlideMaking = false;
        FHost.RestoreBoardTool();
        const TSlide made = FState.NewSlide;
        FHost.CatalogueReloadList(made.Tema, made.Podtema);
    }
    FHost.MusicStop();
}

void TSlideView::EditSlideNameGBClick() {
    if (!MakingOrEditing()) return;
    TSlide& s = SlideOnScreen();
    const QString what =
        s.SlideType == stVictorina ? QStringLiteral(" вопроса викторины") : QStringLiteral(" слайда");
    const QString answer = Dialogs().CustomInputBox(QStringLiteral("Изменение названия") + what,
                                                    QStringLiteral("Название") + what, s.Name, false);
    if (answer.isEmpty()) return;
    if (answer != s.Name &&
        TSlide::Exists(FHost.CatalogueTeacher(), s.Tema, s.Podtema, answer, s.GetExtension())) {
        Dialogs().ShowMessage(NameClash);
        return;
    }
    s.Name = answer;
    // A longer title may take another line: everything below it moves.
    ReplaceSlide(s);
}

void TSlideView::EditSlideTextAndVariantsGBClick() {
    if (!MakingOrEditing()) return;
    TSlide& s = SlideOnScreen();
    if (!FHost.EditSlideTextAndVariants(s)) return;
    ReplaceSlide(s);
}

// ---- the save command's slide branches ------------------------------------------------------

void TSlideView::SaveChartPicture() {
    QString fn = QStringLiteral("График");
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::SavePicture, QStringLiteral(".jpg"),
                                      QStringLiteral("Файл JPG|*.jpg"), fn, true))
        return;
    const bool saved = RunStorageAction([&] {
        if (FHost.ChartVisible()) {
            FHost.WriteChartPicture(fn);
        } else {
            WriteChosenFile(fn, SlidePictureJpeg(FHost.BoardPicture(), fn));
        }
    });
    if (saved) Dialogs().ShowMessage(Saved(fn));
}

void TSlideView::SaveAudioCopy() {
    FHost.MusicStop();
    const QString source = FHost.LoadedMusicFile();
    if (source.isEmpty()) {
        Dialogs().ShowMessage(QStringLiteral("У слайда отсутствует аудиодорожка"));
        return;
    }
    QString fn = QFileInfo(source).fileName();
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::Save, QStringLiteral(".mp3"),
                                      QStringLiteral("Файл MP3|*.mp3"), fn, true))
        return;
    if (fn == source) {
        Dialogs().ShowMessage(QStringLiteral("Выбран один и тот же файл"));
        return;
    }
    if (RunStorageAction([&] { WriteChosenFile(fn, ReadWhole(source)); }))
        Dialogs().ShowMessage(Saved(fn));
}
