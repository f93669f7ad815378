/*
 * Builds the string grid on QTableWidget, and every cell, fixed ones included, holds a
 * QTableWidgetItem created by UpdateItems. Each column's settings live in a TALGridColumn that
 * calls back into the grid, either to reapply its width or to repaint the viewport. Painting goes
 * from the delegate to PaintCell, which runs DefaultDrawCell, then raises DrawCell, then adds the
 * focus frame. Printable keys become KeyPress signals, and only left clicks on non-fixed cells
 * reach the table's own selection handling.
 */
#include "ui/widgets/ALStringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace velor {

// ---- TALGridColumn ----

QString TALGridColumn::Title() const {
    // With fixed rows and at least one row, the title is whatever text row 0 holds, so SetCells on
    // row 0 changes it too; otherwise the stored FTitle is returned.
    return FGrid->FixedRows() > 0 && FGrid->RowCount() > 0 ? FGrid->Cells(FIndex, 0) : FTitle;
}

void TALGridColumn::SetTitle(const QString& title) {
    FTitle = title;
    // FTitle is kept even while the grid has no rows, so SetRowCount can write it into row 0 once
    // rows exist.
    if (FGrid->FixedRows() > 0 && FGrid->RowCount() > 0) FGrid->SetCells(FIndex, 0, title);
}

void TALGridColumn::SetWidth(int width) {
    FWidth = width;
    FGrid->ApplyColumnWidth(FIndex);
}

void TALGridColumn::SetAlignment(Qt::Alignment alignment) {
    FAlignment = alignment;
    FGrid->ColumnChanged(FIndex);
}

void TALGridColumn::SetTitleAlignment(Qt::Alignment alignment) {
    FTitleAlignment = alignment;
    FGrid->ColumnChanged(FIndex);
}

QColor TALGridColumn::Color() const {
    return FParentColor ? FGrid->Color() : FColor;
}

void TALGridColumn::SetColor(const QColor& color) {
    FColor = color;
    FParentColor = false;
    FGrid->ColumnChanged(FIndex);
}

void TALGridColumn::SetParentColor(bool parentColor) {
    // Turning ParentColor on copies the grid's current colour into FColor, so turning it off later
    // keeps that colour.
    if (parentColor) FColor = FGrid->Color();
    FParentColor = parentColor;
    FGrid->ColumnChanged(FIndex);
}

QFont TALGridColumn::Font() const {
    return FFont ? *FFont : FGrid->font();
}

void TALGridColumn::SetFont(const QFont& font) {
    FFont = std::make_unique<QFont>(font);
    // A new font changes the text metrics, so a negative (automatic) width is measured again; a
    // set width is reapplied unchanged.
    FGrid->ApplyColumnWidth(FIndex);
}

// ---- TALStringGrid ----

// Every cell, fixed ones included, is drawn by the grid itself.
class TALStringGrid::TDelegate : public QStyledItemDelegate {
public:
    explicit TDelegate(TALStringGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The delegate only paints; cell geometry comes from the view and the rectangle is passed
        // through as it stands.
        FGrid->PaintCell(*painter, index.column(), index.row(), option.rect);
    }

private:
    TALStringGrid* FGrid;
};

// The headers are hidden because titles are ordinary cells in the fixed rows and columns. Fixed
// section sizes with no minimum let ApplyColumnWidth set any width, zero included.
TALStringGrid::TALStringGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectItems);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setItemDelegate(new TDelegate(this));
    // A new grid selects single cells until its owner turns range selection on.
    SetRangeSelect(false);
    SetColCount(5);
    SetRowCount(5);
    SetDefaultRowHeight(24);
    // The drawing state of a cell depends on the current cell and the selection, so the whole
    // viewport is repainted whenever either changes.
    connect(this, &QTableWidget::currentCellChanged, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QTableWidget::itemSelectionChanged, viewport(), qOverload<>(&QWidget::update));
}

TALStringGrid::~TALStringGrid() = default;

void TALStringGrid::SetColCount(int count) {
    count = std::max(count, 0);
    setColumnCount(count);
    while (int(FColumns.size()) > count) FColumns.pop_back();
    while (int(FColumns.size()) < count) {
        FColumns.push_back(std::unique_ptr<TALGridColumn>(new TALGridColumn(this, int(FColumns.size()))));
    }
    // Items for the new cells must exist before the widths are measured from their texts.
    UpdateItems();
    for (int col = 0; col < count; ++col) ApplyColumnWidth(col);
}

