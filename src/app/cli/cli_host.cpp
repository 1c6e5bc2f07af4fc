/*
 * Serves as the program's host on a console: settings come from a file, messages and progress go
 * to standard error, and Retry questions are answered from a counter. The constructor installs the
 * settings profile and the message handler; mapPort can later put an overlay in front of that
 * profile. The handler and showProgress share progressShown_, so a message starts on a new line
 * after a bar drawn in place.
 */
#include "cli_host.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/console.h"
#include "platform/qt/qt_picture.h"
#include "platform/text.h"
#include "platform/text_encoding.h"

// The settings, with one port mapped to a device of the command line; nothing is written for it.
class CliHost::PortOverlay : public platform::Profile {
  public:
    PortOverlay(platform::Profile& settings, std::string key, std::string device)
        : settings_(settings), key_(std::move(key)), device_(std::move(device)) {}
    std::string getString(const std::string& section, const std::string& key,
                          const std::string& fallback, std::size_t maxLength) const override {
        // Only the mapped port is answered here, whatever the case of its name; other keys fall
        // through to the settings.
        if (platform::equalsIgnoringCase(section, "Ports") &&
            platform::equalsIgnoringCase(key, key_))
            return device_.substr(0, maxLength);
        return settings_.getString(section, key, fallback, maxLength);
    }
    bool writeString(const std::string& section, const std::string& key,
                     const std::string& value) override {
        return settings_.writeString(section, key, value);
    }

  private:
    // Not owned: the profile must outlive the overlay. In CliHost it does, as iniProfile_ is
    // declared before overlay_ and so destroyed after it.
    platform::Profile& settings_;
    std::string key_;
    std::string device_;
};

CliHost::CliHost() : iniProfile_(platform::IniProfile::defaultPath()) {
    profileOverride = &iniProfile_;
    modulePathValue = platform::RunningProgramPath();
    onMessage = [this](const platform::ShownMessage& m) {
        // Reads and clears the flag in one step, so only the first message after a bar ends its
        // line.
        if (std::exchange(progressShown_, false)) std::cerr << '\n';
        std::cerr << (m.caption.empty() ? "" : m.caption + ": ")
                  << platform::ProgramTextToUtf8(m.text) << '\n';
    };
}

// Defined here because deleting overlay_ needs the complete PortOverlay, which the header only
// declares.
CliHost::~CliHost() = default;

void CliHost::mapPort(int portNumber, const std::string& device) {
    overlay_ =
        std::make_unique<PortOverlay>(iniProfile_, "COM" + std::to_string(portNumber), device);
    // Set after the assignment, which deletes any earlier overlay; with two calls only the last
    // mapping counts.
    profileOverride = overlay_.get();
}

void CliHost::showProgress(const std::string& line) {
    // A terminal redraws the bar in place; a log gets a line only when the bar grows.
    if (platform::StandardErrorIsTerminal()) {
        std::cerr << '\r' << line << std::flush;
        progressShown_ = true;
        return;
    }
    const auto filled = [](const std::string& bar) {
        return std::count(bar.begin(), bar.end(), '#');
    };
    // Any change in the number of # signs counts, so a bar that starts over is logged too, while a
    // new percentage with the same signs is not.
    const bool grew = filled(line) != filled(loggedLine_);
    // The step to 100% may add no sign, so it is logged once on its own account.
    const bool finished = line.ends_with("100%") && !loggedLine_.ends_with("100%");
    if (!loggedLine_.empty() && !grew && !finished) return;
    loggedLine_ = line;
    std::cerr << line << '\n';
}

platform::Answer CliHost::messageBox(platform::Window* owner, const std::string& text,
                                     const std::string& caption, platform::Icon icon,
                                     platform::Buttons buttons) {
    if (buttons == platform::Buttons::RetryCancel) {
        // With retries at 2, three such questions get Retry, Retry and Cancel, and restartsOwed
        // has grown by 2.
        const bool retry = retries > 0;
        if (retry) {
            --retries;
            ++restartsOwed;
        }
        answer(retry ? platform::Answer::Retry : platform::Answer::Cancel);
    }
    return HeadlessHost::messageBox(owner, text, caption, icon, buttons);
}

std::vector<std::uint8_t> CliHost::encodePicture(const platform::Picture& picture,
                                                 platform::PictureFormat format) {
    return platform::qt::EncodePicture(picture, format);
}
