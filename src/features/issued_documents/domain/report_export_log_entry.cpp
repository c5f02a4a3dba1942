/*
 * Builds the record of one issued PDF, either fresh from an issue or from stored JSON, and writes
 * it back in three shapes: remote metadata, the device's own form and a database row. The PDF
 * bytes appear in none of these; they travel with the object as an attached copy. The fingerprint
 * is taken at issue, and later copies are compared with it. Revision and series answers prefer
 * what was stored and fall back to values worked out from other fields.
 */
#include "features/issued_documents/domain/report_export_log_entry.h"

#include "core/text/number_text.h"
#include "features/issued_documents/domain/report_revision_series.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <atomic>

namespace corvane::issued_documents {

namespace {

// The local list drops an entry whose id equals a newly saved one, and coarse system clocks can
// report one microsecond twice: so no two ids made in this process may be equal, and each is
// strictly greater than the one before.
qint64 nextIssueMicros(const DateTime& at) {
    static std::atomic<qint64> last{0};
    const qint64 now = at.microsecondsSinceEpoch();
    qint64 previous = last.load();
    qint64 next = 0;
    // With the last value at 1000 and a clock reading of 1000, next becomes 1001; a clock set back
    // to 990 then gives 1002. When another thread gets in first, or the weak exchange fails
    // spuriously, `previous` is reloaded and next is worked out again, so two callers cannot leave
    // with the same number.
    do {
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

QString entryIdFor(qint64 micros) {
    return QStringLiteral("pdf-") + QString::number(micros);
}

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

std::optional<QString> optionalText(const Json& map, std::string_view key) {
    return json::trimmedText(json::member(map, key));
}

std::optional<qint64> integerFromText(const Json& map, std::string_view key) {
    const auto text = json::text(json::member(map, key));
    return text ? text::parseWholeNumber(*text) : std::nullopt;
}

std::optional<DateTime> dateTimeFromText(const Json& map, std::string_view key) {
    const auto text = json::text(json::member(map, key));
    if (!text) {
        return std::nullopt;
    }
    auto value = DateTime::parse(*text);
    // Text that parses to an invalid date-time takes the same path as a missing one.
    if (value && !value->isValid()) {
        return std::nullopt;
    }
    return value;
}

// Standard Base64 only; anything that does not decode reads as no copy.
std::optional<QByteArray> legacyPdfCopy(const Json& map) {
    const auto encoded = optionalText(map, "pdfBase64");
    if (!encoded) {
        return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        encoded->toUtf8(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

// Absent values become an explicit null, not a missing key, so the metadata and row maps have the
// same keys for each entry.
Json textOrNull(const std::optional<QString>& value) {
    return value ? json::fromText(*value) : Json();
}
Json integerOrNull(const std::optional<qint64>& value) {
    return value ? Json(*value) : Json();
}
Json dateTimeOrNull(const std::optional<DateTime>& value) {
    return value && value->isValid() ? json::fromText(value->toUtcIsoString()) : Json();
}

} // namespace

ReportExportLogEntry ReportExportLogEntry::create(const Issue& issue, const QByteArray& pdfBytes,
                                                  const ReportRevisionAssignment& revision,
                                                  const Clock& clock) {
    const DateTime now = clock.now();
    ReportExportLogEntry entry;
    entry.m_id = entryIdFor(nextIssueMicros(now));
    entry.m_projectId = issue.projectId;
    entry.m_workspaceId = issue.workspaceId;
    entry.m_reportType = issue.reportType;
    entry.m_title = issue.title;
    entry.m_reference = issue.reference;
    entry.m_issuedTo = issue.issuedTo;
    entry.m_issuedBy = issue.issuedBy;
    entry.m_issueStatus = QStringLiteral("Issued");
    entry.m_revisionReference = revision.revisionLabel;
    entry.m_revisionSeriesKey = revision.seriesKey;
    entry.m_revisionSequence = revision.sequence;
    entry.m_supersedesEntryId = revision.supersedesEntryId;
    entry.m_periodStart = issue.periodStart;
    entry.m_periodEnd = issue.periodEnd;
    entry.m_fileName = issue.fileName;
    // The clock's own reading even when the id had to move past it: the issue time stays true.
    entry.m_generatedAt = now.toLocal();
    entry.m_fileSizeBytes = pdfBytes.size();
    // Taken from the issued bytes and left alone by copyWith(), so later copies are held against
    // the original issue.
    entry.m_fileSha256 = sha256Hex(pdfBytes);
    entry.m_pdfCopy = ReportPdfCopy(pdfBytes);
    return entry;
}

ReportExportLogEntry ReportExportLogEntry::fromJson(const Json& map, const Clock& clock) {
    ReportExportLogEntry entry;
    const auto id = optionalText(map, "id");
    // An entry stored without an id gets a new one on each read, so two reads of the same map do
    // not share an id.
    entry.m_id = id ? *id : entryIdFor(nextIssueMicros(clock.now()));
    entry.m_projectId = json::textOr(json::member(map, "projectId"));
    entry.m_workspaceId = optionalText(map, "workspaceId");
    entry.m_reportType = json::textOr(json::member(map, "reportType"), QStringLiteral("PDF report"));
    entry.m_title = json::textOr(json::member(map, "title"), QStringLiteral("PDF report"));
    entry.m_reference = json::textOr(json::member(map, "reference"), QStringLiteral("Not recorded"));
    entry.m_issuedTo = optionalText(map, "issuedTo");
    entry.m_issuedBy = optionalText(map, "issuedBy");
    entry.m_issueStatus = json::textOr(json::member(map, "issueStatus"), QStringLiteral("Issued"));
    entry.m_revisionReference = optionalText(map, "revisionReference");
    entry.m_revisionSeriesKey = optionalText(map, "revisionSeriesKey");
    entry.m_revisionSequence = integerFromText(map, "revisionSequence");
    entry.m_supersedesEntryId = optionalText(map, "supersedesEntryId");
    entry.m_periodStart = dateTimeFromText(map, "periodStart");
    entry.m_periodEnd = dateTimeFromText(map, "periodEnd");
    entry.m_fileName = json::textOr(json::member(map, "fileName"), QStringLiteral("report.pdf"));
    // A missing or unreadable issue time becomes the time of reading, which places the entry after
    // those issued earlier when a series is sorted.
    entry.m_generatedAt = dateTimeFromText(map, "generatedAt").value_or(clock.now());
    // The older inline copy is decoded before the size is settled, because a map without a size
    // takes it from that copy. A size in the map wins even when a copy is present.
    if (auto legacy = legacyPdfCopy(map)) {
        entry.m_pdfCopy = ReportPdfCopy(std::move(*legacy));
    }
    entry.m_fileSizeBytes = integerFromText(map, "fileSizeBytes");
    if (!entry.m_fileSizeBytes && entry.m_pdfCopy) {
        entry.m_fileSizeBytes = entry.m_pdfCopy->size();
    }
    // Not worked out from a legacy copy: an entry stored without a fingerprint stays without one.
    entry.m_fileSha256 = optionalText(map, "fileSha256");
    entry.m_remoteId = optionalText(map, "remoteId");
    entry.m_remoteStoragePath = optionalText(map, "remoteStoragePath");
    entry.m_uploadRefusal = optionalText(map, "uploadRefusal");
    return entry;
}

// An absent change means keep, so a field that is set can be replaced but not cleared this way.
// The size follows a new copy while the fingerprint stays, so matchesPdfBytes() still judges the
// new bytes by the fingerprint the entry already had.
ReportExportLogEntry ReportExportLogEntry::copyWith(const Changes& changes) const {
    ReportExportLogEntry entry = *this;
    if (changes.pdfBytes) {
        entry.m_pdfCopy = changes.pdfBytes;
        entry.m_fileSizeBytes = changes.pdfBytes->size();
    }
    if (changes.remoteId) {
        entry.m_remoteId = changes.remoteId;
    }
    if (changes.remoteStoragePath) {
        entry.m_remoteStoragePath = changes.remoteStoragePath;
    }
    if (changes.uploadRefusal) {
        entry.m_uploadRefusal = changes.uploadRefusal;
    }
    return entry;
}

// toLocalJson() starts from this map, so a key added here also reaches the device's form;
// toDatabaseJson() names its columns separately and needs its own line.
Json ReportExportLogEntry::toRemoteMetadataJson() const {
    Json map = Json::object();
    map["id"] = json::fromText(m_id);
    map["projectId"] = json::fromText(m_projectId);
    map["workspaceId"] = textOrNull(m_workspaceId);
    map["reportType"] = json::fromText(m_reportType);
    map["title"] = json::fromText(m_title);
    map["reference"] = json::fromText(m_reference);
    map["issuedTo"] = textOrNull(m_issuedTo);
    map["issuedBy"] = textOrNull(m_issuedBy);
    map["issueStatus"] = json::fromText(m_issueStatus);
    map["revisionReference"] = textOrNull(m_revisionReference);
    map["revisionSeriesKey"] = textOrNull(m_revisionSeriesKey);
    map["revisionSequence"] = integerOrNull(m_revisionSequence);
    map["supersedesEntryId"] = textOrNull(m_supersedesEntryId);
    map["periodStart"] = dateTimeOrNull(m_periodStart);
    map["periodEnd"] = dateTimeOrNull(m_periodEnd);
    map["fileName"] = json::fromText(m_fileName);
    map["fileSizeBytes"] = integerOrNull(m_fileSizeBytes);
    map["fileSha256"] = textOrNull(m_fileSha256);
    map["generatedAt"] = dateTimeOrNull(m_generatedAt);
    return map;
}

Json ReportExportLogEntry::toLocalJson() const {
    Json map = toRemoteMetadataJson();
    map["remoteId"] = textOrNull(m_remoteId);
    map["remoteStoragePath"] = textOrNull(m_remoteStoragePath);
    // Written only when set, unlike the two keys above, which are null when absent. A legacy
    // "pdfBase64" value is not written back, so its bytes must be kept elsewhere if they are to
    // outlast a save in this form.
    if (m_uploadRefusal) {
        map["uploadRefusal"] = json::fromText(*m_uploadRefusal);
    }
    return map;
}

Json ReportExportLogEntry::toDatabaseJson() const {
    Json row = Json::object();
    // The entry's own id goes under a client column because the row has an id of its own. The
    // remote id and the refusal are not written to the row.
    row["client_entry_id"] = json::fromText(m_id);
    row["project_id"] = json::fromText(m_projectId);
    row["workspace_id"] = textOrNull(m_workspaceId);
    row["report_type"] = json::fromText(m_reportType);
    row["title"] = json::fromText(m_title);
    row["reference"] = json::fromText(m_reference);
    row["issued_to"] = textOrNull(m_issuedTo);
    row["issued_by"] = textOrNull(m_issuedBy);
    row["issue_status"] = json::fromText(m_issueStatus);
    row["revision_reference"] = textOrNull(m_revisionReference);
    row["revision_series_key"] = textOrNull(m_revisionSeriesKey);
    row["revision_sequence"] = integerOrNull(m_revisionSequence);
    row["supersedes_client_entry_id"] = textOrNull(m_supersedesEntryId);
    row["period_start"] = dateTimeOrNull(m_periodStart);
    row["period_end"] = dateTimeOrNull(m_periodEnd);
    row["file_name"] = json::fromText(m_fileName);
    row["file_size_bytes"] = integerOrNull(m_fileSizeBytes);
    row["file_sha256"] = textOrNull(m_fileSha256);
    row["storage_path"] = textOrNull(m_remoteStoragePath);
    row["generated_at"] = dateTimeOrNull(m_generatedAt);
    return row;
}

// None has two causes: no copy is attached, or a deferred read gave nothing. An empty copy held in
// memory gives empty bytes instead, so a caller that needs content must test for that as well.
std::optional<QByteArray> ReportExportLogEntry::pdfBytes() const {
    if (!m_pdfCopy) {
        return std::nullopt;
    }
    return m_pdfCopy->bytes();
}

bool ReportExportLogEntry::hasPdfCopy() const {
    // Goes by the recorded size, so a deferred copy is not read; a true answer does not promise
    // that pdfBytes() will succeed.
    return m_pdfCopy && !m_pdfCopy->isEmpty();
}

bool ReportExportLogEntry::hasRemotePdfCopy() const {
    return m_remoteStoragePath && !m_remoteStoragePath->trimmed().isEmpty();
}

bool ReportExportLogEntry::hasIntegrityFingerprint() const {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return m_fileSha256 && pattern.match(m_fileSha256->trimmed()).hasMatch();
}

bool ReportExportLogEntry::matchesPdfBytes(const QByteArray& bytes) const {
    if (!hasIntegrityFingerprint()) {
        return true;
    }
    return sha256Hex(bytes) == m_fileSha256->trimmed();
}

bool ReportExportLogEntry::localPdfMatchesFingerprint() const {
    // An empty copy takes this exit too, since hasPdfCopy() needs a size above zero.
    if (!hasPdfCopy()) {
        return true;
    }
    const auto bytes = m_pdfCopy->bytes();
    return bytes && matchesPdfBytes(*bytes);
}

QString ReportExportLogEntry::effectiveRevisionSeriesKey() const {
    // The stored key wins even when the current rule would give another, so an entry keeps the
    // series it was issued in.
    if (m_revisionSeriesKey) {
        return *m_revisionSeriesKey;
    }
    return reportRevisionSeriesKey(m_reportType, m_reference, m_periodStart, m_periodEnd);
}

QString ReportExportLogEntry::revisionLabel() const {
    // A blank reference is passed over: spaces with sequence 3 give "Issue 3".
    // assignReportRevision() compares these labels, so a change of wording here also changes which
    // labels count as taken.
    if (m_revisionReference && !m_revisionReference->trimmed().isEmpty()) {
        return m_revisionReference->trimmed();
    }
    if (m_revisionSequence) {
        return QStringLiteral("Issue %1").arg(*m_revisionSequence);
    }
    return QStringLiteral("Original issue");
}

} // namespace corvane::issued_documents
