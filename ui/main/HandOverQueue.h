// Files handed over by later starts of the program, opened one at a time. None is
// opened while a question of the window is open (a nested event loop runs under it,
// and the hand-over would stack a second question on the first); each is judged by
// the window's state when its turn comes.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace velor {

class THandOverQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 100;

    // `open` takes the next file; false leaves it first in the queue for a later turn.
    THandOverQueue(std::function<bool(const QString&)> open, QObject* parent);

    void Push(const QString& file);
    bool IsEmpty() const { return FFiles.isEmpty(); }

    // A question of the window is open while one of these lives.
    class TAsking {
    public:
        explicit TAsking(THandOverQueue& queue) : FQueue(queue) { ++FQueue.FAsking; }
        ~TAsking() { --FQueue.FAsking; }
        TAsking(const TAsking&) = delete;
        TAsking& operator=(const TAsking&) = delete;

    private:
        THandOverQueue& FQueue;
    };

private:
    void OpenNext();
    bool IsQuestionOpen() const;

    std::function<bool(const QString&)> FOpen;
    QStringList FFiles;
    int FAsking = 0;
    bool FOpening = false;
    QTimer FRetry;
};

}  // namespace velor
