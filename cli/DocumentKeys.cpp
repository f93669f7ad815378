/*
 * Checks document keys in two ways. Unknown keys: the keys of reference documents are collected by
 * place, with all array items sharing one place, and the document is walked in order to report the
 * first key not known at its place. Duplicate keys: a scanner reads the raw JSON text and reports
 * the first key repeated within one object. A parsed QJsonObject cannot show such a repeat, since
 * it holds one value per key. Both return a document path, or an empty string when nothing is
 * found.
 */
#include "cli/DocumentKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <map>
#include <set>
#include <vector>

#include "cli/DocumentReader.h"

namespace velor::cli {

namespace {

// The keys of every object of `value`, by their place: array entries share the place "[]".
using TKnownKeys = std::map<QString, std::set<QString>>;

// The root's place is empty, and member places are built as place + "." + key, so
// ".relays[].schedule" covers every relay's schedule.
void CollectKeys(const QJsonValue& value, const QString& place, TKnownKeys& known) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        std::set<QString>& keys = known[place];
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys.insert(it.key());
            CollectKeys(it.value(), place + "." + it.key(), known);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) CollectKeys(item, place + "[]", known);
    }
}

// Builds places exactly as CollectKeys does. An object at a place where no known document had an
// object is reported at its first member.
std::string FirstUnknown(const QJsonValue& value, const QString& path, const QString& place,
                         const TKnownKeys& known) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const auto keys = known.find(place);
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString member = MemberPath(path, it.key());
            if (keys == known.end() || !keys->second.contains(it.key())) return member.toStdString();
            const std::string inner = FirstUnknown(it.value(), member, place + "." + it.key(), known);
            if (!inner.empty()) return inner;
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const std::string inner = FirstUnknown(array[i], ItemPath(path, i), place + "[]", known);
            if (!inner.empty()) return inner;
        }
    }
    return {};
}

// A small reader of JSON text that knows only where objects, arrays, keys and values are.
class TKeyScanner {
public:
    explicit TKeyScanner(const QByteArray& text) : FText(text) {}

    std::string Scan() {
        Value({});
        return FDuplicate;
    }

private:
    void Skip() {
        while (FAt < FText.size() && QChar::isSpace(uchar(FText[FAt]))) ++FAt;
    }

    // Expects to start on the opening quote and leaves the position just after the closing quote.
    // An escaped character is stepped over so that \" does not end the string.
    QString String() {
        const qsizetype start = FAt;
        for (++FAt; FAt < FText.size() && FText[FAt] != '"'; ++FAt)
            if (FText[FAt] == '\\') ++FAt;
        ++FAt;
        const QByteArray raw = FText.mid(start + 1, FAt - start - 2);
        if (!raw.contains('\\')) return QString::fromUtf8(raw);
        // The parser's own reading of the escapes.
        const QJsonArray decoded = QJsonDocument::fromJson("[" + FText.mid(start, FAt - start) + "]").array();
        return decoded.isEmpty() ? QString() : decoded[0].toString();
    }

    void Value(const QString& path) {
        Skip();
        if (FAt >= FText.size() || !FDuplicate.empty()) return;
        const char c = FText[FAt];
        if (c == '{') return Object(path);
        if (c == '[') return Array(path);
        if (c == '"') {
            String();
            return;
        }
        // Numbers, true, false and null are skipped up to the next separator or space.
        while (FAt < FText.size() && !QByteArrayView(",]}").contains(FText[FAt]) &&
               !QChar::isSpace(uchar(FText[FAt])))
            ++FAt;
    }

    // Commas are skipped rather than checked, and the ':' is passed over without being looked at.
    // For {"a":[{"b":1,"b":2}]}, the path returned is that of the second b inside the first item
    // of a.
    void Object(const QString& path) {
        ++FAt;
        std::set<QString> keys;
        for (Skip(); FAt < FText.size() && FText[FAt] != '}' && FDuplicate.empty(); Skip()) {
            if (FText[FAt] == ',') {
                ++FAt;
                continue;
            }
            const QString key = String();
            const QString member = MemberPath(path, key);
            if (!keys.insert(key).second) {
                FDuplicate = member.toStdString();
                return;
            }
            Skip();
            ++FAt;  // ':'
            Value(member);
        }
        ++FAt;
    }

    void Array(const QString& path) {
        ++FAt;
        qsizetype index = 0;
        for (Skip(); FAt < FText.size() && FText[FAt] != ']' && FDuplicate.empty(); Skip()) {
            if (FText[FAt] == ',') {
                ++FAt;
                continue;
            }
            Value(ItemPath(path, index++));
        }
        ++FAt;
    }

    // Holds a reference to the caller's text, so the scanner must not outlive it; DuplicateKeyPath
    // uses it only as a temporary.
    const QByteArray& FText;
    qsizetype FAt = 0;
    // Once set, every loop stops and Value returns at once, so only the first duplicate is ever
    // recorded.
    std::string FDuplicate;
};

}  // namespace

std::string DuplicateKeyPath(const QByteArray& text) {
    return TKeyScanner(text).Scan();
}

std::string UnknownKeyPath(const QJsonObject& document, const std::vector<QJsonObject>& known) {
    TKnownKeys keys;
    // Keys from all the given documents are merged, so a key is known if any of them has it at
    // that place.
    for (const QJsonObject& object : known) CollectKeys(object, {}, keys);
    return FirstUnknown(document, {}, {}, keys);
}

}  // namespace velor::cli
