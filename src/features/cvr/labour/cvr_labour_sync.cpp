/*
 * Matches a record's labour lines with the sources of the labour model and rewrites the lines in
 * place. The sources are first filtered against the record's excluded keys and reduced to one per
 * key. Each existing labour line then claims one source, by key or else by trade, and a line that
 * finds none is removed or detached. Sources still unclaimed after that pass become new lines, so
 * the pass over the lines must come first.
 */
#include "features/cvr/labour/cvr_labour_sync.h"

#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/domain/cvr_source_sync.h"
#include "features/labour/domain/labour_trade.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace corvane::cvr {

namespace {

const QString kOlderLabourKeyPrefix = QStringLiteral("labour:");
const QString kLabourTradeKeyPrefix = QStringLiteral("labour-trade:");

bool isLabourSourceKey(const QString& key) {
    return key.startsWith(kOlderLabourKeyPrefix) || key.startsWith(kLabourTradeKeyPrefix);
}

bool recordHasLabourSection(const CvrRecord& record) {
    return std::any_of(record.sections.cbegin(), record.sections.cend(),
                       [](const CvrSectionDefinition& section) { return section.id == QLatin1String("labour"); });
}

// The labour trades of the removed labour lines' keys: a source of one of them stays away even
// when its key is another spelling of the trade.
QSet<QString> excludedLabourTrades(const CvrRecord& record) {
    QSet<QString> trades;
    for (const QString& key : record.excludedSourceKeys) {
        if (isLabourSourceKey(key)) {
            // Cutting after the first colon serves both prefixes: "labour:x" and "labour-trade:x"
            // both leave "x" to be normalised.
            trades.insert(labour::normaliseLabourTrade(key.mid(key.indexOf(u':') + 1)));
        }
    }
    return trades;
}

std::vector<labour::LabourCvrSource> offeredLabourSources(const std::vector<labour::LabourCvrSource>& sources,
                                                          const CvrRecord& record) {
    std::vector<labour::LabourCvrSource> offered;
    if (!recordHasLabourSection(record)) {
        return offered;
    }
    const QSet<QString> excludedTrades = excludedLabourTrades(record);
    // Maps a source key to its position in the offered list. When a key comes twice, the later
    // source replaces the earlier one at the earlier one's position.
    QHash<QString, std::size_t> offeredAt;
    for (const labour::LabourCvrSource& source : sources) {
        // The exact key is checked as well as the trade, because the description may normalise to
        // another trade than the one in the removed key.
        if (record.excludedSourceKeys.contains(source.sourceKey) ||
            excludedTrades.contains(labour::normaliseLabourTrade(source.description))) {
            continue;
        }
        const auto known = offeredAt.constFind(source.sourceKey);
        if (known == offeredAt.constEnd()) {
            offeredAt.insert(source.sourceKey, offered.size());
            offered.push_back(source);
        } else {
            offered[*known] = source;
        }
    }
    return offered;
}

void takeLabourFigures(CvrCostLine& line, const labour::LabourCvrSource& source) {
    line.description = source.description;
    line.originalBudget = CvrMoney::fromPounds(source.originalBudget);
    line.actualCost = CvrMoney::fromPounds(source.actualCost);
    line.forecastToComplete = CvrMoney::fromPounds(source.forecastToComplete);
    // The flag makes applyCvrWorkCompletedForecast keep this forecast as long as it is not zero.
    line.forecastManualOverride = true;
    // The labour model accounts for every labour cost itself: nothing is accrued on top.
    line.accruedCost = CvrMoney();
    line.accrualManualOverride = true;
}

} // namespace

bool isCvrLabourLine(const CvrCostLine& line) {
    return line.sourceManaged && line.section == CvrSection::labour && line.sourceKey &&
           isLabourSourceKey(*line.sourceKey);
}

void syncCvrLabourSources(const std::vector<labour::LabourCvrSource>& sources, CvrRecord& record) {
    const std::vector<labour::LabourCvrSource> offered = offeredLabourSources(sources, record);
    // Runs parallel to the offered sources and marks the claimed ones, so that no two lines share
    // a source. The offered list is const, which keeps the pointers handed out by withdraw valid
    // to the end.
    std::vector<bool> withdrawn(offered.size(), false);
    const auto withdraw = [&](auto matches) -> const labour::LabourCvrSource* {
        for (std::size_t i = 0; i < offered.size(); ++i) {
            if (!withdrawn[i] && matches(offered[i])) {
                withdrawn[i] = true;
                return &offered[i];
            }
        }
        return nullptr;
    };

    // The index moves on only when the line stays in the list. After a removal the next line has
    // slid into position i and must be looked at there; stepping on would skip it.
    for (qsizetype i = 0; i < record.lines.size();) {
        CvrCostLine& line = record.lines[i];
        if (!isCvrLabourLine(line)) {
            ++i;
            continue;
        }
        const QString key = *line.sourceKey;
        const labour::LabourCvrSource* source =
            withdraw([&key](const labour::LabourCvrSource& offer) { return offer.sourceKey == key; });
        if (!source) {
            // No source has the line's key any more, so the trade in its description decides.
            // Taking over the source's key lets the next sync match by key at once.
            const QString trade = labour::normaliseLabourTrade(line.description);
            source = withdraw([&trade](const labour::LabourCvrSource& offer) {
                return labour::normaliseLabourTrade(offer.description) == trade;
            });
            if (source) {
                line.sourceKey = source->sourceKey;
            }
        }
        if (!source) {
            // Entries and ledger entries keep a line that has lost its trade, as a plain line.
            if (!removeOrDetachSourceLine(record, i)) {
                ++i;
            }
            continue;
        }
        takeLabourFigures(line, *source);
        ++i;
    }

    // What no line claimed gets a line of its own. The key and the managed flag set here are what
    // isCvrLabourLine needs to recognise the line at the next sync.
    for (std::size_t i = 0; i < offered.size(); ++i) {
        if (withdrawn[i]) {
            continue;
        }
        CvrCostLine line;
        line.id = newCvrId();
        line.section = CvrSection::labour;
        line.sourceKey = offered[i].sourceKey;
        line.sourceManaged = true;
        takeLabourFigures(line, offered[i]);
        record.lines.append(std::move(line));
    }
    sortSourceSections(record);
}

} // namespace corvane::cvr
