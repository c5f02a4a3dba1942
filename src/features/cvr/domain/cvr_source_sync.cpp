/*
 * Brings a record's source-managed lines into step with the statement document and the programme.
 * fromDocuments gathers the inputs, and syncCvrSources applies them in four steps: drop bare lines
 * of excluded trades, match the provisional sums, match the trade and package lines, then sort.
 * The source key ties a line to its source from one run to the next. When a matching step
 * withdraws a line, the line goes only if it has no entries and no ledger names it; otherwise it
 * is detached and stays.
 */
#include "features/cvr/domain/cvr_source_sync.h"

#include "core/money/cvr_trade.h"
#include "features/commercial/procurement/procurement_schedule.h"
#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/domain/cvr_procurement_inputs.h"
#include "features/cvr/domain/cvr_programme_sources.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace corvane::cvr {

namespace {

// Ids of the default sections, which are the same texts as the section names. A heading the user
// adds on the same base section has another id and does not count as one of these.
const QString kProvisionalSectionId = QStringLiteral("provisionalSums");
const QString kSubcontractorSectionId = QStringLiteral("subcontractors");
const QString kTradeKeyPrefix = QStringLiteral("trade:");
const QString kPackageKeyPrefix = QStringLiteral("procurement-package:");

bool recordHasSection(const CvrRecord& record, const QString& id) {
    return std::any_of(record.sections.cbegin(), record.sections.cend(),
                       [&id](const CvrSectionDefinition& section) { return section.id == id; });
}

bool isSourceSubcontractorLine(const CvrCostLine& line) {
    return line.sourceManaged && line.section == CvrSection::subcontractors;
}

QString lineSourceKey(const CvrCostLine& line) {
    return line.sourceKey.value_or(QString());
}

CvrMoney budgetOfOrderValue(const Money& orderValue) {
    return CvrMoney::fromPence(orderValue.pence());
}

// Both ends of each entry are taken, since removing either line would leave the entry pointing at
// nothing.
QSet<QString> idsNamedByLedgers(const CvrRecord& record) {
    QSet<QString> ids;
    for (const CvrBudgetTransfer& transfer : record.transfers) {
        ids.insert(transfer.fromLineId);
        ids.insert(transfer.toLineId);
    }
    for (const CvrIncomeTransfer& transfer : record.incomeTransfers) {
        ids.insert(transfer.fromLineId);
        ids.insert(transfer.toLineId);
    }
    for (const CvrContraCharge& charge : record.contraCharges) {
        ids.insert(charge.responsibleLineId);
        ids.insert(charge.affectedLineId);
    }
    return ids;
}

bool lineHoldsNoMoney(const CvrCostLine& line) {
    const CvrMoney amounts[] = {line.clientValue,    line.originalBudget,         line.approvedChanges,
                                line.budgetTransfer, line.incomeTransfer,         line.contraChargeAdjustment,
                                line.committedCost,  line.actualCost,             line.accruedCost,
                                line.forecastToComplete};
    return std::all_of(std::begin(amounts), std::end(amounts), [](CvrMoney amount) { return amount.pence() == 0; });
}

// Removes, or detaches, every line the predicate picks; from the end so indexes stay valid.
template <typename Predicate> void removeOrDetachSourceLinesWhere(CvrRecord& record, Predicate picks) {
    for (qsizetype i = record.lines.size() - 1; i >= 0; --i) {
        if (picks(record.lines[i])) {
            removeOrDetachSourceLine(record, i);
        }
    }
}

void syncProvisionalLines(CvrRecord& record, const QList<CvrProvisionalSource>& sources) {
    QList<CvrProvisionalSource> offered;
    QHash<QString, qsizetype> offeredAt;
    // When the record has no provisional section, nothing is offered, so the removal below picks
    // each source-managed provisional line.
    if (recordHasSection(record, kProvisionalSectionId)) {
        for (const CvrProvisionalSource& source : sources) {
            if (record.excludedSourceKeys.contains(source.sourceKey)) {
                continue;
            }
            const auto known = offeredAt.constFind(source.sourceKey);
            if (known == offeredAt.constEnd()) {
                offeredAt.insert(source.sourceKey, offered.size());
                offered.append(source);
            } else {
                // A repeated source key keeps the first one's place but takes the later one's
                // description and value.
                offered[*known] = source;
            }
        }
    }

    // Runs before the matching: a detached line is no longer source-managed, so the loop below
    // passes over it and leaves its text and amounts untouched.
    removeOrDetachSourceLinesWhere(record, [&offeredAt](const CvrCostLine& line) {
        return line.sourceManaged && line.section == CvrSection::provisionalSums &&
               !offeredAt.contains(lineSourceKey(line));
    });

    static const Money halfPenny = *Money::fromDecimalText(u"0.005");
    // One flag for each offered source, set once a line has taken it. It stops a second line with
    // the same key from taking the source again, and a source still unset at the end gets a new
    // line.
    QList<bool> withdrawn(offered.size(), false);
    for (CvrCostLine& line : record.lines) {
        if (!line.sourceManaged || line.section != CvrSection::provisionalSums) {
            continue;
        }
        const auto known = offeredAt.constFind(lineSourceKey(line));
        if (known == offeredAt.constEnd() || withdrawn[*known]) {
            continue;
        }
        withdrawn[*known] = true;
        const CvrProvisionalSource& source = offered[*known];
        line.description = source.description;
        const Money sourceValue = Money::fromDouble(source.value).value_or(Money());
        const Money budget = Money::fromPence(line.originalBudget.pence()).value_or(Money());
        // With a source of 500.00, a line with a budget of 50000 pence and client value 0 ends
        // with budget 0 and client value 50000, so the sum does not stand in both. The test needs
        // the old client value, so the assignment comes after it. On later runs a client value
        // other than 0 leaves the budget alone.
        if (line.clientValue.pence() == 0 && (budget - sourceValue).abs() < halfPenny) {
            line.originalBudget = CvrMoney();
        }
        line.clientValue = CvrMoney::fromPounds(source.value);
    }
    for (qsizetype i = 0; i < offered.size(); ++i) {
        if (withdrawn[i]) {
            continue;
        }
        CvrCostLine line;
        line.id = newCvrId();
        line.section = CvrSection::provisionalSums;
        line.description = offered[i].description;
        line.sourceKey = offered[i].sourceKey;
        line.sourceManaged = true;
        line.clientValue = CvrMoney::fromPounds(offered[i].value);
        record.lines.append(std::move(line));
    }
}

void syncTradeAndPackageLines(CvrRecord& record, const CvrSourceInputs& inputs) {
    // These keys cover the approved variation trades as well, because fromDocuments fills
    // programmeTrades from cvrSourceTrades.
    QSet<QString> programmeKeys;
    for (const QString& trade : inputs.programmeTrades) {
        const QString key = normaliseCvrTrade(trade);
        if (!key.isEmpty()) {
            programmeKeys.insert(key);
        }
    }
    const QSet<QString> scheduleKeys(inputs.procurementScheduleTrades.cbegin(), inputs.procurementScheduleTrades.cend());

    // A package line goes only when its trade is in neither the schedule nor the programme trades.
    // Lines with the trade prefix are not picked, so a trade that leaves the programme keeps its
    // line.
    removeOrDetachSourceLinesWhere(record, [&](const CvrCostLine& line) {
        if (!isSourceSubcontractorLine(line) || !lineSourceKey(line).startsWith(kPackageKeyPrefix)) {
            return false;
        }
        const QString key = normaliseCvrTrade(lineSourceKey(line).mid(kPackageKeyPrefix.size()));
        return !scheduleKeys.contains(key) && !programmeKeys.contains(key);
    });

    // Gathered after the removal, so a removed line's name does not block a new line. Hand-made
    // and detached subcontractor lines do count, which keeps a trade from getting a second line
    // beside them.
    QSet<QString> existingNames;
    for (const CvrCostLine& line : record.lines) {
        if (line.section == CvrSection::subcontractors) {
            existingNames.insert(normaliseCvrTrade(line.description));
        }
    }

    QList<std::pair<QString, QString>> candidates;
    QHash<QString, qsizetype> candidateAt;
    // The first offer of a key fixes its place in the list. A later programme spelling replaces
    // the name, while the schedule's label is used only for a key the programme did not offer.
    const auto offerCandidate = [&](const QString& key, const QString& name, bool laterNameWins) {
        const auto known = candidateAt.constFind(key);
        if (known == candidateAt.constEnd()) {
            candidateAt.insert(key, candidates.size());
            candidates.append({key, name});
        } else if (laterNameWins) {
            candidates[*known].second = name;
        }
    };
    for (const QString& trade : inputs.programmeTrades) {
        const QString key = normaliseCvrTrade(trade);
        if (!key.isEmpty()) {
            offerCandidate(key, trade, true);
        }
    }
    for (const QString& trade : inputs.procurementScheduleTrades) {
        const QString key = normaliseCvrTrade(trade);
        if (!key.isEmpty()) {
            offerCandidate(key, commercial::procurementTradeLabel(key), false);
        }
    }

    if (recordHasSection(record, kSubcontractorSectionId)) {
        for (const auto& [key, name] : candidates) {
            if (inputs.excludedProcurementTrades.contains(key) || existingNames.contains(key) ||
                record.excludedProgrammeTrades.contains(key)) {
                continue;
            }
            CvrCostLine line;
            line.id = newCvrId();
            line.section = CvrSection::subcontractors;
            line.description = name;
            // A trade found in both sources gets the trade prefix, so its later removal from the
            // schedule does not withdraw the line. The key "roofing" gives "trade:roofing" then,
            // and "procurement-package:roofing" when only the schedule has it.
            line.sourceKey = (programmeKeys.contains(key) ? kTradeKeyPrefix : kPackageKeyPrefix) + key;
            line.sourceManaged = true;
            line.originalBudget = budgetOfOrderValue(inputs.subcontractorOrderValues.value(key));
            record.lines.append(std::move(line));
            existingNames.insert(key);
        }
    }

    for (CvrCostLine& line : record.lines) {
        if (!isSourceSubcontractorLine(line)) {
            continue;
        }
        const QString sourceKey = lineSourceKey(line);
        // A trade line is priced by the key it was made with, so renaming it does not break the
        // link; other lines are priced by their present description.
        const QString key = sourceKey.startsWith(kTradeKeyPrefix) ? sourceKey.mid(kTradeKeyPrefix.size())
                                                                  : normaliseCvrTrade(line.description);
        const auto orderValue = inputs.subcontractorOrderValues.constFind(key);
        // For a trade on the schedule the order value rules, so a missing one sets the budget to
        // 0. Off the schedule a missing order value leaves the budget as it stands, and only a
        // present one overwrites it.
        if (scheduleKeys.contains(key)) {
            line.originalBudget = orderValue == inputs.subcontractorOrderValues.constEnd()
                                      ? CvrMoney()
                                      : budgetOfOrderValue(*orderValue);
        } else if (orderValue != inputs.subcontractorOrderValues.constEnd()) {
            line.originalBudget = budgetOfOrderValue(*orderValue);
        }
    }
}

} // namespace

