#include "features/actions/domain/snag_list_pdf_rules.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"

namespace corvane::actions {

SnagClientSummaryCounts snagClientSummaryCounts(const QList<ProjectActionItem>& snags, const QDate& today) {
    SnagClientSummaryCounts counts;
    for (const ProjectActionItem& snag : snags) {
        if (clientSignedOffSnag(snag)) {
            ++counts.clientSignedOff;
        } else if (desktopSnagReadyForSignOff(snag)) {
            ++counts.readyForSignOff;
        } else if (snag.isOverdue(today)) {
            ++counts.overdue;
        } else {
            ++counts.open;
        }
    }
    return counts;
}

QString actionPdfSnagDecisionLabel(const ProjectActionItem& snag, const QDate& today) {
    const QString status = snag.clientStatus.trimmed().toLower();
    if (status == QStringLiteral("signed off")) {
        return QStringLiteral("Client signed off");
    }
    static const QStringList kFurtherAction{QStringLiteral("further action required"), QStringLiteral("further attention required"),
                                            QStringLiteral("rejected"), QStringLiteral("more information required")};
    if (kFurtherAction.contains(status)) {
        return QStringLiteral("Further action required");
    }
    if (desktopSnagReadyForSignOff(snag)) {
        return QStringLiteral("Ready for client sign-off");
    }
    if (snag.isOverdue(today)) {
        return QStringLiteral("Overdue");
    }
    return QStringLiteral("Open");
}

std::optional<QString> actionPdfSnagSignedByLine(const ProjectActionItem& snag) {
    const QString signature = snag.clientSignature.value_or(QString()).trimmed();
    const QString responder = snag.clientResponder.value_or(QString()).trimmed();
    if (!signature.isEmpty() && !responder.isEmpty()) {
        return QStringLiteral("Signed off by ") + signature + QStringLiteral(" on behalf of ") + responder;
    }
    if (!signature.isEmpty() || !responder.isEmpty()) {
        return QStringLiteral("Signed off by ") + (signature.isEmpty() ? responder : signature);
    }
    return std::nullopt;
}

std::optional<QString> snagClientResponseLine(const ProjectActionItem& snag) {
    if (!hasText(snag.clientComment) && !hasText(snag.clientResponder)) {
        return std::nullopt;
    }
    QStringList parts;
    if (const std::optional<QString> signedBy = actionPdfSnagSignedByLine(snag)) {
        parts << *signedBy;
    }
    if (hasText(snag.clientComment)) {
        parts << QStringLiteral("Comment: ") + snag.clientComment->trimmed();
    }
    return parts.join(QStringLiteral(" - "));
}

QString snagCountText(qsizetype count) {
    return QStringLiteral("%1 snag%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QString snagItemCountText(qsizetype count) {
    return QStringLiteral("%1 item%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

std::optional<QString> snagPlanKeyOverflowLine(qsizetype snagCount) {
    if (snagCount <= kSnagPlanKeyEntries) {
        return std::nullopt;
    }
    return QStringLiteral("+ %1 more shown in the trade log below").arg(snagCount - kSnagPlanKeyEntries);
}

QString snagActionRequiredText(const ProjectActionItem& snag) {
    return snag.title + QLatin1Char('\n') + fallback(snag.details, QStringLiteral("No snag instruction recorded."));
}

TradeLogCellLines tradeLogCellLines(const QString& text, bool boldFirstLine) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (boldFirstLine && lines.size() >= 2) {
        const QString first = lines.takeFirst();
        return {first, lines.join(QLatin1Char('\n'))};
    }
    return {std::nullopt, text};
}

} // namespace corvane::actions
