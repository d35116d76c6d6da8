#include "studio_view.h"

#include "studio_commands.h"
#include "timecode.h"
#include "timeline_colours.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace vorlane::studio {

namespace {

constexpr int kPanelColumn = sim::ControlPanel::kPanelWidth + 2 * StudioView::kPanelLeft;
constexpr int kTransportHeight = 36;
constexpr int kTimelineHeight = 64;
// The expressions' notes under the panel: the latest few, in an area this tall.
constexpr size_t kNotesShown = 3;
constexpr int kNotesHeight = 150;
const juce::Colour kNotesColour(0xffe0a040);
// Long enough for the window's own messages after a frame (its repaint, the expressions' notes) to be
// handled, so that the keyboard's and the mouse's come next.
constexpr int kInputMomentMs = 20;
// The timers: playback's frames, and the time a note on a refused time shows for.
constexpr int kPlaybackTimer = 0;
constexpr int kTimeNoteTimer = 1;
constexpr int kTimeNoteMs = 8000;
constexpr int kTimeNoteMargin = 4;
constexpr int kTimeNoteWidth = 560;

} // namespace

StudioView::StudioView(Document& document, juce::ApplicationCommandManager& commands)
    : doc(document), commandManager(commands), panel(document)
{
    setWantsKeyboardFocus(true);
    addAndMakeVisible(panel);
    addAndMakeVisible(viewer_);
    addAndMakeVisible(transport);
    addAndMakeVisible(timeline);
    notesLabel.setColour(juce::Label::textColourId, kNotesColour);
    notesLabel.setFont(juce::Font(13.0f));
    notesLabel.setJustificationType(juce::Justification::topLeft);
    notesLabel.setMinimumHorizontalScale(1.0f);
    addChildComponent(notesLabel);
    keysHelp.setText(keysHelpText(commands) + "\n\n" + kMouseHelp, juce::dontSendNotification);
    keysHelp.setColour(juce::Label::textColourId, juce::Colour(0xff9a9a9a));
    keysHelp.setFont(juce::Font(13.0f));
    keysHelp.setJustificationType(juce::Justification::topLeft);
    keysHelpView.setViewedComponent(&keysHelp, false);
    keysHelpView.setScrollBarsShown(true, false);
    keysHelpView.setScrollBarThickness(8);
    addAndMakeVisible(keysHelpView);

    panel.onChange = [this](bool gestureEnded) {
        renderViewer();
        recomputeTimeline();
        if (gestureEnded && onEdited)
            onEdited();
    };
    panel.onError = [this](const juce::String& message) {
        if (onError)
            onError(message);
    };
    viewer_.onSpacePan = [this] { takeBackSpacePress(); };
    viewer_.onAutoDivisorChanged = [this] {
        if (resolution_ == ViewerResolution::Auto)
            renderViewer();
    };
    timeline.onSeek = [this](int frame) {
        stopPlayback();
        seek(frame);
    };
    transport.onTimeEditing = [this] {
        stopPlayback();
        clearTimeNote();
    };
    transport.onTimeEditingEnded = [this] { grabKeyboardFocus(); }; // the keys are the commands' again
    addChildComponent(timeNote_);
    transport.onTimeTyped = [this](const juce::String& text) { goToTypedTime(text); };
    transport.triggerCommands(commands);
    transport.setReachedRate(-1.0, doc.composition().fps);
    documentChanged(true);
}

StudioView::~StudioView()
{
    stopTimer(kPlaybackTimer);
    stopTimer(kTimeNoteTimer);
}

void StudioView::showExpressionNotes()
{
    const std::vector<std::string> taken = doc.takeExpressionNotes();
    if (taken.empty())
        return;
    for (const std::string& note : taken) {
        std::cerr << "vorlane-studio: " << note << std::endl; // where a session's log keeps it
        notes.push_back(juce::String::fromUTF8(note.c_str()));
    }
    juce::String text;
    if (notes.size() > kNotesShown)
        text << juce::String(notes.size() - kNotesShown) << " earlier notes on the expressions; the latest:\n";
    for (size_t i = notes.size() - std::min(notes.size(), kNotesShown); i < notes.size(); ++i)
        text << notes[i] << "\n";
    notesLabel.setText(text.trimEnd(), juce::dontSendNotification);
    if (!notesLabel.isVisible()) {
        notesLabel.setVisible(true);
        resized();
    }
}

void StudioView::documentChanged(bool replaced)
{
    if (!replaced) {
        showFrame(doc.currentFrame()); // the panel drawn again with the frame
        recomputeTimeline();
        return;
    }
    panel.documentReplaced();
    notes.clear(); // a new instance: its expressions run afresh
    notesLabel.setVisible(false);
    // Where the project left the view: its time and work area are the document's own.
    viewer_.setZoom(doc.view().zoom);
    compositionChanged();
}

