/*
 * Writes JSON by hand so that people can read it. TWriter recurses through arrays and objects,
 * orders object keys by the caller's list, and uses Qt's compact text for each scalar. A container
 * stays on one line when it is empty, or when it holds only scalars and fits within 100 columns at
 * its indentation. Otherwise each item goes on its own line, indented four spaces per level of
 * depth.
 */
#include "cli/OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace velor::cli {
namespace {

constexpr qsizetype kLineWidth = 100;
constexpr int kIndent = 4;

class TWriter {
public:
    explicit TWriter(const QStringList& keyOrder) : FKeyOrder(keyOrder) {}

    QByteArray Write(const QJsonValue& value, int depth) {
        if (!value.isArray() && !value.isObject()) return Scalar(value);
        const bool isObject = value.isObject();
        QByteArrayList items;
        bool plain = true;
        if (isObject) {
            const QJsonObject object = value.toObject();
            for (const QString& key : OrderedKeys(object)) {
                plain = plain && !object[key].isArray() && !object[key].isObject();
                items.append(Scalar(key) + ": " + Write(object[key], depth + 1));
            }
        } else {
            for (const QJsonValue& item : value.toArray()) {
                plain = plain && !item.isArray() && !item.isObject();
                items.append(Write(item, depth + 1));
            }
        }
        const QByteArray open = isObject ? "{" : "[", close = isObject ? "}" : "]";
        const QByteArray line = open + items.join(", ") + close;
        // At depth 1 a 90-character line fits (4 + 90 <= 100). At depth 3 it does not (12 + 90 >
        // 100), so it is broken into lines.
        if (items.isEmpty() || (plain && depth * kIndent + line.size() <= kLineWidth)) return line;
        const QByteArray inner(static_cast<qsizetype>((depth + 1) * kIndent), ' ');
        const QByteArray outer(static_cast<qsizetype>(depth * kIndent), ' ');
        return open + "\n" + inner + items.join(",\n" + inner) + "\n" + outer + close;
    }

private:
    // Qt's own text for a string, number, boolean or null.
    static QByteArray Scalar(const QJsonValue& value) {
        const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // Wrapping the value in an array lets Qt write a bare scalar, and the brackets are then
        // cut off: "[true]" becomes "true".
        return text.mid(1, text.size() - 2);
    }

    QStringList OrderedKeys(const QJsonObject& object) const {
        QStringList keys = object.keys();
        // A stable sort keeps keys of equal rank in the order keys() gave them, which is how
        // unlisted keys end up sorted.
        std::stable_sort(keys.begin(), keys.end(),
                         [this](const QString& a, const QString& b) { return Rank(a) < Rank(b); });
        return keys;
    }

    qsizetype Rank(const QString& key) const {
        const qsizetype rank = FKeyOrder.indexOf(key);
        // A key not in the list ranks after every listed key.
        return rank < 0 ? FKeyOrder.size() : rank;
    }

    // Only a reference is held, so the list must outlive the writer, as it does within
    // OrderedJson.
    const QStringList& FKeyOrder;
};

}  // namespace

QByteArray OrderedJson(const QJsonValue& value, const QStringList& keyOrder) {
    return TWriter(keyOrder).Write(value, 0) + "\n";
}

}  // namespace velor::cli
