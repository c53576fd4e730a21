#pragma once

// Symbols of toviCtrls are hidden unless marked with this macro.
#define TOVICTRLS_EXPORT __attribute__((visibility("default")))
