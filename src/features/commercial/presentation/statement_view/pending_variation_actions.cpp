/*
 * Decides which site records are still waiting to become variations. pendingVariationActions first
 * gathers lookup sets from the statement's lines, then drops each record that is closed, is not a
 * variation or is already matched, and sorts the rest by the time raised. Both sides of a
 * comparison must be normalised in the same way, or matches are missed.
 */
#include "features/commercial/presentation/statement_view/pending_variation_actions.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvane::commercial {

QString normaliseVariationMatchText(const QString& text) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // Trimming comes first so that no space is left at either end: "  New \t Door " becomes "new
    // door".
    return text.trimmed().toLower().replace(whiteSpace, QStringLiteral(" "));
}

bool isVariationAction(const actions::ProjectActionItem& record) {
    // Checked before anything else, so the tag overrides both category and reference.
    if (record.tags.contains(QStringLiteral("qs-removed-variation"))) {
        return false;
    }
    const QString category = record.category.trimmed().toLower();
    if (category == QStringLiteral("variation") || category == QStringLiteral("commercial")) {
        return true;
    }
    // Whatever its category, a record with a reference such as "VAR-012" counts.
    return record.displayReference().trimmed().toLower().startsWith(QStringLiteral("var"));
}

QList<actions::ProjectActionItem> pendingVariationActions(const QList<actions::ProjectActionItem>& records,
                                                          const CommercialLines& variations) {
    QSet<QString> references;
    QSet<QString> descriptions;
    QSet<QString> sourceIds;
    for (const std::shared_ptr<CommercialLine>& line : variations) {
        for (const QString& reference : {line->item, line->bqRef}) {
            const QString key = reference.trimmed().toLower();
            // Blank values stay out of the sets, so an empty field on a line cannot match a
            // record.
            if (!key.isEmpty()) {
                references.insert(key);
            }
        }
        const QString description = normaliseVariationMatchText(line->description);
        if (!description.isEmpty()) {
            descriptions.insert(description);
        }
        // Ids keep their case, unlike references and descriptions, because they are compared
        // exactly.
        const QString source = line->sourceActionId.trimmed();
        if (!source.isEmpty()) {
            sourceIds.insert(source);
        }
    }

    QList<actions::ProjectActionItem> pending;
    for (const actions::ProjectActionItem& record : records) {
        if (record.isClosed() || !isVariationAction(record) || sourceIds.contains(record.id)) {
            continue;
        }
        // A non-blank link is enough by itself; it is not checked against the lines given here.
        if (record.linkedCommercialReference && !record.linkedCommercialReference->trimmed().isEmpty()) {
            continue;
        }
        const QString reference = record.displayReference().trimmed().toLower();
        if (!reference.isEmpty() && references.contains(reference)) {
            continue;
        }
        const QString title = normaliseVariationMatchText(record.title);
        if (!title.isEmpty() && descriptions.contains(title)) {
            continue;
        }
        pending.append(record);
    }
    std::stable_sort(pending.begin(), pending.end(), [](const actions::ProjectActionItem& a,
                                                        const actions::ProjectActionItem& b) {
        return a.raisedAt < b.raisedAt;
    });
    return pending;
}

} // namespace corvane::commercial
