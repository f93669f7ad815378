// zk400-sim on a pseudo-terminal, for the tests that drive a real line.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace velor::test {

inline bool HasPseudoTerminals() {
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// A running simulator; ended when the test ends. Path() is the pseudo-terminal it
// serves, empty when it did not start.
class Simulator {
public:
    explicit Simulator(const QStringList& args) {
        FProcess.setProgram(QStringLiteral(VELOR_BIN_DIR "/zk400-sim"));
        FProcess.setArguments(args);
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start();
        if (FProcess.waitForStarted() && FProcess.waitForReadyRead(10000))
            FPath = QString::fromLocal8Bit(FProcess.readLine()).trimmed();
    }
    ~Simulator() {
        FProcess.kill();
        FProcess.waitForFinished();
    }
    const QString& Path() const { return FPath; }

private:
    QProcess FProcess;
    QString FPath;
};

}  // namespace velor::test
