// Runs the built programs to their end and keeps what they said.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <string>

namespace velor::test {

inline const QString kBinDir = QStringLiteral(VELOR_BIN_DIR);

struct CliResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// `input` goes to the standard input, which is then closed. A program that did not run
// to its end leaves ExitCode -1 and says in Err why: it never started (tried once more:
// under wine a start now and then fails), it crashed, or it ran out of time.
inline CliResult RunProgram(const QString& name, const QStringList& args, const QByteArray& input = {},
                            const QString& workingDir = {}) {
    constexpr int kProcessTimeoutMs = 60000;
    constexpr int kStarts = 2;
    CliResult result;
    for (int start = 1; start <= kStarts; ++start) {
        QProcess cli;
        if (!workingDir.isEmpty()) cli.setWorkingDirectory(workingDir);
        // velor-cli shows a stray Qt warning instead of hiding it, so that the test sees it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELOR_SHOW_QT_WARNINGS"), QStringLiteral("1"));
        // Device commands keep a journal: never the user's own. A test may name its folder.
        static QTemporaryDir journal;
        if (!environment.contains(QStringLiteral("VELOR_JOURNAL_DIR")))
            environment.insert(QStringLiteral("VELOR_JOURNAL_DIR"), journal.path());
        cli.setProcessEnvironment(environment);
        cli.start(kBinDir + "/" + name, args);
        if (!cli.waitForStarted(kProcessTimeoutMs)) {
            result.Err =
                "[" + name.toStdString() + " did not start: " + cli.errorString().toStdString() + "]";
            continue;
        }
        if (!input.isEmpty()) cli.write(input);
        cli.closeWriteChannel();
        const bool finished = cli.waitForFinished(kProcessTimeoutMs);
        if (!finished || cli.exitStatus() != QProcess::NormalExit) {
            result.Err = "[" + name.toStdString() + (finished ? " crashed: " : " ran out of time: ") +
                         cli.errorString().toStdString() + "]\n" + cli.readAllStandardError().toStdString();
            cli.kill();
            cli.waitForFinished();
            return result;
        }
        result.ExitCode = cli.exitCode();
        result.Out = cli.readAllStandardOutput().toStdString();
        result.Err = cli.readAllStandardError().toStdString();
        return result;
    }
    return result;
}

// A temporary folder the programs run in. Under wine a finished program's working
// folder stays in use a moment longer, so removing it is tried until it goes.
class ProgramFolder : public QTemporaryDir {
public:
    ~ProgramFolder() {
        setAutoRemove(false);
        (void)QTest::qWaitFor([this] { return QDir(path()).removeRecursively(); }, 5000);
    }
};

// velor-cli in English.
inline CliResult RunCli(const QStringList& args, const QByteArray& input = {},
                        const QString& workingDir = {}) {
    return RunProgram("velor-cli", QStringList{"--lang", "en"} + args, input, workingDir);
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace velor::test
