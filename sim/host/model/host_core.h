// The simulated host without the tables it serves: loads an effect module, owns the records it
// hands to it, sends it commands, hands out the suites registered with it and keeps account of
// everything the effect acquires, allocates and releases. The suites' functions act on the host
// running a command (current()); Host puts the tables together with this core.
#pragma once

#include "accounting/breach.h"
#include "accounting/call_log.h"
#include "accounting/effect_holdings.h"
#include "accounting/fault_injector.h"
#include "accounting/handle_table.h"
#include "loading/effect_module.h"
#include "model/suite_registry.h"
#include "pf_effect.h"
#include "pf_suites.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::sim {

class Instance;

// What a command handed back besides its code.
struct CommandOutcome {
    PF_Err code = PF_Err_NONE;
    std::string message; // the output record's message buffer
    A_long outFlags = 0;
    A_long outFlags2 = 0;
    A_u_long version = 0;
    A_long numParams = 0;
};

// The callbacks every input record carries.
struct InDataCallbacks {
    PF_InteractCallbacks interact;
    PF_UtilCallbacks* utils;
};

class HostCore {
public:
    HostCore(const std::string& modulePath, InDataCallbacks callbacks);
    ~HostCore();

    // Sets down every instance and the module's global data, as the host does before unloading.
    void shutdown();

    HostCore(const HostCore&) = delete;
    HostCore& operator=(const HostCore&) = delete;

    // The host whose command is running on this thread (else the newest live host).
    static HostCore& current();

    const EffectModule& module() const { return *module_; }
    SuiteRegistry& suites() { return suites_; }
    CallLog& log() { return log_; }
    FaultInjector& faults() { return faults_; }
    HandleTable& handles() { return handles_; }
    EffectHoldings& holdings() { return holdings_; }

    // Breaches seen so far, in the order they were seen, the handle table's last.
    std::vector<Breach> breaches() const;
    void reportBreach(BreachKind kind, std::string message);

    // Module-level commands.
    CommandOutcome about();
    CommandOutcome globalSetup();
    CommandOutcome globalSetdown();
    // Global setup has succeeded and Global setdown has not been sent since.
    bool globallySetUp() const { return globallySetUp_; }

    // Effect instances; each lives until removed or until the host goes. The same sequence of
    // instances in another host wiggles the same way, so a scene renders the same bytes every run.
    Instance& addInstance();
    void removeInstance(Instance& instance);
    Instance* findInstance(PF_ProgPtr effectRef);
    const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }

    // Sends one command with the records given, as the host does, and checks afterwards that the
    // effect released every suite and parameter it took during it.
    CommandOutcome send(PF_Cmd cmd, PF_InData& inData, PF_OutData& outData, PF_ParamDef* params[], PF_LayerDef* output,
                        void* extra);
    // An input record for a command of this instance (or of the module when null).
    PF_InData makeInData(Instance* instance);

    // The colour picker answers from this queue: a colour, or nothing for cancel. An empty queue
    // cancels.
    void queuePickerAnswer(std::optional<PF_PixelFloat> answer);
    // Drops the answers still queued.
    void forgetPickerAnswers() { pickerAnswers.clear(); }
    // A program with a window asks its user instead: once installed, the picker's answer is what
    // this returns, given the title the effect asks for and the colour it starts from.
    using PickerDialog =
        std::function<std::optional<PF_PixelFloat>(const std::string& title, const PF_PixelFloat& start)>;
    void setPickerDialog(PickerDialog dialog) { pickerDialog = std::move(dialog); }
    std::optional<PF_PixelFloat> nextPickerAnswer(const std::string& title, const PF_PixelFloat& start);

    // Application colours by kind.
    PF_App_Color appColour(PF_App_ColorType kind) const;

private:
    // Reports what the effect still holds at the end of a command, and forgets it.
    void reportHeldAfterCommand(PF_Cmd cmd);

    std::unique_ptr<EffectModule> module_;
    InDataCallbacks callbacks;
    SuiteRegistry suites_;
    CallLog log_;
    FaultInjector faults_;
    HandleTable handles_;
    EffectHoldings holdings_;

    mutable std::mutex breachesMutex;
    std::vector<Breach> reported;

    PF_Handle globalData = nullptr;
    bool globallySetUp_ = false;

    std::vector<std::unique_ptr<Instance>> instances_;
    uint64_t instancesMade = 0;
    std::deque<std::optional<PF_PixelFloat>> pickerAnswers;
    PickerDialog pickerDialog;
};

// Names a command selector ("Render", "Sequence setup", ...).
std::string commandName(PF_Cmd cmd);

// Told of every command any host of this process sends: as it is sent (sending true) and when the
// effect returns from it. It runs on the thread that sends, so it must be safe to call from several
// at once. The validator's check process tells the validator through it which command the module
// is in, so that a check the module hangs in is reported with its command; the event-path fuzz
// target counts the events it sends with it.
using CommandWatcher = void (*)(PF_Cmd cmd, bool sending);
// Installs the watcher (null for none).
void watchCommands(CommandWatcher watcher);

} // namespace vorlane::sim
