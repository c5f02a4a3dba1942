#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"

// A family makes one provider member per argument, each with its own state and lifetime:
//
//     inline const corvane::Family<corvane::AsyncProvider<QList<SiteRecord>>, QString> siteRecordsProvider(
//         [](corvane::Ref ref, QString projectId) { return loadSiteRecords(ref, projectId); },
//         {.keepAliveFor = std::chrono::seconds(120)});
//     container.listen(siteRecordsProvider(projectId), ...);
//
// Arguments are compared with operator<: QString, std::tuple, or a small struct with one, e.g.
//     bool operator<(const WeekKey& o) const { return std::tie(projectId, week) < std::tie(o.projectId, o.week); }

namespace corvane {

template<typename P, typename Arg>
class Family {
public:
    using Member = P;
    using Argument = Arg;
    using FamilyBuild = typename P::template FamilyBuild<Arg>;

    explicit Family(FamilyBuild build, ProviderOptions options = {})
        : m_origin(detail::nextProviderOrigin()), m_build(std::move(build)), m_options(std::move(options)) {}
    // For notifier families whose notifier is constructed from the argument.
    explicit Family(ProviderOptions options = {})
        requires requires { P::template defaultFamilyBuild<Arg>(); }
        : Family(P::template defaultFamilyBuild<Arg>(), std::move(options)) {}

    P operator()(Arg arg) const {
        detail::ProviderKey key(m_origin, std::make_shared<detail::ArgHolder<Arg>>(arg));
        auto familyOverride = [arg](const std::any& replacement) -> std::optional<typename P::Build> {
            if (const auto* build = std::any_cast<FamilyBuild>(&replacement)) {
                return P::bind(*build, arg);
            }
            return std::nullopt;
        };
        return P(detail::FamilyMemberTag{}, std::move(key), P::bind(m_build, arg), m_options, familyOverride);
    }

    quint64 origin() const { return m_origin; }

private:
    quint64 m_origin;
    FamilyBuild m_build;
    ProviderOptions m_options;
};

} // namespace corvane
