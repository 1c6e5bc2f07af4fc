#pragma once
#include <string>

namespace platform {

// The country of the user's locale as an ISO 3166 code ("DE" of de_DE.UTF-8), from the
// locale settings of the environment; "" when they name none.
std::string LocaleCountry();

}  // namespace platform
