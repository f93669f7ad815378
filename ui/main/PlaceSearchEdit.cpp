#include "ui/main/PlaceSearchEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>

#include "ui/widgets/AccessibleNames.h"

namespace velor {
namespace {

constexpr int kPlaceRole = Qt::UserRole + 1;  // the row of the place in the matches
constexpr int kListWidthLimit = 480;

// "Lizbona → Lisbon, Lisbon, Portugal"
QString PlaceLine(const TPlace& place) {
    std::string line = PlaceNameText(place);
    if (!place.Region.empty()) line += ", " + place.Region;
    line += ", " + place.Country;
    return QString::fromStdString(line);
}

}  // namespace

TPlaceSearchEdit::TPlaceSearchEdit(QWidget* parent) : QLineEdit(parent) {
    // The clear button's icon comes from the icon theme, a search of many folders that
    // would delay the first window; the button shows only with text anyway.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !isClearButtonEnabled()) ShowNamedClearButton(this);
    });
    FModel = new QStandardItemModel(this);
    // The completer only shows the list and takes its keys: the matching is FindPlaces',
    // and a highlighted entry leaves what was typed as it is.
    FCompleter = new QCompleter(FModel, this);
    FCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FCompleter->setMaxVisibleItems(10);
    FCompleter->setWidget(this);
    FCompleter->popup()->setObjectName(QStringLiteral("lvPlaces"));
    connect(this, &QLineEdit::textEdited, this, &TPlaceSearchEdit::Search);
    connect(FCompleter, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            &TPlaceSearchEdit::Choose);
}

void TPlaceSearchEdit::Search(const QString& text) {
    FMatches = FindPlaces(text.toStdString());
    FModel->clear();
    for (int row = 0; row < int(FMatches.size()); ++row) {
        auto* item = new QStandardItem(PlaceLine(FMatches[row]));
        item->setData(row, kPlaceRole);
        item->setEditable(false);
        FModel->appendRow(item);
    }
    if (FMatches.empty())
        FCompleter->popup()->hide();
    else
        OpenList();
}

void TPlaceSearchEdit::OpenList() {
    // As wide as the longest line (within reason), not only as the field: region and
    // country tell the towns of one name apart.
    QAbstractItemView* list = FCompleter->popup();
    const int lines = list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + 4;
    FCompleter->complete(
        QRect(0, 0, std::clamp(lines, width(), std::max(width(), kListWidthLimit)), height()));
    // The best match is current: Enter picks it, the arrows go on from it.
    FCompleter->popup()->setCurrentIndex(FCompleter->completionModel()->index(0, 0));
}

bool TPlaceSearchEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->matches(QKeySequence::Undo) && !isUndoAvailable()) ||
            (key->matches(QKeySequence::Redo) && !isRedoAvailable())) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TPlaceSearchEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && !FMatches.empty() && !FCompleter->popup()->isVisible()) {
        OpenList();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TPlaceSearchEdit::Choose(const QModelIndex& index) {
    const QVariant row = index.data(kPlaceRole);
    if (!row.isValid() || row.toInt() < 0 || row.toInt() >= int(FMatches.size())) return;
    const TPlace place = FMatches[row.toInt()];
    setText(QString::fromStdString(place.Name));
    emit PlaceChosen(place);
}

}  // namespace velor
