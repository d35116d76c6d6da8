// The simulated host: loads an effect module, owns the records it hands to it, serves its suites
// and callbacks, and keeps account of everything the effect acquires, allocates and releases.
#pragma once

#include "breach.h"
#include "call_log.h"
#include "effect_module.h"
#include "fault_injector.h"
#include "handle_table.h"
#include "pf_effect.h"
#include "pf_suites.h"
#include "suite_registry.h"

#include <deque>
#include <functional>
#include <map>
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

class Host {
public:
    explicit Host(const std::string& modulePath);
    ~Host();

    // Sets down every instance and the module's global data, as the host does before unloading.
    void shutdown();

    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host whose command is running on this thread (else the newest live host).
    static Host& current();

    const EffectModule& module() const { return *effect; }
    SuiteRegistry& suites() { return registry; }
    CallLog& log() { return calls; }
    FaultInjector& faults() { return injector; }
    HandleTable& handles() { return handleTable; }

    // Breaches seen so far, in the order they were seen, the handle table's last.
    std::vector<Breach> breaches() const;
    void reportBreach(BreachKind kind, std::string message);

    // Module-level commands.
    CommandOutcome about();
    CommandOutcome globalSetup();
    CommandOutcome globalSetdown();
    // Global setup has succeeded and Global setdown has not been sent since.
    bool globallySetUp() const { return globalSetupDone; }

    // Effect instances; each lives until removed or until the host goes. The same sequence of
    // instances in another host wiggles the same way, so a scene renders the same bytes every run.
    Instance& addInstance();
    void removeInstance(Instance& instance);
    Instance* findInstance(PF_ProgPtr effectRef);
    const std::vector<std::unique_ptr<Instance>>& instances() const { return live; }

    // Sends one command with the records given, as the host does, and checks afterwards that the
    // effect released every suite and parameter it took during it.
    CommandOutcome send(PF_Cmd cmd, PF_InData& inData, PF_OutData& outData, PF_ParamDef* params[], PF_LayerDef* output,
                        void* extra);
    // An input record for a command of this instance (or of the module when null).
    PF_InData makeInData(Instance* instance);

    // The colour picker answers from this queue: a colour, or nothing for cancel. An empty queue
    // cancels.
    void queuePickerAnswer(std::optional<PF_PixelFloat> answer);
    // A program with a window asks its user instead: once installed, the picker's answer is what
    // this returns, given the title the effect asks for and the colour it starts from.
    using PickerDialog =
        std::function<std::optional<PF_PixelFloat>(const std::string& title, const PF_PixelFloat& start)>;
    void setPickerDialog(PickerDialog dialog) { pickerDialog = std::move(dialog); }
    std::optional<PF_PixelFloat> nextPickerAnswer(const std::string& title, const PF_PixelFloat& start);

    // Application colours by kind.
    PF_App_Color appColour(PF_App_ColorType kind) const;

    // What the AEGP suites hand out: effect references (index -1) and stream references.
    struct AegpRef {
        Instance* instance;
        int index;
    };
    struct Aegp {
        int openUndoGroups = 0;
        std::map<const AegpRef*, std::unique_ptr<AegpRef>> effects;
        std::map<const AegpRef*, std::unique_ptr<AegpRef>> streams;
    };
    Aegp& aegp() { return aegpState; }

    // Parameter checkouts not yet checked in.
    int& openCheckouts() { return checkouts; }

private:
    // Reports what the effect still holds at the end of a command, and forgets it.
    void reportHeldAfterCommand(PF_Cmd cmd);

    std::unique_ptr<EffectModule> effect;
    SuiteRegistry registry;
    CallLog calls;
    FaultInjector injector;
    HandleTable handleTable;

    mutable std::mutex breachesMutex;
    std::vector<Breach> reported;

    PF_Handle globalData = nullptr;
    bool globalSetupDone = false;
    CommandOutcome globalSetupResult;

    std::vector<std::unique_ptr<Instance>> live;
    uint64_t instancesMade = 0;
    std::deque<std::optional<PF_PixelFloat>> pickerAnswers;
    PickerDialog pickerDialog;
    Aegp aegpState;
    int checkouts = 0;
};

// Names a command selector ("Render", "Sequence setup", ...).
std::string commandName(PF_Cmd cmd);

} // namespace vorlane::sim
