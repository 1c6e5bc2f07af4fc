/*
 * Takes the country from the first of the locale variables that is set and not empty. That one
 * alone decides: with LC_ALL "C" the result is "", even if LANG names a country.
 */
#include "platform/locale_country.h"

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

// "de_DE.UTF-8@euro" -> "DE"
std::string CountryOf(const std::string& locale) {
    const auto underscore = locale.find('_');
    // Two characters must follow the underscore: "de_D" has size 4, less than 2 + 3, and gives "".
    if (underscore == std::string::npos || locale.size() < underscore + 3) return "";
    std::string country = locale.substr(underscore + 1, 2);
    for (char& c : country) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return country;
}

}  // namespace

std::string LocaleCountry() {
    // The same order of precedence the C library gives these variables.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return CountryOf(value);
    }
    return "";
}

}  // namespace platform
