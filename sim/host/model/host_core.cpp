/*
 * Runs the simulated host: loads the effect module, builds input records, sends commands through
 * the module's entry point and accounts afterwards for what the effect left held. For the length
 * of each send a thread-local pointer names this host, so the effect's suite and callback calls on
 * that thread reach it, and an optional watcher is told when the command starts and ends. Global
 * data from Global setup is kept until Global setdown or a failed setup disposes of it; shutdown,
 * also run by the destructor, removes every instance (with Sequence setdown) before Global
 * setdown.
 */
#include "model/host_core.h"

#include "model/instance.h"
#include "model/process_memory.h"
#include "streams/expression_chain.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorlane::sim {

namespace {

// runningHost serves calls made during a command on that thread; newestHost is the fallback for
// calls from other threads or between commands.
thread_local HostCore* runningHost = nullptr;
std::atomic<HostCore*> newestHost{nullptr};
std::atomic<CommandWatcher> commandWatcher{nullptr};

// Tells the watcher of a command for as long as the effect runs it.
class WatchedCommand {
public:
    // The watcher is read once, so the same one is told of the end even if watchCommands changes
    // it during the command.
    explicit WatchedCommand(PF_Cmd command) : cmd(command), watcher(commandWatcher.load())
    {
        if (watcher != nullptr)
            watcher(cmd, true);
    }
    ~WatchedCommand()
    {
        if (watcher != nullptr)
            watcher(cmd, false);
    }
    WatchedCommand(const WatchedCommand&) = delete;
    WatchedCommand& operator=(const WatchedCommand&) = delete;

private:
    PF_Cmd cmd;
    CommandWatcher watcher;
};

// Makes host the one whose suites serve calls on this thread for the length of a command.
class CurrentHost {
public:
    // Keeps the previous host so that a command sent while another runs on this thread restores
    // the outer host when it ends.
    explicit CurrentHost(HostCore& host) : previous(runningHost) { runningHost = &host; }
    ~CurrentHost() { runningHost = previous; }

private:
    HostCore* previous;
};

// The host's panel background and a neutral grey for every other kind.
constexpr PF_App_Color kPanelBackgroundColour{0x3232, 0x3232, 0x3232};
constexpr PF_App_Color kOtherAppColour{0x8080, 0x8080, 0x8080};

} // namespace

std::string commandName(PF_Cmd cmd)
{
    switch (cmd) {
    case PF_Cmd_ABOUT:
        return "About";
    case PF_Cmd_GLOBAL_SETUP:
        return "Global setup";
    case PF_Cmd_GLOBAL_SETDOWN:
        return "Global setdown";
    case PF_Cmd_PARAMS_SETUP:
        return "Parameters setup";
    case PF_Cmd_SEQUENCE_SETUP:
        return "Sequence setup";
    case PF_Cmd_SEQUENCE_RESETUP:
        return "Sequence resetup";
    case PF_Cmd_SEQUENCE_FLATTEN:
        return "Sequence flatten";
    case PF_Cmd_SEQUENCE_SETDOWN:
        return "Sequence setdown";
    case PF_Cmd_DO_DIALOG:
        return "Do dialog";
    case PF_Cmd_FRAME_SETUP:
        return "Frame setup";
    case PF_Cmd_RENDER:
        return "Render";
    case PF_Cmd_FRAME_SETDOWN:
        return "Frame setdown";
    case PF_Cmd_USER_CHANGED_PARAM:
        return "User changed parameter";
    case PF_Cmd_UPDATE_PARAMS_UI:
        return "Update parameters UI";
    case PF_Cmd_EVENT:
        return "Event";
    case PF_Cmd_GET_EXTERNAL_DEPENDENCIES:
        return "Get external dependencies";
    case PF_Cmd_COMPLETELY_GENERAL:
        return "Completely general";
    case PF_Cmd_QUERY_DYNAMIC_FLAGS:
        return "Query dynamic flags";
    case PF_Cmd_AUDIO_RENDER:
        return "Audio render";
    case PF_Cmd_AUDIO_SETUP:
        return "Audio setup";
    case PF_Cmd_AUDIO_SETDOWN:
        return "Audio setdown";
    case PF_Cmd_ARBITRARY_CALLBACK:
        return "Arbitrary callback";
    case PF_Cmd_SMART_PRE_RENDER:
        return "Smart pre-render";
    case PF_Cmd_SMART_RENDER:
        return "Smart render";
    default:
        // Unknown selectors are named by number, e.g. "command 42".
        return "command " + std::to_string(cmd);
    }
}

