/*
 * Builds the site address line and the due date text that record documents print. The address is
 * trimmed, compared with the project name and, on a repeat, cut together with one separator. The
 * due text depends on a given `today`; the overload without it reads the clock.
 */
#include "features/actions/domain/action_pdf_texts.h"

#include "core/time/clock.h"

#include <QRegularExpression>

namespace corvane::actions {

namespace {

const QString kWeatherCategory = QStringLiteral("Weather");

// Keep this set in step with the character class of `leadingSeparator`: a character accepted only
// here would let the name be cut yet stay in front of the address.
bool isSiteAddressSeparator(QChar character) {
    return character == u'-' || character == u',' || character == u'|' || character == u'/';
}

// Whether the name stands as a whole in front of the address: the address ends after it or
// goes on with a space or a separator. A bare prefix ("Mill" in "Millbrook") is no repeat.
bool addressRepeatsProjectName(const QString& address, const QString& name) {
    if (!address.startsWith(name, Qt::CaseInsensitive)) {
        return false;
    }
    // Has to come before at(), since with equal lengths there is no character at name.size().
    if (address.size() == name.size()) {
        return true;
    }
    const QChar next = address.at(name.size());
    return next.isSpace() || isSiteAddressSeparator(next);
}

} // namespace

QString pdfHeadingSiteAddress(const QString& projectName, const std::optional<QString>& siteAddress) {
    const QString address = siteAddress.value_or(QString()).trimmed();
    if (address.isEmpty()) {
        return kSiteAddressNotRecorded;
    }
    const QString name = projectName.trimmed();
    if (name.isEmpty() || !addressRepeatsProjectName(address, name)) {
        return address;
    }
    // Takes off one separator: name "Mill" and address "Mill - 4 High St" leave " - 4 High St",
    // then "4 High St".
    static const QRegularExpression leadingSeparator(QStringLiteral(R"(^\s*[-,|/]\s*)"));
    QString rest = address.mid(name.size());
    rest.remove(leadingSeparator);
    rest = rest.trimmed();
    return rest.isEmpty() ? kSiteAddressNotRecorded : rest;
}

QString actionPdfDueText(const ProjectActionItem& item, const QDate& today) {
    const bool weather = item.category == kWeatherCategory;
    if (!item.dueAt) {
        return weather ? QStringLiteral("No weather date") : QStringLiteral("No due date");
    }
    QString text = item.dueAt->date().toString(QStringLiteral("dd.MM.yy"));
    if (!weather && item.isOverdue(today)) {
        text += QStringLiteral(" (%1d late)").arg(item.daysOverdue(today));
    }
    return text;
}

QString actionPdfDueText(const ProjectActionItem& item) { return actionPdfDueText(item, Clock::instance().today()); }

} // namespace corvane::actions
