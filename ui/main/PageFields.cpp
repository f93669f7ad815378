#include "ui/main/PageFields.h"

#include <QCheckBox>

#include "app/ConfigDocument.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

// Keys of the fields of every page, distinct so that edits of two fields never merge.
int NextKeys(std::size_t count) {
    static int next = 1;
    const int first = next;
    next += static_cast<int>(count);
    return first;
}

}  // namespace

int ControlValue(const QWidget* control) {
    if (const auto* spin = qobject_cast<const TSpinEdit*>(control)) return spin->Value();
    if (const auto* group = qobject_cast<const TRadioGroup*>(control)) return group->ItemIndex();
    if (const auto* combo = qobject_cast<const TComboList*>(control)) return combo->ItemIndex();
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) return box->isChecked() ? 1 : 0;
    return 0;
}

void SetControlValue(QWidget* control, int value) {
    if (auto* spin = qobject_cast<TSpinEdit*>(control))
        spin->SetValue(value);
    else if (auto* group = qobject_cast<TRadioGroup*>(control))
        group->SetItemIndex(value);
    else if (auto* combo = qobject_cast<TComboList*>(control))
        combo->SetItemIndex(value);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(value != 0);
}

void TPageFields::Bind(TConfigDocument& document, std::vector<TPageField> fields) {
    FDocument = &document;
    FFields = std::move(fields);
    FFirstKey = NextKeys(FFields.size());
    for (std::size_t i = 0; i < FFields.size(); ++i) {
        QWidget* control = FFields[i].Control;
        // Only numbers come in several changes; a choice or a tick is a step of its own.
        const auto edited = [this, i] { Edited(FFields[i], 0); };
        if (auto* spin = qobject_cast<TSpinEdit*>(control)) {
            connect(spin, &QSpinBox::valueChanged, this,
                    [this, i] { Edited(FFields[i], FFirstKey + static_cast<int>(i)); });
            // Leaving the box ends the number: typing in it again is a new step.
            connect(spin, &QSpinBox::editingFinished, this, [this] { FDocument->EndMerge(); });
        } else if (auto* group = qobject_cast<TRadioGroup*>(control)) {
            connect(group, &TRadioGroup::Click, this, edited);
        } else if (auto* combo = qobject_cast<TComboList*>(control)) {
            connect(combo, &TComboList::Change, this, edited);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            connect(box, &QCheckBox::toggled, this, edited);
        }
    }
}

void TPageFields::Showing(const std::function<void()>& redraw) {
    const bool wasShowing = FShowing;
    FShowing = true;
    redraw();
    FShowing = wasShowing;
}

void TPageFields::Show() {
    if (!FDocument) return;
    Showing([this] {
        const TSettings& settings = FDocument->Settings();
        for (const TPageField& field : FFields)
            if (const auto value = field.Show(settings)) SetControlValue(field.Control, *value);
    });
}

void TPageFields::Edited(const TPageField& field, int key) {
    if (FShowing || !FDocument) return;
    const int value = ControlValue(field.Control);
    if (field.Edit) {
        FDocument->EndMerge();
        field.Edit(*FDocument, value);
    } else {
        FDocument->Change([&](TSettings& settings) { field.Store(settings, value); }, key);
    }
    // The document may keep the edit otherwise than typed (or not at all).
    Show();
}

}  // namespace velor
