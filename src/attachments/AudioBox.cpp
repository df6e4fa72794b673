/*
 * Builds the music attachment's controls on the window: a background rect, a large round play
 * button, position and volume bars, and a time label. They are driven by a TMusicBox built around
 * a TAudioPlayer. Clicks and left drags call into the box. The box answers with PositionChanged
 * and StateChanged, which set the bar, label, play picture and enabled state. Left presses and
 * releases on the background rect leave as BoxPressed and BoxReleased. SetMusicBoxPosition fits
 * everything into a frame given by the caller.
 */
#include "attachments/AudioBox.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

#include "attachments/AudioPlayerU.h"
#include "attachments/MusicBox.h"
#include "controls/DialogKit.h"
#include "controls/Shapes.h"
#include "controls/Theme.h"
#include "controls/gbutton.h"
#include "controls/gprogressbar.h"

namespace {

const QString Mp3Ext = QStringLiteral(".mp3");
const QString Mp3Filter = QStringLiteral("Файл MP3|*.mp3");

constexpr int PlaySize = 150;
constexpr int VolumeWidth = 100;
constexpr int BarHeight = 32;
constexpr int Margin = 25;

// Draws into a transparent 110 by 110 pixmap with antialiased white fill and no outline, so each
// draw function only adds shapes.
QPixmap MusicPicture(void (*draw)(QPainter&)) {
    QPixmap pm(110, 110);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    draw(p);
    return pm;
}

// A play triangle whose left edge stands at x.
void Triangle(QPainter& p, double x) {
    // The triangle goes from (x,25) to (x+52,55) to (x,85): 60 high with its tip at mid-height 55.
    // With x 34 it spans 34 to 86.
    QPainterPath t;
    t.moveTo(x, 25);
    t.lineTo(x + 52, 55);
    t.lineTo(x, 85);
    t.closeSubpath();
    p.drawPath(t);
}

}  // namespace

// MusicPlayGB picks among these by TMusicBox's picture value, so they are added in that order.
void FillMusicBoxImages(TImageList& il) {
    // ready to play: a triangle
    il.AddLater(std::bind(MusicPicture, [](QPainter& p) { Triangle(p, 34); }));
    // playing: the pause bars
    il.AddLater(std::bind(MusicPicture, [](QPainter& p) {
        // Two 18-wide bars from 30 to 48 and from 62 to 80, centred on 55.
        p.drawRoundedRect(QRectF(30, 25, 18, 60), 4, 4);
        p.drawRoundedRect(QRectF(62, 25, 18, 60), 4, 4);
    }));
    // stopped: back at the start, a bar before the triangle
    il.AddLater(std::bind(MusicPicture, [](QPainter& p) {
        // A bar from 26 to 36, then a triangle from 42 to 94.
        p.drawRoundedRect(QRectF(26, 25, 10, 60), 3, 3);
        Triangle(p, 42);
    }));
}

