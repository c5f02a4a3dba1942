/*
 * Small rules a dossier view can call without holding any state: each function works from its
 * arguments alone. leadProgrammeWindow is the one that combines others: it takes the highest
 * utilisation among the dossier's signals and hands it to programmeCheck for wording and tone. The
 * search helpers work in two steps, first choosing the words from a contact or practice, then
 * building the address from them.
 */
#include "features/preconstruction/domain/lead_dossier_rules.h"

#include <algorithm>
#include <cmath>

namespace corvane::preconstruction {

bool fitRingIsGreen(int score) {
    return score >= 90;
}

int dossierTilesPerRow(int width, int wideFrom, int wideCount, int narrowCount) {
    return width >= wideFrom ? wideCount : narrowCount;
}

int dossierTileWidth(int width, int perRow, int gap) {
    // A row of n tiles has n − 1 gaps: width 1000, 3 per row and gap 20 give (1000 − 40) / 3 =
    // 320. Division drops any remainder, so the tiles don't outgrow the row.
    return std::max(0, (width - gap * (perRow - 1)) / std::max(1, perRow));
}

ProgrammeCheck programmeCheck(std::optional<double> peak) {
    if (!peak) {
        return {QStringLiteral("Programme review required"), ProgrammeCheckTone::amber};
    }
    if (*peak >= 0.85) {
        return {QStringLiteral("Capacity pressure identified"), ProgrammeCheckTone::red};
    }
    if (*peak >= 0.75) {
        return {QStringLiteral("Capacity available with coordination"), ProgrammeCheckTone::green};
    }
    return {QStringLiteral("Capacity available"), ProgrammeCheckTone::green};
}

LeadProgrammeWindow leadProgrammeWindow(const IntelligenceOpportunity& lead,
                                        const OpportunityDossier& dossier) {
    LeadProgrammeWindow window;
    window.weeks = indicativeLeadDurationWeeks(lead);
    window.start = lead.expectedStart.toLocal().toQDateTime().date();
    // Calendar days, so a clock change in between moves nothing.
    window.completion = window.start.addDays(qint64(window.weeks) * 7 - 1);
    for (const CapacitySignal& signal : dossier.capacitySignals) {
        // The first signal is taken whatever its value; without signals the peak stays empty and
        // the check turns amber.
        if (!window.peak || signal.utilisation > *window.peak) {
            window.peak = signal.utilisation;
        }
    }
    window.check = programmeCheck(window.peak);
    return window;
}

int capacityPercent(double utilisation) {
    // Products such as 0.825 × 100 land a hair below the half: settle them at a millionth first.
    const double percent = std::round(utilisation * 100.0 * 1e6) / 1e6;
    return int(std::lround(percent));
}

bool capacityUnderPressure(double utilisation) {
    // Compares the unrounded figure, so 0.849 shows as 85 percent but is not pressure. The limit
    // matches the red band of programmeCheck.
    return utilisation >= 0.85;
}

bool isKnownPractice(const QString& value) {
    const QString lower = value.toLower();
    // An empty value passes as known, hence the separate blank test in companySearchWords.
    return !lower.contains(u"not yet") && !lower.contains(u"confirm");
}

QString peopleSearchWords(const IntelligenceContact& contact) {
    const QString who = contact.name.toLower().contains(u"not yet verified") ? contact.role : contact.name;
    return who + QLatin1Char(' ') + contact.organisation;
}

QString companySearchWords(const QString& caption, const QString& value,
                           const IntelligenceOpportunity& lead) {
    if (isKnownPractice(value) && !value.trimmed().isEmpty()) {
        return value + QLatin1Char(' ') + caption;
    }
    return lead.sector + QLatin1Char(' ') + caption + QLatin1Char(' ') + lead.address;
}

QUrl professionalNetworkSearchUrl(const QString& host, bool companies, const QString& words) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host.trimmed());
    url.setPath(companies ? QStringLiteral("/search/results/companies/")
                          : QStringLiteral("/search/results/people/"));
    // Every reserved character of the words is encoded, so "&" or "#" in a name stays in the words.
    url.setQuery(QStringLiteral("keywords=") + QString::fromLatin1(QUrl::toPercentEncoding(words)),
                 QUrl::StrictMode);
    return url;
}

} // namespace corvane::preconstruction
