#pragma once
// The settings file on disk, an INI file: "[Section]" lines, then "key=value" lines. Section
// and key names match without regard to letter case, as they always have for such files.
// Every write rereads the file and saves it whole, so that nothing else in it is lost; a file
// that cannot be read is left alone.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"

namespace platform {

// The settings text apart from its file, as IniProfile reads and writes it: its lines, a value
// among them, and the lines with a value set (replaced, or added to its section).
std::vector<std::string> ProfileLines(std::istream& text);
std::string ProfileValue(const std::vector<std::string>& lines, const std::string& section,
                         const std::string& key, const std::string& fallback,
                         std::size_t maxLength);
void SetProfileValue(std::vector<std::string>& lines, const std::string& section,
                     const std::string& key, const std::string& value);

class IniProfile : public Profile {
  public:
    explicit IniProfile(std::string path);

    // KVCLONE_INI when set, else $XDG_CONFIG_HOME/kvclone/kvclone.ini, else
    // ~/.config/kvclone/kvclone.ini.
    static std::string defaultPath();

    const std::string& path() const { return path_; }
    std::string getString(const std::string& section, const std::string& key,
                          const std::string& fallback, std::size_t maxLength) const override;
    bool writeString(const std::string& section, const std::string& key,
                     const std::string& value) override;

  private:
    // The file's lines (none when there is no file); nothing when it cannot be read, which is
    // said once.
    std::optional<std::vector<std::string>> readLines() const;
    void tell(const std::string& text) const;
    std::string path_;
    mutable bool unreadableReported_ = false;
};

}  // namespace platform
