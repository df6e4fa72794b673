/*
 * Drives the slide on screen and the work on it: showing and paging catalogue slides, then making,
 * editing, saving or dropping one. Begin and End set and clear the FMaking/FEditing pair, and keep
 * or restore the board tool. Ports are dereferenced unchecked except the audio box in StopSound,
 * so they must be plugged first. Saving gathers every byte before writing, backs up each file
 * before it is overwritten, and restores them all on a storage error.
 */
#include "session/SlideSession.h"

#include <QFileInfo>

#include "controls/DialogKit.h"
#include "session/SlideFiles.h"
#include "storage/StorageError.h"
#include "storage/Tema.h"
#include "storage/TextFile.h"

namespace {

const QString NameClash = QStringLiteral("Слайд с таким названием уже существует");

// Only the file's name is shown in the message, not its folder.
QString Saved(const QString& path) {
    return QStringLiteral("Файл \"%1\" сохранен.").arg(QFileInfo(path).fileName());
}

}  // namespace

TSlideSession::TSlideSession(TSessionHost& host, QObject* parent) : QObject(parent), FHost(host) {
    setObjectName(QStringLiteral("SlideSession"));
}

bool TSlideSession::ManagementMode() const { return IsManagementMode(FHost.Mode()); }

void TSlideSession::StopSound() {
    if (FPorts.Audio) FPorts.Audio->MusicStop();
}

// ---- showing ---------------------------------------------------------------------------

void TSlideSession::Show(const TSlide& s) {
    FPorts.Presenter->ShowSlide(&s);
    emit SlideShown(&s);
}

void TSlideSession::SelectPlace(const QString& tema, const QString& podtema) {
    FShown.Tema = tema;
    FShown.Podtema = podtema;
    FShown.Name.clear();
}

// The name is set before reading so that Reload loads that slide; on failure the area is cleared
// and the record keeps whatever the reader left in it.
bool TSlideSession::SelectSlide(const QString& name) {
    FShown.Name = name;
    if (!Reload(FShown)) {
        ShowNone();
        return false;
    }
    Show(FShown);
    return true;
}

void TSlideSession::ShowNone() {
    FPorts.Presenter->ShowSlide(nullptr);
    emit SlideShown(nullptr);
}

// Both work flags drop without End, so the board tool is not restored and WorkEnded is not
// emitted.
void TSlideSession::Reset(TSlideType type) {
    FMaking = false;
    FEditing = false;
    FShown.ClearAndSetType(type);
}

void TSlideSession::Prev() {
    if (!ManagementMode()) return;
    const int index = FPorts.List->ListIndex();
    // At the first entry (index 0), or with nothing selected (-1), no entry is selected, but the
    // sound still stops.
    if (index > 0) FPorts.List->SelectListIndex(index - 1);
    StopSound();
}

void TSlideSession::Next() {
    if (!ManagementMode()) return;
    const int index = FPorts.List->ListIndex();
    if (index >= 0 && index < FPorts.List->ListCount() - 1) FPorts.List->SelectListIndex(index + 1);
    StopSound();
}

TSlideSession::TQuizLeft TSlideSession::LeaveForPanel(TMode next) {
    TSlideAudio* audio = FPorts.Audio;
    if (audio->MusicPlaying()) audio->MusicStop();
    if (!FPorts.Quiz->Running()) return TQuizLeft::NoQuiz;
    if (Dialogs().CustomMessageDlg(QStringLiteral("Вы не завершили викторину. Прервать?")) != mrYes)
        return TQuizLeft::Stayed;
    FPorts.Quiz->Interrupt(next);
    // The sound is stopped a second time after Interrupt, so the box is silent whatever Interrupt
    // did.
    audio->MusicStop();
    return TQuizLeft::Interrupted;
}

// ---- making and editing ----------------------------------------------------------------

void TSlideSession::Begin(bool making) {
    FMaking = making;
    FEditing = !making;
    FPorts.Board->KeepTool();
    emit WorkStarted(making);
}

void TSlideSession::End() {
    FMaking = false;
    FEditing = false;
    FPorts.Board->RestoreTool();
    emit WorkEnded();
}

void TSlideSession::StartMaking(const TSlide& made) {
    // Copying is skipped when the caller passes FMade itself, for example when making restarts on
    // the slide already being made.
    if (&made != &FMade) FMade = made;
    Begin(true);
    Show(FMade);
}

void TSlideSession::StartEditingShown() {
    Begin(false);
    // The starting name is kept so that a save after a rename can delete the file under the old
    // name.
    FOldName = FShown.Name;
    Show(FShown);
}

