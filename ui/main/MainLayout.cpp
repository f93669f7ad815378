// Building the main window's controls. Texts are set by ApplyLanguage; only the
// fixed items (zone letters, time-zone and interval lists, versions) are set here.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/main/GeneralPage.h"
#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPage.h"
#include "ui/main/PageControls.h"
#include "ui/main/PreviewPage.h"
#include "ui/main/RelayPage.h"
#include "ui/main/RelaySharedControls.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

// Builds the main window's widgets: a tab widget with the relay pages followed by the general,
// preview and overview pages, a row of group boxes below it, the function buttons and a status
// bar. The relay pages are added first, so a relay's tab index equals its index in FRelays.
// WidenBottomGroups fixes minimum widths from the current size hints, so it is meant to run with
// texts in place. PlaceOnScreen then fits the window to the available screen area, wrapping the
// contents in a scroll area when the window is too large, and centres it.
void TMainForm::BuildWindow() {
    setObjectName(QStringLiteral("MainForm"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 3, 6, 0);  // the least window height holds every row whole
    layout->setSpacing(2);

    pgcRelays = Make<QTabWidget>(central, QStringLiteral("pgcRelays"));
    // Stretch 1 gives the pages all spare height; the rows below keep their natural height.
    layout->addWidget(pgcRelays, 1);
    // Needs pgcRelays, which is created just above.
    BuildPages();

    BuildBottomRow(layout);

    stbStatus = Make<QStatusBar>(this, QStringLiteral("stbStatus"));
    stbStatus->setSizeGripEnabled(false);
    // A single panel stretching across the whole bar.
    FStatusPanel = Make<QLabel>(stbStatus, QStringLiteral("stbStatusPanel0"));
    stbStatus->addWidget(FStatusPanel, 1);
    setStatusBar(stbStatus);
}

void TMainForm::BuildPages() {
    for (int r = 0; r < kRelayCount; ++r) {
        // Pages are numbered from 1 and stored at index r, so FRelays[0] is relay 1.
        FRelays[r] = new TRelayPage(r + 1, pgcRelays);
        pgcRelays->addTab(FRelays[r], QString());
    }
    // Only the first relay page is passed to the shared controls.
    FRelayShared = new TRelaySharedControls(*FRelays[0]);
    FGeneral = new TGeneralPage(pgcRelays);
    pgcRelays->addTab(FGeneral, QString());
    FPreview = new TPreviewPage(pgcRelays);
    pgcRelays->addTab(FPreview, QString());
    FOverview = new TOverviewPage(pgcRelays);
    pgcRelays->addTab(FOverview, QString());
}

void TMainForm::BuildBottomRow(QVBoxLayout* layout) {
    QWidget* parent = centralWidget();
    auto* groups = new QHBoxLayout();
    groups->setSpacing(6);

    gbConfigFor = Make<QGroupBox>(parent, QStringLiteral("gbConfigFor"));
    auto* links = new QHBoxLayout(gbConfigFor);
    for (int r = 0; r < kRelayCount; ++r) {
        chbRelay[r] = Make<QCheckBox>(gbConfigFor, QStringLiteral("chbRelay%1").arg(r + 1));
        // The tag holds the relay number from 1, e.g. chbRelay1 has tag 1.
        chbRelay[r]->setProperty("tag", r + 1);
        chbRelay[r]->setChecked(true);
        links->addWidget(chbRelay[r]);
    }
    KeepSpaceWhenHidden(gbConfigFor);

    gbDeviceVersion = Make<QGroupBox>(parent, QStringLiteral("gbDeviceVersion"));
    // ApplyBottomRowTexts does not set this title or the program group's, so both stay the same in
    // every language.
    gbDeviceVersion->setTitle(QStringLiteral("Firmware:"));
    auto* version = new QVBoxLayout(gbDeviceVersion);
    lblDeviceVersion = Make<QLabel>(gbDeviceVersion, QStringLiteral("lblDeviceVersion"));
    cbDeviceVersion = Make<TComboList>(gbDeviceVersion, QStringLiteral("cbDeviceVersion"));
    cbDeviceVersion->SetItems(ToQt(VersionItems()));
    lblDeviceVersion->setBuddy(cbDeviceVersion);
    version->addWidget(lblDeviceVersion);
    version->addWidget(cbDeviceVersion);

    gbProgramLocale = Make<QGroupBox>(parent, QStringLiteral("gbProgramLocale"));
    gbProgramLocale->setTitle(QStringLiteral("Program:"));
    auto* program = new QVBoxLayout(gbProgramLocale);
    lblProgramLanguage = Make<QLabel>(gbProgramLocale, QStringLiteral("lblProgramLanguage"));
    cbProgramLanguage = Make<TComboList>(gbProgramLocale, QStringLiteral("cbProgramLanguage"));
    // cbProgramLanguageChange passes the item index to LoadLanguage, so this order is the order of
    // language indexes; index 0 is chosen at start.
    cbProgramLanguage->SetItems({QStringLiteral("Polski"), QStringLiteral("English")});
    cbProgramLanguage->SetItemIndex(0);
    lblProgramLanguage->setBuddy(cbProgramLanguage);
    program->addWidget(lblProgramLanguage);
    program->addWidget(cbProgramLanguage);

    gbConnection = Make<QGroupBox>(parent, QStringLiteral("gbConnection"));
    auto* connection = new QGridLayout(gbConnection);
    lblCOMPort = Make<QLabel>(gbConnection, QStringLiteral("lblCOMPort"));
    cbCOMPort = Make<TComboList>(gbConnection, QStringLiteral("cbCOMPort"));
    cbCOMPort->setMinimumWidth(110);
    // Grows with the longest port name but never below 110 pixels.
    cbCOMPort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chbDetectCOMs = Make<QCheckBox>(gbConnection, QStringLiteral("chbDetectCOMs"));
    chbDetectCOMs->setChecked(true);
    lblCOMPort->setBuddy(cbCOMPort);
    connection->addWidget(lblCOMPort, 0, 0);
    connection->addWidget(cbCOMPort, 0, 1);
    connection->addWidget(chbDetectCOMs, 1, 0, 1, 2);
    // The port list takes the spare width of the group; the checkbox spans both columns of the
    // second row.
    connection->setColumnStretch(1, 1);

    // Tight margins: the pages above need the height.
    for (QGroupBox* group : {gbConfigFor, gbDeviceVersion, gbProgramLocale, gbConnection}) {
        group->layout()->setContentsMargins(6, 2, 6, 2);
        group->layout()->setSpacing(2);
    }
    groups->addWidget(gbConfigFor);
    groups->addWidget(gbDeviceVersion);
    groups->addWidget(gbProgramLocale);
    groups->addWidget(gbConnection);
    // The stretch keeps the groups packed to the left.
    groups->addStretch(1);
    layout->addLayout(groups);

    gbFunctions = Make<QGroupBox>(parent, QStringLiteral("gbFunctions"));
    auto* buttons = new QHBoxLayout(gbFunctions);
    buttons->setContentsMargins(4, 2, 4, 2);
    btnLoadFile = Make<QPushButton>(gbFunctions, QStringLiteral("btnLoadFile"));
    btnSaveFile = Make<QPushButton>(gbFunctions, QStringLiteral("btnSaveFile"));
    btnReadDevice = Make<QPushButton>(gbFunctions, QStringLiteral("btnReadDevice"));
    btnWriteDevice = Make<QPushButton>(gbFunctions, QStringLiteral("btnWriteDevice"));
    btnCompare = Make<QPushButton>(gbFunctions, QStringLiteral("btnCompare"));
    btnCheck = Make<QPushButton>(gbFunctions, QStringLiteral("btnCheck"));
    for (QPushButton* button :
         {btnLoadFile, btnSaveFile, btnReadDevice, btnWriteDevice, btnCompare, btnCheck}) {
        // Widths from the widest language (WidenBottomGroups), not from the current texts.
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        // With size hints ignored and stretch 1 each, the buttons share the row's width equally.
        buttons->addWidget(button, 1);
    }
    layout->addWidget(gbFunctions);
}

void TMainForm::WidenBottomGroups() {
    const auto widen = [](QWidget* widget) {
        // Taking the maximum means a minimum never shrinks, so calling this after each language
        // change keeps the widest text seen so far.
        widget->setMinimumWidth(std::max(widget->minimumWidth(), widget->sizeHint().width()));
    };
    for (QGroupBox* group : {gbConfigFor, gbDeviceVersion, gbProgramLocale, gbConnection}) {
        // Labels and boxes first: a wider label pushes its neighbours.
        for (QLabel* label : group->findChildren<QLabel*>()) widen(label);
        for (QCheckBox* box : group->findChildren<QCheckBox*>()) widen(box);
        // The group is widened after its children so its size hint already counts their new
        // minimums.
        widen(group);
    }
    for (QPushButton* button : gbFunctions->findChildren<QPushButton*>()) widen(button);
}

void TMainForm::PlaceOnScreen(const QRect& available) {
    // Room for the window frame, which is not known before the window is shown.
    constexpr QSize kFrame(16, 48);
    // For example, an available area of 1280x720 leaves room for 1264x672.
    const QSize room = available.size() - kFrame;
    if (width() > room.width() || height() > room.height()) {
        // Makes the layout settle so the central widget's size is current before it is read.
        layout()->activate();
        const QSize content = centralWidget()->size();
        const QSize fitted = size().boundedTo(room);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("scrWindow"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);  // the pages still grow with the window
        QWidget* pages = takeCentralWidget();
        // The pages keep their full size as a minimum, so the scroll area scrolls instead of
        // squeezing them.
        pages->setMinimumSize(content);
        scroll->setWidget(pages);
        setCentralWidget(scroll);
        // For example, a 1300x700 window with room 1264x672 becomes 1264x672 and can no longer be
        // made smaller than that.
        setMinimumSize(fitted);
        resize(fitted);
    }
    // Runs in both cases: the window's rectangle is centred on the available area.
    move(available.center() - rect().center());
}

}  // namespace velor
