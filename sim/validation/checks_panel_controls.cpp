// Level 6: the host's own controls in the panel's rows, driven at random as a user would: number
// fields dragged and turned with the mouse wheel (some with Shift) and typed (numbers inside, beyond
// and far beyond the valid range, plainly or as arithmetic, and text that is no number), checkboxes
// clicked, single parameters and every parameter reset. After each action every parameter is inside
// its valid range, a typed number says whether the range held it, text that is no number changed
// nothing and its refusal names the parameter, and Reset put back the declared defaults.
#include "assembly/host.h"
#include "clean_shutdown.h"
#include "panel/control_panel.h"
#include "panel/panel_fields.h"
#include "scenarios.h"
#include "validation.h"

#include <charconv>
#include <cmath>
#include <random>

namespace vorlane::sim {

namespace {

constexpr int kActions = 300;
constexpr const char* kNotNumbers[] = {"",      " ",   "abc", "1,5",  "--2", "1.2.3", "0x10", "nan",     "inf",
                                       "1e999", "5 6", "1/0", "(1+2", "2*",  "1+1x",  "()",   "1e308*10"};

class PanelControlDriver {
public:
    PanelControlDriver(Instance& instance, uint64_t seed) : instance(instance), panel(instance), random(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // One action on a control of a random row, or a Reset; describes it for the failure message.
    std::string act()
    {
        if (chance(0.05)) {
            requireAccepted(panel.reset(), "Reset");
            requireDefaults();
            return "Reset";
        }
        const std::vector<PanelRow> rows = panel.rows();
        const int index = rows.at(static_cast<size_t>(between(0, static_cast<int>(rows.size()) - 1))).index;
        const PF_ParamDef& def = instance.streams().at(index).def;
        const std::string which = " of parameter " + std::to_string(index);
        if (chance(0.05)) {
            requireAccepted(panel.resetParameter(index), "reset" + which);
            require(matchesDefault(index), "reset" + which + " left it off its default");
            return "reset" + which;
        }
        if (def.param_type == PF_Param_CHECKBOX) {
            const bool before = def.u.bd.value != 0;
            requireAccepted(panel.toggle(index), "toggle" + which);
            require((instance.streams().at(index).def.u.bd.value != 0) != before,
                    "toggle" + which + " changed nothing");
            return "toggle" + which;
        }
        if (!isNumberField(def))
            return "nothing" + which;
        if (chance(0.2)) {
            const int notches = between(-30, 30);
            const bool fine = chance(0.3);
            requireAccepted(panel.wheelNumber(index, notches, fine), "wheel" + which);
            return "wheel" + which + " by " + std::to_string(notches) + (fine ? " with Shift" : "");
        }
        if (chance(0.5)) {
            const int pixels = between(-800, 800);
            const bool fine = chance(0.3);
            requireAccepted(panel.dragNumber(index, panel.number(index), pixels, fine), "drag" + which);
            return "drag" + which + " by " + std::to_string(pixels) + (fine ? " with Shift" : "");
        }
        return typeInto(index, def);
    }

    // Every slider and checkbox inside its valid range; the name of the first that is not.
    std::string outOfRange() const
    {
        for (int i = 1; i < instance.streams().count(); ++i) {
            const PF_ParamDef& def = instance.streams().at(i).def;
            const bool inside = def.param_type == PF_Param_SLIDER
                                    ? def.u.sd.value >= def.u.sd.valid_min && def.u.sd.value <= def.u.sd.valid_max
                                : def.param_type == PF_Param_FLOAT_SLIDER ? def.u.fs_d.value >= def.u.fs_d.valid_min &&
                                                                                def.u.fs_d.value <= def.u.fs_d.valid_max
                                : def.param_type == PF_Param_CHECKBOX ? def.u.bd.value == 0 || def.u.bd.value == 1
                                                                      : true;
            if (!inside)
                return "parameter " + std::to_string(i) + " (\"" + def.name + "\")";
        }
        return {};
    }

    int resets() const { return resetCount; }

private:
    // A number from the valid range widened by its span on both sides, typed as it is or as
    // arithmetic that gives the same number, or text that is no number.
    std::string typeInto(int index, const PF_ParamDef& def)
    {
        const std::string which = " of parameter " + std::to_string(index) + " (\"" + def.name + "\")";
        if (chance(0.3)) {
            const std::string text = kNotNumbers[between(0, std::size(kNotNumbers) - 1)];
            const double before = numberOf(def);
            std::string why;
            try {
                panel.typeNumber(index, text);
            } catch (const PanelInputError& error) {
                why = error.what();
            }
            require(!why.empty(), "\"" + text + "\" typed into the field" + which + " was taken as a number");
            require(why.rfind(std::string(def.name) + ": ", 0) == 0,
                    "the refusal of \"" + text + "\" typed" + which + " does not name it: " + why);
            require(numberOf(instance.streams().at(index).def) == before,
                    "\"" + text + "\" typed into the field" + which + " changed it");
            return "\"" + text + "\" typed" + which;
        }
        const double low = def.param_type == PF_Param_SLIDER ? def.u.sd.valid_min : def.u.fs_d.valid_min;
        const double high = def.param_type == PF_Param_SLIDER ? def.u.sd.valid_max : def.u.fs_d.valid_max;
        // Six digits, written and read back in the notation the field reads in every locale.
        char digits[40];
        const double drawn = std::uniform_real_distribution<double>(2 * low - high, 2 * high - low)(random);
        const std::string text(digits,
                               std::to_chars(digits, digits + sizeof digits, drawn, std::chars_format::general, 6).ptr);
        double number = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), number);
        // Halved and doubled again: the same number in binary.
        const std::string typed = chance(0.5) ? text : "(" + text + ")/2*2";
        const ControlPanel::Typed result = panel.typeNumber(index, typed);
        requireAccepted(result.outcome, "typing " + typed + which);
        const std::string what = "\"" + typed + "\" typed" + which;
        require(result.number.typed == number, what + " was read as " + std::to_string(result.number.typed));
        const double written = def.param_type == PF_Param_SLIDER ? std::round(number) : number;
        require(result.number.clamped == (written < low || written > high),
                what + (result.number.clamped ? " was said to be clamped" : " was not said to be clamped"));
        require(numberOf(instance.streams().at(index).def) == result.number.taken, what + " took another number");
        return what;
    }

