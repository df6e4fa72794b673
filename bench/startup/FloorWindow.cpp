// The floor of the start-up benchmark: the least a Qt Widgets program does
// to show a maximized window, started the same way as the program and ended
// by the same first-paint hook.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {
class TFirstPaintExit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }
};
}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Лектавия"));
    w.setMinimumSize(1000, 700);
    if (qEnvironmentVariableIsSet("LEKTAVIA_EXIT_AFTER_FIRST_PAINT")) w.installEventFilter(new TFirstPaintExit(&w));
    w.showMaximized();
    return app.exec();
}
