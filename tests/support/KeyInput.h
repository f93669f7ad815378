// Typing into widgets: QTest's own character lookup knows no lower-case or
// non-ASCII letters, so the key events carry the text themselves.
#pragma once

#include <QString>
#include <QTest>

namespace velor::test {

inline void TypeChar(QWidget* widget, QChar ch) {
    const Qt::Key key = ch.unicode() < 0x80 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch),
                        ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}

inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) TypeChar(widget, ch);
}

}  // namespace velor::test
