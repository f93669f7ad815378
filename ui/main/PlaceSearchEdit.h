// The place search of the locale group: typing lists the matching towns below the
// field (name, region, country), best first; arrows move in the list, Enter or a
// click picks, Escape closes it. Down opens the list again. Undo and redo keys the
// field has nothing for go to the window's (a town just picked is undone).
#pragma once

#include <QLineEdit>
#include <vector>

#include "app/PlaceSearch.h"

class QCompleter;
class QModelIndex;
class QStandardItemModel;

namespace velor {

class TPlaceSearchEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPlaceSearchEdit(QWidget* parent = nullptr);

    // The places the list holds now, best first.
    const std::vector<TPlace>& Matches() const { return FMatches; }
    QCompleter* Completer() const { return FCompleter; }

signals:
    void PlaceChosen(const velor::TPlace& place);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Search(const QString& text);
    void OpenList();
    void Choose(const QModelIndex& index);

    std::vector<TPlace> FMatches;
    QStandardItemModel* FModel = nullptr;
    QCompleter* FCompleter = nullptr;
};

}  // namespace velor
