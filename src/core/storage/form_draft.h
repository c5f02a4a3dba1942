#pragma once

#include "core/time/date_time.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace corvane {

// The unsaved text of a form as it was last kept on the device.
struct FormDraft {
    // Field name -> text.
    QMap<QString, QString> fields;
    DateTime keptAt;
};

// Keeps the text a user types into a long form on the device while they type, so a crash, a
// kill or a power cut loses at most the last second of it. Fields are given as they change;
// they are written (to the app's preferences, "corvane.draft.v1." + key) at most once per
// kWriteInterval, and at once by keepNow(). The form clears the draft once its record is saved
// or the user throws the draft away; a form closed otherwise leaves it to be offered back.
class FormDraftKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kWriteInterval = 800; // ms

    FormDraftKeeper(QString key, QObject* parent = nullptr);
    // Writes what is still waiting.
    ~FormDraftKeeper() override;

    // The draft kept under `key`, if any.
    static std::optional<FormDraft> read(const QString& key);

    // Removes the draft kept under `key` (its form's record was saved elsewhere).
    static void discard(const QString& key);

    // Starts from a draft's fields (the user took it back), without writing.
    void adopt(const FormDraft& draft);
    // A field the user changed: kept within kWriteInterval.
    void setField(const QString& name, const QString& text);
    void keepNow();
    // Removes the kept draft; later changes start a new one.
    void clear();

private:
    QString m_key;
    QMap<QString, QString> m_fields;
    QTimer m_timer;
    bool m_waiting = false;
};

} // namespace corvane
