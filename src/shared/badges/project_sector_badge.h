#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace corvane {

// The market sector a project's texts point to.
struct ProjectSectorClassification {
    QString label;
    // The icon's meaning: "hospital", "hotel", "restaurant", "shop", "stadium", "attractions",
    // "school", "home_work", "warehouse", "account_balance", "business" or "construction".
    QString icon;
};

// Classifies by keywords in the present texts, joined with spaces in this order and lower-cased;
// the first rule that matches decides, "Construction project" when none does.
ProjectSectorClassification projectSectorClassification(const std::optional<QString>& detail,
                                                        const std::optional<QString>& extraDetail,
                                                        const std::optional<QString>& projectName,
                                                        const std::optional<QString>& clientName);

// The glyph drawn for an icon name of the classification.
QString projectSectorGlyph(const QString& icon);

// The square icon badge beside a project, lead or tender name: the sector's icon in `colour` on a
// faint diagonal tint of it; its tooltip names the sector.
class ProjectSectorBadge : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        std::optional<QString> detail;
        std::optional<QString> extraDetail;
        std::optional<QString> projectName;
        std::optional<QString> clientName;
    };

    ProjectSectorBadge(QColor colour, Texts texts, int size = 42, int radius = 10, QWidget* parent = nullptr);

    const ProjectSectorClassification& classification() const { return m_classification; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    int m_radius;
    ProjectSectorClassification m_classification;
};

} // namespace corvane
