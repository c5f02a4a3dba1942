/*
 * Builds one list of variations from two sources, the lines of a stored statement and the site
 * records of category "variation", and decides who may price them. Both sources are first turned
 * into MobileVariationStatus rows with cleaned names and fixed status texts.
 * mergeMobileVariationStatuses then pairs them, by identity key first and by title second, using
 * an insertion-ordered map. Each row from a statement remembers its place in the raw list, and
 * mobileVariationRowIndex later checks that place before the line is priced.
 */
#include "features/mobile/domain/mobile_variations.h"

#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/mobile_variation_status.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace corvane::mobile {
namespace {

const QString kNotRequired = QStringLiteral("Not required");
const QString kStatementTagPrefix = QStringLiteral("financial-statement:");

// The member's text trimmed, none when absent or blank.
std::optional<QString> variationField(const Json& row, const char* key) {
    return mobileText(looseText(json::member(row, key)));
}

QString variationFieldOr(const Json& row, const char* key) {
    return variationField(row, key).value_or(QString());
}

// Makes spellings comparable: "Owner  /  TRADE" becomes "owner / trade". The ends are not trimmed,
// so callers pass trimmed text.
QString collapsedLower(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.toLower().replace(blanks, QStringLiteral(" "));
}

// The first tag with the prefix decides, so "financial-statement:main-works" gives "main-works".
// Without such a tag the id is empty, which the merge treats as fitting any statement.
QString statementIdOfTags(const QStringList& tags) {
    for (const QString& tag : tags) {
        if (tag.startsWith(kStatementTagPrefix)) {
            return tag.mid(kStatementTagPrefix.size()).trimmed();
        }
    }
    return {};
}

// Used both to list slots and to look them up; the two must agree or title matches would be
// missed.
QString titleKey(const MobileVariationStatus& row) {
    return row.title.trimmed().toLower();
}

// The merge's map: slots in insertion order (a removed slot stays empty), each key's slot, and
// each lower-cased title's slots, so a title match looks at the rows of that title only.
class VariationMergeMap {
public:
    explicit VariationMergeMap(qsizetype expected) {
        m_slots.reserve(expected);
        m_byKey.reserve(expected);
        m_byTitle.reserve(expected);
    }

    std::optional<qsizetype> slotOf(const QString& key) const {
        const auto found = m_byKey.constFind(key);
        return found == m_byKey.constEnd() ? std::nullopt : std::optional<qsizetype>(*found);
    }
    // The slot must be occupied, since the optional is read without a test. The reference ends
    // when that slot is removed, so copy the row first if it is needed afterwards.
    const MobileVariationStatus& row(qsizetype slot) const { return m_slots[slot]->row; }
    const QString& key(qsizetype slot) const { return m_slots[slot]->key; }

    // Replaces the row under an existing key in its place, else adds it at the end.
    void store(const QString& key, MobileVariationStatus row) {
        // The title is taken first because the row is moved from below.
        const QString title = titleKey(row);
        if (const auto slot = slotOf(key)) {
            m_slots[*slot]->row = std::move(row);
            // The slot is listed under the new title as well, and its listing under an old title
            // is left behind. titleMatch compares the stored title again, so such a leftover does
            // no harm.
            m_byTitle[title].push_back(*slot);
            return;
        }
        const qsizetype slot = qsizetype(m_slots.size());
        m_slots.push_back(Slot{key, std::move(row)});
        m_byKey.insert(key, slot);
        m_byTitle[title].push_back(slot);
    }
    // The slot is emptied, not erased, so the indexes held by both hashes still point to the right
    // rows. The key is dropped from the hash first because it lives inside the slot. Title
    // listings remain and are skipped while matching.
    void remove(qsizetype slot) {
        m_byKey.remove(m_slots[slot]->key);
        m_slots[slot].reset();
    }

