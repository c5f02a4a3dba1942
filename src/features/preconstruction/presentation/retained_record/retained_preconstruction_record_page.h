#pragma once

#include "core/state/async_value.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/retained_preconstruction_record.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::preconstruction {

// The tender details a project kept from pre-construction and, when one was captured at award,
// the frozen tender programme and labour model. Read-only; only the project's commercial team
// (managers, administrators, commercial visibility, quantity surveyors) sees the record.
class RetainedPreconstructionRecordPage : public QWidget {
    Q_OBJECT

public:
    RetainedPreconstructionRecordPage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                                      QWidget* parent = nullptr);

    const QString& projectId() const { return m_projectId; }

private:
    void render();
    void watchRecord();

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_projectId;
    AsyncValue<std::optional<permissions::WorkspaceMember>> m_member;
    AsyncValue<std::optional<RetainedPreconstructionRecord>> m_record;
    bool m_watchingRecord = false;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
};

} // namespace corvane::preconstruction