void StudioView::compositionChanged()
{
    stopPlayback();
    rendered.forgetLayer();        // the layer may have been replaced where it is
    showFrame(doc.currentFrame()); // the panel drawn again with the frame
    recomputeTimeline();
    showWorkArea();
}

sim::ProjectView StudioView::currentView() const
{
    sim::ProjectView view = doc.view();
    view.zoom = viewer_.zoom();
    return view;
}

void StudioView::recomputeTimeline()
{
    const Composition& c = doc.composition();
    timeline.setColours(frameColours(doc.instance(), c.fps, c.frameCount()), c.frameCount(), c.fps);
}

void StudioView::renderViewer()
{
    const Composition& c = doc.composition();
    const int frame = doc.currentFrame();
    const double seconds = frame / c.fps;
    const int divisor = divisorOf(resolution_, viewer_.autoDivisor());
    try {
        rendered.render(doc.instance(), doc.layer(), seconds, divisor);
    } catch (const std::exception& error) {
        stopPlayback();
        if (onError)
            onError(error.what());
    }
    const sim::Layer& layer = doc.layer();
    juce::String resolution = nameOf(resolution_);
    if (resolution_ == ViewerResolution::Auto)
        resolution << " (" << nameOf(static_cast<ViewerResolution>(divisor)) << ")";
    viewer_.show(rendered.frame(), layer.width(), layer.height(),
                 juce::String(seconds, 3) + " s   frame " + juce::String(frame) + " of " +
                     juce::String(c.frameCount()) + "   " + juce::String(layer.width()) + " x " +
                     juce::String(layer.height()) + "   " + resolution);
    timeline.setCurrentFrame(frame);
    showTime();
    // The host records every call the effect makes; over a session of hours that record would grow
    // without end, and nothing here reads it.
    doc.host().log().clear();
}

void StudioView::showFrame(int frame)
{
    doc.setCurrentFrame(frame);
    renderViewer();
    panel.refreshChanges(); // "Color Out" shows the colour at the new time
}

void StudioView::seek(int frame)
{
    showFrame(frame);
}

void StudioView::step(int frames)
{
    stopPlayback();
    seek(doc.currentFrame() + frames);
}

void StudioView::togglePlayback()
{
    if (clock.playing())
        stopPlayback();
    else
        play(1);
}

void StudioView::shuttle(int direction)
{
    if (juce::KeyPress::isKeyCurrentlyDown('k')) {
        step(direction);
        return;
    }
    if (!clock.playing() || (clock.speed() > 0) != (direction > 0)) {
        play(direction);
        return;
    }
    clock.setSpeed(std::clamp(clock.speed() * 2, -PlaybackClock::kFastestSpeed, PlaybackClock::kFastestSpeed),
                   PlaybackClock::Clock::now());
    advancePlayback();
}

void StudioView::play(int speed)
{
    clock.start(doc.currentFrame(), speed, doc.framesToPlay(), PlaybackClock::Clock::now());
    transport.setPlaying(true);
    playbackChanged();
    advancePlayback();
}

void StudioView::stopPlayback()
{
    stopTimer(kPlaybackTimer); // nothing runs while nothing plays
    clock.stop();
    transport.setPlaying(false);
    transport.setReachedRate(-1.0, doc.composition().fps);
    playbackChanged();
}

void StudioView::takeBackSpacePress()
{
    if (!beforeSpace)
        return;
    const PlaybackBefore before = *std::exchange(beforeSpace, std::nullopt);
    if (before.speed != 0) {
        if (!playing())
            play(before.speed);
        return;
    }
    stopPlayback();
    seek(before.frame);
}

bool StudioView::keyStateChanged(bool)
{
    if (!juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::spaceKey))
        beforeSpace.reset();
    return false; // the window's keys hear of it too
}

void StudioView::setResolution(ViewerResolution resolution)
{
    resolution_ = resolution;
    renderViewer();
    commandManager.commandStatusChanged();
}

void StudioView::setLooping(bool loop)
{
    clock.setLooping(loop);
    playbackChanged();
}

void StudioView::playbackChanged()
{
    commandManager.commandStatusChanged();
}

void StudioView::setWorkArea(std::optional<FrameSpan> area)
{
    doc.setWorkArea(area);
    showWorkArea();
}

void StudioView::showWorkArea()
{
    timeline.setWorkArea(doc.workArea() ? std::optional<FrameSpan>(doc.framesToPlay()) : std::nullopt);
    commandManager.commandStatusChanged(); // Clear Work Area is offered while there is one
}

void StudioView::showTime()
{
    const int frame = doc.currentFrame();
    transport.showTime(timeAsFrames_ ? juce::String(frame) : juce::String(timecodeOf(frame, doc.composition().fps)));
}