bool TSlideSession::StartEditing(const QString& name) {
    FShown.Name = name;
    if (!Reload(FShown)) return false;
    StartEditingShown();
    return true;
}

bool TSlideSession::StartEditing() {
    const int index = FPorts.List->ListIndex();
    if (index < 0) return false;
    return StartEditing(FPorts.List->ListText(index));
}

void TSlideSession::SaveShown() { SaveSlide(FShown); }

void TSlideSession::SaveSlide(TSlide& s) {
    const QString teacher = FHost.TeacherName();
    // The path is built from the record's current name, so a renamed slide is saved under its new
    // name.
    const QString path = TSlide::SlidePath(teacher, s.Tema, s.Podtema, s.Name, s.GetExtension());
    const QString oldFileName = s.FileName;
    TFileBackup backup;
    try {
        // Everything to write is at hand before the first file is touched.
        QByteArray picture;
        QString music;
        QByteArray musicBytes;
        if (s.TypeInteraktiv == tiImage)
            picture = SlidePictureJpeg(FPorts.Board->Picture(), path + QStringLiteral(".jpg"));
        if (s.TypeInteraktiv == tiMusic) {
            StopSound();
            music = FPorts.Audio->SlideMP3FileName();
            // A track that is already the slide's own file is not copied onto itself; only a newly
            // chosen track is read and written.
            if (music == path + QStringLiteral(".mp3")) music.clear();
            if (!music.isEmpty()) musicBytes = ReadWhole(music);
        }
        // Each file is kept just before it is overwritten, so Restore touches only the files this
        // save reached.
        backup.Keep(path);
        s.SaveToFile(teacher, s.Tema, s.Podtema, s.Name, s.GetExtension());
        if (s.TypeInteraktiv == tiImage) {
            backup.Keep(path + QStringLiteral(".jpg"));
            TextFile::WriteBytes(path + QStringLiteral(".jpg"), picture);
        } else if (s.TypeInteraktiv == tiGraph) {
            backup.Keep(path + QStringLiteral(".g"));
            // The chart writes FileName + ".g", where FileName is the value SaveToFile left on the
            // record; this is why FileName is put back on failure.
            FPorts.Chart->SaveTable(s.FileName);
        } else if (s.TypeInteraktiv == tiMusic && !music.isEmpty()) {
            backup.Keep(path + QStringLiteral(".mp3"));
            TextFile::WriteBytes(path + QStringLiteral(".mp3"), musicBytes);
        }
    } catch (const TStorageError&) {
        backup.Restore();
        s.FileName = oldFileName;
        throw;
    }
}

bool TSlideSession::Reload(TSlide& s) {
    // The reader empties the record first: its own fields cannot be the arguments.
    const QString tema = s.Tema;
    const QString podtema = s.Podtema;
    const QString name = s.Name;
    return RunStorageAction(
        [&] { s.LoadFromFile(FHost.TeacherName(), tema, podtema, name, s.GetExtension()); });
}

void TSlideSession::Save() {
    if (!ManagementMode()) return;
    SaveWork();
    StopSound();
}

bool TSlideSession::SaveWork() {
    // Nothing being made or edited counts as saved, so callers may go on.
    if (!Working()) return true;
    // What floats over the board is part of the picture being saved.
    FPorts.Board->SettleObjects();
    const QString teacher = FHost.TeacherName();
    // A topic deleted or renamed on another computer is not brought back by
    // a slide saved into it: that is said, and the slide stays open.
    TSlide& s = FEditing ? FShown : FMade;
    // This is checked before the name clash and before any write, so a vanished topic never
    // receives a new file.
    if (!TTema::Exists(teacher, s.Tema, s.Podtema)) {
        Dialogs().ShowMessage(PlaceGoneMessage(s.Tema, s.Podtema));
        return false;
    }
    if (FEditing) {
        // A slide that could not be written stays open with what it holds.
        if (!RunStorageAction([&] { SaveSlide(s); })) return false;
        // The old file is deleted only after the new one is written, so a failed save leaves the
        // old slide in place.
        if (s.Name != FOldName) TSlide::Delete(teacher, s.Tema, s.Podtema, FOldName, s.GetExtension());
    } else {
        // Only a new slide is checked here; an edited slide's new name was already checked in
        // Rename.
        if (TSlide::Exists(teacher, s.Tema, s.Podtema, s.Name, s.GetExtension())) {
            Dialogs().ShowMessage(NameClash);
            return false;
        }
        if (!RunStorageAction([&] { SaveSlide(s); })) return false;
    }
    // Read before End, which clears FEditing and would make every save look like a slide made.
    const QString oldName = FEditing ? FOldName : QString();
    End();
    // The saved slide is the shown one from now on; the list takes it before
    // it is put on screen, so that paging knows its place.
    if (&s != &FShown) FShown = s;
    emit SlideSaved(FShown, oldName);
    Show(FShown);
    return true;
}

