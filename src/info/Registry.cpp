#include "Registry.h"

namespace {

Registry *replacementInstance = nullptr;

} // namespace

Registry &Registry::instance()
{
    return replacementInstance ? *replacementInstance : system();
}

void Registry::setInstance(Registry *replacement)
{
    replacementInstance = replacement;
}
