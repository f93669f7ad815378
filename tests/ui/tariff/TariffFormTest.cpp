/*
 * Exercises the tariff editor dialog through its real widgets, looked up by object name, and
 * checks both what it shows and the bytes it writes into the fixture's TTariff. Each test opens a
 * form on the fixture's tariff and temporary folder and drives it by mouse, keyboard or button
 * clicks. It then compares the grids, day-kind check boxes, labels and title, or the raw tariff
 * bytes, against expected values. File dialogs and message boxes go through RecordingDialogs: its
 * queued file names answer the load and save dialogs, and its recorded messages are checked
 * afterwards. Tests of EditTariff run its modal loop and act on the form from a zero-delay timer.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "core/TariffDays.h"
#include "i18n/Languages.h"
#include "support/KeyInput.h"
#include "support/QtTestSupport.h"
#include "tariff/TariffModel.h"
#include "ui/tariff/TariffFrm.h"

namespace velor {
namespace {

using test::TypeChar;

using test::RecordingDialogs;

// Object-name prefixes of the four day-kind check boxes, in the order working days, Saturdays,
// Sundays, holidays. A box's full name appends the table number 1 to 4. This order is also the
// order of the two-bit fields of When, highest bits first.
constexpr const char* kKinds[] = {"chbW", "chbSa", "chbSu", "chbH"};

// Copies the tariff's raw object bytes so that two tariffs, or a tariff and a file's contents, can
// be compared whole.
std::string Bytes(const TTariff& tariff) {
    return std::string(reinterpret_cast<const char*>(&tariff), sizeof tariff);
}

// Creates or truncates the file and writes the bytes; a failed open is reported by the assertion
// and nothing is written.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Same raw bytes as Bytes, as a QByteArray for WriteFile, so a tariff file written here is exactly
// sizeof(TTariff) bytes, 1158 as the save test asserts.
QByteArray FileBytes(const TTariff& tariff) {
    return QByteArray(reinterpret_cast<const char*>(&tariff), int(sizeof tariff));
}

// Everything the editor shows of a tariff.
struct TDisplay {
    // All 4 × 13 × 25 cells, header row and month column included, stored table by table and row
    // by row within each table.
    QStringList cells;
    QString id;
    QString title;
    // Check states in table-major order: index (table − 1) × 4 + the kind's position in kKinds, so
    // table 1 Saturdays is index 1.
    QList<bool> checks;
    QStringList labels;
    // The defaulted comparison lets a whole display be compared at once, as the short-file test
    // does before and after a failed load.
    bool operator==(const TDisplay&) const = default;
};

class TariffFormTest : public ::testing::Test {
protected:
    // Every test starts in Polish with the default tariff, so the expected strings are Polish
    // unless a test loads English. The temporary directory serves as the program folder handed to
    // the form.
    void SetUp() override {
        LoadLanguage(kPolish);
        tariff = DefaultTariff();
        ASSERT_TRUE(dir.isValid());
    }
    // The language is global state and some tests switch to English, so Polish is restored for the
    // next test.
    void TearDown() override { LoadLanguage(kPolish); }

    // The form edits the fixture's tariff directly and uses the temporary directory as its folder.
    // It is shown so that painting, focus and visibility checks work.
    std::unique_ptr<TTariffForm> Open() {
        auto form = std::make_unique<TTariffForm>(tariff, dir.path());
        form->show();
        return form;
    }
    static TALStringGrid* Grid(QWidget* form, int table) {
        return form->findChild<TALStringGrid*>(QString("asgTable%1").arg(table));
    }
    // Box(form, "chbSa", 2) finds chbSa2, the Saturday box of table 2.
    static QCheckBox* Box(QWidget* form, const char* kind, int table) {
        return form->findChild<QCheckBox*>(QString(kind) + QString::number(table));
    }
    template <typename T>
    static T* Child(QWidget* form, const QString& name) {
        return form->findChild<T*>(name);
    }
    static void MouseClickBox(QCheckBox* box, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(box, button, {}, QPoint(6, box->height() / 2));  // on the indicator
    }
    // Gathers every visible piece of tariff state, so comparing two displays tells whether an
    // action changed anything on screen.
    static TDisplay Display(QWidget* form) {
        TDisplay display;
        for (int t = 1; t <= 4; ++t) {
            for (int row = 0; row < 13; ++row) {
                for (int col = 0; col < 25; ++col) display.cells << Grid(form, t)->Cells(col, row);
            }
            for (const char* kind : kKinds) display.checks << Box(form, kind, t)->isChecked();
            display.labels << Child<QLabel>(form, QString("lblTable%1").arg(t))->text();
        }
        display.id = Child<QLineEdit>(form, "edtTariffId")->text();
        display.title = form->windowTitle();
        return display;
    }
    // The colour a cell is drawn with, away from its text and focus frame.
    static QColor CellColor(TALStringGrid* grid, int col, int row) {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect rect = grid->CellRect(col, row);
        return image.pixelColor(rect.left() + 4, rect.top() + 4);
    }
    // Turns the RGB value that ZoneColor gives for a zone letter into a QColor for pixel
    // comparisons.
    static QColor Zone(char zone) { return QColor::fromRgb(*ZoneColor(zone)); }

    TTariff tariff{};
    QTemporaryDir dir;
    RecordingDialogs dialogs;
};

TEST_F(TariffFormTest, CreatesPagesGridsAndTexts) {
    auto form = Open();
    // The form opens at its fixed size of 708×449, the same size DialogFitTest expects on a full
    // HD screen.
    EXPECT_EQ(form->size(), QSize(708, 449));
    auto* pages = Child<QTabWidget>(form.get(), "pgcTariff");
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->tabText(2), "Tabela 3");
    TALStringGrid* grid = Grid(form.get(), 1);
    EXPECT_EQ(grid->size(), QSize(701, 300));
    // 25 columns are the month names plus 24 hours, and 13 rows are the header plus 12 months, so
    // cell (col, row) is hour col − 1 of month row.
    EXPECT_EQ(grid->ColCount(), 25);
    EXPECT_EQ(grid->RowCount(), 13);
    EXPECT_EQ(grid->ColWidth(0), 122);
    EXPECT_EQ(grid->ColWidth(24), 23);
    EXPECT_EQ(grid->CellRect(5, 5).height(), 22);
    EXPECT_EQ(grid->Cells(0, 0), "Miesiąc / Godz.");
    EXPECT_EQ(grid->Cells(1, 0), "0");
    EXPECT_EQ(grid->Cells(24, 0), "23");
    EXPECT_EQ(grid->Cells(0, 1), "Styczeń");
    EXPECT_EQ(grid->Cells(0, 12), "Grudzień");
    EXPECT_EQ(grid->Cells(17, 1), "B");  // January 16:00
    EXPECT_EQ(grid->Cells(17, 7), "C");  // July 16:00
    EXPECT_EQ(Child<QGroupBox>(form.get(), "gbTable2")->title(), "Tabela 2 obowiązuje w:");
    EXPECT_EQ(Box(form.get(), "chbW", 1)->text(), "Dni robocze");
    EXPECT_EQ(Box(form.get(), "chbH", 4)->text(), "Święta");
    EXPECT_EQ(Child<QLabel>(form.get(), "lblTable2")->text(),
              "Tabela 2 obowiązuje w dni: Soboty Niedziele Święta");
    EXPECT_EQ(Child<QLabel>(form.get(), "lblTariffId")->text(), "Identyfikator taryfy:");
    EXPECT_EQ(Child<QLineEdit>(form.get(), "edtTariffId")->text(), "B23");
    // The identifier is limited to 5 characters, matching the five Id bytes.
    EXPECT_EQ(Child<QLineEdit>(form.get(), "edtTariffId")->maxLength(), 5);
    EXPECT_EQ(Child<QPushButton>(form.get(), "btnLoad")->text(), "Wczytaj");
    EXPECT_EQ(Child<QPushButton>(form.get(), "btnSave")->text(), "Zapisz");
    EXPECT_EQ(Child<QPushButton>(form.get(), "btnCancel")->text(), "Anuluj");
    EXPECT_EQ(Child<QPushButton>(form.get(), "btnOK")->text(), "OK");
    EXPECT_TRUE(Child<QPushButton>(form.get(), "btnOK")->isEnabled());
    EXPECT_EQ(Child<QAction>(form.get(), "pmiZonesA")->text(), "A - Strefa 1");
    EXPECT_EQ(Child<QAction>(form.get(), "pmiZonesD")->text(), "D - Strefa 4");
    // Cells are never edited in place; zones change only through letter keys and the popup menu.
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A form opened after LoadLanguage(kEnglish) builds its texts in English.
    LoadLanguage(kEnglish);
    auto english = Open();
    EXPECT_EQ(Grid(english.get(), 1)->Cells(0, 0), "Month / Hour");
    EXPECT_EQ(Child<QAction>(english.get(), "pmiZonesB")->text(), "B - Tariff 2");
    EXPECT_EQ(Child<QTabWidget>(english.get(), "pgcTariff")->tabText(0), "Table 1");
}

TEST_F(TariffFormTest, LetterKeySetsTheSelectionAndColoursIt) {
    auto form = Open();
    // Activating the window lets the grid take keyboard focus, which the focused-cell draw state
    // checked below depends on.
    QApplication::setActiveWindow(form.get());
    TALStringGrid* grid = Grid(form.get(), 1);
    grid->setFocus();
    grid->SetSelection({3, 2, 6, 4});  // hours 2..5 of February..April
    // The current cell is the top-left corner of the selection.
    ASSERT_EQ(grid->Col(), 3);
    ASSERT_EQ(grid->Row(), 2);
    // A cell just right of the block, kept to prove that the letter changes nothing outside the
    // selection.
    const QString before = grid->Cells(7, 2);

    TypeChar(grid, 'b');
    for (int col = 3; col <= 6; ++col) {
        for (int row = 2; row <= 4; ++row) EXPECT_EQ(grid->Cells(col, row), "B") << col << "," << row;
    }
    EXPECT_EQ(grid->Cells(7, 2), before);
    // Row 5 (May) lies below the block and keeps its default "C".
    EXPECT_EQ(grid->Cells(3, 5), "C");
    // The focused cell keeps its zone colour; the rest of the block is black while selected.
    EXPECT_EQ(grid->DrawState(3, 2), gdSelected | gdFocused);
    EXPECT_EQ(CellColor(grid, 3, 2), Zone('B'));
    // Inside the block but not focused, so the cell is drawn black.
    EXPECT_EQ(CellColor(grid, 5, 3), QColor(Qt::black));
    EXPECT_EQ(CellColor(grid, 7, 2), Zone('C'));
    // Column 0 is fixed and is painted with the button colour.
    EXPECT_EQ(CellColor(grid, 0, 2), form->palette().color(QPalette::Button));

    // Moving the selection away shows the former block in its new zone colour.
    grid->SetSelection({10, 10, 10, 10});
    EXPECT_EQ(CellColor(grid, 5, 3), Zone('B'));

    // Upper case works as well; other keys change nothing.
    TypeChar(grid, 'D');
    EXPECT_EQ(grid->Cells(10, 10), "D");
    EXPECT_EQ(CellColor(grid, 10, 10), Zone('D'));
    // 'e' is not a zone letter and '1' is not a letter; neither changes the cell.
    TypeChar(grid, 'e');
    TypeChar(grid, '1');
    EXPECT_EQ(grid->Cells(10, 10), "D");
    // Lower- and upper-case keys each map to the upper-case zone letter and its colour.
    const struct {
        char key;
        char zone;
    } keys[] = {{'a', 'A'}, {'C', 'C'}};
    for (const auto& k : keys) {
        TypeChar(grid, k.key);
        EXPECT_EQ(grid->Cells(10, 10), QString(QChar(k.zone)));
        EXPECT_EQ(CellColor(grid, 10, 10), Zone(k.zone));
    }
}

TEST_F(TariffFormTest, PopupOnPage3ChangesGrid3Only) {
    auto form = Open();
    auto* pages = Child<QTabWidget>(form.get(), "pgcTariff");
    // Page index 2 is table 3.
    pages->setCurrentIndex(2);
    auto* menu = Child<QMenu>(form.get(), "pmZones");
    // The shared popup menu's Tag holds the current page's table number (index + 1), which selects
    // the grid the menu acts on.
    EXPECT_EQ(menu->property("Tag").toInt(), 3);
    // The shared controls moved onto page 3.
    EXPECT_EQ(Child<QLineEdit>(form.get(), "edtTariffId")->parentWidget()->objectName(), "tshTable3");
    EXPECT_EQ(Child<QLabel>(form.get(), "lblTable4")->parentWidget()->objectName(), "tshTable3");

    // Snapshot of the zone cells of the other three grids, without header row and month column, to
    // compare after the menu action.
    QStringList others;
    for (int t : {1, 2, 4}) {
        for (int row = 1; row < 13; ++row) {
            for (int col = 1; col < 25; ++col) others << Grid(form.get(), t)->Cells(col, row);
        }
    }
    TALStringGrid* grid = Grid(form.get(), 3);
    grid->SetSelection({20, 11, 24, 12});
    // A right click keeps the selection and opens the menu.
    const QPoint inside = grid->CellRect(2, 2).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, inside);
    EXPECT_EQ(grid->Selection(), (TGridRect{20, 11, 24, 12}));
    // The context menu event is sent separately to open the menu at the clicked point.
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, grid->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(grid->viewport(), &event);
    EXPECT_TRUE(menu->isVisible());
    // Triggering pmiZonesD writes zone D into every selected cell of grid 3 only.
    Child<QAction>(form.get(), "pmiZonesD")->trigger();
    // Hidden explicitly so the popup does not stay open into the later steps.
    menu->hide();

    for (int col = 1; col < 25; ++col) {
        for (int row = 1; row < 13; ++row) {
            // The block is columns 20 to 24 (hours 19 to 23) and rows 11 and 12 (November,
            // December). This test expects every other cell of table 3 to hold A.
            const bool inBlock = col >= 20 && row >= 11;
            EXPECT_EQ(grid->Cells(col, row), inBlock ? "D" : "A") << col << "," << row;
        }
    }
    QStringList othersAfter;
    for (int t : {1, 2, 4}) {
        for (int row = 1; row < 13; ++row) {
            for (int col = 1; col < 25; ++col) othersAfter << Grid(form.get(), t)->Cells(col, row);
        }
    }
    EXPECT_EQ(othersAfter, others);

    // Back on page 1, both the Tag and the shared controls follow the page.
    pages->setCurrentIndex(0);
    EXPECT_EQ(menu->property("Tag").toInt(), 1);
    EXPECT_EQ(Child<QLineEdit>(form.get(), "edtTariffId")->parentWidget()->objectName(), "tshTable1");
}

TEST_F(TariffFormTest, ClickingCheckedSaturdayBoxLeavesSaturdaysWithoutTable) {
    auto form = Open();
    QCheckBox* saturday2 = Box(form.get(), "chbSa", 2);
    auto* ok = Child<QPushButton>(form.get(), "btnOK");
    auto* label2 = Child<QLabel>(form.get(), "lblTable2");
    ASSERT_TRUE(saturday2->isChecked());
    // Clicking a checked box unchecks it and leaves Saturdays in no table.
    MouseClickBox(saturday2);
    EXPECT_FALSE(saturday2->isChecked());
    EXPECT_EQ(label2->text(), "Tabela 2 obowiązuje w dni: Niedziele Święta");
    // OK stays disabled while any day kind has no table, and AllDayKindsAssigned reports the same.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(form->AllDayKindsAssigned());

    // Checking Saturdays on table 4 assigns the kind again and re-enables OK.
    MouseClickBox(Box(form.get(), "chbSa", 4));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(Child<QLabel>(form.get(), "lblTable4")->text(), "Tabela 4 obowiązuje w dni: Soboty");
}

TEST_F(TariffFormTest, MouseDownOnHolidayBoxUnchecksTheOtherTables) {
    auto form = Open();
    for (int t : {1, 4}) Box(form.get(), "chbH", t)->setChecked(true);  // as the keyboard could leave them
    // A left click on one table's box unchecks the same kind on every other table, including table
    // 2's default holiday, so each kind ends up in one table.
    MouseClickBox(Box(form.get(), "chbH", 3));
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(Box(form.get(), "chbH", t)->isChecked(), t == 3) << t;
    EXPECT_EQ(Child<QLabel>(form.get(), "lblTable2")->text(), "Tabela 2 obowiązuje w dni: Soboty Niedziele");
    EXPECT_EQ(Child<QLabel>(form.get(), "lblTable3")->text(), "Tabela 3 obowiązuje w dni: Święta");

    // A right-button press still takes the kind from the other tables but toggles nothing.
    MouseClickBox(Box(form.get(), "chbSu", 1), Qt::RightButton);
    // Sundays thus end up in no table, which disables OK.
    for (int t = 1; t <= 4; ++t) EXPECT_FALSE(Box(form.get(), "chbSu", t)->isChecked()) << t;
    EXPECT_FALSE(Child<QPushButton>(form.get(), "btnOK")->isEnabled());

    // By keyboard two tables can hold one kind; the higher one is stored.
    QCheckBox* sunday4 = Box(form.get(), "chbSu", 4);
    QCheckBox* sunday2 = Box(form.get(), "chbSu", 2);
    // Space toggles only the focused box and clears no other, so Sundays end up on both tables 2
    // and 4.
    for (QCheckBox* box : {sunday4, sunday2}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    EXPECT_TRUE(sunday2->isChecked() && sunday4->isChecked());
    Child<QPushButton>(form.get(), "btnOK")->click();
    // Each two-bit field holds table − 1, working days at bits 6–7 down to holidays at bits 0–1.
    // Working days table 1 → 0, Saturdays table 2 → 1 × 16, Sundays the higher table 4 → 3 × 4,
    // holidays table 3 → 2, giving 0 + 16 + 12 + 2 = 30.
    EXPECT_EQ(tariff.When, 0 * 64 + 1 * 16 + 3 * 4 + 2);
}

TEST_F(TariffFormTest, WhenE4IsShownAsTables4321) {
    // 0xE4 is binary 11 10 01 00, fields 3, 2, 1, 0 for working days, Saturdays, Sundays and
    // holidays, which are tables 4, 3, 2, 1 as checked below.
    tariff.When = 0xE4;
    auto form = Open();
    const int expected[] = {4, 3, 2, 1};  // working days, Saturdays, Sundays, holidays
    for (int kind = 0; kind < 4; ++kind) {
        for (int t = 1; t <= 4; ++t)
            EXPECT_EQ(Box(form.get(), kKinds[kind], t)->isChecked(), t == expected[kind]);
    }
    EXPECT_EQ(Child<QLabel>(form.get(), "lblTable4")->text(), "Tabela 4 obowiązuje w dni: Robocze");
    EXPECT_EQ(Child<QLabel>(form.get(), "lblTable1")->text(), "Tabela 1 obowiązuje w dni: Święta");
    // StoreTariff writes the boxes back into When, so the value makes the round trip unchanged.
    form->StoreTariff();
    EXPECT_EQ(tariff.When, 0xE4);
}

TEST_F(TariffFormTest, IdentifierIsCutToFiveBytesAndZeroPadded) {
    auto form = Open();
    auto* edit = Child<QLineEdit>(form.get(), "edtTariffId");
    const struct {
        QString typed;
        std::string stored;
        QString name;
    } cases[] = {
        {"ABCDEFG", std::string("ABCDE", 5), "ABCDE"},
        {"T7", std::string("T7\0\0\0", 5), "T7"},
        {"", std::string(5, '\0'), ""},
        {"ŁÓDŹ",
         std::string("\xA3\xD3"
                     "D\x8F\0",
                     5),
         "ŁÓDŹ"},  // Windows-1250
    };
    // Each case clears the edit and types afresh, stores, then checks the five stored Id bytes and
    // the name TariffName gives back.
    for (const auto& c : cases) {
        edit->clear();
        test::TypeText(edit, c.typed);
        form->StoreTariff();
        EXPECT_EQ(std::string(tariff.Id.data(), 5), c.stored) << c.typed.toStdString();
        EXPECT_EQ(form->TariffName(), c.name);
    }
    // Shown back from the bytes.
    form->ShowTariff();
    EXPECT_EQ(edit->text(), "ŁÓDŹ");
}

TEST_F(TariffFormTest, ZeroFirstByteOpensTheDefaultTariff) {
    // The tariff starts all zero with only a table byte, When and the identifier set, yet the
    // editor shows the default tariff B23 instead of these values.
    tariff = TTariff{};
    tariff.Tables[2][5][5] = 'D';
    tariff.When = 0xE4;
    StoreTariffId(tariff, "QQ");
    const TTariff before = tariff;
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Taryfa - B23");
    EXPECT_EQ(form->TariffName(), "B23");
    EXPECT_EQ(Child<QLineEdit>(form.get(), "edtTariffId")->text(), "B23");
    EXPECT_EQ(Grid(form.get(), 1)->Cells(1, 1), "C");
    EXPECT_EQ(Grid(form.get(), 1)->Cells(8, 1), "A");
    EXPECT_EQ(Grid(form.get(), 3)->Cells(6, 6), "A");
    EXPECT_TRUE(Box(form.get(), "chbW", 1)->isChecked());
    EXPECT_TRUE(Box(form.get(), "chbH", 2)->isChecked());
    EXPECT_EQ(Bytes(tariff), Bytes(before));  // nothing stored before OK
    Child<QPushButton>(form.get(), "btnOK")->click();
    // OK stores the whole default tariff, not the values passed in.
    EXPECT_EQ(Bytes(tariff), Bytes(DefaultTariff()));
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(TariffFormTest, OtherBytesAreShownAndStoredBack) {
    // Bytes that are not zone letters, placed in table 2, January, hours 5 and 6, which are grid
    // columns 6 and 7 of row 1.
    tariff.Tables[1][0][5] = 'Z';
    tariff.Tables[1][0][6] = char(0xE9);
    auto form = Open();
    TALStringGrid* grid = Grid(form.get(), 2);
    EXPECT_EQ(grid->Cells(6, 1), "Z");
    // The byte 0xE9 is shown as the character with that code point.
    EXPECT_EQ(grid->Cells(7, 1), QString(QChar(0xE9)));
    // With the selection moved to (12,12), cell (6,1) is neither selected nor focused, so its
    // non-zone letter is painted in the button colour.
    grid->SetSelection({12, 12, 12, 12});
    EXPECT_EQ(CellColor(grid, 6, 1), form->palette().color(QPalette::Button));
    // An empty cell keeps its byte.
    grid->SetCells(8, 1, QString());
    // Changed behind the form after the cell was emptied; StoreTariff leaves it as 'D', so an
    // empty cell writes nothing.
    tariff.Tables[1][0][7] = 'D';
    form->StoreTariff();
    EXPECT_EQ(tariff.Tables[1][0][5], 'Z');
    EXPECT_EQ(tariff.Tables[1][0][6], char(0xE9));
    EXPECT_EQ(tariff.Tables[1][0][7], 'D');
    // With 'Z' and 0xE9 among its table bytes, the tariff is expected not to be TariffDefined.
    EXPECT_FALSE(TariffDefined(tariff));
}

// Runs `act` on the editor once EditTariff has shown it.
bool RunEditor(TTariff& tariff, TTariff& backup, QString& name, const QString& folder,
               const std::function<void(TTariffForm*)>& act) {
    // The zero-delay timer fires once EditTariff's modal loop is running, so the active modal
    // widget is the editor and act can drive it.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TTariffForm*>(QApplication::activeModalWidget());
        if (!form) return;
        act(form);
        // If act left the editor open, it is rejected so that EditTariff returns instead of
        // waiting.
        if (form->isVisible()) form->reject();
    });
    return EditTariff(nullptr, tariff, backup, name, folder);
}

TEST_F(TariffFormTest, CancelAfterLoadingAFileRestoresTheTariff) {
    // A separate tariff with its own id, first zone byte and When, written to a file to be loaded.
    TTariff other = DefaultTariff();
    StoreTariffId(other, "X9");
    other.Tables[0][0][0] = 'D';
    other.When = 0xE4;
    const QString path = dir.filePath("other.tfa");
    WriteFile(path, FileBytes(other));
    const TTariff original = tariff;
    TTariff backup{};
    QString name = "B23";

    // Runs once closing with Cancel and once with the window's close box; both must undo the load.
    for (bool closeBox : {false, true}) {
        // The queued path answers the editor's file dialog.
        dialogs.fileNames.enqueue(path);
        QString shownTitle, captionAtOpen;
        const bool ok = RunEditor(tariff, backup, name, dir.path(), [&](TTariffForm* form) {
            captionAtOpen = form->windowTitle();
            Child<QPushButton>(form, "btnLoad")->click();
            shownTitle = form->windowTitle();
            EXPECT_EQ(Bytes(tariff), Bytes(other));  // loading writes the working tariff at once
            if (closeBox) {
                form->close();
            } else {
                Child<QPushButton>(form, "btnCancel")->click();
            }
        });
        EXPECT_FALSE(ok);
        // At open the caption names the current tariff; after a load it switches to the "Taryfa -
        // id" form.
        EXPECT_EQ(captionAtOpen, "Wg taryfy: B23");
        EXPECT_EQ(shownTitle, "Taryfa - X9");
        // Loading overwrote tariff, but cancelling restores the original bytes, which backup also
        // holds, and leaves name unchanged.
        EXPECT_EQ(Bytes(tariff), Bytes(original)) << closeBox;
        EXPECT_EQ(Bytes(backup), Bytes(original));
        EXPECT_EQ(name, "B23");
    }
}

TEST_F(TariffFormTest, OkHandsTheNameToTheMainWindow) {
    TTariff backup{};
    QString name = "B23";
    const bool ok = RunEditor(tariff, backup, name, dir.path(), [&](TTariffForm* form) {
        // setText changes the id without typing; OK stores it in tariff.Id and hands it back
        // through name.
        Child<QLineEdit>(form, "edtTariffId")->setText("G11");
        Child<QPushButton>(form, "btnOK")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, "G11");
    // TariffLabelText builds the main window's label from that name.
    EXPECT_EQ(TariffLabelText(name.toStdString()), "Taryfa: G11");
    EXPECT_EQ(TariffName(tariff.Id), "G11");
}

TEST_F(TariffFormTest, ShortFileFailsAndChangesNothingLongFileLoadsItsStart) {
    auto form = Open();
    const TDisplay before = Display(form.get());
    const TTariff original = tariff;

    // 1000 bytes, fewer than the 1158 a tariff takes, so the load fails.
    WriteFile(dir.filePath("short.tfa"), QByteArray(1000, 'A'));
    dialogs.fileNames.enqueue(dir.filePath("short.tfa"));
    Child<QPushButton>(form.get(), "btnLoad")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Błąd");
    EXPECT_EQ(dialogs.messages[0].text, "Nie można wczytać pliku z taryfą!");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    // A failed load changes neither the display nor the tariff.
    EXPECT_EQ(Display(form.get()), before);
    EXPECT_EQ(Bytes(tariff), Bytes(original));
    EXPECT_EQ(dialogs.fileDialogFolders[0], dir.path());  // no "Taryfy" folder: the program folder
    EXPECT_EQ(dialogs.fileDialogFilters[0], "Taryfy (*.tfa)");
    EXPECT_EQ(dialogs.fileDialogSuffixes[0], "tfa");

    TTariff other = DefaultTariff();
    StoreTariffId(other, "LONG1");
    other.Tables[3][11][23] = 'B';
    other.When = 0x00;
    // The 1158 tariff bytes followed by 842 filler bytes, 2000 in all; only the first 1158 are
    // taken.
    WriteFile(dir.filePath("long.tfa"), FileBytes(other) + QByteArray(2000 - 1158, 'Z'));
    dialogs.fileNames.enqueue(dir.filePath("long.tfa"));
    Child<QPushButton>(form.get(), "btnLoad")->click();
    // Still only the earlier message, so the long file loads without error.
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(Bytes(tariff), Bytes(other));
    EXPECT_EQ(form->windowTitle(), "Taryfa - LONG1");
    EXPECT_EQ(Child<QLineEdit>(form.get(), "edtTariffId")->text(), "LONG1");
    EXPECT_EQ(Grid(form.get(), 4)->Cells(24, 12), "B");
    // When 0 puts every day kind in table 1.
    for (const char* kind : kKinds) EXPECT_TRUE(Box(form.get(), kind, 1)->isChecked()) << kind;

    // Cancelling the dialog does nothing.
    const TDisplay loaded = Display(form.get());
    // No file name is queued, so the file dialog is cancelled.
    Child<QPushButton>(form.get(), "btnLoad")->click();
    EXPECT_EQ(Display(form.get()), loaded);
}

TEST_F(TariffFormTest, SaveThenLoadGivesTheSameDisplay) {
    auto form = Open();
    TALStringGrid* grid = Grid(form.get(), 2);
    Child<QTabWidget>(form.get(), "pgcTariff")->setCurrentIndex(1);
    // Columns 5 to 9 and rows 3 to 8: hours 4 to 8 of March to August on table 2.
    grid->SetSelection({5, 3, 9, 8});
    TypeChar(grid, 'd');
    // Four characters, stored with one zero pad byte as checked below.
    Child<QLineEdit>(form.get(), "edtTariffId")->setText("Zima");
    // A mouse click moves working days from table 1 to table 3.
    MouseClickBox(Box(form.get(), "chbW", 3));
    MouseClickBox(Box(form.get(), "chbSa", 2));  // Saturdays without a table: saved as table 1
    const TDisplay saved = Display(form.get());

    // A name without an extension gets ".tfa" added, as the file opened below shows.
    dialogs.fileNames.enqueue(dir.filePath("winter"));
    Child<QPushButton>(form.get(), "btnSave")->click();
    // No message means the save succeeded.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QFile file(dir.filePath("winter.tfa"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 5 Id bytes + 4 tables × 12 months × 24 hours + 1 When byte = 1158.
    ASSERT_EQ(bytes.size(), 1158);
    EXPECT_EQ(bytes.left(5), QByteArray("Zima\0", 5));
    // Working days table 3 → 2 × 64, Saturdays unassigned → 0, Sundays and holidays table 2 → 1 ×
    // 4 and 1, so 128 + 0 + 4 + 1 = 133.
    EXPECT_EQ(uint8_t(bytes[1157]), 2 * 64 + 0 * 16 + 1 * 4 + 1);
    EXPECT_EQ(bytes[5 + 288 + 3 * 24 + 5], 'D');  // table 2, April, 05:00
    // The saved file matches, byte for byte, the tariff the form stored.
    EXPECT_EQ(Bytes(tariff), bytes.toStdString());
    EXPECT_EQ(form->windowTitle(), "Taryfa - Zima");

    // Another editor on another tariff loads it back.
    TTariff otherTariff = DefaultTariff();
    // A second form on a separate tariff, never shown, loads the file back.
    TTariffForm other(otherTariff, dir.path());
    dialogs.fileNames.enqueue(dir.filePath("winter.tfa"));
    Child<QPushButton>(&other, "btnLoad")->click();
    TDisplay loaded = Display(&other);
    TDisplay expected = saved;
    expected.title = "Taryfa - Zima";
    // Saturdays come back in table 1, where the unassigned kind was stored.
    expected.checks[0 * 4 + 1] = true;
    expected.labels[0] = "Tabela 1 obowiązuje w dni: Soboty";
    // Compared field by field so that a failure points at the part that differs.
    EXPECT_EQ(loaded.cells, expected.cells);
    EXPECT_EQ(loaded.id, expected.id);
    EXPECT_EQ(loaded.checks, expected.checks);
    EXPECT_EQ(loaded.labels, expected.labels);
    EXPECT_EQ(loaded.title, expected.title);
}

TEST_F(TariffFormTest, SaveKeepsAnotherExtensionAndReportsFailures) {
    LoadLanguage(kEnglish);
    // With a TOU folder inside the program folder, the file dialog starts there.
    ASSERT_TRUE(QDir(dir.path()).mkdir("TOU"));
    auto form = Open();
    // An explicit ".bak" extension is kept, neither replaced nor extended.
    dialogs.fileNames.enqueue(dir.filePath("copy.bak"));
    Child<QPushButton>(form.get(), "btnSave")->click();
    EXPECT_TRUE(QFile::exists(dir.filePath("copy.bak")));
    EXPECT_FALSE(QFile::exists(dir.filePath("copy.bak.tfa")));
    EXPECT_EQ(dialogs.fileDialogFolders[0], QDir(dir.path()).filePath("TOU"));
    EXPECT_EQ(dialogs.fileDialogFilters[0], "TOUs (*.tfa)");

    // A path in a folder that does not exist cannot be written, so saving reports an error and the
    // form stays open.
    dialogs.fileNames.enqueue(dir.filePath("missing/x.tfa"));
    Child<QPushButton>(form.get(), "btnSave")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].text, "Unable to save TOU file!");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TariffFormTest, ZoneBOfRelay1AfterOkClosesJulyWorkingDayEvenings) {
    tariff = TTariff{};  // opens with the default tariff, which OK stores
    TTariff backup{};
    QString name;
    ASSERT_TRUE(RunEditor(tariff, backup, name, dir.path(),
                          [](TTariffForm* form) { Child<QPushButton>(form, "btnOK")->click(); }));
    EXPECT_EQ(name, "B23");
    ASSERT_TRUE(TariffDefined(tariff));

    // Inverted mode flips every minute of the result.
    for (bool inverted : {false, true}) {
        TRelayDays days{};
        // Fills the relay days from the stored tariff for zone B.
        SetTariffDays(days, tariff, 'B', inverted);
        // Zero-based indexes as the names give them: July is month 6, and the weekday indexes 2
        // and 6 are taken as Wednesday and Sunday.
        const int july = 6, wednesday = 2, sunday = 6;
        for (int minute = 0; minute < kMinutesPerDay; ++minute) {
            // Zone B is expected from 19:00 up to 22:00 (minutes 1140 to 1319) on a July working
            // day, and never on a Sunday.
            const bool evening = minute >= 19 * 60 && minute < 22 * 60;
            EXPECT_EQ(days[july][wednesday][minute / 60][minute % 60], (evening != inverted) ? 1 : 0)
                << minute;
            EXPECT_EQ(days[july][sunday][minute / 60][minute % 60], inverted ? 1 : 0) << minute;
        }
    }
}

}  // namespace
}  // namespace velor
