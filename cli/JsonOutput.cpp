/*
 * Gives commands the --json option and writes a whole QJsonObject as indented JSON to the
 * command's standard output, flushing it at once.
 */
#include "cli/JsonOutput.h"

#include <QJsonDocument>
#include <ostream>

namespace velor::cli {

TOption JsonOption() {
    return {{"json"}, "", sCliJsonOption};
}

void WriteJson(TContext& ctx, const QJsonObject& document) {
    ctx.out << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
    ctx.out.flush();
}

}  // namespace velor::cli