void StudioView::goToTypedTime(const juce::String& text)
{
    const Composition& c = doc.composition();
    try {
        seek(frameOfTypedTime(text.toStdString(), c.fps, c.frameCount()));
    } catch (const TimeEntryError& error) {
        showTime(); // the field shows the current time again
        transport.markTime(true);
        timeNote_.show(error.what(), true, std::min(viewer_.getWidth() - 2 * kTimeNoteMargin, kTimeNoteWidth));
        timeNote_.setTopLeftPosition(transport.getX() + kTimeNoteMargin,
                                     transport.getY() - timeNote_.getHeight() - kTimeNoteMargin);
        startTimer(kTimeNoteTimer, kTimeNoteMs);
    }
}

void StudioView::clearTimeNote()
{
    stopTimer(kTimeNoteTimer);
    timeNote_.setVisible(false);
    transport.markTime(false);
}

void StudioView::timerCallback(int timer)
{
    if (timer == kTimeNoteTimer)
        clearTimeNote();
    else
        advancePlayback();
}

void StudioView::advancePlayback()
{
    if (doc.inGesture())
        return startTimer(kPlaybackTimer, 5); // the user is editing: the next frame waits for the gesture to end
    const Composition& c = doc.composition();
    const PlaybackClock::Tick tick = clock.tick(PlaybackClock::Clock::now(), c.fps, doc.framesToPlay());
    if (tick.frame != doc.currentFrame())
        showFrame(tick.frame);
    if (tick.ended) {
        stopPlayback();
        return;
    }
    transport.setReachedRate(clock.reachedRate(), c.fps, clock.speed());
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.nextFrameAt(c.fps) - PlaybackClock::Clock::now());
    // Behind time, the next frame still waits a moment: JUCE handles every message it has (a due
    // timer's among them) before it reads the keyboard and the mouse again, so frames that each take
    // long would otherwise keep Quit waiting behind them.
    startTimer(kPlaybackTimer, wait.count() < 1 ? kInputMomentMs : static_cast<int>(wait.count()));
}

bool StudioView::perform(juce::CommandID command)
{
    if (const std::optional<ViewerResolution> resolution = resolutionOf(command)) {
        setResolution(*resolution);
        return true;
    }
    switch (command) {
    case kPlayPause:
        // Only a real key is ever down: Space's own press, not a menu's or a button's.
        beforeSpace = juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::spaceKey)
                          ? std::optional<PlaybackBefore>(PlaybackBefore{doc.currentFrame(), speed()})
                          : std::nullopt;
        togglePlayback();
        break;
    case kPlayBackwards:
        shuttle(-1);
        break;
    case kStop:
        stopPlayback();
        break;
    case kPlayForwards:
        shuttle(1);
        break;
    case kLoopPlayback:
        setLooping(!looping());
        break;
    case kGoToStart:
        stopPlayback();
        seek(0);
        break;
    case kGoToEnd:
        stopPlayback();
        seek(doc.composition().frameCount() - 1);
        break;
    case kPreviousFrame:
        step(-1);
        break;
    case kNextFrame:
        step(1);
        break;
    case kTenFramesBack:
        step(-10);
        break;
    case kTenFramesOn:
        step(10);
        break;
    case kSetWorkAreaStart:
        setWorkArea(workAreaStartingAt(doc.workArea(), doc.currentFrame(), doc.composition().frameCount()));
        break;
    case kSetWorkAreaEnd:
        setWorkArea(workAreaEndingAt(doc.workArea(), doc.currentFrame(), doc.composition().frameCount()));
        break;
    case kClearWorkArea:
        setWorkArea(std::nullopt);
        break;
    case kTimeAsFrames:
        timeAsFrames_ = !timeAsFrames_;
        showTime();
        playbackChanged(); // its tick in the menu and the transport
        break;
    case kZoomIn:
    case kZoomOut:
        viewer_.zoomStep(command == kZoomIn);
        commandManager.commandStatusChanged();
        break;
    default:
        return false;
    }
    return true;
}

void StudioView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff2a2a2a));
    g.setColour(juce::Colour(0xff323232));
    g.fillRect(0, 0, kPanelColumn, getHeight());
}

void StudioView::resized()
{
    auto area = getLocalBounds();
    auto left = area.removeFromLeft(kPanelColumn);
    panel.setTopLeftPosition(kPanelLeft, kPanelTop);
    left.removeFromTop(kPanelTop + panel.getHeight() + 12);
    if (notesLabel.isVisible())
        notesLabel.setBounds(left.removeFromTop(kNotesHeight).reduced(kPanelLeft, 0));
    keysHelpView.setBounds(left.reduced(kPanelLeft, 0));
    // As tall as its lines, wrapped at the column's width.
    const int width = keysHelpView.getWidth() - keysHelpView.getScrollBarThickness();
    keysHelp.setSize(width, heightOfLabelText(keysHelp, width));
    timeline.setBounds(area.removeFromBottom(kTimelineHeight));
    transport.setBounds(area.removeFromBottom(kTransportHeight));
    viewer_.setBounds(area);
}

} // namespace vorlane::studio
