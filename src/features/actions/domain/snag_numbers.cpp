#include "features/actions/domain/snag_numbers.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"

#include <QRegularExpression>

#include <limits>

namespace corvane::actions {

namespace {

constexpr int kAreaNameLength = 36;

int compareText(const QString& a, const QString& b) {
    const int order = QString::compare(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

int snagDisplayNumber(const ProjectActionItem& item) {
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = digits.match(item.displayReference());
    if (!match.hasMatch()) {
        return 1;
    }
    // A run too long for an int still sorts after every shorter number.
    bool ok = false;
    const int number = match.captured().toInt(&ok);
    return ok ? number : std::numeric_limits<int>::max();
}

int snagNumberSort(const ProjectActionItem& a, const ProjectActionItem& b) {
    const int left = snagDisplayNumber(a);
    const int right = snagDisplayNumber(b);
    if (left != right) {
        return left < right ? -1 : 1;
    }
    return compareText(a.displayReference(), b.displayReference());
}

int desktopSnagSort(const ProjectActionItem& a, const ProjectActionItem& b) {
    if (a.dueAt.has_value() != b.dueAt.has_value()) {
        return a.dueAt ? -1 : 1;
    }
    if (a.dueAt && *a.dueAt != *b.dueAt) {
        return *a.dueAt < *b.dueAt ? -1 : 1;
    }
    return compareText(a.displayReference(), b.displayReference());
}

QString snagArea(const ProjectActionItem& item) {
    if (const std::optional<QString> activity = optionalText(item.linkedProgrammeActivity)) {
        return *activity;
    }
    static const QRegularExpression areaName(QStringLiteral(R"(\b(?:room|area|zone)\s*[:#-]?\s*([a-z0-9 ._-]+))"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString text = item.title + QLatin1Char('\n') + item.details.value_or(QString());
    const QRegularExpressionMatch match = areaName.match(text);
    if (match.hasMatch()) {
        const QString name = match.captured(1).trimmed();
        if (!name.isEmpty()) {
            return name.size() <= kAreaNameLength ? name : name.left(kAreaNameLength).trimmed();
        }
    }
    return QStringLiteral("Unallocated area");
}

QList<ProjectActionItem> snagSelectableDrawingItems(const QList<ProjectActionItem>& items) {
    QList<ProjectActionItem> drawings;
    for (const ProjectActionItem& item : items) {
        if (isSnagDrawingItem(item) || isSiteSurveyDrawingItem(item)) {
            drawings.append(item);
        }
    }
    return drawings;
}

std::optional<QString> snagDrawingLink(const ProjectActionItem& snag) {
    if (const std::optional<QString> reference = optionalText(snag.linkedCommercialReference)) {
        return reference;
    }
    return snagMetaForAction(snag).drawingId;
}

std::optional<ProjectActionItem> snagDrawingForLink(const QString& link, const QList<ProjectActionItem>& items) {
    for (const ProjectActionItem& item : items) {
        if ((isSnagDrawingItem(item) || isSiteSurveyDrawingItem(item)) &&
            (item.id == link || item.displayReference() == link)) {
            return item;
        }
    }
    return std::nullopt;
}

std::optional<QString> drawingPicture(const ProjectActionItem& drawing) {
    for (const QString& photo : drawing.photoUrls) {
        if (isInlineImage(photo)) {
            return photo;
        }
    }
    return std::nullopt;
}

} // namespace corvane::actions
