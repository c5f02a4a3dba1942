/*
 * Numbers a report's records from 1 in list order and rebuilds their printed references from that
 * number. The map is built from the report's final order and passed to each lookup, so reordering
 * or filtering the list afterwards needs a new map.
 */
#include "features/actions/domain/action_pdf_numbering.h"

#include "features/actions/domain/snag_numbers.h"

namespace corvane::actions {

namespace {

bool isReportPrefixLetter(QChar character) {
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

} // namespace

ActionPdfReportNumberMap actionPdfReportNumberMap(const QList<ProjectActionItem>& orderedItems) {
    ActionPdfReportNumberMap numbers;
    for (qsizetype index = 0; index < orderedItems.size(); ++index) {
        // An id that occurs twice keeps its later position, because insert overwrites.
        numbers.insert(orderedItems[index].id, int(index + 1));
    }
    return numbers;
}

int actionPdfReportNumber(const ProjectActionItem& item, const ActionPdfReportNumberMap& numbers) {
    const auto found = numbers.constFind(item.id);
    return found != numbers.cend() ? *found : snagDisplayNumber(item);
}

QString actionPdfReportReference(const ProjectActionItem& item, const ActionPdfReportNumberMap& numbers) {
    const QString reference = item.displayReference();
    qsizetype letters = 0;
    // The size check comes first, so a reference made of letters alone ends the loop safely.
    while (letters < reference.size() && isReportPrefixLetter(reference.at(letters))) {
        ++letters;
    }
    if (letters == 0) {
        return reference;
    }
    // Everything after the letters is replaced; three digits is a minimum, so 7 gives "007" and
    // 1234 stays "1234".
    return reference.left(letters).toUpper() + u'-' +
           QStringLiteral("%1").arg(actionPdfReportNumber(item, numbers), 3, 10, QLatin1Char('0'));
}

} // namespace corvane::actions
