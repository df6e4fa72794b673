#include <gtest/gtest.h>

#include <QApplication>

#include "storage/Password.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Passwords made here cost libsodium's least; a test of the program's own
    // costs asks for them (tests/storage/UsersTest.cpp).
    Password::SetHashCost(Password::THashCost::Least);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
