// Everything a caller of Tarnix needs: the component model, both class interfaces, variants,
// the caller-side object interfaces, the error type and the platform hooks.
#pragma once

#include "tarnix/ComPtr.h"
#include "tarnix/Component.h"
#include "tarnix/Error.h"
#include "tarnix/ExternalObjects.h"
#include "tarnix/PlatformHooks.h"
#include "tarnix/RegistryStore.h"
#include "tarnix/Variant.h"
#include "tarnix/clsFileAndRegProcess.h"
#include "tarnix/clsOftenUseFunction.h"
