/*
 * Turns one loosely typed JSON row into a SiteVisit. The two identifiers are strict and throw,
 * while the other columns go through helpers that turn unusable values into an empty optional or
 * list, so odd optional data does not cost the row.
 */
#include "features/site_visits/data/site_visit.h"

#include <stdexcept>

namespace corvane::site_visits {
namespace {

// Builds the exception text from the column name, so a numeric id fails with "site_visits row: id
// is not text".
QString requiredText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("site_visits row: ") + column + " is not text");
    }
    return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> optionalText(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return std::nullopt;
}

// A date that does not parse comes back as no date, just like null, and the row is still accepted.
std::optional<DateTime> dateTimeOf(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::optional<QString> text = json::text(value);
    return text ? DateTime::parse(*text) : std::nullopt;
}

// The choice rests on null alone: a photo_urls of [] is chosen and gives no photos, even if photos
// holds some.
QStringList photosOf(const Json& row) {
    const Json* chosen = nullptr;
    for (const char* column : {"photo_urls", "photos", "image_urls"}) {
        if (const Json& value = json::member(row, column); !value.is_null()) {
            chosen = &value;
            break;
        }
    }
    QStringList photos;
    if (!chosen) {
        return photos;
    }
    if (chosen->is_array()) {
        for (const Json& element : *chosen) {
            // An element without a text form is kept as its JSON dump, so the list keeps one entry
            // per element.
            photos.append(json::text(element).value_or(json::dump(element)));
        }
    } else if (chosen->is_string()) {
        // A lone string counts as one photo: " a.jpg " gives ["a.jpg"], and a blank one gives
        // none.
        const QString address = QString::fromStdString(chosen->get<std::string>()).trimmed();
        if (!address.isEmpty()) {
            photos.append(address);
        }
    }
    return photos;
}

} // namespace

SiteVisit SiteVisit::fromJson(const Json& row) {
    SiteVisit visit;
    visit.id = requiredText(row, "id");
    visit.jobId = requiredText(row, "job_id");
    visit.workspaceId = optionalText(json::member(row, "workspace_id"));
    visit.visitDate = dateTimeOf(json::member(row, "visit_date"));
    visit.notes = optionalText(json::member(row, "notes"));
    visit.requirements = optionalText(json::member(row, "requirements"));
    visit.materialsNotes = optionalText(json::member(row, "materials_notes"));
    visit.labourNotes = optionalText(json::member(row, "labour_notes"));
    visit.risksIssues = optionalText(json::member(row, "risks_issues"));
    visit.photos = photosOf(row);
    visit.createdBy = optionalText(json::member(row, "created_by"));
    visit.createdAt = dateTimeOf(json::member(row, "created_at"));
    visit.updatedAt = dateTimeOf(json::member(row, "updated_at"));
    return visit;
}

} // namespace corvane::site_visits
