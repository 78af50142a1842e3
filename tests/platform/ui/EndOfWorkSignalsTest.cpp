// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <csignal>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/StartUp.h"
#include "tests/platform/ui/TestApplication.h"

using namespace wexo;

namespace {

// Real signals, raised in this process before the loop starts: the loop takes them
// as soon as it runs.
class EndOfWorkSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(EndOfWorkSignalTest, AsksTheMainFormOnceThenEndsWithCode0) {
    TTestArguments arguments;
    int queries = 0;
    const int code = RunApplication(arguments.argc, arguments.argv, [&](TApplication& application) {
        TForm* form = application.CreateForm<TForm>();
        QObject::connect(form, &TForm::OnCloseQuery, [&](bool&) { ++queries; });
        std::raise(GetParam());
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(queries, 1);
}

INSTANTIATE_TEST_SUITE_P(TermHupInt, EndOfWorkSignalTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT));

// A refused query keeps the program running; a signal that arrives while a query runs
// its own loop (as the error box does) starts no second query inside the first.
TEST(EndOfWorkSignals, ARefusalGoesOnAndASignalDuringTheQueryIsDropped) {
    TTestArguments arguments;
    int queries = 0;
    int running = 0;
    int mostAtOnce = 0;
    const int code = RunApplication(arguments.argc, arguments.argv, [&](TApplication& application) {
        TForm* form = application.CreateForm<TForm>();
        QObject::connect(form, &TForm::OnCloseQuery, [&](bool& canClose) {
            ++queries;
            mostAtOnce = std::max(mostAtOnce, ++running);
            if (queries == 1) {
                std::raise(SIGTERM);
                QCoreApplication::processEvents();
                canClose = false;
                QTimer::singleShot(0, [] { std::raise(SIGHUP); });
            }
            --running;
        });
        std::raise(SIGTERM);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(mostAtOnce, 1);
}

// A logout while the user's own close is being answered (the box of a failed save is
// open) belongs to that close: it starts no query of its own.
TEST(EndOfWorkSignals, ASignalDuringTheUsersCloseStartsNoSecondQuery) {
    TTestArguments arguments;
    int queries = 0;
    int running = 0;
    int mostAtOnce = 0;
    const int code = RunApplication(arguments.argc, arguments.argv, [&](TApplication& application) {
        TForm* form = application.CreateForm<TForm>();
        QObject::connect(form, &TForm::OnCloseQuery, [&](bool&) {
            ++queries;
            mostAtOnce = std::max(mostAtOnce, ++running);
            std::raise(SIGTERM);
            QCoreApplication::processEvents();
            --running;
        });
        QTimer::singleShot(0, form, [form] { form->close(); });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(mostAtOnce, 1);
}

} // namespace
