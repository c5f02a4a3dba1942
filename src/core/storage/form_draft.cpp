/*
 * Collects a form's fields in memory and writes them together as one JSON text into the app
 * preferences. setField starts a single-shot timer that ends in keepNow, and the destructor calls
 * keepNow if a change still waits. The static read turns the stored text back into a FormDraft,
 * which adopt can load into a keeper.
 */
#include "core/storage/form_draft.h"

#include "core/async/tasks.h"
#include "core/json/json.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"

namespace corvane {

namespace {

QString storageKey(const QString& key) { return QStringLiteral("corvane.draft.v1.") + key; }

} // namespace

FormDraftKeeper::FormDraftKeeper(QString key, QObject* parent) : QObject(parent), m_key(std::move(key)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kWriteInterval);
    connect(&m_timer, &QTimer::timeout, this, &FormDraftKeeper::keepNow);
}

FormDraftKeeper::~FormDraftKeeper() {
    // Without this test, a keeper whose form was never touched would have no text and keepNow
    // would remove the stored draft.
    if (m_waiting) {
        keepNow();
    }
}

std::optional<FormDraft> FormDraftKeeper::read(const QString& key) {
    const std::optional<QString> text = readAppSetting(storageKey(key));
    if (!text) {
        return std::nullopt;
    }
    Json stored;
    try {
        stored = json::parse(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const Json& fields = json::member(stored, "fields");
    if (!fields.is_object()) {
        return std::nullopt;
    }
    FormDraft draft;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().is_string()) {
            draft.fields.insert(QString::fromStdString(it.key()), json::toQString(it.value().get<std::string>()));
        }
    }
    // A time that does not parse becomes a default DateTime, so the text is still offered.
    draft.keptAt = DateTime::parse(json::textOr(json::member(stored, "kept_at"))).value_or(DateTime());
    if (draft.fields.isEmpty()) {
        return std::nullopt;
    }
    return draft;
}

void FormDraftKeeper::discard(const QString& key) { fireAndForget(removeAppSetting(storageKey(key))); }

// m_waiting is left alone, so adopting by itself causes no write.
void FormDraftKeeper::adopt(const FormDraft& draft) { m_fields = draft.fields; }

void FormDraftKeeper::setField(const QString& name, const QString& text) {
    m_fields.insert(name, text);
    m_waiting = true;
    // Throttled, not debounced: a user who never pauses is still kept every interval.
    if (!m_timer.isActive()) {
        // Changes at 0, 300 and 700 ms share one write at about 800 ms; a change at 900 ms starts
        // the next interval.
        m_timer.start();
    }
}

void FormDraftKeeper::keepNow() {
    m_timer.stop();
    m_waiting = false;
    Json fields = Json::object();
    bool anyText = false;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        fields[it.key().toStdString()] = json::fromText(it.value());
        anyText = anyText || !it.value().trimmed().isEmpty();
    }
    // A form with only blank fields removes its draft; one field with text keeps them all, blank
    // ones included.
    if (!anyText) {
        fireAndForget(removeAppSetting(storageKey(m_key)));
        return;
    }
    Json stored = Json::object();
    stored["fields"] = std::move(fields);
    stored["kept_at"] = json::fromText(Clock::instance().now().toUtcIsoString());
    fireAndForget(writeAppSetting(storageKey(m_key), json::dump(stored)));
}

void FormDraftKeeper::clear() {
    // Stopped first so that a pending timeout cannot write the draft back after its removal.
    m_timer.stop();
    m_waiting = false;
    m_fields.clear();
    fireAndForget(removeAppSetting(storageKey(m_key)));
}

} // namespace corvane
