/*
 * Builds the one set of controls the relay pages share and hands it to whichever page is in front.
 * The constructor creates the cyclic group with the day editor's button and the tariff label and
 * button, wires both buttons to the class's own signals, and places the set on the first page.
 * MoveTo later passes the widgets to another page through that page's Host and reapplies its mode.
 * ShowMode keeps the last mode position so ApplyLanguage can retitle the group.
 */
#include "ui/main/RelaySharedControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/PageRules.h"
#include "ui/main/PageControls.h"
#include "ui/main/RelayPage.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/UiText.h"

namespace velor {

// The object is a child of the first page, and the widgets start as that page's children too,
// until MoveTo places them.
TRelaySharedControls::TRelaySharedControls(TRelayPage& first) : QObject(&first) {
    gbCyclic = Make<QGroupBox>(&first, QStringLiteral("gbCyclic"));
    auto* cyclic = new QHBoxLayout(gbCyclic);
    btnDayEdit = Make<QPushButton>(gbCyclic, QStringLiteral("btnDayEdit"));
    cyclic->addWidget(btnDayEdit);
    cyclic->addStretch(1);
    lblTariff1 = Make<QLabel>(&first, QStringLiteral("lblTariff1"));
    btnTariffEdit1 = Make<QPushButton>(&first, QStringLiteral("btnTariffEdit1"));
    connect(btnDayEdit, &QPushButton::clicked, this, &TRelaySharedControls::DayEditClicked);
    connect(btnTariffEdit1, &QPushButton::clicked, this, &TRelaySharedControls::TariffEditClicked);
    MoveTo(first);
}

void TRelaySharedControls::MoveTo(TRelayPage& page) {
    page.Host(gbCyclic, lblTariff1, btnTariffEdit1);
    ShowMode(page.ModePosition());
}

void TRelaySharedControls::ShowMode(int modePosition) {
    static constexpr TextId kCaptions[] = {sModeDaily, sModeWeekly, sModeYearly};
    FModePosition = modePosition;
    const bool cyclic = IsCyclicPosition(modePosition);
    // The caption is chosen by offset from kModePositionDaily: the daily position takes the first
    // caption, the next position the second, the one after the third. A mode that is not cyclic
    // leaves the old title as it was.
    if (cyclic) gbCyclic->setTitle(Tx(kCaptions[modePosition - kModePositionDaily]) + QLatin1Char(':'));
    gbCyclic->setVisible(cyclic);
    // Both buttons say "Edytuj": the group tells which schedule or tariff.
    NameControl(btnDayEdit, {gbCyclic->title(), btnDayEdit->text()});
    NameControl(btnTariffEdit1, {Tx(sTariffLabel), btnTariffEdit1->text()});
}

void TRelaySharedControls::ApplyLanguage() {
    btnDayEdit->setText(Tx(sDayEdit));
    btnTariffEdit1->setText(Tx(sTariffEdit));
    lblTariff1->setText(Tx(sTariffLabel));  // the name follows with the next tariff change
    // ShowMode rebuilds the title in the new language and renames the day button, using the
    // position last shown.
    ShowMode(FModePosition);
}

void TRelaySharedControls::ShowTariffName(const QString& tariffName) {
    lblTariff1->setText(Tx(sTariffLabel) + QLatin1Char(' ') + tariffName);
}

void TRelaySharedControls::FocusTariffButton() {
    btnTariffEdit1->setFocus(Qt::OtherFocusReason);
}

}  // namespace velor
