#pragma once
// The steps of an entry and the road between them: the wizard leads from each pick to the
// next step, the button style returns to the report after every pick.

#include <array>

namespace daylo {

enum class Step { Date, Duration, Job, WorkKind, WorkContent, Report };

// The step buttons from left to right.
inline constexpr std::array<Step, 6> kStepBarOrder = {Step::Date, Step::Job, Step::WorkKind,
                                                     Step::WorkContent, Step::Duration, Step::Report};

enum class InputStyle { Wizard, Buttons };

// Where a finished pick on `from` leads.
constexpr Step stepAfter(Step from, InputStyle style, bool durationEntry)
{
    const bool wizard = style == InputStyle::Wizard;
    switch (from) {
    case Step::Date:
        return wizard ? Step::Job : Step::Report;
    case Step::Job:
        return wizard ? Step::WorkKind : Step::Report;
    case Step::WorkKind:
        return wizard ? Step::WorkContent : Step::Report;
    case Step::WorkContent:
        // Both styles: a duration still has to be keyed.
        return durationEntry ? Step::Duration : Step::Report;
    case Step::Duration:
    case Step::Report:
        return Step::Report;
    }
    return Step::Report;
}

}  // namespace daylo