void TALStringGrid::SetRowCount(int count) {
    setRowCount(std::max(count, 0));
    UpdateItems();
    // Writes every non-empty stored title into row 0; for example, when the row count goes from 0
    // to 13 the titles reappear.
    if (FFixedRows > 0 && rowCount() > 0) {
        for (const auto& column : FColumns) {
            if (!column->FTitle.isEmpty()) SetCells(column->FIndex, 0, column->FTitle);
        }
    }
}

void TALStringGrid::SetFixedCols(int count) {
    FFixedCols = std::max(count, 0);
    UpdateItems();
}

void TALStringGrid::SetFixedRows(int count) {
    FFixedRows = std::max(count, 0);
    UpdateItems();
}

void TALStringGrid::SetDefaultRowHeight(int height) {
    // With the grid lines shown each row gets one extra pixel, so a height of 24 gives sections of
    // 25 and a CellRect 24 high.
    const int line = showGrid() ? 1 : 0;
    verticalHeader()->setDefaultSectionSize(height + line);
    for (int row = 0; row < rowCount(); ++row) setRowHeight(row, height + line);
}

int TALStringGrid::ColWidth(int col) const {
    return columnWidth(col) - (showGrid() ? 1 : 0);
}

QString TALStringGrid::Cells(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void TALStringGrid::SetCells(int col, int row, const QString& text) {
    // Cells out of range are ignored; inside the range an item is present because UpdateItems
    // fills every cell.
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount()) return;
    item(row, col)->setText(text);
    // A column with automatic width is measured again on every text change, so it grows with its
    // widest text.
    if (FColumns[col]->Width() < 0) ApplyColumnWidth(col);
}

QColor TALStringGrid::Color() const {
    return palette().color(QPalette::Base);
}

void TALStringGrid::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
    viewport()->update();
}

int TALStringGrid::Col() const {
    // Without a current cell, Col and Row give the first non-fixed column and row.
    return currentColumn() >= 0 ? currentColumn() : FFixedCols;
}
int TALStringGrid::Row() const {
    return currentRow() >= 0 ? currentRow() : FFixedRows;
}

// Merges all selected ranges into one bounding rectangle. For example, columns 2..3 and 5..6 of
// row 4 give Left 2, Right 6, Top and Bottom 4. Left and Top are then raised to the fixed counts.
// With nothing selected the current cell is returned as a one-cell rectangle.
TGridRect TALStringGrid::Selection() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return {Col(), Row(), Col(), Row()};
    TGridRect rect{ranges[0].leftColumn(), ranges[0].topRow(), ranges[0].rightColumn(),
                   ranges[0].bottomRow()};
    for (const QTableWidgetSelectionRange& range : ranges) {
        rect.Left = std::min(rect.Left, range.leftColumn());
        rect.Top = std::min(rect.Top, range.topRow());
        rect.Right = std::max(rect.Right, range.rightColumn());
        rect.Bottom = std::max(rect.Bottom, range.bottomRow());
    }
    rect.Left = std::max(rect.Left, FFixedCols);
    rect.Top = std::max(rect.Top, FFixedRows);
    return rect;
}

void TALStringGrid::SetSelection(const TGridRect& rect) {
    // ClearAndSelect drops the earlier selection and makes (Left, Top) current before the
    // rectangle is added.
    setCurrentCell(rect.Top, rect.Left, QItemSelectionModel::ClearAndSelect);
    setRangeSelected(QTableWidgetSelectionRange(rect.Top, rect.Left, rect.Bottom, rect.Right), true);
}

void TALStringGrid::SetRangeSelect(bool on) {
    setSelectionMode(on ? ContiguousSelection : SingleSelection);
}

QRect TALStringGrid::CellRect(int col, int row) const {
    const int line = showGrid() ? 1 : 0;
    return QRect(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col) - line,
                 rowHeight(row) - line);
}

TGridDrawState TALStringGrid::DrawState(int col, int row) const {
    // Fixed cells report gdFixed alone. A cell is gdFocused only while it is current and the grid
    // holds its window's focus.
    if (IsFixed(col, row)) return gdFixed;
    TGridDrawState state = 0;
    const TGridRect sel = Selection();
    if (col >= sel.Left && col <= sel.Right && row >= sel.Top && row <= sel.Bottom) state |= gdSelected;
    if (col == Col() && row == Row() && window()->focusWidget() == this) state |= gdFocused;
    return state;
}

