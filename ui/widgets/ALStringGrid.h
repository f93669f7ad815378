// String grid with a collection of titled columns (title, width, alignments,
// colour, font), built on QTableWidget. Like the classic string grids it has
// fixed rows and columns drawn as titles, a rectangular range selection, cell
// texts addressed as (column, row), a default cell drawing and a draw-cell event
// that may paint over it.
#pragma once

#include <QColor>
#include <QFont>
#include <QTableWidget>
#include <memory>
#include <vector>

namespace velor {

class TALStringGrid;

// Drawing state of a cell, a combination of the flags below.
using TGridDrawState = int;
constexpr TGridDrawState gdSelected = 1;
constexpr TGridDrawState gdFocused = 2;
constexpr TGridDrawState gdFixed = 4;

// Columns left..right and rows top..bottom, inclusive.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// One item of the grid's `Columns`.
class TALGridColumn {
public:
    // Stored as the text of the column's cell in row 0 (when the grid has fixed rows).
    QString Title() const;
    void SetTitle(const QString& title);
    // A negative width asks for the widest text of the column plus the font's text height.
    int Width() const { return FWidth; }
    void SetWidth(int width);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment TitleAlignment() const { return FTitleAlignment; }
    void SetTitleAlignment(Qt::Alignment alignment);
    // The grid's colour while ParentColor; setting a colour clears ParentColor.
    QColor Color() const;
    void SetColor(const QColor& color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);
    // The grid's font until one is set.
    QFont Font() const;
    void SetFont(const QFont& font);

private:
    friend class TALStringGrid;
    TALGridColumn(TALStringGrid* grid, int index) : FGrid(grid), FIndex(index) {}

    TALStringGrid* FGrid;
    int FIndex;
    QString FTitle;
    int FWidth = 64;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    Qt::Alignment FTitleAlignment = Qt::AlignHCenter;
    QColor FColor;
    bool FParentColor = true;
    std::unique_ptr<QFont> FFont;
};

class TALStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TALStringGrid(QWidget* parent = nullptr);
    ~TALStringGrid() override;

    int ColCount() const { return columnCount(); }
    void SetColCount(int count);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int count);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int count);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int count);
    // Row height without the grid line.
    void SetDefaultRowHeight(int height);

    // The `Columns` collection: one item per column.
    TALGridColumn& Columns(int col) { return *FColumns.at(col); }
    const TALGridColumn& Columns(int col) const { return *FColumns.at(col); }
    // Width in use, without the grid line (automatic widths resolved).
    int ColWidth(int col) const;

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    // The grid's colour (the base colour of its palette).
    QColor Color() const;
    void SetColor(const QColor& color);

    // The current cell and the selected rectangle, always within the non-fixed cells.
    int Col() const;
    int Row() const;
    TGridRect Selection() const;
    // Makes (Left, Top) the current cell and selects the rectangle.
    void SetSelection(const TGridRect& rect);
    // Drag and shift-extend select rectangles; off, a single cell.
    void SetRangeSelect(bool on);

    // The cell's area without its grid line, in viewport coordinates.
    QRect CellRect(int col, int row) const;
    TGridDrawState DrawState(int col, int row) const;

    // Fills and writes one cell as the grid does before raising DrawCell.
    void DefaultDrawCell(QPainter& canvas, int col, int row, const QRect& rect, TGridDrawState state) const;

signals:
    // Raised after the default drawing of each cell; a handler may paint over it.
    void DrawCell(QPainter* canvas, int col, int row, const QRect& rect, TGridDrawState state);
    // A character typed while the grid has the focus.
    void KeyPress(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString& search) override;

private:
    friend class TALGridColumn;
    class TDelegate;

    bool IsFixed(int col, int row) const { return col < FFixedCols || row < FFixedRows; }
    void PaintCell(QPainter& canvas, int col, int row, const QRect& rect);
    void UpdateItems();
    void ApplyColumnWidth(int col);
    void ColumnChanged(int col);

    std::vector<std::unique_ptr<TALGridColumn>> FColumns;
    int FFixedCols = 1;
    int FFixedRows = 1;
};

}  // namespace velor
