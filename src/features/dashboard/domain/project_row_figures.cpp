/*
 * Turns a project, with its optional commercial summary and feature row, into the figures and
 * texts of a dashboard row. The figures build on each other: contract sum leads to final agreed
 * value, which with the valuation gives the outstanding amount and with the retention rate the
 * retention owed. A named statement follows the same path with its own amounts, through the same
 * ratio, retention and floor helpers.
 */
#include "features/dashboard/domain/project_row_figures.h"

#include "features/commercial/domain/statement_money.h"

#include <cmath>

namespace corvane::dashboard {

namespace {

const QString kProjectRowNotSet = QStringLiteral("Not set");

// Absent stays absent rather than turning into 0, so a project without a valuation gets no
// outstanding amount instead of its full agreed value.
std::optional<Money> projectRowMoney(const std::optional<projects::ProjectNumber>& value) {
    if (!value) {
        return std::nullopt;
    }
    return commercial::moneyOfNumber(*value);
}

// 250 of 10,000 reads "2.5%". The zero test comes first because the division below has no result
// for a zero whole.
QString projectRowRatio(Money part, Money whole) {
    if (whole.isZero()) {
        return kProjectRowNotSet;
    }
    return QString::number(part.toDouble() / whole.toDouble() * 100, 'f', 1) + QLatin1Char('%');
}

// A 5 percent rate on 20,000 agreed gives 100,000 / 100 = 1,000. No result means no retention
// applies or the product could not be formed, which callers keep apart from an amount of 0.
std::optional<Money> projectRowRetentionOwed(const projects::Project& project, Money agreed) {
    const auto rate = projectRowMoney(project.retentionPercentage);
    if (!rate || rate->sign() <= 0 || agreed.sign() <= 0) {
        return std::nullopt;
    }
    const auto product = agreed.times(*rate);
    if (!product) {
        return std::nullopt;
    }
    return product->dividedBy(*Money::fromPounds(100));
}

// A valuation above the agreed value leaves nothing outstanding rather than a negative amount.
Money projectRowAtLeastZero(Money value) {
    return value.sign() < 0 ? Money() : value;
}

} // namespace

QString number(double value) {
    // The test is on the exact value, before rounding: 5.0 gives "5", while 2.999 is not whole and
    // gives "3.00".
    if (std::fmod(value, 1.0) == 0) {
        return QString::number(value, 'f', 0);
    }
    return QString::number(value, 'f', 2);
}

QString number(const projects::ProjectNumber& value) {
    // Whole numbers are printed straight from the integer, as a detour through double would lose
    // digits in very large ones.
    if (const auto* whole = std::get_if<qint64>(&value)) {
        return QString::number(*whole);
    }
    return number(std::get<double>(value));
}

QString retentionLabel(const projects::Project& project) {
    // Only an absent percentage reads as not set; a recorded 0 gives "0%".
    if (!project.retentionPercentage) {
        return kProjectRowNotSet;
    }
    return number(*project.retentionPercentage) + QLatin1Char('%');
}

QString displayJobNumber(const projects::Project& project) {
    const QString trimmed = project.jobNumber.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("TBC") : trimmed;
}

QString teamMemberName(const std::optional<QString>& name) {
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Unallocated") : trimmed;
}

Money defectsFinalAgreedValue(const DashboardFeatureProjectRow& featureRow) {
    // A revised sum of 0 or less, or one that does not convert to Money, falls through to the
    // project's own values.
    if (featureRow.variationSummary && featureRow.variationSummary->revisedContractSum > 0) {
        if (const auto revised = Money::fromDouble(featureRow.variationSummary->revisedContractSum)) {
            return *revised;
        }
    }
    const projects::Project& project = featureRow.project;
    // The purchase order value leads here, whereas ProjectRowFigures::of starts with the contract
    // value. The test is for presence, so a recorded 0 ends the search and is returned.
    for (const auto* value : {&project.purchaseOrderValue, &project.originalTenderSum, &project.contractValue}) {
        if (*value) {
            return commercial::moneyOfNumber(**value);
        }
    }
    return Money();
}

ProjectRowStage ProjectRowStage::of(projects::ProjectStatus status) {
    using projects::ProjectStatus;
    ProjectRowStage stage;
    stage.active = status == ProjectStatus::Active;
    stage.planned = status == ProjectStatus::Planned;
    stage.defectsPeriod = status == ProjectStatus::DefectsPeriod;
    stage.completed = status == ProjectStatus::Completed;
    return stage;
}

ProjectRowFigures ProjectRowFigures::of(const projects::Project& project,
                                        const commercial::CommercialStatementSummary* summary,
                                        const DashboardFeatureProjectRow* featureRow) {
    ProjectRowFigures figures;
    figures.stage = ProjectRowStage::of(project.status);
    if (summary) {
        figures.approved = summary->approvedMovement;
        figures.pending = summary->pendingMovement;
        figures.contractSum = summary->contractSum;
    } else {
        for (const auto* value : {&project.contractValue, &project.purchaseOrderValue, &project.originalTenderSum}) {
            if (*value) {
                figures.contractSum = commercial::moneyOfNumber(**value);
                break;
            }
        }
    }
    figures.variationRatio = projectRowRatio(figures.approved, figures.contractSum);

    // Stays 0 without a summary, so the comparison below then picks any positive value from the
    // feature row.
    const Money summaryAgreed = summary ? summary->contractSum + summary->approvedMovement : Money();
    if (figures.stage.defectsPeriod && featureRow) {
        // With a summary of 100,000 plus 5,000 approved and a revised sum of 103,000, the row
        // shows 105,000.
        figures.finalAgreed = std::max(defectsFinalAgreedValue(*featureRow), summaryAgreed);
    } else {
        figures.finalAgreed = summary ? summaryAgreed : figures.contractSum;
    }

    // A summary that has no valued amount also falls back to the project's valuation, not just a
    // missing summary.
    figures.valuation = summary && summary->valuedToDate ? summary->valuedToDate
                                                         : projectRowMoney(project.currentValuation);
    if (figures.valuation) {
        figures.outstanding = projectRowAtLeastZero(figures.finalAgreed - *figures.valuation);
    }
    // Has to follow finalAgreed, which is the base the rate applies to.
    figures.retentionOwed = projectRowRetentionOwed(project, figures.finalAgreed);
    if (featureRow) {
        figures.openSnags = featureRow->outstandingSnags();
    }
    return figures;
}

StatementRowFigures StatementRowFigures::of(const projects::Project& project,
                                            const commercial::CommercialNamedStatementSummary& statement) {
    StatementRowFigures figures;
    figures.stage = ProjectRowStage::of(project.status);
    figures.agreed = statement.authorisedValue + statement.approvedMovement;
    // Authorised 8,000 plus 500 approved is 8,500 agreed; with 9,000 valued, outstanding is 0.
    figures.outstanding = projectRowAtLeastZero(figures.agreed - statement.valuedToDate);
    figures.variationRatio = projectRowRatio(statement.approvedMovement, statement.authorisedValue);
    figures.retentionOwed = projectRowRetentionOwed(project, figures.agreed);
    return figures;
}

} // namespace corvane::dashboard
