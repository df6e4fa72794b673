// Pictures of the whole screen for the whole-lesson test (tools/lesson_e2e.py).
// Started once on the test's X server, it answers each line it reads with the
// screen's pixels: width x height x 3 bytes, red, green and blue, row by row
// from the top. It ends when its input ends.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < shot.height(); ++y)
            std::fwrite(shot.constScanLine(y), 3, size_t(shot.width()), stdout);
        if (std::fflush(stdout) != 0) return 1;
    }
    return 0;
}
