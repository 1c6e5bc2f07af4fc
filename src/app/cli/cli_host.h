#pragma once
// The console platform: dialogs are played by the command, message boxes go to standard error.
#include <memory>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/ini_profile.h"

class CliHost : public platform::HeadlessHost {
  public:
    CliHost();
    ~CliHost() override;

    // Questions with Retry and Cancel get Retry this many times, then Cancel.
    int retries = 0;
    // Retry answers not yet followed by a new start with OK.
    int restartsOwed = 0;
    // Lets COMn stand for a device for this run, whatever the settings map it to.
    void mapPort(int portNumber, const std::string& device);
    // Shows a line that the next one replaces, such as a progress bar.
    void showProgress(const std::string& line);

    platform::Answer messageBox(platform::Window* owner, const std::string& text,
                                const std::string& caption, platform::Icon icon,
                                platform::Buttons buttons) override;
    // Pictures are painted as on the desktop, on Qt's offscreen platform.
    std::vector<std::uint8_t> encodePicture(const platform::Picture& picture,
                                            platform::PictureFormat format) override;

  private:
    class PortOverlay;
    platform::IniProfile iniProfile_;
    std::unique_ptr<PortOverlay> overlay_;
    bool progressShown_ = false;
    std::string loggedLine_;  // the bar as last written to a log
};
