/*
 * Turns procurement cell text, dates and statuses into values, colours and row changes. These are
 * free functions with no state of their own: the parsing and formatting ones return a result, and
 * the two setters change the row they are handed and leave redrawing and saving to the caller. The
 * current date is passed in, so a colour depends on the arguments alone.
 */
#include "features/commercial/presentation/procurement_cell_rules.h"

#include "core/time/date_time.h"

#include <QLocale>

#include <cmath>

namespace corvane::commercial {

std::optional<double> parseProcurementMoney(const QString& text) {
    QString cleaned = text;
    // "GBP 1,250.50" becomes " 1250.50", then "1250.50", and gives 1250.5. Trimming comes last
    // because removing the currency leaves a space behind. Blank text gives no value, not zero.
    cleaned.remove(u',');
    cleaned.remove(QStringLiteral("GBP"));
    cleaned = cleaned.trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(cleaned, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString procurementMoneyFieldText(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 2) : QString();
}

QColor procurementCriticalOrderColour(const std::optional<QDate>& date, bool placed, const QDate& today) {
    if (placed) {
        return QColor(0x16A34A);
    }
    if (!date) {
        return QColor(0x64748B);
    }
    // With today at 10 June, 9 June gives -1 and red, 10 to 17 June give 0 to 7 and amber, and 18
    // June gives 8 and green.
    const qint64 days = today.daysTo(*date);
    if (days < 0) {
        return QColor(0xDC2626);
    }
    return days <= 7 ? QColor(0xD97706) : QColor(0x16A34A);
}

QColor procurementStatusColour(ProcurementQuoteStatus status) {
    switch (status) {
    case ProcurementQuoteStatus::outstanding:
        return QColor(0xEF4444);
    case ProcurementQuoteStatus::contacted:
        return QColor(0xF97316);
    case ProcurementQuoteStatus::awaitingQuote:
        return QColor(0xF59E0B);
    case ProcurementQuoteStatus::quoteReceived:
        return QColor(0x3B82F6);
    case ProcurementQuoteStatus::orderPlaced:
        return QColor(0x22C55E);
    }
    return QColor(0xEF4444);
}

void setProcurementQuoteRequested(ProcurementScheduleRow& row, const QDate& date) {
    row.quoteRequestedDate = DateTime::fromDate(date);
    // A row that is already past outstanding keeps its status; only its date changes.
    if (row.status == ProcurementQuoteStatus::outstanding) {
        row.status = ProcurementQuoteStatus::contacted;
    }
}

void setProcurementQuoteReceived(ProcurementScheduleRow& row, const QDate& date, bool tender) {
    row.quoteReceivedDate = DateTime::fromDate(date);
    if (tender || row.status != ProcurementQuoteStatus::orderPlaced) {
        row.status = ProcurementQuoteStatus::quoteReceived;
    }
}

QString procurementDateText(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("d MMM yyyy"));
}

} // namespace corvane::commercial
