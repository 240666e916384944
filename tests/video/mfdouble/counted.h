// Reference counting shared by every object of the media double, with a count of the objects
// alive: a plug-in that releases everything it was given brings it back to zero.
#pragma once
#include <windows.h>

namespace mfdouble {

extern volatile LONG g_liveObjects;

class Counted {
public:
    Counted() { InterlockedIncrement(&g_liveObjects); }
    virtual ~Counted() { InterlockedDecrement(&g_liveObjects); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

protected:
    ULONG AddRefCount() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG ReleaseCount() {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

private:
    volatile LONG refs_ = 1;
};

}  // namespace mfdouble