    static void requireAccepted(const CommandOutcome& outcome, const std::string& what)
    {
        require(outcome.code == PF_Err_NONE, what + " failed with code " + std::to_string(outcome.code));
    }

    bool matchesDefault(int index) const
    {
        const PF_ParamDef& def = instance.streams().at(index).def;
        const auto value = declaredDefault(def);
        if (!value)
            return true;
        switch (def.param_type) {
        case PF_Param_CHECKBOX:
            return (def.u.bd.value != 0) == value->boolean;
        case PF_Param_COLOR:
            return def.u.cd.value.alpha == value->colour.alpha && def.u.cd.value.red == value->colour.red &&
                   def.u.cd.value.green == value->colour.green && def.u.cd.value.blue == value->colour.blue;
        default:
            return numberOf(def) == value->number;
        }
    }

    void requireDefaults()
    {
        ++resetCount;
        for (int i = 1; i < instance.streams().count(); ++i)
            require(matchesDefault(i), "Reset left parameter " + std::to_string(i) + " (\"" +
                                           instance.streams().at(i).def.name + "\") off its default");
    }

    Instance& instance;
    ControlPanel panel;
    std::mt19937_64 random;
    int resetCount = 0;
};

void panelControlsKeepValuesInRangeAndResetRestoresDefaults(CheckContext& context)
{
    Host host(context.options.modulePath);
    Instance& instance = applyForCheck(host);
    {
        PanelControlDriver driver(instance, context.seed);
        for (int a = 0; a < kActions; ++a) {
            const std::string what = driver.act();
            const std::string outside = driver.outOfRange();
            require(outside.empty(),
                    "action " + std::to_string(a) + " (" + what + "): " + outside + " is outside its valid range");
        }
        context.figures = std::to_string(kActions) + " actions, " + std::to_string(driver.resets()) + " resets";
    }
    requireCleanShutdown(host);
}

} // namespace

std::vector<Check> panelControlChecks()
{
    return {
        {6, "panel controls stay in range; Reset restores defaults", true,
         panelControlsKeepValuesInRangeAndResetRestoresDefaults},
    };
}

} // namespace vorlane::sim