    // The first row in map order with the line's title, in a compatible statement, that is not a
    // second site record.
    std::optional<qsizetype> titleMatch(const MobileVariationStatus& line) const {
        const QString title = titleKey(line);
        const auto candidates = m_byTitle.constFind(title);
        if (candidates == m_byTitle.constEnd()) {
            return std::nullopt;
        }
        std::optional<qsizetype> best;
        for (qsizetype slot : *candidates) {
            // Listings need not be in rising order, because a replaced row adds its older slot
            // after newer ones. With slots 3 and 1 both fitting, 1 must win as the earlier row.
            if (best && slot >= *best) {
                continue;
            }
            if (!m_slots[slot]) {
                continue;
            }
            const MobileVariationStatus& stored = m_slots[slot]->row;
            // A replaced row may have taken another title since this slot was listed.
            if (titleKey(stored) != title) {
                continue;
            }
            // The key lookup has already failed by now, so two filled ids belong to different site
            // records that merely share a title.
            if (!stored.sourceActionId.isEmpty() && !line.sourceActionId.isEmpty()) {
                continue;
            }
            // Statements conflict only when both ids are filled and differ; a blank id on either
            // side is compatible with any.
            if (stored.financialStatementId != line.financialStatementId &&
                !stored.financialStatementId.isEmpty() && !line.financialStatementId.isEmpty()) {
                continue;
            }
            best = slot;
        }
        return best;
    }

    QList<MobileVariationStatus> rows() const {
        QList<MobileVariationStatus> result;
        result.reserve(m_byKey.size());
        for (const auto& slot : m_slots) {
            if (slot) {
                result.append(slot->row);
            }
        }
        return result;
    }

private:
    struct Slot {
        QString key;
        MobileVariationStatus row;
    };
    // Indexes into this vector are the stable handles that both hashes store, so elements are
    // added at the end or emptied but never shifted.
    std::vector<std::optional<Slot>> m_slots;
    QHash<QString, qsizetype> m_byKey;
    QHash<QString, std::vector<qsizetype>> m_byTitle;
};

} // namespace

// An approval on either side wins, even over a rejection on the other. Otherwise the client's
// answer counts unless it is "Pending", which is also what a blank text becomes: a blank client
// status with "Rejected" inside gives "Rejected".
QString resolvedMobileVariationStatus(const QString& clientStatus, const QString& status) {
    const QString client = normaliseMobileVariationStatus(clientStatus);
    const QString internal = normaliseMobileVariationStatus(status);
    if (client == u"Approved" || internal == u"Approved") {
        return QStringLiteral("Approved");
    }
    return client == u"Pending" ? internal : client;
}

// The position counts from one and the stored index from zero. The third line gets index 2 and,
// lacking texts of its own, the title "Variation 3" and the reference "VAR-3".
MobileVariationStatus mobileVariationStatusFromJson(const Json& row, int position,
                                                    const QHash<QString, QString>& names) {
    MobileVariationStatus result;
    result.statementIndex = position - 1;
    result.title = variationField(row, "description")
                       .value_or(variationField(row, "item")
                                     .value_or(QStringLiteral("Variation ") + QString::number(position)));
    result.reference =
        variationField(row, "bq_ref").value_or(QStringLiteral("VAR-") + QString::number(position));
    result.requestedBy = cleanVariationRequestedBy(variationField(row, "requested_by"));
    result.requestedDate = variationFieldOr(row, "requested_date");
    result.status =
        resolvedMobileVariationStatus(looseText(json::member(row, "client_status")).value_or(QString()),
                                      looseText(json::member(row, "status")).value_or(QString()));
    // The first key that is present and not null decides, even if its list is empty; the remaining
    // keys are then not read.
    for (const char* key : {"photo_urls", "photoUrls", "evidence_photos"}) {
        const Json& photos = json::member(row, key);
        if (!photos.is_null()) {
            result.photoUrls = mobileStringList(photos);
            break;
        }
    }
    result.financialStatementId =
        looseText(json::member(row, "financial_statement_id")).value_or(QString()).trimmed();
    result.financialStatementName = names.contains(result.financialStatementId)
                                        ? names.value(result.financialStatementId)
                                        : mobileFinancialStatementDisplayName(result.financialStatementId);
    result.sourceActionId = looseText(json::member(row, "source_action_id")).value_or(QString()).trimmed();
    // The signature stands in for a missing or blank responder. Either one goes through the same
    // cleaning, so a mere placeholder ends up empty.
    const std::optional<QString> responder = variationField(row, "client_responder");
    result.clientResponder =
        cleanVariationRequestedBy(responder ? responder : variationField(row, "client_signature"));
    result.clientComment = variationField(row, "client_comment").value_or(variationFieldOr(row, "comments"));
    if (const std::optional<QString> answered = looseText(json::member(row, "client_responded_at"))) {
        result.clientRespondedAt = DateTime::parse(*answered);
    }
    return result;
}

