/*
 * Builds everything the statement view displays from one set of inputs: the records in scope,
 * totals, funding cards, headline metrics and subtitles. The records are first narrowed to the
 * selected funding package, or taken whole when none is selected. The totals are then computed
 * over those lists, and the agreed, forecast and outstanding values are derived from the totals.
 * The funding cards do their own narrowing from the full statement, so the selection changes only
 * which card is highlighted, not the figures on it.
 */
#include "features/commercial/presentation/statement_view/statement_view_model.h"

#include "features/commercial/domain/site_variation_handover.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/statement_view/pending_variation_actions.h"

namespace corvane::commercial {

namespace {

const QColor kViolet(0x7C3AED);
const QColor kGreen(0x16A34A);
const QColor kAmber(0xF59E0B);
const QColor kSky(0x0EA5E9);

// Keeps the records' order and shares the same objects instead of copying them, so a record
// reached through a scoped list is the one in the statement.
template <typename Record, typename Key>
std::vector<std::shared_ptr<Record>> scopedTo(const std::vector<std::shared_ptr<Record>>& records, const QString& id,
                                              Key key) {
    std::vector<std::shared_ptr<Record>> scoped;
    for (const std::shared_ptr<Record>& record : records) {
        if (key(*record) == id) {
            scoped.push_back(record);
        }
    }
    return scoped;
}

CommercialLines linesOf(const CommercialLines& lines, const QString& id) {
    return scopedTo(lines, id, [](const CommercialLine& line) { return line.financialStatementId; });
}

// Valuation entries carry their package's id in workPackage, where lines use financialStatementId.
CommercialValuationEntries entriesOf(const CommercialValuationEntries& entries, const QString& id) {
    return scopedTo(entries, id, [](const CommercialValuationEntry& entry) { return entry.workPackage; });
}

// Used for outstanding amounts: once more has been invoiced than agreed, the card shows zero
// instead of a negative sum.
Money floorAtZero(Money amount) { return amount.sign() < 0 ? Money() : amount; }

// Needs inputs.statement to be non-null, which from() ensures by passing its resolved inputs.
WorkPackageCardFigures namedCard(const StatementViewInputs& inputs, const ProjectFinancialStatement& named,
                                 size_t position) {
    const CommercialStatement& statement = *inputs.statement;
    const CommercialLines provisional = linesOf(statement.provisionalSums, named.id);
    const CommercialLines variations = linesOf(statement.variations, named.id);
    const CommercialValuationEntries entries = entriesOf(statement.valuationEntries, named.id);
    // The selection holds only addresses, so the scoped lists above must stay alive until the
    // totals have been computed.
    CommercialTotalsSelection selection;
    selection.financialStatement = &named;
    selection.provisionalSums = &provisional;
    selection.variations = &variations;
    selection.valuationEntries = &entries;
    const CommercialTotals totals = CommercialTotals::from(inputs.project, statement, selection);
    WorkPackageCardFigures card;
    card.statementId = named.id;
    card.name = named.name;
    card.authorised = named.authorisedMoney();
    card.netInvoiced = totals.invoicedToDate;
    // With 1000 authorised, 200 approved and 900 invoiced this gives 300; with 1300 invoiced it
    // gives zero.
    card.agreedOutstanding = floorAtZero(named.authorisedMoney() + totals.approvedMovement - totals.invoicedToDate);
    card.colour = position % 2 == 0 ? kAmber : kSky;
    // An unset selection equals no id, so no named card is highlighted while the combined view is
    // open.
    card.selected = inputs.selectedStatementId == named.id;
    return card;
}

// Passes no selection, so the totals cover the whole project. It is the highlighted card exactly
// when no package id is selected.
WorkPackageCardFigures combinedCard(const StatementViewInputs& inputs) {
    const CommercialTotals totals = CommercialTotals::from(inputs.project, *inputs.statement);
    WorkPackageCardFigures card;
    card.name = QStringLiteral("Combined project");
    card.authorised = totals.contractSum;
    card.netInvoiced = totals.invoicedToDate;
    card.agreedOutstanding = totals.agreedOutstanding();
    card.colour = kGreen;
    card.selected = !inputs.selectedStatementId;
    return card;
}

QString packagesCounted(size_t count) {
    return QString::number(count) + QStringLiteral(" funding package") + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// Without valuation entries the text says "Not set", which keeps a schedule that was never filled
// in apart from one that adds up to zero.
QString StatementViewModel::scheduleTotalText() const {
    return hasValuationEntries() ? moneyText(totals.invoicedToDate) : QStringLiteral("Not set");
}

QString StatementViewModel::agreedOutstandingText() const {
    return hasValuationEntries() ? moneyText(agreedOutstanding) : QStringLiteral("Not set");
}

StatementViewModel StatementViewModel::from(const StatementViewInputs& inputs) {
    // Static, so the reference taken in the next line stays valid for the whole call and the blank
    // statement is built just once.
    static const CommercialStatement kBlank = CommercialStatement::blank();
    const CommercialStatement& statement = inputs.statement ? *inputs.statement : kBlank;
    // A copy whose statement pointer is never null, because the card helpers dereference it
    // without a check.
    StatementViewInputs resolved = inputs;
    resolved.statement = &statement;

    StatementViewModel model;
    // Says only that an id was given. If no package has that id, namedStatement stays unset while
    // the lists are still narrowed to the id.
    model.statementSelected = inputs.selectedStatementId.has_value();
    if (const std::optional<QString>& id = inputs.selectedStatementId) {
        for (const std::shared_ptr<ProjectFinancialStatement>& named : statement.financialStatements) {
            if (named->id == *id) {
                // Copies the package into the model, so later changes to the shared record don't
                // reach it.
                model.namedStatement = *named;
                break;
            }
        }
        model.provisionalSums = linesOf(statement.provisionalSums, *id);
        model.variations = linesOf(statement.variations, *id);
        model.valuationEntries = entriesOf(statement.valuationEntries, *id);
        // The first package takes in site records that carry no package tag. With packages A and
        // B, an untagged record appears under A and not under B, and a record tagged B appears
        // only under B.
        const std::optional<QString> firstId = statement.financialStatements.empty()
                                                   ? std::nullopt
                                                   : std::optional<QString>(statement.financialStatements.front()->id);
        for (const actions::ProjectActionItem& record : inputs.siteRecords) {
            const std::optional<QString> tagged = actionFinancialStatementId(record);
            if (tagged ? *tagged == *id : firstId == *id) {
                model.siteRecords.append(record);
            }
        }
        // Compares the site records with the variations of the same package, so both lists must be
        // narrowed first. This step is taken only when a package is selected.
        model.pendingRecords = pendingVariationActions(model.siteRecords, model.variations);
    } else {
        model.provisionalSums = statement.provisionalSums;
        model.variations = statement.variations;
        model.valuationEntries = statement.valuationEntries;
        model.siteRecords = inputs.siteRecords;
    }

    // Points into the model's own lists, so they have to be filled before this. The package
    // pointer is null in the combined view and for an id that matches no package.
    CommercialTotalsSelection selection;
    selection.financialStatement = model.namedStatement ? &*model.namedStatement : nullptr;
    selection.provisionalSums = &model.provisionalSums;
    selection.variations = &model.variations;
    selection.valuationEntries = &model.valuationEntries;
    model.totals = CommercialTotals::from(inputs.project, statement, selection);
    // With a contract sum of 1000, 200 approved, 50 pending and 900 invoiced, the agreed value is
    // 1200, the forecast 1250 and the amount outstanding 300.
    model.currentAgreedValue = model.totals.contractSum + model.totals.approvedMovement;
    model.forecastFinalValue = model.currentAgreedValue + model.totals.pendingMovement;
    model.vatTotal = model.totals.vatValue();
    model.agreedOutstanding = floorAtZero(model.currentAgreedValue - model.totals.invoicedToDate);

    model.hasFundingPackages = !statement.financialStatements.empty();
    // Three cases: no selection, a selected package that was found, and a selected id without a
    // package, which gets the general name.
    const QString nameInView = !model.statementSelected ? QStringLiteral("Combined project")
                               : model.namedStatement   ? model.namedStatement->name
                                                        : QStringLiteral("Funding package");
    model.fundingSubtitle = QStringLiteral("Selected: ") + nameInView + QStringLiteral(" \u00B7 ") +
                            packagesCounted(statement.financialStatements.size());
    // The position picks the card's colour, amber for even and sky for odd, so reordering the
    // packages recolours their cards. The combined card follows after the last package.
    for (size_t position = 0; position < statement.financialStatements.size(); ++position) {
        model.fundingCards.push_back(namedCard(resolved, *statement.financialStatements[position], position));
    }
    model.fundingCards.push_back(combinedCard(resolved));

    const QString caption = model.namedStatement ? model.namedStatement->name + QStringLiteral(" authorised value")
                                                 : QStringLiteral("All financial statements combined");
    // The order is the order on screen, since StatementMetricsGrid fills its cards by position.
    // Its lookups search for these label texts, so rewording one also changes the key that finds
    // its card.
    model.metrics = {
        {QStringLiteral("Authorised value"), moneyText(model.totals.contractSum), caption, kViolet},
        {QStringLiteral("Current agreed value"), moneyText(model.currentAgreedValue),
         QStringLiteral("Contract plus approved movement"), kGreen},
        {QStringLiteral("Pending change value"), moneyText(model.totals.pendingMovement),
         QStringLiteral("Open movement not yet agreed"), kAmber},
        {QStringLiteral("Forecast final value"), moneyText(model.forecastFinalValue),
         QStringLiteral("If all open items are approved"), kSky},
    };
    if (model.namedStatement) {
        model.allowancesSubtitle = model.namedStatement->name + QStringLiteral(" provisional and allowance items.");
        model.changeControlSubtitle =
            model.namedStatement->name + QStringLiteral(" changes, decisions and approval status.");
    } else {
        model.allowancesSubtitle = QStringLiteral("Remaining and adjusted allowances across every funding package.");
        model.changeControlSubtitle = QStringLiteral("Approved and pending changes across every funding package.");
    }
    return model;
}

} // namespace corvane::commercial
