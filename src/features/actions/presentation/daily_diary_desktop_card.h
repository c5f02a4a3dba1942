#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/record_card_callbacks.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace corvane::actions {

class ActionPhotoStrip;

// One prompt of a diary card: the label in a 230 px column, then the answer trimmed, or
// "Nothing recorded" in grey when it is missing or blank. Named "dailyDiaryAnswerRow".
class DailyDiaryAnswerRow : public QWidget {
    Q_OBJECT

public:
    DailyDiaryAnswerRow(const QString& label, const std::optional<QString>& answer, QWidget* parent = nullptr);

    QString label() const;
    QString answer() const;
    bool isAnswered() const { return m_answered; }

private:
    QLabel* m_label = nullptr;
    QLabel* m_answer = nullptr;
    bool m_answered = false;
};

// A daily site diary record in the register, as the answer sheet of the diary's nine prompts:
// reference badge, "Daily Site Diary" with edit and delete, the answers, and the photo evidence.
// Named "dailyDiaryDesktopCard".
class DailyDiaryDesktopCard : public QWidget {
    Q_OBJECT

public:
    DailyDiaryDesktopCard(const ProjectActionItem& item, RecordCardAction onEdit, RecordCardAction onDelete, QWidget* parent = nullptr);

    const ProjectActionItem& item() const { return m_item; }
    QList<DailyDiaryAnswerRow*> answerRows() const { return m_rows; }
    // "Photo evidence · n", or null without photo entries.
    QLabel* photoHeading() const { return m_photoHeading; }
    ActionPhotoStrip* photoStrip() const { return m_photoStrip; }
    QToolButton* editButton() const { return m_edit; }
    QToolButton* deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectActionItem m_item;
    QList<DailyDiaryAnswerRow*> m_rows;
    QLabel* m_photoHeading = nullptr;
    ActionPhotoStrip* m_photoStrip = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_delete = nullptr;
};

} // namespace corvane::actions
