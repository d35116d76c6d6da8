// The host's own copy of every parameter of one effect instance: the definition the effect
// declared, its static value, whether it is hidden, and the expression installed on it.
#pragma once

#include "pf_effect.h"

#include <string>
#include <vector>

namespace vorlane::sim {

struct ParamStream {
    PF_ParamDef def{}; // as declared; its value fields hold the static value
    bool hidden = false;
    bool hasExpression = false;
    bool expressionEnabled = false;
    std::string expression;
};

// A value as a user or a script gives it.
struct ParamValue {
    enum class Kind { Number, Boolean, Colour } kind = Kind::Number;
    double number = 0.0;
    bool boolean = false;
    PF_Pixel colour{};

    static ParamValue ofNumber(double v) { return {Kind::Number, v, false, {}}; }
    static ParamValue ofBoolean(bool v) { return {Kind::Boolean, 0.0, v, {}}; }
    static ParamValue ofColour(PF_Pixel v) { return {Kind::Colour, 0.0, false, v}; }
};

class ParamStreams {
public:
    // Index 0 is the input layer, present before anything is declared.
    ParamStreams();

    // Appends a declared parameter (add_param with index -1). Refuses unknown types and a table
    // that grows past the host's limit.
    PF_Err add(const PF_ParamDef& def);

    int count() const { return static_cast<int>(streams.size()); }
    bool has(int index) const { return index >= 0 && index < count(); }
    ParamStream& at(int index) { return streams.at(static_cast<size_t>(index)); }
    const ParamStream& at(int index) const { return streams.at(static_cast<size_t>(index)); }

    // Sets the static value as the host does when the user changes it: converted to the
    // parameter's type and clamped to its valid range. False when the value does not fit the type.
    bool set(int index, const ParamValue& value);

    // Takes back a value the effect wrote into a parameter definition, clamped like a user's.
    void takeBack(int index, const PF_ParamDef& written);

    // The index of the first parameter of that name, or -1.
    int indexOf(const std::string& name) const;
    // The parameter that draws its own control in the panel (PF_PUI_CONTROL), or -1.
    int customControlIndex() const;

    static const char* typeName(PF_ParamType type);

private:
    std::vector<ParamStream> streams;
};

// Clamps a parameter definition's value into its valid range.
void clampToValidRange(PF_ParamDef& def);

// Puts a finite number into a slider's definition as the host keeps it: a whole number for an
// integer slider, inside the valid range.
void putNumber(PF_ParamDef& def, double number);

} // namespace vorlane::sim