bool TSlideSession::SettleWork() {
    if (!Working()) return true;
    // Any answer other than yes or no, such as closing the dialog, counts as cancel and keeps the
    // work.
    switch (Dialogs().CustomMessageDlgCancel(QStringLiteral("Сохранить изменения слайда?"))) {
        case mrYes: {
            const bool saved = SaveWork();
            StopSound();
            return saved;
        }
        case mrNo:
            // Floating objects are dropped, not settled, so nothing of the work reaches the
            // board's picture.
            FPorts.Board->DropObjects();
            End();
            StopSound();
            return true;
        default:
            return false;
    }
}

void TSlideSession::Cancel() {
    if (!ManagementMode()) return;
    if (Dialogs().CustomMessageDlg(QStringLiteral("Отменить изменения?")) != mrYes) return;
    if (FEditing) {
        End();
        const int index = FPorts.List->ListIndex();
        // The record is pointed at the list's selected entry again, which undoes a rename made
        // while editing.
        if (index >= 0) FShown.Name = FPorts.List->ListText(index);
        Reload(FShown);
        Show(FShown);
    } else if (FMaking) {
        End();
        const TSlide made = FMade;
        FPorts.List->LoadList(made.Tema, made.Podtema);
    }
    StopSound();
}

void TSlideSession::Rename() {
    if (!Working()) return;
    TSlide& s = FMaking ? FMade : FShown;
    const QString what =
        s.SlideType == stVictorina ? QStringLiteral(" вопроса викторины") : QStringLiteral(" слайда");
    const QString answer = Dialogs().CustomInputBox(QStringLiteral("Изменение названия") + what,
                                                    QStringLiteral("Название") + what, s.Name, false);
    // An empty answer is taken as cancel; an unchanged name skips the clash check.
    if (answer.isEmpty()) return;
    if (answer != s.Name &&
        TSlide::Exists(FHost.TeacherName(), s.Tema, s.Podtema, answer, s.GetExtension())) {
        Dialogs().ShowMessage(NameClash);
        return;
    }
    s.Name = answer;
    // A longer title may take another line: everything below it moves.
    FPorts.Presenter->ReplaceSlide(s);
}

void TSlideSession::ChangeText() {
    if (!Working()) return;
    TSlide& s = FMaking ? FMade : FShown;
    if (!FPorts.List->EditTextAndVariants(s)) return;
    FPorts.Presenter->ReplaceSlide(s);
}

// ---- the save command's slide branches ------------------------------------------------------

void TSlideSession::SaveChartPicture() {
    QString fn = QStringLiteral("График");
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::SavePicture, QStringLiteral(".jpg"),
                                      QStringLiteral("Файл JPG|*.jpg"), fn, true))
        return;
    const bool saved = RunStorageAction([&] {
        // A visible chart is written as drawn; otherwise the board's picture is encoded at quality
        // 75 and written atomically.
        if (FPorts.Chart->Visible()) {
            FPorts.Chart->WritePicture(fn);
        } else {
            WriteChosenFile(fn, SlidePictureJpeg(FPorts.Board->Picture(), fn));
        }
    });
    if (saved) Dialogs().ShowMessage(Saved(fn));
}

void TSlideSession::SaveAudioCopy() {
    StopSound();
    const QString source = FPorts.Audio->SlideMP3FileName();
    if (source.isEmpty()) {
        Dialogs().ShowMessage(QStringLiteral("У слайда отсутствует аудиодорожка"));
        return;
    }
    QString fn = QFileInfo(source).fileName();
    if (!Dialogs().ShowStandartDialog(TFileDialogKind::Save, QStringLiteral(".mp3"),
                                      QStringLiteral("Файл MP3|*.mp3"), fn, true))
        return;
    // The dialog starts from the bare file name, so only a chosen path equal to the source's full
    // path text is refused here.
    if (fn == source) {
        Dialogs().ShowMessage(QStringLiteral("Выбран один и тот же файл"));
        return;
    }
    if (RunStorageAction([&] { WriteChosenFile(fn, ReadWhole(source)); }))
        Dialogs().ShowMessage(Saved(fn));
}