CvrSourceInputs CvrSourceInputs::fromDocuments(const Json& statementDocument, const QString& financialStatementId,
                                               const std::optional<QString>& programmeStateJson) {
    CvrSourceInputs inputs;
    inputs.programmeTrades = cvrSourceTrades(programmeStateJson, statementDocument, financialStatementId);
    inputs.provisionalSources = provisionalSourcesFromCommercial(statementDocument, financialStatementId);
    inputs.subcontractorOrderValues = procurementOrderValuesFromCommercial(statementDocument);
    inputs.procurementScheduleTrades = procurementTradeKeysFromCommercial(statementDocument);
    inputs.excludedProcurementTrades = commercial::procurementExcludedTradeKeysFromCommercialJson(statementDocument);
    return inputs;
}

bool cvrLineNamedByLedger(const CvrRecord& record, const QString& lineId) {
    return idsNamedByLedgers(record).contains(lineId);
}

bool cvrLineHasEntries(const CvrCostLine& line) {
    return !line.costEntries.isEmpty() || !line.approvedChangeEntries.isEmpty() ||
           !line.clientVariationEntries.isEmpty();
}

bool removeOrDetachSourceLine(CvrRecord& record, qsizetype lineIndex) {
    CvrCostLine& line = record.lines[lineIndex];
    if (!cvrLineHasEntries(line) && !cvrLineNamedByLedger(record, line.id)) {
        // The reference taken above is dead once the line is removed, so nothing may use it after
        // this call.
        record.lines.removeAt(lineIndex);
        return true;
    }
    line.sourceManaged = false;
    line.sourceKey.reset();
    return false;
}

