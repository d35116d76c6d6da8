#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vorlane::sim {

// A colour as expressions see it: red, green, blue, alpha, each 0 to 1. In JavaScript it is an
// array of these four numbers in that order.
using Colour = std::array<double, 4>;

// The value of a property: a number or a colour.
using ExpressionValue = std::variant<double, Colour>;

// A value, or the message that says why there is none.
template <typename T>
struct Result {
    std::optional<T> value;
    std::string error;

    static Result success(T v) { return {std::move(v), {}}; }
    static Result failure(std::string message) { return {std::nullopt, std::move(message)}; }
    bool ok() const { return value.has_value(); }
};

} // namespace vorlane::sim
