#include "features/milestones/domain/health_standard.h"

#include "features/milestones/domain/design_build_health_standard.h"

#include <QFile>
#include <QHash>

#include <stdexcept>
#include <string>

static void initialiseHealthStandardResources() {
    Q_INIT_RESOURCE(health_standards);
}

namespace corvane::milestones {

namespace {

// A present, non-null value that is no integer fails; absent or null gives none.
std::optional<int> integerField(const HealthEntry& entry, const char* field) {
    const Json& value = json::member(entry, field);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number_integer()) {
        throw std::invalid_argument(std::string("Health check entry field \"") + field +
                                    "\" is not an integer: " + value.dump());
    }
    return value.get<int>();
}

QList<HealthEntry> readStandardFile(const QString& fileName) {
    initialiseHealthStandardResources();
    QFile file(QStringLiteral(":/milestones/health-standards/") + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("The health check standard " + fileName.toStdString() +
                                 " is missing from the resources");
    }
    QList<HealthEntry> entries;
    for (const Json& entry : json::parse(file.readAll())) {
        entries.append(entry);
    }
    return entries;
}

} // namespace

QList<int> healthStages() {
    return {1, 2, 3, 4, 5, 6, 7};
}

QString healthStageLabel(int stage) {
    switch (stage) {
    case 1:
        return QStringLiteral("Leads");
    case 2:
        return QStringLiteral("Tendering");
    case 3:
        return QStringLiteral("Submitted");
    case 4:
        return QStringLiteral("Pre-start");
    case 5:
        return QStringLiteral("Active");
    case 6:
        return QStringLiteral("Defects Period");
    case 7:
        return QStringLiteral("Completed");
    default:
        return {};
    }
}

int legacyHealthPhase(int milestone) {
    switch (milestone) {
    case 1:
    case 2:
    case 3:
    case 4:
        return milestone;
    case 5:
    case 6:
        return 4;
    case 7:
    case 8:
        return 5;
    case 9:
        return 6;
    default:
        return 1;
    }
}

HealthEntry normalizeHealthEntry(const HealthEntry& entry) {
    const std::optional<int> phase = integerField(entry, "phase");
    const std::optional<int> milestone = integerField(entry, "milestone");
    const int stage = phase ? *phase : legacyHealthPhase(milestone.value_or(1));
    HealthEntry normalised = entry;
    normalised["phase"] = stage;
    normalised["milestone"] = stage;
    return normalised;
}

QString healthArea(const QString& title) {
    static const struct {
        const char* words[5];
        const char* area;
    } rules[] = {
        {{"cvr"}, "cvr"},
        {{"profit"}, "cvr"},
        {{"variation"}, "variations"},
        {{"programme"}, "programme"},
        {{"labour"}, "labour-model"},
        {{"snag"}, "snag-list"},
        {{"photo"}, "photo-log"},
        {{"isv"}, "site-survey"},
        {{"survey"}, "site-survey"},
        {{"valuation", "cashflow", "account", "payment", "retention"}, "commercial"},
        {{"design"}, "design"},
    };
    const QString lower = title.toLower();
    for (const auto& rule : rules) {
        for (const char* word : rule.words) {
            if (word && lower.contains(QLatin1StringView(word))) {
                return QString::fromLatin1(rule.area);
            }
        }
    }
    return QStringLiteral("actions");
}

QString healthTemplateKey(design::ProcurementRoute route) {
    return QStringLiteral("health-check:") + design::procurementRouteName(route);
}

QList<HealthEntry> healthStandard(design::ProcurementRoute route) {
    switch (route) {
    case design::ProcurementRoute::Traditional:
        return detail::bundledHealthStandard(QStringLiteral("traditional.json"));
    case design::ProcurementRoute::DesignBuild:
        return designBuildHealthStandard();
    case design::ProcurementRoute::Unconfirmed:
        break;
    }
    return {};
}

const QList<HealthEntry>& detail::bundledHealthStandard(const QString& fileName) {
    static QHash<QString, QList<HealthEntry>> loaded;
    auto found = loaded.find(fileName);
    if (found == loaded.end()) {
        found = loaded.insert(fileName, readStandardFile(fileName));
    }
    return *found;
}

} // namespace corvane::milestones
