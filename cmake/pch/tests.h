// The program's precompiled headers and what the tests add: GoogleTest and
// Qt's test library, and the Qt classes the tests use most.
#pragma once

#include "program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <numeric>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPair>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSize>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWheelEvent>
#include <QTest>
