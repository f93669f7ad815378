// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y are the configuration's undo and redo whatever
// control has the focus: a spin box or a date edit does not keep them as its own
// text undo.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QTabWidget>
#include <QTest>

#include "support/KeyInput.h"
#include "support/MainFormSupport.h"

namespace velor::test {
namespace {

class UndoKeysTest : public MainFormTest {
public:
    TSpinEdit* FocusOnGeneralPage(const QString& spin) {
        Start();
        ShowActive();
        Find<QTabWidget>(QStringLiteral("pgcRelays"))->setCurrentWidget(Find(QStringLiteral("tshGeneral")));
        TSpinEdit* field = Spin(spin);
        field->setFocus();
        EXPECT_TRUE(field->hasFocus());
        return field;
    }
    // Types `text` over the field's whole text, as a user who selected it does.
    static void TypeOver(TSpinEdit* field, const QString& text) {
        field->selectAll();
        TypeText(field, text);
    }
};

// Ctrl+Z where the number was typed, and from another spin box, whose own text
// undo would otherwise change nothing of the configuration.
TEST_F(UndoKeysTest, TypedNumberIsUndoneAndRedoneFromSpinBoxes) {
    struct Case {
        const char* spin;
        const char* typed;
        const char* undoIn;
        QKeySequence redo;
    };
    const Case cases[] = {
        {"spePulseLength", "777", "spePulseLength", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"speLatitDegree", "45", "speLatitDegree", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"speLatitDegree", "45", "speLongitMinute", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"spePulseLength", "777", "speLatitMinute", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spin) + " / " + c.undoIn);
        TSpinEdit* field = FocusOnGeneralPage(QString::fromLatin1(c.spin));
        const int before = field->value();
        const int typed = QString::fromLatin1(c.typed).toInt();
        TypeOver(field, QString::fromLatin1(c.typed));
        ASSERT_EQ(field->value(), typed);
        TSpinEdit* keys = Spin(QString::fromLatin1(c.undoIn));
        keys->setFocus();
        ASSERT_TRUE(keys->hasFocus());
        const int other = keys->value();

        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field->value(), before);
        EXPECT_FALSE(Form->IsModified());
        ASSERT_TRUE(keys->hasFocus());

        QTest::keySequence(keys, c.redo);
        EXPECT_EQ(field->value(), typed);
        if (keys != field) {
            EXPECT_EQ(keys->value(), other);
        }
        EXPECT_TRUE(Form->IsModified());
        Form.reset();
    }
}

// The preview's date field has the focus when its page comes to the front.
TEST_F(UndoKeysTest, UndoFromTheDateFieldUndoesTheConfiguration) {
    TSpinEdit* latitude = FocusOnGeneralPage(QStringLiteral("speLatitDegree"));
    const int before = latitude->value();
    TypeOver(latitude, QStringLiteral("45"));
    auto* date = Find<QDateEdit>(QStringLiteral("dtpDate"));
    Find<QTabWidget>(QStringLiteral("pgcRelays"))->setCurrentWidget(Find(QStringLiteral("tshPreview")));
    date->setFocus();
    ASSERT_TRUE(date->hasFocus());
    const QDate shown = date->date();

    QTest::keyClick(date, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(latitude->value(), before);
    EXPECT_EQ(date->date(), shown);
    QTest::keyClick(date, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(latitude->value(), 45);
}

}  // namespace
}  // namespace velor::test