void applyProcurementTradeExclusions(CvrRecord& record, const std::set<QString>& excludedProcurementTrades) {
    if (record.closedAt || excludedProcurementTrades.empty()) {
        return;
    }
    const QSet<QString> named = idsNamedByLedgers(record);
    record.lines.removeIf([&](const CvrCostLine& line) {
        const QString sourceKey = lineSourceKey(line);
        if (!isSourceSubcontractorLine(line) ||
            !(sourceKey.startsWith(kTradeKeyPrefix) || sourceKey.startsWith(kPackageKeyPrefix))) {
            return false;
        }
        // Takes the text after the first colon, which works for both prefixes: "trade:roofing"
        // gives "roofing".
        const QString keyTrade = normaliseCvrTrade(sourceKey.mid(sourceKey.indexOf(u':') + 1));
        if (!excludedProcurementTrades.contains(keyTrade) &&
            !excludedProcurementTrades.contains(normaliseCvrTrade(line.description))) {
            return false;
        }
        // An excluded trade loses its line only when the line carries nothing: no money, entries,
        // notes, reference, manual override or ledger link. Otherwise it stays source-managed,
        // unlike in removeOrDetachSourceLine, which detaches it.
        return !named.contains(line.id) && lineHoldsNoMoney(line) && !cvrLineHasEntries(line) &&
               line.notes.trimmed().isEmpty() && line.reference.trimmed().isEmpty() && !line.accrualManualOverride &&
               !line.forecastManualOverride;
    });
}

