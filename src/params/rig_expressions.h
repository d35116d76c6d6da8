// Which expression the effect installs on which of its parameters. The wiggle on "Intermediate"
// follows "Loop".
#pragma once

#include "params/expression_texts.h"
#include "params/parameter_indices.h"

#include <array>

namespace vorlane {

struct ParameterExpression {
    int index;
    const char* text;
};

constexpr const char* wiggleText(bool loop)
{
    return loop ? expression::kLoopingWiggle : expression::kPlainWiggle;
}

constexpr std::array<ParameterExpression, 3> rigExpressions(bool loop)
{
    return {{{param::kIntermediate, wiggleText(loop)},
             {param::kTempColor, expression::kGradientMapping},
             {param::kColorOut, expression::kMirror}}};
}

} // namespace vorlane
