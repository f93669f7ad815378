// A page's controls bound to the configuration document. Each field says how its
// control shows the configuration and how the user's edit of it goes in; an edit
// changes the document at once, under the field's key, so that a number typed
// digit by digit makes one undo step. The page redraws its fields from the
// document when a part it shows changes; nothing is ever read back.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "core/Common.h"

class QWidget;

namespace velor {

class TConfigDocument;

struct TPageField {
    // A TSpinEdit (its value), TRadioGroup or TComboList (the position chosen, -1
    // for none) or QCheckBox (1 when checked).
    QWidget* Control;
    // What the control shows; nothing leaves it as it is (a field the mode hides).
    std::function<std::optional<int>(const TSettings&)> Show;
    std::function<void(TSettings&, int value)> Store;
    // Instead of Store, for an edit that is more than a change of its own bytes.
    std::function<void(TConfigDocument&, int value)> Edit = {};
};

// A field whose control shows `get(settings)` as it is and stores its value with
// `set`. Getters return values and setters assign: the records are packed, and a
// reference to one of their members may be misaligned.
template <class Get, class Set>
TPageField PlainField(QWidget* control, Get get, Set set) {
    return {control, [get](const TSettings& s) -> std::optional<int> { return int(get(s)); },
            [set](TSettings& s, int value) { set(s, value); }};
}

class TPageFields : public QObject {
    Q_OBJECT
public:
    explicit TPageFields(QObject* parent) : QObject(parent) {}

    // Edits of the fields' controls go to `document` from now on.
    void Bind(TConfigDocument& document, std::vector<TPageField> fields);
    // Every control shows what the document holds; edits by program meanwhile are
    // not the user's and go nowhere.
    void Show();
    // Runs `redraw` as Show does: the controls' own signals reach no document.
    void Showing(const std::function<void()>& redraw);

private:
    void Edited(const TPageField& field, int key);

    TConfigDocument* FDocument = nullptr;
    std::vector<TPageField> FFields;
    int FFirstKey = 0;
    bool FShowing = false;
};

// The value a field's control holds, and setting it by program.
int ControlValue(const QWidget* control);
void SetControlValue(QWidget* control, int value);

}  // namespace velor
