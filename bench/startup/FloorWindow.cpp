// The floor of the start-up benchmark: the least a Qt Widgets program does to
// show a maximized window with one line of text (the program's first caption),
// started the same way as the program and ended by the same first-paint hook.
// With the argument "--empty" the window shows no text at all: it then never
// loads a font, which every window with a word on it must.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <cstring>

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
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Лектавия"));
    w.setMinimumSize(1000, 700);
    if (!empty) {
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(new QLabel(QStringLiteral("ВЫБЕРИТЕ  РЕЖИМ  ЧЕРЕЗ  МЕНЮ")), 0, Qt::AlignTop);
    }
    if (qEnvironmentVariableIsSet("LEKTAVIA_EXIT_AFTER_FIRST_PAINT")) w.installEventFilter(new TFirstPaintExit(&w));
    w.showMaximized();
    return app.exec();
}
