# Precompiled headers: the Qt and standard headers nearly every file includes,
# compiled once and shared instead of parsed again for each file.
#
# The stored-data library has its own set, of QtCore and the standard library
# only, so that nothing of the user interface becomes visible there. The
# controls library compiles the set of the libraries above it (QtCore, QtGui,
# QtWidgets), which the other libraries reuse. A precompiled header is only
# used with the options it was made with (optimisation, definitions the
# headers look at), so the tests' set, which adds GoogleTest and QtTest and
# is compiled as the test programs are, is made by the first test program and
# reused by all the others (cmake/LektaviaTest.cmake); the compiler refuses a
# set made with other options, which the build turns into an error.
set(LEKTAVIA_PCH_STD
  <algorithm> <array> <functional> <memory> <optional> <utility> <vector>)
set(LEKTAVIA_PCH_CORE
  ${LEKTAVIA_PCH_STD}
  <QByteArray> <QDateTime> <QDir> <QDirIterator> <QFile> <QFileInfo> <QHash>
  <QList> <QLocale> <QObject> <QSaveFile> <QSet> <QString> <QStringList>)
set(LEKTAVIA_PCH_WIDGETS
  ${LEKTAVIA_PCH_CORE}
  <QImage> <QPainter> <QPixmap> <QFont> <QColor> <QMouseEvent>
  <QWidget> <QLabel> <QDialog> <QApplication> <QTimer>)
set(LEKTAVIA_PCH_TESTS
  ${LEKTAVIA_PCH_WIDGETS}
  <QTemporaryDir> <QTest> <QSignalSpy> <gtest/gtest.h>)

# lektavia_precompiled(<target> CORE|WIDGETS): gives a library its set.
function(lektavia_precompiled target set)
  target_precompile_headers(${target} PRIVATE ${LEKTAVIA_PCH_${set}})
endfunction()

# lektavia_reuse_precompiled(<target> <from>): uses the set another target made.
function(lektavia_reuse_precompiled target from)
  target_precompile_headers(${target} REUSE_FROM ${from})
endfunction()