void syncCvrSources(CvrRecord& record, const CvrSourceInputs& inputs) {
    applyProcurementTradeExclusions(record, inputs.excludedProcurementTrades);
    syncProvisionalLines(record, inputs.provisionalSources);
    syncTradeAndPackageLines(record, inputs);
    // Comes last, because the steps before it append new lines at the end of the list.
    sortSourceSections(record);
}

void sortSourceSections(CvrRecord& record) {
    QHash<QString, qsizetype> positionOfSection;
    // Walked from the back so that the first of two sections with the same id sets the position.
    for (qsizetype i = record.sections.size() - 1; i >= 0; --i) {
        positionOfSection.insert(record.sections[i].id, i);
    }
    // Lines of a removed section sort behind all the others.
    const qsizetype unknownPosition = record.sections.size();
    const auto positionOf = [&](const CvrCostLine& line) {
        return positionOfSection.value(line.sectionId(), unknownPosition);
    };

    QList<CvrCostLine> lines = std::move(record.lines);
    record.lines.clear();
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const CvrCostLine& a, const CvrCostLine& b) { return positionOf(a) < positionOf(b); });

    // Within one section the subcontractor lines take their own places again, in description order.
    for (qsizetype start = 0; start < lines.size();) {
        const qsizetype position = positionOf(lines[start]);
        qsizetype end = start;
        QList<qsizetype> subcontractorSlots;
        while (end < lines.size() && positionOf(lines[end]) == position) {
            if (lines[end].section == CvrSection::subcontractors) {
                subcontractorSlots.append(end);
            }
            ++end;
        }
        // Only the places held by subcontractor lines are refilled: Roofing, a line of another
        // kind, Brickwork becomes Brickwork, the other line, Roofing.
        if (subcontractorSlots.size() > 1) {
            QList<std::pair<QString, CvrCostLine>> subcontractors;
            subcontractors.reserve(subcontractorSlots.size());
            for (const qsizetype slot : subcontractorSlots) {
                // The lower-cased name is worked out once per line and must be read before the
                // line is moved from; the braces evaluate left to right.
                subcontractors.append({lines[slot].description.toLower(), std::move(lines[slot])});
            }
            std::stable_sort(subcontractors.begin(), subcontractors.end(), [](const auto& a, const auto& b) {
                return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
            });
            for (qsizetype i = 0; i < subcontractorSlots.size(); ++i) {
                lines[subcontractorSlots[i]] = std::move(subcontractors[i].second);
            }
        }
        start = end;
    }
    record.lines = std::move(lines);
}

} // namespace corvane::cvr
