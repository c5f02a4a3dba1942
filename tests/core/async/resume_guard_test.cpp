// A coroutine that resumes from a child's end sees its widget only while that widget stands whole.
#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <optional>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// A widget deletes its children before its guards are cleared: the case a plain QPointer misses.
class Page : public QWidget {
public:
    int visits = 0;
};

// Waits for `child` to end, then says whether the guard still gave the page.
QCoro::Task<void> visitAfterChildEnds(Page* page, QObject* child, std::shared_ptr<std::optional<bool>> sawPage) {
    const ResumeGuard<Page> self(page);
    Completion<void> ended;
    QObject::connect(child, &QObject::destroyed, [ended]() { ended.setValue(); });
    co_await ended;
    *sawPage = bool(self);
    if (self) {
        ++self->visits;
    }
}

TEST(ResumeGuard, givesThePageOnlyWhenItsChildEndedWhileThePageStands) {
    struct Case {
        const char* name;
        bool pageGoes;
        bool seen;
    };
    const Case cases[] = {
        {"the child alone is deleted", false, true},
        {"the page is deleted and takes the child with it", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = new Page;
        auto* child = new QObject(page);
        auto sawPage = std::make_shared<std::optional<bool>>();
        fireAndForget(visitAfterChildEnds(page, child, sawPage));
        ASSERT_FALSE(sawPage->has_value());
        if (c.pageGoes) {
            delete page;
        } else {
            delete child;
        }
        ASSERT_TRUE(sawPage->has_value());
        EXPECT_EQ(**sawPage, c.seen);
        if (!c.pageGoes) {
            EXPECT_EQ(page->visits, 1);
            delete page;
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
