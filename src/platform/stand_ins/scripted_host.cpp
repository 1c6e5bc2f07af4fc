/*
 * Puts failure switches in front of HeadlessHost: when one is on, the call fails at once and the
 * base class never sees it; otherwise it passes through with its arguments unchanged.
 */
#include "platform/stand_ins/scripted_host.h"

namespace platform {

bool ScriptedHost::registerWindowClass(const WindowClass& windowClass) {
    return !failRegisterClass && HeadlessHost::registerWindowClass(windowClass);
}

MainWindow* ScriptedHost::createMainWindow(const std::string& className,
                                           const std::string& caption) {
    return failCreateWindow ? nullptr : HeadlessHost::createMainWindow(className, caption);
}

Dialog* ScriptedHost::createModeless(Window* owner, const DialogTemplate& resource,
                                     DialogProc procedure, std::intptr_t param) {
    if (failCreateDialog) return nullptr;
    return HeadlessHost::createModeless(owner, resource, std::move(procedure), param);
}

std::vector<std::uint8_t> ScriptedHost::encodePicture(const Picture& picture,
                                                      PictureFormat format) {
    // Stored as a copy before encoding, so the picture is listed whatever the base class returns.
    encodedPictures.emplace_back(picture, format);
    return HeadlessHost::encodePicture(picture, format);
}

}  // namespace platform
