#include <QApplication>

#include "MainU.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TMainF MainF;
    MainF.showMaximized();
    return app.exec();
}
