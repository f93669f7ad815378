// Reading a JSON document value by value. The first problem found ends the
// reading; it is named by its JSON path ("relays[1].mode: 17 is not ...") in the
// loaded language.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <span>
#include <string>

#include "core/SettingsLimits.h"
#include "i18n/Languages.h"

namespace velor::cli {

// A stored code and the word the document uses for it.
struct TName {
    int Code;
    const char* Name;
};

// The code's word, or the number for a code without one.
QJsonValue NamedCode(std::span<const TName> names, int code);

QString MemberPath(const QString& path, const QString& key);
QString ItemPath(const QString& path, qsizetype index);

class TDocumentReader {
public:
    const std::string& Problem() const { return FProblem; }

    // "PATH: problem"; only the first call counts. Always false.
    bool Fail(const QString& path, const std::string& problem);
    // "PATH: VALUE is not EXPECTED", or "PATH: missing" for an absent value.
    bool Refuse(const QString& path, const QJsonValue& value, const std::string& expected);

    bool Object(const QJsonValue& value, const QString& path, QJsonObject& object);
    // An array of exactly `size` entries.
    bool Array(const QJsonValue& value, const QString& path, qsizetype size, QJsonArray& array);
    bool AnyArray(const QJsonValue& value, const QString& path, QJsonArray& array);
    bool Integer(const QJsonValue& value, const QString& path, TRange range, int& number);
    // A whole number in [low, high] for values wider than TRange holds.
    bool Integer(const QJsonValue& value, const QString& path, long long low, long long high,
                 long long& number);
    // One of the words, or a whole number in `range` for a code without one.
    bool Named(const QJsonValue& value, const QString& path, std::span<const TName> names, TRange range,
               int& code);

    // A value as a refusal quotes it: "\"08:00\"", 12, true.
    static std::string Shown(const QJsonValue& value);

private:
    static bool IsInteger(const QJsonValue& value, long long low, long long high);

    std::string FProblem;
};

}  // namespace velor::cli