TAudioBox::TAudioBox(QWidget* window)
    : QObject(window),
      FPlayer(std::make_unique<TAudioPlayer>()),
      FBox(std::make_unique<TMusicBox>(*FPlayer)) {
    setObjectName(QStringLiteral("AudioBox"));
    FillMusicBoxImages(GMusicBoxIL);

    MusicBoxP = new TFilledRect(window);
    MusicBoxP->setObjectName(QStringLiteral("MusicBoxP"));
    MusicBoxP->SetBrushColor(clWindowBackground);
    MusicBoxP->SetPenColor(clWindowBackground);
    MusicBoxP->setCursor(Qt::PointingHandCursor);
    // Lets the background rect report left presses and releases through eventFilter.
    MusicBoxP->installEventFilter(this);

    // Both bars start at VolumeWidth by BarHeight; SetMusicBoxPosition later widens the position
    // bar.
    auto themeBar = [window](const char* name, int progress) {
        auto* b = new TGProgressBar(window);
        b->setObjectName(QString::fromLatin1(name));
        b->SetProgress(progress);
        b->resize(VolumeWidth, BarHeight);
        return b;
    };
    MusicPositionGPB = themeBar("MusicPositionGPB", 0);
    MusicPositionGPB->setToolTip(QStringLiteral("Позиция"));
    // Starts at the box's initial volume, so the bar and the box agree before any drag.
    MusicVolumeGPB = themeBar("MusicVolumeGPB", TMusicBox::InitialVolume);
    MusicVolumeGPB->setToolTip(QStringLiteral("Громкость"));

    MusicPlayGB = new TGButton(window);
    MusicPlayGB->setObjectName(QStringLiteral("MusicPlayGB"));
    MusicPlayGB->resize(PlaySize, PlaySize);
    MusicPlayGB->SetRadius(PlaySize);
    MusicPlayGB->SetImages(&GMusicBoxIL);
    MusicPlayGB->SetImageIndex(TMusicBox::piReady);

    MusicTimeL = new QLabel(window);
    MusicTimeL->setObjectName(QStringLiteral("MusicTimeL"));
    MusicTimeL->setFont(BoldFont(12));
    SetTextColor(MusicTimeL, clWhite);
    // Sized to the box's first label text so its height is known when it is placed.
    MusicTimeL->setText(FBox->TimeLabel());
    MusicTimeL->adjustSize();

    // Not owned here; it points at the box's own clock.
    MusicTimer = &FBox->Clock();
    MusicTimer->setObjectName(QStringLiteral("MusicTimer"));

    // Every control starts hidden.
    SetMusicBoxVisible(false);

    connect(MusicPlayGB, &TGButton::clicked, this, &TAudioBox::MusicPlayGBClick);
    // Only a left press seeks or sets the volume; other buttons do nothing here.
    connect(MusicPositionGPB, &TGProgressBar::mouseDown, this,
            [this](Qt::MouseButton button) {
                if (button == Qt::LeftButton) MusicPositionGPBMouseDown();
            });
    connect(MusicPositionGPB, &TGProgressBar::mouseMove, this,
            [this](Qt::MouseButtons buttons) { MusicPositionGPBMouseMove(buttons); });
    connect(MusicVolumeGPB, &TGProgressBar::mouseDown, this,
            [this](Qt::MouseButton button) {
                if (button == Qt::LeftButton) MusicVolumeGPBMouseDown();
            });
    connect(MusicVolumeGPB, &TGProgressBar::mouseMove, this,
            [this](Qt::MouseButtons buttons) { MusicVolumeGPBMouseMove(buttons); });

    // The controls follow the box's logic.
    connect(FBox.get(), &TMusicBox::PositionChanged, this,
            [this](int, int progress, const QString& timeLabel) {
                MusicPositionGPB->SetProgress(progress);
                MusicTimeL->setText(timeLabel);
                MusicTimeL->adjustSize();
            });
    connect(FBox.get(), &TMusicBox::StateChanged, this,
            [this](TMusicBox::TPlayImage image, bool controlsEnabled, bool) {
                MusicPlayGB->SetImageIndex(image);
                EnableMusicButtons(controlsEnabled);
            });
}

TAudioBox::~TAudioBox() {
    // The player ends before the box that drives it.
    FPlayer->Stop();
}

// These forward straight to the box or the player.
QString TAudioBox::SlideMP3FileName() const { return FBox->SlideMP3FileName(); }
int TAudioBox::AudioPlayerCurrentTime() const { return FBox->CurrentTime(); }
bool TAudioBox::MusicPlaying() const { return FPlayer->IsPlaying(); }

void TAudioBox::LoadMP3(const QString& filename) { FBox->LoadMP3(filename); }
void TAudioBox::MusicPlayGBClick() { FBox->PlayClick(); }
void TAudioBox::MusicStop() { FBox->MusicStop(); }
void TAudioBox::MusicTimerTimer() { FBox->ClockTick(); }
void TAudioBox::PlayIntro(const QString& fileName) { FBox->PlayIntro(fileName); }

// The four controls are enabled together. The background rect is left enabled, so it still
// receives presses.
void TAudioBox::EnableMusicButtons(bool en) {
    MusicPlayGB->setEnabled(en);
    MusicPositionGPB->setEnabled(en);
    MusicVolumeGPB->setEnabled(en);
    MusicTimeL->setEnabled(en);
}

