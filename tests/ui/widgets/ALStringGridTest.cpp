/*
 * Tests TALStringGrid on its own: titles kept in row 0, columns sized to their text, column
 * colours inherited from the grid, cell painting by draw state, the DrawCell signal, mouse
 * selection, and typed characters. Every test starts from a shown 4 × 4 grid with range selection,
 * a white background and 60-pixel columns, so cell rectangles are stable and the viewport can be
 * grabbed. Painting is checked on grabbed pixels, and text placement by scanning a cell for pixels
 * that differ from its fill.
 */
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "support/KeyInput.h"
#include "support/QtTestSupport.h"
#include "ui/widgets/ALStringGrid.h"

namespace velor {
namespace {

class ALStringGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetColCount(4);
        grid.SetRowCount(4);
        // Range selection lets drags and Shift+arrows select rectangles.
        grid.SetRangeSelect(true);
        grid.SetColor(Qt::white);
        for (int col = 0; col < 4; ++col) grid.Columns(col).SetWidth(60);
        // Sized so all four columns fit in the viewport, and shown so grabs capture the painted
        // cells.
        grid.resize(300, 150);
        grid.show();
    }
    QImage Image() { return grid.viewport()->grab().toImage(); }
    QColor Pixel(int col, int row) {
        // One pixel in from the cell's top-left corner, clear of the grid line.
        return Image().pixelColor(grid.CellRect(col, row).topLeft() + QPoint(1, 1));
    }
    // First and last x of the text drawn in the cell, found by the pixels that differ from the fill.
    std::pair<int, int> TextExtent(int col, int row) {
        const QImage image = Image();
        const QRect rect = grid.CellRect(col, row);
        // The cell's top-left pixel is taken as its fill colour.
        const QColor fill = image.pixelColor(rect.topLeft());
        int first = -1, last = -1;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (image.pixelColor(x, y) != fill) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
        }
        // Returns the gap between the cell's left edge and the first inked column, and the gap
        // between the last inked column and the right edge.
        return {first - rect.left(), rect.right() - last};
    }

    TALStringGrid grid;
};

TEST_F(ALStringGridTest, TitlesLiveInRowZero) {
    // A column title and its row 0 cell are the same text, read or written from either side.
    grid.Columns(2).SetTitle("Hour");
    EXPECT_EQ(grid.Cells(2, 0), "Hour");
    grid.SetCells(3, 0, "Min");
    EXPECT_EQ(grid.Columns(3).Title(), "Min");
}

TEST_F(ALStringGridTest, NegativeWidthFitsTheWidestTextPlusTextHeight) {
    TALGridColumn& column = grid.Columns(1);
    QFont big = grid.font();
    big.setPixelSize(20);
    column.SetFont(big);
    grid.SetCells(1, 1, "short");
    grid.SetCells(1, 2, "a much longer text");
    // A negative width makes the column fit its widest cell: the text advance in the column's font
    // plus that font's height.
    column.SetWidth(-1);
    const QFontMetrics metrics(big);
    EXPECT_EQ(grid.ColWidth(1), metrics.horizontalAdvance("a much longer text") + metrics.height());
    grid.SetCells(1, 3, "the longest text of them all");
    // The fitted width follows later cell changes.
    EXPECT_EQ(grid.ColWidth(1), metrics.horizontalAdvance("the longest text of them all") + metrics.height());
    // A positive width ends the fitting.
    column.SetWidth(40);
    EXPECT_EQ(grid.ColWidth(1), 40);
}

TEST_F(ALStringGridTest, ColumnColourFollowsTheGridUntilSet) {
    TALGridColumn& column = grid.Columns(2);
    // A new column follows the grid colour.
    EXPECT_TRUE(column.ParentColor());
    grid.SetColor(Qt::yellow);
    EXPECT_EQ(column.Color(), QColor(Qt::yellow));
    // Setting the column's own colour detaches it from later grid changes until
    // SetParentColor(true).
    column.SetColor(Qt::green);
    EXPECT_FALSE(column.ParentColor());
    grid.SetColor(Qt::cyan);
    EXPECT_EQ(column.Color(), QColor(Qt::green));
    column.SetParentColor(true);
    EXPECT_EQ(column.Color(), QColor(Qt::cyan));
}

