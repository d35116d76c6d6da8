// The studio's window content: the effect-controls panel on the left; the viewer, the transport and
// the timeline strip on the right. It keeps the views in step with the document and plays the
// composition in real time.
#pragma once

#include "document.h"
#include "note_label.h"
#include "panel_view.h"
#include "playback_clock.h"
#include "timeline_strip.h"
#include "transport_bar.h"
#include "viewer_frame.h"
#include "viewer_resolution.h"
#include "viewer_view.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace vorlane::studio {

class StudioView : public juce::Component, private juce::MultiTimer {
public:
    // The transport's buttons and the keys help follow the commands.
    StudioView(Document& document, juce::ApplicationCommandManager& commands);
    ~StudioView() override;

    // After any change of the document's instance (gesture, undo, new, open): views drawn again.
    void documentChanged(bool replaced);
    // After the composition or the layer changed: playback, the viewer and the timeline follow.
    void compositionChanged();
    // The view as a project keeps it: the time, the work area, the zoom.
    sim::ProjectView currentView() const;
    // A whole gesture ended (the window updates its title and menus).
    std::function<void()> onEdited;
    std::function<void(const juce::String&)> onError;
    // Why the time last typed into the transport was refused, while the note saying so shows.
    juce::String timeNote() const { return timeNote_.isVisible() ? timeNote_.getText() : juce::String(); }

    void togglePlayback();
    // J and L as editors have them: playing this way (1 forwards, -1 backwards) at 1x, or, when it
    // already plays this way, twice as fast, up to 8x. With K held it steps a frame instead.
    void shuttle(int direction);
    void stopPlayback();
    bool playing() const { return clock.playing(); }
    // Frames on for each frame of the rate while playing, negative backwards; 0 when stopped.
    int speed() const { return playing() ? clock.speed() : 0; }
    void setLooping(bool loop);
    bool looping() const { return clock.loops(); }
    void seek(int frame);
    void step(int frames);
    int frame() const { return doc.currentFrame(); }
    // Whether the transport shows the time as a frame number rather than as timecode.
    bool timeAsFrames() const { return timeAsFrames_; }
    ViewerView& viewer() { return viewer_; }
    void setResolution(ViewerResolution resolution);
    ViewerResolution resolution() const { return resolution_; }

    // What the expressions had to say in this document (expressions turned off, or left out for want
    // of budget), oldest first; shown under the panel.
    const std::vector<juce::String>& expressionNotes() const { return notes; }
    // Takes what the expressions have said since and shows it.
    void showExpressionNotes();

    // Carries out a playback command; false for any other.
    bool perform(juce::CommandID command);

    void resized() override;
    void paint(juce::Graphics& g) override;
    bool keyStateChanged(bool isKeyDown) override;

    // The panel's place in the content, for people and tests that point at the control.
    static constexpr int kPanelLeft = 8;
    static constexpr int kPanelTop = 8;

private:
    void timerCallback(int timer) override;
    // Shows the frame due on the clock and waits for the next.
    void advancePlayback();
    void showFrame(int frame);
    void renderViewer();
    void recomputeTimeline();
    void play(int speed);
    // The work area set to this (none: cleared), and shown.
    void setWorkArea(std::optional<FrameSpan> area);
    void showWorkArea();
    void showTime();
    // A time typed into the transport: the frame it names shown, or the field marked and a note
    // over the viewer's foot saying why it names none.
    void goToTypedTime(const juce::String& text);
    void clearTimeNote();

    // Playing, looping and the frame shown change what the commands offer.
    void playbackChanged();
    // Space held for a drag in the viewer pans it: the play or pause of its press is taken back.
    void takeBackSpacePress();

    Document& doc;
    juce::ApplicationCommandManager& commandManager;
    PanelView panel;
    ViewerView viewer_;
    TransportBar transport;
    TimelineStrip timeline;
    juce::Label notesLabel;
    std::vector<juce::String> notes;
    NoteLabel timeNote_;
    juce::Label keysHelp;
    // The keys help scrolls where the window is too short for all of it.
    juce::Viewport keysHelpView;
    ViewerFrame rendered;
    PlaybackClock clock;
    // Playback as it was before Space's press played or paused, while Space is held.
    struct PlaybackBefore {
        int frame = 0;
        int speed = 0; // 0: stopped
    };
    std::optional<PlaybackBefore> beforeSpace;
    bool timeAsFrames_ = false;
    ViewerResolution resolution_ = ViewerResolution::Full;
};

} // namespace vorlane::studio
