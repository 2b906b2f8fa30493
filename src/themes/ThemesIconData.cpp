#include "themes/ThemesIconData.h"

void ThemesIconData::initOrder() {
    Order.clear();
    for (size_t i = 0; i < TrophyRequired.size(); ++i) Order.push_back(static_cast<std::int32_t>(i) - 1);
}

std::int32_t ThemesIconData::Requirement(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= TrophyRequired.size()) return 0;
    return TrophyRequired[static_cast<size_t>(id)];
}
