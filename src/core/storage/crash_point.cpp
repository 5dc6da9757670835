/*
 * Holds one optional hook and calls it with the moment's name each time reach() runs; with no hook
 * set, reach() returns at once.
 */
#include "core/storage/crash_point.h"

namespace crashpoint {
namespace {

std::function<void(const char*)>& hook()
{
    static std::function<void(const char*)> h;
    return h;
}

}  // namespace

void reach(const char* moment)
{
    if (hook())
        hook()(moment);
}

void setHook(std::function<void(const char*)> h)
{
    hook() = std::move(h);
}

}  // namespace crashpoint
