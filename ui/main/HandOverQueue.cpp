/*
 * Opens the queued files in order, one at a time. Each push tries at once. An open question, or a
 * file the callback refuses, arms the single-shot timer, which calls OpenNext again after
 * kRetryMs.
 */
#include "ui/main/HandOverQueue.h"

#include <QApplication>

namespace velor {

THandOverQueue::THandOverQueue(std::function<bool(const QString&)> open, QObject* parent)
    : QObject(parent), FOpen(std::move(open)) {
    FRetry.setSingleShot(true);
    FRetry.setInterval(kRetryMs);
    connect(&FRetry, &QTimer::timeout, this, &THandOverQueue::OpenNext);
}

void THandOverQueue::Push(const QString& file) {
    FFiles.append(file);
    OpenNext();
}

bool THandOverQueue::IsQuestionOpen() const {
    return FAsking > 0 || QApplication::activeModalWidget() != nullptr;
}

void THandOverQueue::OpenNext() {
    // Opening a file asks questions of its own, under which the next one waits.
    if (FOpening) return;
    while (!FFiles.isEmpty()) {
        if (IsQuestionOpen()) return FRetry.start();
        FOpening = true;
        const bool taken = FOpen(FFiles.first());
        FOpening = false;
        if (!taken) return FRetry.start();
        // A file leaves the queue only after the callback takes it, so a refused file is tried
        // first again on the next turn.
        FFiles.removeFirst();
    }
}

}  // namespace velor