void TAudioBox::SetMusicBoxVisible(bool b) {
    // Raised only when shown, so the controls lie above the rect.
    MusicBoxP->setVisible(b);
    MusicVolumeGPB->setVisible(b);
    MusicPositionGPB->setVisible(b);
    MusicPlayGB->setVisible(b);
    MusicTimeL->setVisible(b);
    if (b) {
        // The controls lie over the box.
        MusicVolumeGPB->raise();
        MusicPositionGPB->raise();
        MusicPlayGB->raise();
        MusicTimeL->raise();
    }
}

// For a frame at (100,100) sized 800 by 600: the volume bar is at x 775, y 643. The position bar
// starts at 125, is 625 wide and ends 25 before it. The play button is at (425,325). The label
// sits 10 above the position bar at x 125.
void TAudioBox::SetMusicBoxPosition(const QRect& frame) {
    MusicBoxP->setGeometry(frame);
    const int left = frame.x();
    const int top = frame.y();
    const int w = frame.width();
    const int h = frame.height();
    MusicVolumeGPB->setGeometry(left + w - VolumeWidth - Margin,
                                top + h - MusicVolumeGPB->height() - Margin, VolumeWidth,
                                MusicVolumeGPB->height());
    MusicPositionGPB->setGeometry(left + Margin, top + h - MusicPositionGPB->height() - Margin,
                                  w - VolumeWidth - 75, MusicPositionGPB->height());
    MusicPlayGB->setGeometry((w - PlaySize) / 2 + left, (h - PlaySize) / 2 + top, PlaySize,
                             PlaySize);
    MusicPlayGB->SetRadius(PlaySize);
    MusicTimeL->adjustSize();
    MusicTimeL->move(left + Margin, MusicPositionGPB->y() - MusicTimeL->height() - 10);
    MusicBoxP->update();
}

// Both seek and volume use the bar's own current progress as the target.
void TAudioBox::MusicPositionGPBMouseDown() { FBox->SeekTo(MusicPositionGPB->Progress()); }

void TAudioBox::MusicPositionGPBMouseMove(Qt::MouseButtons buttons) {
    // Each new position while dragging restarts a playing track there; a move
    // that leaves the bar's value as it was starts no new player.
    if ((buttons & Qt::LeftButton) && MusicPositionGPB->Progress() != FBox->PositionProgress())
        FBox->SeekTo(MusicPositionGPB->Progress());
}

void TAudioBox::MusicVolumeGPBMouseDown() { FBox->ChangeVolume(MusicVolumeGPB->Progress()); }

void TAudioBox::MusicVolumeGPBMouseMove(Qt::MouseButtons buttons) {
    // As with position, only a changed value is passed on, so a drag that keeps one value does not
    // call ChangeVolume again.
    if ((buttons & Qt::LeftButton) && MusicVolumeGPB->Progress() != FBox->VolumeProgress())
        FBox->ChangeVolume(MusicVolumeGPB->Progress());
}

void TAudioBox::ToolMusicGBClick() {
    // Playback stops before the dialog opens. A cancelled dialog leaves the track stopped and
    // loads nothing.
    MusicStop();
    QString fn;
    if (Dialogs().ShowStandartDialog(TFileDialogKind::Open, Mp3Ext, Mp3Filter, fn, true))
        LoadMP3(fn);
}

bool TAudioBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MusicBoxP) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) emit BoxPressed(e->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) emit BoxReleased(e->position().toPoint());
        }
    }
    // The base filter's result is returned, so the event also goes on to its normal handling.
    // Points are in the rect's own coordinates.
    return QObject::eventFilter(watched, event);
}

void TAudioBox::MakeTools(TToolColumn& column) {
    // Keeps the column so ShowTools can show the button later; "♫" is the text fallback.
    FColumn = &column;
    FToolGB = column.NewButton("ToolMusicGB", QStringLiteral("♫"), QStringLiteral("Выбрать аудио файл"),
                               {QStringLiteral("media-album-track"), QStringLiteral("audio-x-generic")});
    connect(FToolGB, &TGButton::clicked, this, &TAudioBox::ToolMusicGBClick);
}

void TAudioBox::ShowTools(TToolFileTarget& target) {
    // Before MakeTools, FColumn is null and nothing is shown.
    if (FColumn) FColumn->Show({FToolGB, TToolItem::Save}, &target);
}

void TAudioBox::LeaveMode() {
    // Playback is stopped before the controls are hidden.
    MusicStop();
    SetMusicBoxVisible(false);
}