void watchCommands(CommandWatcher watcher)
{
    commandWatcher = watcher;
}

HostCore::HostCore(const std::string& modulePath, InDataCallbacks inDataCallbacks)
    : module_(std::make_unique<EffectModule>(modulePath)), callbacks(inDataCallbacks)
{
    keepFreedMemoryForReuse();
    // The newest host becomes the fallback for calls made outside a command.
    newestHost = this;
}

HostCore::~HostCore()
{
    shutdown();
    HostCore* self = this;
    // Clears the fallback only if it is still this host, so a newer host stays reachable.
    newestHost.compare_exchange_strong(self, nullptr);
}

void HostCore::shutdown()
{
    // Removes from the back; removeInstance sends Sequence setdown to each instance still set up.
    while (!instances_.empty())
        removeInstance(*instances_.back());
    if (globallySetUp_)
        globalSetdown();
}

HostCore& HostCore::current()
{
    if (runningHost != nullptr)
        return *runningHost;
    if (HostCore* host = newestHost.load())
        return *host;
    // With no host running or alive there is nothing to serve the call, so the process stops.
    std::fprintf(stderr, "vorlane-sim: the effect called the host outside of any command\n");
    std::abort();
}

std::vector<Breach> HostCore::breaches() const
{
    std::vector<Breach> all;
    {
        // Copies under the lock and appends the handle table's breaches after it, so those always
        // come last.
        std::lock_guard<std::mutex> lock(breachesMutex);
        all = reported;
    }
    const auto handleBreaches = handles_.breaches();
    all.insert(all.end(), handleBreaches.begin(), handleBreaches.end());
    return all;
}

void HostCore::reportBreach(BreachKind kind, std::string message)
{
    std::lock_guard<std::mutex> lock(breachesMutex);
    reported.push_back(Breach{kind, std::move(message)});
}

PF_InData HostCore::makeInData(Instance* instance)
{
    PF_InData in{};
    in.inter = callbacks.interact;
    in.utils = callbacks.utils;
    in.effect_ref = instance != nullptr ? instance->effectRef() : nullptr;
    // Major version in the high 16 bits, minor in the low: 13 << 16 | 9 is 0x000D0009.
    in.version = 13 << 16 | 9; // the effect API version this host speaks
    in.time_scale = kTimeScale;
    in.downsample_x = in.downsample_y = PF_RationalScale{1, 1};
    if (instance != nullptr) {
        in.num_params = instance->streams().count();
        in.current_time = instance->hostTime();
        in.time_step = instance->timeStep();
        in.sequence_data = instance->sequenceData();
    }
    in.global_data = globalData;
    in.pica_basicP = suites_.basicSuite();
    return in;
}

CommandOutcome HostCore::send(PF_Cmd cmd, PF_InData& inData, PF_OutData& outData, PF_ParamDef* params[],
                              PF_LayerDef* output, void* extra)
{
    CommandOutcome outcome;
    {
        CurrentHost scope(*this);
        WatchedCommand watched(cmd);
        outcome.code = module_->entryPoint()(cmd, &inData, &outData, params, output, extra);
    }
    // strnlen is bounded by the buffer's size, so a message filling the buffer without a
    // terminator is cut at its end.
    outcome.message.assign(outData.return_msg, strnlen(outData.return_msg, sizeof outData.return_msg));
    outcome.outFlags = outData.out_flags;
    outcome.outFlags2 = outData.out_flags2;
    outcome.version = outData.my_version;
    outcome.numParams = outData.num_params;
    // Runs after every command, whatever its code, so held suites and items are blamed on the
    // command that took them.
    reportHeldAfterCommand(cmd);
    return outcome;
}

