#include "waiting_input.h"

// JUCE's X11 classes are declared with Xlib's headers only, kept out of the window's own sources.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>
// How JUCE's own plug-in wrappers run the callback of one of the event loop's connections.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace vorlane::studio {

void handleWaitingInput()
{
    const juce::XWindowSystem* windowing = juce::XWindowSystem::getInstanceWithoutCreating();
    if (windowing == nullptr || windowing->getDisplay() == nullptr)
        return;
    // The connection's callback reads on while Xlib holds an event (XPending), whether or not new
    // data has come.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(
        juce::X11Symbols::getInstance()->xConnectionNumber(windowing->getDisplay()));
}

} // namespace vorlane::studio