void TALStringGrid::DefaultDrawCell(QPainter& canvas, int col, int row, const QRect& rect,
                                    TGridDrawState state) const {
    const TALGridColumn& column = Columns(col);
    QColor fill = column.Color();
    QColor text = palette().color(QPalette::Text);
    if (state & gdFixed) {
        fill = palette().color(QPalette::Button);
        text = palette().color(QPalette::ButtonText);
    } else if ((state & gdSelected) && !(state & gdFocused)) {
        fill = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    }
    canvas.fillRect(rect, fill);
    // Rows above FFixedRows use the title alignment, so titles are centred by default while data
    // rows follow the column's alignment.
    const Qt::Alignment align = row < FFixedRows ? column.TitleAlignment() : column.Alignment();
    QRect textRect = rect;
    // Text aligned to an edge keeps 2 pixels away from it.
    if (align & Qt::AlignLeft) textRect.adjust(2, 0, 0, 0);
    if (align & Qt::AlignRight) textRect.adjust(0, 0, -2, 0);
    canvas.setFont(column.Font());
    canvas.setPen(text);
    canvas.drawText(textRect, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, Cells(col, row));
}

void TALStringGrid::PaintCell(QPainter& canvas, int col, int row, const QRect& rect) {
    const TGridDrawState state = DrawState(col, row);
    // Each stage is clipped to the cell and the painter restored afterwards, so a DrawCell handler
    // cannot paint outside its cell or leave pen, font or clip to the next cell.
    canvas.save();
    canvas.setClipRect(rect);
    DefaultDrawCell(canvas, col, row, rect, state);
    canvas.restore();
    canvas.save();
    canvas.setClipRect(rect);
    emit DrawCell(&canvas, col, row, rect, state);
    canvas.restore();
    if (state & gdFocused) {
        // The current cell carries a dotted frame, whatever the handler painted.
        canvas.save();
        canvas.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(rect.adjusted(0, 0, -1, -1));
        canvas.restore();
    }
}

void TALStringGrid::UpdateItems() {
    for (int row = 0; row < rowCount(); ++row) {
        for (int col = 0; col < columnCount(); ++col) {
            QTableWidgetItem* cell = item(row, col);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(row, col, cell);
            }
            // Fixed cells get no item flags, so they can be neither selected nor enabled.
            cell->setFlags(IsFixed(col, row) ? Qt::NoItemFlags : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        }
    }
}

void TALStringGrid::ApplyColumnWidth(int col) {
    const TALGridColumn& column = Columns(col);
    int width = column.Width();
    // Automatic width is the widest text of any row, title row included, plus the font's text
    // height. For example, texts 30 and 42 pixels wide in a font 16 high give 58, and 59 with the
    // grid line.
    if (width < 0) {
        const QFontMetrics metrics(column.Font());
        width = 0;
        for (int row = 0; row < rowCount(); ++row)
            width = std::max(width, metrics.horizontalAdvance(Cells(col, row)));
        width += metrics.height();
    }
    setColumnWidth(col, width + (showGrid() ? 1 : 0));
}

void TALStringGrid::ColumnChanged(int) {
    // Alignment and colour changes only need a repaint. The index is not used because the whole
    // viewport is redrawn.
    viewport()->update();
}

void TALStringGrid::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Every printable character goes to KeyPress and is consumed, so the table never sees it;
    // arrows and other keys keep the table's navigation.
    if (!text.isEmpty() && text[0].isPrint()) {
        emit KeyPress(text[0]);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TALStringGrid::mousePressEvent(QMouseEvent* event) {
    // Only the left button moves the selection; a right click keeps it for the popup menu.
    const QModelIndex index = indexAt(event->position().toPoint());
    // Clicks on fixed cells are consumed as well, so they never move the current cell.
    if (event->button() != Qt::LeftButton || (index.isValid() && IsFixed(index.column(), index.row()))) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

// The empty override turns off the view's type-ahead search, which would otherwise jump to a cell
// whose text starts with the typed letters.
void TALStringGrid::keyboardSearch(const QString&) {}

}  // namespace velor
