/*
 * Small text helpers: a blank test for optional text, an owner label joined from the parts that
 * say something, and a file-name slug built in one pass over the characters.
 */
#include "features/commercial/domain/statement_text_utilities.h"

#include "features/actions/domain/project_action_item.h"

#include <QStringList>

namespace corvane::commercial {

bool hasActionText(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

QString actionOwnerLabel(const actions::ProjectActionItem& record) {
    const std::optional<QString> parts[] = {record.ownerName, record.ownerCompany, record.ownerType};
    QStringList kept;
    for (const std::optional<QString>& part : parts) {
        if (!part) {
            continue;
        }
        const QString trimmed = part->trimmed();
        // 'Ann', 'None' and ' Client ' give 'Ann / Client'.
        if (!trimmed.isEmpty() && trimmed.compare(u"none", Qt::CaseInsensitive) != 0) {
            kept.push_back(trimmed);
        }
    }
    return kept.join(QStringLiteral(" / "));
}

QString fileSafe(const QString& text) {
    const QString lowered = text.trimmed().toLower();
    QString slug;
    slug.reserve(lowered.size());
    bool pendingHyphen = false;
    for (const QChar character : lowered) {
        const char16_t unit = character.unicode();
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            // A separator is only remembered until the next kept character, so runs collapse and
            // neither end gets a hyphen: '--A & B!' gives 'a-b'. Accented letters count as
            // separators too, so 'Café 2' gives 'caf-2'.
            if (pendingHyphen && !slug.isEmpty()) {
                slug.push_back(u'-');
            }
            pendingHyphen = false;
            slug.push_back(character);
        } else {
            pendingHyphen = true;
        }
    }
    return slug.isEmpty() ? QStringLiteral("corvane") : slug;
}

} // namespace corvane::commercial
