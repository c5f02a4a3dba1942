#pragma once

namespace corvane::checklist_templates {

// Gives the director's bid gate of the pre-construction page its company template buttons.
void registerBidGateTemplates();

} // namespace corvane::checklist_templates
