// SPDX-License-Identifier: MIT
#include "platform/ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"

namespace wexo {

namespace {

void DescribeOptions(QCommandLineParser& parser, const TProgramDescription& program) {
    parser.setApplicationDescription(QString::fromUtf8(program.summary));
    // Qt's own single-dash words such as -reverse are no bundle of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
}

} // namespace

void AnswerCommandLineQuestions(int argc, char** argv, const TProgramDescription& program) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    QCommandLineParser parser;
    DescribeOptions(parser, program);
    // Qt's own options are unknown here; they are left for the application object.
    parser.parse(arguments);
    // In the order in which Qt answers them.
    QString question;
    for (const char* option : {"version", "help", "help-all"}) {
        if (parser.isSet(QString::fromLatin1(option))) {
            question = QStringLiteral("--") + QString::fromLatin1(option);
            break;
        }
    }
    if (question.isEmpty()) {
        return;
    }
    // Help and version take their names from an application object; one without a
    // display is enough.
    int coreArgc = argc;
    QCoreApplication core(coreArgc, argv);
    QCoreApplication::setApplicationName(ToQString(ApplicationTitle(ExecutablePath())));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(program.version));
    // Asked alone, so that an option of Qt's beside it is no error.
    parser.process(QStringList{arguments.constFirst(), question});
}

void RefuseUnknownArguments(const TProgramDescription& program) {
    QCommandLineParser parser;
    DescribeOptions(parser, program);
    parser.process(*QCoreApplication::instance());
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s: takes no arguments: %s\n",
                     qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.positionalArguments().join(QLatin1Char(' '))));
        std::exit(EXIT_FAILURE);
    }
}

} // namespace wexo