// Entries lacking an id or a name are left out, which makes the rows fall back to a name derived
// from the id. If an id occurs twice, the later name replaces the earlier.
QHash<QString, QString> mobileFinancialStatementNames(const Json& document) {
    QHash<QString, QString> names;
    const Json& statements = json::member(document, "financial_statements");
    if (!statements.is_array()) {
        return names;
    }
    for (const Json& statement : statements) {
        if (!statement.is_object()) {
            continue;
        }
        const QString id = looseText(json::member(statement, "id")).value_or(QString()).trimmed();
        const QString name = looseText(json::member(statement, "name")).value_or(QString()).trimmed();
        if (!id.isEmpty() && !name.isEmpty()) {
            names.insert(id, name);
        }
    }
    return names;
}

QList<MobileVariationStatus> mobileVariationStatusesFromDocument(const Json& document) {
    QList<MobileVariationStatus> rows;
    if (!document.is_object()) {
        return rows;
    }
    const Json& variations = json::member(document, "variations");
    if (!variations.is_array()) {
        return rows;
    }
    const QHash<QString, QString> names = mobileFinancialStatementNames(document);
    rows.reserve(qsizetype(variations.size()));
    int position = 0;
    for (const Json& element : variations) {
        // Elements that are not objects are counted though they give no row. This keeps
        // statementIndex equal to the place in the raw array, which mobileVariationRowIndex uses
        // to fetch the line.
        ++position;
        if (element.is_object()) {
            rows.append(mobileVariationStatusFromJson(element, position, names));
        }
    }
    return rows;
}

// A "not required" mark, as a tag or in any journal entry, is looked for before the statuses, so
// it outranks even an approval. Only without one do the client and internal statuses decide.
QString mobileVariationActionStatus(const actions::ProjectActionItem& item) {
    for (const QString& tag : item.tags) {
        if (tag.trimmed().toLower() == u"qs-not-required") {
            return kNotRequired;
        }
    }
    for (const Json& entry : item.clientJournal) {
        if (normaliseMobileVariationStatus(looseText(json::member(entry, "status")).value_or(QString())) ==
            kNotRequired) {
            return kNotRequired;
        }
    }
    return resolvedMobileVariationStatus(item.clientStatus.trimmed(), item.status.trimmed());
}

QList<MobileVariationStatus> mobileSuppliedVariationStatuses(const QList<actions::ProjectActionItem>& items) {
    QList<MobileVariationStatus> rows;
    static const QLocale english = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    for (const actions::ProjectActionItem& item : items) {
        if (item.category.trimmed().toLower() != u"variation" ||
            item.tags.contains(QStringLiteral("qs-removed-variation"))) {
            continue;
        }
        MobileVariationStatus row;
        // There is no statement line behind this row yet. When pricing starts with -1 and no line
        // carries the site record's id, a new line is created.
        row.statementIndex = -1;
        row.title = item.title.trimmed().isEmpty() ? QStringLiteral("Supplied variation") : item.title;
        row.reference = item.displayReference();
        row.requestedBy = cleanVariationRequestedBy(item.raisedBy ? item.raisedBy : item.ownerName);
        row.requestedDate = english.toString(item.raisedAt.toLocal().date(), QStringLiteral("dd MMM yyyy"));
        row.status = mobileVariationActionStatus(item);
        row.photoUrls = item.photoUrls;
        row.financialStatementId = statementIdOfTags(item.tags);
        row.financialStatementName = mobileFinancialStatementDisplayName(row.financialStatementId);
        row.sourceActionId = item.id;
        row.clientResponder = item.clientResponder.value_or(QString()).trimmed();
        row.clientComment = item.clientComment.value_or(QString()).trimmed();
        row.clientRespondedAt = item.clientRespondedAt;
        row.siteItem = item;
        rows.append(std::move(row));
    }
    return rows;
}

