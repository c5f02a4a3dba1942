#pragma once

#include "features/mobile/domain/mobile_project_hub.h"
#include "features/projects/domain/project.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace corvane::mobile {

class MobileElidedText;
class MobilePanel;

// A dot and the status label ("Closed" for completed) in the status colour on a tinted pill.
class MobileProjectStatusButton : public QAbstractButton {
    Q_OBJECT

public:
    MobileProjectStatusButton(projects::ProjectStatus status, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    projects::ProjectStatus m_status;
};

// "Project information" and its rows; a row with an action shows its value underlined in the
// accent colour, tappable, and a small button with the action's label.
class MobileProjectContactDetails : public QWidget {
    Q_OBJECT

public:
    explicit MobileProjectContactDetails(const MobileProjectContactTexts& texts, QWidget* parent = nullptr);
    QList<MobileProjectContactRow> rows() const { return m_rows; }

private:
    QList<MobileProjectContactRow> m_rows;
};

// The project's header card: the name (tappable with a turning chevron when there are contact
// details), "Tendering" or the status button, the job number, and the contact details when expanded.
class MobileProjectHero : public QWidget {
    Q_OBJECT

public:
    MobileProjectHero(const projects::Project& project, bool compact, bool wide, bool expanded, std::function<void()> onStatusTap,
                      QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    bool hasContactDetails() const { return m_texts.hasContactDetails(); }
    MobileElidedText* title() const { return m_title; }
    // The chevron's turn in degrees (0 collapsed, 90 expanded) and its animation.
    double chevronAngle() const { return m_angle; }
    QVariantAnimation* chevronAnimation() const { return m_turn; }

signals:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggle();

    MobileProjectContactTexts m_texts;
    bool m_expanded;
    double m_angle = 0;
    MobileElidedText* m_title = nullptr;
    QWidget* m_titleRow = nullptr;
    QWidget* m_chevron = nullptr;
    QVariantAnimation* m_turn = nullptr;
    QPointer<MobileProjectContactDetails> m_details;
    QVBoxLayout* m_column = nullptr;
};

} // namespace corvane::mobile
