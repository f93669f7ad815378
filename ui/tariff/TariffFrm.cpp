/*
 * Shows a tariff as one tab per table, each holding a month-by-hour grid of zone letters and check
 * boxes that assign kinds of day to that table. FormCreate fills the grids from FTariff or, when
 * its first byte is zero, from DefaultTariff. StoreTariff copies the cells, the id and the checks
 * back into FTariff, and both OK and Save call it first. The zone menu, the key handler and the
 * draw handler share the zone letters and the colours cached in C; the menu's Tag property names
 * the table it fills. EditTariff copies the tariff before the window opens and restores the copy
 * unless OK closed it.
 */
#include "ui/tariff/TariffFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include "core/FileDialogRules.h"
#include "i18n/Languages.h"
#include "tariff/TariffFile.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/DialogFit.h"
#include "ui/widgets/Dialogs.h"

namespace velor {

namespace {

// Client area in pixels: the tabs take the top 413 px, and the 25 px buttons sit at y = 419,
// ending at 444.
constexpr int kClientWidth = 708;
constexpr int kClientHeight = 449;
// One title column plus one column per hour, titled 0 to 23, and one header row plus one row per
// month; cell (h + 1, m + 1) is hour h of month m.
constexpr int kGridCols = 25;
constexpr int kGridRows = 13;
constexpr char kDefaultName[] = "B23";
// The object-name stems and the captions share the day-kind index used by TDayKindChecks.
constexpr const char* kKindNames[kDayKindGroupCount] = {"chbW", "chbSa", "chbSu", "chbH"};
constexpr TextId kKindTexts[kDayKindGroupCount] = {sWorkingDays, sSaturdays, sSundays, sHolidays};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
// Numbered("asgTable", 2) gives "asgTable2".
QString Numbered(const char* base, int number) {
    return QString::fromLatin1(base) + QString::number(number);
}
// The tariff keeps its id as CP1250 bytes, so they pass through UTF-8 on their way to Qt.
QString FromCp1250(const std::string& bytes) {
    return Q(Cp1250ToUtf8(bytes));
}
// QFile::encodeName gives the path in the file system's local 8-bit encoding, the form the file
// and folder functions take.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

// The controls are built before FormCreate fills them, so every grid, box and menu action already
// exists there.
TTariffForm::TTariffForm(TTariff& tariff, const QString& programFolder, QWidget* parent)
    : QDialog(parent), FTariff(tariff), FProgramFolder(programFolder) {
    CreateControls();
    FormCreate();
}

void TTariffForm::CreateControls() {
    setObjectName("TariffForm");
    QFont controlFont = font();
    controlFont.setStyleHint(QFont::SansSerif);
    controlFont.setPixelSize(11);
    setFont(controlFont);
    setFixedSize(kClientWidth, kClientHeight);
    setModal(true);

    pgcTariff = new QTabWidget(this);
    pgcTariff->setObjectName("pgcTariff");
    pgcTariff->setGeometry(0, 0, kClientWidth, 413);

    // The Tag starts at 1 to match the first tab, because pgcTariffChange is connected only after
    // the tabs are added.
    pmZones = new QMenu(this);
    pmZones->setObjectName("pmZones");
    pmZones->setProperty("Tag", 1);
    // There is one zone action per table, named by 'A' plus the index: zone 2 is "pmiZonesC".
    for (int zone = 0; zone < kTariffTableCount; ++zone) {
        pmiZones[zone] = pmZones->addAction(QString());
        pmiZones[zone]->setObjectName(QStringLiteral("pmiZones") + QChar('A' + zone));
        // Each action passes itself to the shared handler, which takes the letter from its
        // caption.
        connect(pmiZones[zone], &QAction::triggered, this, [this, zone] { pmiZonesAClick(pmiZones[zone]); });
    }

    const QColor buttonFace = palette().color(QPalette::Button);
    for (int t = 0; t < kTariffTableCount; ++t) {
        const int number = t + 1;
        // The page's Tag is its 1-based table number, which pgcTariffChange reads and gives to the
        // zone menu.
        QWidget* page = tshTable[t] = new QWidget;
        page->setObjectName(Numbered("tshTable", number));
        page->setProperty("Tag", number);
        pgcTariff->addTab(page, QString());

        TALStringGrid* grid = asgTable[t] = new TALStringGrid(page);
        grid->setObjectName(Numbered("asgTable", number));
        grid->setGeometry(1, 1, 701, 300);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->SetColCount(kGridCols);
        grid->SetRowCount(kGridRows);
        grid->SetFixedCols(1);
        grid->SetFixedRows(1);
        grid->SetDefaultRowHeight(22);
        grid->SetRangeSelect(true);
        // The title column is 122 px and each hour 23 px: 122 + 24 × 23 = 674 px fits within the
        // 701 px grid.
        for (int col = 0; col < kGridCols; ++col) {
            TALGridColumn& column = grid->Columns(col);
            column.SetWidth(col == 0 ? 122 : 23);
            column.SetColor(buttonFace);
            column.SetAlignment(col == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
            if (col > 0) column.SetTitle(QString::number(col - 1));
        }
        // The selection starts on hour 0 of the first month, the first cell outside the fixed row
        // and column.
        grid->SetSelection({1, 1, 1, 1});
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // A right click opens the shared zone menu at the mouse; the table it fills comes from the
        // menu's Tag, not from this grid.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& pos) { pmZones->popup(grid->viewport()->mapToGlobal(pos)); });
        // The grid is captured because every table's grid shares this draw handler.
        connect(grid, &TALStringGrid::DrawCell, this,
                [this, grid](QPainter* canvas, int col, int row, const QRect& rect, TGridDrawState state) {
                    asgTable1DrawCell(grid, canvas, col, row, rect, state);
                });
        connect(grid, &TALStringGrid::KeyPress, this, &TTariffForm::asgTable1KeyPress);

        QGroupBox* group = gbTable[t] = new QGroupBox(page);
        group->setObjectName(Numbered("gbTable", number));
        group->setGeometry(1, 305, 260, 74);
        for (int kind = 0; kind < kDayKindGroupCount; ++kind) {
            QCheckBox* box = FDayKindBoxes[t][kind] = new QCheckBox(group);
            box->setObjectName(Numbered(kKindNames[kind], number));
            box->setProperty("Tag", number);
            // Two boxes per row: kind 3 sits at x = 10 + 125 = 135, y = 20 + 24 = 44.
            box->setGeometry(10 + (kind % 2) * 125, 20 + (kind / 2) * 24, 120, 20);
            // The filter sees the mouse press before the box toggles, which chbW1MouseDown relies
            // on.
            box->installEventFilter(this);
            // Every toggle, whether by mouse or by setChecked, refreshes the labels and the OK
            // button.
            connect(box, &QCheckBox::toggled, this, &TTariffForm::chbW1Click);
        }
    }

    // One set of these, moved to whichever page is in front.
    for (int t = 0; t < kTariffTableCount; ++t) {
        lblTable[t] = new QLabel(tshTable[0]);
        lblTable[t]->setObjectName(Numbered("lblTable", t + 1));
        lblTable[t]->setGeometry(272, 310 + t * 17, 305, 16);
    }
    lblTariffId = new QLabel(tshTable[0]);
    lblTariffId->setObjectName("lblTariffId");
    lblTariffId->setGeometry(584, 310, 118, 16);
    edtTariffId = new QLineEdit(tshTable[0]);
    edtTariffId->setObjectName("edtTariffId");
    edtTariffId->setGeometry(584, 328, 70, 21);
    edtTariffId->setMaxLength(kTariffIdLength);
    // The buddy lets the label's mnemonic move the focus to the id edit.
    lblTariffId->setBuddy(edtTariffId);

    const auto makeButton = [this](const char* name, int x) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setGeometry(x, 419, 75, 25);
        button->setAutoDefault(false);
        return button;
    };
    btnLoad = makeButton("btnLoad", 6);
    btnSave = makeButton("btnSave", 87);
    btnOK = makeButton("btnOK", kClientWidth - 162);
    btnCancel = makeButton("btnCancel", kClientWidth - 81);
    // OK stays disabled until UpdateDayKindLabels finds every kind of day assigned.
    btnOK->setEnabled(false);
    connect(btnLoad, &QPushButton::clicked, this, &TTariffForm::btnLoadClick);
    connect(btnSave, &QPushButton::clicked, this, &TTariffForm::btnSaveClick);
    connect(btnOK, &QPushButton::clicked, this, &TTariffForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the tabs exist, so adding them does not call pgcTariffChange.
    connect(pgcTariff, &QTabWidget::currentChanged, this, &TTariffForm::pgcTariffChange);
    FitDialogToScreen(*this, {btnLoad, btnSave, btnOK, btnCancel});
}

void TTariffForm::FormCreate() {
    setWindowTitle(Q(Text(sTariffCaption)));
    for (int t = 0; t < kTariffTableCount; ++t) {
        const int number = t + 1;
        // The tab caption is the table text followed by a space and the number.
        pgcTariff->setTabText(t, Q(FormatText(Text(sTable) + " %d", {std::to_string(number)})));
        TALStringGrid* grid = asgTable[t];
        grid->Columns(0).SetTitle(Q(Text(sMonthHour)));
        // Row r of the title column gets MonthName(r), with r running 1 to 12 over the data rows.
        for (int row = 1; row < kGridRows; ++row) grid->SetCells(0, row, Q(MonthName(row)));
        gbTable[t]->setTitle(Q(FormatText(sTableAppliesIn, number)));
        for (int kind = 0; kind < kDayKindGroupCount; ++kind) {
            QCheckBox* box = FDayKindBoxes[t][kind];
            box->setText(Q(Text(kKindTexts[kind])));
            NameControl(box, {Q(FormatText(sAccTariffTable, number)), box->text()});
        }
        pmiZones[t]->setText(Q(ZoneItemCaption(number)));
    }
    lblTariffId->setText(Q(Text(sTariffId)));
    NameControl(edtTariffId, {lblTariffId->text()});
    btnLoad->setText(Q(Text(sLoad)));
    btnSave->setText(Q(Text(sSave)));
    btnOK->setText("OK");
    btnCancel->setText(Q(Text(sCancel)));

    // Zone colours are looked up once; drawing then indexes C by the zone letter minus 'A'.
    for (int zone = 0; zone < kTariffTableCount; ++zone) C[zone] = QColor::fromRgb(*ZoneColor(U'A' + zone));

    // Only this one byte tells a tariff from an empty record.
    if (FTariff.Tables[0][0][0] != 0) {
        ShowTariff();
    } else {
        ShowDefaultTariff();
    }
}

// Reads every box into a table-by-kind array, the one source for the labels, the OK button and the
// stored When.
TDayKindChecks TTariffForm::Checks() const {
    TDayKindChecks checks{};
    for (int t = 0; t < kTariffTableCount; ++t) {
        for (int kind = 0; kind < kDayKindGroupCount; ++kind)
            checks[t][kind] = FDayKindBoxes[t][kind]->isChecked();
    }
    return checks;
}

// The boxes' toggled signals fire for each box whose state changes, updating the labels and OK.
void TTariffForm::ShowTariff() {
    edtTariffId->setText(FromCp1250(TariffIdBytes(FTariff)));
    for (int t = 0; t < kTariffTableCount; ++t) {
        for (int m = 0; m < kMonthCount; ++m) {
            // The cast to unsigned char keeps bytes from 0x80 up as U+0080 to U+00FF, and
            // StoreTariff's & 0xFF turns them back into the same byte: 0xE9 becomes U+00E9, then
            // 0xE9 again.
            for (int h = 0; h < kHoursPerDay; ++h) {
                // Any byte is shown as its character, also one that is no zone.
                asgTable[t]->SetCells(h + 1, m + 1,
                                      QString(QChar(static_cast<unsigned char>(FTariff.Tables[t][m][h]))));
            }
        }
    }
    const TDayKindChecks checks = ChecksFromWhen(FTariff.When);
    for (int t = 0; t < kTariffTableCount; ++t) {
        for (int kind = 0; kind < kDayKindGroupCount; ++kind)
            FDayKindBoxes[t][kind]->setChecked(checks[t][kind]);
    }
}

// Shows the built-in tariff under kDefaultName without touching FTariff; its values reach FTariff
// only through StoreTariff.
void TTariffForm::ShowDefaultTariff() {
    FTariffName = kDefaultName;
    setWindowTitle(Q(TariffCaptionText(kDefaultName)));
    const TTariff defaults = DefaultTariff();
    for (int t = 0; t < kTariffTableCount; ++t) {
        for (int m = 0; m < kMonthCount; ++m) {
            for (int h = 0; h < kHoursPerDay; ++h)
                asgTable[t]->SetCells(h + 1, m + 1, QString(QChar(defaults.Tables[t][m][h])));
        }
    }
    const TDayKindChecks checks = ChecksFromWhen(defaults.When);
    for (int t = 0; t < kTariffTableCount; ++t) {
        for (int kind = 0; kind < kDayKindGroupCount; ++kind)
            FDayKindBoxes[t][kind]->setChecked(checks[t][kind]);
    }
    edtTariffId->setText(kDefaultName);
}

// FTariffName is read back from what StoreTariffId stored, so it shows the id as the tariff holds
// it.
void TTariffForm::StoreTariff() {
    const std::string stored = StoreTariffId(FTariff, Utf8ToCp1250(edtTariffId->text().toStdString()));
    FTariffName = FromCp1250(stored);
    for (int t = 0; t < kTariffTableCount; ++t) {
        for (int m = 0; m < kMonthCount; ++m) {
            for (int h = 0; h < kHoursPerDay; ++h) {
                const QString text = asgTable[t]->Cells(h + 1, m + 1);
                // An empty cell keeps the byte it had.
                if (!text.isEmpty()) FTariff.Tables[t][m][h] = static_cast<char>(text[0].unicode() & 0xFF);
            }
        }
    }
    // When is rebuilt in full from the boxes on each store.
    FTariff.When = WhenFromChecks(Checks());
}

// Rewrites each table's label from the current checks and enables OK only while every kind of day
// is assigned.
void TTariffForm::UpdateDayKindLabels() {
    const TDayKindChecks checks = Checks();
    for (int t = 0; t < kTariffTableCount; ++t) lblTable[t]->setText(Q(DayKindLabel(t + 1, checks)));
    btnOK->setEnabled(AllDayKindsAssigned());
}

bool TTariffForm::AllDayKindsAssigned() const {
    return velor::AllDayKindsAssigned(Checks());
}

// A data cell whose first character has a zone colour is filled with that zone's cached colour.
// The title column, the header row, empty cells and other characters keep the button colour.
void TTariffForm::asgTable1DrawCell(TALStringGrid* grid, QPainter* canvas, int col, int row,
                                    const QRect& rect, TGridDrawState state) {
    const QString text = grid->Cells(col, row);
    QColor background = palette().color(QPalette::Button);
    if (row > 0 && col > 0 && !text.isEmpty()) {
        const std::optional<uint32_t> zone = ZoneColor(text[0].unicode());
        if (zone) background = C[ZoneForKey(text[0].unicode()) - 'A'];
    }
    // Only a state equal to gdSelected is drawn white on black; any other state keeps the zone
    // colour.
    const bool selectedOnly = state == gdSelected;
    canvas->fillRect(rect, selectedOnly ? QColor(Qt::black) : background);
    canvas->setPen(selectedOnly ? QColor(Qt::white) : QColor(Qt::black));
    canvas->setFont(grid->font());
    const QFontMetrics metrics(canvas->font());
    // Column 0 is left-aligned and the rest are centred: for a 23 px cell and 7 px of text, x =
    // left + 8. The line box is centred vertically, and the ascent is added because drawText takes
    // the baseline.
    const int x = col == 0 ? rect.left() : rect.left() + (rect.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = rect.top() + (rect.height() - metrics.height()) / 2;
    canvas->drawText(x, y + metrics.ascent(), text);
}

// A zone key fills the selection through the same menu action as a click on it; any key for which
// ZoneForKey returns 0 is ignored.
void TTariffForm::asgTable1KeyPress(QChar key) {
    const char zone = ZoneForKey(key.unicode());
    if (zone != 0) pmiZones[zone - 'A']->trigger();
}

// Fills every cell of the selection, in the table named by the menu's Tag, with the first
// character of the action's caption. A Tag outside 1..kTariffTableCount changes nothing.
void TTariffForm::pmiZonesAClick(QAction* item) {
    const int table = pmZones->property("Tag").toInt();
    if (table >= 1 && table <= kTariffTableCount) {
        TALStringGrid* grid = asgTable[table - 1];
        const TGridRect sel = grid->Selection();
        const QString letter = item->text().left(1);
        for (int col = sel.Left; col <= sel.Right; ++col) {
            for (int row = sel.Top; row <= sel.Bottom; ++row) grid->SetCells(col, row, letter);
        }
    }
    btnOK->setEnabled(AllDayKindsAssigned());
}

// widget() returns null for index -1, when no tab is current.
void TTariffForm::pgcTariffChange(int index) {
    QWidget* page = pgcTariff->widget(index);
    if (!page) return;
    const int tag = page->property("Tag").toInt();
    // The menu's Tag follows the page even when that Tag is out of range; the shared controls then
    // stay where they are.
    pmZones->setProperty("Tag", tag);
    if (tag < 1 || tag > kTariffTableCount) return;
    const std::array<QWidget*, 6> shared = {lblTable[0], lblTable[1], lblTable[2],
                                            lblTable[3], lblTariffId, edtTariffId};
    // setParent hides a widget, so each control is shown again at the same position on its new
    // page.
    for (QWidget* control : shared) {
        const QRect geometry = control->geometry();
        control->setParent(page);
        control->setGeometry(geometry);
        control->show();
    }
}

void TTariffForm::chbW1Click() {
    UpdateDayKindLabels();
}

void TTariffForm::chbW1MouseDown(QCheckBox* box) {
    // By mouse a kind of day belongs to at most one table: the others let go of it
    // before the click toggles this box.
    for (int t = 0; t < kTariffTableCount; ++t) {
        for (int kind = 0; kind < kDayKindGroupCount; ++kind) {
            if (FDayKindBoxes[t][kind] != box) continue;
            // Each setChecked(false) that changes a box fires toggled, so the labels update before
            // this box toggles.
            for (int other = 0; other < kTariffTableCount; ++other) {
                if (other != t) FDayKindBoxes[other][kind]->setChecked(false);
            }
            return;
        }
    }
}

// Only the day-kind boxes carry this filter; after a press runs the uncheck, the event still goes
// on to the box.
bool TTariffForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* box = qobject_cast<QCheckBox*>(watched)) chbW1MouseDown(box);
    }
    return QDialog::eventFilter(watched, event);
}

// The controls are written into FTariff before accept, so the caller reads the edited tariff.
void TTariffForm::btnOKClick() {
    StoreTariff();
    accept();
}

// Loads straight into FTariff, which EditTariff restores if the window is then cancelled. On a
// failed load, the message shows the result's error text and the grids are not refilled.
void TTariffForm::btnLoadClick() {
    const QString path =
        Dialogs().OpenFileName(this, Q(DialogFolder(LocalPath(FProgramFolder), sTariffFolder)),
                               Q(DialogFilter(Text(sTariffFilter))), Q(std::string(kTariffExtension)));
    if (path.isEmpty()) return;
    const TTariffFileResult result = LoadTariffFile(LocalPath(path), FTariff);
    if (!result.Ok) {
        Dialogs().Message(this, Q(Text(sErrorCaption)), Q(Text(result.Error)), MessageIcon::Error);
        return;
    }
    FTariffName = FromCp1250(TariffIdBytes(FTariff));
    setWindowTitle(Q(TariffCaptionText(FTariffName.toStdString())));
    ShowTariff();
}

// Cancelling after a save still restores the copy EditTariff made, even though StoreTariff has
// written into FTariff.
void TTariffForm::btnSaveClick() {
    const QString path =
        Dialogs().SaveFileName(this, Q(DialogFolder(LocalPath(FProgramFolder), sTariffFolder)),
                               Q(DialogFilter(Text(sTariffFilter))), Q(std::string(kTariffExtension)));
    if (path.isEmpty()) return;
    // Kinds of day without a table go out as table 1.
    StoreTariff();
    const TTariffFileResult result =
        SaveTariffFile(WithDefaultExtension(LocalPath(path), kTariffExtension), FTariff);
    if (!result.Ok) {
        Dialogs().Message(this, Q(Text(sErrorCaption)), Q(Text(result.Error)), MessageIcon::Error);
        return;
    }
    // The title takes the name StoreTariff has just set.
    setWindowTitle(Q(TariffCaptionText(FTariffName.toStdString())));
}

// Returns true, with the new name, only when OK closed the window. Any other close restores
// `tariff` from `backupTariff`, which also undoes a Load or a Save's store.
bool EditTariff(QWidget* parent, TTariff& tariff, TTariff& backupTariff, QString& tariffName,
                const QString& programFolder) {
    TTariffForm form(tariff, programFolder, parent);
    // The copy is taken after the form is built; FormCreate only reads the tariff.
    backupTariff = tariff;
    // A non-empty name replaces the title FormCreate set, including the default tariff's title.
    if (!tariffName.isEmpty()) form.setWindowTitle(Q(TariffGroupCaptionText(tariffName.toStdString())));
    if (form.exec() == QDialog::Accepted) {
        tariffName = form.TariffName();
        return true;
    }
    tariff = backupTariff;
    return false;
}

}  // namespace velor
