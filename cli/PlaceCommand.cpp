// velor-cli place: towns by name, with their position and time zone.
#include <QJsonArray>
#include <QJsonObject>
#include <ostream>

#include "app/PlaceSearch.h"
#include "cli/Command.h"
#include "cli/JsonOutput.h"
#include "cli/OrderedJson.h"
#include "cli/PlaceOption.h"
#include "i18n/Languages.h"

namespace velor::cli {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// "Kraków, Lesser Poland, Poland   50°04' 19°56'   Europe/Warsaw (UTC+01:00)",
// "Wien → Vienna, Vienna, Austria   ..." for a town found by another name
void WritePlacesText(TContext& ctx, const std::vector<TPlace>& places) {
    // One line for each place. An empty region is left out together with its comma, so the line
    // reads name, country.
    for (const TPlace& place : places) {
        ctx.out << PlaceNameText(place) << ", " << (place.Region.empty() ? "" : place.Region + ", ")
                << place.Country << "   " << CoordinateText(CoordinateOf(place.Latitude)) << " "
                << CoordinateText(CoordinateOf(place.Longitude)) << "   " << place.TimeZone << " ("
                << ZoneOffsetText(place.ZoneOffsetMinutes) << ")\n";
    }
}

void WritePlacesJson(TContext& ctx, const std::vector<TPlace>& places) {
    QJsonArray array;
    for (const TPlace& place : places) {
        // Latitude and longitude go out as plain numbers, while the text form shows degrees and
        // minutes.
        array.append(QJsonObject{{"name", Q(place.Name)},
                                 {"matched", Q(place.Matched)},
                                 {"region", Q(place.Region)},
                                 {"country", Q(place.Country)},
                                 {"latitude", place.Latitude},
                                 {"longitude", place.Longitude},
                                 {"time-zone", Q(place.TimeZone)}});
    }
    // Members come out in this fixed order, not in the alphabetical order QJsonDocument would
    // give.
    ctx.out << OrderedJson(array,
                           {"name", "matched", "region", "country", "latitude", "longitude", "time-zone"})
                   .toStdString();
    ctx.out.flush();
}

int RunPlace(TContext& ctx) {
    LoadLanguage(ctx.language);
    const std::string query = ctx.parsed.Positional.front();
    // A query that IsPlaceQuery rejects is a usage error, not a search that found nothing.
    if (!IsPlaceQuery(query)) return UsageError(ctx, Text(sCliPlaceQueryShort));
    const auto places = FindPlaces(query);
    // Finding nothing is a failure: with --json its error object, written by main.
    if (places.empty()) {
        ctx.err << "velor-cli place: " << FormatText(Text(sCliPlaceNoMatch), {query}) << "\n";
        // The arguments were well formed, so finding nothing gives kExitFailed rather than a usage
        // code.
        return kExitFailed;
    }
    // --json changes only how the places are written; the search is the same.
    if (ctx.parsed.Has("json"))
        WritePlacesJson(ctx, places);
    else
        WritePlacesText(ctx, places);
    return kExitOk;
}

const TCommandRegistration kRegistration{
    {"place", sCliPlaceSummary, RunPlace, TSyntax{{JsonOption()}, {{"QUERY", sCliPlaceQuery}}}}};

}  // namespace
}  // namespace velor::cli
