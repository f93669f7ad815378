/*
 * A fixed-size dialog that edits the holiday rows. Each row has a type box and, depending on the
 * type, either a moving feast box or a month and day pair. The constructor builds every row at
 * absolute pixel positions, fills it from the holidays passed in and shows only the fields its
 * type uses. Changing a type redraws that row's fields, and the two set buttons rewrite every row
 * from a predefined set. Edit runs the dialog modally, then writes every row back.
 */
#include "ui/schedule/CalendarFrm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/DialogFit.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

namespace {

constexpr int kRowTop = 40;
// Each row sits kRowStep pixels below the previous one, starting at kRowTop: the third row (i = 2)
// is at y = 40 + 22 × 2 = 84.
constexpr int kRowStep = 22;
// Each type box is named with this prefix plus its row number; cbHolidayType1Select reads that
// number back to find the row.
const QString kTypeBoxName = QStringLiteral("cbHolidayType");

}  // namespace

TCalendarForm::TCalendarForm(const THolidays& holidays, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CalendarForm"));
    setWindowTitle(Tx(sCalendarSettings));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(457, 473);
    // The window is laid out in pixels for a small dialog font.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    gbHolidays = new QGroupBox(Tx(sHolidaysGroup), this);
    gbHolidays->setObjectName(QStringLiteral("gbHolidays"));
    gbHolidays->setGeometry(8, 8, 441, 409);

    const auto header = [this](const char* name, TextId text, int x) {
        auto* label = new QLabel(Tx(text), gbHolidays);
        label->setObjectName(QLatin1String(name));
        label->move(x, 24);
        return label;
    };
    lblHolidayType = header("lblHolidayType", sHolidayType, 40);
    lblMovingHoliday = header("lblMovingHoliday", sMovingHolidayLabel, 168);
    lblHolidayMonth = header("lblHolidayMonth", sMonthLabel, 344);
    lblHolidayDay = header("lblHolidayDay", sDayLabel, 388);

    const QStringList types{Tx(sHolidayNone), Tx(sFixedHoliday), Tx(sMovingHoliday)};
    const QStringList feasts{Tx(sEasterSunday), Tx(sEasterMonday), Tx(sCorpusChristi), Tx(sWhitSunday)};
    QFont numberFont = font();
    numberFont.setBold(true);
    numberFont.setPixelSize(16);

    for (int i = 0; i < kHolidayCount; ++i) {
        const QString n = QString::number(i + 1);
        const int y = kRowTop + kRowStep * i;

        auto* number = new QLabel(n + u'.', gbHolidays);
        number->setObjectName(QStringLiteral("lblHolidayNo") + n);
        number->setFont(numberFont);
        number->adjustSize();
        // Rows 1 to 9 start at x 24 and later rows at 14, which gives the two-digit numbers room
        // before the type box at x 40.
        number->move(i < 9 ? 24 : 14, y);
        lblHolidayNo[i] = number;

        auto* type = new TComboList(gbHolidays);
        type->setObjectName(kTypeBoxName + n);
        type->setGeometry(40, y, 121, 21);
        type->SetItems(types);
        connect(type, &TComboList::Change, this, &TCalendarForm::cbHolidayType1Select);
        cbHolidayType[i] = type;

        auto* feast = new TComboList(gbHolidays);
        feast->setObjectName(QStringLiteral("cbMovingHoliday") + n);
        feast->setGeometry(168, y, 169, 21);
        feast->SetItems(feasts);
        // No feast is chosen until SetRow below fills the row.
        feast->SetItemIndex(-1);
        cbMovingHoliday[i] = feast;

        auto* month = new TSpinEdit(1, 12, 1, gbHolidays);
        month->setObjectName(QStringLiteral("speHolidayMonth") + n);
        month->setGeometry(344, y, 41, 22);
        speHolidayMonth[i] = month;

        auto* day = new TSpinEdit(1, 31, 1, gbHolidays);
        day->setObjectName(QStringLiteral("speHolidayDay") + n);
        day->setGeometry(388, y, 41, 22);
        speHolidayDay[i] = day;

        const QString row = TxF(sAccHolidayRow, i + 1);
        NameControl(type, {row, Tx(sAccHolidayType)});
        NameControl(feast, {row, Tx(sAccMovingHoliday)});
        NameControl(month, {row, Tx(sAccMonth)});
        NameControl(day, {row, Tx(sAccDay)});

        // OpenRow gets both the stored holiday and the row as the freshly built controls hold it,
        // and SetRow shows the result.
        SetRow(i, OpenRow(holidays[i], Row(i)));
        // Visibility follows the type that SetRow has just set, so this call must come after it.
        ApplyVisibility(i);
    }

    btnDefault = new QPushButton(Tx(sDefaults), this);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnDefault->setGeometry(22, 440, 75, 25);
    connect(btnDefault, &QPushButton::clicked, this, &TCalendarForm::btnDefaultClick);

    btnStatutory = new QPushButton(Tx(sStatutoryHolidays), this);
    btnStatutory->setObjectName(QStringLiteral("btnStatutory"));
    btnStatutory->setGeometry(105, 440, 170, 25);
    connect(btnStatutory, &QPushButton::clicked, this, &TCalendarForm::btnStatutoryClick);

    btnClose = new QPushButton(Tx(sClose), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(362, 440, 75, 25);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

    // Enter in a row's field must not press a button: "Domyślne" would reset every row
    // and the window has no Cancel to undo it.
    for (QPushButton* button : {btnDefault, btnStatutory, btnClose}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    FitDialogToScreen(*this, {btnDefault, btnClose});
}

THolidayRow TCalendarForm::Row(int i) const {
    return {cbHolidayType[i]->ItemIndex(), cbMovingHoliday[i]->ItemIndex(), speHolidayMonth[i]->Value(),
            speHolidayDay[i]->Value()};
}

void TCalendarForm::SetRow(int i, const THolidayRow& row) {
    cbHolidayType[i]->SetItemIndex(row.Type);
    cbMovingHoliday[i]->SetItemIndex(row.Feast);
    speHolidayMonth[i]->SetValue(row.Month);
    speHolidayDay[i]->SetValue(row.Day);
}

void TCalendarForm::ApplyVisibility(int i) {
    const THolidayFields fields = VisibleFields(cbHolidayType[i]->ItemIndex());
    cbMovingHoliday[i]->setVisible(fields == THolidayFields::Feast);
    speHolidayMonth[i]->setVisible(fields == THolidayFields::Date);
    speHolidayDay[i]->setVisible(fields == THolidayFields::Date);
}

void TCalendarForm::cbHolidayType1Select() {
    // The row number follows the shared name prefix.
    const int row = sender()->objectName().mid(kTypeBoxName.size()).toInt();
    if (row >= 1 && row <= kHolidayCount) ApplyVisibility(row - 1);
}

void TCalendarForm::btnDefaultClick() {
    ApplyHolidaySet(THolidaySet::Default);
}

void TCalendarForm::btnStatutoryClick() {
    ApplyHolidaySet(THolidaySet::Statutory2025);
}

void TCalendarForm::ApplyHolidaySet(THolidaySet set) {
    for (int i = 0; i < kHolidayCount; ++i) {
        // Each row is rebuilt from the set and its current values, and its fields are then shown
        // again because the type may have changed.
        SetRow(i, DefaultRow(i, Row(i), set));
        ApplyVisibility(i);
    }
}

void TCalendarForm::StoreRows(THolidays& holidays) const {
    // Row reads hidden controls too, so the fields of a kind the type does not use are passed on
    // as they stand.
    for (int i = 0; i < kHolidayCount; ++i) StoreRow(Row(i), holidays[i]);
}

void TCalendarForm::Edit(THolidays& holidays, QWidget* parent) {
    TCalendarForm form(holidays, parent);
    // exec returns however the window is closed, since there is no Cancel, and the rows are stored
    // whatever it returns.
    form.exec();
    form.StoreRows(holidays);
}

}  // namespace velor
