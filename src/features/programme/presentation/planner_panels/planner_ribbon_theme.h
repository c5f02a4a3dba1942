#pragma once

#include <QtGlobal>

// The planner ribbon's colours by role and theme (ARGB).
namespace corvane::programme::ribbon_theme {

struct RoleColours {
    quint32 fill;
    quint32 text; // label and icon
    quint32 border;
};

enum class CommandRole { normal, primary, danger };

// Danger wins over primary.
inline CommandRole commandRole(bool primary, bool danger) {
    if (danger) {
        return CommandRole::danger;
    }
    return primary ? CommandRole::primary : CommandRole::normal;
}

inline RoleColours commandColours(CommandRole role, bool dark) {
    switch (role) {
    case CommandRole::primary:
        return {0xFF6C63FF, 0xFFFFFFFF, 0xFF6C63FF};
    case CommandRole::danger:
        return dark ? RoleColours{0xFF2A151B, 0xFFFFD5D2, 0xFF7A3440}
                    : RoleColours{0xFFFFF4F2, 0xFFB42318, 0xFFFDA29B};
    case CommandRole::normal:
        break;
    }
    return dark ? RoleColours{0xFF111832, 0xFFD6D8FF, 0xFF39435F}
                : RoleColours{0xFFFFFFFF, 0xFF6C63FF, 0xFFD0D5DD};
}

// A toggle while on (either theme), and a toggle or unselected mode segment while off.
inline RoleColours toggleOnColours() {
    return {0xFF211E3D, 0xFFFFFFFF, 0xFF6C63FF};
}
inline RoleColours toggleOffColours(bool dark) {
    return dark ? RoleColours{0xFF111832, 0xFFC3CADC, 0xFF38415F}
                : RoleColours{0xFFFFFFFF, 0xFF344054, 0xFFD0D5DD};
}

// The select and the Start on Site box.
struct SelectColours {
    quint32 fill;
    quint32 border;
    quint32 text;
    quint32 disabledText; // and the arrow
};
inline SelectColours selectColours(bool dark) {
    return dark ? SelectColours{0xFF111832, 0xFF38415F, 0xFFE7E9F5, 0xFF6E7892}
                : SelectColours{0xFFF8FAFC, 0xFFD0D5DD, 0xFF111827, 0xFF98A2B3};
}

inline constexpr quint32 kAccent = 0xFF6C63FF;

} // namespace corvane::programme::ribbon_theme
