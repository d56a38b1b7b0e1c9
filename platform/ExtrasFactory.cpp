// createExtrasObject: picks the platform implementation of the native services.
//
// Depends on the implementations. Usage: `ExtrasImpl* impl = createExtrasObject(extras);`
#include "platform/ExtrasImpl.h"
#include "platform/ExtrasImplDesktop.h"

ExtrasImpl* createExtrasObject(Extras* owner) { return new ExtrasImplDesktop(owner); }
