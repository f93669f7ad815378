// Runs the built programs (velor-cli, zk400-sim) to their end and keeps what they wrote.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace velor::test {

struct CliResult {
    int ExitCode = -1;  // -1 when the program did not end normally
    std::string Out;
    std::string Err;
};

inline CliResult RunProgram(const QString& name, const QStringList& args, const QString& workingDir = {}) {
    constexpr int kProcessTimeoutMs = 60000;
    QProcess program;
    if (!workingDir.isEmpty()) program.setWorkingDirectory(workingDir);
    program.start(QStringLiteral(VELOR_BIN_DIR) + "/" + name, args);
    program.closeWriteChannel();
    CliResult result;
    if (!program.waitForFinished(kProcessTimeoutMs) || program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished();
        return result;
    }
    result.ExitCode = program.exitCode();
    result.Out = program.readAllStandardOutput().toStdString();
    result.Err = program.readAllStandardError().toStdString();
    return result;
}

// velor-cli with English texts.
inline CliResult RunCli(const QStringList& args, const QString& workingDir = {}) {
    return RunProgram("velor-cli", QStringList{"--lang", "en"} + args, workingDir);
}

}  // namespace velor::test
