// Accessible names that say the group and the field ("Przekaźnik 1, impuls sterujący,
// czas trwania [ms]"), so that a screen reader tells apart fields whose labels
// repeat on every relay page or row.
#pragma once

#include <QString>
#include <initializer_list>

class QLineEdit;
class QWidget;

namespace velor {

// The parts joined by ", ", each without mnemonic marks and a closing colon, the
// first letter a capital.
QString JoinedName(std::initializer_list<QString> parts);
// Gives `control` the name of JoinedName(parts).
void NameControl(QWidget* control, std::initializer_list<QString> parts);
// Shows the clear button of `edit` named "Wyczyść" / "Clear" in the loaded language; called
// again after a language switch renames it.
void ShowNamedClearButton(QLineEdit* edit);

}  // namespace velor
