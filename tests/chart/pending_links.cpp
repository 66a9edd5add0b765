// Weak stand-ins for core functions that other parts of the tree may not define yet;
// the real definitions replace them as soon as they are linked.
#include <string_view>

#include "app/messages.h"

namespace yot {
__attribute__((weak)) std::string_view Message(int) { return {}; }
__attribute__((weak)) std::string_view PlanetName(int) { return {}; }
}  // namespace yot
