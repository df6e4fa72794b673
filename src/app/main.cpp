#include "app/Application.h"
#include "app/MainU.h"

int main(int argc, char* argv[]) {
    TLektaviaApplication app(argc, argv);
    TMainF MainF;
    MainF.showMaximized();
    return app.exec();
}
