#pragma once

#include "features/actions/domain/daily_diary_record.h"

#include <QDialog>
#include <QMap>

#include <qcoro/qcorotask.h>

#include <optional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class FormDraftKeeper;
}

namespace corvane::actions {

class DateButton;
class LinesTextEdit;

// The desktop's Daily Site Diary dialog: the read-only report name, the diary day, the nine
// prompts and the photo evidence button, which only ever adds photos. It writes nothing; its
// draft is read once it has closed. Named "dailyDiaryDialog", its fields "dailyDiaryReportName",
// "dailyDiaryDate", "dailyDiaryPrompt_" + prompt key and "dailyDiaryPhotos", its buttons
// "dailyDiaryCancel" and "dailyDiarySave".
class DailyDiaryDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 680;

    // With a `typingKey` the answers are kept on the device while they are typed (FormDraftKeeper)
    // and a draft left there by an entry never saved is offered back.
    DailyDiaryDialog(DailyDiaryDraft start, bool editing, QWidget* parent = nullptr, QString typingKey = {});
    ~DailyDiaryDialog() override;

    // The fields as they stand.
    DailyDiaryDraft draft() const;
    LinesTextEdit* promptField(const QString& key) const { return m_prompts.value(key); }
    QPushButton* photoButton() const { return m_photoButton; }
    DateButton* dateButton() const { return m_dateButton; }

private:
    QWidget* buildBody();
    QWidget* buildFooter();
    QCoro::Task<void> pickDay();
    QCoro::Task<void> addPhotos();
    void showPhotoCount();
    void keepTyping(QVBoxLayout* column, const QString& key);

    DailyDiaryDraft m_start;
    QDate m_day;
    QStringList m_photos;
    QLineEdit* m_reportName = nullptr;
    DateButton* m_dateButton = nullptr;
    QMap<QString, LinesTextEdit*> m_prompts;
    QPushButton* m_photoButton = nullptr;
    FormDraftKeeper* m_typing = nullptr;
};

// Shows the dialog over `context`'s window and answers its draft when "Save entry" closed it;
// none for "Cancel", Escape, closing it or `context` going away.
QCoro::Task<std::optional<DailyDiaryDraft>> showDailyDiaryDialog(QWidget* context, DailyDiaryDraft start, bool editing,
                                                                 QString typingKey = {});

} // namespace corvane::actions