void HostCore::reportHeldAfterCommand(PF_Cmd cmd)
{
    const std::string during = " during " + commandName(cmd);
    for (const std::string& suite : suites_.outstanding())
        reportBreach(BreachKind::Suite, "suite not released" + during + ": " + suite);
    // Cleared after reporting, so the next command starts with no outstanding suites and nothing
    // is reported twice.
    suites_.resetOutstanding();
    for (Breach& held : holdings_.takeHeld(during))
        reportBreach(held.kind, std::move(held.message));
}

CommandOutcome HostCore::about()
{
    PF_InData in = makeInData(nullptr);
    PF_OutData out{};
    return send(PF_Cmd_ABOUT, in, out, nullptr, nullptr, nullptr);
}

CommandOutcome HostCore::globalSetup()
{
    PF_InData in = makeInData(nullptr);
    PF_OutData out{};
    const CommandOutcome outcome = send(PF_Cmd_GLOBAL_SETUP, in, out, nullptr, nullptr, nullptr);
    // Only a handle the handle table knows as live is kept as global data; anything else the
    // effect handed back is ignored.
    globalData = handles_.isLive(out.global_data) ? out.global_data : nullptr;
    // A module whose Global setup failed is not set up: it gets no Global setdown, so the host
    // disposes of whatever it handed back, and the next use tries Global setup again.
    globallySetUp_ = outcome.code == PF_Err_NONE;
    if (!globallySetUp_ && globalData != nullptr) {
        handles_.dispose(globalData);
        globalData = nullptr;
    }
    return outcome;
}

CommandOutcome HostCore::globalSetdown()
{
    PF_InData in = makeInData(nullptr);
    PF_OutData out{};
    const CommandOutcome outcome = send(PF_Cmd_GLOBAL_SETDOWN, in, out, nullptr, nullptr, nullptr);
    if (globalData != nullptr && handles_.isLive(globalData)) {
        // Global data still live at a successful setdown counts as a breach; after a failed one it
        // is only disposed of.
        if (outcome.code == PF_Err_NONE)
            reportBreach(BreachKind::Handle, "global data not disposed at Global setdown");
        handles_.dispose(globalData);
    }
    globalData = nullptr;
    globallySetUp_ = false;
    return outcome;
}

Instance& HostCore::addInstance()
{
    // Numbers start at 1 and are never reused after a removal, so the same order of additions
    // gives the same numbers in any host.
    instances_.push_back(std::make_unique<Instance>(*this, ++instancesMade));
    return *instances_.back();
}

void HostCore::removeInstance(Instance& instance)
{
    if (instance.sequenceSetUp())
        instance.sequenceSetdown();
    // Destroys the instance; the one passed in no longer exists after this.
    instances_.erase(
        std::remove_if(instances_.begin(), instances_.end(), [&](const auto& p) { return p.get() == &instance; }),
        instances_.end());
}

Instance* HostCore::findInstance(PF_ProgPtr effectRef)
{
    for (const auto& instance : instances_)
        if (instance->effectRef() == effectRef)
            return instance.get();
    return nullptr;
}

void HostCore::queuePickerAnswer(std::optional<PF_PixelFloat> answer)
{
    pickerAnswers.push_back(answer);
}

std::optional<PF_PixelFloat> HostCore::nextPickerAnswer(const std::string& title, const PF_PixelFloat& start)
{
    // An installed dialog takes precedence, and the queue is left untouched while one is set.
    if (pickerDialog)
        return pickerDialog(title, start);
    if (pickerAnswers.empty())
        return std::nullopt;
    auto answer = pickerAnswers.front();
    pickerAnswers.pop_front();
    return answer;
}

PF_App_Color HostCore::appColour(PF_App_ColorType kind) const
{
    return kind == PF_App_Color_PANEL_BACKGROUND ? kPanelBackgroundColour : kOtherAppColour;
}

} // namespace vorlane::sim
