/*
 * Helpers that turn JSON values into checked numbers, codes and sub-objects, while building the
 * JSON path of each value for messages. Each reading method returns false on a wrong value and
 * records the problem through Fail, which keeps only the first message. A caller can therefore
 * chain reads with && and report Problem() once at the end. Refuse tells an absent value apart
 * from one of the wrong kind, quoting the latter through Shown. MemberPath and ItemPath extend the
 * path as reading goes into objects and arrays.
 */
#include "cli/DocumentReader.h"

namespace velor::cli {

// A linear search in which the first entry with the code wins. A code with no entry goes out as a
// plain JSON number, which Named reads back through its number branch.
QJsonValue NamedCode(std::span<const TName> names, int code) {
    for (const TName& name : names)
        if (name.Code == code) return QJsonValue(name.Name);
    return QJsonValue(code);
}

// An empty key leaves the path as it is, and an empty path takes the key alone: ("", "relays")
// gives "relays", and ("relays[0]", "mode") gives "relays[0].mode".
QString MemberPath(const QString& path, const QString& key) {
    if (key.isEmpty()) return path;
    return path.isEmpty() ? key : path + "." + key;
}

// ("relays", 2) gives "relays[2]".
QString ItemPath(const QString& path, qsizetype index) {
    return QString("%1[%2]").arg(path).arg(index);
}

// Later failures still return false but leave the stored message alone, so a caller that goes on
// after a failure still reports the first problem.
bool TDocumentReader::Fail(const QString& path, const std::string& problem) {
    if (FProblem.empty()) FProblem = path.toStdString() + ": " + problem;
    return false;
}

// An undefined value is what a lookup of an absent key yields, so a missing member is reported
// apart from a null or mistyped one.
bool TDocumentReader::Refuse(const QString& path, const QJsonValue& value, const std::string& expected) {
    if (value.isUndefined()) return Fail(path, Text(sDocMissing));
    return Fail(path, FormatText(Text(sDocNotExpected), {Shown(value), expected}));
}

std::string TDocumentReader::Shown(const QJsonValue& value) {
    if (value.isString()) return "\"" + value.toString().toStdString() + "\"";
    if (value.isDouble()) return QString::number(value.toDouble()).toStdString();
    if (value.isBool()) return value.toBool() ? "true" : "false";
    if (value.isNull()) return "null";
    return Text(value.isArray() ? sDocArray : sDocObject);
}

// A JSON number is a double, so a whole number must equal itself after a trip through long long:
// 3.5 fails and 1e3 passes as 1000. The range tests come first and && stops at them, so the cast
// only ever sees numbers inside [low, high].
bool TDocumentReader::IsInteger(const QJsonValue& value, long long low, long long high) {
    const double number = value.toDouble();
    return value.isDouble() && number >= static_cast<double>(low) && number <= static_cast<double>(high) &&
           number == static_cast<double>(static_cast<long long>(number));
}

bool TDocumentReader::Object(const QJsonValue& value, const QString& path, QJsonObject& object) {
    if (!value.isObject()) return Refuse(path, value, Text(sDocObject));
    object = value.toObject();
    return true;
}

bool TDocumentReader::AnyArray(const QJsonValue& value, const QString& path, QJsonArray& array) {
    if (!value.isArray()) return Refuse(path, value, Text(sDocArray));
    array = value.toArray();
    return true;
}

bool TDocumentReader::Array(const QJsonValue& value, const QString& path, qsizetype size, QJsonArray& array) {
    if (!AnyArray(value, path, array)) return false;
    if (array.size() != size)
        return Fail(path,
                    FormatText(Text(sDocEntryCount), {std::to_string(array.size()), std::to_string(size)}));
    return true;
}

bool TDocumentReader::Integer(const QJsonValue& value, const QString& path, long long low, long long high,
                              long long& number) {
    if (!IsInteger(value, low, high))
        return Refuse(path, value,
                      FormatText(Text(sDocWholeNumber), {std::to_string(low), std::to_string(high)}));
    // The cast loses nothing here, because IsInteger has just proved the number whole and in
    // range.
    number = static_cast<long long>(value.toDouble());
    return true;
}

bool TDocumentReader::Integer(const QJsonValue& value, const QString& path, TRange range, int& number) {
    long long wide = 0;
    if (!Integer(value, path, range.Min, range.Max, wide)) return false;
    // The range check before the cast keeps the value within range.Min and range.Max.
    number = static_cast<int>(wide);
    return true;
}

bool TDocumentReader::Named(const QJsonValue& value, const QString& path, std::span<const TName> names,
                            TRange range, int& code) {
    // A word is tried first. A string that matches no word falls through to the number test, which
    // refuses any string, so it ends in the refusal below.
    if (value.isString())
        for (const TName& name : names)
            if (value.toString() == QLatin1String(name.Name)) {
                code = name.Code;
                return true;
            }
    // Any code in range is accepted as a number, named or not, so a word and its code read the
    // same.
    if (IsInteger(value, range.Min, range.Max)) {
        code = value.toInt();
        return true;
    }
    std::string words;
    // The words joined for the message, e.g. "none", "fixed", "moving", "unset" for the holiday
    // kinds.
    for (const TName& name : names) words += (words.empty() ? "\"" : ", \"") + std::string(name.Name) + "\"";
    return Refuse(path, value, FormatText(Text(sDocOneOf), {words}));
}

}  // namespace velor::cli