// The key uses the strongest sign available. A site record "42" gives "action:42"; without one, a
// title in statement "main-works" gives "main-works|title:extra sockets"; the reference serves
// only when the title is blank too. Statement and title are lower-cased, the site record id is
// not.
QString mobileVariationIdentity(const MobileVariationStatus& row) {
    const QString source = row.sourceActionId.trimmed();
    if (!source.isEmpty()) {
        return QStringLiteral("action:") + source;
    }
    const QString statement = row.financialStatementId.trimmed().toLower();
    const QString title = row.title.trimmed().toLower();
    if (!title.isEmpty()) {
        return statement + QStringLiteral("|title:") + title;
    }
    return statement + QStringLiteral("|ref:") + row.reference.trimmed().toLower();
}

// Site rows enter the map first, then each statement line looks for its partner. A site row
// "action:7" titled "Extra sockets" and an unlinked line of that title have different keys but
// meet through titleMatch. The site row's slot is emptied and one merged row, carrying "7" as its
// source, is stored under the line's key.
QList<MobileVariationStatus> mergeMobileVariationStatuses(const QList<MobileVariationStatus>& statementRows,
                                                          const QList<MobileVariationStatus>& siteRows) {
    VariationMergeMap map(statementRows.size() + siteRows.size());
    for (const MobileVariationStatus& site : siteRows) {
        map.store(mobileVariationIdentity(site), site);
    }
    for (const MobileVariationStatus& line : statementRows) {
        const QString key = mobileVariationIdentity(line);
        std::optional<qsizetype> match = map.slotOf(key);
        if (!match) {
            match = map.titleMatch(line);
        }
        if (!match) {
            map.store(key, line);
            continue;
        }
        // Copied: the slot is emptied when it is held under another key.
        const MobileVariationStatus matched = map.row(*match);
        // After a title match the old slot has to go, or the variation would appear twice. The
        // merged row then takes a new slot at the end, whereas a match by key keeps its place.
        if (map.key(*match) != key) {
            map.remove(*match);
        }
        // A partner marked not required holds the statement line back, so the line does not return
        // the variation to the list as open work.
        if (matched.status.toLower().contains(u"not required")) {
            continue;
        }
        // The statement line has precedence: its title, amounts of detail and status stay, and the
        // partner supplies photos and the source id just where the line has none. The site item is
        // copied outright, since rows read from a statement carry none.
        MobileVariationStatus merged = line;
        if (merged.photoUrls.isEmpty()) {
            merged.photoUrls = matched.photoUrls;
        }
        if (merged.sourceActionId.isEmpty()) {
            merged.sourceActionId = matched.sourceActionId;
        }
        merged.siteItem = matched.siteItem;
        map.store(key, std::move(merged));
    }
    return map.rows();
}

// References are compared as text by character code, so "VAR-10" sorts before "VAR-2" and capitals
// before small letters. The title settles equal references.
int compareVariationForSite(const MobileVariationStatus& a, const MobileVariationStatus& b) {
    const int byReference = QString::compare(a.reference, b.reference, Qt::CaseSensitive);
    if (byReference != 0) {
        return byReference;
    }
    return QString::compare(a.title, b.title, Qt::CaseSensitive);
}

bool isNotRequiredVariation(const MobileVariationStatus& row) {
    return row.status.toLower().contains(u"not required");
}

bool isApprovedVariation(const MobileVariationStatus& row) {
    return row.status.toLower().contains(u"approved");
}

// Two ids have fixed names because the general rule would capitalise them differently, "loi-works"
// as "Loi Works". Other ids are split at runs of hyphens and underscores: "phase_2--fit-out"
// becomes "Phase 2 Fit Out". Only first letters are raised; the rest of each word is kept.
QString mobileFinancialStatementDisplayName(const QString& id) {
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty() || trimmed == u"project-statement") {
        return QStringLiteral("Project financial statement");
    }
    if (trimmed == u"loi-works") {
        return QStringLiteral("LOI works");
    }
    if (trimmed == u"main-works") {
        return QStringLiteral("Main works");
    }
    static const QRegularExpression separators(QStringLiteral("[-_]+"));
    QString spaced = trimmed;
    spaced.replace(separators, QStringLiteral(" "));
    QStringList words;
    for (const QString& word : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words << word.left(1).toUpper() + word.mid(1);
    }
    return words.join(QLatin1Char(' '));
}

