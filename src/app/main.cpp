#include <QEvent>
#include <QTimer>

#include <cstdlib>

#include "app/Application.h"
#include "app/FontWarmUp.h"
#include "app/MainU.h"
#include "storage/GlobalPath.h"

namespace {

// Measurement hooks of the start-up benchmark (bench/startup), nothing else:
// when LEKTAVIA_EXIT_AFTER_FIRST_PAINT is set, the process ends at once, with
// no tear-down, right after the main window's first paint, so the time from
// launch to exit is the time to the first painted window; with
// LEKTAVIA_EXIT_WHEN_STARTED it ends once the whole window is built and the
// start is over. Without the variables the program behaves exactly as always.
class TFirstPaintExit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint itself runs first.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    TFontWarmUp fonts;
    TLektaviaApplication app(argc, argv);
    // The root a lab chose: by the start's option, the environment or the
    // computer's settings file.
    SetRootSources(SystemRootSources());
    // A lab's shared folder that cannot be reached is said before anything is
    // read or written.
    if (!StorageRootReachable(ChosenStorageRoot())) return 1;
    // The top bar is painted first; the rest is built right after.
    TMainF MainF(nullptr, TMainF::tsAfterFirstPaint);
    if (qEnvironmentVariableIsSet("LEKTAVIA_EXIT_AFTER_FIRST_PAINT"))
        MainF.installEventFilter(new TFirstPaintExit(&MainF));
    if (qEnvironmentVariableIsSet("LEKTAVIA_EXIT_WHEN_STARTED"))
        QObject::connect(&MainF, &TMainF::Started, [] { std::_Exit(0); });
    fonts.Join();
    MainF.showMaximized();
    return app.exec();
}
