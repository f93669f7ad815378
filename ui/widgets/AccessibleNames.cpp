#include "ui/widgets/AccessibleNames.h"

#include <QAction>
#include <QLineEdit>
#include <QWidget>

#include "ui/widgets/UiText.h"

namespace velor {
namespace {

QString Plain(QString part) {
    // "&&" is a literal ampersand, a single '&' marks the mnemonic.
    part.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    part.remove(QLatin1Char('&'));
    part.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    part = part.trimmed();
    if (part.endsWith(QLatin1Char(':'))) part.chop(1);
    return part.trimmed();
}

}  // namespace

QString JoinedName(std::initializer_list<QString> parts) {
    QStringList plain;
    for (const QString& part : parts)
        if (QString text = Plain(part); !text.isEmpty()) plain << text;
    QString name = plain.join(QStringLiteral(", "));
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

void NameControl(QWidget* control, std::initializer_list<QString> parts) {
    control->setAccessibleName(JoinedName(parts));
}

void ShowNamedClearButton(QLineEdit* edit) {
    edit->setClearButtonEnabled(true);
    // Qt's clear button takes its text from this action; without one it has no name.
    if (auto* clear = edit->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        clear->setText(Tx(sClear));
        clear->setToolTip(Tx(sClear));
    }
}

}  // namespace velor
