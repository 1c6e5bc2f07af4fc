#pragma once
// The program's settings file: sections of keys with text values, read with a default.
#include <string>

namespace platform {

class Profile {
  public:
    virtual ~Profile() = default;
    // Up to maxLength characters of the value, or the default when the key is missing.
    virtual std::string getString(const std::string& section, const std::string& key,
                                  const std::string& fallback, std::size_t maxLength) const = 0;
    virtual bool writeString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

}  // namespace platform
