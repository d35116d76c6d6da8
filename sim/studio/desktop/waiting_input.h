// Input the X connection has delivered that JUCE has not handled yet. JUCE reads X events when data
// comes on the connection; an event that Xlib took into its queue while waiting for the reply to a
// request (JUCE's own timers ask for the pointer's place several times a second) waits there until
// more data comes. While each message takes long (frames whose expressions spend their budget), a
// key such as Quit could wait for seconds.
#pragma once

namespace vorlane::studio {

// Handles every X event the connection of JUCE's windows holds, those in Xlib's queue too, as JUCE
// does when data comes; nothing without an X display. On the message thread only.
void handleWaitingInput();

} // namespace vorlane::studio