// Returns an empty text when nobody is really named. Otherwise parts split at "/" or "|" are
// reduced to their first occurrences, ignoring case and repeated blanks: "Architect/architect |
// Client" becomes "Architect / Client".
QString cleanVariationRequestedBy(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return {};
    }
    const QString trimmed = text->trimmed();
    static const QSet<QString> placeholders{
        QStringLiteral("requested by"), QStringLiteral("owner / trade"),   QStringLiteral("owner/trade"),
        QStringLiteral("client"),       QStringLiteral("client / client"), QStringLiteral("client/client"),
        QStringLiteral("cleit/client")};
    if (placeholders.contains(collapsedLower(trimmed))) {
        return {};
    }
    static const QRegularExpression splitters(QStringLiteral("[/|]"));
    QStringList parts;
    for (const QString& part : trimmed.split(splitters)) {
        if (!part.trimmed().isEmpty()) {
            parts << part.trimmed();
        }
    }
    // With fewer than two filled parts there is nothing to deduplicate, so the trimmed text is
    // returned as it was.
    if (parts.size() < 2) {
        return trimmed;
    }
    QStringList kept;
    QSet<QString> seen;
    for (const QString& part : parts) {
        const QString normal = part.toLower() == u"cleit" ? QStringLiteral("client") : collapsedLower(part);
        if (seen.contains(normal)) {
            continue;
        }
        seen.insert(normal);
        kept << part;
    }
    // Catches combinations the placeholder list does not hold, such as "client | cleit", where
    // both parts reduce to "client".
    if (seen.size() == 1 && seen.contains(QStringLiteral("client"))) {
        return {};
    }
    return kept.size() == 1 ? kept.first() : kept.join(QStringLiteral(" / "));
}

// Membership must exist and be exactly "active". After that either the company role or the access
// role is enough, so a Qs needs no manager role.
bool canPriceMobileVariations(const std::optional<permissions::WorkspaceMember>& member) {
    if (!member || member->status != u"active") {
        return false;
    }
    return member->companyRole == permissions::CompanyRole::CompanyAdmin ||
           member->companyRole == permissions::CompanyRole::Manager ||
           member->accessRole == permissions::AccessRole::Qs;
}

// The order matters: the first test is false for an absent member, so the workspace is read only
// when there is one.
bool canPriceMobileVariationsOf(const std::optional<permissions::WorkspaceMember>& member,
                                const QString& projectWorkspaceId) {
    return canPriceMobileVariations(member) && member->workspaceId == projectWorkspaceId;
}

// Finds the raw position of a variation, or -1. A matching site record id anywhere in the list
// wins over the index, so a linked line is found even after the list has been reordered.
int mobileVariationRowIndex(const Json& rows, int statementIndex, const QString& title,
                            const QString& sourceActionId) {
    if (!rows.is_array()) {
        return -1;
    }
    if (!sourceActionId.isEmpty()) {
        int position = 0;
        for (const Json& element : rows) {
            if (element.is_object() &&
                looseText(json::member(element, "source_action_id")) == sourceActionId) {
                return position;
            }
            ++position;
        }
    }
    if (statementIndex < 0 || statementIndex >= int(rows.size())) {
        return -1;
    }
    const Json& element = rows[std::size_t(statementIndex)];
    if (!element.is_object()) {
        return -1;
    }
    // The search above found no line with the given id, so an id already stored here belongs to
    // another site record and the line must not be taken.
    if (!sourceActionId.isEmpty() &&
        !looseText(json::member(element, "source_action_id")).value_or(QString()).isEmpty()) {
        return -1;
    }
    // The index alone proves little if lines were added or removed since it was read. The title
    // must equal the stored description or item exactly, including case and blanks.
    const auto equalsTitle = [&](const char* key) {
        const Json& value = json::member(element, key);
        return value.is_string() && QString::fromStdString(value.get<std::string>()) == title;
    };
    // The || binds tighter than the conditional, so either match returns the index.
    return equalsTitle("description") || equalsTitle("item") ? statementIndex : -1;
}

} // namespace corvane::mobile