TEST_F(ALStringGridTest, DefaultDrawingFillsByStateAndAlignsText) {
    grid.Columns(2).SetColor(Qt::green);
    // A selection at (1,1) keeps the cells in columns 2 and 3 unselected.
    grid.SetSelection({1, 1, 1, 1});
    EXPECT_EQ(Pixel(2, 2), QColor(Qt::green));
    EXPECT_EQ(Pixel(0, 2), grid.palette().color(QPalette::Button));  // fixed column
    EXPECT_EQ(Pixel(2, 0), grid.palette().color(QPalette::Button));  // fixed row
    grid.SetSelection({2, 2, 3, 3});
    // (3,3) is inside the selection but not its focus corner, so it reports gdSelected alone and
    // fills with the highlight colour.
    EXPECT_EQ(grid.DrawState(3, 3), gdSelected);
    EXPECT_EQ(Pixel(3, 3), grid.palette().color(QPalette::Highlight));

    grid.SetSelection({1, 1, 1, 1});
    grid.SetCells(2, 2, "WW");
    grid.SetCells(3, 2, "WW");
    grid.Columns(3).SetAlignment(Qt::AlignRight);
    const auto [leftGap, rightGapLeftAligned] = TextExtent(2, 2);
    // Left-aligned text starts about 2 pixels in, and its right gap exceeds 10 because "WW" is
    // much narrower than 60 pixels.
    EXPECT_GE(leftGap, 2);
    EXPECT_LE(leftGap, 4);
    EXPECT_GT(rightGapLeftAligned, 10);
    const auto [leftGapRightAligned, rightGap] = TextExtent(3, 2);
    EXPECT_GE(rightGap, 1);  // the margin is 2; a "W" may ink a pixel past its advance
    EXPECT_LE(rightGap, 4);
    EXPECT_GT(leftGapRightAligned, 10);
}

TEST_F(ALStringGridTest, DrawCellEventComesAfterTheDefaultDrawing) {
    QList<std::tuple<int, int, TGridDrawState>> calls;
    QObject::connect(&grid, &TALStringGrid::DrawCell,
                     [&](QPainter* canvas, int col, int row, const QRect& rect, TGridDrawState state) {
                         calls.append({col, row, state});
                         // Records each call and paints cell (2,3) red over whatever was drawn.
                         if (col == 2 && row == 3) canvas->fillRect(rect, Qt::red);
                     });
    grid.SetSelection({1, 2, 1, 2});
    // The red shows, so the signal handler runs after the default fill.
    EXPECT_EQ(Pixel(2, 3), QColor(Qt::red));
    EXPECT_TRUE(calls.contains(std::make_tuple(0, 0, gdFixed)));
    EXPECT_TRUE(calls.contains(std::make_tuple(1, 2, gdSelected)));
    // A plain cell reports state 0.
    EXPECT_TRUE(calls.contains(std::make_tuple(3, 3, 0)));
}

TEST_F(ALStringGridTest, MouseSelectsRectanglesOnlyWithTheLeftButtonOutsideFixedCells) {
    QWidget* view = grid.viewport();
    // Dragging from (1,1) to (3,2) selects the rectangle between them.
    QTest::mousePress(view, Qt::LeftButton, {}, grid.CellRect(1, 1).center());
    QTest::mouseMove(view, grid.CellRect(3, 2).center());
    QTest::mouseRelease(view, Qt::LeftButton, {}, grid.CellRect(3, 2).center());
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 3, 2}));

    // A right click, a click in the fixed column and a click in the fixed row each leave the
    // selection unchanged.
    QTest::mouseClick(view, Qt::RightButton, {}, grid.CellRect(3, 3).center());
    QTest::mouseClick(view, Qt::LeftButton, {}, grid.CellRect(0, 3).center());
    QTest::mouseClick(view, Qt::LeftButton, {}, grid.CellRect(2, 0).center());
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 3, 2}));

    // A plain left click collapses the selection to one cell and makes it current.
    QTest::mouseClick(view, Qt::LeftButton, {}, grid.CellRect(2, 3).center());
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 3, 2, 3}));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(ALStringGridTest, TypedCharactersRaiseKeyPressAndMoveNothing) {
    grid.SetCells(3, 3, "x");
    grid.SetSelection({1, 1, 1, 1});
    QSignalSpy keys(&grid, &TALStringGrid::KeyPress);
    test::TypeText(&grid, "xB");
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0][0].value<QChar>(), QChar('x'));
    EXPECT_EQ(keys[1][0].value<QChar>(), QChar('B'));
    // Typed characters only raise KeyPress; the selection stays where it was.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
    // Shift+arrows extend the selection from (1,1).
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    EXPECT_EQ(grid.Cells(1, 1), "");  // never edited in place
}

}  // namespace
}  // namespace velor
