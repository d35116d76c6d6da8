/*
 * Reads defaults from a single FilterInstance, 1 × 1 in size, built on the first call and then
 * shared by every later call. Its messages go into a local stream declared before it, so the
 * stream outlives the instance.
 */
#include "filter_defaults.h"

#include "filter_instance.h"

#include <sstream>

namespace vorlane::frei0r {

namespace {

FilterInstance& newInstance()
{
    static std::ostringstream messages;
    static FilterInstance instance(1, 1, 1.0, messages);
    return instance;
}

} // namespace

double defaultNumber(int index)
{
    return newInstance().number(index);
}

std::string defaultText(int index)
{
    return newInstance().text(index);
}

} // namespace vorlane::frei0r
